// The strict readers of profile values on any file content: what they accept is exactly
// the decimal text of the number, blank around it aside.
#include "fuzz_input.h"
#include "shell/plain_values.h"

using namespace tizzo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string t = fuzz::text(data, size);
    const auto id = plainId(t);
    const auto count = plainCount(t);
    if (id) {
        fuzz::require(!id->empty() && id->size() <= 18, "an id of 1-18 digits");
        fuzz::require(id->find_first_not_of("0123456789") == std::string::npos, "digits only");
        fuzz::require(id->size() == 1 || (*id)[0] != '0', "no leading zero");
        fuzz::require(t.find(*id) != std::string::npos, "taken from the text");
        fuzz::require(plainId(*id) == id, "an id reads back as itself");
    }
    if (count) {
        fuzz::require(id.has_value(), "a count is also a plain number");
        fuzz::require(*count >= 0 && std::to_string(*count) == *id, "the count's own digits");
    }
    return 0;
}
