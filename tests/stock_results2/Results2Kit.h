// Shared by the stock trade, holding, gain, money, credit, caveat, quota and
// trade-date result tests: answers with a distinct value in every field, an
// ID table where some symbols are known to one market only, log lookups and
// a call of any list export that gathers what its records hold.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QVProxy2.h"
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
    std::string s;
    for (int i = 0; i < n; ++i) {
        auto it = own.find(i);
        if (it != own.end() && !it->second) continue;
        std::string v = it != own.end() ? it->second : V(i);
        s += (s.empty() ? "F" : " F") + std::to_string(i) + "='" + v + "'";
    }
    return s;
}

// Main-log lines.
inline std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (const QZLogLine& l : QZLogCaptured())
        if (l.log != "TS") out.push_back(l.text);
    return out;
}

inline const std::string kInitFail = " hr=00000000 ";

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
    for (int i = 0; i < o.count; ++i) {
        auto* rec = p->GetRecord(i);
        if constexpr (requires { rec->szStockID; }) o.symbols.push_back(rec->szStockID);
        if constexpr (requires { rec->nTT; }) o.tts.push_back(rec->nTT);
    }
    return o;
}

}  // namespace qvres2
