#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/handle.h"
#include "platform/platform.h"
#include "rules/firma_punteggio.h"
#include "service/catalogo_servizi.h"
#include "service/esito_servizio.h"
#include "service/urlencode.h"

namespace tizzo {

// A remote picture stored in the temporary folder.
struct ImmagineScaricata {
    bool ok = false;
    std::string nomeFile;  // the bare name inside the temporary folder
    std::filesystem::path percorso;
};

// A Facebook friend as the friend-list POST sends it.
struct AmicoDaControllare {
    std::string id;
    std::string nome;
};

// The game's web service as the pages call it. Every call returns the handle of its
// request: keep it in the caller's Scope, so an answer that arrives after the caller is gone
// is dropped and never delivered. Completions arrive on the event thread, never inside the
// call itself.
class Servizio {
public:
    using Fatto = std::function<void(const EsitoServizio&)>;
    using ImmagineFatta = std::function<void(const ImmagineScaricata&)>;

    static constexpr std::string_view kFileRisposta = "session.action";
    // Settings read at each call.
    static constexpr std::string_view kSettingSitoAccount = "account_site";

    // `linkServizi` gives the base of the web service at the time of each call.
    Servizio(Platform& platform, std::function<std::string()> linkServizi);

    std::string linkServizi() const { return linkServizi_(); }
    std::string sitoAccount() const;

    // The address of a call of the catalogue entry `endpoint` with the values of its
    // parameters that are not fixed, in catalogue order; "" for an unknown entry or a
    // number of values that does not fit it.
    std::string indirizzo(std::string_view endpoint, const std::vector<std::string>& valori) const;

    // Calls the catalogue entry `endpoint` (an answer-file or in-memory GET entry). A call
    // that cannot be built (unknown entry, wrong number of values) is logged and completes as
    // a transport failure.
    [[nodiscard]] Handle chiama(std::string_view endpoint, std::vector<std::string> valori,
                                Fatto fatto);

    // The connectivity test page "rovenza/test_online.html?c=C"; the caller counts C.
    [[nodiscard]] Handle testOnline(int c, Fatto fatto);

    // The friend-list POST of servizio_checkuserfb.aspx.
    static std::string corpoCheckUserFb(const std::vector<AmicoDaControllare>& amici);
    [[nodiscard]] Handle checkUserFb(const std::vector<AmicoDaControllare>& amici, Fatto fatto);

    // A picture below "rovenza/" stored as `nomeFile` (a bare name) in the temporary folder.
    [[nodiscard]] Handle scaricaImmagine(std::string_view percorso, std::string nomeFile,
                                         ImmagineFatta fatta);
    // The contest picture "promo/concorso_N.jpg" as "concorso.png".
    [[nodiscard]] Handle immagineConcorso(int nConcorso, ImmagineFatta fatta);
    // A coupon's picture (its field 8, a path below "rovenza/") as "promozione.png".
    [[nodiscard]] Handle immaginePromozione(std::string_view percorso, ImmagineFatta fatta);

    // Browser pages: a catalogue entry of kind Browser ("privacy.aspx", ...), or the contest
    // regulation of contest `n`.
    std::string indirizzoPagina(std::string_view pagina) const;
    std::string indirizzoRegolamento(int n) const;
    // Hands the address to the browser; false for an unknown page.
    bool apriPagina(std::string_view pagina);
    void apriRegolamento(int n);

private:
    Handle invia(HttpRequest richiesta, Fatto fatto);
    Handle fallisci(std::string motivo, Fatto fatto);
    std::string base(const VoceServizio& voce) const;
    std::string radice(bool sitoAccount) const;

    Platform& platform_;
    std::function<std::string()> linkServizi_;
};

}  // namespace tizzo
