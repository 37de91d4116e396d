#include "core/limiti_richieste.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace tizzo::server {

LimitiRichieste::Regole LimitiRichieste::predefinite() {
    // A player signs in, opens his profile or deletes his account a few times a day: ten
    // minutes of each allow bursts far beyond a real device.
    return {{"login", {20, 600}}, {"getdatauser", {20, 600}}, {"elimina_account", {10, 600}}};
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

LimitiRichieste::LimitiRichieste(Regole regole, Contatori& contatori, Adesso adesso)
    : contatori_(contatori), adesso_(std::move(adesso)) {
    if (!adesso_)
        adesso_ = [] {
            return std::chrono::duration<double>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        };
    for (auto& [nome, r] : regole) tabelle_[nome].regola = r;
}

LimitiRichieste::Secchio* LimitiRichieste::secchio(std::string_view regola,
                                                   std::string_view indirizzo, double ora) {
    auto t = tabelle_.find(regola);
    if (t == tabelle_.end()) return nullptr;
    Tabella& tab = t->second;
    const Regola& r = tab.regola;
    auto it = tab.secchi.find(std::string(indirizzo));
    if (it == tab.secchi.end()) {
        if (tab.secchi.size() >= kIndirizziMax) sfoltisci(tab, ora);
        it = tab.secchi.emplace(std::string(indirizzo), Secchio{r.quante, ora}).first;
    }
    Secchio& s = it->second;
    s.gettoni = std::min(r.quante, s.gettoni + (ora - s.quando) * r.quante / r.secondi);
    s.quando = ora;
    return &s;
}

void LimitiRichieste::sfoltisci(Tabella& t, double ora) {
    const Regola& r = t.regola;
    std::erase_if(t.secchi, [&](const auto& kv) {
        return kv.second.gettoni + (ora - kv.second.quando) * r.quante / r.secondi >= r.quante;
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

bool LimitiRichieste::consenti(std::string_view regola, std::string_view indirizzo) {
    const double ora = adesso_();
    {
        std::lock_guard lock(m_);
        Secchio* s = secchio(regola, indirizzo, ora);
        if (!s) return true;
        if (s->gettoni >= 1) {
            s->gettoni -= 1;
            return true;
        }
    }
    contatori_.conta("rate limit " + std::string(regola));
    return false;
}

bool LimitiRichieste::esaurito(std::string_view regola, std::string_view indirizzo) {
    const double ora = adesso_();
    {
        std::lock_guard lock(m_);
        Secchio* s = secchio(regola, indirizzo, ora);
        if (!s || s->gettoni >= 1) return false;
    }
    contatori_.conta("rate limit " + std::string(regola));
    return true;
}

}  // namespace tizzo::server
