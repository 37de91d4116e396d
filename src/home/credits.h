#pragma once

#include <functional>
#include <memory>

#include "home/home_stato.h"
#include "platform/handle.h"
#include "platform/scene.h"

namespace tizzo {

class App;

// The credits picture: faded in over the page, closed by a touch anywhere on it.
class Credits {
public:
    Credits(App& app, HomeStato& stato);
    void crea(Group& gruppo, Scope& scope);
    // `via`/`aRiposo` move the three lower home buttons; `sfumo` fades the blurred copy.
    void openCredits(const HomeAzioni& azioni);
    void closeCredits(const HomeAzioni& azioni);

    std::shared_ptr<Image> credits;

private:
    App& app_;
    HomeStato& stato_;
    bool tocchi_ = false;
    const HomeAzioni* azioni_ = nullptr;
};

}  // namespace tizzo
