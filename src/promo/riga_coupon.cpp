/*
 * Draws one coupon row and keeps its countdown. crea builds the scene objects and must come before
 * testo, attiva or tick, which use them; a coupon not yet active starts with its timer and text
 * hidden until attiva shows them. The owner drives the clock through tick, and what the row cannot
 * do itself goes out through `Azioni`: opening the picture, confirming an activation, reporting
 * that time is up.
 */
#include "promo/riga_coupon.h"

#include <algorithm>
#include <vector>

#include "platform/utf8.h"
#include "promo/formatta_tempo.h"
#include "promo/tasto_promo.h"
#include "shell/app.h"
#include "shell/online/connettivita.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kLenteX = -390, kTitoloX = -345, kAttivaX = 320, kTimerX = 215, kTempoX = 335;
constexpr double kTestoSize = 28;
// The title's room: from its left edge to short of the timer icon and the activate button.
constexpr double kTitoloLarghezza = 520;

double larghezza(App& app, const std::string& testo) {
    // Uses the font and size crea gives the title, so the measured width is that of the text
    // drawn.
    return app.stage.measurer().measure(app.stato.font, kTestoSize, testo).w;
}

// A title wider than its room ends in "…" where it is cut, on a character boundary, so it
// never runs under the buttons.
std::string titoloNellaRiga(App& app, const std::string& titolo) {
    const std::string t = qv_util::CodificaUTF8(titolo);
    if (larghezza(app, t) <= kTitoloLarghezza) return t;
    std::vector<std::size_t> fini;  // where each character ends
    for (std::size_t i = 0; i < t.size();) {
        // At least one byte is consumed per turn, so the loop ends even on malformed text, and the
        // clamp below keeps a sequence cut short from pointing past the end.
        const std::size_t n = std::max<std::size_t>(1, utf8SequenceAt(t, i));
        i = std::min(t.size(), i + n);
        fini.push_back(i);
    }
    auto conPuntini = [&](std::size_t caratteri) {
        // Spaces before the cut are dropped, so a cut after "Sconto " reads "Sconto…".
        std::string p = t.substr(0, caratteri ? fini[caratteri - 1] : 0);
        while (!p.empty() && p.back() == ' ') p.pop_back();
        return p + "\u2026";
    };
    // The most characters that still fit with the ellipsis.
    std::size_t lo = 0, hi = fini.size();
    while (lo < hi) {
        // Rounded up so that the range shrinks on each turn: with lo 3 and hi 4, mid is 4, while
        // rounding down would give 3 and `lo = mid` would loop for good. If nothing fits, lo stays
        // 0 and the ellipsis stands alone.
        const std::size_t mid = (lo + hi + 1) / 2;
        if (larghezza(app, conPuntini(mid)) <= kTitoloLarghezza)
            lo = mid;
        else
            hi = mid - 1;
    }
    return conPuntini(lo);
}

}  // namespace

const std::string& Coupon::campo(std::size_t n) const {
    // Static, so that an absent field can still be returned by reference.
    static const std::string vuoto;
    return n >= 1 && n <= campi.size() ? campi[n - 1] : vuoto;
}

long long Coupon::ore() const {
    // A validity that is absent or not a number counts as 0 hours.
    return numeroCampo(campo(10)).value_or(0);
}

RigaCoupon::RigaCoupon(App& app, Coupon coupon, long long tempo, int k, Azioni azioni)
    : app_(app), coupon_(std::move(coupon)), tempo_(tempo), k_(k), azioni_(std::move(azioni)) {}

const std::string& RigaCoupon::testo() const {
    return testo_->text();
}

// The listeners put in `scope` capture the row, so the scope has to be cleared before the row is
// destroyed. Setting the text can already call `scaduta`, at a time when the caller has not yet
// stored the row.
void RigaCoupon::crea(double x, double y, Scope& scope) {
    const auto& st = app_.stato;
    const std::string k = std::to_string(k_);
    gruppo_ = app_.stage.newGroup("promo_riga_" + k);
    gruppo_->x = x;
    gruppo_->y = y;
    qv_util::inserisciImg(app_, *gruppo_, "image/promo/promo_riga.png", 0, 0);
    lente_ = qv_util::inserisciImg(app_, *gruppo_, "image/promo/promo_lente.png", kLenteX, 0,
                                   "promo_lente_" + k);
    auto titolo = qv_util::testoSingolaRiga(app_, titoloNellaRiga(app_, coupon_.titolo()), st.font,
                                            kTitoloX, 25, Colour{1, 1, 1, 1}, "left", kTestoSize);
    titolo->name = "promo_titolo_" + k;
    gruppo_->insert(titolo);
    attivaTasto_ = qv_util::inserisciImg(app_, *gruppo_, "image/promo/promo_attiva.png", kAttivaX,
                                         0, "promo_attiva_" + k);
    timer_ = qv_util::inserisciImg(app_, *gruppo_, "image/promo/promo_timer.png", kTimerX, 0,
                                   "promo_timer_" + k);
    testo_ = qv_util::testoSingolaRiga(app_, "", st.font, kTempoX, 25, Colour{1, 0.85, 0.3, 1},
                                       "center", kTestoSize);
    testo_->name = "promo_tempo_" + k;
    gruppo_->insert(testo_);
    // 3. and 4.
    aggiornaTesto();
    timer_->visible = false;
    testo_->visible = false;

    auto bloccata = [this] { return azioni_.bloccata && azioni_.bloccata(); };
    scope += tastoPromo(app_, attivaTasto_, bloccata, [this] { chiediAttivazione(); });
    scope += tastoPromo(app_, lente_, bloccata, [this] {
        if (azioni_.apriImmagine) azioni_.apriImmagine(coupon_);
    });
    scope += testo_->addTouchListener([this](const TouchEvent& e) {
        if (e.phase == TouchPhase::Ended) mostraTempo();
        return true;
    });
    // 5.
    if (coupon_.attivo()) attiva();
}

void RigaCoupon::attiva() {
    attivata_ = true;
    // Ticks also run on rows not yet activated: one that started at -1 and sat on screen for 30
    // seconds stands at 29, and without the reset those seconds would be taken off the validity. A
    // coupon the service already lists as active keeps its clock.
    if (!coupon_.attivo() && tempo_ != 0 && coupon_.attivato().empty()) {
        // Activated here and now: the service's clock starts the validity at this moment,
        // so the countdown starts from the whole validity, never above it or already short.
        tempo_ = 0;
        aggiornaTesto();
    }
    attivaTasto_->visible = false;
    timer_->visible = true;
    testo_->visible = true;
}

void RigaCoupon::tick() {
    ++tempo_;
    aggiornaTesto();
}

std::string RigaCoupon::formattaTempo() {
    std::string t = testoCountdown(tempo_, coupon_.ore());
    if (!t.empty()) return t;
    if (azioni_.scaduta) azioni_.scaduta(*this);
    return kScaduto;
}

void RigaCoupon::aggiornaTesto() {
    testo_->setText(formattaTempo());
}

void RigaCoupon::chiediAttivazione() {
    const std::string ore = coupon_.campo(10);
    app_.platform.alerts.show(
        "Attiva la promozione",
        "Vieni nel Rovenza Grill che preferisci! Il buono sconto è valido per " + ore +
            " ore dall'attivazione. Non perdere tempo!",
        {"Annulla", "Conferma"}, [conferma = azioni_.confermaAttiva, id = coupon_.id()](int b) {
            // Buttons count from 1, so 2 is "Conferma". The callback and the id are copies, which
            // keeps this valid after the row is gone.
            if (b == 2 && conferma) conferma(id);
        });
}

void RigaCoupon::mostraTempo() {
    if (!attivata_) return;
    app_.platform.alerts.show(
        "Promozione gia Attiva",
        "Hai ancora " + formattaTempo() + " di tempo per utilizzare questa promozione.", {"OK"},
        [](int) {});
}

}  // namespace tizzo
