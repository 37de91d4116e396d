#pragma once

#include <string>
#include <vector>

namespace tizzo::assets {

// One spoken line: the file stem under audio/, the words, and the espeak-ng voice settings.
struct VoiceLine {
    std::string stem;
    std::string text;
    std::string voice;  // espeak-ng voice with variant, e.g. "it+m3"
    int speed;          // words per minute
    int pitch;          // 0-99
};

// The seven lines in two variants each: variant 1 a low male voice, variant 2 a
// brighter female one, each line with its own pace.
const std::vector<VoiceLine>& voiceLines();

}  // namespace tizzo::assets
