#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "servizio_di_prova.h"

namespace tizzo::prova {
namespace {

// How long a test waits for the server to act before it calls it a hang; the server's own
// deadlines in these tests are 1 or 2 s.
constexpr int kGuardiaMs = 10'000;

const std::string kRichiesta = "GET /rovenza/test_online.html HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";

// A plain TCP client from a given loopback address.
class Connessione {
public:
    Connessione(std::uint16_t porta, const char* origine = "127.0.0.1") {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in da{};
        da.sin_family = AF_INET;
        inet_pton(AF_INET, origine, &da.sin_addr);
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&da), sizeof da), 0) << origine;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(porta);
        inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        connessa_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    ~Connessione() {
        if (fd_ >= 0) ::close(fd_);
    }
    Connessione(const Connessione&) = delete;
    Connessione& operator=(const Connessione&) = delete;

    bool connessa() const { return connessa_; }
    void invia(const std::string& s) { (void)!::send(fd_, s.data(), s.size(), MSG_NOSIGNAL); }

    // One whole answer (headers and its Content-Length of body); empty when the server
    // closed first.
    std::string risposta() {
        std::string r;
        for (;;) {
            const auto fine = r.find("\r\n\r\n");
            if (fine != std::string::npos) {
                const auto cl = r.find("Content-Length: ");
                const std::size_t corpo =
                    cl == std::string::npos ? 0 : std::stoul(r.substr(cl + 16));
                if (r.size() >= fine + 4 + corpo) return r;
            }
            if (!leggibile()) return "";
            char buf[4096];
            const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
            if (n <= 0) return "";
            r.append(buf, static_cast<std::size_t>(n));
        }
    }

    // Whether the server closes the connection (end of stream or reset) without answering
    // anything, before the guard runs out.
    bool chiusaDalServer() {
        if (!leggibile()) return false;
        char c;
        return ::recv(fd_, &c, 1, 0) <= 0;
    }

private:
    bool leggibile() {
        pollfd p{fd_, POLLIN, 0};
        return ::poll(&p, 1, kGuardiaMs) == 1;
    }
    int fd_ = -1;
    bool connessa_ = false;
};

bool risposta200(const std::string& r) {
    return r.starts_with("HTTP/1.1 200");
}

// Beyond the limit per address a connection is closed at once; other addresses, and the
// same one once a connection has gone, are still served.
// With one I/O thread the server accepts connections in the order they were made, so the
// one beyond a limit is the last one opened; with an acceptor per thread any of them could be.
TEST(Connessioni, ALimitPerClientAddress) {
    ServizioDiProva s({.argomenti = {"--max-connections-per-address", "5", "--io-threads", "1"}});
    std::vector<std::unique_ptr<Connessione>> ferme;
    for (int i = 0; i < 5; ++i) {
        ferme.push_back(std::make_unique<Connessione>(s.porta()));
        ASSERT_TRUE(ferme.back()->connessa());
    }
    Connessione sesta(s.porta());
    EXPECT_TRUE(sesta.chiusaDalServer());
    Connessione altrove(s.porta(), "127.0.0.2");
    altrove.invia(kRichiesta);
    EXPECT_TRUE(risposta200(altrove.risposta()));

    ferme.front().reset();
    // The server sees the close before the next connection, or this one is refused too.
    for (int tentativo = 0; tentativo < 100; ++tentativo) {
        Connessione dopo(s.porta());
        dopo.invia(kRichiesta);
        if (risposta200(dopo.risposta())) return;
    }
    ADD_FAILURE() << "no connection served after one of the five closed";
}

// A request that does not arrive whole within the request deadline, and a keep-alive
// connection idle beyond the idle timeout, are closed by the server.
TEST(Connessioni, RequestDeadlineAndIdleTimeout) {
    ServizioDiProva s({.argomenti = {"--request-timeout", "1", "--idle-timeout", "2"}});
    Connessione muta(s.porta());
    Connessione lenta(s.porta());
    lenta.invia("GET /rovenza/test_online.html HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    Connessione inattiva(s.porta());
    inattiva.invia(kRichiesta);
    ASSERT_TRUE(risposta200(inattiva.risposta()));
    EXPECT_TRUE(muta.chiusaDalServer());
    EXPECT_TRUE(lenta.chiusaDalServer());
    EXPECT_TRUE(inattiva.chiusaDalServer());
    s.ferma();
    EXPECT_NE(s.log().find("connections closed: no whole request in time 2"), std::string::npos)
        << s.log();
}

// At the total limit a new connection takes the place of the longest idle one; the others,
// idle or not, stay.
TEST(Connessioni, AtTheLimitTheLongestIdleMakesRoom) {
    ServizioDiProva s({.argomenti = {"--max-connections", "3", "--io-threads", "1"}});
    Connessione prima(s.porta()), seconda(s.porta());
    prima.invia(kRichiesta);
    ASSERT_TRUE(risposta200(prima.risposta()));
    seconda.invia(kRichiesta);
    ASSERT_TRUE(risposta200(seconda.risposta()));
    Connessione terza(s.porta());  // no request yet: not idle
    Connessione quarta(s.porta());
    EXPECT_TRUE(prima.chiusaDalServer());
    quarta.invia(kRichiesta);
    EXPECT_TRUE(risposta200(quarta.risposta()));
    seconda.invia(kRichiesta);
    EXPECT_TRUE(risposta200(seconda.risposta()));
    terza.invia(kRichiesta);
    EXPECT_TRUE(risposta200(terza.risposta()));
    // Now the fourth has been idle longest.
    Connessione quinta(s.porta());
    EXPECT_TRUE(quarta.chiusaDalServer());
    quinta.invia(kRichiesta);
    EXPECT_TRUE(risposta200(quinta.risposta()));
    s.ferma();
    EXPECT_NE(s.log().find("connections closed: longest idle, to make room 2"), std::string::npos)
        << s.log();
}

}  // namespace
}  // namespace tizzo::prova
