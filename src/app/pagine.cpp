/*
 * Ties each page name to the function that creates the page, handing the functions to the app's
 * page manager without calling them here.
 */
#include "app/pagine.h"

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

void registraPagine(App& app) {
    // Other code knows pages by these exact strings: the autoplay bot compares the current page
    // with "gioco" to tell whether a game is on, so a renamed page must change there too.
    app.pages.registerPage("home", creaPaginaHome);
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
