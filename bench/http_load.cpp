// A small HTTP load client: C keep-alive connections, each with one request in flight at a
// time, for a fixed time. It reports the throughput and, per connection, how many answers it
// got, so a server that starves some connections shows it (wrk reports only the total).
//
//   tizzo-http-load --port P --path '/rovenza/x.aspx?id={id}' [--ids FILE] [--connections C]
//                   [--seconds S] [--threads T]
//
// "{id}" in the path takes a random line of the ids file on every request.

// clang-format off
// Boost 1.74 uses std::exchange without including <utility> itself.
#include <utility>
// clang-format on

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

namespace {

struct Options {
    std::string host = "127.0.0.1";
    std::string port;
    std::string path = "/";
    std::string idsFile;
    int connections = 64;
    int seconds = 10;
    int threads = 4;
};

// The ids are filled in before the io threads start and only read afterwards, so they need no
// lock. The two flags change while handlers are running, which is why they are atomic.
struct Shared {
    std::vector<std::string> ids;
    std::atomic<bool> measuring{false};
    std::atomic<bool> stopping{false};
};

// After go(), send() and receive() call each other in turn, which keeps a single request in
// flight. Each handler captures a shared_ptr to the connection, so the object outlives its pending
// operation. An io_context is run by one thread, so the handlers of one connection never overlap
// and its fields need no lock; run() reads the counters after joining the threads.
class Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(asio::io_context& io, Shared& shared, const Options& o, unsigned seed)
        : socket_(io), shared_(shared), options_(o), random_(seed) {}

    // This only queues the connect, which completes once run() has started the threads. The
    // counter is held by reference and must outlive the handler. A failure raises errors and
    // leaves connected as it was.
    void start(const tcp::resolver::results_type& endpoints, std::atomic<int>& connected) {
        asio::async_connect(
            socket_, endpoints,
            [self = shared_from_this(), &connected](beast::error_code ec, const tcp::endpoint&) {
                if (ec) {
                    ++self->errors;
                    return;
                }
                // Turns off Nagle's algorithm, which can hold back small writes and so distort the
                // latencies.
                self->socket_.set_option(tcp::no_delay(true));
                ++connected;
            });
    }

    // run() posts this to the connection's own io_context instead of calling it, so that the
    // socket and errors are touched on their own thread. A connection whose connect failed sends
    // nothing.
    void go() {
        if (socket_.is_open() && errors == 0) send();
    }

    std::int64_t answers = 0;
    // Failed connects, writes and reads count here even during the warm-up, but an answer other
    // than 200 counts only while measuring. Such an answer raises answers as well, and the
    // connection carries on.
    std::int64_t errors = 0;
    std::vector<std::uint32_t> latenciesUs;
    double longestWaitMs = 0;

private:
    std::string target() {
        if (shared_.ids.empty()) return options_.path;
        std::string t = options_.path;
        const auto at = t.find("{id}");
        if (at == std::string::npos) return t;
        // The 4 is the length of "{id}", and only its first occurrence is replaced: "/x?id={id}"
        // with the line "42" becomes "/x?id=42".
        return t.replace(at, 4, shared_.ids[random_() % shared_.ids.size()]);
    }

    void send() {
        if (shared_.stopping) return;
        request_ = {http::verb::get, target(), 11};
        request_.set(http::field::host, options_.host);
        request_.keep_alive(true);
        // The clock starts before the write, so a latency covers sending the request, the server's
        // work and reading the whole body.
        sent_ = Clock::now();
        http::async_write(socket_, request_,
                          [self = shared_from_this()](beast::error_code ec, std::size_t) {
                              if (ec) return self->fail();
                              self->receive();
                          });
    }

    void receive() {
        // Each read starts from an empty message, but buffer_ is kept, because a read may leave
        // bytes in it that lie past the end of the message just parsed.
        response_ = {};
        http::async_read(socket_, buffer_, response_,
                         [self = shared_from_this()](beast::error_code ec, std::size_t) {
                             if (ec) return self->fail();
                             const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                                                 Clock::now() - self->sent_)
                                                 .count();
                             // The time of arrival decides: a request sent during the warm-up is
                             // counted if its answer comes while measuring is set. Other answers
                             // go unrecorded, but the chain still continues.
                             if (self->shared_.measuring) {
                                 ++self->answers;
                                 if (self->response_.result() != http::status::ok) ++self->errors;
                                 self->latenciesUs.push_back(static_cast<std::uint32_t>(us));
                                 self->longestWaitMs =
                                     std::max(self->longestWaitMs, static_cast<double>(us) / 1000);
                             }
                             self->send();
                         });
    }

    // No send() follows, so a connection that fails here stays out for the rest of the run.
    void fail() {
        if (!shared_.stopping) ++errors;
    }

    tcp::socket socket_;
    Shared& shared_;
    const Options& options_;
    std::mt19937 random_;
    beast::flat_buffer buffer_;
    http::request<http::empty_body> request_;
    http::response<http::string_body> response_;
    Clock::time_point sent_;
};

// Arguments are read as pairs of flag and value, and an unknown flag rejects them all. A value
// that is not a number makes std::stoi throw, which main() turns into status 1, not the 2 of the
// usage message.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string k = argv[i], v = argv[i + 1];
        if (k == "--host")
            o.host = v;
        else if (k == "--port")
            o.port = v;
        else if (k == "--path")
            o.path = v;
        else if (k == "--ids")
            o.idsFile = v;
        else if (k == "--connections")
            o.connections = std::stoi(v);
        else if (k == "--seconds")
            o.seconds = std::stoi(v);
        else if (k == "--threads")
            o.threads = std::stoi(v);
        else
            return false;
    }
    return !o.port.empty() && o.connections > 0 && o.seconds > 0 && o.threads > 0;
}

template <typename T>
T percentile(std::vector<T> v, double p) {
    if (v.empty()) return T{};
    const auto at = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(at), v.end());
    return v[at];
}

int run(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::cerr << "usage: tizzo-http-load --port P [--host H] [--path P] [--ids FILE] "
                     "[--connections C] [--seconds S] [--threads T]\n";
        return 2;
    }
    Shared shared;
    if (!o.idsFile.empty()) {
        std::ifstream in(o.idsFile);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) shared.ids.push_back(line);
    }
    // One io_context per thread, with the connections dealt out in turn: 64 over 4 threads makes
    // 16 each. The sockets refer to these contexts, so ios is declared before conns and destroyed
    // after it.
    std::vector<std::unique_ptr<asio::io_context>> ios;
    for (int t = 0; t < o.threads; ++t) ios.push_back(std::make_unique<asio::io_context>());
    tcp::resolver resolver(*ios[0]);
    const auto endpoints = resolver.resolve(o.host, o.port);

    std::vector<std::shared_ptr<Connection>> conns;
    std::atomic<int> connected{0};
    for (int c = 0; c < o.connections; ++c) {
        // A different seed per connection gives each its own order of ids, and the same order
        // again on the next run.
        auto conn = std::make_shared<Connection>(*ios[c % o.threads], shared, o, 1000u + c);
        conn->start(endpoints, connected);
        conns.push_back(conn);
    }
    std::vector<std::thread> threads;
    // A context with nothing pending would make run() return, for instance between the last
    // connect and the posted go(), which would then never execute. The guards keep the threads
    // waiting.
    std::vector<asio::executor_work_guard<asio::io_context::executor_type>> guards;
    for (auto& io : ios) guards.push_back(asio::make_work_guard(*io));
    for (auto& io : ios) threads.emplace_back([&io] { io->run(); });
    // A failed connect never raises connected, so one refused connection makes this wait last the
    // full 20 seconds. The run then goes on with fewer.
    const auto connectDeadline = Clock::now() + std::chrono::seconds(20);
    while (connected < o.connections && Clock::now() < connectDeadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::printf("connections: %d of %d open\n", connected.load(), o.connections);

    for (int c = 0; c < o.connections; ++c)
        asio::post(*ios[c % o.threads], [conn = conns[c]] { conn->go(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // warm up
    shared.measuring = true;
    const auto begin = Clock::now();
    std::this_thread::sleep_for(std::chrono::seconds(o.seconds));
    shared.measuring = false;
    const double elapsed = std::chrono::duration<double>(Clock::now() - begin).count();
    shared.stopping = true;
    // stop() makes run() return without waiting for requests in flight, which count neither as
    // answers nor as errors. The join must come before the counters are read below.
    guards.clear();
    for (auto& io : ios) io->stop();
    for (auto& t : threads) t.join();

    std::int64_t total = 0, errors = 0, starved = 0;
    std::vector<std::int64_t> perConnection;
    std::vector<std::uint32_t> latencies;
    double longestWait = 0;
    for (const auto& c : conns) {
        total += c->answers;
        errors += c->errors;
        // This includes connections that never opened, since their answers also stay at 0.
        if (c->answers == 0) ++starved;
        perConnection.push_back(c->answers);
        latencies.insert(latencies.end(), c->latenciesUs.begin(), c->latenciesUs.end());
        longestWait = std::max(longestWait, c->longestWaitMs);
    }
    std::printf("requests: %lld in %.2f s = %.0f requests/s, errors %lld\n",
                static_cast<long long>(total), elapsed, static_cast<double>(total) / elapsed,
                static_cast<long long>(errors));
    std::printf(
        "answers per connection: min %lld, 1st percentile %lld, median %lld, max %lld; "
        "connections with no answer: %lld\n",
        static_cast<long long>(*std::min_element(perConnection.begin(), perConnection.end())),
        static_cast<long long>(percentile(perConnection, 0.01)),
        static_cast<long long>(percentile(perConnection, 0.5)),
        static_cast<long long>(*std::max_element(perConnection.begin(), perConnection.end())),
        static_cast<long long>(starved));
    std::printf("latency: median %.2f ms, 99th percentile %.2f ms, longest %.2f ms\n",
                percentile(latencies, 0.5) / 1000.0, percentile(latencies, 0.99) / 1000.0,
                longestWait);
    return starved == 0 && errors == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // What escapes the run (no memory, a folder that cannot be made) ends it with a
    // message and status 1 instead of an abort.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "tizzo-http-load: " << e.what() << '\n';
        return 1;
    }
}
