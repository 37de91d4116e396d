/*
 * Turns the service's answers about challenges into records and works out what one player sees of
 * them. The list readers copy fields by position; the outcome functions take such a record, or the
 * close answer itself, and compare scores through punteggioNumero. No state is kept between calls.
 */
#include "challenge/sfide_dati.h"

#include <charconv>

namespace tizzo {

std::vector<SfidaInCorso> leggiSfideInCorso(const RispostaServizio* lista) {
    std::vector<SfidaInCorso> out;
    if (!lista) return out;
    // The braces fill the record in member order and each value is text, so reordering the
    // struct's members would swap fields without a compile error.
    for (const auto& e : lista->child)
        out.push_back({e.valore(1), e.valore(2), e.valore(5), e.valore(6)});
    return out;
}

std::vector<SfidaConclusa> leggiSfideConcluse(const RispostaServizio* lista) {
    std::vector<SfidaConclusa> out;
    if (!lista) return out;
    for (const auto& e : lista->child)
        out.push_back({e.valore(1), e.valore(2), e.valore(3), e.valore(4), e.valore(5), e.valore(6),
                       e.valore(9), e.valore(10)});
    return out;
}

std::vector<AmicoFacebook> leggiAmici(const RispostaServizio* lista) {
    std::vector<AmicoFacebook> out;
    if (!lista) return out;
    for (const auto& e : lista->child) out.push_back({e.valore(1), e.valore(2)});
    return out;
}

long long punteggioNumero(const std::string& text) {
    long long v = 0;
    const char* end = text.data() + text.size();
    // The whole text must be the number: "12a" stops before the end and gives 0, as do an empty
    // text and a value too large for long long.
    auto [p, ec] = std::from_chars(text.data(), end, v);
    return ec == std::errc() && p == end ? v : 0;
}

EsitoPassata esitoPassata(const SfidaConclusa& s, const std::string& userId) {
    EsitoPassata e;
    const bool primo = s.id1 == userId;
    const long long s1 = punteggioNumero(s.score1), s2 = punteggioNumero(s.score2);
    // An abandoned challenge ignores the scores: with "1", a player ahead 50 to 30 still loses.
    if (s.abbandono == "1")
        e.vinta = false;
    else if (s.abbandono == "2")
        e.vinta = true;
    else
        // A draw counts as won for whichever player looks at it.
        e.vinta = primo ? s1 >= s2 : s1 <= s2;
    e.frame = e.vinta ? 1 : 2;
    // A userId that matches neither id is treated as player 2, so player 1 becomes the opponent.
    e.idAvversario = primo ? s.id2 : s.id1;
    e.nickAvversario = primo ? s.nick2 : s.nick1;
    return e;
}

std::vector<RigaAttiva> righeAttive(const std::vector<SfidaInCorso>& ricevute,
                                    const std::vector<SfidaInCorso>& inviate) {
    std::vector<RigaAttiva> out;
    for (const auto& s : ricevute) out.push_back({s, true});
    for (const auto& s : inviate) out.push_back({s, false});
    return out;
}

}  // namespace tizzo

namespace tizzo {

std::optional<EsitoChiusura> esitoChiusura(const RispostaServizio& a, const std::string& userId) {
    EsitoChiusura e{0, 0, a.valore(6), a.valore(7), a.valore(4), a.valore(5)};
    const long long s1 = punteggioNumero(e.score1), s2 = punteggioNumero(e.score2);
    // A draw is won by whichever player closes it.
    if (userId == a.valore(2)) {
        e.side = 1;
        // At 10 to 10 both branches give kind 1.
        e.kind = s1 >= s2 ? 1 : 2;
    } else if (userId == a.valore(3)) {
        e.side = 2;
        e.kind = s2 >= s1 ? 1 : 2;
    } else {
        return std::nullopt;
    }
    return e;
}

}  // namespace tizzo
