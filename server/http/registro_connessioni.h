#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace tizzo::server {

// A connection the registry can close to make room (the longest idle one).
class ConnessioneChiudibile {
public:
    virtual ~ConnessioneChiudibile() = default;
    // Called from any thread: the connection closes itself on its own executor.
    virtual void chiudiPerFareSpazio() = 0;
};

// Every open connection, by client address, and which of them wait idle between requests,
// oldest first. At the total limit a new connection takes the place of the longest idle
// one; beyond the limit per address, or when no connection is idle, it is refused.
// Thread-safe, and kept per I/O thread so that the threads never wait for each other on it:
// a connection's entry and its idle turn live in its own thread's part (whose lock another
// thread takes only to make room at the total limit), the total is one atomic counter, and
// the counts per address are spread over independent stripes touched only on open and close.
class RegistroConnessioni {
public:
    struct Limiti {
        std::size_t totale = 50'000;
        std::size_t perIndirizzo = 256;
    };
    enum class Esito { Accolta, TroppePerIndirizzo, Piena };
    struct Ingresso {
        Esito esito = Esito::Piena;
        std::uint64_t id = 0;
        // Closed to make room for this one; already counted out.
        std::shared_ptr<ConnessioneChiudibile> sfrattata;
    };

    RegistroConnessioni(Limiti limiti, std::size_t fili);

    // `filo`: the I/O thread (0 .. fili-1) the connection lives on; the id is its own.
    Ingresso entra(std::size_t filo, const std::string& indirizzo);
    void esce(std::size_t filo, std::uint64_t id);  // one made room for another is out already
    void inattiva(std::size_t filo, std::uint64_t id, std::weak_ptr<ConnessioneChiudibile> c);
    void attiva(std::size_t filo, std::uint64_t id);
    std::size_t aperte() const { return aperte_.load(std::memory_order_relaxed); }

private:
    using Istante = std::chrono::steady_clock::time_point;
    struct Voce {
        std::string indirizzo;
        std::uint64_t turnoInattivo = 0;  // 0 while not idle
        Istante inattivaDa{};
        std::weak_ptr<ConnessioneChiudibile> connessione;
    };
    // One I/O thread's connections.
    struct alignas(64) Filo {
        std::mutex m;
        std::unordered_map<std::uint64_t, Voce> voci;
        std::map<std::uint64_t, std::uint64_t> inattive;  // idle turn → id, oldest first
        std::uint64_t prossimoId = 1, prossimoTurno = 1;
    };
    struct alignas(64) Striscia {
        std::mutex m;
        std::unordered_map<std::string, std::size_t> n;
    };
    static constexpr std::size_t kStrisce = 64;

    Striscia& striscia(const std::string& indirizzo);
    bool prendiIndirizzo(const std::string& indirizzo);
    void lasciaIndirizzo(const std::string& indirizzo);
    // Takes an entry out under its thread's lock: its idle turn, its address, the total.
    void togli(Filo& f, std::unordered_map<std::uint64_t, Voce>::iterator it);
    // Takes out the longest idle connection of any thread (`tolta` false when none is idle)
    // and hands it back to be closed (null when it is on its way out already).
    struct Tolta {
        bool tolta = false;
        std::shared_ptr<ConnessioneChiudibile> connessione;
    };
    Tolta togliPiuVecchia();

    const Limiti limiti_;
    std::vector<std::unique_ptr<Filo>> fili_;
    std::array<Striscia, kStrisce> strisce_;
    std::atomic<std::size_t> aperte_{0};
};

}  // namespace tizzo::server
