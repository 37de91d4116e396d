/*
 * Holds the device queues in parts chosen by token hash, each behind its own mutex. When leggi has
 * no answer the caller reads the database, and installa merges that result with what applica took
 * from the feed in the meantime. The poller encloses each round between inizioGiro and fineGiro,
 * whose figures fresca compares with the current ones. Whatever adds or removes entries must keep
 * the part's voci total in step, because the limits are checked against it.
 */
#include "feed/coda_push.h"

#include <algorithm>

namespace tizzo::server {

CodePush::Parte& CodePush::parte(const std::string& token) {
    return parti_[std::hash<std::string>{}(token) % kParti];
}

bool CodePush::fresca() const {
    // A commit counted after the round began leaves the two apart, say 5 against 4, until a later
    // round ends.
    if (locali_.load(std::memory_order_acquire) != applicati_.load(std::memory_order_acquire))
        return false;
    return !timbro_ || timbro_() == timbroVisto_.load(std::memory_order_acquire);
}

// Moves bis over consecutive numbers: with bis 4 and entries 5, 6 and 8 it stops at 6, and 8 is
// held back until 7 arrives.
void CodePush::avanza(Coda& c) {
    for (auto it = c.voci.upper_bound(c.bis); it != c.voci.end() && it->first == c.bis + 1; ++it)
        ++c.bis;
}

// Invalidates the iterator and every reference to its queue, so the caller must not touch them
// afterwards. Acknowledgements already in conferme stay.
void CodePush::togli(Parte& p, std::unordered_map<std::string, Coda>::iterator it) {
    p.voci -= it->second.voci.size();
    p.code.erase(it);
}

std::optional<std::vector<CodePush::Voce>> CodePush::leggi(const std::string& token,
                                                           std::int64_t dopo) {
    if (!fresca()) return std::nullopt;
    auto& p = parte(token);
    std::lock_guard lock(p.m);
    auto it = p.code.find(token);
    if (it == p.code.end()) return std::nullopt;
    auto& c = it->second;
    if (dopo > c.bis) return std::nullopt;
    const auto fine = c.voci.upper_bound(dopo);
    const auto via = static_cast<std::size_t>(std::distance(c.voci.begin(), fine));
    // An acknowledgement is recorded only when it erased something, so a repeated poll with the
    // same dopo queues no second deletion.
    if (via > 0) {
        c.voci.erase(c.voci.begin(), fine);
        p.voci -= via;
        auto& conferma = p.conferme[token];
        conferma = std::max(conferma, dopo);
    }
    std::vector<Voce> out;
    for (auto v = c.voci.begin();
         v != c.voci.end() && v->first <= c.bis && out.size() < kPerRisposta; ++v)
        out.push_back(v->second);
    return out;
}

void CodePush::installa(const std::string& token, std::uint64_t epoca,
                        std::optional<std::int64_t> contatore, const std::vector<Voce>& pendenti,
                        bool tutte) {
    auto& p = parte(token);
    std::lock_guard lock(p.m);
    // A token changed hands since the read began: what was read may be stale.
    if (epoca != epoca_.load(std::memory_order_acquire)) return;
    auto it = p.code.find(token);
    // Without a counter or the whole list the queue would have gaps, so an existing one is dropped
    // too.
    if (!contatore || !tutte || pendenti.size() > kCodaMassima) {
        if (it != p.code.end()) togli(p, it);
        return;
    }
    if (it == p.code.end()) {
        // A full part (100,000 / 64 = 1562 queues) gives up whichever one begin() yields; age
        // plays no role.
        if (p.code.size() >= kDispositiviPerParte) togli(p, p.code.begin());
        it = p.code.try_emplace(token).first;
        it->second.bis = *contatore;
    }
    auto& c = it->second;
    // Up to the counter the database is the truth; above it, what the feed brought since.
    std::map<std::int64_t, Voce> voci;
    for (const auto& v : pendenti)
        if (v.n > c.taglio) voci.emplace(v.n, v);
    // With counter 7, a kept 6 that the read did not return is dropped, while a kept 8 stays.
    for (auto& [n, v] : c.voci)
        if (n > *contatore) voci.emplace(n, std::move(v));
    // Only the values were moved out, the nodes are still in c.voci, so its size is the old count.
    p.voci -= c.voci.size();
    c.voci = std::move(voci);
    p.voci += c.voci.size();
    // The feed may have carried bis past the counter already, so it is never lowered.
    c.bis = std::max(c.bis, *contatore);
    avanza(c);
    if (p.voci > kVociPerParte) togli(p, it);
}

void CodePush::aggiungi(Parte& p, const std::string& token, const Cambio& cambio) {
    auto it = p.code.find(token);
    if (it == p.code.end()) return;  // not kept: the database answers that device
    auto& c = it->second;
    if (cambio.tipo == Cambio::Tipo::Push) {
        if (cambio.n <= c.bis || cambio.n <= c.taglio) return;  // seen, or gone
        // A row read twice above bis is refused by emplace, and so is not counted twice.
        if (c.voci.emplace(cambio.n, Voce{cambio.n, cambio.extra, cambio.testo}).second) ++p.voci;
        avanza(c);
        if (c.voci.size() > kCodaMassima || p.voci > kVociPerParte) togli(p, it);
        return;
    }
    if (cambio.n < 0) {
        togli(p, it);
        return;
    }
    // With n 5 and entries 4, 5 and 6, the first two go and bis ends at 6.
    c.taglio = std::max(c.taglio, cambio.n);
    const auto fine = c.voci.upper_bound(c.taglio);
    p.voci -= static_cast<std::size_t>(std::distance(c.voci.begin(), fine));
    c.voci.erase(c.voci.begin(), fine);
    c.bis = std::max(c.bis, c.taglio);
    avanza(c);
}

void CodePush::applica(const std::vector<Cambio>& cambi) {
    for (const auto& c : cambi) {
        if (c.tipo != Cambio::Tipo::Push && c.tipo != Cambio::Tipo::Dispositivo) continue;
        // Raised before the lock is taken: an installa that still passes its check finishes first,
        // and aggiungi then works on the queue it left.
        if (c.tipo == Cambio::Tipo::Dispositivo) epoca_.fetch_add(1, std::memory_order_acq_rel);
        auto& p = parte(c.token);
        std::lock_guard lock(p.m);
        aggiungi(p, c.token, c);
    }
}

void CodePush::commitLocale() {
    locali_.fetch_add(1, std::memory_order_acq_rel);
}

std::pair<std::uint64_t, std::uint64_t> CodePush::inizioGiro() const {
    // To be called before the round reads any row; a commit counted later is then not taken for
    // applied.
    return {locali_.load(std::memory_order_acquire), timbro_ ? timbro_() : 0};
}

void CodePush::fineGiro(std::pair<std::uint64_t, std::uint64_t> giro) {
    applicati_.store(giro.first, std::memory_order_release);
    timbroVisto_.store(giro.second, std::memory_order_release);
}

std::vector<std::pair<std::string, std::int64_t>> CodePush::prendiConferme() {
    std::vector<std::pair<std::string, std::int64_t>> out;
    for (auto& p : parti_) {
        // One part at a time: an acknowledgement that reaches a part already emptied waits for the
        // next call.
        std::lock_guard lock(p.m);
        for (auto& [t, n] : p.conferme) out.emplace_back(t, n);
        p.conferme.clear();
    }
    return out;
}

std::size_t CodePush::dispositivi() const {
    std::size_t n = 0;
    for (const auto& p : parti_) {
        // The parts are counted one after another, so under load the sum is not a single moment's
        // figure.
        std::lock_guard lock(p.m);
        n += p.code.size();
    }
    return n;
}

}  // namespace tizzo::server
