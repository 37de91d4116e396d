#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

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
// Thread-safe.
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

    explicit RegistroConnessioni(Limiti limiti) : limiti_(limiti) {}

    Ingresso entra(const std::string& indirizzo);
    void esce(std::uint64_t id);  // a connection made room for another is already out
    void inattiva(std::uint64_t id, std::weak_ptr<ConnessioneChiudibile> c);
    void attiva(std::uint64_t id);
    std::size_t aperte() const;

private:
    struct Voce {
        std::string indirizzo;
        std::uint64_t turnoInattivo = 0;  // 0 while not idle
        std::weak_ptr<ConnessioneChiudibile> connessione;
    };
    void togli(std::unordered_map<std::uint64_t, Voce>::iterator it);

    const Limiti limiti_;
    mutable std::mutex m_;
    std::unordered_map<std::uint64_t, Voce> voci_;
    std::unordered_map<std::string, std::size_t> perIndirizzo_;
    std::map<std::uint64_t, std::uint64_t> inattive_;  // idle turn → id, oldest first
    std::uint64_t prossimoId_ = 1, prossimoTurno_ = 1;
};

}  // namespace tizzo::server
