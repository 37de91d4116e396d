/*
 * Compares a per-thread count of feed rows before and after a commit, and calls the notice only
 * when it moved.
 */
#include "feed/avviso_commit.h"

namespace tizzo::server {

std::uint64_t& cambiPushDelFilo() {
    thread_local std::uint64_t n = 0;
    return n;
}

void StorageConAvviso::scrivi(const std::function<void(Transazione&)>& fn) {
    const auto prima = cambiPushDelFilo();
    db_->scrivi(fn);
    // Inside a group the commit is still to come, so the notice is left to confermaGruppo.
    if (!gruppo_ && cambiPushDelFilo() != prima && avviso_) avviso_();
}

bool StorageConAvviso::iniziaGruppo() {
    gruppo_ = db_->iniziaGruppo();
    // Read afresh for each group, since a rollback does not lower the count.
    primaDelGruppo_ = cambiPushDelFilo();
    return gruppo_;
}

void StorageConAvviso::confermaGruppo() {
    gruppo_ = false;
    db_->confermaGruppo();
    if (cambiPushDelFilo() != primaDelGruppo_ && avviso_) avviso_();
}

void StorageConAvviso::annullaGruppo() {
    gruppo_ = false;
    db_->annullaGruppo();
}

}  // namespace tizzo::server
