#pragma once

#include <cstdint>
#include <string>

#include "storage/storage.h"

namespace tizzo::server {

// Mail waits in `outbox` for the operator's mailer (`admin outbox`), queued in the caller's
// transaction so that it exists exactly when what it tells has committed.
void accodaMail(Transazione& tx, const std::string& a, const std::string& oggetto,
                const std::string& testo, std::int64_t adesso);
// Whether a mail with this subject went to this address after `dopo`.
bool mailRecente(Transazione& tx, const std::string& a, const std::string& oggetto,
                 std::int64_t dopo);

// A write that succeeds only when the database answers and takes writes (the service's
// liveness check): a full disk fails it.
void sondaStorage(Transazione& tx, std::int64_t adesso);

}  // namespace tizzo::server
