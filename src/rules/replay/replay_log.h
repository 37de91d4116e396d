#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The input log of one game: what the game was (mode, level, duration, seed or challenge),
// where it started on the frame grid, and every input it heard stamped with its frame. The
// game writes it, the service's replay reads it; docs/replay_log.md describes the bytes.
namespace tizzo::replay {

enum class Mode : std::uint8_t { Classic = 0, ChallengeMade = 1, ChallengeTaken = 2 };

// Touch phases first, in the order of TouchPhase; the rest are the game's other inputs. A
// Gap is a run of frame slots the window could not run (the clock went on, the logic did
// not); its `slots` say how many.
enum class EventKind : std::uint8_t {
    TouchDown = 0,
    TouchMove = 1,
    TouchUp = 2,
    TouchCancel = 3,
    Back = 4,
    Suspend = 5,
    Resume = 6,
    Gap = 7,
};

struct Event {
    // Frame slots since the game began: slot `Log::startSlot + frame` is the last one that
    // had run when the event came.
    std::uint32_t frame = 0;
    EventKind kind = EventKind::TouchDown;
    std::int32_t x = 0, y = 0;  // whole content pixels, touches only
    std::uint32_t finger = 0;   // touches only; 0 for the desktop's one pointer
    std::uint32_t slots = 0;    // Gap only, at least 1
    bool operator==(const Event&) const = default;
};

struct Log {
    Mode mode = Mode::Classic;
    int level = 1;
    bool grillMix = false;   // the grill-mix game, whose orders ignore the level
    int duration = 0;        // seconds of play the game was given; 0 in grill mix
    std::uint64_t seed = 0;  // the order stream's seed (classic and challenge made)
    // SHA-256 of the challenge text played (challenge taken); zero otherwise.
    std::array<std::uint8_t, 32> challengeHash{};
    // The game began at clock time `startMs` (ms), after frame slot `startSlot` had run
    // and before the next ran: frameTime(startSlot) <= startMs <= frameTime(startSlot + 1)
    // (a timer due at the next slot's time fires before that slot's frame).
    std::uint64_t startSlot = 0;
    double startMs = 0;
    std::uint32_t endFrame = 0;  // frame of the game's end; no event comes after it
    std::vector<Event> events;
    bool operator==(const Log&) const = default;
};

inline constexpr std::size_t kMaxEncodedBytes = 64 * 1024;
inline constexpr std::size_t kMaxEvents = 100000;
// Four hours of frame slots at 60 a second: a game, pauses and suspensions included.
inline constexpr std::uint32_t kMaxFrames = 4u * 3600u * 60u;
inline constexpr int kMaxDuration = 3600;
inline constexpr int kMaxLevel = 20;
inline constexpr std::uint8_t kVersion = 1;

// The bytes of `log`, deflated when that is shorter. Throws std::invalid_argument for a log
// the decoder would refuse (frames going back, an event after the end, a field out of
// range, more than kMaxEncodedBytes), so a game never sends what cannot be replayed.
std::vector<std::uint8_t> encode(const Log& log);

// The log in `bytes`, or std::nullopt when any part is wrong: the whole log is refused,
// never a part of it. `why`, when given, says what was wrong.
std::optional<Log> decode(const std::uint8_t* data, std::size_t size, std::string* why = nullptr);
std::optional<Log> decode(const std::vector<std::uint8_t>& bytes, std::string* why = nullptr);

// SHA-256 of a challenge text, as the log holds it, and any bytes' SHA-256 as 64 lower-case
// hexadecimal digits (what the upload's signature covers).
std::array<std::uint8_t, 32> challengeTextHash(std::string_view text);
std::string sha256Hex(const std::uint8_t* data, std::size_t size);

const char* modeName(Mode m);  // "classic", "made", "taken"

// The `key` of a log's upload (rovenza/replay_log.aspx): as a score's key, MD5 in upper-case
// hexadecimal, over the account id, the kind ("classic", "made", "closed"), the body's
// SHA-256 in lower-case hexadecimal and the suffix shared with the service.
std::string uploadKey(std::string_view accountId, std::string_view kind,
                      std::string_view bodySha256Hex, std::string_view suffix);

}  // namespace tizzo::replay
