#pragma once

#include <sqlite3.h>

#include <string>
#include <vector>

#include "servizio_di_prova.h"

namespace tizzo::prova {

// Level 8, 120 s, two orders: what a real challenger's game writes.
inline const std::string kConfigSfida =
    "8a120a3b2b1b28b0b13b0c0c0c0b1b0a5b2b1b27b22b16b3c1c0c0b2b2";

struct Giocatore {
    std::string id, nick, mail, token;
};

inline Giocatore nuovoGiocatore(ServizioDiProva& s, const std::string& nick, bool conToken = true) {
    Giocatore g{"", nick, nick + "@esempio.it", conToken ? "tok-" + nick : ""};
    g.id = s.registra(g.mail, g.nick, g.token);
    return g;
}

// The device's pending pushes: (extra, text) each; reading acknowledges them.
inline std::vector<std::pair<std::string, std::string>> pushDi(ServizioDiProva& s,
                                                               const std::string& token) {
    std::vector<std::pair<std::string, std::string>> out;
    auto r = s.chiama("push_feed.aspx", {{"token", token}, {"after", "0"}});
    std::string ultimo = "0";
    if (const auto* lista = r.figlio(2))
        for (const auto& v : lista->child) {
            out.emplace_back(v.valore(2), v.valore(3));
            ultimo = v.valore(1);
        }
    s.chiama("push_feed.aspx", {{"token", token}, {"after", ultimo}});
    return out;
}

// Every row of every table, as text: two dumps are equal when the database did not change.
inline std::string dumpDb(const std::filesystem::path& db) {
    sqlite3* h = nullptr;
    std::string out;
    if (sqlite3_open_v2(db.c_str(), &h, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(h);
        return "cannot open";
    }
    std::vector<std::string> tables;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(h, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name", -1,
                       &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const auto& t : tables) {
        out += "[" + t + "]\n";
        const std::string sql = "SELECT * FROM \"" + t + "\" ORDER BY 1";
        sqlite3_prepare_v2(h, sql.c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const auto* v = sqlite3_column_text(st, c);
                out += v ? reinterpret_cast<const char*>(v) : "NULL";
                out += '|';
            }
            out += '\n';
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(h);
    return out;
}

}  // namespace tizzo::prova
