#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "service/risposta_servizio.h"

namespace tizzo::prova {

// The real `tizzo-server` on a free loopback port with a fresh database, for black-box
// tests. Answers are read back with the game's own parser, so client and service agree.
// The database is a SQLite file in the test's folder, or, when TIZZO_TEST_PG names a
// PostgreSQL cluster (a connection string, or TIZZO_TEST_PG_FILE a file holding one), a
// database of its own made there for the test and dropped after it.
class ServizioDiProva {
public:
    struct Opzioni {
        bool orologioDiProva = true;
        std::string suffisso = "s3gr3t0!";
        // A scripted Facebook token table (`tokenFacebook` adds to it); false: no verifier.
        bool verificatoreFacebook = true;
        // More `key = value` lines for the settings file.
        std::string impostazioni{};
        // Given to the server after the harness's own (which lift every rate limit far
        // above what a test sends), so a test's `--rate-limit` wins.
        std::vector<std::string> argomenti = {};
        // Another harness's db(): this server is a second one of that PostgreSQL database
        // (the other harness keeps and drops it).
        std::string database{};
    };
    using Coppie = std::vector<std::pair<std::string, std::string>>;
    struct RispostaHttp {
        int stato = 0;
        std::string corpo;
        std::map<std::string, std::string> intestazioni;  // names in lower case
    };

    ServizioDiProva();
    explicit ServizioDiProva(Opzioni opzioni);
    ~ServizioDiProva();
    ServizioDiProva(const ServizioDiProva&) = delete;
    ServizioDiProva& operator=(const ServizioDiProva&) = delete;

    // "rovenza/E?" + the pairs, each value encoded as the client encodes it.
    static std::string indirizzo(const std::string& endpoint, const Coppie& parametri = {});

    RispostaHttp get(const std::string& target);  // target without the leading "/"
    RispostaHttp post(const std::string& target, const std::string& corpo,
                      const std::string& tipo = "");
    // The same from another loopback address (e.g. "127.0.0.2"), as another client.
    RispostaHttp getDa(const std::string& origine, const std::string& target);
    // … with these header lines (in order; a name may repeat).
    RispostaHttp getDa(const std::string& origine, const std::string& target,
                       const Coppie& intestazioni);
    RispostaHttp postDa(const std::string& origine, const std::string& target,
                        const std::string& corpo);
    RispostaServizio chiamaDa(const std::string& origine, const std::string& endpoint,
                              const Coppie& parametri = {});
    // GET of a catalogue endpoint, parsed; an answer that does not parse gives an empty
    // element named "unparsed" (the test then fails on what it reads).
    RispostaServizio chiama(const std::string& endpoint, const Coppie& parametri = {});

    // `tizzo-server admin --db DB args…`; its standard output goes to `out`.
    int admin(const std::vector<std::string>& args, std::string* out = nullptr);

    // The score signature the game computes.
    std::string firma(long long punteggio) const;
    // A Facebook access token the service's scripted verifier accepts for this Facebook id.
    std::string tokenFacebook(const std::string& idfb);
    // Makes the scripted verifier accept this token for this Facebook id.
    void accettaTokenFacebook(const std::string& idfb, const std::string& token);
    // A registered account (short form, consents given); returns its id.
    std::string registra(const std::string& mail, const std::string& nick,
                         const std::string& token = "");

    // Adds lines to the settings file; a later key wins, from the next start on.
    void aggiungiImpostazioni(const std::string& righe);

    void ferma();             // SIGTERM and wait
    void uccidi();            // SIGKILL and wait
    void avvia();             // (again) on the same database
    std::string log() const;  // everything the server wrote on standard error

    const std::filesystem::path& cartella() const { return dir_; }
    // What the server's --db is: the SQLite file or the PostgreSQL connection string.
    const std::string& db() const { return db_; }
    // Whether the tests run on PostgreSQL (TIZZO_TEST_PG or TIZZO_TEST_PG_FILE).
    static bool suPostgres();
    const std::filesystem::path& media() const { return media_; }
    // Puts a placeholder picture at `relativo` in the media folder (the admin verbs refuse
    // a picture that is not there).
    void immagine(const std::string& relativo);
    std::uint16_t porta() const { return porta_; }
    static std::filesystem::path binario();

private:
    Opzioni opzioni_;
    std::filesystem::path dir_, media_, settings_, tokenFb_;
    std::string db_, nomePg_;  // nomePg_: the test's own PostgreSQL database
    pid_t pid_ = -1;
    std::uint16_t porta_ = 0;
};

// A first sign-in's parameters as the client sends them, no device.
inline ServizioDiProva::Coppie parametriLogin(const std::string& mail, const std::string& nick) {
    return {{"mail", mail},
            {"nick", nick},
            {"fase", "1"},
            {"privacy", "0"},
            {"consenso_newsletter", "0"},
            {"deviceToken", ""},
            {"deviceType", "0"},
            {"udid", ""}};
}

// How many times `testo` occurs in a server's log (one request line each, for "GET NAME ").
int righeCon(const std::string& log, const std::string& testo);
// What the log's `counted:` lines add up to for one name, e.g. "rate limit login".
std::uint64_t contato(const std::string& log, const std::string& nome);

}  // namespace tizzo::prova
