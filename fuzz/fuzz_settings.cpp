// The settings reader on any file content: no crash, and a byte-order mark in front changes
// nothing.
#include "fuzz_input.h"
#include "platform/log.h"
#include "platform/settings.h"

using namespace tizzo;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setLogSink([](const std::string&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string mark = "\xEF\xBB\xBF";
    const std::string t = fuzz::text(data, size);
    // Only one mark is skipped: a text of its own that starts with one is another text.
    if (t.starts_with(mark)) return 0;
    Settings plain, marked;
    plain.loadText(t);
    marked.loadText(mark + t);
    // The keys the app reads, and the first key of the text, whatever it is.
    std::string first = t.substr(0, t.find('='));
    for (const std::string& key :
         {std::string("link_servizi"), std::string("score_suffix"), first}) {
        const std::string v = plain.get(key, "\x01");
        fuzz::require(v == marked.get(key, "\x01"), "the mark changes nothing");
        if (v != "\x01" && !v.empty()) {
            fuzz::require(v.front() != ' ' && v.back() != ' ' && v.back() != '\r', "trimmed");
        }
    }
    return 0;
}
