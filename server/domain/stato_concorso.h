#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

namespace tizzo::server {

// The contest poll's answer kept in memory: it changes only with the UTC day and when the
// operator starts or stops a contest (`admin contest …`, which touches the change signal
// beside the database after its commit). A worker builds it from the database and keeps it;
// the I/O threads answer with it while the day and the signal are the ones it was built
// with. Never with the test clock, whose time lives in the database. Thread-safe.
class StatoConcorso {
public:
    StatoConcorso() = default;
    StatoConcorso(std::string fileSegnale, bool orologioDiProva)
        : segnale_(std::move(fileSegnale)), spento_(orologioDiProva) {}

    // The kept answer, or null when it may be out of date.
    std::shared_ptr<const std::string> risposta() const;
    // Taken by a worker before it reads the database for the answer it will keep.
    struct Inizio {
        std::uint64_t timbro;
        std::int64_t giorno;
    };
    Inizio inizia() const;
    void tieni(const Inizio& inizio, std::string byte);

private:
    struct Tenuta {
        Inizio inizio;
        std::string byte;
    };
    static std::int64_t oggi();
    std::string segnale_;
    bool spento_ = true;
    std::atomic<std::shared_ptr<const Tenuta>> tenuta_;
};

}  // namespace tizzo::server
