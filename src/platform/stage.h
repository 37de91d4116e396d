#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/assets.h"
#include "platform/event_loop.h"
#include "platform/scene.h"

namespace tizzo {

// The root of the scene graph in content coordinates, the object factory, and the touch
// dispatcher.
class Stage {
public:
    Stage(EventLoop& loop, Assets& assets, TextMeasurer& measurer, double width, double height);

    Group& root() { return *root_; }
    const std::shared_ptr<Group>& rootPtr() const { return root_; }
    double width() const { return width_; }
    double height() const { return height_; }
    Assets& assets() { return assets_; }
    TextMeasurer& measurer() { return measurer_; }

    // Factories; the object is not inserted anywhere.
    std::shared_ptr<Group> newGroup(const std::string& name = "");
    std::shared_ptr<Image> newImage(const std::string& path);
    std::shared_ptr<Rect> newRect(double w, double h, Colour fill);
    std::shared_ptr<Text> newText(const std::string& text, const std::string& font, double size,
                                  Colour colour);
    std::shared_ptr<FrameAnim> newFrameAnim(const std::vector<std::string>& paths,
                                            int displayFramesPerImage = 1);

    // Touch input, in content coordinates. An object that has the focus gets every event of
    // that touch until it ends, wherever the finger is.
    void touch(TouchPhase phase, double x, double y);
    // Hears every touch before it is dispatched (a game's input recorder); one at a time.
    [[nodiscard]] Handle observeTouches(std::function<void(TouchPhase, double, double)> fn);
    void setFocus(DisplayObject* obj);
    DisplayObject* focus() const { return focus_.lock().get(); }

    // Topmost object with this debug name, or null; with `onScreen`, only one that is drawn
    // or is a touch zone.
    std::shared_ptr<DisplayObject> find(const std::string& name, bool onScreen = false) const;
    // Objects under the point that would receive it, topmost first.
    std::vector<std::shared_ptr<DisplayObject>> hitList(double x, double y) const;

private:
    void stepAnimations(DisplayObject& o, std::vector<std::shared_ptr<FrameAnim>>& due);
    void rebuildIndex() const;
    bool dispatchTouchAt(const TouchEvent& e);

    EventLoop& loop_;
    Assets& assets_;
    TextMeasurer& measurer_;
    double width_, height_;
    std::shared_ptr<Group> root_;
    std::weak_ptr<DisplayObject> focus_;
    std::uint64_t touchId_ = 0;
    std::shared_ptr<std::function<void(TouchPhase, double, double)>> observer_;
    double startX_ = 0, startY_ = 0;
    std::vector<std::weak_ptr<DisplayObject>> tapCandidates_;
    Handle animations_;
    // Objects by name in drawing order, rebuilt when any tree or name has changed since.
    mutable std::unordered_map<std::string, std::vector<DisplayObject*>> byName_;
    mutable std::uint64_t indexRevision_ = ~std::uint64_t{0};
};

bool hitTest(const DisplayObject& o, double x, double y);

}  // namespace tizzo
