/*
 * Expands a small table of phrases into a list of speech settings, two entries per phrase, built
 * on the first call and shared by later ones. The returned reference stays valid until the
 * program's static objects are destroyed.
 */
#include "voice_lines.h"

namespace tizzo::assets {

const std::vector<VoiceLine>& voiceLines() {
    static const std::vector<VoiceLine> lines = [] {
        struct Words {
            const char* stem;
            const char* text;
            int speed;  // the urging lines are said faster
        };
        const Words words[] = {
            {"Continua", "Continua!", 165},
            {"Muoviti", "Muoviti!", 185},
            {"NonCiSiamo", "Non ci siamo!", 160},
            {"SeiUnFumaro", "Sei un Fumaro!", 160},
            {"StannoAspettando", "Stanno aspettando!", 175},
            {"TroppoLento", "Troppo lento!", 170},
            {"VaiVai", "Vai vai!", 190},
        };
        std::vector<VoiceLine> out;
        for (const Words& w : words) {
            out.push_back({w.stem, w.text, "it+m3", w.speed, 42});
            // The suffix keeps the two stems distinct, and the pace follows the table: 165 becomes
            // 180.
            out.push_back({std::string(w.stem) + "_2", w.text, "it+f2", w.speed + 15, 62});
        }
        return out;
    }();
    return lines;
}

}  // namespace tizzo::assets
