// The challenge text reader on any input: no crash, and a text it accepts holds only orders
// the level can play, which read back the same once written again.
#include <algorithm>

#include "fuzz_input.h"
#include "rules/ordini.h"
#include "rules/sfida_config.h"

using namespace tizzo;

namespace {

bool offers(const std::vector<int>& items, int id) {
    return std::find(items.begin(), items.end(), id) != items.end();
}

}  // namespace

// The text is rebuilt from the parsed values and not compared with the input, so different
// spellings of the same challenge are fine as long as their values agree.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string t = fuzz::text(data, size);
    (void)stringaToArray(t);
    std::string why;
    // The reason is collected on this reading because the refusal branch requires it to be filled.
    const auto cfg = leggiStringaSfida(t, &why);
    if (!cfg) {
        fuzz::require(!why.empty(), "a refusal says why");
        fuzz::require(!configFromString(t, 1), "configFromString agrees with the reader");
        return 0;
    }
    fuzz::require(!cfg->ordini.empty(), "an accepted text has a record");
    fuzz::require(cfg->livello >= 1 && cfg->livello <= 10, "level 1-10");
    const ParametriLivello p = setLivelli(cfg->livello, false);
    std::string again = inizioStringaSfida(cfg->livello, cfg->tempo);
    for (std::size_t i = 0; i < cfg->ordini.size(); ++i) {
        const Combinazione& c = cfg->ordini[i];
        fuzz::require(offers(p.carni, c.carne), "the level offers the meat");
        fuzz::require(c.cottura >= 1 && c.cottura <= 3, "a degree the grill reaches");
        // Plate 2 must have a side, while 0 on plate 1 stands for no side and passes.
        fuzz::require(c.contorno2 != 0 && offers(p.contorni, c.contorno2), "plate 2's side");
        fuzz::require(c.contorno1 == 0 || offers(p.contorni, c.contorno1), "plate 1's side");
        // Records are joined by "a" with none before the first, since the header comes straight
        // before it.
        if (i > 0) again += "a";
        again += recordSfida(c);
    }
    const auto back = leggiStringaSfida(again);
    fuzz::require(back.has_value(), "the text written again is accepted");
    fuzz::require(
        back->livello == cfg->livello && back->tempo == cfg->tempo && back->ordini == cfg->ordini,
        "and reads back the same");
    const int n = static_cast<int>(cfg->ordini.size());
    // Gives an index from 1 to 2000 that varies with the input size. With 3 records, index 4 must
    // return record (4 - 1) % 3 = 0, the first again.
    const int index = static_cast<int>(size % 2000) + 1;
    fuzz::require(
        configFromString(t, index) == cfg->ordini[static_cast<std::size_t>((index - 1) % n)],
        "the record of an index wraps round");
    return 0;
}
