/*
 * Builds the lines of both boards as scene groups, placing the children from the left and right
 * edges the caller passes. The general line sends rank and score through creaNumero and the nick
 * through testo; the challenge line is text throughout, its three middle columns centred by
 * colonnaSfide. Groups are returned unattached: the caller sets their y and inserts them.
 */
#include "leaderboard/righe_classifica.h"

#include "shell/app.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kPassoCifra = 20;
constexpr double kCorpoTesto = 26;
// testoSingolaRiga raises a text by 25; this puts its centre on the line.
constexpr double kCentroTesto = 25;

const Colour kArancio{1, 0.62, 0.11};
const Colour kBianco{1, 1, 1};
const Colour kGrigio{0.78, 0.78, 0.78};

std::shared_ptr<Text> testo(App& app, const std::string& s, double x, Colour c,
                            const std::string& align) {
    return qv_util::testoSingolaRiga(app, s, "", x, kCentroTesto, c, align, kCorpoTesto);
}

}  // namespace

// Columns are measured back from the right edge alone: with destra at 600, k from 1 to 3 gives
// 225, 320 and 415.
double colonnaSfide(int k, double, double destra) {
    // Wide enough apart for the header's headings ("GIOCATE", "VINTE", "PERSE").
    return destra - 470 + k * 95;
}

std::shared_ptr<Group> rigaClassifica(App& app, const VoceClassifica& v, double sinistra,
                                      double destra) {
    auto g = app.stage.newGroup();
    auto rank = creaNumero(app, v.rank, "tipo4", 1, kPassoCifra);
    rank->x = sinistra + kPassoCifra / 2;
    g->insert(rank);
    g->insert(testo(app, v.nick, sinistra + 90, kBianco, "left"));
    auto score = creaNumero(app, v.score, "tipo1", -1, kPassoCifra);
    score->x = destra;
    g->insert(score);
    return g;
}

std::shared_ptr<Group> rigaClassificaSfide(App& app, const VoceClassificaSfide& v, double sinistra,
                                           double destra) {
    auto g = app.stage.newGroup();
    g->insert(testo(app, v.rank, sinistra, kArancio, "left"));
    g->insert(testo(app, v.nick, sinistra + 70, kBianco, "left"));
    const std::string* cifre[] = {&v.cifra1, &v.cifra2, &v.cifra3};
    // k starts at 1 because colonnaSfide counts columns from 1; the array needs k - 1.
    for (int k = 1; k <= 3; ++k)
        g->insert(testo(app, *cifre[k - 1], colonnaSfide(k, sinistra, destra), kGrigio, "center"));
    g->insert(testo(app, v.valore, destra, kGrigio, "right"));
    return g;
}

}  // namespace tizzo
