/*
 * Gives the home page its common touch handling and tween settings. A touch passes the pause
 * flags, then the button's own `ignora`, and only then has an effect. These checks run again at
 * each phase, so a touch that began freely does nothing if a block is set before it ends.
 */
#include "home/tasto.h"

#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

Handle tastoHome(App& app, const std::shared_ptr<DisplayObject>& button,
                 std::function<void()> azione, OpzioniTasto o) {
    // The listener holds the button weakly, so it does not keep it alive by itself.
    std::weak_ptr<DisplayObject> weak = button;
    return button->addTouchListener(
        [&app, weak, azione = std::move(azione), o = std::move(o)](const TouchEvent& e) {
            const auto& st = app.stato;
            if (st.inpausa || st.inpausaBack) return true;
            if (o.ignora && o.ignora()) return true;
            auto self = weak.lock();
            if (!self) return false;
            if (e.phase == TouchPhase::Began) {
                nascondiTastiera(app);
                // With a pulse, the click choice is handed to animaPressione(); the sound is
                // played directly here only for a button without one.
                if (o.pulse)
                    qv_util::animaPressione(app, self, "animGroupMoveConf", o.click);
                else if (o.click)
                    app.sounds.playAudio(3);
            } else if (e.phase == TouchPhase::Ended) {
                // A copy: the action may rebuild the page and drop this listener.
                auto run = azione;
                // Called without a check: an empty std::function would throw here, so each button
                // needs an action.
                run();
            }
            return true;
        });
}

TweenPtr muovi(App& app, const std::shared_ptr<DisplayObject>& target,
               std::vector<std::pair<std::string, double>> props, double time,
               std::function<void()> fine) {
    TweenParams p;
    p.props = std::move(props);
    p.time = time;
    p.delay = 1;
    p.transition = easing::inOutQuad;
    p.group = "animGroup";
    // Wrapped because onComplete receives the tween, which `fine` does not need; without `fine` it
    // stays unset.
    if (fine) p.onComplete = [fine = std::move(fine)](Tween&) { fine(); };
    return app.ctrans.to(target, std::move(p));
}

void nascondiTastiera(App& app) {
    app.platform.textFields.hideKeyboard();
}

}  // namespace tizzo
