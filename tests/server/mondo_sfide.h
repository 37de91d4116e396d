/*
 * Registers players through the service's own endpoints and reads back the pushes held for their
 * devices. The token given at registration is the one the push reader asks with later.
 */
#pragma once

#include <string>
#include <vector>

#include "db_di_prova.h"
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
    // Stays 0 when the list is empty, so the second call then moves past nothing.
    std::string ultimo = "0";
    if (const auto* lista = r.figlio(2))
        for (const auto& v : lista->child) {
            out.emplace_back(v.valore(2), v.valore(3));
            ultimo = v.valore(1);
        }
    s.chiama("push_feed.aspx", {{"token", token}, {"after", ultimo}});
    return out;
}

}  // namespace tizzo::prova
