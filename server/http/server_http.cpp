#include "http/server_http.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "core/contatori.h"
#include "core/limiti_richieste.h"
#include "core/log.h"
#include "core/pool_db.h"
#include "http/endpoint.h"
#include "http/indirizzo_cliente.h"
#include "http/registro_connessioni.h"
#include "http/risposta_xml.h"
#include "http/routing.h"

namespace tizzo::server {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

constexpr std::size_t kLimiteIntestazioni = 16 * 1024;  // request line and headers
constexpr std::size_t kLimiteCorpo = 64 * 1024;
// An answer (a picture, say) to a slow phone.
constexpr auto kScrittura = std::chrono::seconds(60);

// What every connection shares.
struct Ambiente {
    PoolDb& pool;
    const Memoria& memoria;
    LimitiRichieste& limiti;
    RegistroConnessioni& registro;
    Contatori& contatori;
    const OpzioniHttp& opzioni;
};

class Sessione : public std::enable_shared_from_this<Sessione>, public ConnessioneChiudibile {
public:
    Sessione(tcp::socket&& s, Ambiente& a, std::size_t filo, std::uint64_t id,
             const net::ip::address& pari)
        : stream_(std::move(s)),
          a_(a),
          filo_(filo),
          id_(id),
          pari_(pari),
          daProxy_(a.opzioni.proxyFidati.contiene(pari)),
          indirizzo_(chiaveCliente(pari)) {}
    ~Sessione() override { a_.registro.esce(filo_, id_); }

    void avvia() {
        net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->leggi(); });
    }

    void chiudiPerFareSpazio() override {
        net::post(stream_.get_executor(), [self = shared_from_this()] {
            // An answer still being written goes out whole first.
            if (self->scrivendo_)
                self->chiudiDopo_ = true;
            else
                self->chiudi();
        });
    }

private:
    // A whole request within the request deadline, counted from the connection's start or
    // from the first byte after an idle wait.
    void leggi() {
        parser_.emplace();
        parser_->header_limit(kLimiteIntestazioni);
        parser_->body_limit(kLimiteCorpo);
        stream_.expires_after(a_.opzioni.richiesta);
        http::async_read(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->letta(ec); });
    }

    // Between requests of a keep-alive connection (idle from the moment its answer is
    // handed over): until the next one begins, for at most the idle timeout, and meanwhile
    // the first to go when the server is full. The buffer is given back meanwhile, so an
    // idle connection costs little memory.
    void attendi() {
        if (buffer_.size() > 0) {  // a pipelined request is here already
            a_.registro.attiva(filo_, id_);
            return leggi();
        }
        buffer_.shrink_to_fit();
        stream_.expires_after(a_.opzioni.inattivita);
        stream_.async_read_some(buffer_.prepare(1024),
                                [self = shared_from_this()](beast::error_code ec, std::size_t n) {
                                    self->a_.registro.attiva(self->filo_, self->id_);
                                    if (ec) return self->chiudi();
                                    self->buffer_.commit(n);
                                    self->leggi();
                                });
    }

    void letta(beast::error_code ec) {
        if (ec == beast::error::timeout) {
            a_.contatori.conta("connections closed: no whole request in time");
            chiudi();
            return;
        }
        if (ec == http::error::end_of_stream || ec == net::error::operation_aborted ||
            ec == net::error::connection_reset || ec == net::error::eof ||
            ec == net::error::bad_descriptor) {
            chiudi();
            return;
        }
        inizio_ = std::chrono::steady_clock::now();
        if (ec) {
            // Oversized or malformed request: one negative answer, then the connection ends
            // (the rest of the stream cannot be trusted to start a new request).
            metodo_ = "-";
            nome_ = "malformed";
            keepAlive_ = false;
            scrivi(rispostaXml(rispostaNegativa()));
            return;
        }
        auto req = parser_->release();
        keepAlive_ = req.keep_alive();
        metodo_ = std::string(req.method_string());
        if (metodo_.size() > 10) metodo_ = "other";
        const auto target = req.target();
        Route rotta =
            route(req.method(), std::string_view(target.data(), target.size()), req.body());
        rotta.request.indirizzo = cliente(req);
        if (rotta.outcome == Route::Outcome::Unknown) {
            nome_ = "unknown";
            scrivi(Risposta{404, "text/plain; charset=utf-8", "not found\n"});
            return;
        }
        const Endpoint* e = rotta.endpoint;
        nome_ = e->nome;
        if (rotta.outcome == Route::Outcome::Refused) {
            scrivi(e->xml ? rispostaXml(e->negativa())
                          : Risposta{400, "text/plain; charset=utf-8", "bad request\n"});
            return;
        }
        Richiesta& r = rotta.request;
        testa_ = req.method() == http::verb::head;
        // Checked here, so a flood of refused requests never reaches the workers; limits
        // shared through the database are spent on the worker (`esegui`).
        if (!e->regolaFrequenza.empty() && !a_.limiti.condivisi() &&
            !a_.limiti.consenti(e->regolaFrequenza, r.indirizzo)) {
            scrivi(rispostaOltreIlLimite(*e));
            return;
        }
        // Answered here when memory can; the hop to a worker costs more than the answer.
        if (auto risposta = eseguiInMemoria(*e, r, a_.memoria)) {
            scrivi(std::move(*risposta));
            return;
        }
        if (e->attesa) {
            attendiPoi(e, std::move(r));
            return;
        }
        alLavoro(e, std::move(r));
    }

    // Who the limits count: the peer, or behind a trusted balancer the client it names. Read
    // per request, since a balancer's connection carries requests of many clients.
    std::string cliente(const http::request<http::string_body>& req) const {
        if (!daProxy_) return indirizzo_;
        std::string inoltrato;
        const auto [primo, fine] = req.equal_range("X-Forwarded-For");
        for (auto f = primo; f != fine; ++f) {
            if (!inoltrato.empty()) inoltrato += ',';
            inoltrato.append(f->value().data(), f->value().size());
        }
        if (inoltrato.empty()) return indirizzo_;
        return chiaveCliente(a_.opzioni.proxyFidati.cliente(pari_, inoltrato));
    }

    // The endpoint's wait (a replay of the same player still running) before a worker takes
    // the request: whichever comes first, its end or the endpoint's longest wait, sends it on.
    void attendiPoi(const Endpoint* e, Richiesta r) {
        auto self = shared_from_this();
        auto richiesta = std::make_shared<Richiesta>(std::move(r));
        auto partita = std::make_shared<bool>(false);
        auto vai = [self, e, richiesta, partita] {
            if (*partita) return;
            *partita = true;
            self->attesa_.cancel();
            self->alLavoro(e, std::move(*richiesta));
        };
        const auto massimo = e->attesa(
            *richiesta, a_.memoria, [self, vai] { net::post(self->stream_.get_executor(), vai); });
        if (massimo.count() <= 0) return vai();
        attesa_.expires_after(massimo);
        attesa_.async_wait([vai](beast::error_code ec) {
            if (!ec) vai();
        });
    }

    void alLavoro(const Endpoint* e, Richiesta r) {
        a_.pool.invia(
            [self = shared_from_this(), e, r = std::move(r)](Servizi& s) {
                // Acknowledged only once what it wrote is committed.
                dopoIlCommit(s, [self, risposta = esegui(*e, r, s)]() mutable {
                    net::post(self->stream_.get_executor(),
                              [self, risposta = std::move(risposta)]() mutable {
                                  self->scrivi(std::move(risposta));
                              });
                });
            },
            e->lettura, e->fuoriGruppo);
    }

    void scrivi(Risposta r) {
        auto res = std::make_shared<http::response<http::string_body>>();
        res->version(11);
        res->result(static_cast<unsigned>(r.stato));
        res->set(http::field::server, "tizzo-server");
        res->set(http::field::content_type, r.tipo);
        res->set(http::field::cache_control, "no-store");
        res->keep_alive(keepAlive_);
        std::size_t lunghezza = r.corpo.size();
        if (!testa_) res->body() = std::move(r.corpo);
        res->content_length(lunghezza);
        stato_ = r.stato;
        risposta_ = res;
        // Logged when the answer is ready: a stop right after the write still has the line.
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - inizio_);
        if (r.nelLog)
            logRiga(metodo_ + " " + nome_ + " " + std::to_string(stato_) + " " +
                    std::to_string(ms.count()) + "ms");
        if (keepAlive_) a_.registro.inattiva(filo_, id_, weak_from_this());
        scrivendo_ = true;
        stream_.expires_after(kScrittura);
        http::async_write(
            stream_, *res,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->scritta(ec); });
    }

    void scritta(beast::error_code ec) {
        risposta_.reset();
        testa_ = false;
        scrivendo_ = false;
        if (ec || chiudiDopo_) {
            chiudi();
            return;
        }
        if (!keepAlive_) {
            scarta();
            return;
        }
        attendi();
    }

    // After the last answer: stop sending and read what the client still sends (an
    // oversized request, say) for a while, so that its write completes and it reads the
    // answer instead of a reset.
    void scarta() {
        beast::error_code ec;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
        stream_.expires_after(std::chrono::seconds(2));
        scarto_.resize(16 * 1024);
        continuaScarto();
    }
    void continuaScarto() {
        stream_.async_read_some(net::buffer(scarto_),
                                [self = shared_from_this()](beast::error_code e, std::size_t n) {
                                    self->scartati_ += n;
                                    if (e || self->scartati_ > 8 * 1024 * 1024) {
                                        self->chiudi();
                                        return;
                                    }
                                    self->continuaScarto();
                                });
    }

    void chiudi() {
        beast::error_code ec;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
        stream_.socket().close(ec);
    }

    beast::tcp_stream stream_;
    net::steady_timer attesa_{stream_.get_executor()};
    beast::flat_buffer buffer_{8192};
    std::optional<http::request_parser<http::string_body>> parser_;
    std::shared_ptr<http::response<http::string_body>> risposta_;
    Ambiente& a_;
    const std::size_t filo_;  // the I/O thread it lives on
    const std::uint64_t id_;
    const net::ip::address pari_;
    const bool daProxy_;           // a trusted balancer: its X-Forwarded-For is read
    const std::string indirizzo_;  // the peer's key
    std::chrono::steady_clock::time_point inizio_;
    std::string metodo_, nome_;
    int stato_ = 0;
    bool keepAlive_ = true;
    bool testa_ = false;
    bool scrivendo_ = false;
    bool chiudiDopo_ = false;  // made room for another while its answer was written
    std::vector<char> scarto_;
    std::size_t scartati_ = 0;
};

}  // namespace

// One I/O thread: its own event loop and its own listening socket on the shared port
// (SO_REUSEPORT), so the kernel spreads new connections over the threads and a connection
// lives on one thread for its whole life, with no lock between the threads on its path.
struct FiloIo {
    std::size_t indice = 0;
    net::io_context ioc{1};
    tcp::acceptor acceptor{ioc};
    net::steady_timer pausa{ioc};
};

struct ServerHttp::Impl {
    OpzioniHttp opzioni;
    RegistroConnessioni registro;
    Ambiente ambiente;
    std::vector<std::unique_ptr<FiloIo>> fili;
    // Signals and the counted report run on the first thread.
    net::signal_set segnali;
    net::steady_timer rapporto;
    // Held in reserve: when the process is out of descriptors it is given up for a moment
    // to accept the waiting connection and close it at once, instead of leaving it queued.
    std::mutex mRiserva;
    int riserva = -1;

    static std::vector<std::unique_ptr<FiloIo>> creaFili(std::size_t n) {
        std::vector<std::unique_ptr<FiloIo>> v;
        for (std::size_t i = 0; i < std::max<std::size_t>(n, 1); ++i) {
            v.push_back(std::make_unique<FiloIo>());
            v.back()->indice = i;
        }
        return v;
    }

    Impl(PoolDb& p, const Memoria& m, LimitiRichieste& l, Contatori& c, const OpzioniHttp& o)
        : opzioni(o),
          registro({o.connessioniMax, o.perIndirizzoMax}, std::max<std::size_t>(o.filiIo, 1)),
          ambiente{p, m, l, registro, c, opzioni},
          fili(creaFili(o.filiIo)),
          segnali(fili.front()->ioc, SIGINT, SIGTERM),
          rapporto(fili.front()->ioc) {
        riserva = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    }
    ~Impl() {
        if (riserva >= 0) ::close(riserva);
    }

    void avviaSessione(FiloIo& f, tcp::socket s) {
        beast::error_code ec;
        auto remoto = s.remote_endpoint(ec);
        if (ec) return;  // gone already
        std::string indirizzo = chiaveCliente(remoto.address());
        auto ingresso = registro.entra(f.indice, indirizzo);
        if (ingresso.esito != RegistroConnessioni::Esito::Accolta) {
            ambiente.contatori.conta(ingresso.esito == RegistroConnessioni::Esito::Piena
                                         ? "connections refused: server full"
                                         : "connections refused: too many from one address");
            s.close(ec);
            return;
        }
        if (ingresso.sfrattata) {
            ambiente.contatori.conta("connections closed: longest idle, to make room");
            ingresso.sfrattata->chiudiPerFareSpazio();
        }
        s.set_option(tcp::no_delay(true), ec);
        std::make_shared<Sessione>(std::move(s), ambiente, f.indice, ingresso.id, remoto.address())
            ->avvia();
    }

    // Out of descriptors: the reserve makes room to accept one waiting connection and close
    // it, so the client gets an answer (a close) at once and the queue does not fill.
    bool rifiutaSenzaDescrittori(FiloIo& f) {
        std::lock_guard lock(mRiserva);
        if (riserva < 0) return false;
        ::close(riserva);
        const int fd = ::accept4(f.acceptor.native_handle(), nullptr, nullptr, SOCK_CLOEXEC);
        if (fd >= 0) ::close(fd);
        riserva = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
        ambiente.contatori.conta("connections refused: out of descriptors");
        return fd >= 0;
    }

    // One line per interval with what was counted in it, none when nothing was.
    void prossimoRapporto() {
        rapporto.expires_after(opzioni.rapporto);
        rapporto.async_wait([this](beast::error_code ec) {
            if (ec) return;
            if (auto r = ambiente.contatori.rapporto(); !r.empty()) logRiga("counted: " + r);
            prossimoRapporto();
        });
    }

    // A connection stays on the thread whose socket accepted it: the thread's own loop is
    // its executor, no strand needed with one thread per loop.
    void accetta(FiloIo& f) {
        f.acceptor.async_accept(f.ioc, [this, &f](beast::error_code ec, tcp::socket s) {
            if (ec == net::error::operation_aborted) return;
            if (ec == net::error::no_descriptors || ec.value() == ENFILE) {
                if (rifiutaSenzaDescrittori(f)) return accetta(f);
            }
            if (ec) {
                // Counted, not logged each time; a moment's pause instead of spinning.
                ambiente.contatori.conta("accept failed: " + ec.message());
                f.pausa.expires_after(std::chrono::milliseconds(100));
                f.pausa.async_wait([this, &f](beast::error_code e) {
                    if (!e) accetta(f);
                });
                return;
            }
            avviaSessione(f, std::move(s));
            // Every connection already waiting is taken now: the reactor runs seldom while
            // thousands of sessions keep the handler queue full, and one accept per run left
            // new connections unserved for seconds.
            for (int i = 0; i < 1024; ++i) {
                tcp::socket altro(f.ioc);
                f.acceptor.accept(altro, ec);
                if (ec) break;
                avviaSessione(f, std::move(altro));
            }
            accetta(f);
        });
    }
};

ServerHttp::ServerHttp(PoolDb& pool, const Memoria& memoria, LimitiRichieste& limiti,
                       Contatori& contatori, const OpzioniHttp& opzioni)
    : impl_(std::make_unique<Impl>(pool, memoria, limiti, contatori, opzioni)) {}
ServerHttp::~ServerHttp() = default;

std::uint16_t ServerHttp::ascolta(const std::string& host, std::uint16_t porta) {
    tcp::resolver res(impl_->fili.front()->ioc);
    auto risultati = res.resolve(host, std::to_string(porta), tcp::resolver::numeric_service);
    if (risultati.empty()) throw std::runtime_error("cannot resolve " + host);
    tcp::endpoint ep = *risultati.begin();
    // The first socket takes the port (a free one for port 0); the others share it. Only a
    // process of the same user may join a SO_REUSEPORT port on Linux, and the exclusive lock
    // on the database keeps a second server of ours away.
    using RiusaPorta = net::detail::socket_option::boolean<SOL_SOCKET, SO_REUSEPORT>;
    for (auto& f : impl_->fili) {
        auto& a = f->acceptor;
        a.open(ep.protocol());
        a.set_option(net::socket_base::reuse_address(true));
        a.set_option(RiusaPorta(true));
        a.bind(ep);
        a.listen(net::socket_base::max_listen_connections);
        a.non_blocking(true);  // the accept handler drains the queue without blocking
        ep.port(a.local_endpoint().port());
    }
    return ep.port();
}

void ServerHttp::servi(const std::function<void()>& pronto) {
    impl_->segnali.async_wait([this](beast::error_code ec, int) {
        if (!ec) ferma();
    });
    for (auto& f : impl_->fili) impl_->accetta(*f);
    impl_->prossimoRapporto();
    pronto();
    std::vector<std::thread> fili;
    for (std::size_t i = 1; i < impl_->fili.size(); ++i)
        fili.emplace_back([f = impl_->fili[i].get()] { f->ioc.run(); });
    impl_->fili.front()->ioc.run();
    for (auto& t : fili) t.join();
}

void ServerHttp::ferma() {
    for (auto& f : impl_->fili)
        net::post(f->ioc, [this, f = f.get()] {
            beast::error_code ec;
            f->acceptor.close(ec);
            f->pausa.cancel();
            if (f == impl_->fili.front().get()) {
                impl_->segnali.cancel(ec);
                impl_->rapporto.cancel();
            }
            f->ioc.stop();
        });
}

}  // namespace tizzo::server
