/*
 * Turns synthesized samples and spoken lines into MP3 files in two stages. Sample data is written
 * to temporary WAV files at once, while speech and encoding are only queued as commands. The set
 * of outputs is checked against the manifest before any command starts, so a mismatch costs no
 * encoding time. Speech then runs before encoding, because the encoder reads the WAV files that
 * speech writes.
 */
#include "audio_pack.h"

#include <cstdlib>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <vector>

#include "manifest.h"
#include "process.h"
#include "sound_effects.h"
#include "voice_lines.h"

namespace tizzo::assets {
namespace {

namespace fs = std::filesystem;

class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the trailing X characters in place, so it needs this writable string,
        // which afterwards holds the real path.
        std::string pattern = (fs::temp_directory_path() / "tizzo-assets-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    ~TempDir() {
        // The error_code overload reports failure without throwing, which matters in a destructor
        // that may run during unwinding.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

Command encode(const AudioTools& tools, const fs::path& wav, const fs::path& mp3, int kbps) {
    return {tools.lame, "--quiet", "--resample",         "44.1",       "-m",
            "m",        "-b",      std::to_string(kbps), wav.string(), mp3.string()};
}

}  // namespace

void writeSounds(const std::string& outDir, const AudioTools& tools, unsigned jobs) {
    // Must outlive both runCommands calls, since the queued commands hold paths into this folder.
    const TempDir tmp;
    const fs::path audio = fs::path(outDir) / "audio";
    fs::create_directories(audio);

    std::set<std::string> made;
    std::vector<Command> speak, encodes;
    for (const auto& [stem, samples] : synthEffects()) {
        const fs::path wav = tmp.path() / (stem + ".wav");
        writeWav(wav.string(), samples);
        encodes.push_back(encode(tools, wav, audio / (stem + ".mp3"), 96));
        made.insert("audio/" + stem + ".mp3");
    }
    {
        const fs::path wav = tmp.path() / "Ambience.wav";
        writeWav(wav.string(), synthAmbience());
        encodes.push_back(encode(tools, wav, audio / "Ambience.mp3", 128));
        made.insert("audio/Ambience.mp3");
    }
    for (const VoiceLine& v : voiceLines()) {
        const fs::path wav = tmp.path() / (v.stem + ".wav");
        speak.push_back({tools.espeak, "-v", v.voice, "-s", std::to_string(v.speed), "-p",
                         std::to_string(v.pitch), "-a", "160", "-w", wav.string(), v.text});
        encodes.push_back(encode(tools, wav, audio / (v.stem + ".mp3"), 96));
        made.insert("audio/" + v.stem + ".mp3");
    }
    for (const std::string& path : manifestSounds()) {
        if (!made.count(path)) throw std::runtime_error("no recipe for " + path);
    }
    // Every manifest path was found above, so a larger set here means an extra output.
    if (made.size() != manifestSounds().size())
        throw std::runtime_error("a sound recipe makes a file outside the manifest");

    runCommands(speak, jobs);
    runCommands(encodes, jobs);
}

}  // namespace tizzo::assets
