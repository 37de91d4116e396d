// The replay log's decoder on any input: no crash, and a log it accepts encodes again to a
// log that decodes to the same thing.
#include "fuzz_input.h"
#include "rules/replay/replay_log.h"

using namespace tizzo;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    const auto log = replay::decode(data, size, &why);
    if (!log) {
        fuzz::require(!why.empty(), "a refusal says why");
        return 0;
    }
    fuzz::require(log->events.size() <= replay::kMaxEvents, "bounded event count");
    fuzz::require(log->endFrame <= replay::kMaxFrames, "bounded game length");
    std::uint32_t last = 0;
    for (const auto& e : log->events) {
        fuzz::require(e.frame >= last && e.frame <= log->endFrame, "frames in order, to the end");
        last = e.frame;
    }
    const auto again = replay::encode(*log);
    fuzz::require(replay::decode(again) == log, "encodes again to the same log");
    return 0;
}
