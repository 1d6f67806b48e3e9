/*
 * Checks how texts pushed to the QVM channel are numbered, measured, read, dropped and announced,
 * and what is still stored when a window is absent. A push stores the text under the next number,
 * counting from 1, and announces that number to the QVM window if there is one. The caller then
 * asks for the length and copies the text out, and a successful copy removes it. Tests that need
 * the announcement go through PushQVM, which pumps messages, while those for the store's bounds
 * run without a QVM window and ask by number.
 */
#include <string>
#include <vector>

#include "notify/NotifyTestUtil.h"

using QvSim::Notification;

namespace {

class DynamicData : public qvnotify::NotifyTest {};

TEST_F(DynamicData, StoredAnnouncedMeasuredReadOnceAndGone) {
    auto a = PushQVM(Notification::DynamicData("hello world"));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].kind, (WPARAM)QVP_QVM_DYNAMICDATA);
    EXPECT_EQ(a[0].index, 1);
    EXPECT_TRUE(host_->Messages(QVP_WM_HOSTNOTIFY).empty());

    int len = -1;
    QVMGetDynamicDataLength(1, &len);
    EXPECT_EQ(len, 11);
    QVMGetDynamicDataLength(1, &len);  // measuring leaves it
    EXPECT_EQ(len, 11);

    // The export takes no buffer size, so the caller must measure first and supply at least that
    // many bytes. The 0xEE fill shows what was written: bytes 0 to 10 hold the text and byte 11
    // keeps its fill.
    unsigned char buf[32];
    memset(buf, 0xEE, sizeof buf);
    int result = -1;
    QVMGetDynamicData(1, buf, &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(std::string((char*)buf, 11), "hello world");
    EXPECT_EQ(buf[11], 0xEE);  // no NUL

    memset(buf, 0xEE, sizeof buf);
    QVMGetDynamicData(1, buf, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(buf[0], 0xEE);
    QVMGetDynamicDataLength(1, &len);
    EXPECT_EQ(len, 0);

    auto b = PushQVM(Notification::DynamicData("second"));
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].index, 2);
}

// Length 0 and result 0 do not tell an empty text from a missing one: a number whose text was
// already read gives the same answers.
TEST_F(DynamicData, EmptyTextStaysAndReadsAsNothing) {
    PushQVM(Notification::DynamicData(""));
    int len = -1, result = -1;
    QVMGetDynamicDataLength(1, &len);
    EXPECT_EQ(len, 0);
    unsigned char buf[4] = {0xEE, 0xEE, 0xEE, 0xEE};
    QVMGetDynamicData(1, buf, &result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(buf[0], 0xEE);
    EXPECT_EQ(sink_->GetDynamicDataLength(1), 0);
}

TEST_F(DynamicData, NumbersStartAgainAtOneAfterTheLargest) {
    // The counter holds the last number given, so the next push gets 0x7FFFFFFF and the one after
    // it 1, skipping 0. Number 1 is then in use, so 0x80000001 would find "b" if the top bit were
    // ignored.
    sink_->SetDynamicDataCounterForTest(0x7FFFFFFE);
    EXPECT_EQ(PushQVM(Notification::DynamicData("a"))[0].index, 0x7FFFFFFF);
    EXPECT_EQ(PushQVM(Notification::DynamicData("b"))[0].index, 1);
    int len = 0;
    QVMGetDynamicDataLength(0x7FFFFFFFu, &len);
    EXPECT_EQ(len, 1);
    // A number beyond the largest one never matches.
    QVMGetDynamicDataLength(0x80000001u, &len);
    EXPECT_EQ(len, 0);
}

TEST_F(DynamicData, ReplacesAnEntryThatStillHoldsItsNumber) {
    PushQVM(Notification::DynamicData("old"));
    // Winding the counter back makes the next push take number 1 while "old" is still unread.
    // Length 5 shows that "newer" took its place; 3 would mean the old text stayed.
    sink_->SetDynamicDataCounterForTest(0);
    PushQVM(Notification::DynamicData("newer"));
    int len = 0;
    QVMGetDynamicDataLength(1, &len);
    EXPECT_EQ(len, 5);
}

// A refusal with a result pointer given writes 0 there, so a host whose result
// was never initialised tells it from success; nothing else is written.
TEST_F(DynamicData, NullPointersAreRefusedAndOnlyTheResultIsWritten) {
    PushQVM(Notification::DynamicData("kept"));
    int result = -7;
    QVMGetDynamicData(1, nullptr, &result);
    EXPECT_EQ(result, 0);
    unsigned char buf[8];
    memset(buf, 0xEE, sizeof buf);
    QVMGetDynamicData(1, buf, nullptr);
    EXPECT_EQ(buf[0], 0xEE);
    QVMGetDynamicDataLength(1, nullptr);
    int len = 0;
    QVMGetDynamicDataLength(1, &len);
    EXPECT_EQ(len, 4);  // still there
}

TEST_F(DynamicData, RefusalsWriteZeroAlsoBeforeInit) {
    // The state without a running library is reached by stopping it here. TearDown calls QVPFini
    // again, so a second call must be harmless.
    QVPFini();
    int result = -7;
    unsigned char buf[4];
    QVMGetDynamicData(1, buf, &result);
    EXPECT_EQ(result, 0);
    result = -7;
    QVMGetDynamicData(1, nullptr, &result);
    EXPECT_EQ(result, 0);
}

// Texts pushed without a QVM window (or never read) are kept under their
// numbers, but the store is bounded: the oldest unread ones go first, with one
// level-8 line for each burst of drops.
class DynamicDataBound : public qvframe::FrameTest {
protected:
    // The simulator is fetched only once QVPInit has succeeded. The log capture is cleared last,
    // so lines logged while starting don't count in tests that expect an exact number of lines.
    void SetUp() override {
        qvframe::FrameTest::SetUp();
        host_ = std::make_unique<qvhost::TestWindow>();
        ASSERT_EQ(QVPInit(host_->hwnd(), "", 1), 1);
        sim_ = QvSim::LiveApp();
        QZLogClearCapture();
    }
    // The library is stopped while its host window still exists; only then is the window
    // destroyed.
    void TearDown() override {
        QVPFini();
        host_.reset();
        qvframe::FrameTest::TearDown();
    }
    void PushTexts(int n, const std::string& text) {
        std::vector<Notification> list(n, Notification::DynamicData(text));
        sim_->PushAll(list, QvSim::On::Caller);
    }
    // Starting from -1 keeps a call that wrote nothing apart from a missing text, which gives 0.
    int Length(unsigned number) {
        int len = -1;
        QVMGetDynamicDataLength(number, &len);
        return len;
    }
    int DropLines() { return qvframe::CountLines(8, "CCQVProxyNotify::AddDynamicData() store full, oldest texts dropped."); }

    std::unique_ptr<qvhost::TestWindow> host_;
    QvSim::App* sim_ = nullptr;
};

TEST_F(DynamicDataBound, PastTheEntryLimitTheOldestUnreadGoWithOneLinePerBurst) {
    const int limit = (int)CCQVProxyNotify::kDynamicDataMaxEntries;
    // A read entry frees its place: number 2 is taken before the store fills.
    PushTexts(2, "t");
    unsigned char buf[4];
    int result = -1;
    QVMGetDynamicData(2, buf, &result);
    ASSERT_EQ(result, 1);
    // Number 1 is still held, and this adds limit + 9 texts, numbered 3 to limit + 11. That makes
    // limit + 10 entries, so the ten oldest go: 1 and 3 to 11. Number 12 is the oldest left, and
    // limit + 12 has not been given out yet.
    PushTexts(limit - 1 + 10, "t");  // one over the limit by 10
    EXPECT_EQ(DropLines(), 1) << qvframe::Joined();
    EXPECT_EQ(qvframe::MainLogLines().size(), 1u) << qvframe::Joined();
    struct Case {
        unsigned number;
        int length;
    } cases[] = {{1, 0}, {3, 0}, {11, 0}, {12, 1}, {13, 1}, {(unsigned)limit + 11, 1}, {(unsigned)limit + 12, 0}};
    for (const Case& c : cases) EXPECT_EQ(Length(c.number), c.length) << c.number;

    // Room made by reading: the next texts fit and log nothing.
    QVMGetDynamicData(12, buf, &result);
    QVMGetDynamicData(13, buf, &result);
    PushTexts(2, "t");
    EXPECT_EQ(DropLines(), 1);
    EXPECT_EQ(Length(14), 1);
    // The store full again: a new burst, a new line.
    PushTexts(3, "t");
    // Three texts into a full store push out 14, 15 and 16, leaving 17 as the oldest. The two
    // pushes that fitted in between separate this burst from the first.
    EXPECT_EQ(DropLines(), 2);
    EXPECT_EQ(Length(14), 0);
    EXPECT_EQ(Length(16), 0);
    EXPECT_EQ(Length(17), 1);
}

TEST_F(DynamicDataBound, PastTheByteLimitTheOldestGoAndTheNewestStaysEvenAlone) {
    const size_t maxBytes = CCQVProxyNotify::kDynamicDataMaxBytes;
    const std::string quarter(maxBytes / 4, 'q');
    PushTexts(4, quarter);  // exactly the limit
    EXPECT_EQ(DropLines(), 0);
    PushTexts(1, "x");
    EXPECT_EQ(DropLines(), 1);
    EXPECT_EQ(Length(1), 0);
    EXPECT_EQ(Length(2), (int)quarter.size());
    EXPECT_EQ(Length(5), 1);

    const std::string huge(maxBytes + 1, 'h');
    // This text alone exceeds the limit, so dropping all the others cannot make it fit, yet it is
    // kept. No push has fitted since "x" caused the first drop, so no second line is logged.
    PushTexts(1, huge);
    EXPECT_EQ(DropLines(), 1);  // the same burst
    for (unsigned n = 2; n <= 5; ++n) EXPECT_EQ(Length(n), 0) << n;
    EXPECT_EQ(Length(6), (int)huge.size());
    // Exactly the text's size is enough, because no NUL is added.
    std::vector<unsigned char> out(huge.size());
    int result = -1;
    QVMGetDynamicData(6, out.data(), &result);
    EXPECT_EQ(result, 1);
    EXPECT_EQ(std::string(out.begin(), out.end()), huge);
}

// Without a QVM window the QVM channel stores and announces nothing.
class NoQVMWindow : public qvframe::FrameTest {};

TEST_F(NoQVMWindow, RecordsAndTextsAreStoredButNotAnnounced) {
    qvhost::TestWindow host;
    ASSERT_EQ(QVPInit(host.hwnd(), "", 1), 1);
    QvSim::App* sim = QvSim::LiveApp();
    sim->Push(Notification::QVMRecord1("a", "b", 1));
    sim->Push(Notification::QVMRecord9("a", "b", "c", 2));
    sim->Push(Notification::DynamicData("text"));
    qvhost::PumpPending();
    for (const auto& m : host.Messages()) EXPECT_NE(m.msg, (UINT)QVP_WM_QVMNOTIFY);

    // The QVM ring counts from 0, so the second record, of kind 9, is at index 1. The text takes
    // no ring slot and has its own number 1.
    qvnotify::Slot s = qvnotify::ReadQVM(1);
    EXPECT_EQ(s.kind, 9);
    int len = 0;
    QVMGetDynamicDataLength(1, &len);
    EXPECT_EQ(len, 4);

    // SetQVMWindow(NULL) keeps the earlier window; QVMInit(NULL) is refused.
    CCQVProxyNotify* sink = theApp.GetNotify();
    EXPECT_EQ(QVMInit(nullptr), 0);
    EXPECT_EQ(sim->Push(Notification::SetQVMWindow(nullptr)), S_FALSE);
    EXPECT_EQ(sink->QVMWindow(), nullptr);
    qvhost::TestWindow qvm;
    EXPECT_EQ(sim->Push(Notification::SetQVMWindow(qvm.hwnd())), S_OK);
    EXPECT_EQ(sim->Push(Notification::SetQVMWindow(nullptr)), S_FALSE);
    EXPECT_EQ(sink->QVMWindow(), qvm.hwnd());
    // Only this record is announced: the three stored before the window was set are not announced
    // afterwards.
    sim->Push(Notification::QVMRecord4("a", "b", 1));
    qvhost::PumpPending();
    EXPECT_EQ(qvm.Count(QVP_WM_QVMNOTIFY), 1);
}

// A second QVMInit replaces the window instead of adding one, so only the later window hears of
// the push.
TEST_F(NoQVMWindow, QVMInitMovesTheChannel) {
    qvhost::TestWindow host, one, two;
    ASSERT_EQ(QVPInit(host.hwnd(), "", 1), 1);
    ASSERT_EQ(QVMInit(one.hwnd()), 1);
    ASSERT_EQ(QVMInit(two.hwnd()), 1);
    QvSim::LiveApp()->Push(Notification::DynamicData("x"));
    qvhost::PumpPending();
    EXPECT_EQ(one.Count(QVP_WM_QVMNOTIFY), 0);
    EXPECT_EQ(two.Count(QVP_WM_QVMNOTIFY), 1);
}

TEST_F(NoQVMWindow, WithoutHostWindowHostRecordsAreStoredOnly) {
    ASSERT_EQ(QVPInit(nullptr, "", 1), 1);
    EXPECT_EQ(theApp.NotifyTracker().PendingCount(), 0);
    QvSim::LiveApp()->Push(Notification::HostRecord3("a", 1, "b"));
    // Nothing was queued for any window, but the record can still be read at index 0.
    EXPECT_EQ(qvhost::PumpPending(), 0);
    EXPECT_EQ(qvnotify::ReadHost(0).kind, 3);
}

}  // namespace
