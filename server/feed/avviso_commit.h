#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "storage/storage.h"

namespace tizzo::server {

// How many push or device rows this thread has written to the change feed so far
// (`scriviCambio` counts them): a commit that moved it must reach memory before its answer.
std::uint64_t& cambiPushDelFilo();

// A worker's storage that calls `avviso` once a commit that wrote push or device rows to
// the feed is durable, before the caller goes on to answer: the device queues in memory
// then wait for the feed's reader instead of answering without it.
class StorageConAvviso : public Storage {
public:
    StorageConAvviso(std::unique_ptr<Storage> db, std::function<void()> avviso)
        : db_(std::move(db)), avviso_(std::move(avviso)) {}

    void leggi(const std::function<void(Transazione&)>& fn) override { db_->leggi(fn); }
    void scrivi(const std::function<void(Transazione&)>& fn) override;
    bool iniziaGruppo() override;
    void confermaGruppo() override;
    void annullaGruppo() override;
    Motore motore() const override { return db_->motore(); }
    void bloccaSchema() override { db_->bloccaSchema(); }
    void sbloccaSchema() override { db_->sbloccaSchema(); }

private:
    std::unique_ptr<Storage> db_;
    std::function<void()> avviso_;
    bool gruppo_ = false;
    std::uint64_t primaDelGruppo_ = 0;
};

}  // namespace tizzo::server
