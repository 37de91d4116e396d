#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "feed/change_log.h"

namespace tizzo::server {

// Each device's pending pushes in memory, so that its poll is answered on the I/O thread.
// A device's queue is installed by a read of the database (the worker's answer) and then
// kept by the change feed: pushes and token changes of every instance, this one's included.
//
// Per device the numbers follow the commit order and go up by one, so a queue knows which
// numbers it has seen all of (`bis`): it answers only up to there, and a push that commits
// late on another instance is never passed over by an acknowledgement. Memory does not
// answer (the database does) while a commit of this instance that wrote to the feed, or an
// operator's change, is not applied yet, for a device it has no queue of, or when the device
// acknowledges beyond what memory knows.
//
// Memory is bounded: at most kCodaMassima pushes per device (more sends that device to the
// database), kDispositiviMassimi devices and kVociMassime pushes in all (beyond, queues are
// dropped and those devices read the database until their next install).
class CodePush {
public:
    static constexpr std::size_t kCodaMassima = 16;
    static constexpr std::size_t kDispositiviMassimi = 100'000;
    static constexpr std::size_t kVociMassime = 200'000;
    static constexpr std::size_t kPerRisposta = 50;

    struct Voce {
        std::int64_t n = 0;
        std::string extra, testo;
    };

    // `timbro` gives the operator's change signal (0 without one).
    explicit CodePush(std::function<std::uint64_t()> timbro = {}) : timbro_(std::move(timbro)) {}

    // The pending pushes after `dopo` (those up to it are dropped and their deletion queued
    // for the database); nothing when memory cannot answer.
    std::optional<std::vector<Voce>> leggi(const std::string& token, std::int64_t dopo);

    // Before the database read that will install a queue.
    std::uint64_t primaDellaLettura() const { return epoca_.load(std::memory_order_acquire); }
    // The database's answer: the device's counter (nothing for an unknown token) and every
    // pending push after `dopo` in the same transaction; `tutte` false when the read was cut
    // at a page (more are pending).
    void installa(const std::string& token, std::uint64_t epoca,
                  std::optional<std::int64_t> contatore, const std::vector<Voce>& pendenti,
                  bool tutte);

    // From the feed; idempotent, in any order.
    void applica(const std::vector<Cambio>& cambi);

    // A commit of this instance wrote to the feed: memory waits for the poller to read it.
    void commitLocale();
    // The poller: what it reads now covers the local commits and the signal counted here...
    std::pair<std::uint64_t, std::uint64_t> inizioGiro() const;
    // ...and it has applied them.
    void fineGiro(std::pair<std::uint64_t, std::uint64_t> giro);

    // The acknowledgements answered from memory, for the database: token -> up to n.
    std::vector<std::pair<std::string, std::int64_t>> prendiConferme();

    std::size_t dispositivi() const;

private:
    struct Coda {
        std::int64_t bis = 0;     // every number up to it is in `voci` or gone
        std::int64_t taglio = 0;  // numbers up to it are gone (the token changed owner)
        std::map<std::int64_t, Voce> voci;
        bool troncata = false;  // the database held more than one page
    };
    struct Parte {
        mutable std::mutex m;
        std::unordered_map<std::string, Coda> code;
        std::unordered_map<std::string, std::int64_t> conferme;
        std::size_t voci = 0;
    };
    static constexpr std::size_t kParti = 64;
    static constexpr std::size_t kDispositiviPerParte = kDispositiviMassimi / kParti;
    static constexpr std::size_t kVociPerParte = kVociMassime / kParti;

    Parte& parte(const std::string& token);
    static void avanza(Coda& c);
    void aggiungi(Parte& p, const std::string& token, const Cambio& c);
    static void togli(Parte& p, std::unordered_map<std::string, Coda>::iterator it);
    bool fresca() const;

    std::function<std::uint64_t()> timbro_;
    std::array<Parte, kParti> parti_;
    std::atomic<std::uint64_t> epoca_{0};      // bumped when a token is let go
    std::atomic<std::uint64_t> locali_{0};     // local commits that wrote to the feed
    std::atomic<std::uint64_t> applicati_{0};  // of them, read and applied by the poller
    std::atomic<std::uint64_t> timbroVisto_{0};
};

}  // namespace tizzo::server
