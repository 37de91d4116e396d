/*
 * Turns a board answer into entries of plain text and finds the line each one stands on. Child 1
 * holds the list and child 2 the own entry; both are read by the same field mappers, and primeVoci
 * applies one limit and one zero filter to both boards. Values stay as received, except that
 * yRigaClassifica parses the rank to compute a position.
 */
#include "leaderboard/voci_classifica.h"

#include <algorithm>
#include <charconv>

namespace tizzo {

namespace {

constexpr double kPassoRiga = 45;
constexpr double kPrimaRiga = 200;
// Far more ranks than any board sends; keeps a hostile rank from placing a row at a
// coordinate the renderer cannot hold.
constexpr long kRankMassimo = 100000;

// The first kVociMassime entries of the list, read by `leggi`, without those whose `zero`
// field is the text "0".
template <typename Voce, typename Leggi>
std::vector<Voce> primeVoci(const RispostaServizio& answer, Leggi leggi, std::string Voce::*zero) {
    std::vector<Voce> out;
    const auto* lista = answer.figlio(1);
    if (!lista) return out;
    // The limit counts entries read, not rows kept: 100 entries with 10 zeros among them give 90
    // rows, and entry 101 is not looked at to fill the gap.
    const std::size_t n = std::min(lista->child.size(), kVociMassime);
    for (std::size_t k = 0; k < n; ++k)
        if (auto v = leggi(lista->child[k]); v.*zero != "0") out.push_back(std::move(v));
    return out;
}

}  // namespace

VoceClassifica leggiVoceClassifica(const RispostaServizio& e) {
    return {e.valore(2), e.valore(3), e.valore(4)};
}

// The rank is field 1 here but field 3 in a general entry, and field 2 is not read.
VoceClassificaSfide leggiVoceClassificaSfide(const RispostaServizio& e) {
    return {e.valore(1), e.valore(3), e.valore(4), e.valore(5), e.valore(6), e.valore(7)};
}

std::vector<VoceClassifica> righeClassifica(const RispostaServizio& answer) {
    return primeVoci<VoceClassifica>(answer, leggiVoceClassifica, &VoceClassifica::score);
}

std::vector<VoceClassificaSfide> righeClassificaSfide(const RispostaServizio& answer) {
    return primeVoci<VoceClassificaSfide>(answer, leggiVoceClassificaSfide,
                                          &VoceClassificaSfide::valore);
}

std::optional<VoceClassifica> propriaClassifica(const RispostaServizio& answer) {
    const auto* e = answer.figlio(2);
    if (!e) return std::nullopt;
    auto v = leggiVoceClassifica(*e);
    // Both must be empty to count as absent; an entry with a rank but no nick is kept.
    if (v.nick.empty() && v.rank.empty()) return std::nullopt;
    return v;
}

std::optional<VoceClassificaSfide> propriaClassificaSfide(const RispostaServizio& answer) {
    const auto* e = answer.figlio(2);
    if (!e) return std::nullopt;
    auto v = leggiVoceClassificaSfide(*e);
    if (v.nick.empty() && v.rank.empty()) return std::nullopt;
    return v;
}

std::optional<double> yRigaClassifica(const std::string& rank) {
    long r = 0;
    const char* end = rank.data() + rank.size();
    // The whole text must be the number: "12a" stops before the end and "abc" is an error, so
    // neither gets a line. Rank 3 gives 2 * 45 + 200 = 290.
    auto [p, ec] = std::from_chars(rank.data(), end, r);
    if (ec != std::errc() || p != end || r < 1 || r > kRankMassimo) return std::nullopt;
    return static_cast<double>(r - 1) * kPassoRiga + kPrimaRiga;
}

int aspettoClassifica(int qualeClassifica, int tipoConcorsoAttivo) {
    if (qualeClassifica == 0) return 1;
    return tipoConcorsoAttivo == 2 ? 3 : 2;
}

}  // namespace tizzo
