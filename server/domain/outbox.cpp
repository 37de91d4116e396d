/*
 * Queues mail as rows in `outbox`, looks for recent ones there and offers a write that probes the
 * database.
 */
#include "domain/outbox.h"

#include "core/orologio.h"

namespace tizzo::server {

void accodaMail(Transazione& tx, const std::string& a, const std::string& oggetto,
                const std::string& testo, std::int64_t adesso) {
    tx.esegui("INSERT INTO outbox (mail, subject, body, created_at) VALUES (?, ?, ?, ?)",
              {a, oggetto, testo, adesso});
}

bool mailRecente(Transazione& tx, const std::string& a, const std::string& oggetto,
                 std::int64_t dopo) {
    // Age runs from when the mail was queued; one queued exactly at `dopo` does not count.
    return tx
        .una("SELECT 1 FROM outbox WHERE mail = ? AND subject = ? AND created_at > ?",
             {a, oggetto, dopo})
        .has_value();
}

void sondaStorage(Transazione& tx, std::int64_t adesso) {
    // A read could still succeed on a full disk, so the probe writes.
    scriviMeta(tx, "storage_probe", adesso);
}

}  // namespace tizzo::server
