#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "home/account/casella.h"
#include "platform/handle.h"
#include "platform/scene.h"

namespace tizzo {

class App;

// The consent pop-up the web service can ask for: box 1 (required) enables the continue
// button, box 2 is optional.
class PopPrivacy {
public:
    static constexpr double kParcheggio = 1000;
    static constexpr double kAperto = 70;

    explicit PopPrivacy(App& app);
    void crea(Group& gruppo, Scope& scope, std::function<void()> continua);
    void abilitaPrivacy1();
    void disabilitaPrivacy1();
    void togliSpunte();
    bool newsletter() const { return check2_->spuntata(); }

    std::shared_ptr<Group> gruppo;

private:
    App& app_;
    std::optional<Casella> check1_, check2_;
    std::shared_ptr<Image> continua_;
    bool continuaAttivo_ = false;
};

}  // namespace tizzo
