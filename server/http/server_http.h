#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>  // before Boost.Asio, whose awaitable.hpp lacks it

#include "http/indirizzo_cliente.h"

namespace tizzo::server {

class Contatori;
class LimitiRichieste;
class PoolDb;
struct Memoria;

struct OpzioniHttp {
    std::size_t filiIo = 2;               // each with its own event loop and listening socket
    std::chrono::seconds rapporto{60};    // how often what was counted is logged
    std::size_t connessioniMax = 50'000;  // in total; the longest idle makes room
    std::size_t perIndirizzoMax = 256;    // from one client address
    std::chrono::seconds richiesta{10};   // to send a whole request
    std::chrono::seconds inattivita{
        30};  // idle between keep-alive requests (a device polls every 5 s)
    // Balancers whose X-Forwarded-For names the client the limits count.
    ProxyFidati proxyFidati;
};

// The event-driven HTTP/1.1 server: a few I/O threads serve every connection (an idle
// keep-alive connection costs a socket and a buffer, no thread), each thread its own
// connections. A request memory can answer is answered on its I/O thread; any other goes to
// the database pool and its answer is written when the handler is done.
class ServerHttp {
public:
    ServerHttp(PoolDb& pool, const Memoria& memoria, LimitiRichieste& limiti, Contatori& contatori,
               const OpzioniHttp& opzioni);
    ~ServerHttp();
    // Binds and listens; throws when the address is unusable. Returns the port taken.
    std::uint16_t ascolta(const std::string& host, std::uint16_t porta);
    // Serves until SIGINT or SIGTERM (or `ferma`); `pronto` runs once accepting.
    void servi(const std::function<void()>& pronto);
    void ferma();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tizzo::server
