// The injectable clock, local time by TZ, and numbers in the C locale.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <mutex>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "TextTestUtil.h"
#include "platform/time/qvtime.h"

namespace {

// Checks that an injected clock drives the current-time calls, that calendar conversion follows
// TZ, and that numbers are read and written with a decimal point whatever the host locale. Clock
// and time zone are process-wide, so this fixture sets the zone before each of its tests, then
// drops the clock and restores the zone afterwards. Tests outside the fixture clean up for
// themselves: the concurrency test resets the clock once its readers have been joined, and the
// locale is put back by a scoped object.
class TaipeiTime : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = getenv("TZ");
        // The value is copied because the pointer from getenv may not survive the setenv below.
        // The separate flag tells an empty TZ from an unset one, so TearDown can restore either.
        m_oldTz = tz ? tz : "";
        m_hadTz = tz != nullptr;
        setenv("TZ", "Asia/Taipei", 1);
        // The C library keeps the zone it last read; tzset makes it read the changed variable.
        tzset();
    }
    void TearDown() override {
        QvSetClock(nullptr);
        if (m_hadTz)
            setenv("TZ", m_oldTz.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::string m_oldTz;
    bool m_hadTz = false;
};

// 2023-11-14 22:13:20 UTC is 2023-11-15 06:13:20 in Taipei (UTC+8, no DST).
constexpr time_t kT = 1700000000;

TEST_F(TaipeiTime, InjectedClockDrivesNowAndSystemTime) {
    QvSetClock([] { return kT; });
    EXPECT_EQ(kT, QvNow());
    SYSTEMTIME local{}, utc{};
    GetLocalTime(&local);
    GetSystemTime(&utc);
    EXPECT_EQ(2023, local.wYear);
    // SYSTEMTIME months count from 1, whereas tm_mon in the next test counts from 0 and gives 10
    // for the same November.
    EXPECT_EQ(11, local.wMonth);
    EXPECT_EQ(15, local.wDay);
    EXPECT_EQ(3, local.wDayOfWeek);  // Wednesday
    EXPECT_EQ(6, local.wHour);
    EXPECT_EQ(13, local.wMinute);
    EXPECT_EQ(20, local.wSecond);
    EXPECT_EQ(0, local.wMilliseconds);
    // The same instant is still the evening before in UTC: 06:13 less eight hours is 22:13 on the
    // 14th.
    EXPECT_EQ(14, utc.wDay);
    EXPECT_EQ(22, utc.wHour);
    GetLocalTime(nullptr);  // refused quietly

    QvSetClock(nullptr);
    // With the clock removed the exact value is unknown, so it is bracketed between two readings
    // of the system time.
    time_t before = time(nullptr);
    time_t now = QvNow();
    EXPECT_GE(now, before);
    EXPECT_LE(now, time(nullptr));
}

TEST_F(TaipeiTime, LocalTimeAndBack) {
    struct tm tm{};
    ASSERT_TRUE(QvLocalTime(kT, &tm));
    // tm_year counts from 1900, so 2023 is 123.
    EXPECT_EQ(123, tm.tm_year);
    EXPECT_EQ(10, tm.tm_mon);
    EXPECT_EQ(15, tm.tm_mday);
    EXPECT_EQ(6, tm.tm_hour);
    ASSERT_TRUE(QvLocalTime(0, &tm));
    EXPECT_EQ(70, tm.tm_year);
    EXPECT_EQ(8, tm.tm_hour);
    EXPECT_FALSE(QvLocalTime(kT, nullptr));

    struct tm mid{};
    mid.tm_year = 2023 - 1900;
    mid.tm_mon = 1;
    mid.tm_mday = 30;  // the 30th of February runs on into March
    mid.tm_isdst = 0;
    // The struct is normalised in place: February 2023 has 28 days, so day 30 becomes 2 March and
    // tm_mon moves from 1 to 2.
    time_t t = QvMakeLocalTime(&mid);
    EXPECT_EQ(2, mid.tm_mon);
    EXPECT_EQ(2, mid.tm_mday);
    EXPECT_EQ(1677715200 - 8 * 3600, t);  // 2023-03-02 00:00 in Taipei
    struct tm epoch{};
    epoch.tm_year = 70;
    epoch.tm_mday = 1;
    epoch.tm_hour = 8;
    // 08:00 on 1 January 1970 in Taipei is midnight UTC, hence exactly 0.
    EXPECT_EQ(0, QvMakeLocalTime(&epoch));
    EXPECT_EQ((time_t)-1, QvMakeLocalTime(nullptr));
}

// Past 2038 on every target, the 32-bit Windows build included.
TEST_F(TaipeiTime, DatesUpToTheYear3000) {
    struct tm last{};
    last.tm_year = 3000 - 1900;
    last.tm_mon = 11;
    last.tm_mday = 31;
    last.tm_isdst = 0;
    EXPECT_EQ(32535129600LL - 8 * 3600, QvMakeLocalTime(&last));  // 3000-12-31 00:00 in Taipei
    struct tm tm{};
    // Midnight UTC on the last day of 3000 is 08:00 in Taipei; the 8 hours taken off above come
    // back here.
    ASSERT_TRUE(QvLocalTime(32535129600LL, &tm));
    EXPECT_EQ(1100, tm.tm_year);
    EXPECT_EQ(11, tm.tm_mon);
    EXPECT_EQ(31, tm.tm_mday);
    EXPECT_EQ(8, tm.tm_hour);

    // This value lies above 2147483647, so a signed 32-bit time could not carry it through the
    // clock.
    QvSetClock([] { return (QvTime)4102444800LL; });  // 2100-01-01 00:00 UTC
    SYSTEMTIME st{};
    GetLocalTime(&st);
    EXPECT_EQ(2100, st.wYear);
    EXPECT_EQ(8, st.wHour);
}

// The thread library's timed waits: a wrong timespec width made them return
// at once or drop the part below a second.
TEST(TimedWaits, LastAtLeastTheirTime) {
    using namespace std::chrono;
    auto start = steady_clock::now();
    std::this_thread::sleep_for(milliseconds(30));
    EXPECT_GE(steady_clock::now() - start, milliseconds(30));

    std::mutex mu;
    std::condition_variable cv;
    std::unique_lock<std::mutex> lock(mu);
    start = steady_clock::now();
    // The predicate never holds, so a spurious wakeup goes back to waiting and only the timeout
    // can produce false.
    EXPECT_FALSE(cv.wait_for(lock, milliseconds(30), [] { return false; }));
    EXPECT_GE(steady_clock::now() - start, milliseconds(30));
}

TEST(ClockConcurrency, SetWhileOthersRead) {
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&] {
            while (!stop.load()) {
                time_t t = QvNow();
                // A reader may see either injected value or the real time, which is far above
                // 1000000000. Anything else would be a value nobody set.
                if (t != 1000 && t != 2000 && t < 1000000000) ++bad;
                SYSTEMTIME st;
                GetSystemTime(&st);
            }
        });
    for (int i = 0; i < 2000; ++i) {
        if (i % 3 == 0)
            QvSetClock(nullptr);
        else
            QvSetClock([v = (time_t)(i % 3 * 1000)] { return v; });
    }
    stop = true;
    for (auto& t : readers) t.join();
    QvSetClock(nullptr);
    EXPECT_EQ(0, bad.load());
}

TEST(CLocaleNumbers, ParseAndFormatIgnoreTheHostLocale) {
    ScopedCommaLocale comma;
    ASSERT_TRUE(comma.ok()) << "no comma-decimal locale: run scripts/setup";
    // Proves that the locale took effect: strtod must stop at the point and give 1. Otherwise the
    // checks below would pass without testing anything.
    ASSERT_EQ(1.0, strtod("1.5", nullptr)) << "the locale should read a decimal comma";

    EXPECT_DOUBLE_EQ(1.5, QvAtof("1.5"));
    EXPECT_DOUBLE_EQ(-0.25, QvAtof("  -0.25xyz"));
    EXPECT_DOUBLE_EQ(1.0, QvAtof("1,5"));  // a comma ends the number
    EXPECT_DOUBLE_EQ(0.0, QvAtof("abc"));
    EXPECT_DOUBLE_EQ(0.0, QvAtof(nullptr));
    char* end = nullptr;
    const char* text = "12.75|3";
    EXPECT_DOUBLE_EQ(12.75, QvStrToD(text, &end));
    // The end pointer stops at the '|', five characters in.
    EXPECT_EQ(text + 5, end);
    EXPECT_DOUBLE_EQ(1e3, QvStrToD("1e3", nullptr));

    char buf[32];
    EXPECT_EQ(4, QvSnprintf(buf, sizeof buf, "%.2f", 1.5));
    EXPECT_STREQ("1.50", buf);
    // The full text "12|3.50" has seven characters, while a buffer of 4 keeps three and the NUL.
    EXPECT_EQ(7, QvSnprintf(buf, 4, "%d|%.2f", 12, 3.5));  // the needed length, like snprintf
    EXPECT_STREQ("12|", buf);
    EXPECT_EQ(5, QvSnprintf(nullptr, 0, "%d", 12345));
    // A null buffer only measures, even when the size given with it is not zero.
    EXPECT_EQ(5, QvSnprintf(nullptr, 8, "%d", 12345));
}

TEST(CLocaleNumbers, Integers) {
    struct Case {
        const char* text;
        int atoi;
    } cases[] = {
        {"42", 42}, {"  -17abc", -17}, {"+8", 8}, {"", 0}, {"x1", 0}, {"2147483647", INT_MAX},
        {"2147483648", INT_MAX}, {"-2147483649", INT_MIN}, {"99999999999999999999", INT_MAX}, {"0012", 12},
    };
    // Values outside int are clamped to the nearest limit, not wrapped: 2147483648 gives INT_MAX.
    for (const auto& c : cases) EXPECT_EQ(c.atoi, QvAtoi(c.text)) << c.text;
    EXPECT_EQ(0, QvAtoi(nullptr));
    char* end = nullptr;
    EXPECT_EQ(255, QvStrToL("ff;", &end, 16));
    EXPECT_EQ(';', *end);
    EXPECT_EQ(12L, QvStrToL("12:34", &end, 10));
    EXPECT_EQ(':', *end);
    EXPECT_EQ(9000000000LL, QvStrToLL("9000000000", nullptr, 10));
    EXPECT_EQ(0L, QvStrToL(nullptr, &end, 10));
    // end still pointed at the ':' from the call before, so null here shows that a null text
    // resets it.
    EXPECT_EQ(nullptr, end);
}

}  // namespace
