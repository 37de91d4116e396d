#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/scene.h"

namespace tizzo {

class App;

// One coupon as the list answer gives it, its values by position.
struct Coupon {
    std::vector<std::string> campi;

    const std::string& campo(std::size_t n) const;  // from 1; "" when absent
    const std::string& id() const { return campo(1); }
    const std::string& attivato() const { return campo(4); }
    bool attivo() const { return campo(5) == "1"; }
    const std::string& titolo() const { return campo(6); }
    const std::string& immagine() const { return campo(8); }
    long long ore() const;
};

// One row of the coupon list: strip, title, activate and magnifier buttons, timer icon and
// countdown. Its clock is `tempo`, the seconds since activation on the service's clock.
class RigaCoupon {
public:
    struct Azioni {
        std::function<bool()> bloccata;  // a picture is open
        // The player confirmed the activation of the coupon with this id. The alert may be
        // answered after the row is gone, so this must not reach the row itself.
        std::function<void(const std::string&)> confermaAttiva;
        std::function<void(const Coupon&)> apriImmagine;
        std::function<void(RigaCoupon&)> scaduta;  // the countdown just showed "Scaduto"
    };

    RigaCoupon(App& app, Coupon coupon, long long tempo, int k, Azioni azioni);

    const std::shared_ptr<Group>& gruppo() const { return gruppo_; }
    const Coupon& coupon() const { return coupon_; }
    long long tempo() const { return tempo_; }
    bool attivata() const { return attivata_; }
    const std::string& testo() const;

    void crea(double x, double y, Scope& scope);
    void attiva();
    // One second more on the row's clock.
    void tick();

private:
    // The countdown text for the row's clock; "Scaduto" once the time is over.
    std::string formattaTempo();
    void aggiornaTesto();
    void chiediAttivazione();
    void mostraTempo();

    App& app_;
    Coupon coupon_;
    long long tempo_;
    int k_;
    Azioni azioni_;
    bool attivata_ = false;
    std::shared_ptr<Group> gruppo_;
    std::shared_ptr<Image> attivaTasto_, lente_, timer_;
    std::shared_ptr<Text> testo_;
};

}  // namespace tizzo
