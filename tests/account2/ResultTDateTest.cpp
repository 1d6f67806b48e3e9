// The trade-date result: the server time, the services by key (type F only
// for key 3, TT + 100 for the Hong Kong group), the trade groups, the walk and
// the failures that fail the result.
#include <map>
#include <string>

#include "account2/Account2Kit.h"

using namespace acc2;

namespace {

constexpr int64_t kServerTime = 1735781400;  // 2025-01-02 09:30:00 in Taipei
constexpr int64_t kTimeNext = 1735795800;    // 2025-01-02 13:30:00 in Taipei

// Wraps the body, which must be ready XML, beside the server time in one TDate node. The default
// time is the text form of kServerTime.
std::string TDateInfo(const std::string& body, const std::string& serverTime = "20250102 093000") {
    return InfoAnswer("<Info><TDate><ServerTime>" + serverTime + "</ServerTime>" + body + "</TDate></Info>");
}

// One service node. The attributes are pasted in as they are, so a caller can leave out Type or
// TT; state and next time can be replaced by bad texts, while the other dates stay fixed.
std::string Service(const std::string& attrs, const std::string& state = "1", const std::string& timeNext =
                                                                                  "20250102 133000") {
    return "<Service " + attrs + "><TDate>20250102</TDate><State>" + state + "</State><TimeNext>" + timeNext +
           "</TimeNext><TDateNext>20250106</TDateNext><StateNext>2</StateNext><TDateLast>20241231</TDateLast>"
           "</Service>";
}

// Parse keeps its result in typed_, and Services and Trades walk whatever is there. They may be
// called only after a Parse that succeeded, and another Parse replaces the result they read.
class ResultTDate : public Account2Test {
protected:
    // The result for the answer, or null after the export refused it.
    ITSResultTDate* Parse(const std::string& xml, int cmd = 1, int subCmd = 2) {
        ITSResult* r = Result(cmd, subCmd, xml);
        // Dropped first, because a refused export leaves its out parameter alone: the result of an
        // earlier call would otherwise stay and look like the new one.
        typed_.reset();
        if (!QVPResult_TDate(r, &typed_)) return nullptr;
        // The pointer is borrowed; typed_ remains the owner.
        return typed_.get();
    }
    std::map<int, QVP_TDATE_REC> Services() {
        std::map<int, QVP_TDATE_REC> out;
        POSITION pos = typed_->GetTDateStartPosition();
        while (pos) {
            int key = -1;
            // The call moves pos on and sets it to null after the last entry, which ends the loop.
            QVP_TDATE_REC* rec = typed_->GetNextTDate(pos, &key);
            if (!rec) break;
            // A key may turn up only once in a walk. Without this check the map would swallow a
            // second one.
            EXPECT_EQ(0u, out.count(key));
            // Copied, so the map does not depend on the typed result any longer.
            out[key] = *rec;
        }
        return out;
    }
    std::map<int, QVP_TRADEDATE_REC> Trades() {
        std::map<int, QVP_TRADEDATE_REC> out;
        POSITION pos = typed_->GetTradeDateStartPosition();
        while (pos) {
            int key = -1;
            QVP_TRADEDATE_REC* rec = typed_->GetNextTradeDate(pos, &key);
            if (!rec) break;
            out[key] = *rec;
        }
        return out;
    }
    void TearDown() override {
        // Members are destroyed only after TearDown has run, so without this the result would
        // outlive whatever the base class puts away.
        typed_.reset();
        Account2Test::TearDown();
    }
    Ref<ITSResultTDate> typed_;
};

TEST_F(ResultTDate, FullAnswerGivesEveryServiceAndTradeGroupByKey) {
    ASSERT_TRUE(Parse(Fixture("tdate_full.xml")));
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(kServerTime, typed_->GetServerTime());

    std::map<int, QVP_TDATE_REC> services = Services();
    ASSERT_EQ(8u, services.size());
    // key -> state in the fixture (which also numbers the TimeNext seconds), kind
    const std::map<int, std::pair<int, int>> expected = {
        {0, {0, 1}}, {1, {1, 1}},   {2, {2, 1}},    {3, {3, 2}},
        {4, {4, 2}}, {5, {5, 1}}, {100, {40, 3}}, {102, {42, 3}},
    };
    // The kind is 1 for type S, 2 for type F and 3 for the Hong Kong group. Key 102, for example,
    // has state 42, so its next time is kTimeNext + 42 and its next state 52.
    for (const auto& [key, e] : expected) {
        SCOPED_TRACE(key);
        // Asserted before the lookup, since operator[] would add an empty record for a missing
        // key.
        ASSERT_EQ(1u, services.count(key));
        const QVP_TDATE_REC& r = services[key];
        EXPECT_EQ(20250102, r.nTDate);
        EXPECT_EQ(e.first, r.nState);  // key 3 is the type-F service, not the type-S one before it
        EXPECT_EQ(kTimeNext + e.first, r.tTimeNext);
        EXPECT_EQ(20250106, r.nTDateNext);
        EXPECT_EQ(e.first + 10, r.nStateNext);
        EXPECT_EQ(20241231, r.nTDateLast);
        EXPECT_EQ(e.second, r.nKind);
    }

    std::map<int, QVP_TRADEDATE_REC> trades = Trades();
    // The size is fixed before trades[1] and trades[2] are used, because they would create missing
    // entries.
    ASSERT_EQ(2u, trades.size());
    EXPECT_EQ(20250102, trades[1].nTradeDate);
    EXPECT_EQ(1735797600, trades[1].tTimeNext);  // 14:00 in Taipei
    EXPECT_EQ(1, trades[1].nKind);
    EXPECT_EQ(20250103, trades[2].nTradeDate);
    EXPECT_EQ(1735851600, trades[2].tTimeNext);  // 05:00 next day, "T" between date and time
    EXPECT_EQ(2, trades[2].nKind);
    for (const auto& t : trades) {
        static const BYTE zero[4] = {};
        EXPECT_EQ(0, memcmp(t.second.reserved1, zero, 4));
        EXPECT_EQ(0, memcmp(t.second.reserved2, zero, 4));
    }
}

TEST_F(ResultTDate, WithoutGroupsBothMapsAreEmpty) {
    // Both separators between date and time give the same 15 characters in length and the same
    // server time.
    for (const char* sep : {" ", "T"}) {
        SCOPED_TRACE(sep);
        ASSERT_TRUE(Parse(TDateInfo("", std::string("20250102") + sep + "093000")));
        EXPECT_EQ(kServerTime, typed_->GetServerTime());
        // An empty map has no start position, so a walk over it ends before its first step.
        EXPECT_EQ(nullptr, typed_->GetTDateStartPosition());
        EXPECT_EQ(nullptr, typed_->GetTradeDateStartPosition());
    }
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ResultTDate, ServicesOfTheLocalGroup) {
    struct Case {
        const char* name;
        std::string group;
        std::map<int, int> keyKind;  // what stays in the map
        std::vector<std::string> lines;
    };
    // In this group the number in the log is the TT and not the place of the node: the service
    // with state "1a" comes first but is logged as [1], and the single one with TT 5 as [5]. A
    // state of "-4" is a valid number, so that service stays. The bad TimeNext has the right
    // length of 15, but its blank stands one place too early.
    const Case cases[] = {
        {"only F TT 4", Service("Type='F' TT='4'"), {{4, 2}}, {}},
        {"S TT 3 is not read", Service("Type='S' TT='3'"), {}, {}},
        {"F TT 0 is not read", Service("Type='F' TT='0'"), {}, {}},
        {"bad State drops that service only",
         Service("Type='S' TT='1'", "1a") + Service("Type='S' TT='2'") + Service("Type='F' TT='3'", "-4"),
         {{2, 1}, {3, 2}},
         {"8:CResultTDate::ParseResult() ParseTDate fail. [1]"}},
        {"bad TimeNext", Service("Type='S' TT='5'", "1", "2025010 1330000"), {}, {"8:CResultTDate::ParseResult() ParseTDate fail. [5]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QZLogClearCapture();
        ASSERT_TRUE(Parse(TDateInfo("<Group Type='TSE'>" + c.group + "</Group>")));
        std::map<int, QVP_TDATE_REC> services = Services();
        std::map<int, int> got;
        // Reduced to key and kind, so that the table does not have to repeat whole records.
        for (const auto& [key, rec] : services) got[key] = rec.nKind;
        EXPECT_EQ(c.keyKind, got);
        EXPECT_EQ(c.lines, Lines());
    }
}

TEST_F(ResultTDate, HongKongServicesAreKeyedByTTPlus100In16Bits) {
    // The nodes count from 0: TT 2, no TT, TT 'x', TT 2 again, TT 3 with a bad state, TT 65435, TT
    // -1. The bad one is therefore number 4, with the silently skipped nodes counted. What remains
    // is 2 + 100 = 102 and 65435 + 100 = 65535.
    const std::string hk = "<Group Type='HK'>" + Service("TT='2'", "5") + Service("Type='F'") +
                           Service("TT='x'") + Service("TT='2'", "6") + Service("TT='3'", "bad") +
                           Service("TT='65435'", "7") + Service("TT='-1'") + "</Group>";
    ASSERT_TRUE(Parse(TDateInfo(hk)));
    // Of two with TT 2 the later stays; no TT, a TT that is no number and -1
    // are skipped without a line; the bad one is logged by its node index.
    EXPECT_EQ(std::vector<std::string>{"8:CResultTDate::ParseResult() ParseTDate fail. [4]"}, Lines());
    std::map<int, QVP_TDATE_REC> services = Services();
    ASSERT_EQ(2u, services.size());
    // State 6 comes from the second node with TT 2; the first had 5.
    EXPECT_EQ(6, services[102].nState);
    EXPECT_EQ(3, services[102].nKind);
    // 65435 + 100 is 65535: widened without sign, never -1.
    ASSERT_EQ(1u, services.count(65535));
    EXPECT_EQ(7, services[65535].nState);
}

TEST_F(ResultTDate, TradeGroupThatCannotBeReadIsLeftOutSilently) {
    // The first trade breaks off after the hour of its next time, and the third has a type without
    // a key. Only the middle one, type S, is kept, under key 1.
    const std::string group =
        "<Group Type='TSE'><Trade Type='F'><TradeDate>20250103</TradeDate><TimeNext>2025-01-03 05</TimeNext></Trade>"
        "<Trade Type='S'><TradeDate>20250102</TradeDate><TimeNext>20250102 140000</TimeNext></Trade>"
        "<Trade Type='X'><TradeDate>20250102</TradeDate><TimeNext>20250102 140000</TimeNext></Trade></Group>";
    ASSERT_TRUE(Parse(TDateInfo(group)));
    EXPECT_TRUE(Lines().empty());
    std::map<int, QVP_TRADEDATE_REC> trades = Trades();
    ASSERT_EQ(1u, trades.size());
    EXPECT_EQ(1, trades[1].nKind);
    EXPECT_EQ(nullptr, typed_->GetTDateStartPosition());
}

TEST_F(ResultTDate, WalkEndsOnANullOrUnknownPosition) {
    ASSERT_TRUE(Parse(Fixture("tdate_full.xml")));
    // A null position yields null and leaves the key as it was, hence the odd start value.
    POSITION pos = nullptr;
    int key = -9;
    EXPECT_EQ(nullptr, typed_->GetNextTDate(pos, &key));
    EXPECT_EQ(-9, key);
    pos = (POSITION)(uintptr_t)0xDEAD0;
    EXPECT_EQ(nullptr, typed_->GetNextTDate(pos, &key));
    // An unknown position is also set to null, so a loop that tests only pos comes to an end.
    EXPECT_EQ(nullptr, pos);
    EXPECT_EQ(-9, key);
    // A null key address is allowed.
    pos = typed_->GetTradeDateStartPosition();
    EXPECT_NE(nullptr, typed_->GetNextTradeDate(pos, nullptr));
}

TEST_F(ResultTDate, RefusedAnswersFailTheExportWithTheirLines) {
    struct Case {
        const char* name;
        std::string xml;
        int cmd, subCmd;
        const char* line;
    };
    const char* initFail = "8:QVPResult_TDate() CResultTDate::Init() Fail.  hr=00000000 ";
    // The checks run in the order code, pair, Info, TDate node, server time, and the first failure
    // ends the parsing. The first row also lacks a ServerTime but gets only the line about its
    // code. "2025010a 093000" has the right 15 characters, so it fails on its letter and not on
    // its length.
    const Case cases[] = {
        {"failure code", InfoAnswer("<Info><TDate/></Info>", 7), 1, 2, "8:CResultTDate::Init() ResultCode not zero."},
        {"other pair", TDateInfo(""), 1, 3, "8:CResultTDate::Init() Invalid command ID."},
        {"no Info", "<Result Code='0'/>", 1, 2, "8:CResultTDate::Init() Load Info fail."},
        {"no TDate", InfoAnswer("<Info><Data/></Info>"), 1, 2, "8:CResultTDate::Init() Load Info no data node."},
        {"no ServerTime", InfoAnswer("<Info><TDate/></Info>"), 1, 2,
         "8:CResultTDate::ParseResult() missing ServerTime."},
        {"14 characters", TDateInfo("", "20250102 09300"), 1, 2, "8:CResultTDate::ParseResult() ServerTime incorrect."},
        {"letters", TDateInfo("", "2025010a 093000"), 1, 2, "8:CResultTDate::ParseResult() ServerTime incorrect."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ITSResult* r = Result(c.cmd, c.subCmd, c.xml);
        ITSResultTDate* sentinel = (ITSResultTDate*)0x5a5a;
        ITSResultTDate* out = sentinel;
        const LONG locks = QvModuleLockCount();
        EXPECT_EQ(0, QVPResult_TDate(r, &out));
        // A refusal must neither write to out nor keep a module lock.
        EXPECT_EQ(sentinel, out);
        EXPECT_EQ(locks, QvModuleLockCount());
        EXPECT_EQ((std::vector<std::string>{c.line, initFail}), Lines());
    }
}

}  // namespace
