/*
 * Checks the log through its two outputs: the in-memory capture, which holds level, log name and
 * text, and the files written once storage names a folder. A level is opened by calling the log
 * object and is consumed by the next write on the same thread. The capture is shared by all log
 * objects in the process, so each test clears it before logging. File tests work in a temporary
 * folder that is removed with its owner.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <barrier>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/frame/Log.h"

namespace fs = std::filesystem;

namespace {

std::vector<QZLogLine> LinesOf(const std::string& log) {
    std::vector<QZLogLine> out;
    for (QZLogLine& l : QZLogCaptured())
        if (l.log == log) out.push_back(l);
    return out;
}

// Directory order is unspecified, so callers only search the joined text or count its newlines.
// Subfolders are not read.
std::string ReadFolder(const fs::path& folder) {
    std::string all;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::ifstream in(e.path());
        std::stringstream ss;
        ss << in.rdbuf();
        all += ss.str();
    }
    return all;
}

class TempFolder {
public:
    TempFolder() {
        std::string tmpl = (fs::temp_directory_path() / "qvlogXXXXXX").string();
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer ending in
        // them.
        path_ = mkdtemp(tmpl.data());
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor.
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { QZLogClearCapture(); }
    TempFolder tmp_;
};

}  // namespace

TEST_F(LogTest, CapturesEveryFormWithLevelAndLogName) {
    CQZLog log;
    // Written before storage gives the log a name, so it is captured with an empty one.
    log(CQZLog::Error).Write("before storage %d", 1);
    log.storage(tmp_.path().c_str(), "CAP", "QVProxy", true, false);
    log(CQZLog::Warning).Write("n=%d s=%s f=%.2f", 7, "x", 1.5);
    log(CQZLog::Trace).Write(CString("preformatted"));
    log(CQZLog::Error).Content(CString("<A/>"), CString("parse fail"));
    log(CQZLog::Trace, "whole line");

    std::vector<QZLogLine> all = QZLogCaptured();
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(all[0].log, "");
    EXPECT_EQ(all[0].level, 8);
    EXPECT_EQ(all[0].text, "before storage 1");
    struct Want {
        int level;
        // Content puts its second argument first: the message, a newline, then the document.
        const char* text;
    } want[] = {{16, "n=7 s=x f=1.50"}, {64, "preformatted"}, {8, "parse fail\n<A/>"}, {64, "whole line"}};
    for (size_t i = 0; i < 4; ++i) {
        // Offset by one because all[0] is the line written before storage.
        EXPECT_EQ(all[i + 1].log, "CAP") << i;
        EXPECT_EQ(all[i + 1].level, want[i].level) << i;
        EXPECT_EQ(all[i + 1].text, want[i].text) << i;
    }
    QZLogClearCapture();
    EXPECT_TRUE(QZLogCaptured().empty());
}

TEST_F(LogTest, FormatsLongLinesWhole) {
    CQZLog log;
    // With the brackets the line is 5002 characters, so a fixed-size formatting buffer would show
    // up as a cut.
    std::string big(5000, 'z');
    log(CQZLog::Error).Write("[%s]", big.c_str());
    std::vector<QZLogLine> all = QZLogCaptured();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].text, "[" + big + "]");
}

TEST_F(LogTest, LevelBelongsToItsLogObject) {
    CQZLog a, b;
    // Level 8 stays pending on a while b opens and writes with 64. The first a.Write takes the 8,
    // leaving 0 for the second.
    a(CQZLog::Error);
    b(CQZLog::Trace).Write("b");
    a.Write("a");
    a.Write("a again");  // the level was consumed
    std::vector<QZLogLine> all = QZLogCaptured();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].level, 64);
    EXPECT_EQ(all[1].level, 8);
    EXPECT_EQ(all[2].level, 0);
}

TEST_F(LogTest, WritesFilesUnderAFolderItCreates) {
    // Neither "deep" nor "Log" exists yet, so the whole chain of folders has to be created.
    fs::path folder = tmp_.path() / "deep" / "Log";
    CQZLog log;
    log.storage(folder.c_str(), "QZ", "QVProxy", true, false);
    log(CQZLog::Error).Write("CTSObject::Init() tsInit fail. %s", HResultText(E_FAIL));
    log(CQZLog::Error).Content(CString("<Answer/>"), CString("result build fail"));
    ASSERT_TRUE(fs::is_directory(folder));
    int files = 0;
    for (const auto& e : fs::directory_iterator(folder)) {
        ++files;
        EXPECT_EQ(e.path().filename().string().rfind("QZ_QVProxy_", 0), 0u) << e.path();
    }
    EXPECT_EQ(files, 1);
    std::string text = ReadFolder(folder);
    // HResultText has a space on each side. After "fail. " that makes two spaces before hr, and
    // one is left before the newline.
    EXPECT_NE(text.find("CTSObject::Init() tsInit fail.  hr=80004005 \n"), std::string::npos) << text;
    EXPECT_NE(text.find("result build fail\n<Answer/>\n"), std::string::npos) << text;
}

TEST_F(LogTest, UnopenableFolderKeepsTheCapture) {
    // A regular file stands where the parent folder should be, so the log folder cannot be
    // created.
    fs::path blocker = tmp_.path() / "file";
    std::ofstream(blocker) << "not a folder";
    CQZLog log;
    log.storage((blocker / "Log").c_str(), "QZ", "QVProxy", true, true);
    log(CQZLog::Error).Write("still captured");
    // The second write shows that the first failed attempt to open a file did not stop the
    // capture.
    log(CQZLog::Error).Write("and again");
    std::vector<QZLogLine> lines = LinesOf("QZ");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text, "and again");
}

TEST_F(LogTest, CaptureIsBounded) {
    CQZLog log;
    // Writes 0 to limit + 9. The oldest ten are dropped, so the capture starts at "10" and still
    // ends with the newest line.
    for (size_t i = 0; i < QZLogCaptureLimit + 10; ++i) log(CQZLog::Trace).Write("%zu", i);
    std::vector<QZLogLine> all = QZLogCaptured();
    ASSERT_EQ(all.size(), QZLogCaptureLimit);
    EXPECT_EQ(all.front().text, "10");
    EXPECT_EQ(all.back().text, std::to_string(QZLogCaptureLimit + 9));
}

TEST_F(LogTest, SetupLogsGivesBothLogsTheirNames) {
    SetupLogs(tmp_.path().c_str());
    g_Log(CQZLog::Trace).Write("CQVProxy2App::InitQV() InitQV duplicate call.");
    g_TSLog(CQZLog::Trace, "ts trace");
    std::vector<QZLogLine> all = QZLogCaptured();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].log, "QZ");
    EXPECT_EQ(all[1].log, "TS");
    bool qz = false, ts = false;
    for (const auto& e : fs::directory_iterator(tmp_.path())) {
        std::string name = e.path().filename().string();
        qz |= name.rfind("QZ_QVProxy_", 0) == 0;
        ts |= name.rfind("TS_QVProxy_", 0) == 0;
    }
    EXPECT_TRUE(qz && ts);
    // g_Log and g_TSLog outlive this test while its folder does not, so they must let go of the
    // path before the fixture removes it.
    SetupLogs(nullptr);  // back to capture only, no files
}

TEST(HResultText, FormatAndTwoInOneLine) {
    // Eight uppercase hex digits, zero-padded: 0x1a2b becomes 00001A2B.
    struct {
        HRESULT hr;
        const char* text;
    } cases[] = {{S_OK, " hr=00000000 "},
                 {E_FAIL, " hr=80004005 "},
                 {E_INVALIDARG, " hr=80070057 "},
                 {(HRESULT)0x8000FFFF, " hr=8000FFFF "},
                 {0x1a2b, " hr=00001A2B "}};
    for (const auto& c : cases) EXPECT_STREQ(HResultText(c.hr), c.text);

    QZLogClearCapture();
    CQZLog log;
    // Both results are alive in one argument list. A single shared buffer would print the same
    // code twice.
    log(CQZLog::Error).Write("x%sy%s", HResultText(E_POINTER), HResultText(E_OUTOFMEMORY));
    std::vector<QZLogLine> all = QZLogCaptured();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].text, "x hr=80004003 y hr=8007000E ");
}

// The level opened on one thread is not taken by a Write on another.
TEST(LogLevelsConcurrency, LevelIsPerThread) {
    QZLogClearCapture();
    CQZLog log;
    // Two threads meet twice. The first meeting guarantees that both levels are pending at once,
    // the second that b writes before a, which fixes the order checked below. Each thread must
    // arrive exactly twice or the other one hangs.
    std::barrier sync(2);
    std::thread a([&] {
        log(CQZLog::Error);
        sync.arrive_and_wait();  // both open
        sync.arrive_and_wait();  // b has written
        log.Write("from a");
    });
    std::thread b([&] {
        log(CQZLog::Trace);
        sync.arrive_and_wait();
        log.Write("from b");
        sync.arrive_and_wait();
    });
    a.join();
    b.join();
    std::vector<QZLogLine> all = QZLogCaptured();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].text, "from b");
    EXPECT_EQ(all[0].level, 64);
    EXPECT_EQ(all[1].text, "from a");
    EXPECT_EQ(all[1].level, 8);
}

TEST(LogWritersConcurrency, ManyThreadsKeepLevelsOrderAndLines) {
    QZLogClearCapture();
    TempFolder tmp;
    CQZLog log;
    // Named before the threads start, so that even their first lines carry "MT".
    log.storage(tmp.path().c_str(), "MT", "QVProxy", true, false);
    const int kThreads = 8, kLines = 400;
    const CQZLog::Lvl levels[] = {CQZLog::Error, CQZLog::Warning, CQZLog::Trace};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kLines; ++i) {
                // Odd lines use the format form and even ones the CString form; both give the same
                // "t3 n7" shape, so one parser reads them all.
                if (i % 2)
                    log(levels[t % 3]).Write("t%d n%d", t, i);
                else
                    log(levels[t % 3]).Write(CString("t") + CString(std::to_string(t).c_str()) + " n" +
                                             CString(std::to_string(i).c_str()));
                // Storage is repeated at i = 0, 50 and so on up to 350, eight times per thread,
                // while others are writing. Reopening must not lose or split a line.
                if (i % 50 == 0) log.storage(tmp.path().c_str(), "MT", "QVProxy", true, false);
            }
        });
    }
    for (auto& th : threads) th.join();

    std::vector<QZLogLine> all = QZLogCaptured();
    ASSERT_EQ(all.size(), static_cast<size_t>(kThreads * kLines));
    // Threads may interleave freely, but each one's numbers must run 0, 1, 2 without a gap.
    // next[t] holds the number expected from thread t.
    std::vector<int> next(kThreads, 0);
    for (const QZLogLine& l : all) {
        int t = -1, i = -1;
        ASSERT_EQ(sscanf(l.text.c_str(), "t%d n%d", &t, &i), 2) << l.text;
        ASSERT_TRUE(t >= 0 && t < kThreads);
        EXPECT_EQ(i, next[t]++) << "thread " << t;
        // The level follows from the thread number, so a level taken by the wrong thread is
        // noticed: thread 7 has 7 % 3 = 1, Warning.
        EXPECT_EQ(l.level, levels[t % 3]);
        EXPECT_EQ(l.log, "MT");
    }
    std::string text = ReadFolder(tmp.path());
    size_t lines = 0;
    for (char c : text) lines += c == '\n';
    // 8 threads times 400 lines gives 3200 newlines, counted over whatever files the folder holds.
    EXPECT_EQ(lines, static_cast<size_t>(kThreads * kLines));
}
