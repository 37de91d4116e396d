#include "http/registro_connessioni.h"

namespace tizzo::server {

RegistroConnessioni::Ingresso RegistroConnessioni::entra(const std::string& indirizzo) {
    Ingresso out;
    std::lock_guard lock(m_);
    auto n = perIndirizzo_.find(indirizzo);
    if (n != perIndirizzo_.end() && n->second >= limiti_.perIndirizzo) {
        out.esito = Esito::TroppePerIndirizzo;
        return out;
    }
    while (voci_.size() >= limiti_.totale) {
        if (inattive_.empty()) {
            out.esito = Esito::Piena;
            return out;
        }
        auto it = voci_.find(inattive_.begin()->second);
        auto c = it->second.connessione.lock();
        togli(it);
        if (c) {
            out.sfrattata = std::move(c);
            break;
        }
    }
    out.esito = Esito::Accolta;
    out.id = prossimoId_++;
    voci_.emplace(out.id, Voce{indirizzo, 0, {}});
    ++perIndirizzo_[indirizzo];
    return out;
}

void RegistroConnessioni::togli(std::unordered_map<std::uint64_t, Voce>::iterator it) {
    if (it->second.turnoInattivo) inattive_.erase(it->second.turnoInattivo);
    auto n = perIndirizzo_.find(it->second.indirizzo);
    if (n != perIndirizzo_.end() && --n->second == 0) perIndirizzo_.erase(n);
    voci_.erase(it);
}

void RegistroConnessioni::esce(std::uint64_t id) {
    std::lock_guard lock(m_);
    auto it = voci_.find(id);
    if (it != voci_.end()) togli(it);
}

void RegistroConnessioni::inattiva(std::uint64_t id, std::weak_ptr<ConnessioneChiudibile> c) {
    std::lock_guard lock(m_);
    auto it = voci_.find(id);
    if (it == voci_.end() || it->second.turnoInattivo) return;
    it->second.turnoInattivo = prossimoTurno_++;
    it->second.connessione = std::move(c);
    inattive_.emplace(it->second.turnoInattivo, id);
}

void RegistroConnessioni::attiva(std::uint64_t id) {
    std::lock_guard lock(m_);
    auto it = voci_.find(id);
    if (it == voci_.end() || !it->second.turnoInattivo) return;
    inattive_.erase(it->second.turnoInattivo);
    it->second.turnoInattivo = 0;
    it->second.connessione.reset();
}

std::size_t RegistroConnessioni::aperte() const {
    std::lock_guard lock(m_);
    return voci_.size();
}

}  // namespace tizzo::server
