#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "platform/handle.h"
#include "platform/scene.h"
#include "service/servizio.h"

namespace tizzo {

class App;

// A coupon's picture opened full screen over the promotions page; while it is open the
// page's row buttons and its back button do nothing.
class ImmaginePromo {
public:
    static constexpr double kRitardoChiusuraMs = 100;

    explicit ImmaginePromo(App& app) : app_(app) {}
    ~ImmaginePromo();
    ImmaginePromo(const ImmaginePromo&) = delete;
    ImmaginePromo& operator=(const ImmaginePromo&) = delete;

    // Pictures go on top of `g`.
    void crea(Group& g) { livello_ = &g; }
    // Fetches the picture (a path below "rovenza/") and shows it when it arrives; a picture
    // that does not arrive leaves the page as it was.
    void apri(const std::string& percorso);
    bool aperta() const { return aperta_; }

private:
    void imgLoaded(const ImmagineScaricata& s);
    void esciPromo() { aperta_ = false; }

    App& app_;
    Group* livello_ = nullptr;
    bool aperta_ = false;
    Handle richiesta_, tocco_;
    std::vector<Handle> concluse_;
    std::shared_ptr<Image> img_;
    TimerHandle chiusura_;
};

}  // namespace tizzo
