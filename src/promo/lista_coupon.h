#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "platform/handle.h"
#include "platform/scene.h"
#include "promo/riga_coupon.h"
#include "service/esito_servizio.h"
#include "shell/scroll_inertia.h"

namespace tizzo {

class App;

// The coupon list of the promotions page: the list request, the rows, the one-second tick
// and the scrolling window.
//
// A coupon the service still lists as active after its time would, row by row and tick by
// tick, ask for the list again without end. So at most one list request is in flight (a
// reload asked meanwhile is made once after its answer), and a coupon whose countdown runs
// out reloads the list once; it may reload again only after an answer gave it time left.
class ListaCoupon {
public:
    static constexpr double kTickMs = 1000;
    static constexpr double kPasso = 75;
    static constexpr double kLarghezza = 880;
    static constexpr double kAltezza = 400;

    struct Azioni {
        std::function<bool()> bloccata;  // a coupon picture is open
        std::function<void(const Coupon&)> apriImmagine;
    };

    ListaCoupon(App& app, Azioni azioni);
    ~ListaCoupon();
    ListaCoupon(const ListaCoupon&) = delete;
    ListaCoupon& operator=(const ListaCoupon&) = delete;

    // The clipped window centred at (x, y), the drag listener on `box`, the per-frame scroll
    // step and the tick.
    void crea(Group& g, const std::shared_ptr<DisplayObject>& box, double x, double y);
    void getCouponList();

    const std::vector<std::unique_ptr<RigaCoupon>>& righe() const { return righe_; }
    bool richiestaInCorso() const { return inCorso_; }
    double scrollY() const;

private:
    void rispostaLista(const EsitoServizio& e);
    void createPromo();
    void onEnterTimer();
    void onEnterScroll();
    void trascina(const TouchEvent& e);
    bool rotella(const WheelEvent& e);
    double altezzaContenuto() const { return static_cast<double>(righe_.size()) * kPasso; }
    double limita(double y) const;
    void conferma(const std::string& id);
    void activeCopupon(const std::string& id);
    void scaduta(const RigaCoupon& riga);

    App& app_;
    Azioni azioni_;
    Scope scope_;
    Scope righeScope_;
    Scope attivazioni_;
    Handle richiesta_;
    // Handles of answered requests, dropped later, never inside their own answer.
    std::vector<Handle> concluse_;
    bool inCorso_ = false;
    bool ancora_ = false;
    std::set<std::string> scaduteRicaricate_;
    TimerHandle tick_;
    std::vector<std::unique_ptr<RigaCoupon>> righe_;
    std::shared_ptr<Group> finestra_, lista_;
    ScrollInertia inerzia_;
    double yInizio_ = 0, ultimoY_ = 0;
    // Alerts outlive the page: their answers check this first.
    Liveness vita_;
};

}  // namespace tizzo
