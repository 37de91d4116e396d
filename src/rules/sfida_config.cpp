/*
 * Writes a challenge as text and reads it back under strict checks. The text starts with
 * inizioStringaSfida, takes one recordSfida per order, each followed by "a", and is finished by
 * chiudiStringaSfida. Reading splits it into groups, fields and items, checks level and duration,
 * then passes each remaining group through leggiRecord to controllaOrdine, with the parameters of
 * that level. Inside these checks a reason is a text and an empty one means good; a single bad
 * record refuses the whole challenge.
 */
#include "rules/sfida_config.h"

#include <algorithm>
#include <set>

#include "rules/catalogo.h"
#include "rules/qv_testo.h"

namespace tizzo {

namespace {

// Meat, degree, drink count, drinks, side 1, side 2, toppings, side count, topping count:
// recordSfida and leggiRecord must agree on this order.
constexpr std::size_t kCampiRecord = 9;
constexpr int kTempoMassimo = 3600;

// {27, 29} with 'c' gives "27c29". An empty list gives an empty text, which numero refuses on the
// way back.
std::string unisci(const std::vector<int>& v, char sep) {
    std::string t;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i > 0) t += sep;
        t += std::to_string(v[i]);
    }
    return t;
}

// Digits only: no sign, no blank, no empty piece. Nine digits cannot overflow an int.
std::optional<int> numero(const std::string& t) {
    if (t.empty() || t.size() > 9) return std::nullopt;
    if (!std::all_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return std::nullopt;
    // The checks above leave one to nine digits, so stoi cannot throw here. Leading zeros pass:
    // "007" is 7.
    return std::stoi(t);
}

// 0 stands for an empty plate; controllaOrdine later allows it for side 1 only.
bool isContornoOZero(int id) {
    return id == 0 || isContorno(id);
}

bool offerto(const std::vector<int>& v, int id) {
    return std::find(v.begin(), v.end(), id) != v.end();
}

// The checks that keep an order playable and its tickets whole, as a drawn order is: only
// items the level's carousels offer, and a degree the grill can reach (no window ever
// matches degree 0, so such a cut could never be judged done).
std::string controllaOrdine(const Combinazione& c, const ParametriLivello& p) {
    if (!isCarne(c.carne)) return "no meat " + std::to_string(c.carne);
    if (!offerto(p.carni, c.carne)) return "meat " + std::to_string(c.carne) + " locked";
    if (c.cottura < 1 || c.cottura > 3) return "no degree " + std::to_string(c.cottura);
    if (c.nBibite < 1 || c.nBibite > 2 || static_cast<int>(c.bibite.size()) != c.nBibite)
        return "drink count";
    for (int b : c.bibite)
        if (!isBibita(b) || !offerto(p.bibite, b)) return "no such drink";
    // The size check above makes both indexes valid.
    if (c.nBibite == 2 && c.bibite[0] == c.bibite[1]) return "the same drink twice";
    if (!isContornoOZero(c.contorno1) || !isContornoOZero(c.contorno2)) return "no such side";
    for (int side : {c.contorno1, c.contorno2})
        if (side != 0 && !offerto(p.contorni, side))
            return "side " + std::to_string(side) + " locked";
    if (c.contorno2 == 0) return "no side on plate 2";
    if (c.contorno1 == c.contorno2) return "the same side twice";
    // With side 1 empty the order has one side, the one on plate 2; otherwise two.
    if (c.nContorni != (c.contorno1 == 0 ? 1 : 2)) return "side count";

    int messe = 0;
    std::set<int> diverse;
    for (int a : c.aggiunte) {
        if (a < 0 || a > 4) return "no topping " + std::to_string(a);
        if (a != 0) {
            ++messe;
            diverse.insert(a);
        }
    }
    // The set drops repeats, so equal sizes mean that no topping occurs twice: slots 2, 2, 0, 0
    // count two filled but one distinct, and are refused.
    if (c.nAggiunte != messe || static_cast<int>(diverse.size()) != messe) return "topping count";
    // An order without toppings is good with any side that passed so far.
    if (messe == 0) return "";
    // Two layouts are allowed: the dessert topping alone in the fourth slot, or toppings packed
    // from the first slot with no hole, so two toppings fill slots 1 and 2.
    if (c.contorno2 == kContornoAggiunta) {
        if (messe != 1 || c.aggiunte[3] != kAggiuntaDolce) return "dessert topping";
    } else if (c.contorno2 == kContornoAggiunte) {
        // Filled from slot 1 on: the ticket's picture is chosen by the first slot.
        for (int i = 0; i < 4; ++i)
            if ((c.aggiunte[i] != 0) != (i < messe)) return "topping slots";
    } else {
        return "toppings on a side that takes none";
    }
    return "";
}

// Fills errore on every refusal and leaves it empty on success.
std::optional<Combinazione> leggiRecord(const std::vector<std::vector<std::string>>& campi,
                                        const ParametriLivello& p, std::string& errore) {
    if (campi.size() != kCampiRecord) {
        errore = std::to_string(campi.size()) + " fields";
        return std::nullopt;
    }
    std::vector<std::vector<int>> n(kCampiRecord);
    for (std::size_t f = 0; f < kCampiRecord; ++f) {
        for (const auto& item : campi[f]) {
            auto v = numero(item);
            if (!v) {
                errore = "field " + std::to_string(f + 1) + ": \"" + item + "\"";
                return std::nullopt;
            }
            n[f].push_back(*v);
        }
        // The drinks and the toppings, counted from 0 here but from 1 in the messages. The other
        // fields must hold exactly one item, which makes the [0] reads below valid.
        const bool lista = f == 3 || f == 6;
        if (!lista && n[f].size() != 1) {
            errore = "field " + std::to_string(f + 1) + " holds a list";
            return std::nullopt;
        }
    }
    // Checked before the copy below, which writes into the four fixed slots of the order. The
    // length of the drink list is left to controllaOrdine.
    if (n[6].size() != 4) {
        errore = "topping slots";
        return std::nullopt;
    }
    Combinazione c;
    c.carne = n[0][0];
    c.cottura = n[1][0];
    c.nBibite = n[2][0];
    c.bibite = n[3];
    c.contorno1 = n[4][0];
    c.contorno2 = n[5][0];
    std::copy(n[6].begin(), n[6].end(), c.aggiunte.begin());
    c.nContorni = n[7][0];
    c.nAggiunte = n[8][0];
    errore = controllaOrdine(c, p);
    if (!errore.empty()) return std::nullopt;
    return c;
}

// Level and duration must be a bare number: "8b1" or "8c1" is refused.
std::optional<int> gruppoNumero(const std::vector<std::vector<std::string>>& g) {
    if (g.size() != 1 || g[0].size() != 1) return std::nullopt;
    return numero(g[0][0]);
}

}  // namespace

bool livelloSfidaValido(int livello) {
    return livello >= 1 && livello <= 10;
}

bool tempoSfidaOfferto(int tempo) {
    return std::find(kTempiSfida.begin(), kTempiSfida.end(), tempo) != kTempiSfida.end();
}

std::string inizioStringaSfida(int livello, int tempo) {
    return std::to_string(livello) + "a" + std::to_string(tempo) + "a";
}

// Meat 1 at degree 2 with drink 27 and only side 11 gives "1b2b1b27b0b11b0c0c0c0b1b0". Empty
// topping slots are written as 0, because the reader wants all four.
std::string recordSfida(const Combinazione& c) {
    const std::vector<int> aggiunte(c.aggiunte.begin(), c.aggiunte.end());
    return std::to_string(c.carne) + "b" + std::to_string(c.cottura) + "b" +
           std::to_string(c.nBibite) + "b" + unisci(c.bibite, 'c') + "b" +
           std::to_string(c.contorno1) + "b" + std::to_string(c.contorno2) + "b" +
           unisci(aggiunte, 'c') + "b" + std::to_string(c.nContorni) + "b" +
           std::to_string(c.nAggiunte);
}

// Removes the last character whatever it is, so a second call would cut into the last record.
void chiudiStringaSfida(std::string& sfida_stringa) {
    if (!sfida_stringa.empty()) sfida_stringa.pop_back();
}

// Empty pieces are kept, so a text still ending in "a" yields an extra group with one empty field,
// which leggiRecord refuses. Past the limit of split, the last group holds several records and
// fails the same way instead of being cut.
ArraySfida stringaToArray(const std::string& text) {
    ArraySfida gruppi;
    for (const auto& g : qv_util::split(text, 'a')) {
        auto& campi = gruppi.emplace_back();
        for (const auto& f : qv_util::split(g, 'b')) campi.push_back(qv_util::split(f, 'c'));
    }
    return gruppi;
}

std::optional<ConfigSfida> leggiStringaSfida(const std::string& text, std::string* errore) {
    std::string motivo;
    auto rifiuta = [&](std::string m) -> std::optional<ConfigSfida> {
        if (errore) *errore = std::move(m);
        return std::nullopt;
    };
    const ArraySfida gruppi = stringaToArray(text);
    // Level, duration and at least one record. A good result therefore has at least one order,
    // which the remainder in configFromString needs.
    if (gruppi.size() < 3) return rifiuta("no record");
    ConfigSfida cfg;
    auto livello = gruppoNumero(gruppi[0]);
    if (!livello || !livelloSfidaValido(*livello)) return rifiuta("level");
    auto tempo = gruppoNumero(gruppi[1]);
    // Any time in this range is read, not only the three of kTempiSfida.
    if (!tempo || *tempo < 1 || *tempo > kTempoMassimo) return rifiuta("duration");
    cfg.livello = *livello;
    cfg.tempo = *tempo;
    const ParametriLivello parametri = setLivelli(cfg.livello, false);
    for (std::size_t r = 2; r < gruppi.size(); ++r) {
        auto c = leggiRecord(gruppi[r], parametri, motivo);
        // Group 2 is the first record, so r - 1 counts records from 1.
        if (!c) return rifiuta("record " + std::to_string(r - 1) + ": " + motivo);
        cfg.ordini.push_back(std::move(*c));
    }
    if (errore) errore->clear();
    return cfg;
}

std::optional<Combinazione> configFromString(const std::string& text, int indiceSfida) {
    auto cfg = leggiStringaSfida(text);
    if (!cfg) return std::nullopt;
    const int n = static_cast<int>(cfg->ordini.size());
    // With 3 records, index 4 gives 3 % 3 = 0, the first order again. An index below 1 is taken as
    // 1.
    const int i = ((std::max(indiceSfida, 1) - 1) % n);
    return cfg->ordini[i];
}

// With 3 records, 2 leads to 3 and 3 leads to 1.
int indiceSfidaSuccessivo(int indiceSfida, int nRecordSfida) {
    return indiceSfida + 1 > nRecordSfida ? 1 : indiceSfida + 1;
}

}  // namespace tizzo
