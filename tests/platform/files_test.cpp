/*
 * Tries reading, replacing and settings loading on files that could hang a program or fill its
 * memory, and on small ordinary ones. make puts one such obstacle under a name, and a table pairs
 * each kind with words the refusal must contain. Both the reader and the settings loader are run
 * over that same table, while replacing is checked by reading the result back through
 * readRegularFile.
 */
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>

#include "config/regular_file.h"
#include "platform/settings.h"
#include "support/app_fixture.h"
#include "support/log_capture.h"

namespace tizzo {
namespace {

using testing::LogCapture;
using testing::TempDir;

// Hostile things a damaged install or a hostile user can leave where a small file belongs.
enum class Kind { Fifo, Device, Huge, Folder };

std::filesystem::path make(const std::filesystem::path& p, Kind k) {
    switch (k) {
        // With no writer at the other end, an ordinary open for reading would block here for good.
        case Kind::Fifo:
            EXPECT_EQ(::mkfifo(p.c_str(), 0600), 0);
            break;
        // Reading through this link never reaches an end, so a size check made after reading would
        // come too late.
        case Kind::Device:
            std::filesystem::create_symlink("/dev/zero", p);
            break;
        case Kind::Huge:
            // Sparse: a gigabyte on paper, nothing on disk.
            std::ofstream(p).put('x');
            std::filesystem::resize_file(p, std::uintmax_t{1} << 30);
            break;
        case Kind::Folder:
            std::filesystem::create_directory(p);
            break;
    }
    return p;
}

struct Hostile {
    Kind kind;
    const char* problem;
};
const Hostile kHostile[] = {
    {Kind::Fifo, "not a regular file"},
    {Kind::Device, "not a regular file"},
    {Kind::Huge, "larger than"},
    {Kind::Folder, "not a regular file"},
};

TEST(ReadRegularFile, RefusesFifosDevicesFoldersAndOversizedFilesAtOnce) {
    TempDir dir;
    for (const auto& h : kHostile) {
        SCOPED_TRACE(h.problem);
        auto p = make(dir.path() / ("f" + std::to_string(static_cast<int>(h.kind))), h.kind);
        const auto start = std::chrono::steady_clock::now();
        std::string problem;
        EXPECT_FALSE(readRegularFile(p, 4096, &problem));
        EXPECT_NE(problem.find(h.problem), std::string::npos) << problem;
        // Not a timing test of speed: a hang here would be minutes, not seconds.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
    // The starting value shows that a missing file clears the text and does not merely leave it
    // alone.
    std::string problem = "?";
    EXPECT_FALSE(readRegularFile(dir.path() / "missing", 4096, &problem));
    EXPECT_EQ(problem, "") << "a missing file is no problem";

    std::ofstream(dir.path() / "exact") << std::string(4096, 'a');
    // The limit is inclusive: 4096 bytes pass with 4096 and fail with 4095.
    EXPECT_EQ(readRegularFile(dir.path() / "exact", 4096)->size(), 4096u);
    EXPECT_FALSE(readRegularFile(dir.path() / "exact", 4095));
    std::ofstream(dir.path() / "nul", std::ios::binary) << std::string("a\0b", 3);
    EXPECT_EQ(readRegularFile(dir.path() / "nul", 16), std::string("a\0b", 3));
}

TEST(ReplaceFile, ReplacesWhatLiesUnderTheNameInsteadOfWritingThroughIt) {
    TempDir dir;
    const auto target = dir.path() / "target";
    std::ofstream(target) << "keep";
    // Written through, the fifo would block for want of a reader and the device would swallow the
    // bytes; reading back 42 shows that a regular file took the name.
    for (Kind k : {Kind::Fifo, Kind::Device}) {
        auto p = make(dir.path() / "id", k);
        ASSERT_TRUE(replaceFile(p, "42"));
        EXPECT_EQ(readRegularFile(p, 16), "42");
        // Clears the name, since make cannot create its next obstacle over an existing file.
        std::filesystem::remove(p);
    }
    // A link left under the name is replaced, not followed.
    std::filesystem::create_symlink(target, dir.path() / "link");
    ASSERT_TRUE(replaceFile(dir.path() / "link", "new"));
    EXPECT_EQ(readRegularFile(target, 16), "keep");
    EXPECT_EQ(readRegularFile(dir.path() / "link", 16), "new");
    // A stale half-written file from a crash is no obstacle.
    std::filesystem::create_symlink(target, dir.path() / "other.part");
    ASSERT_TRUE(replaceFile(dir.path() / "other", "x"));
    EXPECT_EQ(readRegularFile(target, 16), "keep");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "other.part"));
}

TEST(Settings, AHostileSettingsFileIsRefusedWithItsReason) {
    TempDir dir;
    for (const auto& h : kHostile) {
        SCOPED_TRACE(h.problem);
        auto p = make(dir.path() / ("s" + std::to_string(static_cast<int>(h.kind))), h.kind);
        Settings s;
        std::string problem;
        EXPECT_FALSE(s.loadFile(p, &problem));
        EXPECT_NE(problem.find(h.problem), std::string::npos) << problem;
    }
    Settings none;
    // A missing settings file counts as loaded, unlike the refusals above.
    EXPECT_TRUE(none.loadFile(dir.path() / "missing"));
}

TEST(Settings, ByteOrderMarkAndJunkLinesDoNotCostAKey) {
    TempDir dir;
    const auto p = dir.path() / "settings.conf";
    std::ofstream(p, std::ios::binary) << "\xEF\xBB\xBF"
                                       << "link_servizi = http://127.0.0.1:1/\r\n"
                                          "# comment\n"
                                          "no equals sign here\n"
                                          " = orphan value\n"
                                          "score_suffix=abc = d \n";
    LogCapture log;
    Settings s;
    ASSERT_TRUE(s.loadFile(p));
    EXPECT_EQ(s.get("link_servizi"), "http://127.0.0.1:1/");
    EXPECT_EQ(s.get("score_suffix"), "abc = d");
    EXPECT_EQ(s.get(""), "");
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(log.mentions("line 3"));
    EXPECT_TRUE(log.mentions("line 4"));
}

}  // namespace
}  // namespace tizzo
