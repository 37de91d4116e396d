/*
 * Runs the challenge page, from its three tabs to the start of a game. A tab tap either shows its
 * list at once or asks the service, whose answer fills the vectors and calls creaSchermata(),
 * which hides the old screen and shows one; loadRecord() turns the vectors into rows. Choosing an
 * opponent or a rematch leads to the versus screen. From there, or on accepting a challenge, the
 * choice goes into app_.stato and the next page is opened. tab_ is the tab last chosen and
 * schermata_ the screen in view; they can differ, for example while an answer is awaited.
 */
#include "challenge/sfida_page.h"

#include "challenge/bottone.h"
#include "challenge/righe_sfida.h"
#include "leaderboard/errore_rete.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kCentroX = 780;
// The new tab's list window, and the larger one of the active and past tabs: offsets
// below the screen middle and visible heights.
constexpr double kOffsetNuova = 75, kAltezzaNuova = 380;
constexpr double kOffsetGrande = 30, kAltezzaGrande = 475;

}  // namespace

void PaginaSfida::build() {
    auto& st = app_.stato;
    // Teardown ends this guard, so a new build renews it and empties the old lists before anything
    // is shown.
    vivo_.renew();
    tab_ = 0;
    schermata_ = 0;
    amici_.clear();
    ricevute_.clear();
    inviate_.clear();
    passate_.clear();

    st.notifiche = 0;
    app_.deleteFile("notifiche.txt");
    st.inSfida = true;
    st.sfidante = false;

    creaCornice();
    // Needs versus_, and clickTab() needs the list and the pictures, so both come after
    // creaCornice(). The first tab opens with no friends; their rows come with the answer to the
    // Facebook check.
    versus_->clickTempo(1);
    clickTab(1);

    // Starts active only if the player is not logged in with Facebook. The alpha just shows this;
    // the flag is what stops the tap.
    facebookAttivo_ = !st.loggato_with_fb;
    facebook_->alpha = facebookAttivo_ ? 1 : 0.5;
    // Made after the page's pictures and list because its answer uses them. The first callback
    // empties amici_, to which each successful answer appends.
    facebookSfide_ = std::make_unique<FacebookSfide>(
        app_, [this] { amici_.clear(); },
        [this](const EsitoServizio& e) { rispostaCheckUserFb(e); });
    facebookSfide_->avvia();
    scope_ += app_.loop.onAppEvent("receiveNotification",
                                   [this](const AppEventData& e) { receiveNotificationGame(e); });
}

void PaginaSfida::creaCornice() {
    auto& st = app_.stato;
    sfondo_ = qv_util::inserisciImg(app_, *gruppo_, "image/sfide/sfide_sfondo.png", st.middleX,
                                    st.middleY, "sfondoSfida");
    // A touch that ends anywhere on the page snaps the wheel, also when it left the strip.
    scope_ += sfondo_->addTouchListener([this](const TouchEvent& e) {
        if (app_.stato.inpausa) return false;
        if (e.phase == TouchPhase::Ended && versus_) versus_->redirectNumero();
        return true;
    });

    box_ = qv_util::inserisciImg(app_, *gruppo_, "image/sfide/sfide_box.png", kCentroX, 400,
                                 "sfida_box");
    boxGrande_ = qv_util::inserisciImg(app_, *gruppo_, "image/sfide/sfide_box_grande.png", kCentroX,
                                       350, "sfida_box_grande");

    auto back = qv_util::inserisciImg(app_, *gruppo_, "image/navigazione/navigazione_tasti0005.png",
                                      165, 58, "sfida_home");
    qv_util::tastizza(app_, scope_, back, "home");

    creaTab();

    casuale_ = qv_util::inserisciImg(app_, *gruppo_, "image/sfide/sfide_casuale.png",
                                     kCentroX - 190, 125, "sfida_casuale");
    bottonePagina(app_, scope_, casuale_, [this] { getSfidaCasuale(); });
    facebook_ = qv_util::inserisciImg(app_, *gruppo_, "image/sfide/sfide_facebook.png",
                                      kCentroX + 190, 125, "sfida_facebook");
    bottonePagina(app_, scope_, facebook_, [this] {
        if (facebookAttivo_) facebookSfide_->tocco();
    });
    lista_ = std::make_unique<ListaSfide>(app_, *gruppo_, box_);
    // The message panel lies over the list's window, below its rows' buttons.
    messaggio_ = qv_util::inserisciImg(app_, *gruppo_, "image/sfide/sfide_messaggio.png", kCentroX,
                                       510, "sfida_messaggio");
    versus_ = std::make_unique<SchermataVersus>(app_, *gruppo_, [this] { giocaPrimo(); });

    for (auto* o :
         {box_.get(), boxGrande_.get(), casuale_.get(), facebook_.get(), messaggio_.get()})
        o->visible = false;
}

void PaginaSfida::creaTab() {
    const char* nomi[] = {"sfide_tasti_lato", "sfide_tasti_attive", "sfide_tasti_passate"};
    for (int i = 1; i <= 3; ++i) {
        const std::string base = std::string("image/sfide/") + nomi[i - 1];
        auto t = app_.stage.newFrameAnim({base + "0001.png", base + "0002.png"});
        t->x = 140;
        t->y = 110 + i * 100;
        t->name = "sfida_tab" + std::to_string(i);
        gruppo_->insert(t);
        tasti_[i - 1] = t;
        bottonePagina(app_, scope_, t, [this, i] { clickTab(i); });
    }
    titolo_ = app_.stage.newFrameAnim({"image/sfide/sfide_titolo0001.png",
                                       "image/sfide/sfide_titolo0002.png",
                                       "image/sfide/sfide_titolo0003.png"});
    titolo_->x = kCentroX;
    titolo_->y = 45;
    titolo_->name = "sfida_titolo";
    gruppo_->insert(titolo_);
}

// Stops what can call back first: the Facebook helper, pending requests and guarded callbacks.
// Only then are the list, the versus screen and the pictures released, as those callbacks use them
// unchecked.
void PaginaSfida::teardown() {
    facebookSfide_.reset();
    richiestaLista_.clear();
    richiestaAvversario_.clear();
    richiestaLeave_.clear();
    richiestaAmici_.clear();
    vivo_.end();
    if (lista_) lista_->removeRecord();
    lista_.reset();
    versus_.reset();
    sfondo_ = box_ = boxGrande_ = messaggio_ = casuale_ = facebook_ = nullptr;
    titolo_.reset();
    tasti_ = {};
}

// n is 1 to 3. Tab 1 needs no request; 2 and 3 leave the old screen in view until a successful
// answer arrives, and keep it if the request fails. Choosing the current tab again asks anew,
// which is how a notification refreshes it.
void PaginaSfida::clickTab(int n) {
    tab_ = n;
    for (auto& t : tasti_) t->setFrame(2);
    tasti_[n - 1]->setFrame(1);
    if (n == 1)
        creaSchermata(1);
    else if (n == 2)
        getSfideAttive();
    else
        getSfidePassate();
}

// n 1 to 3 are the tab screens and 4 is the versus screen. Number 4 loads no rows, so its callers
// call removeRecord() first. The title has only three frames, hence the fallback to the first.
void PaginaSfida::creaSchermata(int n) {
    schermata_ = n;
    lista_->ferma();
    for (auto* o :
         {box_.get(), boxGrande_.get(), casuale_.get(), facebook_.get(), messaggio_.get()})
        o->visible = false;
    versus_->mostra(false);
    titolo_->setFrame(n <= 3 ? n : 1);
    if (n == 1) {
        messaggio_->visible = !app_.stato.loggato_with_fb;
        box_->visible = casuale_->visible = facebook_->visible = true;
        loadRecord(1);
    } else if (n <= 3) {
        boxGrande_->visible = true;
        loadRecord(n);
    } else {
        mostraVersus();
    }
}

void PaginaSfida::mostraVersus() {
    boxGrande_->visible = true;
    versus_->mostra(true);
}

// Rows are added between inizia(), which sets the window for this tab, and attiva(). The vectors
// must be filled beforehand; an empty one adds no rows.
void PaginaSfida::loadRecord(int n) {
    const bool nuova = n == 1;
    lista_->inizia(nuova ? kOffsetNuova : kOffsetGrande, nuova ? kAltezzaNuova : kAltezzaGrande);
    auto& scope = lista_->scopeRighe();
    if (n == 1) {
        int k = 0;
        for (const auto& a : amici_) {
            ++k;
            // Copied because the tap comes after the loop, when amici_ may have been cleared or
            // regrown.
            const std::string id = a.idFacebook;
            auto r = creaLineaNuova(app_, scope, a.nome, "sfida_amico_" + std::to_string(k),
                                    {[this, id] { getSfidaFB(id); }, {}});
            lista_->aggiungi(r);
        }
    } else if (n == 2) {
        for (const auto& riga : righeAttive(ricevute_, inviate_)) {
            const SfidaInCorso s = riga.sfida;
            AzioniRiga azioni{[this, s] { accetta(s); },
                              [this, id = s.idSfida] { leaveSfida(id); }};
            auto r = creaLineaAttiva(app_, scope, s.nickAvversario, riga.ricevuta ? 2 : 1,
                                     s.idSfida, std::move(azioni));
            r->name = "sfida_riga_" + s.idSfida;
            lista_->aggiungi(r);
        }
    } else if (n == 3) {
        int k = 0;
        for (const auto& s : passate_) {
            ++k;
            const EsitoPassata e = esitoPassata(s, app_.stato.user_id);
            auto r = creaLineaPassata(app_, scope, e.nickAvversario, e.frame, s.rivincita, k,
                                      {[this, e] { rivincita(e); }, {}});
            r->name = "sfida_passata_" + std::to_string(k);
            lista_->aggiungi(r);
        }
    }
    lista_->attiva();
}

void PaginaSfida::getSfideAttive() {
    // One slot serves both lists: clearing it drops a pending request of either tab, so the last
    // one asked for wins.
    richiestaLista_.clear();
    richiestaLista_ += app_.servizio.chiama("servizio_getsfideactive.aspx", {app_.stato.user_id},
                                            [this](const EsitoServizio& e) { rispostaAttive(e); });
}

void PaginaSfida::getSfidePassate() {
    richiestaLista_.clear();
    richiestaLista_ += app_.servizio.chiama("servizio_getsfidecomplete.aspx", {app_.stato.user_id},
                                            [this](const EsitoServizio& e) { rispostaPassate(e); });
}

void PaginaSfida::getSfidaCasuale() {
    richiestaAvversario_.clear();
    richiestaAvversario_ +=
        app_.servizio.chiama("servizio_getplayer.aspx", {app_.stato.user_id},
                             [this](const EsitoServizio& e) { rispostaAvversario(e); });
}

void PaginaSfida::getSfidaFB(const std::string& facebookId) {
    richiestaAvversario_.clear();
    richiestaAvversario_ +=
        app_.servizio.chiama("servizio_getplayerfb.aspx", {facebookId},
                             [this](const EsitoServizio& e) { rispostaAvversario(e); });
}

void PaginaSfida::rispostaAttive(const EsitoServizio& a) {
    if (!a.trasportoOk) return erroreRete(app_);
    // A refusal by the service is silent and leaves the screen as it is; only a failed transport
    // goes to erroreRete().
    if (!a.successo()) return;
    ricevute_ = leggiSfideInCorso(a.figlio(3));
    inviate_ = leggiSfideInCorso(a.figlio(2));
    creaSchermata(2);
}

void PaginaSfida::rispostaPassate(const EsitoServizio& a) {
    if (!a.trasportoOk) return erroreRete(app_);
    if (!a.successo()) return;
    passate_ = leggiSfideConcluse(a.figlio(2));
    creaSchermata(3);
}

void PaginaSfida::rispostaAvversario(const EsitoServizio& a) {
    if (!a.trasportoOk) return erroreRete(app_);
    if (!a.successo()) return;
    auto& st = app_.stato;
    // Set before creaSchermata(4), which copies sfidato_nick into the versus screen at once.
    st.sfidato_id = a.valore(2);
    st.sfidato_nick = a.valore(3);
    lista_->removeRecord();
    creaSchermata(4);
    st.sfida_tipo_finale = 1;
}

// Needs no request, unlike a new opponent: the finished challenge already gives the id and
// nickname. Type 1 is the same as after rispostaAvversario(), so the player goes on through
// giocaPrimo().
void PaginaSfida::rivincita(const EsitoPassata& e) {
    auto& st = app_.stato;
    st.sfidato_id = e.idAvversario;
    st.sfidato_nick = e.nickAvversario;
    st.sfida_tipo_finale = 1;
    lista_->removeRecord();
    creaSchermata(4);
}

// The level is read at the tap, so a wheel still gliding gives the number nearest at that moment;
// clickTempo() has already stored the time.
void PaginaSfida::giocaPrimo() {
    auto& st = app_.stato;
    st.sfida_livello = versus_->livelloScelto();
    st.sfidante = true;
    avviaGioco();
}

// Passes the challenge's config on as it is, without the versus screen. Type 2 sets it apart from
// the type 1 of a challenge played first, and sfidante is left as build() set it.
void PaginaSfida::accetta(const SfidaInCorso& s) {
    auto& st = app_.stato;
    st.sfida_stringa = s.config;
    st.sfida_id = punteggioNumero(s.idSfida);
    st.sfidato_id = s.idAvversario;
    st.sfidato_nick = s.nickAvversario;
    st.sfida_tipo_finale = 2;
    avviaGioco();
}

// Both ways of starting a game pass through here; a player at user_livello 1 gets the help page in
// place of the game.
void PaginaSfida::avviaGioco() {
    app_.pages.cambioSchermata(app_.stato.user_livello == 1 ? "help" : "gioco");
}

void PaginaSfida::leaveSfida(const std::string& idSfida) {
    // Copied, as the reference may belong to a row's listener and the alert is answered later.
    leaveId_ = idSfida;
    app_.platform.alerts.show("Abbandona la sfida", "Sei sicuro di voler abbandonare questa sfida.",
                              {"Annulla", "Conferma"}, vivo_.guarded([this](int button) {
                                  // Buttons count from 1, so 2 is Conferma; any other answer keeps
                                  // the challenge.
                                  if (button != 2) return;
                                  richiestaLeave_.clear();
                                  richiestaLeave_ += app_.servizio.chiama(
                                      "servizio_leavesfida.aspx", {leaveId_, app_.stato.user_id},
                                      [this](const EsitoServizio& e) { rispostaLeave(e); });
                              }));
}

void PaginaSfida::rispostaLeave(const EsitoServizio& a) {
    if (!a.trasportoOk) return erroreRete(app_);
    if (!a.successo()) return;
    app_.analyticsFC("Game", "Partita sfide", "Partita sfide - Lasciata");
    // Asks for the list again rather than removing one row, so the row stays until that answer
    // arrives.
    getSfideAttive();
}

void PaginaSfida::rispostaCheckUserFb(const EsitoServizio& a) {
    if (!a.trasportoOk) return erroreRete(app_);
    if (!a.successo()) return;
    for (auto& amico : leggiAmici(a.figlio(2))) amici_.push_back(std::move(amico));
    // Rows of the new tab only while it is shown; another tab keeps its own list.
    if (schermata_ == 1) loadRecord(1);
    facebookAttivo_ = false;
    facebook_->alpha = 0.5;
    messaggio_->visible = false;
}

// Only types 1, 2 and 3 refresh, and only on tabs 2 and 3, whose lists come from a request. An
// event without a type is dropped.
void PaginaSfida::receiveNotificationGame(const AppEventData& event) {
    auto it = event.find("type");
    if (it == event.end()) return;
    const std::string& tipo = it->second;
    if (tipo != "1" && tipo != "2" && tipo != "3") return;
    if (tab_ == 2)
        clickTab(2);
    else if (tab_ == 3)
        clickTab(3);
}

std::unique_ptr<Pagina> creaPaginaSfida(App& app) {
    return std::make_unique<PaginaSfida>(app);
}

}  // namespace tizzo
