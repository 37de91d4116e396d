#pragma once

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/scene.h"
#include "platform/sdl/font_library.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/text_field.h"

namespace tizzo {

// The desktop's text fields: our own editor in place of a phone's native field. A click on
// a field takes the keyboard focus; typing goes through SDL's text input (with the input
// method's composition shown at the caret).
class SdlTextFields : public TextFields {
public:
    using ToContent = std::function<Point(int windowX, int windowY)>;

    // One SDL event; returns true when a field took it (the app does not see it then).
    bool handle(const SDL_Event& e, const ToContent& toContent, double contentW, double contentH);
    const std::string& composition() const { return composition_; }

protected:
    void keyboardShown(bool shown) override;

private:
    bool handleKey(const SDL_KeyboardEvent& k);
    std::string composition_;
};

// Draws every field on screen over what the renderer holds: the text centred in its box,
// the caret in the focused one while `caretOn`.
void paintTextFields(SDL_Renderer* renderer, const TextFields& fields, FontLibrary& fonts,
                     const ViewTransform& view, double contentW, double contentH, bool caretOn,
                     const std::string& composition = "");

}  // namespace tizzo
