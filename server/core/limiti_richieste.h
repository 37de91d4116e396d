#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/contatori.h"

namespace tizzo::server {

// Rate limits per client address, one named rule each ("login", "getdatauser", …): an
// address may spend `quante` in any `secondi` (a bucket of that size, refilled evenly), so
// a burst up to the bucket passes and a steady stream gets the refill rate. Every refusal
// is counted ("rate limit NAME"), never logged by itself. Thread-safe.
class LimitiRichieste {
public:
    struct Regola {
        double quante = 0;
        double secondi = 1;
    };
    using Regole = std::map<std::string, Regola, std::less<>>;
    using Adesso = std::function<double()>;  // seconds on a steady clock

    // The service's defaults: login, getdatauser, elimina_account.
    static Regole predefinite();
    // "NAME=COUNT/SECONDS", e.g. "login=20/600"; nothing when malformed.
    static std::optional<std::pair<std::string, Regola>> leggiRegola(std::string_view testo);

    LimitiRichieste(Regole regole, Contatori& contatori, Adesso adesso = {});

    // Takes one from the address's bucket: false (a counted refusal) when it is empty. A
    // rule never configured allows everything.
    bool consenti(std::string_view regola, std::string_view indirizzo);
    // Whether the address's bucket is empty now (a counted refusal), taking nothing: for a
    // rule that only failures spend, checked before the attempt.
    bool esaurito(std::string_view regola, std::string_view indirizzo);

    // At most this many addresses are remembered per rule; beyond it those whose bucket has
    // filled again are forgotten first, then the least recently seen.
    static constexpr std::size_t kIndirizziMax = 100'000;

private:
    struct Secchio {
        double gettoni = 0;
        double quando = 0;
    };
    struct Tabella {
        Regola regola;
        std::unordered_map<std::string, Secchio> secchi;
    };
    // The address's bucket brought up to now; null for a rule never configured.
    Secchio* secchio(std::string_view regola, std::string_view indirizzo, double ora);
    void sfoltisci(Tabella& t, double ora);

    std::mutex m_;
    std::map<std::string, Tabella, std::less<>> tabelle_;
    Contatori& contatori_;
    Adesso adesso_;
};

}  // namespace tizzo::server
