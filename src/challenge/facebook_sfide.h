#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/handle.h"
#include "platform/services.h"
#include "service/esito_servizio.h"
#include "service/servizio.h"

namespace tizzo {

class App;

// The friends of a Graph "me/friends" answer that the friend check sends: nothing when the
// text is not a JSON object or its summary counts no friends.
std::optional<std::vector<AmicoDaControllare>> amiciDaGraph(const std::string& text);

// The challenge page's Facebook part: links the account to Facebook and asks the service
// which friends play. The page gets the friend-check answer through `amiciTrovati`.
class FacebookSfide {
public:
    FacebookSfide(App& app, std::function<void()> svuotaAmici,
                  std::function<void(const EsitoServizio&)> amiciTrovati);

    // On opening: installs the handler and, for a linked account, loads the friends.
    void avvia();
    // The Facebook button.
    void tocco();
    void fbconnect_sfide(const FacebookEvent& e);
    void updatefb(const std::string& facebookId);
    void checkuserfb(const std::vector<AmicoDaControllare>& amici);

    int contaLoginFb() const { return contaLoginFb_; }

private:
    void accedi();

    App& app_;
    std::function<void()> svuotaAmici_;
    std::function<void(const EsitoServizio&)> amiciTrovati_;
    int contaLoginFb_ = 0;
    Handle ascolto_;
    Scope richieste_;
};

}  // namespace tizzo
