/*
 * Turns request parameters into account and device data. Text fields go through pulito, and a
 * consent counts as given only when it is exactly "1".
 */
#include "endpoints/common/account_form.h"

namespace tizzo::server {

namespace {
int flag01(const Parametri& p, const char* nome) {
    return p.get(nome) == "1" ? 1 : 0;
}
}  // namespace

DatiAccount leggiDatiAccount(const Parametri& p, bool update) {
    DatiAccount d;
    d.mail = pulito(p.get("mail"));
    d.nick = pulito(p.get("nick"));
    d.nome = pulito(p.get("nome"));
    d.cognome = pulito(p.get("cognome"));
    d.data = pulito(p.get("data"));
    d.fbId = p.get("facebook_id");
    d.privacy1 = flag01(p, "privacy1");
    d.privacy2 = flag01(p, "privacy2");
    d.privacy3 = flag01(p, "privacy3");
    d.privacy4 = flag01(p, "privacy4");
    bool lungo = p.get("tipo") == "2";
    // With `tipo` "2" and privacy3 ticked the contest data stays; with another `tipo` the same
    // tick is cleared below, unless this is an update.
    d.concorso = update || (lungo && (d.privacy3 || d.privacy4));
    if (!d.concorso) {
        // A plain registration keeps no contest data.
        d.nome.clear();
        d.cognome.clear();
        d.data.clear();
        d.privacy3 = d.privacy4 = 0;
    }
    return d;
}

Dispositivo leggiDispositivo(const Parametri& p) {
    // A type that is missing, not a number or outside 0 to 9 becomes 0.
    return {p.get("deviceToken"), intero(p.get("deviceType"), 0, 9).value_or(0)};
}

}  // namespace tizzo::server
