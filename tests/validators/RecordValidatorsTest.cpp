// The validators that write no line: each field test, in the order the
// record is checked, with the values at the edges of each range.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/model/Validators.h"
#include "tests/validators/LogCapture.h"

namespace {

// A case holds its work as a function, so the record is built when the case runs and not while the
// table is filled.
struct Case {
    std::string name;
    std::function<BOOL()> run;
    BOOL expected;
};

// Meant for plain records without owned memory, since memset overwrites every byte. Fields that a
// builder leaves out are 0, and its character fields are empty texts.
template <class Rec>
Rec Zeroed() {
    Rec r;
    memset(&r, 0, sizeof r);
    return r;
}

// Builds the cases of one validator from a good record and its mutations.
template <class Rec>
class Cases {
public:
    // Keeps a reference to the output vector, which must outlive the builder. The builders below
    // are temporaries that end with their statement and leave the finished cases behind.
    Cases(std::vector<Case>& out, const char* validator, BOOL (*check)(const Rec*), std::function<Rec()> good)
        : m_out(out), m_validator(validator), m_check(check), m_good(std::move(good)) {}

    // Returns the builder itself so that calls chain; the cases keep the order in which they are
    // added.
    Cases& Add(const char* name, std::function<void(Rec&)> change, BOOL expected) {
        // Local copies are needed because naming the members inside the lambda would capture this,
        // and the builder is gone by the time the case runs.
        auto check = m_check;
        auto good = m_good;
        m_out.push_back({std::string(m_validator) + ": " + name,
                         [=] {
                             // A new good record on each run keeps one case's change from reaching
                             // another.
                             Rec r = good();
                             change(r);
                             return check(&r);
                         },
                         expected});
        return *this;
    }

private:
    std::vector<Case>& m_out;
    // The text is copied at each Add and not here, so the pointer has to stay valid while cases
    // are being added; a string literal does.
    const char* m_validator;
    BOOL (*m_check)(const Rec*);
    std::function<Rec()> m_good;
};

// Returns the same per-thread buffer each time, so a call wipes the record handed out before. Use
// one record at a time and don't free it.
QVP_IORDER_INFO* NewIOrder() {
    // The open text behind the fixed part: a few bytes of room for it.
    alignas(8) static thread_local char storage[sizeof(QVP_IORDER_INFO) + 16];
    // The extra 16 bytes are cleared too, so the open text starts out empty.
    memset(storage, 0, sizeof storage);
    return reinterpret_cast<QVP_IORDER_INFO*>(storage);
}

// Each block starts from a record that its validator accepts and then makes a small change, so a
// refusal can be traced to that change. The lambdas hold copies of what they need, because they
// run after this function has returned.
std::vector<Case> AllCases() {
    std::vector<Case> v;

    auto iexe = [] {
        auto r = Zeroed<QVP_IEXE_INFO>();
        r.nDate = 0;  // dates take no part
        return r;
    };
    // Of the markets tried here 0 is the one that passes; CheckFutureQueryInfo below takes 1
    // instead.
    Cases<QVP_IEXE_INFO>(v, "CheckQueryInfo", CheckQueryInfo, iexe)
        .Add("market 0", [](auto&) {}, TRUE)
        .Add("market 1", [](auto& r) { r.nMarket = 1; }, FALSE)
        .Add("market -1", [](auto& r) { r.nMarket = -1; }, FALSE)
        .Add("bad date ignored", [](auto& r) { r.nDate = 20241399; }, TRUE);
    // The capture stores a copy of iexe in the record builder; a reference would dangle when the
    // case runs.
    Cases<QVP_IEXE_INFO>(v, "CheckFutureQueryInfo", CheckFutureQueryInfo, [=] {
        auto r = iexe();
        r.nMarket = 1;
        return r;
    })
        .Add("market 1", [](auto&) {}, TRUE)
        .Add("market 0", [](auto& r) { r.nMarket = 0; }, FALSE)
        .Add("market 2", [](auto& r) { r.nMarket = 2; }, FALSE)
        .Add("bad date ignored", [](auto& r) { r.nDate = -5; }, TRUE);

    // CheckIOrderInfo works on a record the test places itself (open text).
    auto iorder = [](std::function<void(QVP_IORDER_INFO&)> change) {
        // change is a parameter of the outer lambda, so the returned function must own a copy.
        return [change] {
            QVP_IORDER_INFO* r = NewIOrder();
            // Several starting values sit on an upper edge: OT 16 passes and 17 fails, PT 3 passes
            // and 4 fails. TT 12 is refused here, though CheckOrderInfo2 accepts it.
            r->TT = 9;
            strcpy(r->szStockID, "2330");
            r->BS = 2;
            r->OT = 16;
            r->PT = 3;
            r->nQty = 0;
            strcpy(r->szTradeID, "9A95-1");
            change(*r);
            return CheckIOrderInfo(r);
        };
    };
    struct IOrderCase {
        const char* name;
        // Storing the lambdas in this type fixes their auto parameter to the record type.
        std::function<void(QVP_IORDER_INFO&)> change;
        BOOL expected;
    } iorderCases[] = {
        {"good, quantity 0 accepted", [](auto&) {}, TRUE},
        {"TT 12", [](auto& r) { r.TT = 12; }, FALSE},
        {"TT 0", [](auto& r) { r.TT = 0; }, TRUE},
        {"3-character symbol", [](auto& r) { strcpy(r.szStockID, "233"); }, FALSE},
        {"symbol filled to its width", [](auto& r) { memset(r.szStockID, 'X', sizeof r.szStockID); }, TRUE},
        {"BS 0", [](auto& r) { r.BS = 0; }, FALSE},
        {"OT 17", [](auto& r) { r.OT = 17; }, FALSE},
        {"OT 0", [](auto& r) { r.OT = 0; }, TRUE},
        {"PT 4", [](auto& r) { r.PT = 4; }, FALSE},
        {"PT -1", [](auto& r) { r.PT = -1; }, FALSE},
        {"quantity -1", [](auto& r) { r.nQty = -1; }, FALSE},
        {"empty trade ID", [](auto& r) { r.szTradeID[0] = 0; }, FALSE},
        {"dates ignored", [](auto& r) { r.nDate = 1; r.nDate2 = -1; }, TRUE},
    };
    for (auto& c : iorderCases) v.push_back({std::string("CheckIOrderInfo: ") + c.name, iorder(c.change), c.expected});

    auto tfxIOrder = [](int kind, int qty, int date) {
        return [=] {
            // The buffer belongs to the thread and is shared by all cases made here, so it is
            // cleared before each check.
            alignas(8) static thread_local char storage[sizeof(QVP_TFX_IORDER_INFO) + 8];
            memset(storage, 0, sizeof storage);
            auto* r = reinterpret_cast<QVP_TFX_IORDER_INFO*>(storage);
            r->nKind = kind;
            r->nQty = qty;
            r->nDate = date;
            // One argument fills both dates, so a single case shows that neither is tested.
            r->nDate2 = date;
            return CheckTFXIOrderInfo(r);
        };
    };
    for (int kind : {5, 6, 7, 10}) v.push_back({"CheckTFXIOrderInfo: kind " + std::to_string(kind), tfxIOrder(kind, 1, 0), TRUE});
    // 8 and 9 lie between the accepted kinds 7 and 10, so a plain range test would let them
    // through.
    for (int kind : {4, 8, 9, 11, -5}) v.push_back({"CheckTFXIOrderInfo: kind " + std::to_string(kind), tfxIOrder(kind, 1, 0), FALSE});
    v.push_back({"CheckTFXIOrderInfo: quantity 0", tfxIOrder(5, 0, 0), FALSE});
    v.push_back({"CheckTFXIOrderInfo: bad dates ignored", tfxIOrder(5, 1, 20241340), TRUE});

    auto change = [] {
        auto r = Zeroed<QVP_CHANGEORDER_INFO>();
        // TT 12 is accepted by this validator, and PT 5 is its upper edge, since 6 is refused.
        r.TT = 12;
        strcpy(r.szStockID, "2330");
        r.BS = 1;
        r.OT = 0;
        r.PT = 5;
        r.nQty = 1;
        // The change quantity may be 0 and fails at -1, while nQty already fails at 0.
        r.nQty2 = 0;
        strcpy(r.szTradeID, "T");
        return r;
    };
    Cases<QVP_CHANGEORDER_INFO>(v, "CheckOrderInfo2", CheckOrderInfo2, change)
        .Add("good", [](auto&) {}, TRUE)
        .Add("TT 4", [](auto& r) { r.TT = 4; }, FALSE)
        .Add("3-character symbol", [](auto& r) { strcpy(r.szStockID, "233"); }, FALSE)
        .Add("symbol filled to its width", [](auto& r) { memset(r.szStockID, '9', sizeof r.szStockID); }, TRUE)
        .Add("BS 2", [](auto& r) { r.BS = 2; }, TRUE)
        .Add("BS 0", [](auto& r) { r.BS = 0; }, FALSE)
        .Add("OT 17", [](auto& r) { r.OT = 17; }, FALSE)
        .Add("PT 6", [](auto& r) { r.PT = 6; }, FALSE)
        .Add("PT 0", [](auto& r) { r.PT = 0; }, TRUE)
        .Add("quantity 0", [](auto& r) { r.nQty = 0; }, FALSE)
        .Add("change quantity -1", [](auto& r) { r.nQty2 = -1; }, FALSE)
        .Add("empty trade ID", [](auto& r) { r.szTradeID[0] = 0; }, FALSE)
        .Add("date ignored", [](auto& r) { r.nDate = 20249999; }, TRUE);

    // The symbol stays empty to show that it is not needed, whereas an empty third order key is
    // refused. OT is tried at both ends: 9 fails, 10 and 16 pass. PT takes 4 and 5 but not 1.
    auto hkChange = [] {
        auto r = Zeroed<QVP_CHANGEORDER_INFO>();
        r.TT = 0;
        r.BS = 2;
        r.OT = 10;
        r.PT = 4;
        r.nQty = 1;
        strcpy(r.szOrderKey3, "K3");
        strcpy(r.szTradeID, "T");
        return r;
    };
    Cases<QVP_CHANGEORDER_INFO>(v, "CheckHKOrderInfo", CheckHKOrderInfo, hkChange)
        .Add("good, symbol not needed", [](auto&) {}, TRUE)
        .Add("TT 6", [](auto& r) { r.TT = 6; }, TRUE)
        .Add("TT -1", [](auto& r) { r.TT = -1; }, FALSE)
        .Add("BS 3", [](auto& r) { r.BS = 3; }, FALSE)
        .Add("OT 9", [](auto& r) { r.OT = 9; }, FALSE)
        .Add("OT 16", [](auto& r) { r.OT = 16; }, TRUE)
        .Add("PT 1", [](auto& r) { r.PT = 1; }, FALSE)
        .Add("PT 5", [](auto& r) { r.PT = 5; }, TRUE)
        .Add("quantity 0", [](auto& r) { r.nQty = 0; }, FALSE)
        .Add("change quantity -1", [](auto& r) { r.nQty2 = -1; }, FALSE)
        .Add("empty third key", [](auto& r) { r.szOrderKey3[0] = 0; }, FALSE)
        .Add("empty trade ID", [](auto& r) { r.szTradeID[0] = 0; }, FALSE);

    // Three characters are enough for a symbol here, unlike in CheckOrderInfo2, where 233 is
    // refused. PT 0 and 4 pass while 3 between them fails, and a price of -3 is let through.
    auto hkNew = [] {
        auto r = Zeroed<QVP_NEWORDER_INFO>();
        r.TT = 2;
        strcpy(r.szStockID, "700");
        r.BS = 1;
        r.OT = 14;
        r.PT = 0;
        r.nQty = 100;
        strcpy(r.szTradeID, "T");
        return r;
    };
    Cases<QVP_NEWORDER_INFO>(v, "CheckHKOrderInfo2", CheckHKOrderInfo2, hkNew)
        .Add("good, 3-character symbol", [](auto&) {}, TRUE)
        .Add("TT -1", [](auto& r) { r.TT = -1; }, FALSE)
        .Add("empty symbol", [](auto& r) { r.szStockID[0] = 0; }, FALSE)
        .Add("BS 0", [](auto& r) { r.BS = 0; }, FALSE)
        .Add("OT 17", [](auto& r) { r.OT = 17; }, FALSE)
        .Add("OT 10", [](auto& r) { r.OT = 10; }, TRUE)
        .Add("PT 4", [](auto& r) { r.PT = 4; }, TRUE)
        .Add("PT 3", [](auto& r) { r.PT = 3; }, FALSE)
        .Add("quantity 0", [](auto& r) { r.nQty = 0; }, FALSE)
        .Add("negative price accepted", [](auto& r) { r.dPrice = -3; }, TRUE)
        .Add("empty trade ID", [](auto& r) { r.szTradeID[0] = 0; }, FALSE);

    auto hkCancel = [](std::function<void(QVP_CANCEL_PREORDERDEL_INFO&)> change) {
        return [change] {
            alignas(8) static thread_local char storage[sizeof(QVP_CANCEL_PREORDERDEL_INFO) + 8];
            memset(storage, 0, sizeof storage);
            auto* r = reinterpret_cast<QVP_CANCEL_PREORDERDEL_INFO*>(storage);
            r->TT = 0;
            // This validator wants the longer form: 0700 passes and 700 fails, although
            // CheckHKOrderInfo2 takes 700.
            strcpy(r->szStockID, "0700");
            r->BS = 2;
            change(*r);
            return CheckHKCancelInfo(r);
        };
    };
    v.push_back({"CheckHKCancelInfo: good", hkCancel([](auto&) {}), TRUE});
    v.push_back({"CheckHKCancelInfo: TT -1", hkCancel([](auto& r) { r.TT = -1; }), FALSE});
    v.push_back({"CheckHKCancelInfo: 3-character symbol", hkCancel([](auto& r) { strcpy(r.szStockID, "700"); }), FALSE});
    v.push_back({"CheckHKCancelInfo: BS 0", hkCancel([](auto& r) { r.BS = 0; }), FALSE});

    // Kinds 7 and 10 pass and 8 between them fails. As in CheckOrderInfo2, nQty2 may be 0 but not
    // negative.
    auto tfxChange = [] {
        auto r = Zeroed<QVP_TFX_CHANGEORDER_INFO>();
        r.nKind = 10;
        r.nQty = 2;
        r.nQty2 = 0;
        return r;
    };
    Cases<QVP_TFX_CHANGEORDER_INFO>(v, "CheckTFXOrderInfo", CheckTFXOrderInfo, tfxChange)
        .Add("good", [](auto&) {}, TRUE)
        .Add("kind 8", [](auto& r) { r.nKind = 8; }, FALSE)
        .Add("kind 7", [](auto& r) { r.nKind = 7; }, TRUE)
        .Add("quantity 0", [](auto& r) { r.nQty = 0; }, FALSE)
        .Add("change quantity -1", [](auto& r) { r.nQty2 = -1; }, FALSE)
        .Add("bad date ignored", [](auto& r) { r.nDate = 20241332; }, TRUE);

    // Kind 13 is refused here even though MapOrderKind has an entry for it. The date 19000101
    // fails CheckDate, so its acceptance shows that this validator does not test the date.
    auto tfxNew = [] {
        auto r = Zeroed<QVP_TFX_NEWORDER_INFO>();
        r.nKind = 6;
        r.nQty = 1;
        return r;
    };
    Cases<QVP_TFX_NEWORDER_INFO>(v, "CheckTFXOrderInfo2", CheckTFXOrderInfo2, tfxNew)
        .Add("good", [](auto&) {}, TRUE)
        .Add("kind 13", [](auto& r) { r.nKind = 13; }, FALSE)
        .Add("kind 0", [](auto& r) { r.nKind = 0; }, FALSE)
        .Add("quantity -1", [](auto& r) { r.nQty = -1; }, FALSE)
        .Add("bad date ignored", [](auto& r) { r.nDate = 19000101; }, TRUE);

    // The trade ID stays empty and the record still passes. Quantity 0 is accepted and -1 refused,
    // as in CheckIOrderInfo, and TT again passes at 9 and fails at 12.
    auto sa = [] {
        auto r = Zeroed<QVP_SAOrderSet_INFO>();
        r.TT = 1;
        r.OT = 5;
        r.BS = 1;
        strcpy(r.szStockID, "2330");
        r.nQty = 0;
        r.PT = 3;
        return r;
    };
    Cases<QVP_SAOrderSet_INFO>(v, "CheckSAOrderInfo", CheckSAOrderInfo, sa)
        .Add("good, quantity 0 accepted", [](auto&) {}, TRUE)
        .Add("TT 12", [](auto& r) { r.TT = 12; }, FALSE)
        .Add("TT 9", [](auto& r) { r.TT = 9; }, TRUE)
        .Add("3-character symbol", [](auto& r) { strcpy(r.szStockID, "233"); }, FALSE)
        .Add("BS 2", [](auto& r) { r.BS = 2; }, TRUE)
        .Add("BS -1", [](auto& r) { r.BS = -1; }, FALSE)
        .Add("OT -1", [](auto& r) { r.OT = -1; }, FALSE)
        .Add("PT 4", [](auto& r) { r.PT = 4; }, FALSE)
        .Add("quantity -1", [](auto& r) { r.nQty = -1; }, FALSE)
        .Add("trade ID not needed, no date test", [](auto& r) { r.nDate = -1; }, TRUE);
    return v;
}

TEST(RecordValidators, EachFieldTestAndNoLogLine) {
    // Emptied once before all cases, because the last check looks at the whole log: a captured
    // line from any validator, whatever its text, fails the test.
    QZLogClearCapture();
    // The vector returned by AllCases lives until the loop ends. A failed expectation is reported
    // with the case's name and the loop goes on.
    for (const Case& c : AllCases()) EXPECT_EQ(c.run(), c.expected) << c.name;
    EXPECT_TRUE(QZLogCaptured().empty());
}

}  // namespace
