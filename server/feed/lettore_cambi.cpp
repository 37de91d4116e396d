/*
 * Carries change-feed rows from the database to the consumers in memory. The thread in ciclo loads
 * through caricaOra, then each pass runs giro, scriviConferme and, about once a minute, pota, on
 * one connection. The mutex guards just the two flags set by ferma and sveglia. The cursor and the
 * connection have no lock, so the other public steps must not be called from elsewhere while the
 * thread runs.
 */
#include "feed/lettore_cambi.h"

#include <ctime>
#include <exception>

#include "core/log.h"

namespace tizzo::server {

LettoreCambi::LettoreCambi(std::unique_ptr<Storage> db, Consumatori consumatori,
                           std::chrono::milliseconds periodo)
    : db_(std::move(db)), c_(std::move(consumatori)), periodo_(periodo) {}

LettoreCambi::~LettoreCambi() {
    ferma();
}

void LettoreCambi::avvia() {
    // A second call while the thread exists does nothing. Since fermo_ is never cleared, a thread
    // started after ferma would end at once.
    if (filo_.joinable()) return;
    filo_ = std::thread([this] { ciclo(); });
}

// Returns once the pass in progress is over, as the flag is looked at only between passes.
// Repeating it is harmless, so the destructor can follow an explicit stop.
void LettoreCambi::ferma() {
    {
        std::lock_guard lock(m_);
        fermo_ = true;
    }
    cv_.notify_all();
    if (filo_.joinable()) filo_.join();
}

void LettoreCambi::sveglia() {
    {
        std::lock_guard lock(m_);
        // The flag outlasts the notification: a wake that comes during a round makes the next wait
        // return at once.
        svegliato_ = true;
    }
    cv_.notify_all();
}

void LettoreCambi::caricaOra() {
    // The horizon before the snapshot: whatever commits during the load is read after it.
    std::int64_t h = 0;
    db_->leggi([&](Transazione& tx) { h = orizzonteCambi(tx); });
    if (c_.carica) c_.carica(*db_);
    cursore_ = h;
}

bool LettoreCambi::giro() {
    const auto giro = c_.push ? c_.push->inizioGiro() : std::pair<std::uint64_t, std::uint64_t>{};
    try {
        // Bounded: a backlog larger than this waits for the next round.
        for (int volte = 0; volte < 100; ++volte) {
            LettoCambi letto;
            db_->leggi([&](Transazione& tx) { letto = leggiCambi(tx, cursore_, kPerLettura); });
            if (c_.applica && !letto.cambi.empty()) c_.applica(letto.cambi);
            if (c_.push && !letto.cambi.empty()) c_.push->applica(letto.cambi);
            // Moved only after the consumers took the batch. If one throws, the old cursor stays
            // and the same rows come again.
            cursore_ = letto.cursore;
            if (letto.completo) {
                if (c_.push) c_.push->fineGiro(giro);
                return true;
            }
        }
        // Rows are still waiting here, so fineGiro is not called and the commits counted at the
        // start do not pass as applied.
        return true;
    } catch (const std::exception& e) {
        logRiga(std::string("change feed: cannot read (") + e.what() + "), trying again");
        return false;
    }
}

void LettoreCambi::scriviConferme() {
    if (!c_.push) return;
    auto conferme = c_.push->prendiConferme();
    if (conferme.empty()) return;
    try {
        db_->scrivi([&](Transazione& tx) {
            for (const auto& [token, n] : conferme)
                tx.esegui("DELETE FROM push_feed WHERE token = ? AND n <= ?", {token, n});
        });
    } catch (const std::exception& e) {
        // Left in the database: the device is given them again and drops what it has seen.
        logRiga(std::string("push feed: acknowledgements not written (") + e.what() + ")");
    }
}

void LettoreCambi::pota(std::int64_t prima) {
    try {
        db_->scrivi([&](Transazione& tx) { potaCambi(tx, prima); });
        // Reached only when the deletion went through, so consumers do not forget rows the log
        // still holds because of a failure.
        if (c_.pota) c_.pota(prima);
    } catch (const std::exception& e) {
        logRiga(std::string("change feed: cannot prune (") + e.what() + ")");
    }
}

void LettoreCambi::ciclo() {
    using Orologio = std::chrono::steady_clock;
    auto caricato = false;
    auto ultimoRiuscito = Orologio::now(), ultimoControllo = Orologio::now(),
         ultimaPotatura = Orologio::now();
    for (;;) {
        {
            std::unique_lock lock(m_);
            // The first load does not wait, and neither does a retry after a failed one, which has
            // already paused below.
            if (caricato) cv_.wait_for(lock, periodo_, [&] { return fermo_ || svegliato_; });
            if (fermo_) return;
            // Cleared before any reading, so a wake from here on counts for the next pass.
            svegliato_ = false;
        }
        const auto adesso = Orologio::now();
        try {
            // A reader that fell behind the pruning could miss rows: it loads again.
            const bool indietro =
                adesso - ultimoRiuscito > std::chrono::seconds(kConservaCambiSecondi / 2);
            const bool controlla = adesso - ultimoControllo >= std::chrono::seconds(1);
            if (!caricato || indietro) {
                caricaOra();
                caricato = true;
            } else if (controlla && c_.controlla) {
                c_.controlla(*db_);
            }
            // Also set when a load took the place of a due check. An exception skips it, so the
            // check remains due.
            if (controlla) ultimoControllo = adesso;
        } catch (const std::exception& e) {
            logRiga(std::string("change feed: cannot load (") + e.what() + "), trying again");
            std::unique_lock lock(m_);
            // The condition leaves out svegliato_, so local commits do not shorten the pause
            // between attempts while the database fails.
            cv_.wait_for(lock, std::chrono::seconds(1), [&] { return fermo_; });
            continue;
        }
        if (giro()) ultimoRiuscito = Orologio::now();
        scriviConferme();
        if (adesso - ultimaPotatura >= std::chrono::minutes(1)) {
            // Set before pruning, so a failed prune is tried again after a minute and not on every
            // pass.
            ultimaPotatura = adesso;
            pota(static_cast<std::int64_t>(std::time(nullptr)) - kConservaCambiSecondi);
        }
    }
}

}  // namespace tizzo::server
