#pragma once

#include <optional>
#include <string>

namespace tizzo::server {

// The consent and regulation pages the game opens in the browser, whole HTML documents.

std::string privacyPage();             // consent 1: the account and the game's services
std::string privacyCommercialePage();  // consent 2: news and offers
std::string privacyContestPage();      // the personal data a contest collects

// What a regulation page says about its contest.
struct ContestFacts {
    long long number = 0;
    int type = 1;          // 1 and 3 collect the player's data, 2 does not
    std::string from, to;  // dates as the operator gave them; either may be empty
    bool running = false;
};

// The regulation of contest `number`; `facts` is empty when no such contest was ever held,
// and the page then says so.
std::string regolamentoPage(long long number, const std::optional<ContestFacts>& facts);

}  // namespace tizzo::server
