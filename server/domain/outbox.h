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

// A read that succeeds only when the database answers (the service's liveness check).
void sondaStorage(Transazione& tx);

}  // namespace tizzo::server
