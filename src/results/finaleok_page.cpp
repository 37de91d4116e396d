/*
 * Builds the page after a won game, classic or grill mix. The counts in the shared state give a
 * tier and a bonus, the tier picks voice, character and text, and the raised score is then shown
 * and, for a signed-in player, sent. The next game's mode is written into the same state, so the
 * mode just played is saved first. The buttons start to react only at the end, after the score has
 * been handed over.
 */
#include "results/finale_parti.h"
#include "results/finale_regole.h"
#include "results/pagine_finali.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

// A won level of a signed-in player: rating, bonus, the score sent, the next game.
class PaginaFinaleOk : public Pagina {
public:
    using Pagina::Pagina;

protected:
    // Meant to run once per game: a second run would add the classic bonus to a score that already
    // holds it.
    void build() override {
        auto& st = app_.stato;
        SchermataFinale s(app_, *gruppo_, scope_);
        // 1.
        st.paginaAperta = "finaleok";
        app_.analyticsFC("Game", "Partita classic",
                         "Partita classic - Livello " + std::to_string(st.user_livello));
        const int variante = s.estraiVariante();
        // 2.-3.
        const bool grillMixGiocato = st.grillMix;
        Valutazione v;
        if (grillMixGiocato) {
            // The bonus is 0 in this mode, so the score needs no update.
            v = valutaGrillMix(st.punteggio);
        } else {
            // Rated before the bonus is added, or the bonus would change the tier. With 5 served
            // of 5, 400 points give tier 2 and bonus 50; the stored 450 would then rate as tier 3.
            v = valutaClassica(st.clienti_serviti, st.clienti_livello, st.punteggio);
            st.punteggio += v.bonus;
        }
        // 4.
        s.voce(voceFinale(v.tier, variante));
        // 5.
        s.sfondo("image/finale/finale_sfondi0001.png");
        qv_util::inserisciImg(app_, *gruppo_, immagineOmino(v.tier, variante), st.middleX + 330,
                              st.middleY, "finaleOmino");
        std::vector<std::string> menu;
        for (int k = 1; k <= 3; ++k)
            menu.push_back("image/finale/finale_menu000" + std::to_string(k) + ".png");
        auto card = app_.stage.newFrameAnim(menu);
        card->name = "finaleMenu";
        card->x = st.middleX - 360;
        card->y = st.middleY;
        card->setFrame(grillMixGiocato ? 3 : 1);
        gruppo_->insert(card);
        qv_util::inserisciImg(app_, *gruppo_,
                              grillMixGiocato ? "image/finale/finale_conto0003.png"
                                              : "image/finale/finale_conto0001.png",
                              st.middleX, st.middleY, "finaleConto");
        qv_util::inserisciImg(app_, *gruppo_, "image/finale/finale_fumetto.png", st.middleX, 90,
                              "finaleFumetto");
        qv_util::inserisciImg(app_, *gruppo_, testoFinaleOk(v.tier), st.middleX, 55, "finaleTesto");
        // 6.
        const auto prossima = prossimaDopoVittoria(grillMixGiocato, st.livello, st.concorsoAttivo,
                                                   st.tipoConcorsoAttivo);
        // From here on the shared flag describes the next game. What is drawn below about the
        // finished one must go by grillMixGiocato: a classic win of level 10 can set the flag to
        // true on a page that still shows a classic result.
        st.grillMix = prossima.grillMix;
        // Only a picture for now; tastizza makes it a button at the end of build, once the score
        // has been handed over.
        auto avanti = qv_util::inserisciImg(app_, *gruppo_, prossima.tasto, st.middleX + kDxTasti,
                                            kYTasti, "tastoAvanti");
        // 7.
        s.numero(st.punteggio, st.middleX, 435, 1.4, 0, "numeroPunteggio");
        // Grill mix is rated by score alone, so the served and level numbers appear for classic
        // games only.
        if (!grillMixGiocato) {
            s.numero(st.clienti_serviti, st.middleX, 300, 1.2, 0, "numeroServiti");
            s.numero(st.livello, st.middleX + 80, 157, 1, 1, "numeroLivello");
        }
        // 8.
        auto home =
            qv_util::inserisciImg(app_, *gruppo_, "image/navigazione/navigazione_tasti0005.png",
                                  st.middleX - kDxTasti, kYTasti, "tastoHome");
        // 9.
        if (st.loggato) app_.setPunteggio(st.punteggio);
        // 10.
        qv_util::tastizza(app_, scope_, home, "home");
        qv_util::tastizza(app_, scope_, avanti, "gioco");
    }
};

}  // namespace

std::unique_ptr<Pagina> creaPaginaFinaleOk(App& app) {
    return std::make_unique<PaginaFinaleOk>(app);
}

}  // namespace tizzo
