/*
 * Builds the result page for a player who is not signed in, rating by the classic rule and leaving
 * the game mode as it is. The bonus enters the shared score before the number is drawn; the tier
 * picks the voice and the character, while the text is fixed. The login button has its own
 * listener instead of tastizza, because a release must also set openLogin before the page changes.
 * The usato_ flag lets only the first release through.
 */
#include "results/finale_parti.h"
#include "results/finale_regole.h"
#include "results/pagine_finali.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

// A won level of a player who is not signed in: the rating and the score, nothing sent, and
// an invitation to sign in.
class PaginaFinaleOkSpot : public Pagina {
public:
    using Pagina::Pagina;

protected:
    void build() override {
        auto& st = app_.stato;
        SchermataFinale s(app_, *gruppo_, scope_);
        // 1.
        st.paginaAperta = "finaleok_spot";
        const int variante = s.estraiVariante();
        // 2.
        const Valutazione v = valutaClassica(st.clienti_serviti, st.clienti_livello, st.punteggio);
        // The number drawn below is the total: 2 served of 2 with 200 points earn a bonus of 100,
        // so 300 is stored and shown.
        st.punteggio += v.bonus;
        s.voce(voceFinale(v.tier, variante));
        // 3.
        s.sfondo("image/finale/finale_sfondi0001.png");
        qv_util::inserisciImg(app_, *gruppo_, immagineOmino(v.tier, variante), st.middleX + 330,
                              st.middleY, "finaleOmino");
        qv_util::inserisciImg(app_, *gruppo_, "image/finale/finale_menu0003.png", st.middleX - 360,
                              st.middleY, "finaleMenu");
        qv_util::inserisciImg(app_, *gruppo_, "image/finale/finale_conto0002.png", st.middleX,
                              st.middleY, "finaleConto");
        qv_util::inserisciImg(app_, *gruppo_, "image/finale/finale_fumetto.png", st.middleX, 90,
                              "finaleFumetto");
        // Ratings end at tier 10, so 11 picks a picture of its own, "finale_testi_ok0011.png",
        // whatever the tier.
        qv_util::inserisciImg(app_, *gruppo_, testoFinaleOk(11), st.middleX, 55, "finaleTesto");
        // 4.
        s.numero(st.punteggio, st.middleX, 410, 1.4, 0, "numeroPunteggio");
        s.numero(st.clienti_serviti, st.middleX, 270, 1.2, 0, "numeroServiti");
        // 5.
        s.tasto("image/navigazione/navigazione_tasti0005.png", st.middleX - kDxTasti, kYTasti,
                "tastoHome", "home");
        creaTastoLogin(qv_util::inserisciImg(app_, *gruppo_,
                                             "image/navigazione/navigazione_tasti0007.png",
                                             st.middleX + kDxTasti, kYTasti, "tastoLogin"));
    }

private:
    // The home page sees openLogin and opens its login panel when no profile is stored.
    void creaTastoLogin(const std::shared_ptr<Image>& tasto) {
        // Held weakly because the listener is registered on the image itself: a shared pointer
        // inside it could keep the image alive through its own listener.
        std::weak_ptr<Image> weak = tasto;
        scope_ += tasto->addTouchListener([this, weak](const TouchEvent& e) {
            auto self = weak.lock();
            // A release during a pause is dropped without setting usato_, so the button still
            // works afterwards.
            if (!self || app_.stato.inpausa || usato_) return false;
            if (e.phase == TouchPhase::Began) qv_util::animaPressione(app_, self);
            if (e.phase == TouchPhase::Ended) {
                // One release, one wipe.
                usato_ = true;
                // Set before the page change, so that the home page finds the flag already in
                // place.
                app_.stato.openLogin = true;
                app_.pages.cambioSchermata("home");
            }
            return true;
        });
        usato_ = false;
    }

    bool usato_ = false;
};

}  // namespace

std::unique_ptr<Pagina> creaPaginaFinaleOkSpot(App& app) {
    return std::make_unique<PaginaFinaleOkSpot>(app);
}

}  // namespace tizzo
