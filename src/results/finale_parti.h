#pragma once

#include <memory>
#include <string>

#include "platform/handle.h"
#include "platform/scene.h"

namespace tizzo {

class App;

// The pieces the three result pages share: pictures, digit numbers and buttons, each put
// into the page's group under a name a script can find.
class SchermataFinale {
public:
    SchermataFinale(App& app, Group& gruppo, Scope& scope);

    // The background and the vignette over it.
    void sfondo(const std::string& path);
    // Digits of style "tipo2", 18 units apart; align 0 centred, 1 from the left.
    void numero(long long value, double x, double y, double scale, int align,
                const std::string& name);
    // A button that switches to `page` on release.
    std::shared_ptr<Image> tasto(const std::string& path, double x, double y,
                                 const std::string& name, const std::string& page);
    // One of the two variants of the character and the voice.
    int estraiVariante();
    void voce(const std::string& slot);

private:
    App& app_;
    Group& gruppo_;
    Scope& scope_;
};

constexpr double kYTasti = 600;
constexpr double kDxTasti = 210;

}  // namespace tizzo
