/*
 * Shows either the general leaderboard or the challenge one, chosen by tipo_ for pictures, service
 * call, readers and row makers alike. build() lays out the page and the scrolling list, then asks
 * the service; the answer arrives in rispostaClassifica(), which fills the player's own strip and
 * the list. Frames, touches and the wheel are passed on to the list. lista_ exists only between
 * build() and teardown(), and a null lista_ marks a page that is no longer shown.
 */
#include "leaderboard/classifica_page.h"

#include "leaderboard/errore_rete.h"
#include "leaderboard/righe_classifica.h"
#include "leaderboard/voci_classifica.h"
#include "rules/qv_testo.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

// The box picture: its own-entry strip and list window, in screen units.
constexpr double kBoxY = 345;
// The own entry sits above the list's top at 255, outside the scrolling part.
constexpr double kRigaPropriaY = 216;
constexpr double kCimaLista = 255;
constexpr double kLarghezzaLista = 760;
// Row edges are fixed screen positions, whereas the list is centred on middleX; the 716 units
// between them fit within the list's width of 760.
constexpr double kSinistra = 300;
constexpr double kDestra = 1016;

// The number as it stands in the picture names; the box and the title use the same one, so both
// pictures must exist for each aspect.
std::string numero4(int n) {
    return qv_util::to5Num(n, 4);
}

}  // namespace

void PaginaClassifica::build() {
    auto& st = app_.stato;
    st.paginaAperta = "classifica";

    sfondo_ = qv_util::inserisciImg(app_, *gruppo_, "image/altre/altre_sfondo_classifica.png",
                                    st.middleX, st.middleY, "sfondoClassifica");

    std::string box, titolo;
    if (tipo_ == Tipo::Generale) {
        const std::string v = numero4(aspettoClassifica(st.qualeClassifica, st.tipoConcorsoAttivo));
        box = "image/altre/altre_box_classifica" + v + ".png";
        titolo = "image/altre/altre_testoboxclassifica" + v + ".png";
    } else {
        box = "image/altre/altre_box_classificasfide.png";
        titolo = "image/altre/altre_testoboxclassificasfide.png";
    }
    qv_util::inserisciImg(app_, *gruppo_, box, st.middleX, kBoxY, "boxClassifica");
    qv_util::inserisciImg(app_, *gruppo_, titolo, st.middleX, 58, "titoloClassifica");
    if (tipo_ == Tipo::Sfide) {
        qv_util::inserisciImg(app_, *gruppo_, "image/altre/altre_header_classificasfide.png",
                              st.middleX, 166, "headerClassifica");
    }

    auto back = qv_util::inserisciImg(app_, *gruppo_, "image/navigazione/navigazione_tasti0005.png",
                                      165, 58, "classifica_home");
    qv_util::tastizza(app_, scope_, back, "home");

    // Made before the listeners below, since the touch and wheel ones use lista_ without a check.
    lista_ =
        std::make_unique<ListaClassifica>(app_, *gruppo_, kCimaLista, st.middleX, kLarghezzaLista);

    scope_ += app_.loop.onFrame([this](double) { onEnterClassifica(); });
    // The background takes the touches for the list, so a drag may start anywhere on it that no
    // object above consumes.
    scope_ += sfondo_->addTouchListener([this](const TouchEvent& e) {
        lista_->touch(e);
        return true;
    });
    scope_ += app_.loop.onWheel([this](const WheelEvent& e) { return lista_->rotella(e); });
    // Asked last, so that the answer finds the list in place however soon it comes.
    getClassifica();
}

void PaginaClassifica::teardown() {
    // The request goes first because its callback holds `this`; the check on lista_ in
    // rispostaClassifica() covers an answer that still gets through.
    richiesta_.clear();
    lista_.reset();
    sfondo_.reset();
}

// Dropping the earlier handle first leaves at most one request held at a time.
void PaginaClassifica::getClassifica() {
    richiesta_.clear();
    auto& st = app_.stato;
    auto fatto = [this](const EsitoServizio& e) { rispostaClassifica(e); };
    if (tipo_ == Tipo::Generale) {
        // Leaderboard 0 is asked for as "0", any other by the active contest's number: with
        // qualeClassifica = 1 and nConcorsoAttivo = 12 the service gets "12".
        const std::string concorso =
            st.qualeClassifica == 0 ? "0" : std::to_string(st.nConcorsoAttivo);
        richiesta_ +=
            app_.servizio.chiama("servizio_getclassifica_v3.aspx", {st.user_id, concorso}, fatto);
    } else {
        richiesta_ += app_.servizio.chiama("servizio_getclassificasfide.aspx", {st.user_id}, fatto);
    }
}

// Three outcomes: a failed transport goes to erroreRete(), an unreadable answer ends quietly
// without even the notices, and a readable one fills the page.
void PaginaClassifica::rispostaClassifica(const EsitoServizio& esito) {
    if (!lista_) return;
    if (!esito.trasportoOk) {
        erroreRete(app_);
        return;
    }
    // An answer that cannot be read (an error page) leaves the page without rows.
    if (!esito.risposta) return;
    // Points into `esito`, so it is good only during this call; the rows are built before
    // returning.
    const RispostaServizio* answer = &*esito.risposta;
    // Without a user id the own strip stays empty, with neither a row nor a notice.
    const bool conAccount = !app_.stato.user_id.empty();
    if (tipo_ == Tipo::Generale) {
        if (conAccount) {
            if (auto mia = propriaClassifica(*answer))
                setMy(rigaClassifica(app_, *mia, kSinistra, kDestra));
            else
                avviso("Non sei ancora in classifica", kRigaPropriaY);
        }
        // A rank for which yRigaClassifica() gives no position is skipped, not placed at a default
        // y.
        for (const auto& v : righeClassifica(*answer))
            if (auto y = yRigaClassifica(v.rank))
                setRecord(rigaClassifica(app_, v, kSinistra, kDestra), *y, v.rank);
    } else {
        if (conAccount) {
            if (auto mia = propriaClassificaSfide(*answer))
                setMy(rigaClassificaSfide(app_, *mia, kSinistra, kDestra));
            else
                avviso("Non sei ancora in classifica", kRigaPropriaY);
        }
        for (const auto& v : righeClassificaSfide(*answer))
            if (auto y = yRigaClassifica(v.rank))
                setRecord(rigaClassificaSfide(app_, v, kSinistra, kDestra), *y, v.rank);
    }
    // Counts the rows really added, so the notice also appears when the answer had entries but all
    // were skipped.
    if (lista_->righe() == 0)
        avviso("Nessun giocatore in classifica", kCimaLista + ScorrimentoClassifica::kFinestra / 2);
}

// Inserted in the page's group and not in the list, so the own row stays still while the others
// scroll.
void PaginaClassifica::setMy(const ObjectPtr& riga) {
    riga->name = "classifica_propria";
    riga->y = kRigaPropriaY;
    gruppo_->insert(riga);
}

void PaginaClassifica::setRecord(const ObjectPtr& riga, double y, const std::string& rank) {
    riga->name = "classifica_riga_" + rank;
    lista_->aggiungi(riga, y);
}

void PaginaClassifica::avviso(const std::string& testo, double y) {
    // The text is set 25 units below the given y: the own-entry notice, asked for at 216, lands at
    // 241.
    auto t = qv_util::testoSingolaRiga(app_, testo, "", app_.stato.middleX, y + 25,
                                       Colour{1, 1, 1, 0.8}, "center", 26);
    // The exact comparison of doubles holds because the caller passes kRigaPropriaY itself; a
    // computed y would get the other name.
    t->name = y == kRigaPropriaY ? "classifica_propria" : "classifica_vuota";
    gruppo_->insert(t);
}

// Runs at each frame, not once on entry, to advance the list's scrolling.
void PaginaClassifica::onEnterClassifica() {
    if (lista_) lista_->step();
}

std::unique_ptr<Pagina> creaPaginaClassifica(App& app) {
    return std::make_unique<PaginaClassifica>(app, PaginaClassifica::Tipo::Generale);
}

std::unique_ptr<Pagina> creaPaginaClassificaSfide(App& app) {
    return std::make_unique<PaginaClassifica>(app, PaginaClassifica::Tipo::Sfide);
}

}  // namespace tizzo
