#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/handle.h"
#include "platform/scene.h"

namespace tizzo {

class App;

// The rows of the challenge lists, each centred on (0, 0): a strip 740 wide with its
// buttons. The buttons' listeners go into `scope`.
struct AzioniRiga {
    std::function<void()> principale;  // challenge, play or rematch
    std::function<void()> lascia;      // active rows only
};

std::shared_ptr<Group> creaLineaNuova(App& app, Scope& scope, const std::string& nome,
                                      const std::string& nomeBottone, AzioniRiga azioni);
// kind 1 = sent (its play button does nothing), 2 = received.
std::shared_ptr<Group> creaLineaAttiva(App& app, Scope& scope, const std::string& nick, int kind,
                                       const std::string& idSfida, AzioniRiga azioni);
// The rematch button is there only for the exact text "True".
std::shared_ptr<Group> creaLineaPassata(App& app, Scope& scope, const std::string& nick,
                                        int resultFrame, const std::string& rematchFlag, int k,
                                        AzioniRiga azioni);

}  // namespace tizzo
