#include "app/pagine.h"

#include <memory>

#include "challenge/finale_sfida_page.h"
#include "challenge/sfida_page.h"
#include "game/gioco_page.h"
#include "home/home_page.h"
#include "leaderboard/classifica_page.h"
#include "promo/intro_concorso.h"
#include "promo/promo_page.h"
#include "results/pagine_finali.h"
#include "shell/app.h"
#include "shell/help_page.h"

namespace tizzo {

namespace {

struct Voce {
    const char* name;
    const char* declares;  // what the page puts in paginaAperta; "" keeps the previous one
};

// Pages not built yet stand in with a page that only declares its name.
const Voce kPagine[] = {
    {"home", "home"},
    {"intro_concorso", ""},
    {"gioco", "gioco"},
    {"help", "help"},
    {"sfida", ""},
    {"classifica", "classifica"},
    {"classifica_sfide", "classifica"},
    {"finale_sfida", "finaleok"},
    {"finaleok", "finaleok"},
    {"finaleko", "finaleko"},
    {"finaleok_spot", "finaleok_spot"},
    {"promo", ""},
};

}  // namespace

void registraPagine(App& app) {
    for (const auto& v : kPagine) {
        std::string declares = v.declares;
        app.pages.registerPage(
            v.name, [declares](App& a) { return std::make_unique<PaginaMinima>(a, declares); });
    }
    app.pages.registerPage("gioco", creaPaginaGioco);
    app.pages.registerPage("help", creaPaginaHelp);
    app.pages.registerPage("sfida", creaPaginaSfida);
    app.pages.registerPage("finale_sfida", creaPaginaFinaleSfida);
    app.pages.registerPage("classifica", creaPaginaClassifica);
    app.pages.registerPage("classifica_sfide", creaPaginaClassificaSfide);
    app.pages.registerPage("finaleok", creaPaginaFinaleOk);
    app.pages.registerPage("finaleko", creaPaginaFinaleKo);
    app.pages.registerPage("finaleok_spot", creaPaginaFinaleOkSpot);
    app.pages.registerPage("intro_concorso", creaPaginaIntroConcorso);
    app.pages.registerPage("promo", creaPaginaPromo);
}

}  // namespace tizzo
