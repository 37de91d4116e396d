#pragma once

#include <functional>
#include <string>

namespace tizzo {

// What the parts of the home page share, from build to tear-down.
struct HomeStato {
    int fase = 0;  // 0 none, 1 login panel, 2 consent pop-up, 3 registration pop-up
    bool loginAperto = false;
    bool creditsAperti = false;
    bool richiestaInCorso = false;
};

// The page's own operations that its parts call; the page fills them in at build.
struct HomeAzioni {
    std::function<void()> nascondiTastiHome, visualizzaTastiHome;
    // Only the three lower buttons (play, leaderboards, promotions) away or back.
    std::function<void()> bassiVia, bassiARiposo;
    std::function<void()> altiVia, altiARiposo;
    std::function<void(double alpha, double time)> sfumo;  // fade sfondo_sfumo
    std::function<void(int frame)> frameLogin;
    std::function<void()> visualizzaNotifiche, nascondiNotifiche;
    std::function<void(bool)> mostraTasto3;
    std::function<void()> getCouponList;
    std::function<void()> appareTestoBenvenuto;
    std::function<void()> cancellaScegliGioco;
    std::function<void(double x)> indietroA;  // tasto_indietro's x
};

}  // namespace tizzo
