/*
 * Fetches the player's coupons, turns the answer into rows and scrolls them inside a clipped
 * window. An answer fills `couponList` and `serverDate` in the app's shared state, and createPromo
 * rebuilds the rows from those two. A repeating timer advances the rows, and a row that runs out
 * calls back into scaduta, which can ask for a new list. Drag, wheel and the per-frame step share
 * `inerzia_` and `lista_->y`, which is 0 at the top and negative further down. crea must run
 * before getCouponList, because an answer inserts rows into the group made there.
 */
#include "promo/lista_coupon.h"

#include <algorithm>
#include <utility>

#include "promo/formatta_tempo.h"
#include "shell/app.h"
#include "shell/online/connettivita.h"
#include "shell/qv_util.h"

namespace tizzo {

namespace {

constexpr double kSogliaScroll = 400;
constexpr double kFondo = 380;
constexpr double kVelocitaMax = 40;

}  // namespace

ListaCoupon::ListaCoupon(App& app, Azioni azioni)
    : app_(app), azioni_(std::move(azioni)), inerzia_(kVelocitaMax) {}

// The timer and the listeners capture `this` or a row, so they go first, while the rows and groups
// still exist.
ListaCoupon::~ListaCoupon() {
    tick_.cancel();
    righeScope_.clear();
    scope_.clear();
}

void ListaCoupon::crea(Group& g, const std::shared_ptr<DisplayObject>& box, double x, double y) {
    finestra_ = app_.stage.newGroup("promo_finestra");
    finestra_->x = x;
    finestra_->y = y - kAltezza / 2;
    finestra_->clip = ClipRect{0, kAltezza / 2, kLarghezza, kAltezza};
    qv_util::inserisciImg(app_, *finestra_, "image/promo/promo_finestra.png", 0, kAltezza / 2,
                          "promo_vetro");
    lista_ = app_.stage.newGroup("promo_lista");
    finestra_->insert(lista_);
    g.insert(finestra_);
    scope_ += app_.loop.onFrame([this](double) { onEnterScroll(); });
    scope_ += box->addTouchListener([this](const TouchEvent& e) {
        trascina(e);
        return true;
    });
    scope_ += app_.loop.onWheel([this](const WheelEvent& e) { return rotella(e); });
    tick_ = app_.loop.after(kTickMs, [this] { onEnterTimer(); });
}

void ListaCoupon::getCouponList() {
    const auto& st = app_.stato;
    if (st.user_id.empty()) return;
    if (inCorso_) {
        ancora_ = true;
        return;
    }
    inCorso_ = true;
    richiesta_ = app_.servizio.chiama("servizio_getCouponList.aspx", {st.user_id},
                                      [this](const EsitoServizio& e) { rispostaLista(e); });
}

void ListaCoupon::rispostaLista(const EsitoServizio& e) {
    concluse_.push_back(std::move(richiesta_));
    inCorso_ = false;
    auto& st = app_.stato;
    // Emptied before the outcome is known, so a failed request leaves the page without rows.
    st.couponList.clear();
    if (!e.trasportoOk) {
        app_.checkRetePostError();
    } else if (e.valore(1) == "True") {
        st.serverDate = e.valore(2);
        if (const RispostaServizio* lista = e.figlio(3))
            for (const auto& voce : lista->child) {
                std::vector<std::string> campi;
                // A missing value becomes "" instead of being skipped: Coupon reads its fields by
                // position, and a gap would shift the ones after it.
                for (const auto& c : voce.child) campi.push_back(c.value.value_or(""));
                st.couponList.push_back(std::move(campi));
            }
    }
    // Taken and reset before the rebuild, because a row already out of time asks for the list from
    // inside createPromo. If that has started a request, the check on `inCorso_` keeps the
    // postponed one from being queued on top of it.
    const bool seguito = std::exchange(ancora_, false);
    createPromo();
    if (seguito && !inCorso_) getCouponList();
}

void ListaCoupon::createPromo() {
    // The row listeners hold raw pointers to the rows, so they are dropped before the rows are
    // destroyed.
    righeScope_.clear();
    for (auto& r : righe_) r->gruppo()->removeSelf();
    righe_.clear();
    const auto& st = app_.stato;
    const auto adesso = numeroCampo(st.serverDate);
    RigaCoupon::Azioni azioni;
    azioni.bloccata = azioni_.bloccata;
    azioni.apriImmagine = azioni_.apriImmagine;
    azioni.confermaAttiva = vita_.guarded([this](const std::string& id) { conferma(id); });
    azioni.scaduta = [this](RigaCoupon& r) { scaduta(r); };
    int k = 0;
    for (const auto& campi : st.couponList) {
        Coupon c{campi};
        // -1 stands for a coupon with no activation time. Otherwise this is the time since
        // activation: a `serverDate` of 5000 and an activation at 4400 give 600.
        long long tempo = -1;
        if (!c.attivato().empty())
            tempo =
                static_cast<long long>(adesso.value_or(0)) - numeroCampo(c.attivato()).value_or(0);
        auto riga = std::make_unique<RigaCoupon>(app_, std::move(c), tempo, ++k, azioni);
        // Row centres fall at 37.5, 112.5, 187.5 and so on. crea also has to precede the testo()
        // check below, which reads the text object it makes.
        riga->crea(0, kPasso / 2 + kPasso * (k - 1), righeScope_);
        lista_->insert(riga->gruppo());
        if (riga->testo() != kScaduto) scaduteRicaricate_.erase(riga->coupon().id());
        righe_.push_back(std::move(riga));
    }
    // The new list may be shorter than the old one, so the kept scroll position is brought back
    // into range.
    lista_->y = limita(lista_->y);
}

void ListaCoupon::onEnterTimer() {
    concluse_.clear();
    for (auto& r : righe_) r->tick();
    tick_ = app_.loop.after(kTickMs, [this] { onEnterTimer(); });
}

void ListaCoupon::scaduta(const RigaCoupon& riga) {
    if (scaduteRicaricate_.insert(riga.coupon().id()).second) getCouponList();
}

void ListaCoupon::conferma(const std::string& id) {
    // Found again by id, since the list may have been rebuilt while the alert was open. The row
    // switches at once, without waiting for the service's answer.
    for (auto& r : righe_)
        if (r->coupon().id() == id) {
            r->attiva();
            break;
        }
    activeCopupon(id);
    std::string titolo;
    for (const auto& campi : app_.stato.couponList) {
        Coupon c{campi};
        if (c.id() == id) titolo = c.titolo();
    }
    app_.analyticsFC("Promo", "Attivazione promozione", "Attivazione promozione - " + titolo);
}

void ListaCoupon::activeCopupon(const std::string& id) {
    if (app_.stato.user_id.empty()) return;
    attivazioni_ +=
        app_.servizio.chiama("servizio_activeCoupon.aspx", {id}, [this](const EsitoServizio& e) {
            if (!e.trasportoOk) app_.checkRetePostError();
        });
}

double ListaCoupon::scrollY() const {
    return lista_ ? lista_->y : 0;
}

double ListaCoupon::limita(double y) const {
    // Eight rows are 600 high, so y stays between -220 and 0. Three rows give a lower bound of
    // 155, above the top; applying the upper bound last brings that back to 0.
    y = std::max(y, -altezzaContenuto() + kFondo);
    return std::min(y, 0.0);
}

void ListaCoupon::onEnterScroll() {
    if (altezzaContenuto() <= kSogliaScroll) return;
    double y = lista_->y;
    const double v = inerzia_.velocity();
    // A step that would reach or pass the top is not taken, and neither is one that starts at the
    // bottom; the velocity still decays.
    if (y + v < 0 && y > -altezzaContenuto() + kFondo) y += v;
    inerzia_.decay();
    lista_->y = limita(y);
}

void ListaCoupon::trascina(const TouchEvent& e) {
    if (app_.stato.inpausa || altezzaContenuto() <= kSogliaScroll) return;
    if (e.phase == TouchPhase::Began) {
        yInizio_ = lista_->y;
        ultimoY_ = e.y;
    }
    // Measured from the start of the touch, not added up move by move, so a drag pushed past an
    // end and back stays aligned with the finger.
    lista_->y = limita(yInizio_ + (e.y - e.yStart));
    if (e.phase == TouchPhase::Moved) inerzia_.follow(e.y - ultimoY_);
    ultimoY_ = e.y;
}

bool ListaCoupon::rotella(const WheelEvent& e) {
    const auto& st = app_.stato;
    if (st.inpausa || st.inpausaBack || altezzaContenuto() <= kSogliaScroll) return false;
    if (azioni_.bloccata && azioni_.bloccata()) return false;
    // At the bottom the coasting step holds the list still; a turn back up starts it again.
    const double fondo = -altezzaContenuto() + kFondo;
    // With eight rows the bottom is -220, so the list moves to -219, where onEnterScroll applies
    // the velocity again.
    if (e.dy > 0 && lista_->y <= fondo) lista_->y = fondo + 1;
    inerzia_.wheel(e.dy);
    return true;
}

}  // namespace tizzo
