/*
 * Turns the state of a game into text, looked up by field name. One table maps each name to a
 * small reader; campoGioco runs the reader that matches and campiGioco lists the names. The
 * readers go through the public const views of Gioco, so reading a field changes nothing in the
 * game's own members.
 */
#include "game/gioco_campi.h"

#include <functional>
#include <map>

#include "game/gioco.h"
#include "rules/sfida_config.h"

namespace tizzo {

namespace {

using Lettore = std::function<std::string(const Gioco&)>;

std::string flag(bool b) {
    return b ? "true" : "false";
}

// Joins the numbers with commas: 3, 0, 5 becomes "3,0,5", and an empty list gives an empty string.
// The test on t works as a first-element check because to_string never returns empty text.
std::string numeri(const auto& v) {
    std::string t;
    for (const auto& x : v) {
        if (!t.empty()) t += ',';
        t += std::to_string(x);
    }
    return t;
}

// There is no default label, so a compiler with switch warnings on can point out a mode added to
// the enum but not here. The "?" is reached only by a value outside the four cases.
const char* nomeModo(ModoGioco m) {
    switch (m) {
        case ModoGioco::Classico:
            return "classico";
        case ModoGioco::GrillMix:
            return "grillmix";
        case ModoGioco::Sfidante:
            return "sfidante";
        case ModoGioco::Sfidato:
            return "sfidato";
    }
    return "?";
}

// Built on the first call and shared by later ones. The readers capture nothing and take the game
// as an argument, so the table stays valid from one game to the next. A new field needs only a new
// entry here.
const std::map<std::string, Lettore>& lettori() {
    static const std::map<std::string, Lettore> m = {
        {"serviti", [](const Gioco& g) { return std::to_string(g.partita().serviti); }},
        {"clientiObiettivo",
         [](const Gioco& g) { return std::to_string(g.partita().clientiObiettivo); }},
        {"orologio", [](const Gioco& g) { return std::to_string(g.partita().orologio); }},
        {"indiceSfida", [](const Gioco& g) { return std::to_string(g.partita().indiceSfida); }},
        {"nRecordSfida", [](const Gioco& g) { return std::to_string(g.partita().nRecordSfida); }},
        {"primoOrdine", [](const Gioco& g) { return flag(g.partita().primoOrdine); }},
        {"bloccoCambio", [](const Gioco& g) { return flag(g.partita().bloccoCambio); }},
        {"tendinaAperta", [](const Gioco& g) { return flag(g.partita().tendinaAperta); }},
        {"tendinaCliccabile", [](const Gioco& g) { return flag(g.partita().tendinaCliccabile); }},
        {"piattoScelto", [](const Gioco& g) { return std::to_string(g.partita().piattoScelto); }},
        {"secondiInattivo",
         [](const Gioco& g) { return std::to_string(g.partita().secondiInattivo); }},
        {"carneScelta", [](const Gioco& g) { return std::to_string(g.oggetti().carneScelta); }},
        {"carnePosata", [](const Gioco& g) { return flag(g.oggetti().carnePosata); }},
        {"cotturaFinita", [](const Gioco& g) { return flag(g.oggetti().cotturaFinita); }},
        {"inCottura", [](const Gioco& g) { return flag(g.oggetti().inCottura); }},
        {"cotturaGiusta", [](const Gioco& g) { return flag(g.oggetti().cotturaGiusta); }},
        {"cottureMixOk",
         [](const Gioco& g) {
             std::string t;
             // One digit per element in array order, without separators: true, false, true, true
             // reads "1011".
             for (bool b : g.oggetti().cottureMixOk) t += b ? '1' : '0';
             return t;
         }},
        {"tagliErrati", [](const Gioco& g) { return std::to_string(g.oggetti().tagliErrati); }},
        {"contornoPiatto1",
         [](const Gioco& g) { return std::to_string(g.oggetti().contornoPiatto1); }},
        {"contornoPiatto2",
         [](const Gioco& g) { return std::to_string(g.oggetti().contornoPiatto2); }},
        {"aggiunteScelte", [](const Gioco& g) { return numeri(g.oggetti().aggiunteScelte); }},
        {"versando",
         [](const Gioco& g) {
             std::string t;
             for (bool b : g.oggetti().versando) t += b ? '1' : '0';
             return t;
         }},
        {"frameCottura", [](const Gioco& g) { return std::to_string(g.frameCottura()); }},
        {"modo", [](const Gioco& g) { return std::string(nomeModo(g.modo())); }},
        {"finita", [](const Gioco& g) { return flag(g.finita()); }},
        {"giudizio",
         [](const Gioco& g) {
             // Worked out afresh at each read from what is prepared at that moment, so it can be
             // asked before serving and adds no points. Three hits out of four read "3/4".
             auto j = g.giudizioOrdine();
             return std::to_string(j.colpi) + "/" + std::to_string(j.possibili);
         }},
        {"ordine", [](const Gioco& g) { return recordSfida(g.combinazione()); }},
        {"tagliMix", [](const Gioco& g) { return numeri(g.combinazione().tagliMix); }},
        {"cottureMix", [](const Gioco& g) { return numeri(g.combinazione().cottureMix); }},
        {"pezziTagliere", [](const Gioco& g) { return std::to_string(g.pezziTagliere()); }},
    };
    return m;
}

}  // namespace

// An unknown name gives nullopt, which keeps it apart from a known field whose text is empty.
std::optional<std::string> campoGioco(const Gioco& g, const std::string& nome) {
    auto it = lettori().find(nome);
    if (it == lettori().end()) return std::nullopt;
    return it->second(g);
}

// The names come out in the map's sorted order, not in the order they are written above:
// aggiunteScelte first, versando last.
std::vector<std::string> campiGioco() {
    std::vector<std::string> v;
    for (const auto& [nome, _] : lettori()) v.push_back(nome);
    return v;
}

}  // namespace tizzo
