/*
 * Tests the binary form of a recorded game: encode turns a Log into bytes, and decode gives back
 * either the same Log or nothing plus a reason. The bytes start with four magic characters, a
 * version and a flags byte, followed by a body that is plain or deflated. The same rules are
 * checked on both sides: encode throws on a log that breaks them, and decode is fed hand-made
 * bytes that encode would not produce. The digests that tie a log to its challenge and its upload
 * are checked at the end.
 */
#include "rules/replay/replay_log.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cmath>
#include <limits>
#include <random>

#include "rules/firma_punteggio.h"
#include "rules/replay/varint.h"

using namespace tizzo::replay;

namespace {

// A valid log that also sits on the edges of the rules: two events share frame 13, one falls
// exactly where the gap ends, and the last is on endFrame itself. Other tests spoil events 2, 7, 8
// and the last by index, so keep their positions when adding events.
Log sampleLog(Mode mode = Mode::Classic) {
    Log log;
    log.mode = mode;
    log.level = 4;
    log.duration = 120;
    // A taken challenge is identified by the hash of its text, the other modes by a seed, so only
    // the field that belongs to the mode is set.
    if (mode == Mode::ChallengeTaken)
        log.challengeHash = challengeTextHash("4a120a1b2b1b5b0b11b0c0c0c0b1b0");
    else
        log.seed = 0x0123456789abcdefULL;
    log.startSlot = 1234;
    // Slot 1234 at 60 per second begins at about 20566.67 ms; the extra 0.25 keeps the start
    // inside that slot without being a round value.
    log.startMs = 1234 * 1000.0 / 60.0 + 0.25;
    log.endFrame = 7300;
    log.events = {
        {10, EventKind::TouchDown, 100, 200},
        {11, EventKind::TouchMove, 95, 260},
        {13, EventKind::TouchUp, 90, 300},
        {13, EventKind::TouchDown, 400, 20, 2},
        {40, EventKind::Back},
        {50, EventKind::Suspend},
        {900, EventKind::Resume},
        {950, EventKind::Gap, 0, 0, 0, 30},
        {980, EventKind::TouchCancel, -3, 5},
        {7300, EventKind::TouchUp, 0, 0},
    };
    return log;
}

// A human-length game: a touch every few frames for 240 s, drags of a few moves each.
Log longGame() {
    Log log = sampleLog();
    log.duration = 240;
    log.endFrame = 240 * 60;
    log.events.clear();
    // A fixed seed, and mt19937 gives the same sequence everywhere, so the encoded size does not
    // vary between runs.
    std::mt19937 rng(5);
    // Each pass adds five events, so the cap of 700 ends the loop after 140 passes, with the last
    // touch starting at frame 2810. A drag takes 4 frames and the next starts 20 later, which
    // keeps the frames in order.
    for (std::uint32_t f = 30; f + 12 < log.endFrame && log.events.size() < 700; f += 20) {
        int x = static_cast<int>(rng() % 480), y = static_cast<int>(rng() % 320);
        log.events.push_back({f, EventKind::TouchDown, x, y});
        // x and y carry over from move to move, so the finger lifts where the last move left it,
        // 21 to the right and 15 up.
        for (std::uint32_t k = 1; k <= 3; ++k)
            log.events.push_back({f + k, EventKind::TouchMove, x += 7, y -= 5});
        log.events.push_back({f + 4, EventKind::TouchUp, x, y});
    }
    return log;
}

std::vector<std::uint8_t> plainBody(const std::vector<std::uint8_t>& head, const Writer& w) {
    std::vector<std::uint8_t> out = head;
    // take() is called on a copy because w is const.
    Writer copy = w;
    auto b = copy.take();
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

}  // namespace

TEST(ReplayLog, EveryModeReadsBackAsWritten) {
    for (Mode m : {Mode::Classic, Mode::ChallengeMade, Mode::ChallengeTaken}) {
        const Log log = sampleLog(m);
        const auto bytes = encode(log);
        std::string why;
        const auto back = decode(bytes, &why);
        ASSERT_TRUE(back) << modeName(m) << ": " << why;
        EXPECT_EQ(*back, log) << modeName(m);
    }
}

TEST(ReplayLog, AHumanLengthGameIsSmall) {
    const Log log = longGame();
    const auto bytes = encode(log);
    // Decoding first makes sure the small size below was not reached by losing events.
    ASSERT_EQ(decode(bytes), log);
    // 700 events of a 240-s game: a few hundred bytes deflated, far under the bound.
    EXPECT_LT(bytes.size(), 4096u) << bytes.size();
    EXPECT_EQ(bytes[5], 1) << "deflated";
}

// Each case breaks one rule of a fresh sample. A log refused here is never written, so it cannot
// come to light only when somebody reads it back.
TEST(ReplayLog, EncoderRefusesWhatTheDecoderWould) {
    struct Case {
        const char* name;
        void (*spoil)(Log&);
    };
    const Case cases[] = {
        {"frames back", [](Log& l) { l.events[2].frame = 5; }},
        {"event after the end", [](Log& l) { l.events.back().frame = l.endFrame + 1; }},
        {"inside a gap", [](Log& l) { l.events[8].frame = 960; }},
        {"level 0", [](Log& l) { l.level = 0; }},
        {"no duration", [](Log& l) { l.duration = 0; }},
        {"start off its slot", [](Log& l) { l.startMs = 0; }},
        {"start not a number", [](Log& l) { l.startMs = std::nan(""); }},
        {"empty gap", [](Log& l) { l.events[7].slots = 0; }},
        {"too many events",
         [](Log& l) {
             // All the events sit on endFrame, which is allowed, so their number is the only thing
             // wrong.
             l.events.assign(kMaxEvents + 1, Event{l.endFrame, EventKind::Back});
         }},
    };
    for (const Case& c : cases) {
        Log log = sampleLog();
        c.spoil(log);
        EXPECT_THROW(encode(log), std::invalid_argument) << c.name;
    }
}

// Hand-made bodies, written plain so each fault sits where the decoder meets it.
TEST(ReplayLog, MalformedLogsAreRefusedWhole) {
    const auto good = encode(longGame());
    ASSERT_EQ(good[5], 1) << "deflated";
    // The flags byte is 0, which marks the body as plain, so the cases can write it byte by byte.
    const std::vector<std::uint8_t> head{'T', 'Z', 'R', 'L', kVersion, 0};
    // Writes a valid header in the order the decoder reads it, leaving the end frame and the event
    // count to each case. The count is a promise that the events following it must keep exactly.
    auto header = [](Writer& w, std::uint64_t end, std::uint64_t count) {
        w.varint(0);  // classic
        w.varint(4);
        w.varint(0);
        w.varint(120);
        w.varint(99);  // seed
        w.varint(0);   // start slot 0, at 0 ms
        w.fixed64(0);
        w.varint(end);
        w.varint(count);
    };
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* why;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, "not a replay log"});
    cases.push_back({"wrong magic", {'T', 'Z', 'R', 'X', 1, 0}, "not a replay log"});
    {
        auto b = good;
        b[4] = 2;
        cases.push_back({"wrong version", b, "unsupported version"});
    }
    {
        auto b = good;
        // Adds a bit and keeps the deflated one, so the unknown bit is the only fault.
        b[5] |= 4;
        cases.push_back({"unknown flag", b, "unknown flags"});
    }
    {
        auto b = good;
        b.resize(b.size() - 3);
        cases.push_back({"truncated deflated", b, "deflated body is damaged or truncated"});
    }
    {
        auto b = good;
        b.push_back(0);
        cases.push_back({"trailing after deflated", b, "trailing bytes after the deflated body"});
    }
    cases.push_back(
        {"oversized", std::vector<std::uint8_t>(kMaxEncodedBytes + 1, 0), "log too large"});
    {
        Writer w;
        header(w, 100, 1);
        // An event's number holds the frames since the previous event above its low four bits, and
        // the kind in those four. Here 101 << 4 | 4 is 1620: 101 frames on, kind 4.
        w.varint(101 << 4 | 4);  // back key at frame 101
        cases.push_back({"event after the end", plainBody(head, w), "event after the end"});
    }
    {
        Writer w;
        header(w, 100, 2);
        // The gap covers frames 10 to 30. The next step counts from the gap's own frame, so 5
        // leads to 15, which is before the gap is over.
        w.varint(10 << 4 | 7);  // a gap of 20 slots at frame 10
        w.varint(20);
        w.varint(5 << 4 | 4);  // back key at frame 15, inside it
        cases.push_back({"frames back into a gap", plainBody(head, w), "frames go backwards"});
    }
    {
        Writer w;
        header(w, 100, 1);
        w.varint(1 << 4 | 4);
        // The count says one event, so this extra byte belongs to nothing.
        w.varint(0);
        cases.push_back({"trailing plain", plainBody(head, w), "trailing bytes"});
    }
    {
        Writer w;
        header(w, 100, 2);
        w.varint(1 << 4 | 0);
        // A touch needs both x and y; the body stops after x.
        w.zigzag(3);
        cases.push_back({"truncated touch", plainBody(head, w), "truncated events"});
    }
    {
        Writer w;
        // Fifty events are announced but only one is there, so the decoder must not rely on the
        // count alone.
        header(w, 100, 50);
        w.varint(1 << 4 | 4);
        cases.push_back({"count beyond the bytes", plainBody(head, w), "truncated events"});
    }
    {
        Writer w;
        header(w, 100, 2);
        w.varint(1 << 4 | 0);  // a touch one step too far, then the most negative step
        w.zigzag(-8699);
        w.zigzag(0);
        w.varint(0 << 4 | 1);
        // Coordinates are stored as steps from the last touch. Adding this one to a negative
        // position would overflow a signed integer, which is undefined in C++, so the range has to
        // be refused before such a sum is made.
        w.zigzag(std::numeric_limits<std::int64_t>::min());
        w.zigzag(0);
        cases.push_back(
            {"a step that would overflow", plainBody(head, w), "touch far outside the screen"});
    }
    {
        Writer w;
        header(w, 100, 1);
        w.varint(1 << 4 | 12);  // a finger code of a non-touch kind
        cases.push_back({"unknown event", plainBody(head, w), "unknown event"});
    }
    {
        Writer w;
        header(w, kMaxFrames + 1, 0);
        cases.push_back({"too long", plainBody(head, w), "game too long"});
    }
    {
        Writer w;
        // The mode is the first number of the body, so it is refused before the rest of the header
        // is missed.
        w.varint(3);
        cases.push_back({"unknown mode", plainBody(head, w), "unknown mode"});
    }
    {
        Writer w;
        header(w, 100, 0);
        auto b = plainBody(head, w);
        // The end frame and the count take one byte each here, so dropping four bytes also cuts
        // into the eight of the start time.
        b.resize(b.size() - 4);
        cases.push_back({"truncated header", b, "truncated header"});
    }
    {
        std::vector<std::uint8_t> b = head;
        // Every 0xff says that another byte follows, while a 64-bit value needs at most ten. The
        // eleventh makes sure that the reader gives up by length and does not shift past the type.
        for (int i = 0; i < 11; ++i) b.push_back(0xff);
        cases.push_back({"overlong varint", b, "truncated header"});
    }
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(decode(c.bytes, &why)) << c.name;
        // The reason is compared too, so a case refused for some other fault does not pass by
        // accident.
        EXPECT_EQ(why, c.why) << c.name;
    }
}

TEST(ReplayLog, ADeflateBombIsStoppedAtItsBound) {
    // Four megabytes of zeros deflate to a few kilobytes, under the encoded bound; the
    // decoder stops inflating at its own bound rather than hold them.
    const std::vector<std::uint8_t> zeros(4 * 1024 * 1024, 0);
    // compressBound gives the worst-case size, so the buffer cannot be too small. compress2 then
    // overwrites size with the real length, and the second resize trims the rest.
    uLongf size = compressBound(static_cast<uLong>(zeros.size()));
    std::vector<std::uint8_t> packed{'T', 'Z', 'R', 'L', kVersion, 1};
    packed.resize(6 + size);
    ASSERT_EQ(compress2(packed.data() + 6, &size, zeros.data(), zeros.size(), 9), Z_OK);
    packed.resize(6 + size);
    // Without this, the log could be refused for its encoded size and the inflating bound would
    // never be reached.
    ASSERT_LT(packed.size(), kMaxEncodedBytes);
    std::string why;
    EXPECT_FALSE(decode(packed, &why));
    EXPECT_EQ(why, "body inflates past its bound");
}

TEST(ReplayLog, ChallengeHashAndHexDigest) {
    const std::string abc = "abc";
    EXPECT_EQ(sha256Hex(reinterpret_cast<const std::uint8_t*>(abc.data()), abc.size()),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The challenge hash holds raw bytes: its first one matches the "ba" that opens the hex digest
    // above.
    EXPECT_EQ(challengeTextHash("abc")[0], 0xba);
    EXPECT_NE(challengeTextHash("4a120a"), challengeTextHash("4a180a"));
    // The upload's key signs the id, the kind and the body's digest with the suffix.
    EXPECT_EQ(uploadKey("42", "classic", "ab", "s"), tizzo::md5Maiuscolo("42classicabs"));
    // The kind is part of the signed text, so a key made for one kind does not fit another.
    EXPECT_NE(uploadKey("42", "made", "ab", "s"), uploadKey("42", "classic", "ab", "s"));
}
