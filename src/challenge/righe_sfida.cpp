/*
 * Builds the three kinds of row for the challenge list, each a group with its strip picture at the
 * origin and its other parts placed relative to that centre. The caller positions the returned
 * group and inserts it. The row's actions are moved into button listeners, whose handles go into
 * the caller's scope and not into the row.
 */
#include "challenge/righe_sfida.h"

#include "challenge/bottone.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

const Colour kInchiostro{0.23, 0.14, 0.08};
const Colour kStato{0.45, 0.33, 0.25};

std::shared_ptr<Group> striscia(App& app) {
    auto g = app.stage.newGroup();
    qv_util::inserisciImg(app, *g, "image/sfide/sfide_riga.png", 0, 0);
    return g;
}

std::shared_ptr<Text> testo(App& app, const std::string& s, double x, double y, Colour c,
                            double size) {
    // Shifts the text 25 down from the y that the rows give, so a row's -13 is passed on as 12.
    return qv_util::testoSingolaRiga(app, s, "", x, y + 25, c, "left", size);
}

}  // namespace

std::shared_ptr<Group> creaLineaNuova(App& app, Scope& scope, const std::string& nome,
                                      const std::string& nomeBottone, AzioniRiga azioni) {
    auto g = striscia(app);
    qv_util::inserisciImg(app, *g, "image/sfide/sfide_social.png", -330, 0);
    g->insert(testo(app, nome, -290, 0, kInchiostro, 28));
    auto b = qv_util::inserisciImg(app, *g, "image/sfide/sfide_sfida.png", 280, 0, nomeBottone);
    bottonePagina(app, scope, b, std::move(azioni.principale));
    return g;
}

std::shared_ptr<Group> creaLineaAttiva(App& app, Scope& scope, const std::string& nick, int kind,
                                       const std::string& idSfida, AzioniRiga azioni) {
    auto g = striscia(app);
    auto lascia = qv_util::inserisciImg(app, *g, "image/sfide/sfide_lascia.png", -335, 0,
                                        "sfida_lascia_" + idSfida);
    bottonePagina(app, scope, lascia, std::move(azioni.lascia));
    // Kind 1 puts the status line above the nick, any other kind puts it below.
    if (kind == 1) {
        g->insert(testo(app, "Hai sfidato,", -295, -13, kStato, 18));
        g->insert(testo(app, nick, -295, 11, kInchiostro, 28));
    } else {
        g->insert(testo(app, nick, -295, -9, kInchiostro, 28));
        g->insert(testo(app, "Ti sfida!", -295, 15, kStato, 18));
    }
    auto gioca = app.stage.newFrameAnim(
        {"image/sfide/sfide_gioca0001.png", "image/sfide/sfide_gioca0002.png"});
    gioca->x = 285;
    // Kind 2 shows frame 1 and gets its listener below; any other kind shows frame 2 and stays
    // inert, its `principale` dropped unused.
    gioca->setFrame(kind == 2 ? 1 : 2);
    // The id in the name sets this button apart from those of rows with other ids.
    gioca->name = "sfida_accetta_" + idSfida;
    g->insert(gioca);
    if (kind == 2) bottonePagina(app, scope, gioca, std::move(azioni.principale));
    return g;
}

std::shared_ptr<Group> creaLineaPassata(App& app, Scope& scope, const std::string& nick,
                                        int resultFrame, const std::string& rematchFlag, int k,
                                        AzioniRiga azioni) {
    auto g = striscia(app);
    auto icona = app.stage.newFrameAnim(
        {"image/sfide/sfide_risultato0001.png", "image/sfide/sfide_risultato0002.png"});
    icona->x = -335;
    icona->setFrame(resultFrame);
    icona->name = "sfida_esito_" + std::to_string(k);
    g->insert(icona);
    g->insert(testo(app, nick, -295, 0, kInchiostro, 28));
    // The flag is compared as text, capital T included: "true" or "1" gives a row without the
    // rematch button and leaves `principale` unused.
    if (rematchFlag == "True") {
        auto b = qv_util::inserisciImg(app, *g, "image/sfide/sfide_rivincita.png", 270, 0,
                                       "sfida_rivincita_" + std::to_string(k));
        bottonePagina(app, scope, b, std::move(azioni.principale));
    }
    return g;
}

}  // namespace tizzo
