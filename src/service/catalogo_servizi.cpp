/*
 * Keeps the table of the web service's endpoints and turns an entry plus a list of plain values
 * into a request address. The table is built on first use and not changed afterwards, so lookups
 * can hand out pointers into it. Values are matched to parameters by position alone: the order
 * inside an entry is a contract with the code that calls it, and swapping two parameters there
 * sends values under the wrong names. The two counting functions derive from the same entry how
 * many values fit, and the address builder relies on them before it writes the query.
 */
#include "service/catalogo_servizi.h"

#include <algorithm>

#include "service/urlencode.h"

namespace tizzo {

namespace {

using T = Trasporto;
using M = MetodoServizio;
using P = ParametroServizio;

// An empty second field marks a parameter whose value the caller supplies; the third lets it be
// left off. Optional parameters must stay at the end of an entry, since values are handed out in
// order and a shorter list can drop just the tail.
const P kFacebookId{"facebook_id", {}, true};
// The Facebook access token the app holds, sent with a Facebook id: the id alone is public.
const P kFacebookToken{"fbToken", {}, true};

// Entries of the common shape go through the two helpers; those with a different name and path,
// transport or method are spelled out in full.
std::vector<VoceServizio> costruisci() {
    // Name and path are the same here. `conFlag` defaults to true, so an answer whose first child
    // is not the success flag has to pass false.
    const auto file = [](std::string_view nome, std::vector<P> parametri, bool conFlag = true) {
        return VoceServizio{nome, nome, T::FileRisposta, M::Get, std::move(parametri), conFlag};
    };
    // A page has no parameters, so its address ends at the path with no "?". `sitoAccount` picks
    // the other base address, which the caller of the address builder has to supply.
    const auto pagina = [](std::string_view nome, bool sitoAccount = false) {
        return VoceServizio{nome, nome, T::Browser, M::Get, {}, false, sitoAccount};
    };
    // The two registration entries send to one path and are told apart by the fixed `tipo` and by
    // their longer names. Adding or removing a parameter changes the number of values accepted, so
    // the callers of that entry must change with it.
    return {
        file("servizio_getconcorsoattivo.aspx", {{"ver", "3"}}),
        file("servizio_getlivello.aspx", {{"id"}}),
        file("servizio_setpunteggio_v3.aspx", {{"id"}, {"punteggio"}, {"key"}, {"concorso"}}),
        file("servizio_login_sfide.aspx", {{"mail"},
                                           {"nick"},
                                           {"fase"},
                                           {"privacy"},
                                           {"consenso_newsletter"},
                                           {"deviceToken"},
                                           {"deviceType"},
                                           {"udid"}}),
        file("servizio_loginfb.aspx",
             {{"idfb"}, {"deviceToken"}, {"deviceType"}, {"udid"}, {"fbToken"}}),
        VoceServizio{kRegistratiBreve,
                     "servizio_registrati_sfide.aspx",
                     T::FileRisposta,
                     M::Get,
                     {{"mail"},
                      {"nick"},
                      {"privacy1"},
                      {"privacy2"},
                      {"tipo", "1"},
                      {"deviceToken"},
                      {"deviceType"},
                      {"udid"},
                      kFacebookId,
                      kFacebookToken},
                     true},
        VoceServizio{kRegistratiLunga,
                     "servizio_registrati_sfide.aspx",
                     T::FileRisposta,
                     M::Get,
                     {{"mail"},
                      {"nick"},
                      {"nome"},
                      {"cognome"},
                      {"data"},
                      {"privacy1"},
                      {"privacy2"},
                      {"privacy3"},
                      {"privacy4"},
                      {"tipo", "2"},
                      {"deviceToken"},
                      {"deviceType"},
                      {"udid"},
                      kFacebookId,
                      kFacebookToken},
                     true},
        file("servizio_updatedatauser_sfide.aspx", {{"id"},
                                                    {"mail"},
                                                    {"nick"},
                                                    {"nome"},
                                                    {"cognome"},
                                                    {"data"},
                                                    {"privacy1"},
                                                    {"privacy2"},
                                                    {"privacy3"},
                                                    {"privacy4"},
                                                    {"deviceToken"},
                                                    {"deviceType"},
                                                    {"udid"}}),
        file("servizio_getdatauser_v3.aspx", {{"id"}, {"nick"}}),
        file("servizio_logout.aspx",
             {{"mail"}, {"nick"}, {"deviceToken"}, {"deviceType"}, {"udid"}}, false),
        file("servizio_getCouponList.aspx", {{"iduser"}}),
        file("servizio_activeCoupon.aspx", {{"idcoupon"}}, false),
        file("servizio_getsfideactive.aspx", {{"iduser"}}),
        file("servizio_getsfidecomplete.aspx", {{"iduser"}}),
        file("servizio_getplayer.aspx", {{"iduser"}}),
        file("servizio_getplayerfb.aspx", {{"iduserfb"}}),
        file("servizio_leavesfida.aspx", {{"idsfida"}, {"iduser"}}),
        file("servizio_updatefb.aspx", {{"mail"}, {"nick"}, {"idfb"}, {"fbToken"}}),
        file("servizio_makesfida.aspx", {{"iduser1"}, {"iduser2"}, {"score1"}, {"config"}}),
        file("servizio_closesfida.aspx", {{"idsfida"}, {"score2"}}),
        file("servizio_getclassifica_v3.aspx", {{"n", "30"}, {"id"}, {"concorso"}}, false),
        file("servizio_getclassificasfide.aspx", {{"n", "30"}, {"id"}}, false),
        VoceServizio{"test_online.html", "test_online.html", T::InMemoria, M::Get, {{"c"}}, true},
        // Our own: the desktop's pending push notifications of a device token.
        VoceServizio{
            "push_feed.aspx", "push_feed.aspx", T::InMemoria, M::Get, {{"token"}, {"after"}}, true},
        // Our own: a classic game's seed, and a game's input log (the raw body) sent right
        // before the score or challenge call it belongs to (service/replay_calls.h).
        VoceServizio{"replay_seed.aspx", "replay_seed.aspx", T::InMemoria, M::Get, {{"id"}}, true},
        VoceServizio{"replay_log.aspx",
                     "replay_log.aspx",
                     T::InMemoria,
                     M::Post,
                     {{"id"}, {"kind"}, {"key"}},
                     true},
        VoceServizio{"servizio_checkuserfb.aspx",
                     "servizio_checkuserfb.aspx",
                     T::InMemoria,
                     M::Post,
                     {},
                     true},
        pagina("privacy.aspx"),
        pagina("privacy_commerciale.aspx"),
        pagina("privacy_contest.aspx"),
        pagina("recupera_nickname.aspx", true),
        pagina("elimina_account.aspx", true),
    };
}

}  // namespace

// The local static is filled once, on the first call, and returned as const; entry addresses
// therefore stay valid until the program ends.
const std::vector<VoceServizio>& catalogoServizi() {
    static const std::vector<VoceServizio> catalogo = costruisci();
    return catalogo;
}

// Compares the whole `nome`, not the path: "servizio_registrati_sfide.aspx" alone finds nothing,
// because both registration entries carry a suffix in their names. The pointer belongs to the
// catalogue and must not be deleted.
const VoceServizio* voceServizio(std::string_view nome) {
    const auto& c = catalogoServizi();
    auto it =
        std::find_if(c.begin(), c.end(), [&](const VoceServizio& v) { return v.nome == nome; });
    return it == c.end() ? nullptr : &*it;
}

// Counts the parameters without a fixed value, optional ones included. The short registration has
// ten parameters, one of them fixed (`tipo`), which gives 9.
std::size_t valoriMassimi(const VoceServizio& voce) {
    return static_cast<std::size_t>(std::count_if(voce.parametri.begin(), voce.parametri.end(),
                                                  [](const P& p) { return p.fisso.empty(); }));
}

// Takes the optional parameters off the maximum: 9 - 2 = 7 for the short registration. This holds
// while no parameter is both fixed and optional; such a one would be subtracted without having
// been counted, and the unsigned result could wrap.
std::size_t valoriRichiesti(const VoceServizio& voce) {
    return valoriMassimi(voce) -
           static_cast<std::size_t>(std::count_if(voce.parametri.begin(), voce.parametri.end(),
                                                  [](const P& p) { return p.opzionale; }));
}

// For "servizio_getclassifica_v3.aspx" and the values "7" and "2", the text after the base is
// "rovenza/servizio_getclassifica_v3.aspx?n=30&id=7&concorso=2": `n` comes from the table and uses
// up no value.
std::optional<std::string> indirizzoRichiesta(std::string_view base, const VoceServizio& voce,
                                              const std::vector<std::string>& valori) {
    // Checking the count first means that running out of values in the loop can happen only at
    // optional parameters. For the short registration 7 values leave off both Facebook parameters
    // and 10 are refused.
    if (valori.size() < valoriRichiesti(voce) || valori.size() > valoriMassimi(voce))
        return std::nullopt;
    // The base is taken as it stands, with no "/" added, so it must already end in one.
    std::string url(base);
    url += "rovenza/";
    url += voce.percorso;
    // Counts values used, not parameters passed: the two drift apart after a fixed parameter.
    std::size_t next = 0;
    bool first = true;
    for (const P& p : voce.parametri) {
        std::string_view value;
        // The fixed value wins and leaves `next` alone. An empty value from the caller still
        // counts as given, and its parameter is sent with nothing chosen in its place.
        if (!p.fisso.empty()) {
            value = p.fisso;
        } else if (next < valori.size()) {
            value = valori[next++];
        } else {
            continue;  // an optional parameter left off
        }
        // The separator is written after the skip above, so a parameter left off leaves no stray
        // "&" behind.
        url += first ? '?' : '&';
        first = false;
        url += p.nome;
        url += '=';
        url += urlencode(value);
    }
    return url;
}

}  // namespace tizzo
