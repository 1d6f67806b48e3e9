/*
 * Checks the lookup that validates a command pair and names it. One test compares exact answers at
 * the edges of the groups; the other walks the places of groups 1 to 6 and looks at name prefixes
 * and repeats. In both, the plain check accepts groups 1 to 5 and the cross check group 6, so no
 * pair passes both.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>

#include "core/model/CommandNames.h"

namespace {

// The flags are compared as numbers, so a validity check has to answer 1, not just something
// nonzero.
struct PairCase {
    int cmd;
    int subCmd;
    BOOL plain;
    BOOL cross;
    const char* name;
};

// The boundaries of every group, the unnamed place, the mixed-case names and
// the commands outside every group.
const PairCase kCases[] = {
    {1, 0, 0, 0, ""},
    {1, 1, 1, 0, "INFO_INIT"},
    {1, 11, 1, 0, "INFO_QUERYACCOUNTHTM"},
    {1, 12, 0, 0, ""},
    {2, 0, 0, 0, ""},
    {2, 1, 1, 0, "STOCK_NEW"},
    {2, 50, 1, 0, "STOCK_QUERYTRADE2"},
    {2, 51, 1, 0, ""},
    {2, 52, 1, 0, "STOCK_RTQUOTA"},
    {2, 61, 1, 0, "STOCK_ETDATE"},
    {2, 62, 0, 0, ""},
    {3, 0, 0, 0, ""},
    {3, 1, 1, 0, "PURCHASE_QUERYUNDERWRITING"},
    {3, 4, 1, 0, "PURCHASE_LISTUNDERWRITING"},
    {3, 5, 0, 0, ""},
    {4, 0, 0, 0, ""},
    {4, 1, 1, 0, "FUTURE_NEW"},
    {4, 38, 1, 0, "FUTURE_IEXE"},
    {4, 54, 1, 0, "FUTURE_CLOSEDPOS"},
    {4, 55, 0, 0, ""},
    {5, 0, 0, 0, ""},
    {5, 1, 1, 0, "HK_NEWORDER"},
    {5, 19, 1, 0, "HK_BankBalance"},
    {5, 24, 1, 0, "HK_QueryMergeOrder"},
    {5, 28, 1, 0, "HK_BankBalanceWithCache"},
    {5, 29, 0, 0, ""},
    {6, 0, 0, 0, ""},
    {6, 1, 0, 1, "MIX_MULTIORDER"},
    {6, 6, 0, 1, "MIX_HKQUERYDATA"},
    {6, 7, 0, 0, ""},
    {2, -1, 0, 0, ""},
    {2, INT_MAX, 0, 0, ""},
    {0, 1, 0, 0, "cmd=0 subcmd=1"},
    {7, 3, 0, 0, "cmd=7 subcmd=3"},
    {-1, -5, 0, 0, "cmd=-1 subcmd=-5"},
    {INT_MIN, 0, 0, 0, "cmd=-2147483648 subcmd=0"},
};

TEST(CommandNames, PairsAndNamesAtEveryBoundary) {
    for (const PairCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << "(" << c.cmd << ", " << c.subCmd << ")");
        EXPECT_EQ(c.plain, IsValidRequestCmd(c.cmd, c.subCmd));
        EXPECT_EQ(c.cross, IsValidRequestCmdX(c.cmd, c.subCmd));
        // Past the end of a known group the name is empty, while an unknown group gives its
        // numbers as text: (2, 62) gives "" and (7, 3) gives "cmd=7 subcmd=3".
        EXPECT_STREQ(c.name, (const char*)RequestCmdName(c.cmd, c.subCmd));
    }
}

// Every valid place is named after its group, and no name is used twice.
TEST(CommandNames, EveryPlaceBelongsToItsGroup) {
    const struct {
        const char* prefix;
        int size;
    } groups[] = {{"INFO_", 11}, {"STOCK_", 61}, {"PURCHASE_", 4}, {"FUTURE_", 54}, {"HK_", 28}, {"MIX_", 6}};
    std::set<std::string> seen;
    for (int cmd = 1; cmd <= 6; ++cmd) {
        const auto& g = groups[cmd - 1];
        for (int sub = 1; sub <= g.size; ++sub) {
            SCOPED_TRACE(testing::Message() << "(" << cmd << ", " << sub << ")");
            EXPECT_EQ(cmd != 6, IsValidRequestCmd(cmd, sub));
            EXPECT_EQ(cmd == 6, IsValidRequestCmdX(cmd, sub));
            std::string name = (const char*)RequestCmdName(cmd, sub);
            // Place 51 is valid but unnamed, so it leaves after the validity checks and before the
            // prefix check.
            if (cmd == 2 && sub == 51) continue;
            // A backward search from position 0 can match only at the start, which makes this a
            // starts-with test.
            EXPECT_EQ(0u, name.rfind(g.prefix, 0)) << name;
            EXPECT_TRUE(seen.insert(name).second) << name << " twice";
        }
    }
    // The 60 is the 61 places of group 2 less the unnamed one; the sum is 163.
    EXPECT_EQ(11u + 60 + 4 + 54 + 28 + 6, seen.size());
}

}  // namespace
