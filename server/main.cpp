#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "admin/verbo.h"
#include "core/configurazione.h"
#include "core/log.h"
#include "core/orologio.h"
#include "core/pool_db.h"
#include "domain/classifiche.h"
#include "facebook/facebook_verifier.h"
#include "http/parametri.h"
#include "house/house_settings.h"
#include "house/house_worker.h"
#include "http/server_http.h"
#include "platform/settings.h"
#include "storage/migrazioni.h"
#include "storage/sqlite_storage.h"

using namespace tizzo::server;

namespace {

const char* kUso =
    "usage: tizzo-server --db FILE --listen HOST:PORT [--settings FILE] [--media DIR]\n"
    "                    [--test-clock] [--db-workers N] [--io-threads N]\n"
    "       tizzo-server admin --db FILE VERB ...   (tizzo-server admin --help)\n"
    "  --listen      address to serve; port 0 takes a free port\n"
    "  --settings    the game's settings file (score_suffix signs the scores)\n"
    "  --media       folder of the contest and coupon pictures\n"
    "  --test-clock  let `admin clock advance` move this server's clock (tests only)\n";

// Thousands of keep-alive connections need as many descriptors.
void alzaLimiteFile() {
    rlimit r{};
    if (getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur < r.rlim_max) {
        r.rlim_cur = r.rlim_max;
        setrlimit(RLIMIT_NOFILE, &r);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "admin") == 0) return mainAdmin(argc - 1, argv + 1);

    Configurazione config;
    std::string listen, settings;
    long long workers = 4, io = 2;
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
            config.db = valore();
        else if (a == "--listen")
            listen = valore();
        else if (a == "--settings")
            settings = valore();
        else if (a == "--media")
            config.media = valore();
        else if (a == "--test-clock")
            config.orologioDiProva = true;
        else if (a == "--db-workers")
            workers = intero(valore(), 1, 64).value_or(0);
        else if (a == "--io-threads")
            io = intero(valore(), 1, 64).value_or(0);
        else if (a == "--help" || a == "-h") {
            std::cout << kUso;
            return 0;
        } else {
            std::cerr << "unknown option: " << a << "\n" << kUso;
            return 2;
        }
    }
    auto duepunti = listen.rfind(':');
    auto porta = duepunti == std::string::npos ? std::nullopt
                                               : intero(listen.substr(duepunti + 1), 0, 65535);
    if (config.db.empty() || !porta || workers == 0 || io == 0) {
        std::cerr << kUso;
        return 2;
    }
    std::string host = listen.substr(0, duepunti);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);

    FacebookSettings facebook;
    std::string problemaCasa;
    bool casaLetta = true;
    auto leggiFacebook = [&](const auto& s) {
        facebook = {s.get("facebook_tokens_file"), s.get("facebook_app_id"),
                    s.get("facebook_app_secret")};
        casaLetta = readHouseSettings(s, config.house, problemaCasa);
    };
    if (!settings.empty()) {
        tizzo::Settings s;
        if (!s.loadFile(settings)) {
            std::cerr << "cannot read the settings file\n";
            return 1;
        }
        config.suffissoPunteggio = s.get("score_suffix");
        leggiFacebook(s);
    } else {
        config.suffissoPunteggio = tizzo::Settings().get("score_suffix");
        leggiFacebook(tizzo::Settings());
    }
    if (!casaLetta) {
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

    alzaLimiteFile();
    // A closed standard output (the play script reads only the first line) is no reason to die.
    signal(SIGPIPE, SIG_IGN);
    try {
        Orologio orologio(config.orologioDiProva);
        Classifiche classifiche(config.house.onGeneralBoard);
        {
            SqliteStorage db(config.db);
            applicaMigrazioni(db);
            orologio.annuncia(db);
            classifiche.carica(db);
        }
        PoolDb pool(
            static_cast<std::size_t>(workers),
            [&] { return std::make_unique<SqliteStorage>(config.db); }, orologio, config,
            classifiche);
        HouseWorker casa(config, orologio);
        ServerHttp server(pool, static_cast<std::size_t>(io));
        auto presa = server.ascolta(host, static_cast<std::uint16_t>(*porta));
        std::string mostra = host.find(':') != std::string::npos ? "[" + host + "]" : host;
        server.servi([&] {
            std::printf("listening http://%s:%u/\n", mostra.c_str(), static_cast<unsigned>(presa));
            std::fflush(stdout);
        });
        // Work already queued still commits; its answers have nowhere to go.
        pool.ferma();
        casa.stop();
        logRiga("stopped");
    } catch (const std::exception& e) {
        std::cerr << "tizzo-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
