// The web service's answer parser on any body: no crash, no unbounded walk, and the parsed
// tree keeps the rules the handlers rely on (no text of white space alone, success only on
// an exact "True").
#include "fuzz_input.h"
#include "service/risposta_servizio.h"

using namespace tizzo;

namespace {

bool onlyWhite(const std::string& s) {
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

void check(const RispostaServizio& r, int depth) {
    fuzz::require(depth <= 65, "the walk is bounded");
    if (r.value) fuzz::require(!onlyWhite(*r.value), "white space alone is no text");
    for (std::size_t k = 1; k <= r.child.size(); ++k) {
        fuzz::require(r.figlio(k) == &r.child[k - 1], "children by position");
        check(r.child[k - 1], depth + 1);
    }
    fuzz::require(r.figlio(r.child.size() + 1) == nullptr, "no child past the last");
    fuzz::require(r.successo() == (r.valore(1) == "True"), "success is exactly True");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (auto r = parseRisposta(fuzz::text(data, size))) check(*r, 0);
    return 0;
}
