/*
 * Turns a game's input log into compact bytes and back, and computes the hashes and key that go
 * with it. Encoding checks the log with fault, writes it with body, tries to deflate the result
 * and puts a six-byte header in front. Decoding checks the header, inflates if the flag says so,
 * and lets parse rebuild the log, which ends in the same fault check. Frames and touch positions
 * are stored as differences from the previous ones, so body and parse must update their running
 * values at the same points. A bad log makes encode throw, while decode returns std::nullopt and a
 * reason.
 */
#include "rules/replay/replay_log.h"

#include <openssl/evp.h>
#include <zlib.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <stdexcept>

#include "rules/firma_punteggio.h"
#include "rules/replay/varint.h"

namespace tizzo::replay {

namespace {

constexpr std::uint8_t kMagic[4] = {'T', 'Z', 'R', 'L'};
constexpr std::size_t kHeaderBytes = 6;  // magic, version, flags
// The one flag bit decode accepts; a log with another bit set is refused.
constexpr std::uint8_t kFlagDeflated = 1;
// What a body may inflate to: every event at its largest, with room to spare.
constexpr std::size_t kMaxBodyBytes = 1024 * 1024;
// Event codes 8-11 are the touch kinds with a finger number after the tag.
constexpr std::uint64_t kFingerCode = 8;

// Clock time in ms of slot k on a 60 Hz grid: slot 3 lies at 50 ms, slot 60 at 1000 ms. Writer and
// reader must get the same result, since fault compares startMs with it without a tolerance.
double frameTime(std::uint64_t k) {
    return static_cast<double>(k) * 1000.0 / 60.0;
}

// Relies on the four touch kinds being the first values of EventKind. A kind inserted before
// TouchCancel would be written with a position and would shift the stored codes.
bool isTouch(EventKind k) {
    return k <= EventKind::TouchCancel;
}

// The checks both sides share; an empty answer is a good log.
std::string fault(const Log& log) {
    if (static_cast<int>(log.mode) > 2) return "unknown mode";
    if (log.level < 1 || log.level > kMaxLevel) return "level out of range";
    // A grill-mix game has no time limit: its clock counts up from 0.
    if (log.duration < (log.grillMix ? 0 : 1) || log.duration > kMaxDuration)
        return "duration out of range";
    // The finite test is needed because a NaN makes both comparisons false and would pass them.
    // Both ends of the slot are allowed.
    if (!std::isfinite(log.startMs) || log.startMs < frameTime(log.startSlot) ||
        log.startMs > frameTime(log.startSlot + 1))
        return "start time off its frame slot";
    // Up to 2^40 the slot number times 1000 is still exact in a double, so neighbouring slots keep
    // distinct times.
    if (log.startSlot > (std::uint64_t{1} << 40)) return "start slot out of range";
    if (log.endFrame > kMaxFrames) return "game too long";
    if (log.events.size() > kMaxEvents) return "too many events";
    // The slots of a gap pass before anything else happens: the next event, and the end,
    // come after them.
    std::uint64_t earliest = 0;
    // A gap at frame 100 with 5 slots moves earliest to 105: an event at 104 is then refused, one
    // at 105 is accepted, and endFrame must be at least 105. Events may share a frame.
    for (const Event& e : log.events) {
        if (e.frame < earliest) return "frames go backwards";
        if (e.frame > log.endFrame) return "event after the end";
        if (static_cast<int>(e.kind) > static_cast<int>(EventKind::Gap)) return "unknown event";
        earliest = e.frame;
        if (e.kind == EventKind::Gap) {
            if (e.slots == 0 || e.slots > kMaxFrames) return "gap out of range";
            earliest += e.slots;
            if (earliest > log.endFrame) return "event after the end";
        }
    }
    return {};
}

// Writes the fields in exactly the order parse reads them. The log must have passed fault first:
// frames that went back would wrap the unsigned delta.
std::vector<std::uint8_t> body(const Log& log) {
    Writer w;
    w.varint(static_cast<std::uint64_t>(log.mode));
    w.varint(static_cast<std::uint64_t>(log.level));
    w.varint(log.grillMix ? 1 : 0);
    w.varint(static_cast<std::uint64_t>(log.duration));
    // Only one of hash and seed is stored, chosen by the mode; the other comes back from parse as
    // zero.
    if (log.mode == Mode::ChallengeTaken)
        w.bytes(log.challengeHash.data(), log.challengeHash.size());
    else
        w.varint(log.seed);
    w.varint(log.startSlot);
    // The raw bits of the double, so the start time returns exactly and meets the slot check again
    // with the same value.
    w.fixed64(std::bit_cast<std::uint64_t>(log.startMs));
    w.varint(log.endFrame);
    w.varint(log.events.size());
    std::uint32_t frame = 0;
    std::int64_t x = 0, y = 0;
    for (const Event& e : log.events) {
        const std::uint64_t delta = e.frame - frame;
        frame = e.frame;
        const bool finger = isTouch(e.kind) && e.finger != 0;
        // The low four bits hold the code and the rest the frame delta. A TouchMove of finger 2,
        // three frames after the last event, gives 3 * 16 + 1 + 8 = 57, followed by the finger
        // number. Deltas up to 7 fit in one byte.
        w.varint(delta << 4 | (static_cast<std::uint64_t>(e.kind) + (finger ? kFingerCode : 0)));
        if (finger) w.varint(e.finger);
        if (isTouch(e.kind)) {
            // One running position serves all fingers, and events without a position leave it as
            // it was.
            w.zigzag(e.x - x);
            w.zigzag(e.y - y);
            x = e.x;
            y = e.y;
        } else if (e.kind == EventKind::Gap) {
            w.varint(e.slots);
        }
    }
    return w.take();
}

// compressBound gives the worst-case size, so the buffer is large enough; compress2 then puts the
// real length in size, and the buffer is cut to it.
std::vector<std::uint8_t> deflate(const std::vector<std::uint8_t>& in) {
    uLongf size = compressBound(static_cast<uLong>(in.size()));
    std::vector<std::uint8_t> out(size);
    if (compress2(out.data(), &size, in.data(), static_cast<uLong>(in.size()), 9) != Z_OK)
        throw std::runtime_error("the log could not be deflated");
    out.resize(size);
    return out;
}

// The whole zlib stream, which must end with the input: no trailing bytes.
std::optional<std::vector<std::uint8_t>> inflate(const std::uint8_t* data, std::size_t size,
                                                 std::string& why) {
    // The zeroed struct makes zlib use its default allocators.
    z_stream z{};
    if (inflateInit(&z) != Z_OK) {
        why = "inflate failed";
        return std::nullopt;
    }
    std::vector<std::uint8_t> out;
    std::uint8_t chunk[16384];
    z.next_in = const_cast<Bytef*>(data);
    z.avail_in = static_cast<uInt>(size);
    int rc = Z_OK;
    while (rc == Z_OK) {
        z.next_out = chunk;
        z.avail_out = sizeof chunk;
        // The leading :: picks zlib's function; without it the name would mean the one defined
        // here.
        rc = ::inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        out.insert(out.end(), chunk, chunk + (sizeof chunk - z.avail_out));
        // Tested after each chunk, so a small input that expands hugely is stopped at most 16384
        // bytes past the bound.
        if (out.size() > kMaxBodyBytes) {
            rc = Z_MEM_ERROR;
            break;
        }
        // A full chunk may mean that zlib still holds output, so the loop goes round again. Only
        // an empty input with room left in the chunk proves that the stream was cut short.
        if (rc == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
            rc = Z_BUF_ERROR;  // the input ended inside the stream
            break;
        }
    }
    // Input can also be left over when the loop stopped on an error, so this counts only once the
    // stream is known to have ended.
    const bool trailing = z.avail_in != 0;
    inflateEnd(&z);
    if (rc == Z_MEM_ERROR)
        why = "body inflates past its bound";
    else if (rc != Z_STREAM_END)
        why = "deflated body is damaged or truncated";
    else if (trailing)
        why = "trailing bytes after the deflated body";
    else
        return out;
    return std::nullopt;
}

// Numbers stay 64 bits wide until their upper bound is checked, so the narrowing casts lose
// nothing.
std::optional<Log> parse(const std::vector<std::uint8_t>& b, std::string& why) {
    Reader r(b.data(), b.size());
    Log log;
    std::uint64_t mode = 0, level = 0, options = 0, duration = 0, startBits = 0, end = 0, count = 0;
    if (r.varint(mode) && mode > 2) {
        why = "unknown mode";
        return std::nullopt;
    }
    if (!r.varint(level) || !r.varint(options) || !r.varint(duration)) {
        why = "truncated header";
        return std::nullopt;
    }
    if (options > 1) {
        why = "unknown game options";
        return std::nullopt;
    }
    // Only the upper bounds, which the casts to int need. Level 0 and a duration of 0 are left to
    // fault, which knows about grill mix.
    if (level > kMaxLevel || duration > kMaxDuration) {
        why = level > kMaxLevel ? "level out of range" : "duration out of range";
        return std::nullopt;
    }
    log.mode = static_cast<Mode>(mode);
    log.level = static_cast<int>(level);
    log.grillMix = options == 1;
    log.duration = static_cast<int>(duration);
    const bool seeded = log.mode != Mode::ChallengeTaken;
    if (!(seeded ? r.varint(log.seed) : r.bytes(log.challengeHash.data(), 32)) ||
        !r.varint(log.startSlot) || !r.fixed64(startBits) || !r.varint(end) || !r.varint(count)) {
        why = "truncated header";
        return std::nullopt;
    }
    log.startMs = std::bit_cast<double>(startBits);
    if (end > kMaxFrames) {
        why = "game too long";
        return std::nullopt;
    }
    log.endFrame = static_cast<std::uint32_t>(end);
    // Each event takes at least one byte, so a count past what is left is a lie.
    if (count > kMaxEvents || count > r.left()) {
        why = count > kMaxEvents ? "too many events" : "truncated events";
        return std::nullopt;
    }
    // The count is already bounded by the bytes left, so a short input cannot ask for a large
    // allocation.
    log.events.reserve(count);
    std::uint64_t frame = 0;
    std::int64_t x = 0, y = 0;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t tag = 0, finger = 0;
        if (!r.varint(tag)) {
            why = "truncated events";
            return std::nullopt;
        }
        // Undoes the tag of body: 57 gives code 9, so a finger follows and the kind is 1,
        // TouchMove; the frame moves on by 3.
        std::uint64_t code = tag & 15;
        const bool hasFinger = code >= kFingerCode;
        if (hasFinger) code -= kFingerCode;
        // Codes 12 to 15 would be a finger on an event that is not a touch.
        if (code > static_cast<std::uint64_t>(EventKind::Gap) ||
            (hasFinger && code > static_cast<std::uint64_t>(EventKind::TouchCancel))) {
            why = "unknown event";
            return std::nullopt;
        }
        // The sum cannot wrap: the step is below 2^60 and the frame so far is at most endFrame.
        frame += tag >> 4;
        if (frame > log.endFrame) {
            why = "event after the end";
            return std::nullopt;
        }
        Event e;
        e.frame = static_cast<std::uint32_t>(frame);
        e.kind = static_cast<EventKind>(code);
        // An explicit finger 0 is refused, as body writes finger 0 with the plain code and no
        // number.
        if (hasFinger && (!r.varint(finger) || finger == 0 || finger > 255)) {
            why = "bad finger";
            return std::nullopt;
        }
        e.finger = static_cast<std::uint32_t>(finger);
        if (isTouch(e.kind)) {
            std::int64_t dx = 0, dy = 0;
            if (!r.zigzag(dx) || !r.zigzag(dy)) {
                why = "truncated events";
                return std::nullopt;
            }
            // A step wider than the whole range is refused before it is added: a huge
            // delta must not overflow the position.
            if (dx < -200000 || dx > 200000 || dy < -200000 || dy > 200000) {
                why = "touch far outside the screen";
                return std::nullopt;
            }
            x += dx;
            y += dy;
            // The position may reach 100000 either way, so a valid step can be as wide as 200000,
            // from one edge to the other.
            if (x < -100000 || x > 100000 || y < -100000 || y > 100000) {
                why = "touch far outside the screen";
                return std::nullopt;
            }
            e.x = static_cast<std::int32_t>(x);
            e.y = static_cast<std::int32_t>(y);
        } else if (e.kind == EventKind::Gap) {
            std::uint64_t slots = 0;
            if (!r.varint(slots)) {
                why = "truncated events";
                return std::nullopt;
            }
            if (slots == 0 || slots > kMaxFrames) {
                why = "gap out of range";
                return std::nullopt;
            }
            e.slots = static_cast<std::uint32_t>(slots);
        }
        log.events.push_back(e);
    }
    if (r.left() != 0) {
        why = "trailing bytes";
        return std::nullopt;
    }
    // Catches what the reading above lets through, such as level 0, a start time off its slot or
    // an event inside a gap.
    why = fault(log);
    if (!why.empty()) return std::nullopt;
    return log;
}

}  // namespace

std::vector<std::uint8_t> encode(const Log& log) {
    if (const std::string why = fault(log); !why.empty())
        throw std::invalid_argument("replay log: " + why);
    // parse applies these limits but fault does not, so they are checked here to keep encode from
    // writing a log that decode refuses.
    for (const Event& e : log.events)
        if (isTouch(e.kind) &&
            (e.finger > 255 || e.x < -100000 || e.x > 100000 || e.y < -100000 || e.y > 100000))
            throw std::invalid_argument("replay log: touch out of range");
    const std::vector<std::uint8_t> plain = body(log);
    const std::vector<std::uint8_t> packed = deflate(plain);
    // On equal size the plain body is kept, which saves the reader the inflating.
    const bool deflated = packed.size() < plain.size();
    std::vector<std::uint8_t> out(kMagic, kMagic + 4);
    out.push_back(kVersion);
    out.push_back(deflated ? kFlagDeflated : 0);
    const auto& b = deflated ? packed : plain;
    out.insert(out.end(), b.begin(), b.end());
    if (out.size() > kMaxEncodedBytes) throw std::invalid_argument("replay log: too large");
    return out;
}

// The order of the tests matters: data is not read until size is known to cover the header.
std::optional<Log> decode(const std::uint8_t* data, std::size_t size, std::string* why) {
    std::string reason;
    std::optional<Log> log;
    if (size > kMaxEncodedBytes)
        reason = "log too large";
    else if (size < kHeaderBytes || std::memcmp(data, kMagic, 4) != 0)
        reason = "not a replay log";
    else if (data[4] != kVersion)
        reason = "unsupported version";
    else if ((data[5] & ~kFlagDeflated) != 0)
        reason = "unknown flags";
    else if (data[5] & kFlagDeflated) {
        if (auto b = inflate(data + kHeaderBytes, size - kHeaderBytes, reason))
            log = parse(*b, reason);
    } else {
        log = parse(std::vector<std::uint8_t>(data + kHeaderBytes, data + size), reason);
    }
    // Written only on failure; after a good decode the caller's string keeps its old content.
    if (!log && why) *why = reason;
    return log;
}

std::optional<Log> decode(const std::vector<std::uint8_t>& bytes, std::string* why) {
    return decode(bytes.data(), bytes.size(), why);
}

std::array<std::uint8_t, 32> challengeTextHash(std::string_view text) {
    std::array<std::uint8_t, 32> h{};
    unsigned int n = 0;
    EVP_Digest(text.data(), text.size(), h.data(), &n, EVP_sha256(), nullptr);
    return h;
}

std::string sha256Hex(const std::uint8_t* data, std::size_t size) {
    std::uint8_t h[32];
    unsigned int n = 0;
    EVP_Digest(data, size, h, &n, EVP_sha256(), nullptr);
    static const char* digits = "0123456789abcdef";
    std::string out;
    // High half first, so byte 0xAF becomes "af"; 32 bytes give 64 digits.
    for (std::uint8_t c : h) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

const char* modeName(Mode m) {
    switch (m) {
        case Mode::Classic:
            return "classic";
        case Mode::ChallengeMade:
            return "made";
        case Mode::ChallengeTaken:
            return "taken";
    }
    // Reached only by a value cast to Mode that names none of its members.
    return "?";
}

std::string uploadKey(std::string_view accountId, std::string_view kind,
                      std::string_view bodySha256Hex, std::string_view suffix) {
    // The parts are joined with nothing between them, so their order is part of the key; both ends
    // must build the same text.
    std::string text(accountId);
    text += kind;
    text += bodySha256Hex;
    text += suffix;
    return md5Maiuscolo(text);
}

}  // namespace tizzo::replay
