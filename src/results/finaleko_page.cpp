/*
 * Builds the page for a lost level and hands it out through the factory at the end. One drawn
 * variant serves both voice and picture, then the mode of the next game is settled in the shared
 * state before the screen is drawn, because the text depends on it. No rating is computed: tier 1
 * stands in for the voice and the character.
 */
#include "results/finale_parti.h"
#include "results/finale_regole.h"
#include "results/pagine_finali.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

// A lost level: no score is sent, the player may try again.
class PaginaFinaleKo : public Pagina {
public:
    using Pagina::Pagina;

protected:
    void build() override {
        auto& st = app_.stato;
        SchermataFinale s(app_, *gruppo_, scope_);
        // 1.
        st.paginaAperta = "finaleko";
        app_.analyticsFC("Game", "Partita classic",
                         "Partita classic - Livello " + std::to_string(st.user_livello));
        const int variante = s.estraiVariante();
        // Tier 1 is below the cheer limit of 5, so variant 2 plays "24_2".
        s.voce(voceFinale(1, variante));
        // 2.
        st.grillMix = grillMixDopoSconfitta(st.grillMix, st.concorsoAttivo, st.tipoConcorsoAttivo);
        // 3. The text follows the mode of the next game.
        s.sfondo("image/finale/finale_sfondi0002.png");
        qv_util::inserisciImg(app_, *gruppo_, immagineOmino(1, variante), st.middleX + 330,
                              st.middleY, "finaleOmino");
        qv_util::inserisciImg(
            app_, *gruppo_,
            st.grillMix ? "image/finale/finale_testokogm.png" : "image/finale/finale_testoko.png",
            st.middleX, 220, "finaleTesto");
        // 4.
        s.tasto("image/navigazione/navigazione_tasti0005.png", st.middleX - kDxTasti, kYTasti,
                "tastoHome", "home");
        // The mode is already in the shared state when this button can start a game.
        s.tasto("image/navigazione/navigazione_tasti0004.png", st.middleX + kDxTasti, kYTasti,
                "tastoRiprova", "gioco");
    }
};

}  // namespace

std::unique_ptr<Pagina> creaPaginaFinaleKo(App& app) {
    return std::make_unique<PaginaFinaleKo>(app);
}

}  // namespace tizzo
