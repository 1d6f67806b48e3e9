/*
 * Checks a log writer that appends one line per call to a file named by prefix and local date.
 * Each test works in a temporary folder of its own with the clock pinned, so file names and time
 * stamps are known and whole files can be compared. Folder, prefix and category are set on the log
 * before it writes. Messages that are too long, and lines that meet a locked file or an impossible
 * folder, are lost without an error.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/model/DailyLogFile.h"
#include "platform/time/qvtime.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the "\r\n" endings visible. A file that is not there reads as an empty string.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Pins the clock at a local time (the tests run with TZ=Asia/Taipei).
void PinLocal(int y, int mo, int d, int h, int mi, int s) {
    struct tm t = {};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    t.tm_sec = s;
    t.tm_isdst = -1;
    time_t when = QvMakeLocalTime(&t);
    // The time is captured by value and stands still until the next call, which is how a test
    // moves to another day.
    QvSetClock([when] { return when; });
}

class DailyLogFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "qvdailyXXXXXX").string();
        // mkdtemp replaces the six X in place, so it needs a writable string.
        root_ = mkdtemp(tmpl.data());
        PinLocal(2026, 3, 4, 1, 2, 3);
    }
    void TearDown() override {
        // The clock is shared by the whole process and must not stay pinned for later tests.
        QvSetClock(nullptr);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path root_;
};

}  // namespace

TEST_F(DailyLogFileTest, WritesOneLinePerCallWithLevelNames) {
    CDailyLogFile log;
    fs::path folder = root_ / "a" / "b" / "c";
    log.SetFolder(folder.c_str());
    EXPECT_TRUE(fs::is_directory(folder));
    // The stored folder ends in a slash even though none was passed.
    EXPECT_STREQ((const char*)log.m_strFolder, (folder.string() + "/").c_str());
    log.SetPrefix("QV");
    log.SetCategory("QVProxy");
    struct {
        int level;
        const char* name;
    } levels[] = {{0, "Unknown"}, {1, "Error"}, {2, "Warning"}, {3, "Info"},
                  {4, "Debug"},   {7, "Unknown"}, {-1, "Unknown"}};
    std::string want;
    for (const auto& l : levels) {
        log.Write(l.level, "msg %d %.1f", l.level, 2.5);
        char line[128];
        // Category and level are padded to 8 characters, with one more blank after each. "QVProxy"
        // has 7, so two blanks follow it.
        snprintf(line, sizeof line, "%-8s 01:02:03 %-8s msg %d 2.5\r\n", "QVProxy", l.name, l.level);
        want += line;
    }
    EXPECT_EQ(ReadFile(folder / "QV20260304.log"), want);
}

TEST_F(DailyLogFileTest, DropsOverlongMessagesAndStartsANewFileEachDay) {
    CDailyLogFile log;
    log.SetFolder(root_.c_str());
    log.SetPrefix("P");
    log.SetCategory("C");
    // 1024 characters are the longest message that is written. One more drops the whole line; it
    // is not cut.
    std::string fits(1024, 'f'), over(1025, 'o');
    log.Write(3, "%s", fits.c_str());
    log.Write(3, "%s", over.c_str());
    // An empty message still gets its line.
    log.Write(3, "%s", "");
    PinLocal(2026, 3, 5, 0, 0, 1);
    log.Write(1, "next day");
    std::string day1 = ReadFile(root_ / "P20260304.log");
    EXPECT_EQ(day1, "C        01:02:03 Info     " + fits + "\r\n" + "C        01:02:03 Info     \r\n");
    EXPECT_EQ(ReadFile(root_ / "P20260305.log"), "C        00:00:01 Error    next day\r\n");
}

TEST_F(DailyLogFileTest, FolderPathIsCreatedWithDoubleSeparatorsCollapsed) {
    CDailyLogFile log;
    std::string folder = root_.string() + "//x//y";
    log.SetFolder(folder.c_str());
    EXPECT_TRUE(fs::is_directory(root_ / "x" / "y"));
    log.SetFolder(folder.c_str());  // existing folders are fine
    log.SetCategory("C");
    log.Write(1, "here");
    // Without a prefix the file name is the date alone.
    EXPECT_EQ(ReadFile(root_ / "x" / "y" / "20260304.log"), "C        01:02:03 Error    here\r\n");
}

TEST_F(DailyLogFileTest, BusyFileDropsTheLine) {
    CDailyLogFile log;
    log.SetFolder(root_.c_str());
    log.SetPrefix("B");
    log.SetCategory("C");
    log.Write(1, "first");
    fs::path file = root_ / "B20260304.log";
    int fd = open(file.c_str(), O_RDWR);
    ASSERT_GE(fd, 0);
    // flock locks belong to the open file, so this one also blocks a second open within the same
    // process. The same thread holds it during the Write, which would hang here if it waited for
    // the lock.
    ASSERT_EQ(flock(fd, LOCK_EX), 0);
    log.Write(1, "dropped");
    flock(fd, LOCK_UN);
    close(fd);
    log.Write(1, "third");
    EXPECT_EQ(ReadFile(file), "C        01:02:03 Error    first\r\nC        01:02:03 Error    third\r\n");

    // A folder that cannot hold the file: nothing is written and nothing fails.
    CDailyLogFile bad;
    // A plain file stands where a folder would be needed, so "sub" cannot be created.
    std::ofstream(root_ / "plainfile") << "x";
    bad.SetFolder((root_ / "plainfile" / "sub").c_str());
    bad.Write(1, "lost");
}
