#include "core/limiti_richieste.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <stdexcept>
#include <vector>

namespace tizzo::server {

LimitiRichieste::Regole LimitiRichieste::predefinite() {
    // A player signs in, opens his profile or deletes his account a few times a day: ten
    // minutes of each allow bursts far beyond a real device. A player never sends an unknown
    // challenge handle (his client closes with the one his own list showed him), so only
    // failures spend `closesfida`: ten, then one a minute. A device lists its player's
    // Facebook friends when he opens them: 30 lists of at most 500 ids in 10 minutes.
    return {{"login", {20, 600}},
            {"getdatauser", {20, 600}},
            {"elimina_account", {10, 600}},
            {"closesfida", {10, 600, Tempo::Servizio}},
            {"checkuserfb", {30, 600, Tempo::Servizio}}};
}

std::optional<std::pair<std::string, LimitiRichieste::Regola>> LimitiRichieste::leggiRegola(
    std::string_view testo) {
    const auto uguale = testo.find('=');
    const auto barra = testo.find('/', uguale == std::string_view::npos ? 0 : uguale);
    if (uguale == 0 || uguale == std::string_view::npos || barra == std::string_view::npos)
        return std::nullopt;
    auto numero = [](std::string_view s) -> std::optional<long long> {
        long long v = 0;
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || p != s.data() + s.size() || v < 1 || v > 1'000'000'000)
            return std::nullopt;
        return v;
    };
    auto quante = numero(testo.substr(uguale + 1, barra - uguale - 1));
    auto secondi = numero(testo.substr(barra + 1));
    if (!quante || !secondi) return std::nullopt;
    return std::pair{std::string(testo.substr(0, uguale)),
                     Regola{static_cast<double>(*quante), static_cast<double>(*secondi)}};
}

LimitiRichieste::LimitiRichieste(const Regole& regole, Contatori& contatori, Adesso adesso)
    : contatori_(contatori), adesso_(std::move(adesso)) {
    if (!adesso_)
        adesso_ = [] {
            return std::chrono::duration<double>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    for (auto& [nome, r] : regole) tabelle_[nome].regola = r;
}

namespace {
// What the bucket holds at `ora`. A clock that went back (the wall clock under the service
// clock) refills nothing and drains nothing.
double pieno(const LimitiRichieste::Regola& r, double gettoni, double quando, double ora) {
    return std::min(r.quante, gettoni + std::max(0.0, ora - quando) * r.quante / r.secondi);
}
}  // namespace

LimitiRichieste::Secchio& LimitiRichieste::secchio(Tabella& t, std::string_view indirizzo,
                                                   double ora) {
    auto it = t.secchi.find(std::string(indirizzo));
    if (it == t.secchi.end()) {
        if (t.secchi.size() >= kIndirizziMax) sfoltisci(t, ora);
        it = t.secchi.emplace(std::string(indirizzo), Secchio{t.regola.quante, ora}).first;
    }
    Secchio& s = it->second;
    s.gettoni = pieno(t.regola, s.gettoni, s.quando, ora);
    s.quando = std::max(s.quando, ora);
    return s;
}

void LimitiRichieste::sfoltisci(Tabella& t, double ora) {
    const Regola& r = t.regola;
    std::erase_if(t.secchi, [&](const auto& kv) {
        return pieno(r, kv.second.gettoni, kv.second.quando, ora) >= r.quante;
    });
    if (t.secchi.size() < kIndirizziMax) return;
    // Still full of spent buckets: the half seen least recently goes.
    std::vector<double> quando;
    quando.reserve(t.secchi.size());
    for (const auto& kv : t.secchi) quando.push_back(kv.second.quando);
    auto meta = quando.begin() + static_cast<std::ptrdiff_t>(quando.size() / 2);
    std::nth_element(quando.begin(), meta, quando.end());
    const double soglia = *meta;
    std::erase_if(t.secchi, [&](const auto& kv) { return kv.second.quando <= soglia; });
}

bool LimitiRichieste::prendi(std::string_view regola, std::string_view indirizzo,
                             std::optional<std::int64_t> oraServizio, bool spendi) {
    auto t = tabelle_.find(regola);  // never changed after construction: no lock needed
    if (t == tabelle_.end()) return true;
    if ((t->second.regola.tempo == Tempo::Servizio) != oraServizio.has_value())
        throw std::logic_error("rate limit " + std::string(regola) + " called with another clock");
    const double ora = oraServizio ? static_cast<double>(*oraServizio) : adesso_();
    bool preso = false;
    {
        std::lock_guard lock(m_);
        Secchio& s = secchio(t->second, indirizzo, ora);
        preso = s.gettoni >= 1;
        if (preso && spendi && !condivisi_) s.gettoni -= 1;
    }
    if (preso && condivisi_) {
        const Regola& r = t->second.regola;
        try {
            preso = condivisi_->prendi(regola, r.quante, r.secondi, indirizzo, oraServizio, spendi);
        } catch (const ErroreStorage&) {
            // The database unreachable: this server's own bucket decides meanwhile.
            contatori_.conta("rate limit storage error");
        }
        if (preso && spendi) {
            std::lock_guard lock(m_);
            Secchio& s = secchio(t->second, indirizzo, ora);
            s.gettoni = std::max(0.0, s.gettoni - 1);
        }
    }
    if (preso) return true;
    contatori_.conta("rate limit " + std::string(regola));
    return false;
}

bool LimitiRichieste::consenti(std::string_view regola, std::string_view indirizzo,
                               std::optional<std::int64_t> oraServizio) {
    return prendi(regola, indirizzo, oraServizio, true);
}

bool LimitiRichieste::esaurito(std::string_view regola, std::string_view indirizzo,
                               std::optional<std::int64_t> oraServizio) {
    return !prendi(regola, indirizzo, oraServizio, false);
}

}  // namespace tizzo::server
