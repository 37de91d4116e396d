#pragma once

#include <string>

namespace tizzo::assets {

struct AudioTools {
    std::string lame = "lame";
    std::string espeak = "espeak-ng";
};

// Synthesizes the effects and the ambience, speaks the voice lines, and encodes every
// manifest sound as MP3 under outDir. Intermediate WAV files live in a private temporary
// folder that is removed afterwards. Throws std::runtime_error on any failure.
void writeSounds(const std::string& outDir, const AudioTools& tools, unsigned jobs);

}  // namespace tizzo::assets
