// Shared by the stock trade, holding, gain, money, credit, caveat, quota and
// trade-date result tests: answers with a distinct value in every field, an
// ID table where some symbols are known to one market only, log lookups and
// a call of any list export that gathers what its records hold.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QVProxy2.h"
#include "frame/FieldTexts.h"
#include "host/ComRef.h"
#include "host/HostKit.h"
#include "platform/virud/QZLog.h"
#include "platform/zererez/ZERerez.h"
#include "stock_results2/HostResult.h"

namespace qvres2 {

using qvhost::Ref;

constexpr const char* kDate = "20240105";

// The value every field F<i> holds unless a test says otherwise: as an int
// 1000 + i, as a double 1000.5 + i, as a text "10ii.5".
inline std::string V(int i) { return std::to_string(1000 + i) + ".5"; }

// The attributes F0 .. F<n-1>, each V(i) unless `own` gives it (an entry of
// nullptr leaves the attribute out).
inline std::string Fields(int n, const std::map<int, const char*>& own = {}) {
    return qvframe::NumberedFields(n, own, V);
}

inline std::vector<std::string> Lines() { return qvframe::MainLogTexts(); }
using qvframe::InitFailLine;

class Results2Test : public qvhost::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // 2330 is known to both markets, 2881 to the first only, 1101 to the
        // second only; 3008's first form has no '.'.
        static const VXIDEntry ids[] = {{1, "2330.TW", "2330"}, {2, "2330.TWS", "2330"}, {1, "2881.TW", "2881"},
                                        {2, "1101.TWS", "1101"}, {1, "ABC", "3008"},    {2, "ABC.TWS", "ABC"}};
        ASSERT_EQ(1, VXSetIDTable(ids, 6));
        QZLogClearCapture();
    }
    void TearDown() override {
        VXResetIDTable();
        for (ITSResult* r : results_) r->Release();
        HostTest::TearDown();
    }
    // A generic result of the pair; the fixture keeps it.
    ITSResult* Result(int sub, const std::string& xml) {
        ITSResult* r = MakeResult(2, sub, xml);
        EXPECT_TRUE(r) << xml;
        if (r) results_.push_back(r);
        return r;
    }
    std::vector<ITSResult*> results_;
};

// What an export gave: its return, the count and each record's symbol and
// trade type (where the record has them).
struct Outcome {
    int ok = 0;
    int count = 0;
    bool bounds = false;  // GetRecord(-1) and GetRecord(count) give NULL
    std::vector<std::string> symbols;
    std::vector<int> tts;
};

template <class Itf>
Outcome Call(int (*fn)(ITSResult*, Itf**), ITSResult* r) {
    Outcome o;
    Ref<Itf> p;
    o.ok = fn(r, &p);
    if (!o.ok) return o;
    o.count = p->GetCount();
    o.bounds = !p->GetRecord(-1) && !p->GetRecord(o.count);
    for (int i = 0; i < o.count; ++i) {
        auto* rec = p->GetRecord(i);
        if constexpr (requires { rec->szStockID; }) o.symbols.push_back(rec->szStockID);
        if constexpr (requires { rec->nTT; }) o.tts.push_back(rec->nTT);
    }
    return o;
}

}  // namespace qvres2

namespace qvres2 {

enum class SymbolRule { None, ByTradeType, Holding, Stock, AsGiven };

// One class through its export: the answer pair, a valid record (n fields,
// V(i) but for `base`), where its symbol and trade type come from, and how
// it treats a failed fetch.
struct ClassCase {
    const char* cls;
    const char* exp;
    int sub;
    std::function<Outcome(ITSResult*)> call;
    int n;
    std::map<int, const char*> base;
    SymbolRule rule = SymbolRule::None;
    int symField = -1, ttField = -1;
    bool stops = false;           // a failed fetch ends Init
    bool emptyKept = false;       // a record without attributes stays in the list
    bool summary = false;         // the answer needs a summary record
    bool infoOnly = false;        // the records are never read
    std::string Record(std::map<int, const char*> own = {}) const {
        for (const auto& [k, v] : base) own.emplace(k, v);
        return Fields(n, own);
    }
    std::string Answer(const std::vector<std::string>& records) const {
        return qvres2::Answer(records, "", summary ? "F0='1.5' F1='2'" : nullptr);
    }
};

#define QV2_CALL(fn) [](ITSResult* r) { return Call(fn, r); }

inline std::vector<ClassCase> Classes() {
    using R = SymbolRule;
    const char* d = kDate;
    return {
        {"CResultQueryTrans", "QVPResult_QueryTrans", 5, QV2_CALL(QVPResult_QueryTrans), 35,
         {{0, d}, {2, "2330"}, {3, "2"}}, R::ByTradeType, 2, 3},
        {"CResultRtTrans", "QVPResult_RtTrans", 40, QV2_CALL(QVPResult_RtTrans), 32, {{0, d}, {2, "2330"}, {5, "2"}},
         R::ByTradeType, 2, 5, true},
        {"CResultHolding", "QVPResult_QueryHolding", 6, QV2_CALL(QVPResult_QueryHolding), 29, {{0, "2"}, {1, "2330"}},
         R::Holding, 1, 0},
        {"CResultMyHolding", "QVPResult_QueryMyHolding", 18, QV2_CALL(QVPResult_QueryMyHolding), 2,
         {{0, "2"}, {1, "2330"}}, R::Holding, 1, 0},
        {"CResultPositionList", "QVPResult_PositionList", 43, QV2_CALL(QVPResult_PositionList), 15, {{3, "2330"}},
         R::Stock, 3},
        {"CResultIavg", "QVPResult_Iavg", 27, QV2_CALL(QVPResult_Iavg), 1, {}, R::None, -1, -1, false, true},
        {"CResultGains", "QVPResult_Gains", 26, QV2_CALL(QVPResult_Gains), 16, {{0, d}, {2, "2330"}, {5, "2"}},
         R::ByTradeType, 2, 5},
        {"CResultUnGains", "QVPResult_UnGains", 24, QV2_CALL(QVPResult_UnGains), 32, {{1, "2330"}}, R::AsGiven, 1},
        {"CResultUnGainsDetail", "QVPResult_UnGains_Detail", 25, QV2_CALL(QVPResult_UnGains_Detail), 1, {},
         R::None, -1, -1, false, false, false, true},
        {"CResultBankBalance", "QVPResult_BankBalance", 19, QV2_CALL(QVPResult_BankBalance), 9, {{1, d}}, R::None,
         -1, -1, true},
        {"CResultBankBalance2", "QVPResult_BankBalance2", 41, QV2_CALL(QVPResult_BankBalance2), 4, {}, R::None, -1,
         -1, true, true},
        {"CResultTransMoney", "QVPResult_TransMoney", 13, QV2_CALL(QVPResult_TransMoney), 8, {}, R::None, -1, -1,
         false, true},
        {"CResultTransMoney2", "QVPResult_TransMoney2", 36, QV2_CALL(QVPResult_TransMoney2), 13, {}, R::None, -1,
         -1, false, true},
        {"CResultTransMoney3", "QVPResult_TransMoney3", 44, QV2_CALL(QVPResult_TransMoney3), 19,
         {{0, d}, {1, "2330"}, {4, "2"}}, R::ByTradeType, 1, 4, false, true},
        {"CResultPayMoney", "QVPResult_PayMoney", 45, QV2_CALL(QVPResult_PayMoney), 3, {{0, d}, {1, d}}},
        {"CResultQueryCredit", "QVPResult_QueryCredit", 7, QV2_CALL(QVPResult_QueryCredit), 27, {{2, "2330"}},
         R::Stock, 2, -1, false, false, true},
        {"CResultQueryCredit2", "QVPResult_QueryCredit2", 37, QV2_CALL(QVPResult_QueryCredit2), 28,
         {{0, "1"}, {2, "2330"}}, R::Stock, 2, -1, false, false, true},
        {"CResultCreditLimit", "QVPResult_CreditLimit", 38, QV2_CALL(QVPResult_CreditLimit), 24,
         {{0, "1"}, {2, "2330"}}, R::Stock, 2},
        {"CResultTransPress", "QVPResult_TransPress", 39, QV2_CALL(QVPResult_TransPress), 24,
         {{0, "1"}, {2, "2330"}}, R::Stock, 2},
        {"CResultCaveator", "QVPResult_Caveator", 21, QV2_CALL(QVPResult_Caveator), 15, {{1, "2330"}}, R::Stock, 1,
         -1, true},
        {"CResultCaveatorGroup", "QVPResult_CaveatorGroup", 49, QV2_CALL(QVPResult_CaveatorGroup), 2, {}, R::None,
         -1, -1, true, true},
        {"CResultQuota", "QVPResult_Quota", 20, QV2_CALL(QVPResult_Quota), 18, {{0, "2330"}}, R::Stock, 0, -1,
         true},
        {"CResultRtQuota", "QVPResult_RtQuota", 52, QV2_CALL(QVPResult_RtQuota), 16, {{0, "2330"}}, R::Stock, 0},
        {"CResultETDate", "QVPResult_ETDate", 61, QV2_CALL(QVPResult_ETDate), 13, {}, R::None, -1, -1, false,
         true},
    };
}

}  // namespace qvres2
