#include "http/server_http.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "core/log.h"
#include "core/pool_db.h"
#include "http/endpoint.h"
#include "http/risposta_xml.h"

namespace tizzo::server {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = net::ip::tcp;

namespace {

constexpr std::size_t kLimiteIntestazioni = 16 * 1024;  // request line and headers
constexpr std::size_t kLimiteCorpo = 64 * 1024;
constexpr auto kInattivita = std::chrono::seconds(120);  // a polling device asks every 5 s

class Sessione : public std::enable_shared_from_this<Sessione> {
public:
    Sessione(tcp::socket&& s, PoolDb& pool) : stream_(std::move(s)), pool_(pool) {}

    void avvia() {
        net::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->leggi(); });
    }

private:
    void leggi() {
        parser_.emplace();
        parser_->header_limit(kLimiteIntestazioni);
        parser_->body_limit(kLimiteCorpo);
        stream_.expires_after(kInattivita);
        http::async_read(
            stream_, buffer_, *parser_,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->letta(ec); });
    }

    void letta(beast::error_code ec) {
        if (ec == http::error::end_of_stream || ec == beast::error::timeout ||
            ec == net::error::operation_aborted || ec == net::error::connection_reset ||
            ec == net::error::eof) {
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
        std::string target(req.target());
        auto q = target.find('?');
        Richiesta r;
        r.percorso = target.substr(0, q);
        r.post = req.method() == http::verb::post;
        beast::error_code pe;
        const auto peer = stream_.socket().remote_endpoint(pe);
        if (!pe) r.indirizzo = peer.address().to_string();
        const Endpoint* e = trovaEndpoint(r.percorso);
        if (!e) {
            nome_ = "unknown";
            scrivi(Risposta{404, "text/plain; charset=utf-8", "not found\n"});
            return;
        }
        nome_ = e->nome;
        bool metodoOk = req.method() == http::verb::get || req.method() == http::verb::head ||
                        (r.post && e->accettaPost);
        bool formOk = q == std::string::npos ||
                      r.parametri.aggiungiForm(std::string_view(target).substr(q + 1));
        // A POST body is read as a form whatever its content type: the client sets none.
        if (formOk && r.post) formOk = r.parametri.aggiungiForm(req.body());
        if (!metodoOk || !formOk) {
            scrivi(e->xml ? rispostaXml(e->negativa())
                          : Risposta{400, "text/plain; charset=utf-8", "bad request\n"});
            return;
        }
        testa_ = req.method() == http::verb::head;
        pool_.invia([self = shared_from_this(), e, r = std::move(r)](Servizi& s) {
            Risposta risposta = esegui(*e, r, s);
            net::post(self->stream_.get_executor(),
                      [self, risposta = std::move(risposta)]() mutable {
                          self->scrivi(std::move(risposta));
                      });
        });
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
        logRiga(metodo_ + " " + nome_ + " " + std::to_string(stato_) + " " +
                std::to_string(ms.count()) + "ms");
        http::async_write(
            stream_, *res,
            [self = shared_from_this()](beast::error_code ec, std::size_t) { self->scritta(ec); });
    }

    void scritta(beast::error_code ec) {
        risposta_.reset();
        testa_ = false;
        if (ec) {
            chiudi();
            return;
        }
        if (!keepAlive_) {
            scarta();
            return;
        }
        leggi();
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
    beast::flat_buffer buffer_{8192};
    std::optional<http::request_parser<http::string_body>> parser_;
    std::shared_ptr<http::response<http::string_body>> risposta_;
    PoolDb& pool_;
    std::chrono::steady_clock::time_point inizio_;
    std::string metodo_, nome_;
    int stato_ = 0;
    bool keepAlive_ = true;
    bool testa_ = false;
    std::vector<char> scarto_;
    std::size_t scartati_ = 0;
};

}  // namespace

struct ServerHttp::Impl {
    PoolDb& pool;
    std::size_t filiIo;
    net::io_context ioc;
    tcp::acceptor acceptor{ioc};
    net::signal_set segnali{ioc, SIGINT, SIGTERM};
    net::steady_timer pausa{ioc};

    Impl(PoolDb& p, std::size_t n) : pool(p), filiIo(n), ioc(static_cast<int>(n)) {}

    void avviaSessione(tcp::socket s) {
        beast::error_code ec;
        s.set_option(tcp::no_delay(true), ec);
        std::make_shared<Sessione>(std::move(s), pool)->avvia();
    }

    void accetta() {
        acceptor.async_accept(net::make_strand(ioc), [this](beast::error_code ec, tcp::socket s) {
            if (ec == net::error::operation_aborted) return;
            if (ec) {
                // Out of descriptors, most likely: wait a moment instead of spinning.
                logRiga("accept failed: " + ec.message());
                pausa.expires_after(std::chrono::milliseconds(100));
                pausa.async_wait([this](beast::error_code e) {
                    if (!e) accetta();
                });
                return;
            }
            avviaSessione(std::move(s));
            // Every connection already waiting is taken now: the reactor runs seldom while
            // thousands of sessions keep the handler queue full, and one accept per run left
            // new connections unserved for seconds.
            for (int i = 0; i < 1024; ++i) {
                tcp::socket altro(net::make_strand(ioc));
                acceptor.accept(altro, ec);
                if (ec) break;
                avviaSessione(std::move(altro));
            }
            accetta();
        });
    }
};

ServerHttp::ServerHttp(PoolDb& pool, std::size_t filiIo)
    : impl_(std::make_unique<Impl>(pool, filiIo)) {}
ServerHttp::~ServerHttp() = default;

std::uint16_t ServerHttp::ascolta(const std::string& host, std::uint16_t porta) {
    tcp::resolver res(impl_->ioc);
    auto risultati = res.resolve(host, std::to_string(porta), tcp::resolver::numeric_service);
    if (risultati.empty()) throw std::runtime_error("cannot resolve " + host);
    tcp::endpoint ep = *risultati.begin();
    auto& a = impl_->acceptor;
    a.open(ep.protocol());
    a.set_option(net::socket_base::reuse_address(true));
    a.bind(ep);
    a.listen(net::socket_base::max_listen_connections);
    a.non_blocking(true);  // the accept handler drains the queue without blocking
    return a.local_endpoint().port();
}

void ServerHttp::servi(const std::function<void()>& pronto) {
    impl_->segnali.async_wait([this](beast::error_code ec, int) {
        if (!ec) ferma();
    });
    impl_->accetta();
    pronto();
    std::vector<std::thread> fili;
    for (std::size_t i = 1; i < impl_->filiIo; ++i) fili.emplace_back([this] { impl_->ioc.run(); });
    impl_->ioc.run();
    for (auto& t : fili) t.join();
}

void ServerHttp::ferma() {
    net::post(impl_->ioc, [this] {
        beast::error_code ec;
        impl_->acceptor.close(ec);
        impl_->segnali.cancel(ec);
        impl_->ioc.stop();
    });
}

}  // namespace tizzo::server
