#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "admin/verbo.h"
#include "config/settings_file.h"
#include "core/configurazione.h"
#include "core/contatori.h"
#include "core/limiti_richieste.h"
#include "core/log.h"
#include "core/orologio.h"
#include "core/pool_db.h"
#include "core/salute_storage.h"
#include "domain/classifiche.h"
#include "domain/stato_concorso.h"
#include "facebook/facebook_verifier.h"
#include "feed/avviso_commit.h"
#include "feed/coda_push.h"
#include "feed/lettore_cambi.h"
#include "house/house_settings.h"
#include "house/house_worker.h"
#include "http/parametri.h"
#include "http/server_http.h"
#include "replay/replay_pool.h"
#include "replay/replay_settings.h"
#include "storage/blocco_esclusivo.h"
#include "storage/connessione_db.h"
#include "storage/migrazioni.h"
#include "storage/postgres_storage.h"

using namespace tizzo::server;

namespace {

const char* kUso =
    "usage: tizzo-server --db DATABASE --listen HOST:PORT [--settings FILE] [--media DIR]\n"
    "                    [--test-clock] [--db-workers N] [--db-readers N] [--io-threads N]\n"
    "                    [--rate-limit RULE=COUNT/SECONDS]... [--report-seconds N]\n"
    "                    [--max-connections N] [--max-connections-per-address N]\n"
    "                    [--request-timeout SECONDS] [--idle-timeout SECONDS]\n"
    "                    [--trusted-proxy ADDRESS[/BITS]]...\n"
    "       tizzo-server admin --db DATABASE VERB ...   (tizzo-server admin --help)\n"
    "  --db          a SQLite file, or a PostgreSQL connection string postgresql://…\n"
    "                (with pool_mode=transaction behind pgbouncer in transaction mode)\n"
    "  --listen      address to serve; port 0 takes a free port\n"
    "  --settings    the game's settings file (score_suffix signs the scores)\n"
    "  --media       folder of the contest and coupon pictures (shared by every server of\n"
    "                a PostgreSQL database; else the media_dir setting)\n"
    "  --test-clock  put the database on the test clock that `admin clock advance` moves,\n"
    "                for every server of it (tests only)\n"
    "  --rate-limit  per client address, e.g. login=20/600 (rules: login, getdatauser,\n"
    "                elimina_account, closesfida (failed handles), checkuserfb)\n"
    "  --report-seconds  how often counted refusals are logged (60)\n"
    "  --max-connections  open connections in all (50000, fewer when the descriptor limit\n"
    "                is lower); at the limit the longest idle one makes room\n"
    "  --max-connections-per-address  from one client address (256)\n"
    "  --request-timeout  to send a whole request (10 s); --idle-timeout  between the\n"
    "                requests of a keep-alive connection (30 s)\n"
    "  --trusted-proxy  a load balancer (or block of them) whose X-Forwarded-For names the\n"
    "                client the per-address limits count; the header of anyone else is ignored\n";

// Thousands of keep-alive connections need as many descriptors: the soft limit is raised
// to the hard one, and what it allows is returned.
std::size_t alzaLimiteFile() {
    rlimit r{};
    if (getrlimit(RLIMIT_NOFILE, &r) != 0) return 1024;
    if (r.rlim_cur < r.rlim_max) {
        r.rlim_cur = r.rlim_max;
        setrlimit(RLIMIT_NOFILE, &r);
        getrlimit(RLIMIT_NOFILE, &r);
    }
    return static_cast<std::size_t>(r.rlim_cur);
}

// What the command line sets.
struct OpzioniServer {
    Configurazione config;
    std::string listen, settings;
    // One I/O thread per core: each has its own listening socket and serves reads from memory.
    long long workers = 0, readers = 4,
              io = std::max<long long>(1, std::thread::hardware_concurrency()), rapporto = 60;
    OpzioniHttp http;
    bool connessioniDate = false;
    decltype(LimitiRichieste::predefinite()) regole = LimitiRichieste::predefinite();
};

// Reads the options into `o`; an exit status when the run ends here (--help, a bad option).
std::optional<int> leggiOpzioni(int argc, char** argv, OpzioniServer& o) {
    auto positivo = [](const std::string& v, long long max) {
        return intero(v, 1, max).value_or(0);
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto valore = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << a << " needs a value\n" << kUso;
                std::exit(2);
            }
            return argv[++i];
        };
        if (a == "--db")
            o.config.db = valore();
        else if (a == "--listen")
            o.listen = valore();
        else if (a == "--settings")
            o.settings = valore();
        else if (a == "--media")
            o.config.media = valore();
        else if (a == "--test-clock")
            o.config.orologioDiProva = true;
        else if (a == "--db-workers")
            o.workers = intero(valore(), 1, 64).value_or(-1);
        else if (a == "--db-readers")
            o.readers = intero(valore(), 1, 64).value_or(0);
        else if (a == "--rate-limit") {
            auto regola = LimitiRichieste::leggiRegola(valore());
            if (!regola || !o.regole.contains(regola->first)) {
                std::cerr << "--rate-limit needs RULE=COUNT/SECONDS with a known rule\n" << kUso;
                return 2;
            }
            auto& r = o.regole[regola->first];  // the rule keeps its clock
            r.quante = regola->second.quante;
            r.secondi = regola->second.secondi;
        } else if (a == "--report-seconds")
            o.rapporto = intero(valore(), 1, 86400).value_or(0);
        else if (a == "--max-connections") {
            o.http.connessioniMax = static_cast<std::size_t>(positivo(valore(), 10'000'000));
            o.connessioniDate = true;
        } else if (a == "--max-connections-per-address")
            o.http.perIndirizzoMax = static_cast<std::size_t>(positivo(valore(), 10'000'000));
        else if (a == "--request-timeout")
            o.http.richiesta = std::chrono::seconds(positivo(valore(), 3600));
        else if (a == "--idle-timeout")
            o.http.inattivita = std::chrono::seconds(positivo(valore(), 3600));
        else if (a == "--trusted-proxy") {
            if (!o.http.proxyFidati.aggiungi(valore())) {
                std::cerr << "--trusted-proxy needs an IP address or ADDRESS/BITS\n" << kUso;
                return 2;
            }
        } else if (a == "--io-threads")
            o.io = intero(valore(), 1, 64).value_or(0);
        else if (a == "--help" || a == "-h") {
            std::cout << kUso;
            return 0;
        } else {
            std::cerr << "unknown option: " << a << "\n" << kUso;
            return 2;
        }
    }
    return std::nullopt;
}

// Reads the settings file into `config`; an exit status when the run ends here.
std::optional<int> leggiImpostazioni(const std::string& settings, Configurazione& config) {
    tizzo::SettingsValues valori;
    if (!settings.empty() && !tizzo::readSettingsFile(settings, valori, logRiga)) {
        std::cerr << "cannot read the settings file\n";
        return 1;
    }
    auto valore = [&](const char* chiave) { return tizzo::settingValue(valori, chiave); };
    config.suffissoPunteggio = valore("score_suffix");
    // The pictures' folder: one every server of a cluster reaches (a shared mount).
    if (config.media.empty()) config.media = valore("media_dir");
    const FacebookSettings facebook{valore("facebook_tokens_file"), valore("facebook_app_id"),
                                    valore("facebook_app_secret")};
    std::string problemaCasa;
    if (!readHouseSettings(valori, config.house, problemaCasa)) {
        std::cerr << "tizzo-server: " << problemaCasa << "\n";
        return 2;
    }
    if (!readReplaySettings(valori, config.replay, problemaCasa)) {
        std::cerr << "tizzo-server: " << problemaCasa << "\n";
        return 2;
    }
    config.facebook = facebookVerifierFrom(facebook);
    if (!config.facebook)
        logRiga(
            "no facebook token verifier set (facebook_tokens_file, or facebook_app_id and "
            "facebook_app_secret): Facebook sign-in and linking will be refused");
    if (config.suffissoPunteggio.empty())
        logRiga("no score_suffix set: every score will be refused");
    if (const std::string problem = replaySetupProblem(config.replay); !problem.empty())
        logRiga(problem);
    return std::nullopt;
}

// Each connection is a descriptor; the database files, the pictures being read and the
// reserve need some more: the connection limit is lowered to what the descriptors allow.
void limitaConnessioni(OpzioniServer& o) {
    const std::size_t descrittori = alzaLimiteFile();
    const std::size_t margine = 64 + 4 * static_cast<std::size_t>(o.workers + o.readers);
    const std::size_t possibili = descrittori > 2 * margine ? descrittori - margine : margine;
    if (o.http.connessioniMax > possibili) {
        if (o.connessioniDate)
            logRiga("--max-connections lowered to " + std::to_string(possibili) +
                    " by the descriptor limit " + std::to_string(descrittori) +
                    " (raise ulimit -n)");
        o.http.connessioniMax = possibili;
    }
    logRiga("connections: at most " + std::to_string(o.http.connessioniMax) + ", " +
            std::to_string(o.http.perIndirizzoMax) + " per address (descriptor limit " +
            std::to_string(descrittori) + ")");
}

// The logs being replayed live in the service's own folder: beside a SQLite database, or one
// of this process's own in the temporary folder for PostgreSQL.
std::filesystem::path cartellaReplay(const Configurazione& config, bool postgres) {
    if (!postgres) return config.db.string() + "-replays";
    std::string modello =
        (std::filesystem::temp_directory_path() / "tizzo-replays-XXXXXX").string();
    if (!mkdtemp(modello.data()))
        throw std::runtime_error("cannot make a folder for the replays' logs");
    return modello;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "admin") == 0) return mainAdmin(argc - 1, argv + 1);

    OpzioniServer opzioni;
    if (auto fine = leggiOpzioni(argc, argv, opzioni)) return *fine;
    auto& config = opzioni.config;
    auto& listen = opzioni.listen;
    auto& settings = opzioni.settings;
    auto& workers = opzioni.workers;
    auto& readers = opzioni.readers;
    auto& io = opzioni.io;
    auto& rapporto = opzioni.rapporto;
    auto& http = opzioni.http;
    auto& regole = opzioni.regole;
    // One writer on SQLite, whose writers only wait for each other; PostgreSQL takes several.
    const bool postgres = ePostgres(config.db.string());
    if (workers == 0) workers = postgres ? 4 : 1;
    auto duepunti = listen.rfind(':');
    auto porta = duepunti == std::string::npos ? std::nullopt
                                               : intero(listen.substr(duepunti + 1), 0, 65535);
    if (config.db.empty() || !porta || workers <= 0 || readers == 0 || io == 0 || rapporto == 0 ||
        http.connessioniMax == 0 || http.perIndirizzoMax == 0 || http.richiesta.count() == 0 ||
        http.inattivita.count() == 0) {
        std::cerr << kUso;
        return 2;
    }
    std::string host = listen.substr(0, duepunti);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);

    if (auto fine = leggiImpostazioni(settings, config)) return *fine;

    limitaConnessioni(opzioni);
    // A closed standard output (the play script reads only the first line) is no reason to die.
    signal(SIGPIPE, SIG_IGN);
    try {
        // A second server of a SQLite file would keep a board index of its own and serve
        // stale boards; the servers of a PostgreSQL database share it.
        std::optional<BloccoEsclusivo> blocco;
        if (!postgres) blocco.emplace(config.db);
        Orologio orologio(config.orologioDiProva);
        Classifiche classifiche(config.house.onGeneralBoard, config.replay.boardVerifiedOnly);
        // The operator's change signal is a file beside a SQLite database; on PostgreSQL the
        // contest poll is answered from the database.
        if (!postgres) classifiche.osserva(config.db);
        Contatori contatori;
        LimitiRichieste limiti(regole, contatori);
        SaluteStorage salute;
        {
            const auto db = apriStorage(config.db.string());
            applicaMigrazioni(*db);
            orologio.annuncia(*db);
        }
        // The servers of one PostgreSQL database count each address once, all together.
        if (postgres)
            limiti.condividi(std::make_unique<SecchiDatabase>(apriStorage(config.db.string())));
        config.replays = std::make_shared<ReplayPool>(
            config.replay, cartellaReplay(config, postgres),
            [&] { return apriStorage(config.db.string()); }, orologio);
        StatoConcorso concorso(postgres ? "" : Classifiche::fileSegnale(config.db),
                               postgres || orologio.diProva());
        // With several instances on one database a player's own entry is read from it.
        classifiche.proprioDalDatabase(postgres);
        // The boards load in the background from here on; submissions do not wait for it.
        CodePush code([segnale = postgres ? std::string() : Classifiche::fileSegnale(config.db)] {
            return Classifiche::timbroSegnale(segnale);
        });
        LettoreCambi lettore(apriStorage(config.db.string()),
                             {.carica = [&](Storage& db) { classifiche.carica(db); },
                              .controlla = [&](Storage& db) { classifiche.allinea(db); },
                              .applica = [&](const auto& c) { classifiche.applica(c); },
                              .pota = [&](std::int64_t prima) { classifiche.potaRimossi(prima); },
                              .push = &code});
        lettore.avvia();
        const auto pushScritte = [&] {
            code.commitLocale();
            lettore.sveglia();
        };
        PoolDb pool(
            {static_cast<std::size_t>(workers), static_cast<std::size_t>(readers), !postgres},
            [&](bool lettura) -> std::unique_ptr<Storage> {
                // A commit that stored a push reaches the device queues before its answer.
                return std::make_unique<StorageConAvviso>(apriStorage(config.db.string(), lettura),
                                                          pushScritte);
            },
            orologio, config, classifiche, limiti, contatori, {}, &concorso,
            postgres ? nullptr : &code, &salute);
        http.filiIo = static_cast<std::size_t>(io);
        http.rapporto = std::chrono::seconds(rapporto);
        HouseWorker casa(config, orologio, pushScritte);
        // On PostgreSQL the operator's tools and the other instances store pushes this
        // instance hears of only through the feed: the database answers the push feed there.
        const Memoria memoria{classifiche, concorso, config.replays.get(),
                              postgres ? nullptr : &code, &salute};
        ServerHttp server(pool, memoria, limiti, contatori, http);
        auto presa = server.ascolta(host, static_cast<std::uint16_t>(*porta));
        std::string mostra = host.find(':') != std::string::npos ? "[" + host + "]" : host;
        server.servi([&] {
            std::printf("listening http://%s:%u/\n", mostra.c_str(), static_cast<unsigned>(presa));
            std::fflush(stdout);
        });
        // Work already queued still commits; its answers have nowhere to go.
        pool.ferma();
        lettore.ferma();
        casa.stop();
        config.replays->stop();
        if (auto r = contatori.rapporto(); !r.empty()) logRiga("counted: " + r);
        if (postgres)
            logRiga("write transactions run again after a race: " +
                    std::to_string(PostgresStorage::riesecuzioni()));
        logRiga("stopped");
    } catch (const std::exception& e) {
        std::cerr << "tizzo-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
