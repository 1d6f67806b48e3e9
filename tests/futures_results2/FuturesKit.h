// Shared by the futures position, money, report and closed-position tests:
// answers with a distinct value in every field, a futures ID table set by
// the test, a test-side result whose records can fail GetRecord or
// GetDetail (and count their references), and a call of any list export.
#pragma once

#include <cstring>
#include <functional>
#include <stdexcept>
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

namespace qvfut2 {

using qvhost::Ref;
using qvres2::Answer;
using qvres2::MakeResult;

// The value of F<i> unless a test says otherwise: "1ii.5", so an int reads
// 100 + i, a double 100.5 + i and a text the text itself.
inline std::string V(int i) { return std::to_string(100 + i) + ".5"; }

// The attributes F0 .. F<n-1>, V(i) unless `own` gives it (nullptr leaves
// the attribute out).
inline std::string Fields(int n, const std::map<int, const char*>& own = {}) {
    return qvframe::NumberedFields(n, own, V);
}

inline std::vector<std::string> Lines() { return qvframe::MainLogTexts(); }
using qvframe::InitFailLine;

// Reads a record's member by its stated offset.
inline int IntAt(const void* rec, size_t off) {
    int v;
    memcpy(&v, static_cast<const char*>(rec) + off, sizeof v);
    return v;
}
inline double DoubleAt(const void* rec, size_t off) {
    double v;
    memcpy(&v, static_cast<const char*>(rec) + off, sizeof v);
    return v;
}
inline std::string TextAt(const void* rec, size_t off, size_t width) {
    const char* p = static_cast<const char*>(rec) + off;
    return std::string(p, strnlen(p, width));
}
inline bool ZeroFrom(const void* rec, size_t from, size_t to) {
    const char* p = static_cast<const char*>(rec);
    for (size_t i = from; i < to; ++i)
        if (p[i]) return false;
    return true;
}

// A Detail row or record handed out by the test-side result: forwards to the
// real one and counts what is still held.
template <class Itf>
class CountedForward : public Itf {
public:
    CountedForward(Itf* inner, int* live) : m_inner(inner), m_live(live) { ++*m_live; }
    virtual ~CountedForward() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
        if (ppv) *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)++m_refs; }
    ULONG STDMETHODCALLTYPE Release() override {
        if (--m_refs > 0) return (ULONG)m_refs;
        m_inner->Release();
        --*m_live;
        delete this;
        return 0;
    }
    const char* STDMETHODCALLTYPE GetField(int i) override { return m_inner->GetField(i); }
    int STDMETHODCALLTYPE GetFieldInt(int i) override { return m_inner->GetFieldInt(i); }

protected:
    Itf* m_inner;
    int* m_live;

private:
    int m_refs = 1;
};

using CountedDetail = CountedForward<ITSResultRecordDetail>;

class CountedRecord final : public CountedForward<ITSResultRecord> {
public:
    CountedRecord(ITSResultRecord* inner, int* live, int failDetail, int detailCount)
        : CountedForward(inner, live), m_failDetail(failDetail), m_detailCount(detailCount) {}
    int STDMETHODCALLTYPE GetDetailCount() override {
        return m_detailCount >= 0 ? m_detailCount : m_inner->GetDetailCount();
    }
    BOOL STDMETHODCALLTYPE GetDetail(int i, ITSResultRecordDetail** out) override {
        if (i == m_failDetail) return FALSE;
        ITSResultRecordDetail* d = nullptr;
        if (!m_inner->GetDetail(i, &d) || !d) return FALSE;
        *out = new CountedDetail(d, m_live);
        return TRUE;
    }

private:
    int m_failDetail;
    int m_detailCount;
};

// A real result seen through the test: GetRecord of `failAt` fails; records
// handed out are counted (`live` is what the object under test still holds).
// `failDetail` fails that Detail row of every record; `detailCount` >= 0
// replaces every record's row count.
class TestResult : public qvres2::HostResult {
public:
    explicit TestResult(ITSResult* inner) : HostResult(inner), m_inner(inner) {}
    int live = 0;
    int failDetail = -1;
    int detailCount = -1;
    BOOL STDMETHODCALLTYPE GetRecord(int i, ITSResultRecord** out) override {
        if (i == failAt) return FALSE;
        ITSResultRecord* r = nullptr;
        if (!m_inner->GetRecord(i, &r) || !r) return FALSE;
        *out = new CountedRecord(r, &live, failDetail, detailCount);
        return TRUE;
    }

private:
    ITSResult* m_inner;
};

// What a list export gave.
struct Outcome {
    int ok = 0;
    int count = 0;
    bool bounds = false;  // GetRecord(-1) and GetRecord(count) give NULL
    std::vector<std::string> symbols;   // szStockID of each record, where it has one
    std::vector<std::string> symbols2;  // and szStockID2
};

template <class Itf, class Make>
Outcome Read(Make&& make) {
    Outcome o;
    Ref<Itf> p;
    o.ok = make(&p);
    if (!o.ok) return o;
    o.count = p->GetCount();
    o.bounds = !p->GetRecord(-1) && !p->GetRecord(o.count);
    for (int i = 0; i < o.count; ++i) {
        auto* rec = p->GetRecord(i);
        if constexpr (requires { rec->szStockID; }) o.symbols.push_back(rec->szStockID);
        if constexpr (requires { rec->szStockID2; }) o.symbols2.push_back(rec->szStockID2);
    }
    return o;
}
template <class Itf>
Outcome Call(int (*fn)(ITSResult*, Itf**), ITSResult* r) {
    return Read<Itf>([&](Itf** out) { return fn(r, out); });
}
template <class Itf>
Outcome Call(int (*fn)(ITSResult*, Itf**, QVP_FILTER_INFO*), ITSResult* r, QVP_FILTER_INFO* filter = nullptr) {
    return Read<Itf>([&](Itf** out) { return fn(r, out, filter); });
}

class FuturesTest : public qvhost::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        // Trading forms and their platform forms; any other symbol stays as it is.
        static const VXIDEntry ids[] = {{3, "TXF01.F", "TXFA4"}, {3, "MXF01.F", "MXFA4"}, {3, "TXO.O", "TXO18000A4"}};
        ASSERT_EQ(1, VXSetIDTable(ids, 3));
        QZLogClearCapture();
    }
    void TearDown() override {
        VXResetIDTable();
        for (ITSResult* r : results_) r->Release();
        HostTest::TearDown();
    }
    // A generic result of (4, sub); the fixture keeps it.
    ITSResult* Result(int sub, const std::string& xml, int cmd = 4) {
        ITSResult* r = MakeResult(cmd, sub, xml);
        EXPECT_TRUE(r) << xml;
        if (r) results_.push_back(r);
        return r;
    }
    std::vector<ITSResult*> results_;
};

}  // namespace qvfut2

namespace qvfut2 {

// The record 0 of what a list export gave, as bytes (empty when it gave none).
template <class Itf, class Make>
std::vector<char> FirstBytes(Make&& make) {
    Ref<Itf> p;
    if (!make(&p) || p->GetCount() < 1) return {};
    const auto* rec = p->GetRecord(0);
    const char* b = reinterpret_cast<const char*>(rec);
    return std::vector<char>(b, b + sizeof(*rec));
}
template <class Itf>
std::vector<char> First(int (*fn)(ITSResult*, Itf**), ITSResult* r) {
    return FirstBytes<Itf>([&](Itf** out) { return fn(r, out); });
}
template <class Itf>
std::vector<char> First(int (*fn)(ITSResult*, Itf**, QVP_FILTER_INFO*), ITSResult* r) {
    return FirstBytes<Itf>([&](Itf** out) { return fn(r, out, nullptr); });
}

// The interface itself, for calls by slot; NULL when the export refused.
template <class Itf>
IUnknown* Make(int (*fn)(ITSResult*, Itf**), ITSResult* r) {
    Itf* p = nullptr;
    return fn(r, &p) ? p : nullptr;
}
template <class Itf>
IUnknown* Make(int (*fn)(ITSResult*, Itf**, QVP_FILTER_INFO*), ITSResult* r) {
    Itf* p = nullptr;
    return fn(r, &p, nullptr) ? p : nullptr;
}

// How a class treats an answer record it cannot fetch.
enum class Fetch {
    Skip,         // "GetRecord fail. [%d]", the record skipped
    SkipNoIndex,  // "GetRecord fail.", the record skipped
    Stop,         // "GetRecord fail.", Init fails
    StopIndexed,  // "GetRecord fail. [%d]", Init fails
};

// One list class through its export: the answer pair, a valid record (n
// fields, V(i) but for `base`), and its frame options.
struct ListCase {
    const char* cls;
    const char* exp;
    int sub;
    std::function<Outcome(ITSResult*)> call;
    std::function<std::vector<char>(ITSResult*)> first;
    std::function<IUnknown*(ITSResult*)> make;
    int n;
    std::map<int, const char*> base;
    Fetch fetch;
    bool needsRecords;
    bool recordFirst;  // slot 3 is GetRecord(i), slot 4 GetCount()
    std::string Record(std::map<int, const char*> own = {}) const {
        for (const auto& [k, v] : base) own.emplace(k, v);
        return Fields(n, own);
    }
};

#define QVF2(fn)                                                      \
    [](ITSResult* r) { return Call(fn, r); }, [](ITSResult* r) { return First(fn, r); }, \
        [](ITSResult* r) { return Make(fn, r); }

inline std::vector<ListCase> ListCases() {
    const char* d = "20240229";
    const char* sym = "TXFA4";
    using F = Fetch;
    return {
        {"CResultTFXCoverCall", "QVPResult_TFXCoverCall", 24, QVF2(QVPResult_TFXCoverCall), 6,
         {{0, sym}, {3, sym}}, F::Skip, false, true},
        {"CResultTFXMarginpress", "QVPResult_TFXMarginpress", 23, QVF2(QVPResult_TFXMarginpress), 11, {{1, d}},
         F::Skip, false, true},
        {"CResultTFXQueryMargin", "QVPResult_TFXQueryMargin", 41, QVF2(QVPResult_TFXQueryMargin), 4, {},
         F::StopIndexed, true, false},
        {"CResultTFXDeposit", "QVPResult_TFXDeposit", 49, QVF2(QVPResult_TFXDeposit), 11, {{0, d}}, F::Skip, false,
         false},
        {"CResultTFXPayBankAccount", "QVPResult_TFXPayBankAccount", 35, QVF2(QVPResult_TFXPayBankAccount), 5, {},
         F::Skip, false, false},
        {"CResultTFXWithdrawAmount", "QVPResult_TFXWithdrawAmount", 25, QVF2(QVPResult_TFXWithdrawAmount), 3, {},
         F::Skip, false, true},
        {"CResultTFXWithdrawBankAccount", "QVPResult_TFXWithdrawBankAccount", 29,
         QVF2(QVPResult_TFXWithdrawBankAccount), 6, {}, F::Skip, false, true},
        {"CResultTFXQueryTrans", "QVPResult_TFXQueryTrans", 27, QVF2(QVPResult_TFXQueryTrans), 12, {},
         F::StopIndexed, true, false},
        {"CResultTFXQueryWithdraw", "QVPResult_TFXQueryWithdraw", 9, QVF2(QVPResult_TFXQueryWithdraw), 20, {},
         F::Skip, false, false},
        {"CResultTFXQueryHisWithdraw", "QVPResult_TFXQueryHisWithdraw", 28, QVF2(QVPResult_TFXQueryHisWithdraw), 21,
         {}, F::Skip, false, false},
        {"CResultTFXQueryOI", "QVPResult_TFXQueryOI", 7, QVF2(QVPResult_TFXQueryOI), 48,
         {{0, "1"}, {1, sym}, {4, "MXFA4"}}, F::Stop, false, true},
        {"CResultTFXQueryOI2", "QVPResult_TFXQueryOI2", 43, QVF2(QVPResult_TFXQueryOI2), 48,
         {{0, "1"}, {1, sym}, {4, "MXFA4"}}, F::Stop, false, true},
        {"CResultTFXQueryMyOI", "QVPResult_TFXQueryMyOI", 26, QVF2(QVPResult_TFXQueryMyOI), 5,
         {{0, "1"}, {1, sym}, {3, "MXFA4"}}, F::Stop, false, true},
        {"CResultTFXQueryClosedOI", "QVPResult_TFXQueryClosedOI", 20, QVF2(QVPResult_TFXQueryClosedOI), 28,
         {{0, "2"}, {3, sym}, {19, "MXFA4"}}, F::Stop, false, true},
        {"CResultTFXQueryClosedOIDetail", "QVPResult_TFXQueryClosedOIDetail", 21,
         QVF2(QVPResult_TFXQueryClosedOIDetail), 28, {{0, "2"}, {3, sym}, {19, "MXFA4"}}, F::SkipNoIndex, false,
         true},
        {"CResultTFXPositionSum", "QVPResult_TFXPositionSum", 51, QVF2(QVPResult_TFXPositionSum), 23,
         {{0, "3"}, {1, sym}, {13, "MXFA4"}}, F::Stop, false, true},
    };
}

inline const ListCase& Case(const char* cls) {
    static const std::vector<ListCase> cases = ListCases();
    for (const ListCase& c : cases)
        if (std::string(c.cls) == cls) return c;
    throw std::runtime_error(cls);
}

}  // namespace qvfut2
