#include "shell/help_page.h"

#include "shell/app.h"
#include "shell/help_carousel.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

// Nearly transparent: the page background shows through, yet the backdrop still takes the
// drags (a fully transparent object receives no touches).
constexpr double kAlphaRetroPagina = 0.01;

class PaginaHelp : public Pagina {
public:
    using Pagina::Pagina;

protected:
    void build() override {
        auto& st = app_.stato;
        st.paginaAperta = "help";
        sfondo_ = qv_util::inserisciImg(app_, *gruppo_, "image/gioco/gioco_help_sfondo.png",
                                        st.middleX, st.middleY, "sfondoHelp");
        st.tipoHelp = 2;
        if (app_.help) app_.help->mostra(kAlphaRetroPagina);
    }

    void teardown() override {
        if (sfondo_) sfondo_->removeSelf();
        sfondo_.reset();
        if (app_.help) app_.help->nascondi();
    }

private:
    std::shared_ptr<Image> sfondo_;
};

}  // namespace

std::unique_ptr<Pagina> creaPaginaHelp(App& app) {
    return std::make_unique<PaginaHelp>(app);
}

}  // namespace tizzo
