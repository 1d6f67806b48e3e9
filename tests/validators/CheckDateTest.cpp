/*
 * Checks CheckDate, CompareDateTime and CheckResultCmd against fixed expectations. CheckDate's
 * answer near its limits depends on where local midnight falls, so its tests pin the process time
 * zone for the current scope before they call it. The other two tests need no zone: one compares
 * plain integers, the other passes in a small struct whose GetCmd can be told to fail.
 */
#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "core/model/Validators.h"

namespace {

// TZ belongs to the whole process, so a pin affects other threads too while it lives; pins must
// not overlap across threads.
class ZonePin {
public:
    explicit ZonePin(const char* zone) {
        const char* old = getenv("TZ");
        m_had = old != nullptr;
        // The text is copied because setenv may overwrite or free the storage that getenv points
        // to.
        if (old) m_old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZonePin() {
        // An unset TZ is not the same as an empty one, so the flag is needed as well as the text.
        if (m_had) {
            setenv("TZ", m_old.c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    bool m_had = false;
    std::string m_old;
};

struct DateCase {
    int date;
    BOOL expected;
    const char* why;
};

TEST(CheckDate, CalendarAndLimitsInTaipei) {
    // Taipei is UTC+8: local midnight of 1970-01-01 is -28800 seconds and refused, that of
    // 1970-01-02 is 57600 and accepted.
    ZonePin zone("Asia/Taipei");
    const DateCase cases[] = {
        {0, FALSE, "zero"},
        {-20240101, FALSE, "negative"},
        {20240229, TRUE, "leap day"},
        {20230229, TRUE, "29 February of a common year runs on into March"},
        {20230230, TRUE, "30 February runs on into March"},
        {20240431, TRUE, "31 April runs on into May"},
        {20240131, TRUE, "month end"},
        {20241231, TRUE, "year end"},
        {20240132, FALSE, "day 32"},
        {20240100, FALSE, "day 0"},
        {20241301, FALSE, "month 13"},
        {20240001, FALSE, "month 0"},
        {18991231, FALSE, "1899"},
        {19000101, FALSE, "1900 is before 1970"},
        {19691231, FALSE, "1969-12-31"},
        {19700101, FALSE, "local midnight of 1970-01-01 is before the epoch east of UTC"},
        {19700102, TRUE, "1970-01-02"},
        {30001231, TRUE, "last day of the year 3000"},
        {30010101, FALSE, "3001-01-01"},
        {99991231, FALSE, "far future"},
        {1231, FALSE, "year 0"},
    };
    for (const DateCase& c : cases) EXPECT_EQ(CheckDate(c.date), c.expected) << c.date << ": " << c.why;
}

TEST(CheckDate, TheFirstDayDependsOnTheZone) {
    {
        ZonePin zone("UTC");
        EXPECT_FALSE(CheckDate(19700101));  // exactly 0 seconds
        EXPECT_TRUE(CheckDate(19700102));
        EXPECT_TRUE(CheckDate(30001231));
        EXPECT_FALSE(CheckDate(30010101));
    }
    {
        ZonePin zone("America/New_York");
        EXPECT_TRUE(CheckDate(19700101));  // local midnight is 05:00 UTC
        EXPECT_TRUE(CheckDate(20240310));  // a daylight-saving change day, read as standard time
    }
}

// The time decides only when the dates are equal. Values are compared as plain integers, so 999999
// and -1 are allowed as input.
TEST(CompareDateTime, DateFirstThenTime) {
    struct Case {
        int d1, t1, d2, t2, expected;
    } cases[] = {
        {20240105, 235959, 20240106, 0, -1},
        {20240106, 0, 20240105, 235959, 1},
        {20240105, 93000, 20240105, 93000, 0},
        {20240105, 93000, 20240105, 93001, -1},
        {20240106, 0, 20240105, 999999, 1},
        {-1, 5, 0, 0, -1},
        {0, 0, 0, -1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompareDateTime(c.d1, c.t1, c.d2, c.t2), c.expected) << c.d1 << " " << c.t1 << " / " << c.d2 << " " << c.t2;
}

struct FakeResult {
    int cmd, subCmd;
    bool fails;
    int GetCmd(int* c, int* s) {
        // On failure both outputs stay untouched, so the caller compares the values it started
        // with.
        if (fails) return -1;
        *c = cmd;
        *s = subCmd;
        return 0;
    }
};

TEST(CheckResultCmd, BothPartsMustMatch) {
    FakeResult r{2, 16, false};
    EXPECT_TRUE(CheckResultCmd(&r, 2, 16));
    EXPECT_FALSE(CheckResultCmd(&r, 2, 17));
    EXPECT_FALSE(CheckResultCmd(&r, 4, 16));
    FakeResult failing{2, 16, true};
    EXPECT_FALSE(CheckResultCmd(&failing, 2, 16));
    EXPECT_TRUE(CheckResultCmd(&failing, 0, 0));  // a failed call leaves 0 and 0
}

}  // namespace
