#pragma once

#include <memory>

#include "home/home_stato.h"
#include "shell/pagina.h"

namespace tizzo {

struct CostruzioneHome;

// The home page, the hub of the app: the game and leaderboard choices, credits,
// notifications, promotions and the account pop-ups. Everything of one build lives in a
// CostruzioneHome, dropped at tear-down.
class PaginaHome : public Pagina {
public:
    explicit PaginaHome(App& app);
    ~PaginaHome() override;

    // The build on screen, or null between builds (for tests and the driver).
    CostruzioneHome* costruzione() { return c_.get(); }

protected:
    void build() override;
    void teardown() override;

private:
    std::unique_ptr<CostruzioneHome> c_;
};

std::unique_ptr<Pagina> creaPaginaHome(App& app);

}  // namespace tizzo
