// Sends every line of a file exactly once as a GET request, over a few keep-alive
// connections, and sorts the lines by what came back: an answer with "True" (acknowledged),
// another answer (refused), or none (lost: the connection broke before the answer, or the
// balancer answered 5xx, so the request may or may not have been served). A lost request is
// never sent again: the cluster test counts what the service stored against what it
// acknowledged.
//
//   tizzo-send-once --port P --prefix /path?x= --lines FILE --out DIR [--connections C]
//
// Writes DIR/acknowledged, DIR/refused and DIR/lost (the lines, one a line) and prints
// "sent N acknowledged A refused R lost L seconds S".

// clang-format off
// Boost 1.74 uses std::exchange without including <utility> itself.
#include <utility>
// clang-format on

#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

namespace {

enum class Outcome { Acknowledged, Refused, Lost };

struct Options {
    std::string port, prefix, lines, out;
    int connections = 16;
};

std::optional<Options> readOptions(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--port")
            o.port = v;
        else if (a == "--prefix")
            o.prefix = v;
        else if (a == "--lines")
            o.lines = v;
        else if (a == "--out")
            o.out = v;
        else if (a == "--connections")
            o.connections = std::stoi(v);
        else
            return std::nullopt;
    }
    if (argc % 2 == 0 || o.port.empty() || o.lines.empty() || o.out.empty() || o.connections < 1 ||
        o.connections > 256)
        return std::nullopt;
    return o;
}

// One connection's loop: takes the next line, sends it, waits for its answer; on a broken
// connection the line is lost and the next one goes over a new connection.
void sender(const Options& o, const std::vector<std::string>& lines, std::atomic<std::size_t>& next,
            std::vector<Outcome>& outcomes) {
    asio::io_context io;
    tcp::resolver resolver(io);
    const auto endpoints = resolver.resolve("127.0.0.1", o.port);
    std::optional<beast::tcp_stream> stream;
    beast::flat_buffer buffer;
    for (std::size_t i = next++; i < lines.size(); i = next++) {
        try {
            if (!stream) {
                stream.emplace(io);
                stream->connect(endpoints);
                buffer.clear();
            }
            stream->expires_after(std::chrono::seconds(20));
            http::request<http::empty_body> req{http::verb::get, o.prefix + lines[i], 11};
            req.set(http::field::host, "127.0.0.1");
            http::write(*stream, req);
            http::response<http::string_body> res;
            http::read(*stream, buffer, res);
            // A 5xx of the balancer (the instance died with the request) says nothing of
            // whether it was committed: lost, like a broken connection.
            if (res.result_int() >= 500)
                outcomes[i] = Outcome::Lost;
            else if (res.result() == http::status::ok &&
                     res.body().find("True") != std::string::npos)
                outcomes[i] = Outcome::Acknowledged;
            else
                outcomes[i] = Outcome::Refused;
            if (!res.keep_alive()) stream.reset();
        } catch (const std::exception&) {
            outcomes[i] = Outcome::Lost;
            stream.reset();
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = readOptions(argc, argv);
    if (!options) {
        std::cerr << "usage: tizzo-send-once --port P --prefix PATH --lines FILE --out DIR "
                     "[--connections C]\n";
        return 2;
    }
    const Options& o = *options;
    std::vector<std::string> lines;
    {
        std::ifstream in(o.lines);
        for (std::string l; std::getline(in, l);)
            if (!l.empty()) lines.push_back(l);
    }
    std::vector<Outcome> outcomes(lines.size(), Outcome::Lost);
    std::atomic<std::size_t> next{0};
    const auto start = std::chrono::steady_clock::now();
    {
        std::vector<std::jthread> threads;
        for (int c = 0; c < o.connections; ++c)
            threads.emplace_back([&] { sender(o, lines, next, outcomes); });
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::ofstream files[3] = {std::ofstream(o.out + "/acknowledged"),
                              std::ofstream(o.out + "/refused"), std::ofstream(o.out + "/lost")};
    std::size_t counts[3] = {0, 0, 0};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto k = static_cast<std::size_t>(outcomes[i]);
        files[k] << lines[i] << '\n';
        ++counts[k];
    }
    std::printf("sent %zu acknowledged %zu refused %zu lost %zu seconds %.2f\n", lines.size(),
                counts[0], counts[1], counts[2], seconds);
    return 0;
}
