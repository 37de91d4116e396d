#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tizzo {

// How a call reaches the web service and where its answer goes.
enum class Trasporto {
    FileRisposta,  // GET, the body stored in "session.action", then parsed
    InMemoria,     // GET or POST, the body parsed from memory
    Immagine,      // GET of a picture into the temporary folder
    Browser,       // the address is handed to the browser; nothing comes back
};

enum class MetodoServizio { Get, Post };

struct ParametroServizio {
    std::string_view nome;
    // A value the call always sends (ver=3, n=30, tipo=1); callers pass no value for it.
    std::string_view fisso = {};
    // Sent only when the caller passes a value for it (the trailing facebook_id, fbToken).
    bool opzionale = false;
};

// One entry of the catalogue. Calls name an entry by `nome`; the address uses `percorso`
// (the two registration forms share one path).
struct VoceServizio {
    std::string_view nome;
    std::string_view percorso;  // below "rovenza/"
    Trasporto trasporto;
    MetodoServizio metodo;
    std::vector<ParametroServizio> parametri;  // in query order
    bool conFlag;                              // child 1 carries the success flag
    bool sitoAccount = false;                  // below the account-site address
};

// Names of the two registration forms.
inline constexpr std::string_view kRegistratiBreve = "servizio_registrati_sfide.aspx/breve";
inline constexpr std::string_view kRegistratiLunga = "servizio_registrati_sfide.aspx/lunga";

// Every endpoint, test page and browser page of the web service.
const std::vector<VoceServizio>& catalogoServizi();
// The entry named `nome`, or null.
const VoceServizio* voceServizio(std::string_view nome);

// How many values a call of `voce` takes: the parameters that are not fixed; the optional
// one may be left off.
std::size_t valoriRichiesti(const VoceServizio& voce);
std::size_t valoriMassimi(const VoceServizio& voce);

// base + "rovenza/" + path, then "?" and name=urlencode(value) joined by "&", in catalogue
// order. `valori` holds the values of the parameters that are not fixed, in order. Nothing
// when their number does not fit the entry.
std::optional<std::string> indirizzoRichiesta(std::string_view base, const VoceServizio& voce,
                                              const std::vector<std::string>& valori);

}  // namespace tizzo
