/*
 * Builds the registration pop-up, checks and sends what the player typed, and applies the
 * service's answer. crea picks the short or the long form once, from the contest state at that
 * moment, and lungo_ keeps the choice. The register buttons read fields and boxes at the tap and
 * end in registrati_fc or registrati_edit_fc, which raise the loading veil, send values in a fixed
 * order and pass the answer to risposta. compila sets modificaDati_, which decides both the call
 * invia makes and how risposta judges the answer, so it must run on opening, before a send.
 */
#include "home/account/pop_registrati.h"

#include <charconv>

#include "home/account/campi_testo.h"
#include "home/account/risposta_accesso.h"
#include "home/caricamento.h"
#include "home/tasto.h"
#include "service/esito_servizio.h"
#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

// Keys under which the fields are created and later read back. Both forms create the first two;
// the other five belong to the long form.
const char* const kMail = "insertname_boxtesto_reg1";
const char* const kNick = "insertname_boxtesto_reg2";
const char* const kNome = "insertname_boxtesto_reg3";
const char* const kCognome = "insertname_boxtesto_reg4";
const char* const kGiorno = "insertname_boxtesto_reg5";
const char* const kMese = "insertname_boxtesto_reg6";
const char* const kAnno = "insertname_boxtesto_reg7";

// Indexed by error code: risposta passes on 1 to 6 from the service, and invia raises 7 itself.
// Inserting a text in the middle would shift the codes after it.
const char* const kErrori[] = {
    "",
    "Devi inserire correttamente E-Mail e Nickname",
    "Devi autorizzare il trattamento dei tuoi dati",
    "Devi accosentire al regolamento e alla privacy per l'iniziativa",
    "Inserisci tutti i dati aggiuntivi per partecipare all'iniziativa",
    "E-Mail già registrata",
    "Nickname già registrato",
    "La data di nascita non è valida",
};

// A whole decimal number, nothing else.
std::optional<long> numero(const std::string& s) {
    long v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it can't use, so the end test refuses "12a", and a
    // leading space fails too. "05" gives 5. A minus sign is accepted here; the ranges in
    // dataValida refuse the negative number.
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// The values both long-form calls send, in their order: the player, the contest data and
// the four consents.
std::vector<std::string> valoriLunghi(const std::string& mail, const std::string& nick,
                                      const std::string& nome, const std::string& cognome,
                                      const std::string& data, int p1, int p2, int p3, int p4) {
    // An empty value still takes its place, so the consents stay sixth to ninth whatever was left
    // blank.
    return {mail,
            nick,
            nome,
            cognome,
            data,
            std::to_string(p1),
            std::to_string(p2),
            std::to_string(p3),
            std::to_string(p4)};
}

}  // namespace

std::string dataNascita(const std::string& g, const std::string& m, const std::string& a) {
    // Nothing is padded: "5", "3", "1990" gives "1990-3-5". One empty part drops the whole date,
    // so half a date is not sent.
    if (g.empty() || m.empty() || a.empty()) return "";
    return a + "-" + m + "-" + g;
}

bool dataValida(const std::string& g, const std::string& m, const std::string& a) {
    auto giorno = numero(g), mese = numero(m), anno = numero(a);
    // An empty or non-numeric field ends here, so the dereferences below always have a value.
    if (!giorno || !mese || !anno) return false;
    // 29 is February's limit. The default branch also takes impossible months such as 13, which
    // the range test at the end refuses.
    long limite = 29;
    switch (*mese) {
        case 1:
        case 3:
        case 5:
        case 7:
        case 8:
        case 10:
        case 12:
            limite = 31;
            break;
        case 4:
        case 6:
        case 9:
        case 11:
            limite = 30;
            break;
        default:
            break;
    }
    // 1901 is the first year accepted. For 31-4-1990 the limit is 30, so the day fails; 30-4-1990
    // passes.
    return *anno > 1900 && *mese >= 1 && *mese <= 12 && *giorno >= 1 && *giorno <= limite;
}

// Only references are kept, so the objects passed in must outlive the pop-up. richieste collects
// the handles of the service calls, apart from the scope crea gets for the touch handlers.
PopRegistrati::PopRegistrati(App& app, HomeStato& stato, CampiTesto& campi,
                             Caricamento& caricamento, Scope& richieste)
    : app_(app), stato_(stato), campi_(campi), caricamento_(caricamento), richieste_(richieste) {}

void PopRegistrati::crea(Group& g, Scope& scope, Collegamenti c) {
    collegamenti_ = std::move(c);
    const auto& st = app_.stato;
    // Contest types 1 and 3 ask for the long form. The result is stored because later calls must
    // match the fields and boxes really built, even if the contest state changes meanwhile.
    lungo_ = st.concorsoAttivo && (st.tipoConcorsoAttivo == 1 || st.tipoConcorsoAttivo == 3);
    gruppo = app_.stage.newGroup("pop_registrati");
    if (lungo_)
        creaLungo(scope);
    else
        creaBreve(scope);
    // The group is built shifted down by kParcheggio; yAperto() gives its open position, which
    // differs between the two forms.
    gruppo->y = kParcheggio;
    g.insert(gruppo);
}

// Fills only the first two places of check_; the other two stay empty, which is why togliSpunte
// tests each box before touching it.
void PopRegistrati::creaBreve(Scope& scope) {
    const double mx = app_.stato.middleX;
    qv_util::inserisciImg(app_, *gruppo, "image/registrazione/reg_sfondo_corto.png", mx, 355);
    qv_util::inserisciImg(app_, *gruppo, "image/registrazione/reg_titolo.png", mx, 80);
    qv_util::inserisciImg(app_, *gruppo, "image/login/login_etichetta_mail.png", mx - 215, 180);
    qv_util::inserisciImg(app_, *gruppo, "image/login/login_box.png", mx + 100, 180);
    qv_util::inserisciImg(app_, *gruppo, "image/login/login_etichetta_nick.png", mx - 215, 270);
    qv_util::inserisciImg(app_, *gruppo, "image/login/login_box.png", mx + 100, 270);
    // The consent texts below use the same two heights, so a row that moves must be changed in
    // both places.
    const double righe[] = {380, 460};
    for (int i = 0; i < 2; ++i) {
        check_[i].emplace(app_, "pop_registrati_check" + std::to_string(i + 1), mx - 320, righe[i]);
        gruppo->insert(check_[i]->immagine);
        check_[i]->collega(scope, nullptr);
    }
    auto t1 = qv_util::inserisciImg(app_, *gruppo, "image/login/consenso_testo1.png", mx, 380,
                                    "pop_registrati_testo1");
    auto t2 = qv_util::inserisciImg(app_, *gruppo, "image/login/consenso_testo2.png", mx, 460,
                                    "pop_registrati_testo2");
    auto registrati = qv_util::inserisciImg(app_, *gruppo, "image/registrazione/reg_registrati.png",
                                            mx, 540, "pop_registrati_registrati");
    campi_.crea(kMail, gruppo, mx + 100, 180, 380, KeyboardKind::Email);
    campi_.crea(kNick, gruppo, mx + 100, 270, 380, KeyboardKind::Default);

    OpzioniTasto testo;
    testo.click = false;
    testo.pulse = false;
    scope += tastoHome(
        app_, t1, [this] { app_.servizio.apriPagina("privacy.aspx"); }, testo);
    scope += tastoHome(
        app_, t2, [this] { app_.servizio.apriPagina("privacy_commerciale.aspx"); }, testo);
    scope += tastoHome(app_, registrati, [this] {
        // The short form has no name, date or contest consents, so these go as blanks and zeros;
        // the final 1 makes registrati_fc send the short list.
        registrati_fc(campi_.valore(kMail), campi_.valore(kNick), "", "", "",
                      check_[0]->spuntata() ? 1 : 0, check_[1]->spuntata() ? 1 : 0, 0, 0, 1);
    });
}

// Lays out two sections in one tall group: mail, nickname and two consents on top, the contest
// data from y 735 down. scorriRegistrazione moves the group to -690, which brings the caption at
// 735 to 735 - 690 = 45.
void PopRegistrati::creaLungo(Scope& scope) {
    const double mx = app_.stato.middleX;
    qv_util::inserisciImg(app_, *gruppo, "image/registrazione/reg_sfondo_lungo.png", mx, 750);
    qv_util::inserisciImg(app_, *gruppo, "image/registrazione/reg_titolo.png", mx, 100);
    qv_util::inserisciImg(app_, *gruppo, "image/login/login_etichetta_mail.png", mx - 215, 190);
    qv_util::inserisciImg(app_, *gruppo, "image/login/login_box.png", mx + 100, 190);
    qv_util::inserisciImg(app_, *gruppo, "image/login/login_etichetta_nick.png", mx - 215, 280);
    qv_util::inserisciImg(app_, *gruppo, "image/login/login_box.png", mx + 100, 280);
    auto scorri = qv_util::inserisciImg(app_, *gruppo, "image/registrazione/reg_scorri.png",
                                        mx - 140, 570, "pop_registrati_scorri");
    auto alto = qv_util::inserisciImg(app_, *gruppo, "image/registrazione/reg_registrati.png",
                                      mx + 140, 570, "pop_registrati_registrati_alto");
    qv_util::inserisciImg(app_, *gruppo, "image/registrazione/reg_didascalia.png", mx, 735);
    qv_util::inserisciImg(app_, *gruppo, "image/login/login_etichetta_nome.png", mx - 215, 820);
    qv_util::inserisciImg(app_, *gruppo, "image/login/login_box.png", mx + 100, 820);
    qv_util::inserisciImg(app_, *gruppo, "image/login/login_etichetta_cognome.png", mx - 215, 910);
    qv_util::inserisciImg(app_, *gruppo, "image/login/login_box.png", mx + 100, 910);
    qv_util::inserisciImg(app_, *gruppo, "image/login/login_etichetta_data.png", mx - 225, 1000);
    qv_util::inserisciImg(app_, *gruppo, "image/login/login_box_corto.png", mx - 75, 1000);
    qv_util::inserisciImg(app_, *gruppo, "image/login/login_box_corto.png", mx + 10, 1000);
    qv_util::inserisciImg(app_, *gruppo, "image/login/login_box_medio.png", mx + 130, 1000);
    // One height for each box and its text: two rows in the upper section, two under the birth
    // date.
    const double righe[] = {400, 480, 1080, 1150};
    // Kept beyond the loop because each text opens a different page and is wired separately below.
    std::shared_ptr<Image> testi[4];
    for (int i = 0; i < 4; ++i) {
        check_[i].emplace(app_, "pop_registrati_check" + std::to_string(i + 1), mx - 320, righe[i]);
        gruppo->insert(check_[i]->immagine);
        check_[i]->collega(scope, nullptr);
        const std::string path = "image/login/consenso_testo" + std::to_string(i + 1) + ".png";
        testi[i] = qv_util::inserisciImg(app_, *gruppo, path, mx, righe[i],
                                         "pop_registrati_testo" + std::to_string(i + 1));
    }
    auto registrati = qv_util::inserisciImg(app_, *gruppo, "image/registrazione/reg_registrati.png",
                                            mx, 1250, "pop_registrati_registrati");
    campi_.crea(kMail, gruppo, mx + 100, 190, 380, KeyboardKind::Email);
    campi_.crea(kNick, gruppo, mx + 100, 280, 380, KeyboardKind::Default);
    campi_.crea(kNome, gruppo, mx + 100, 820, 380, KeyboardKind::Default);
    campi_.crea(kCognome, gruppo, mx + 100, 910, 380, KeyboardKind::Default);
    campi_.crea(kGiorno, gruppo, mx - 75, 1000, 80, KeyboardKind::Number);
    campi_.crea(kMese, gruppo, mx + 10, 1000, 80, KeyboardKind::Number);
    campi_.crea(kAnno, gruppo, mx + 130, 1000, 160, KeyboardKind::Number);

    OpzioniTasto testo;
    testo.click = false;
    testo.pulse = false;
    // A local reference captured by reference refers to the service object itself, so the handlers
    // stay valid after this method returns, as long as the app lives.
    auto& s = app_.servizio;
    scope += tastoHome(
        app_, testi[0], [&s] { s.apriPagina("privacy.aspx"); }, testo);
    scope += tastoHome(
        app_, testi[1], [&s] { s.apriPagina("privacy_commerciale.aspx"); }, testo);
    // The contest number is read at the tap, not when the form is built.
    scope += tastoHome(
        app_, testi[2], [this, &s] { s.apriRegolamento(app_.stato.nConcorsoAttivo); }, testo);
    scope += tastoHome(
        app_, testi[3], [&s] { s.apriPagina("privacy_contest.aspx"); }, testo);
    scope += tastoHome(app_, scorri, [this] { scorriRegistrazione(); });
    // The upper button sends without the date check, since the player may not have gone down to
    // the contest section. The lower one insists on a valid date.
    scope += tastoHome(app_, alto, [this] { invia(false); });
    scope += tastoHome(app_, registrati, [this] { invia(true); });
}

// Sends the long form. It needs all four boxes, so it may run only after creaLungo.
void PopRegistrati::invia(bool controlla) {
    const std::string g = campi_.valore(kGiorno), m = campi_.valore(kMese),
                      a = campi_.valore(kAnno);
    // Checked before the veil goes up or any state changes, so a refused date leaves the form
    // ready for correction.
    if (controlla && !dataValida(g, m, a)) {
        setErroreRegistrazione(7);
        return;
    }
    int p[4];
    for (int i = 0; i < 4; ++i) p[i] = check_[i]->spuntata() ? 1 : 0;
    const std::string data = dataNascita(g, m, a);
    const std::string mail = campi_.valore(kMail), nick = campi_.valore(kNick),
                      nome = campi_.valore(kNome), cognome = campi_.valore(kCognome);
    // An edit updates the stored profile under its id; otherwise a new account is registered, the
    // 2 choosing the long list of values.
    if (modificaDati_)
        registrati_edit_fc(mail, nick, nome, cognome, data, p[0], p[1], p[2], p[3]);
    else
        registrati_fc(mail, nick, nome, cognome, data, p[0], p[1], p[2], p[3], 2);
}

void PopRegistrati::compila(bool modifica, int tipo) {
    auto& st = app_.stato;
    // Set on each opening, so a plain registration after an edit doesn't inherit the edit mode.
    modificaDati_ = modifica;
    if (tipo == 1) {
        // Set before the account exists, because registrati_fc looks at this flag to decide
        // whether to add the Facebook id and token.
        st.loggato_with_fb = true;
        std::string mail;
        if (st.facebook_me)
            if (auto it = st.facebook_me->find("email"); it != st.facebook_me->end())
                mail = it->second;
        campi_.imposta(kMail, mail);
    }
    if (modifica) {
        richieste_ += app_.servizio.chiama(
            "servizio_getdatauser_v3.aspx", {st.user_id, st.user_nick},
            [this](const EsitoServizio& e) {
                if (!e.trasportoOk) {
                    app_.checkRetePostError();
                    return;
                }
                // A refused answer leaves the fields as they are. A good one fills in mail,
                // nickname and the first two consents; the contest data is left for the player to
                // enter.
                if (!e.successo()) return;
                campi_.imposta(kMail, e.valore(3));
                campi_.imposta(kNick, e.valore(4));
                // A value that is no number gives an empty optional, which is unequal to 1, so the
                // box ends up unticked.
                auto uno = [](const std::string& v) { return numero(v) == 1L; };
                check_[0]->imposta(uno(e.valore(5)));
                check_[1]->imposta(uno(e.valore(6)));
            });
    }
}

void PopRegistrati::scorriRegistrazione() {
    // The short form has no contest section to move to.
    if (!lungo_) return;
    muovi(app_, gruppo, {{"y", kSezioneConcorso}});
}

void PopRegistrati::togliSpunte() {
    for (auto& c : check_)
        if (c) c->imposta(false);
}

// Device values in the order both calls append them, after the form's own.
std::vector<std::string> PopRegistrati::valoriDispositivo() const {
    const auto& st = app_.stato;
    return {st.deviceToken, std::to_string(st.deviceType), st.udid};
}

// Registers a new account: tipo 1 sends the short list, any other value the long one. The short
// call carries 4 + 3 = 7 values and the long one 9 + 3 = 12, each with two more when a Facebook id
// is known.
void PopRegistrati::registrati_fc(const std::string& mail, const std::string& nick,
                                  const std::string& nome, const std::string& cognome,
                                  const std::string& data, int p1, int p2, int p3, int p4,
                                  int tipo) {
    auto& st = app_.stato;
    stato_.richiestaInCorso = true;
    caricamento_.openBlackLoading();
    // Stored before the answer, because a registration answer brings back only the id, and
    // registraAccesso leaves the nickname alone when it gets none.
    st.user_nick = nick;
    st.user_mail = mail;
    st.tipoLogin = "0";
    std::vector<std::string> valori;
    std::string_view voce;
    if (tipo == 1) {
        tipoLoginProvisorio_ = "0";
        voce = kRegistratiBreve;
        valori = {mail, nick, std::to_string(p1), std::to_string(p2)};
    } else {
        // Consent 3 decides the login type of a long registration. It waits here until risposta
        // sees success; "1" is also the type that makes the home page's third button lead to the
        // coupons.
        tipoLoginProvisorio_ = p3 == 1 ? "1" : "0";
        voce = kRegistratiLunga;
        valori = valoriLunghi(mail, nick, nome, cognome, data, p1, p2, p3, p4);
    }
    for (auto& v : valoriDispositivo()) valori.push_back(std::move(v));
    if (st.loggato_with_fb && st.facebook_me)
        if (auto it = st.facebook_me->find("id");
            it != st.facebook_me->end() && !it->second.empty()) {
            // Id and token go as a pair at the very end, so the positions before them are the same
            // with or without Facebook.
            valori.push_back(it->second);
            // The service links the id only with the token for it (the id alone is public).
            valori.push_back(app_.platform.facebook.currentAccessToken().value_or(""));
        }
    richieste_ +=
        app_.servizio.chiama(voce, valori, [this](const EsitoServizio& e) { risposta(e); });
}

// Updates a stored profile: the user id first, then the same nine long-form values and three
// device values, 13 in all. It doesn't set modificaDati_, so compila(true, ...) must have run for
// risposta to read the answer as an edit.
void PopRegistrati::registrati_edit_fc(const std::string& mail, const std::string& nick,
                                       const std::string& nome, const std::string& cognome,
                                       const std::string& data, int p1, int p2, int p3, int p4) {
    auto& st = app_.stato;
    stato_.richiestaInCorso = true;
    caricamento_.openBlackLoading();
    st.user_nick = nick;
    st.user_mail = mail;
    std::vector<std::string> valori = {st.user_id};
    for (auto& v : valoriLunghi(mail, nick, nome, cognome, data, p1, p2, p3, p4))
        valori.push_back(std::move(v));
    for (auto& v : valoriDispositivo()) valori.push_back(std::move(v));
    // An accepted edit always makes the type "1", whatever consent 3 says, unlike a new
    // registration.
    tipoLoginProvisorio_ = "1";
    richieste_ += app_.servizio.chiama("servizio_updatedatauser_sfide.aspx", valori,
                                       [this](const EsitoServizio& e) { risposta(e); });
}

// Common end of both sends. An edit needs only a successful answer, as the id is already held; a
// registration must also bring a usable account id.
void PopRegistrati::risposta(const EsitoServizio& e) {
    auto& st = app_.stato;
    auto accesso = leggiRispostaAccesso(e, FormaAccesso::Registrazione);
    if (!e.trasportoOk) {
        app_.checkRetePostError();
    } else if (modificaDati_ ? e.successo() : accesso.esito == EsitoAccesso::Accesso) {
        if (!modificaDati_) registraAccesso(st, accesso.accesso);
        // Must follow registraAccesso, which overwrites tipoLogin with the answer's type, and a
        // registration answer carries none.
        st.tipoLogin = tipoLoginProvisorio_;
        collegamenti_.chiudiPopup();
        collegamenti_.loginRiuscito();
        app_.getLivello();
    } else {
        const std::string codice = e.valore(2);
        // Only a single digit from 1 to 6 is shown as an error; something like "12" closes the
        // veil without an alert.
        if (codice.size() == 1 && codice[0] >= '1' && codice[0] <= '6')
            setErroreRegistrazione(codice[0] - '0');
    }
    // Reached from each branch, so the veil and the flag raised by the send are cleared after a
    // failure too.
    caricamento_.closeBlackLoading();
    stato_.richiestaInCorso = false;
}

void PopRegistrati::setErroreRegistrazione(int codice) {
    // Keeps the index inside kErrori.
    if (codice < 1 || codice > 7) return;
    app_.platform.alerts.show("Attenzione", kErrori[codice], {"OK"}, nullptr);
}

}  // namespace tizzo
