/*
 * Serves a prepared answer while the day and the signal's stamp match those taken by inizia(). As
 * these are taken before the database is read, a change signalled during the read makes the kept
 * answer stale instead of hiding the change.
 */
#include "domain/stato_concorso.h"

#include <ctime>

#include "domain/classifiche.h"

namespace tizzo::server {

std::int64_t StatoConcorso::oggi() {
    return static_cast<std::int64_t>(std::time(nullptr)) / 86'400;
}

StatoConcorso::Inizio StatoConcorso::inizia() const {
    return {Classifiche::timbroSegnale(segnale_), oggi()};
}

std::shared_ptr<const std::string> StatoConcorso::risposta() const {
    if (spento_) return nullptr;
    auto t = tenuta_.load(std::memory_order_acquire);
    if (!t || t->inizio.giorno != oggi() ||
        t->inizio.timbro != Classifiche::timbroSegnale(segnale_))
        return nullptr;
    // The returned pointer shares ownership of the whole Tenuta, so the bytes outlive a
    // replacement by tieni().
    return {t, &t->byte};
}

void StatoConcorso::tieni(const Inizio& inizio, std::string byte) {
    if (spento_) return;
    tenuta_.store(std::make_shared<const Tenuta>(Tenuta{inizio, std::move(byte)}),
                  std::memory_order_release);
}

}  // namespace tizzo::server
