#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "core/contatori.h"
#include "core/secchi_database.h"

namespace tizzo::server {

// Rate limits per client address (the key `Richiesta::indirizzo` holds: IPv4 as it is, IPv6
// by its /64), one named rule each ("login", "closesfida", …): an address may spend `quante`
// in any `secondi` (a bucket of that size, refilled evenly), so a burst up to the bucket
// passes and a steady stream gets the refill rate. Every refusal is counted ("rate limit
// NAME"), never logged by itself. Thread-safe.
//
// The servers of one PostgreSQL database share the buckets (`condividi`): each take is then
// also a take from the database's bucket (`core/secchi_database.h`), so an address gets a
// rule's count once across them all. The server's own bucket stays in front of it: it holds
// at least what the shared one holds (the same refill, and it spends only when the shared one
// gave), so an address it finds empty is refused with no database round trip, and a flood
// from one address costs the database only its rule's count.
class LimitiRichieste {
public:
    // The clock that refills a rule. Rules checked on the I/O thread before any work (login,
    // getdatauser, elimina_account) run on a steady clock: there is no transaction there, and
    // a test server's service clock is read from the database. Rules checked inside a
    // handler's transaction (failed challenge handles, checkuserfb) run on the service clock,
    // which the caller passes, so `admin clock advance` refills them to the second in tests and
    // they see the same time as the challenges' expiry. A rule is always called with its own
    // clock (the other throws std::logic_error): two clocks in one bucket would refill it at
    // random.
    enum class Tempo { Continuo, Servizio };
    struct Regola {
        double quante = 0;
        double secondi = 1;
        Tempo tempo = Tempo::Continuo;
    };
    using Regole = std::map<std::string, Regola, std::less<>>;
    using Adesso = std::function<double()>;  // seconds on a steady clock

    // The service's defaults: login, getdatauser, elimina_account, closesfida, checkuserfb.
    static Regole predefinite();
    // "NAME=COUNT/SECONDS", e.g. "login=20/600"; nothing when malformed. The clock is left at
    // its default: the caller keeps the one of the rule it replaces.
    static std::optional<std::pair<std::string, Regola>> leggiRegola(std::string_view testo);

    LimitiRichieste(const Regole& regole, Contatori& contatori, Adesso adesso = {});

    // From now on the buckets are shared through the database (before serving). The steady
    // rules then run on the database's clock and must be spent on a database worker, not
    // on an I/O thread (`condivisi`).
    void condividi(std::unique_ptr<SecchiDatabase> secchi) { condivisi_ = std::move(secchi); }
    bool condivisi() const { return condivisi_ != nullptr; }

    // Takes one from the address's bucket: false (a counted refusal) when it is empty. A
    // rule never configured allows everything. Without `oraServizio` for a steady rule, with
    // the service clock's seconds for a service-clock rule.
    bool consenti(std::string_view regola, std::string_view indirizzo,
                  std::optional<std::int64_t> oraServizio = std::nullopt);
    // Whether the address's bucket is empty now (a counted refusal), taking nothing: for a
    // rule that only failures spend, checked before the attempt.
    bool esaurito(std::string_view regola, std::string_view indirizzo,
                  std::optional<std::int64_t> oraServizio = std::nullopt);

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
    // Spends one token (or only looks, without `spendi`): whether there was one, counting
    // the refusal when there was none. A rule never configured has always one.
    bool prendi(std::string_view regola, std::string_view indirizzo,
                std::optional<std::int64_t> oraServizio, bool spendi);
    // The address's bucket brought up to now.
    Secchio& secchio(Tabella& t, std::string_view indirizzo, double ora);
    void sfoltisci(Tabella& t, double ora);

    std::mutex m_;
    std::map<std::string, Tabella, std::less<>> tabelle_;
    Contatori& contatori_;
    Adesso adesso_;
    std::unique_ptr<SecchiDatabase> condivisi_;
};

}  // namespace tizzo::server
