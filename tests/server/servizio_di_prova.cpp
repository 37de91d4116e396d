/*
 * Runs the server binary as a child process on a throwaway directory and database, and talks to it
 * over loopback HTTP, so that tests see what a client would see. The constructor prepares the
 * database, settings and media folder, then avvia() starts the child and learns its port. Requests
 * go through richiesta(), which opens a new connection for each one. Stopping with ferma() or
 * uccidi() and calling avvia() again restarts the server on the same data. The two free functions
 * at the end extract counts from log text.
 */
#include "servizio_di_prova.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "shell/qv_util.h"

namespace tizzo::prova {

namespace beast = boost::beast;
namespace http = beast::http;
using tcp = boost::asio::ip::tcp;

namespace {

// create_directory() returns false when the name already exists, so a collision just draws another
// number; a real failure, such as an unwritable parent, throws and ends the loop.
std::filesystem::path cartellaNuova() {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto p = base / ("tizzo-server-test-" + std::to_string(rd()));
        if (std::filesystem::create_directory(p)) return p;
    }
}

// Runs argv with standard output into a pipe (returned in `fdOut`) and standard error
// appended to `errFile`.
pid_t lancia(const std::vector<std::string>& argv, int& fdOut,
             const std::filesystem::path& errFile) {
    int p[2];
    if (pipe(p) != 0) throw std::runtime_error("pipe");
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork");
    if (pid == 0) {
        // The copies made by dup2 stay open across execv, so the original pipe ends can be closed.
        // When execv fails, _exit(127) leaves without running the exit handlers or flushing the
        // stdio buffers inherited from the test process.
        dup2(p[1], 1);
        int e = open(errFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (e >= 0) dup2(e, 2);
        close(p[0]);
        close(p[1]);
        std::vector<char*> a;
        for (const auto& s : argv) a.push_back(const_cast<char*>(s.c_str()));
        a.push_back(nullptr);
        execv(a[0], a.data());
        _exit(127);
    }
    // The parent has to drop its copy of the write end, or a reader would never see end of file
    // and the loop in admin() would not finish. The caller then owns both fdOut and the pid: it
    // must close the one and wait for the other.
    close(p[1]);
    fdOut = p[0];
    return pid;
}

// An HTTP error status is an ordinary result, returned in `stato`; a failed connection or a broken
// exchange throws instead. `corpo` is sent only with POST.
ServizioDiProva::RispostaHttp richiesta(std::uint16_t porta, http::verb verbo,
                                        const std::string& target, const std::string& corpo,
                                        const std::string& tipo, const std::string& origine = "",
                                        const ServizioDiProva::Coppie& intestazioni = {}) {
    boost::asio::io_context ioc;
    tcp::socket s(ioc);
    if (!origine.empty()) {
        s.open(tcp::v4());
        s.bind(tcp::endpoint(boost::asio::ip::make_address(origine), 0));
    }
    s.connect(tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), porta));
    http::request<http::string_body> req{verbo, "/" + target, 11};
    req.set(http::field::host, "127.0.0.1");
    if (!tipo.empty()) req.set(http::field::content_type, tipo);
    // insert() adds a field where set() would replace it, so a name given twice is sent twice.
    for (const auto& [nome, valore] : intestazioni) req.insert(nome, valore);
    if (verbo == http::verb::post) {
        req.body() = corpo;
        req.prepare_payload();
    }
    req.keep_alive(false);
    http::write(s, req);
    beast::flat_buffer buf;
    http::response_parser<http::string_body> parser;
    // A longer body than this makes the read throw.
    parser.body_limit(64 * 1024 * 1024);
    http::read(s, buf, parser);
    auto res = parser.release();
    ServizioDiProva::RispostaHttp out;
    out.stato = static_cast<int>(res.result_int());
    out.corpo = res.body();
    for (const auto& f : res) {
        std::string nome(f.name_string());
        // Names are stored in lower case so that lookups need not know how the server spells them;
        // a field sent twice keeps its last value.
        for (auto& c : nome) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        out.intestazioni[nome] = std::string(f.value());
    }
    return out;
}

// The cluster the tests run on, when they run on PostgreSQL; empty otherwise.
std::string clusterPg() {
    // The variable holding the URL wins over the one naming a file, and an empty variable counts
    // as unset. Only the first line of the file is used.
    if (const char* url = std::getenv("TIZZO_TEST_PG"); url && *url) return url;
    if (const char* file = std::getenv("TIZZO_TEST_PG_FILE"); file && *file) {
        std::ifstream in(file);
        std::string riga;
        std::getline(in, riga);
        return riga;
    }
    return "";
}

// The connection string with another database name.
std::string conDatabase(const std::string& url, const std::string& nome) {
    const auto autorita = url.find("://");
    const auto barra = url.find('/', autorita == std::string::npos ? 0 : autorita + 3);
    if (barra == std::string::npos) return url + "/" + nome;
    const auto domanda = url.find('?', barra);
    return url.substr(0, barra + 1) + nome +
           (domanda == std::string::npos ? "" : url.substr(domanda));
}

// A PostgreSQL client program (createdb, dropdb) run to its end; true when it succeeded.
bool clientPg(const std::string& programma, std::vector<std::string> args,
              const std::filesystem::path& errFile) {
    const std::string debian = "/usr/lib/postgresql/15/bin/" + programma;
    // A bare program name is looked up in PATH by execvp; the full path is used only when it is
    // executable.
    args.insert(args.begin(), access(debian.c_str(), X_OK) == 0 ? debian : programma);
    pid_t pid = fork();
    if (pid < 0) return false;
    if (pid == 0) {
        int e = open(errFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (e >= 0) {
            dup2(e, 1);
            dup2(e, 2);
        }
        std::vector<char*> a;
        for (auto& s : args) a.push_back(s.data());
        a.push_back(nullptr);
        execvp(a[0], a.data());
        _exit(127);
    }
    int st = 0;
    waitpid(pid, &st, 0);
    return WIFEXITED(st) && WEXITSTATUS(st) == 0;
}

}  // namespace

// Answers from the environment alone; a database given in the options does not change it.
bool ServizioDiProva::suPostgres() {
    return !clusterPg().empty();
}

std::filesystem::path ServizioDiProva::binario() {
    return TIZZO_SERVER_BIN;
}

ServizioDiProva::ServizioDiProva() : ServizioDiProva(Opzioni{}) {}

ServizioDiProva::ServizioDiProva(Opzioni opzioni) : opzioni_(std::move(opzioni)) {
    dir_ = cartellaNuova();
    db_ = (dir_ / "service.db").string();
    // A database named in the options comes first, then a new one on the cluster, then a file in
    // the test directory. Only the cluster case sets nomePg_, which tells the destructor what to
    // drop, so a database supplied by the caller is left in place.
    if (!opzioni_.database.empty()) {
        db_ = opzioni_.database;
    } else if (const std::string cluster = clusterPg(); !cluster.empty()) {
        // A name of the harness's own making: lower-case letters and digits only.
        std::random_device rd;
        nomePg_ = "t_" + std::to_string(getpid()) + "_" + std::to_string(rd()) +
                  std::to_string(rd() % 1000);
        if (!clientPg("createdb", {"--maintenance-db=" + cluster, nomePg_}, dir_ / "pg.log"))
            throw std::runtime_error("cannot create the test database on " + cluster);
        db_ = conDatabase(cluster, nomePg_);
    }
    media_ = dir_ / "media";
    settings_ = dir_ / "settings.conf";
    tokenFb_ = dir_ / "facebook_tokens.txt";
    std::filesystem::create_directories(media_ / "promo");
    std::ofstream settings(settings_);
    // firma() appends this same suffix, so the settings and the signatures agree.
    settings << "link_servizi = http://127.0.0.1:1/\nscore_suffix = " << opzioni_.suffisso << "\n";
    if (opzioni_.verificatoreFacebook) {
        settings << "facebook_tokens_file = " << tokenFb_.string() << "\n";
        std::ofstream(tokenFb_) << "# Facebook id, access token\n";
    }
    settings << opzioni_.impostazioni;
    // Closing flushes the text to the file before avvia() starts the process that is given it.
    settings.close();
    avvia();
}

// The text is appended as it stands, so each line must bring its own newline. The temporary stream
// closes within the statement, so the file is complete on return.
void ServizioDiProva::aggiungiImpostazioni(const std::string& righe) {
    std::ofstream(settings_, std::ios::app) << righe;
}

// The server stops first, so it is not using the database or files while they are removed. The
// directory goes last because dropdb still logs into it, and the error_code overload keeps a
// failed removal from throwing out of the destructor.
ServizioDiProva::~ServizioDiProva() {
    ferma();
    if (!nomePg_.empty())
        clientPg("dropdb", {"--force", "--maintenance-db=" + clusterPg(), nomePg_},
                 dir_ / "pg.log");
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

// Returns once the server has announced its port, and throws if it does not. Call it again only
// after ferma() or uccidi(), since pid_ is overwritten; the port is chosen anew, so targets must
// not remember the old one.
void ServizioDiProva::avvia() {
    std::vector<std::string> argv{binario().string(), "--db",        db_,
                                  "--listen",         "127.0.0.1:0", "--settings",
                                  settings_.string(), "--media",     media_.string()};
    if (opzioni_.orologioDiProva) argv.push_back("--test-clock");
    for (const char* regola : {"login", "getdatauser", "elimina_account"}) {
        argv.push_back("--rate-limit");
        argv.push_back(std::string(regola) + "=1000000/1");
    }
    argv.insert(argv.end(), opzioni_.argomenti.begin(), opzioni_.argomenti.end());
    int fd = -1;
    pid_ = lancia(argv, fd, dir_ / "server.log");
    std::string riga;
    auto fine = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (riga.find('\n') == std::string::npos && std::chrono::steady_clock::now() < fine) {
        pollfd pf{fd, POLLIN, 0};
        // The short timeout lets the loop recheck its ten-second deadline; a read of zero bytes
        // means the child closed its output, and ends the wait early.
        if (poll(&pf, 1, 100) <= 0) continue;
        char c[256];
        ssize_t n = read(fd, c, sizeof c);
        if (n <= 0) break;
        riga.append(c, static_cast<std::size_t>(n));
    }
    close(fd);
    const std::string prefisso = "listening http://127.0.0.1:";
    // ferma() reaps the child before the throw, and the message carries the server's log because
    // the directory may soon be gone.
    if (riga.rfind(prefisso, 0) != 0) {
        ferma();
        throw std::runtime_error("server did not start: " + riga + log());
    }
    porta_ = static_cast<std::uint16_t>(std::stoi(riga.substr(prefisso.size())));
}

// Asks the server to end and waits, without a time limit, until it has. Setting pid_ to -1 makes a
// second call harmless; the guard matters because kill() treats zero and negative values as groups
// of processes.
void ServizioDiProva::ferma() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int st = 0;
    waitpid(pid_, &st, 0);
    pid_ = -1;
}

// SIGKILL cannot be caught, so the server gets no chance to finish its work, as in a crash. The
// data stays for a later avvia().
void ServizioDiProva::uccidi() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int st = 0;
    waitpid(pid_, &st, 0);
    pid_ = -1;
}

// lancia() opens the file for appending, so the text covers earlier starts of this instance too.
std::string ServizioDiProva::log() const {
    std::ifstream in(dir_ / "server.log");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Only values are encoded; names go in as given. Endpoint "a.aspx" with x=1 and y=2 gives
// "rovenza/a.aspx?x=1&y=2", without the leading slash that richiesta() adds.
std::string ServizioDiProva::indirizzo(const std::string& endpoint, const Coppie& parametri) {
    std::string t = "rovenza/" + endpoint;
    for (std::size_t i = 0; i < parametri.size(); ++i)
        t += (i == 0 ? "?" : "&") + parametri[i].first + "=" +
             qv_util::urlencode(parametri[i].second);
    return t;
}

ServizioDiProva::RispostaHttp ServizioDiProva::get(const std::string& target) {
    return richiesta(porta_, http::verb::get, target, "", "");
}

ServizioDiProva::RispostaHttp ServizioDiProva::post(const std::string& target,
                                                    const std::string& corpo,
                                                    const std::string& tipo) {
    return richiesta(porta_, http::verb::post, target, corpo, tipo);
}

ServizioDiProva::RispostaHttp ServizioDiProva::getDa(const std::string& origine,
                                                     const std::string& target) {
    return richiesta(porta_, http::verb::get, target, "", "", origine);
}

ServizioDiProva::RispostaHttp ServizioDiProva::getDa(const std::string& origine,
                                                     const std::string& target,
                                                     const Coppie& intestazioni) {
    return richiesta(porta_, http::verb::get, target, "", "", origine, intestazioni);
}

// No Content-Type header is sent, because the type passed on is empty.
ServizioDiProva::RispostaHttp ServizioDiProva::postDa(const std::string& origine,
                                                      const std::string& target,
                                                      const std::string& corpo) {
    return richiesta(porta_, http::verb::post, target, corpo, "", origine);
}

RispostaServizio ServizioDiProva::chiama(const std::string& endpoint, const Coppie& parametri) {
    return chiamaDa("", endpoint, parametri);
}

// A status other than 200 or an unreadable body yields an answer named "unparsed", so a test fails
// on its own expectation rather than on an empty optional.
RispostaServizio ServizioDiProva::chiamaDa(const std::string& origine, const std::string& endpoint,
                                           const Coppie& parametri) {
    auto r = richiesta(porta_, http::verb::get, indirizzo(endpoint, parametri), "", "", origine);
    auto p = parseRisposta(r.corpo);
    if (!p || r.stato != 200) {
        RispostaServizio vuota;
        vuota.name = "unparsed";
        return vuota;
    }
    return *p;
}

// `relativo` may contain folders, which are created as needed; an existing file is overwritten.
void ServizioDiProva::immagine(const std::string& relativo) {
    const auto file = media_ / relativo;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "\xff\xd8picture";
}

// Runs the binary's admin command on the same database and media folder, in a process separate
// from the server. The result is its exit code, 127 if it could not be executed, or -1 if a signal
// ended it.
int ServizioDiProva::admin(const std::vector<std::string>& args, std::string* out) {
    std::vector<std::string> argv{binario().string(), "admin",        "--db", db_,
                                  "--media",          media_.string()};
    argv.insert(argv.end(), args.begin(), args.end());
    int fd = -1;
    pid_t pid = lancia(argv, fd, dir_ / "admin.log");
    std::string testo;
    char c[4096];
    ssize_t n;
    while ((n = read(fd, c, sizeof c)) > 0) testo.append(c, static_cast<std::size_t>(n));
    // The output is read to its end before waitpid; waiting first could hang, with the child
    // blocked on a full pipe.
    close(fd);
    int st = 0;
    waitpid(pid, &st, 0);
    if (out) *out = testo;
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

// The signature is the MD5 of the decimal score followed directly by the suffix, as 32 upper-case
// hex digits: score 1500 with suffix "abc" hashes "1500abc".
std::string ServizioDiProva::firma(long long punteggio) const {
    std::string testo = std::to_string(punteggio) + opzioni_.suffisso;
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(testo.data(), testo.size(), md, &n, EVP_md5(), nullptr);
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned i = 0; i < n; ++i) {
        out += hex[md[i] >> 4];
        out += hex[md[i] & 15];
    }
    return out;
}

// The generator is shared by all instances, so repeated calls for one id give different tokens,
// each already added to the accepted list.
std::string ServizioDiProva::tokenFacebook(const std::string& idfb) {
    static std::mt19937_64 rng{std::random_device{}()};
    std::string token = "EAAtest" + std::to_string(rng()) + "x" + idfb;
    accettaTokenFacebook(idfb, token);
    return token;
}

// The settings name this file only when verificatoreFacebook was set in the options. The line is
// written out before the call returns, so a request using the token can follow at once.
void ServizioDiProva::accettaTokenFacebook(const std::string& idfb, const std::string& token) {
    std::ofstream(tokenFb_, std::ios::app) << idfb << " " << token << "\n";
}

// Throws on refusal, so a test does not go on without its account. An empty device token is sent
// with device type 0, any other with 3.
std::string ServizioDiProva::registra(const std::string& mail, const std::string& nick,
                                      const std::string& token) {
    auto r = chiama("servizio_registrati_sfide.aspx", {{"mail", mail},
                                                       {"nick", nick},
                                                       {"privacy1", "1"},
                                                       {"privacy2", "0"},
                                                       {"tipo", "1"},
                                                       {"deviceToken", token},
                                                       {"deviceType", token.empty() ? "0" : "3"},
                                                       {"udid", ""}});
    if (!r.successo()) throw std::runtime_error("registration refused for " + nick);
    return r.valore(2);
}

// Counts occurrences rather than lines: two on one line count twice, and since the search moves on
// by one character, overlapping matches count as well.
int righeCon(const std::string& log, const std::string& testo) {
    int n = 0;
    for (auto p = log.find(testo); p != std::string::npos; p = log.find(testo, p + 1)) ++n;
    return n;
}

// Adds up one counter over every "counted: " line. With "counted: login 3, bad mail 2" and later
// "counted: login 4", "login" gives 7 and "bad mail" gives 2.
std::uint64_t contato(const std::string& log, const std::string& nome) {
    std::uint64_t somma = 0;
    std::istringstream righe(log);
    for (std::string riga; std::getline(righe, riga);) {
        const auto inizio = riga.find("counted: ");
        if (inizio == std::string::npos) continue;
        std::istringstream voci(riga.substr(inizio + 9));
        for (std::string voce; std::getline(voci >> std::ws, voce, ',');) {
            // The number follows the last space, so names may contain spaces themselves; the name
            // must match in full.
            const auto spazio = voce.rfind(' ');
            if (spazio != std::string::npos && voce.substr(0, spazio) == nome)
                somma += std::stoull(voce.substr(spazio + 1));
        }
    }
    return somma;
}

}  // namespace tizzo::prova
