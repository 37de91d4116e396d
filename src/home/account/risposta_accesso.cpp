#include "home/account/risposta_accesso.h"

#include <initializer_list>

#include "service/esito_servizio.h"
#include "shell/plain_values.h"
#include "shell/stato_globale.h"

namespace tizzo {

namespace {

bool presenti(const EsitoServizio& e, std::initializer_list<std::size_t> figli) {
    for (std::size_t k : figli)
        if (!e.figlio(k)) return false;
    return true;
}

}  // namespace

RispostaAccesso leggiRispostaAccesso(const EsitoServizio& e, FormaAccesso forma) {
    RispostaAccesso r;
    if (!e.successo()) return r;
    // The id is the player's only credential and goes into every later request and into
    // id.txt: anything but a plain number signs nobody in.
    const auto id = plainId(e.valore(2));
    if (!id) return r;
    if (forma == FormaAccesso::Registrazione) {
        r.esito = EsitoAccesso::Accesso;
        r.accesso.id = *id;
        return r;
    }
    if (!presenti(e, {4})) return r;
    if (e.valore(4) != "1") {
        r.esito = EsitoAccesso::ConsensoMancante;
        return r;
    }
    if (!presenti(e, {3, 6, 7})) return r;
    const bool facebook = forma == FormaAccesso::Facebook;
    if (facebook && !presenti(e, {8, 9})) return r;
    r.esito = EsitoAccesso::Accesso;
    Accesso& a = r.accesso;
    a.id = *id;
    a.codice = e.valore(3);
    a.tipoLogin = e.valore(6);
    a.codiceContest = e.vero(7);
    a.facebook = facebook;
    if (facebook) {
        a.mail = e.valore(8);
        a.nick = e.valore(9);
    } else {
        // The account's own spelling, when the service gives it: it matches nicknames
        // whatever their case.
        a.nick = e.valore(5);
    }
    return r;
}

void registraAccesso(StatoGlobale& st, const Accesso& a) {
    st.user_id = a.id;
    st.user_codice = a.codice;
    st.tipoLogin = a.tipoLogin;
    st.codiceContest = a.codiceContest;
    if (!a.nick.empty()) st.user_nick = a.nick;
    if (a.facebook) {
        st.user_mail = a.mail;
        st.user_nick = a.nick;
        st.loggato_with_fb = true;
    }
}

}  // namespace tizzo
