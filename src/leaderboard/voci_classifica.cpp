#include "leaderboard/voci_classifica.h"

#include <charconv>

namespace tizzo {

namespace {

constexpr double kPassoRiga = 45;
constexpr double kPrimaRiga = 200;
// Far more ranks than any board sends; keeps a hostile rank from placing a row at a
// coordinate the renderer cannot hold.
constexpr long kRankMassimo = 100000;

}  // namespace

VoceClassifica leggiVoceClassifica(const RispostaServizio& e) {
    return {e.valore(2), e.valore(3), e.valore(4)};
}

VoceClassificaSfide leggiVoceClassificaSfide(const RispostaServizio& e) {
    return {e.valore(1), e.valore(3), e.valore(4), e.valore(5), e.valore(6), e.valore(7)};
}

std::vector<VoceClassifica> righeClassifica(const RispostaServizio& answer) {
    std::vector<VoceClassifica> out;
    if (const auto* lista = answer.figlio(1))
        for (const auto& e : lista->child)
            if (auto v = leggiVoceClassifica(e); v.score != "0") out.push_back(std::move(v));
    return out;
}

std::vector<VoceClassificaSfide> righeClassificaSfide(const RispostaServizio& answer) {
    std::vector<VoceClassificaSfide> out;
    if (const auto* lista = answer.figlio(1))
        for (const auto& e : lista->child)
            if (auto v = leggiVoceClassificaSfide(e); v.valore != "0") out.push_back(std::move(v));
    return out;
}

std::optional<VoceClassifica> propriaClassifica(const RispostaServizio& answer) {
    const auto* e = answer.figlio(2);
    if (!e) return std::nullopt;
    auto v = leggiVoceClassifica(*e);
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
    auto [p, ec] = std::from_chars(rank.data(), end, r);
    if (ec != std::errc() || p != end || r < 1 || r > kRankMassimo) return std::nullopt;
    return static_cast<double>(r - 1) * kPassoRiga + kPrimaRiga;
}

int aspettoClassifica(int qualeClassifica, int tipoConcorsoAttivo) {
    if (qualeClassifica == 0) return 1;
    return tipoConcorsoAttivo == 2 ? 3 : 2;
}

}  // namespace tizzo
