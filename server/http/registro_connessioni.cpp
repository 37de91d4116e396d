/*
 * Counts connections in and out and decides which idle one gives way when the total is reached. A
 * connection enters, may switch between idle and active many times, and leaves; the address count
 * is taken first, then the total, then the entry is made. A thread's lock may be held while a
 * stripe's lock is taken, never the reverse, and no two thread locks are held together, so these
 * locks cannot deadlock.
 */
#include "http/registro_connessioni.h"

#include <functional>
#include <optional>

namespace tizzo::server {

RegistroConnessioni::RegistroConnessioni(Limiti limiti, std::size_t fili) : limiti_(limiti) {
    // At least one part is made, because the methods below take the thread number modulo the
    // number of parts.
    for (std::size_t i = 0; i < std::max<std::size_t>(fili, 1); ++i)
        fili_.push_back(std::make_unique<Filo>());
}

RegistroConnessioni::Striscia& RegistroConnessioni::striscia(const std::string& indirizzo) {
    return strisce_[std::hash<std::string>{}(indirizzo) % kStrisce];
}

bool RegistroConnessioni::prendiIndirizzo(const std::string& indirizzo) {
    auto& s = striscia(indirizzo);
    std::lock_guard lock(s.m);
    auto& n = s.n[indirizzo];
    if (n >= limiti_.perIndirizzo) {
        // The lookup above creates a missing entry, so with a limit of zero it is removed again.
        if (n == 0) s.n.erase(indirizzo);
        return false;
    }
    ++n;
    return true;
}

void RegistroConnessioni::lasciaIndirizzo(const std::string& indirizzo) {
    auto& s = striscia(indirizzo);
    std::lock_guard lock(s.m);
    auto it = s.n.find(indirizzo);
    // Dropping the entry at zero keeps the map to addresses that still hold a count.
    if (it != s.n.end() && --it->second == 0) s.n.erase(it);
}

// The caller holds f.m. The idle turn and the address are read from the entry, so it is erased
// only after both are released.
void RegistroConnessioni::togli(Filo& f, std::unordered_map<std::uint64_t, Voce>::iterator it) {
    if (it->second.turnoInattivo) f.inattive.erase(it->second.turnoInattivo);
    lasciaIndirizzo(it->second.indirizzo);
    f.voci.erase(it);
    aperte_.fetch_sub(1, std::memory_order_relaxed);
}

RegistroConnessioni::Tolta RegistroConnessioni::togliPiuVecchia() {
    for (;;) {
        // The thread whose oldest idle connection went idle first, each looked at alone.
        Filo* scelto = nullptr;
        std::optional<Istante> piuVecchia;
        for (auto& f : fili_) {
            std::lock_guard lock(f->m);
            if (f->inattive.empty()) continue;
            const Istante da = f->voci.at(f->inattive.begin()->second).inattivaDa;
            if (!piuVecchia || da < *piuVecchia) {
                piuVecchia = da;
                scelto = f.get();
            }
        }
        if (!scelto) return {};
        std::lock_guard lock(scelto->m);
        if (scelto->inattive.empty()) continue;  // woke up meanwhile: look again
        // The front is read again under this lock, as it may no longer be the connection compared
        // above.
        auto it = scelto->voci.find(scelto->inattive.begin()->second);
        Tolta t{true, it->second.connessione.lock()};
        togli(*scelto, it);
        return t;
    }
}

RegistroConnessioni::Ingresso RegistroConnessioni::entra(std::size_t filo,
                                                         const std::string& indirizzo) {
    Ingresso out;
    if (!prendiIndirizzo(indirizzo)) {
        out.esito = Esito::TroppePerIndirizzo;
        return out;
    }
    // Counted in first, so two threads at the limit at once never both pass it.
    if (aperte_.fetch_add(1, std::memory_order_relaxed) >= limiti_.totale) {
        // The counter gave its value before the increment: with a total of 3, a previous 2 passes
        // and a previous 3 comes here to remove one.
        for (;;) {
            auto t = togliPiuVecchia();
            if (!t.tolta) {
                // A refused connection gives back both counts, since it gets no entry that esce
                // could later remove.
                aperte_.fetch_sub(1, std::memory_order_relaxed);
                lasciaIndirizzo(indirizzo);
                out.esito = Esito::Piena;
                return out;
            }
            if (t.connessione) {
                // The connection is only handed over here; closing it is left to the caller,
                // outside the registry's locks.
                out.sfrattata = std::move(t.connessione);
                break;
            }
            // One already on its way out made room by itself.
            if (aperte_.load(std::memory_order_relaxed) <= limiti_.totale) break;
        }
    }
    auto& f = *fili_[filo % fili_.size()];
    std::lock_guard lock(f.m);
    out.esito = Esito::Accolta;
    out.id = f.prossimoId++;
    f.voci.emplace(out.id, Voce{indirizzo, 0, {}, {}});
    return out;
}

void RegistroConnessioni::esce(std::size_t filo, std::uint64_t id) {
    auto& f = *fili_[filo % fili_.size()];
    std::lock_guard lock(f.m);
    auto it = f.voci.find(id);
    // An id is not reused within its thread's part, so a late call for an evicted connection finds
    // nothing and cannot count it out twice.
    if (it != f.voci.end()) togli(f, it);
}

void RegistroConnessioni::inattiva(std::size_t filo, std::uint64_t id,
                                   std::weak_ptr<ConnessioneChiudibile> c) {
    auto& f = *fili_[filo % fili_.size()];
    const Istante ora = std::chrono::steady_clock::now();
    std::lock_guard lock(f.m);
    auto it = f.voci.find(id);
    // A repeated call keeps the first turn, so the connection does not lose its place among the
    // oldest.
    if (it == f.voci.end() || it->second.turnoInattivo) return;
    // Turns start at 1, which leaves 0 free to mean not idle.
    it->second.turnoInattivo = f.prossimoTurno++;
    it->second.inattivaDa = ora;
    it->second.connessione = std::move(c);
    f.inattive.emplace(it->second.turnoInattivo, id);
}

void RegistroConnessioni::attiva(std::size_t filo, std::uint64_t id) {
    auto& f = *fili_[filo % fili_.size()];
    std::lock_guard lock(f.m);
    auto it = f.voci.find(id);
    if (it == f.voci.end() || !it->second.turnoInattivo) return;
    f.inattive.erase(it->second.turnoInattivo);
    it->second.turnoInattivo = 0;
    it->second.connessione.reset();
}

}  // namespace tizzo::server
