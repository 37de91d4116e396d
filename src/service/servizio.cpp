/*
 * Makes the calls of the web service: it looks an endpoint up in the catalogue, builds its
 * address, sends it through the platform's HTTP layer and hands the caller one result type. Calls
 * that cannot be built take the same route back as network failures, through a callback from the
 * event loop. Pictures and browser pages share the base addresses but skip the answer parsing. The
 * base is asked for again whenever an address is built, so a changed setting applies from the next
 * call.
 */
#include "service/servizio.h"

#include <iostream>
#include <memory>
#include <string>

namespace tizzo {

namespace {

bool statusOk(int status) {
    return status >= 200 && status < 300;
}

// Sorts an HTTP result into three cases. A 200 is parsed; a 404 keeps `trasportoOk` true but has
// no parsed answer, so `successo()` is false; a 503 turns `trasportoOk` false with "HTTP 503" as
// the reason, though status and body are still copied.
EsitoServizio esito(const HttpResult& r) {
    EsitoServizio e;
    // A 5xx is the service failing (its storage, say), not an answer: the caller's transport
    // failure path, so the player sees the common connection warning.
    const bool serviceFailed = r.transportOk && r.status >= 500;
    e.trasportoOk = r.transportOk && !serviceFailed;
    e.status = r.status;
    e.corpo = r.body;
    e.errore = serviceFailed ? "HTTP " + std::to_string(r.status) : r.error;
    // An error page is an answer, but never one to read children from.
    if (r.transportOk && statusOk(r.status)) e.risposta = parseRisposta(r.body);
    return e;
}

}  // namespace

Servizio::Servizio(Platform& platform, std::function<std::string()> linkServizi)
    : platform_(platform), linkServizi_(std::move(linkServizi)) {}

std::string Servizio::sitoAccount() const {
    return platform_.settings.get(std::string(kSettingSitoAccount));
}

std::string Servizio::base(const VoceServizio& voce) const {
    return radice(voce.sitoAccount);
}

// An empty base stays empty rather than becoming "/".
std::string Servizio::radice(bool sitoAccount) const {
    std::string b = sitoAccount ? this->sitoAccount() : linkServizi();
    // A base written without its final "/" still names the same folder.
    if (!b.empty() && b.back() != '/') b += '/';
    return b;
}

// Gives "" both for an unknown endpoint and for a number of values that does not fit.
std::string Servizio::indirizzo(std::string_view endpoint,
                                const std::vector<std::string>& valori) const {
    const VoceServizio* voce = voceServizio(endpoint);
    if (!voce) return {};
    return indirizzoRichiesta(base(*voce), *voce, valori).value_or("");
}

Handle Servizio::invia(HttpRequest richiesta, Fatto fatto) {
    return platform_.http.send(
        std::move(richiesta), [fatto = std::move(fatto)](const HttpResult& r) { fatto(esito(r)); });
}

// Reports a call that could not be built. The callback runs from a zero-delay timer, not inside
// this function, so the caller has its handle before the failure arrives.
Handle Servizio::fallisci(std::string motivo, Fatto fatto) {
    std::cerr << "tizzo: web service call not made: " << motivo << '\n';
    auto timer =
        std::make_shared<TimerHandle>(platform_.loop.after(0, [motivo, fatto = std::move(fatto)] {
            // `trasportoOk` keeps its default of false, which sends the caller down its
            // connection-failure path.
            EsitoServizio e;
            e.errore = motivo;
            fatto(e);
        }));
    // The handle holds the timer and cancels it, so a caller can drop a failed call just as it
    // would a real one.
    return Handle([timer] { timer->cancel(); });
}

// Takes GET entries whose answer comes back to the program. Browser pages and POST entries, such
// as "servizio_checkuserfb.aspx", are refused here even though the catalogue knows them.
Handle Servizio::chiama(std::string_view endpoint, std::vector<std::string> valori, Fatto fatto) {
    const VoceServizio* voce = voceServizio(endpoint);
    if (!voce || voce->metodo != MetodoServizio::Get ||
        (voce->trasporto != Trasporto::FileRisposta && voce->trasporto != Trasporto::InMemoria))
        return fallisci("no such call: " + std::string(endpoint), std::move(fatto));
    auto url = indirizzoRichiesta(base(*voce), *voce, valori);
    if (!url)
        return fallisci("wrong number of values for " + std::string(endpoint), std::move(fatto));
    HttpRequest r;
    r.url = std::move(*url);
    // Only the place where the body is stored differs; the result is built by `esito` for both
    // transports.
    if (voce->trasporto == Trasporto::FileRisposta) {
        r.sink = HttpSink::DocumentsFile;
        r.fileName = std::string(kFileRisposta);
    }
    return invia(std::move(r), std::move(fatto));
}

Handle Servizio::testOnline(int c, Fatto fatto) {
    return chiama("test_online.html", {std::to_string(c)}, std::move(fatto));
}

// Friends are numbered from 1 and the count comes last: two give id1, name1, id2, name2, then n=2.
// An empty list gives just "n=0".
std::string Servizio::corpoCheckUserFb(const std::vector<AmicoDaControllare>& amici) {
    std::string body;
    for (std::size_t i = 0; i < amici.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        body += "id" + n + "=" + urlencode(amici[i].id) + "&";
        body += "name" + n + "=" + urlencode(amici[i].nome) + "&";
    }
    body += "n=" + std::to_string(amici.size());
    return body;
}

Handle Servizio::checkUserFb(const std::vector<AmicoDaControllare>& amici, Fatto fatto) {
    const VoceServizio* voce = voceServizio("servizio_checkuserfb.aspx");
    HttpRequest r;
    r.method = HttpRequest::Method::Post;
    // Both dereferences rely on the catalogue holding this entry without parameters; the friends
    // travel in the body, not in the address.
    r.url = *indirizzoRichiesta(base(*voce), *voce, {});
    r.body = corpoCheckUserFb(amici);
    return invia(std::move(r), std::move(fatto));
}

// The picture goes to a temporary file under `nomeFile`, so downloads that use the same name share
// one path.
Handle Servizio::scaricaImmagine(std::string_view percorso, std::string nomeFile,
                                 ImmagineFatta fatta) {
    HttpRequest r;
    r.url = radice(false) + "rovenza/" + std::string(percorso);
    r.sink = HttpSink::TempFile;
    r.fileName = nomeFile;
    std::filesystem::path path = platform_.files.temporaryPath(nomeFile);
    return platform_.http.send(std::move(r),
                               [nomeFile, path, fatta = std::move(fatta)](const HttpResult& res) {
                                   ImmagineScaricata s;
                                   // The status is checked too, since an error page also arrives
                                   // as a completed transfer but is no picture.
                                   s.ok = res.transportOk && statusOk(res.status) && !path.empty();
                                   s.nomeFile = nomeFile;
                                   s.percorso = path;
                                   fatta(s);
                               });
}

Handle Servizio::immagineConcorso(int nConcorso, ImmagineFatta fatta) {
    return scaricaImmagine("promo/concorso_" + std::to_string(nConcorso) + ".jpg", "concorso.png",
                           std::move(fatta));
}

Handle Servizio::immaginePromozione(std::string_view percorso, ImmagineFatta fatta) {
    return scaricaImmagine(percorso, "promozione.png", std::move(fatta));
}

// Refuses entries that are not browser pages, so a service call cannot be opened by its name.
std::string Servizio::indirizzoPagina(std::string_view pagina) const {
    const VoceServizio* voce = voceServizio(pagina);
    if (!voce || voce->trasporto != Trasporto::Browser) return {};
    return indirizzoRichiesta(base(*voce), *voce, {}).value_or("");
}

// The rules pages are numbered and not in the catalogue, so the path is put together here: 3 gives
// "rovenza/regolamento_3.aspx".
std::string Servizio::indirizzoRegolamento(int n) const {
    return radice(false) + "rovenza/regolamento_" + std::to_string(n) + ".aspx";
}

// False means that no address could be built and nothing was opened; true does not tell whether
// the browser showed the page.
bool Servizio::apriPagina(std::string_view pagina) {
    const std::string url = indirizzoPagina(pagina);
    if (url.empty()) return false;
    platform_.device.openUrl(url);
    return true;
}

void Servizio::apriRegolamento(int n) {
    platform_.device.openUrl(indirizzoRegolamento(n));
}

}  // namespace tizzo
