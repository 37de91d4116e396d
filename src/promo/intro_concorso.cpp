#include "promo/intro_concorso.h"

#include "promo/immagine_remota.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kMostraMs = 5000;

class PaginaIntroConcorso : public Pagina {
public:
    using Pagina::Pagina;

protected:
    void build() override {
        scope_ += app_.servizio.immagineConcorso(
            app_.stato.nConcorsoAttivo,
            [this](const ImmagineScaricata& s) { imgLoadedConcorso(s); });
    }

private:
    void imgLoadedConcorso(const ImmagineScaricata& s) {
        const auto& st = app_.stato;
        auto img = immagineRemota(app_, s, st.middleX, st.middleY);
        if (!img) {
            // Without its picture the page would stay black for good: show a plain wall
            // with a word on the contest for the same time, then pass on as usual.
            qv_util::inserisciImg(app_, *gruppo_, "image/promo/promo_sfondo.png", st.middleX,
                                  st.middleY, "immagineConcorsoMancante");
            auto testo =
                qv_util::testoSingolaRiga(app_, "Concorso in corso!", st.font, st.middleX,
                                          st.middleY + 25, Colour{1, 0.8, 0.2, 1}, "center", 64);
            testo->name = "testoConcorso";
            gruppo_->insert(testo);
        } else {
            img->name = "immagineConcorso";
            gruppo_->insert(img);
        }
        // Kept in the page's scope, so a page torn down takes its pending switch with it.
        scope_ += app_.loop.after(kMostraMs, [this] { passaAPrimaPagina(); }).release();
    }

    void passaAPrimaPagina() {
        // Another switch since the page opened (the contest poll's, the back key's) has
        // already chosen where the player goes; the page does not send him on again.
        if (app_.pages.paginaRichiesta() != "intro_concorso") return;
        app_.pages.cambioSchermata(app_.stato.primaPagina);
    }
};

}  // namespace

std::unique_ptr<Pagina> creaPaginaIntroConcorso(App& app) {
    return std::make_unique<PaginaIntroConcorso>(app);
}

}  // namespace tizzo
