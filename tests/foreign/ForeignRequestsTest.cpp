// The 21 foreign-stock request exports: pair, P and Ex texts read back, the
// request document's UseCache and ExecDelayTime, refusals and every failure
// line.
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QVPForeignRequests.h"
#include "account2/Account2Kit.h"
#include "request/RequestTestUtil.h"

using acc2::Lines;
using acc2::Params;
using namespace qvreq;

namespace {

using Texts = std::vector<std::string>;
using Call = std::function<int(ITSObject*, ITSRequest**)>;

// The shared pointer lets the lambdas in Cases() keep their record after that function has
// returned. Clearing the bytes means that a field a test does not set reads as 0 or as an empty
// text. R must be a plain record for memset to be valid.
template <class R>
std::shared_ptr<R> Zeroed() {
    auto r = std::make_shared<R>();
    memset(r.get(), 0, sizeof(R));
    return r;
}

// A valid order that the tests change one or a few fields at a time. TT stays 0, which gives the
// market text HK. OT 10 travels as 0, and the symbol 00700.HK is sent as HK00700.
QVP_NEWORDER_INFO NewOrder() {
    QVP_NEWORDER_INFO r;
    memset(&r, 0, sizeof r);
    r.nDate = 20240102;
    strcpy(r.szStockID, "00700.HK");
    r.BS = 1;
    r.OT = 10;
    r.dPrice = 12.5;
    r.nQty = 100;
    strcpy(r.szTradeID, "A1");
    strcpy(r.szOrderMark, "M");
    r.nHKExt1 = 3;
    r.dHKPrice2 = 1.25;
    r.nHKExt2 = 4;
    return r;
}

QVP_CHANGEORDER_INFO ChangeOrder() {
    QVP_CHANGEORDER_INFO r;
    memset(&r, 0, sizeof r);
    r.nModFlag = 2;
    r.nDate = 20240103;
    r.TT = 1;
    strcpy(r.szStockID, "AAPL.US");
    r.BS = 2;
    r.OT = 14;
    r.PT = 4;
    r.dPrice = 9;
    r.nQty = 5;
    r.nQty2 = 3;
    r.nQty3 = 3;
    strcpy(r.szOrderKey1, "K1");
    strcpy(r.szOrderKey2, "K2");
    strcpy(r.szOrderKey3, "K3");
    strcpy(r.szTradeID, "A2");
    strcpy(r.szOrderMark, "XY");
    r.dHKPrice = 2.5;
    return r;
}

// One call with everything it is expected to produce. The success test and the step failure test
// both run these, the latter with a fake in place of the real object.
struct Case {
    const char* name;
    Call call;
    int subCmd;
    std::vector<Texts> items;  // one list (single forms) or one per item
    Texts ex;
    // The defaults let cases that use no cache and a single parameter list leave out the last two
    // values.
    int useCache = 0;
    bool multi = false;
};

// Gives 23 cases for the 21 exports, since HKNewOrder and HKChangeOrder appear twice. The order
// matters: EachStepFailureWritesItsLine pairs these with its own table by index, so a new case
// needs an entry at the same place there.
std::vector<Case> Cases() {
    std::vector<Case> v;
    auto no = std::make_shared<QVP_NEWORDER_INFO>(NewOrder());
    v.push_back({"HKNewOrder", [=](ITSObject* t, ITSRequest** o) { return QVPRequest_HKNewOrder(t, o, no.get()); }, 1,
                 {{"20240102", "0", "0", "1", "HK00700", "100", "0", "12.500", "M", "4", "", ""}},
                 {"HK00700", "100", "12.500", "HK"}});

    // OT 15 passes the check and travels as -1; the flag gives six decimals
    // and lets the unconvertible symbol pass; a full order mark is read within
    // its four bytes.
    auto no2 = std::make_shared<QVP_NEWORDER_INFO>(NewOrder());
    no2->OT = 15;
    no2->TT = 6;
    no2->nIDFlag = 1;
    strcpy(no2->szStockID, "ZZ.US");
    // strcpy would write a terminator behind the four bytes, so the mark is copied without one.
    memcpy(no2->szOrderMark, "ABCD", 4);
    v.push_back({"HKNewOrder flagged",
                 [=](ITSObject* t, ITSRequest** o) { return QVPRequest_HKNewOrder(t, o, no2.get()); },
                 1,
                 {{"20240102", "6", "-1", "1", "ZZ.US", "100", "0", "12.500000", "ABCD", "4", "", ""}},
                 {"ZZ.US", "100", "12.500000", "SG"}});

    // The second order differs so that each item is seen to be converted by its own fields and not
    // by those of the first.
    auto nm = std::make_shared<std::vector<QVP_NEWORDER_INFO>>(2, NewOrder());
    (*nm)[1].OT = 16;
    (*nm)[1].nIDFlag = 7;
    strcpy((*nm)[1].szStockID, "ZZ.US");
    // The flag 7 is sent as 1 in the last text and gives the order price six decimals, while the
    // other price keeps three: 12.500000 beside 1.250. OT 16 travels as -1. Unlike the single
    // form, each item starts with the trade id.
    v.push_back({"HKNewMultiOrder",
                 [=](ITSObject* t, ITSRequest** o) { return QVPRequest_HKNewMultiOrder(t, o, 2, nm->data()); },
                 10,
                 {{"A1", "20240102", "0", "0", "1", "HK00700", "100", "0", "12.500", "M", "4", "3", "1.250", "0"},
                  {"A1", "20240102", "0", "-1", "1", "ZZ.US", "100", "0", "12.500000", "M", "4", "3", "1.250", "1"}},
                 {},
                 0,
                 true});

    auto co = std::make_shared<QVP_CHANGEORDER_INFO>(ChangeOrder());
    // nModFlag 2 and equal values in nQty2 and nQty3 give '1' as both the first and the last text,
    // and the next case changes both to give '0' twice. Key 2 is sent before key 1.
    v.push_back({"HKChangeOrder",
                 [=](ITSObject* t, ITSRequest** o) { return QVPRequest_HKChangeOrder(t, o, co.get()); },
                 2,
                 {{"1", "20240103", "1", "4", "K2", "K1", "US.AAPL", "2", "5", "3", "3", "1"}},
                 {"US.AAPL"}});
    auto co2 = std::make_shared<QVP_CHANGEORDER_INFO>(ChangeOrder());
    co2->nQty3 = 4;
    co2->nModFlag = 0;
    co2->OT = 16;
    // This symbol cannot be converted, yet a change goes out with it as written. HKNewOrder
    // refuses such a symbol unless its flag is set.
    strcpy(co2->szStockID, "Q.Q");
    v.push_back({"HKChangeOrder unconverted",
                 [=](ITSObject* t, ITSRequest** o) { return QVPRequest_HKChangeOrder(t, o, co2.get()); },
                 2,
                 {{"0", "20240103", "1", "-1", "K2", "K1", "Q.Q", "2", "5", "3", "4", "0"}},
                 {"Q.Q"}});

    auto dm = std::make_shared<std::vector<QVP_CHANGEORDER_INFO>>(2, ChangeOrder());
    strcpy((*dm)[1].szStockID, "Q.Q");
    (*dm)[1].nHKFlag = 5;
    (*dm)[1].nModFlag = 0;
    // nModFlag is sent as 0 or 1, so 2 becomes '1'. nHKFlag 5 likewise becomes '1' in the last
    // text. The second symbol passes unconverted, as it does for HKChangeOrder.
    v.push_back({"HKDelMultiOrder",
                 [=](ITSObject* t, ITSRequest** o) { return QVPRequest_HKDelMultiOrder(t, o, 2, dm->data()); },
                 11,
                 {{"A2", "20240103", "1", "4", "K2", "US.AAPL", "2", "XY", "5", "3", "1", "2.500", "0"},
                  {"A2", "20240103", "1", "4", "K2", "Q.Q", "2", "XY", "5", "3", "0", "2.500", "1"}},
                 {},
                 0,
                 true});

    // The date is not judged; the last text fills its 32 bytes without a NUL.
    auto cp = Zeroed<QVP_CANCEL_PREORDERDEL_INFO>();
    cp->TT = 2;
    strcpy(cp->szP4, "p4");
    strcpy(cp->szStockID, "00700.HK");
    cp->BS = 2;
    memset(cp->szP9, 'z', sizeof cp->szP9);
    // The leading '1' does not come from the record, where no field holds 1. The 32 letters must
    // come back without anything from behind the array.
    v.push_back({"HKCancelPreOrderDel",
                 [=](ITSObject* t, ITSRequest** o) { return QVPRequest_HKCancelPreOrderDel(t, o, cp.get()); },
                 23,
                 {{"1", "0", "2", "0", "p4", "HK00700", "2", "0", "0", std::string(32, 'z')}},
                 {}});

    // One record serves two queries that pick different fields from it. szOID is filled to show
    // that neither sends it.
    auto q = Zeroed<QVP_QUERY_INFO>();
    q->nMarket = 3;
    q->bUseCache = 2;  // passed on unchanged
    strcpy(q->szStockID, "00700.HK");
    strcpy(q->szOID, "oid");
    q->nExt2 = 7;
    // The symbol is sent as the caller wrote it, 00700.HK, without the conversion that the order
    // forms make. nExt2 is the last text here and is left out by the next query.
    v.push_back({"HKQueryMatch",
                 [=](ITSObject* t, ITSRequest** o) { return QVPRequest_HKQueryMatch(t, o, q.get()); },
                 5,
                 {{"3", "", "00700.HK", "7"}},
                 {},
                 2});
    v.push_back({"HKQueryMergeOrder",
                 [=](ITSObject* t, ITSRequest** o) { return QVPRequest_HKQueryMergeOrder(t, o, q.get()); },
                 24,
                 {{"3", "0", "", "", "00700.HK"}},
                 {},
                 2});

    // The negative value shows that the numbers are sent with their sign and without a range
    // check.
    auto tr = std::make_shared<QVP_QUERYTRANS_HK>(QVP_QUERYTRANS_HK{1, -2});
    v.push_back({"HKQueryTrans",
                 [=](ITSObject* t, ITSRequest** o) { return QVPRequest_HKQueryTrans(t, o, tr.get()); },
                 6,
                 {{"1", "-2"}},
                 {}});

    // The record's delay is not read: ExecDelayTime stays 0.
    auto q2 = std::make_shared<QVP_QUERY_INFO2>(QVP_QUERY_INFO2{4, 1, 9});
    // Of the three values only 4 becomes a text. The 1 goes into the document as UseCache.
    v.push_back({"HKQueryHolding",
                 [=](ITSObject* t, ITSRequest** o) { return QVPRequest_HKQueryHolding(t, o, q2.get()); },
                 7,
                 {{"4"}},
                 {},
                 1});
    v.push_back({"QueryHKMyHolding",
                 [=](ITSObject* t, ITSRequest** o) { return QVPRequest_QueryHKMyHolding(t, o, q2.get()); },
                 25,
                 {{"4"}},
                 {},
                 1});

    // Market 9 and the order number are set to values that would be noticed, and neither turns up
    // among the expected texts.
    auto h = Zeroed<QVP_QUERYHISORDER_INFO>();
    h->nStartDate = 20240101;
    h->nEndDate = 20240131;
    h->nMarket = 9;
    strcpy(h->szStockID, "00700.HK");
    strcpy(h->szOrderNo, "no");
    v.push_back({"HKQueryHisOrder",
                 [=](ITSObject* t, ITSRequest** o) { return QVPRequest_HKQueryHisOrder(t, o, h.get()); }, 8,
                 {{"0", "20240101", "20240131", "", "HK00700"}}, {}});
    auto h2 = Zeroed<QVP_QUERYHISORDER_INFO>();
    *h2 = *h;
    // A symbol that cannot be converted does not stop a history query; it is sent as written.
    strcpy(h2->szStockID, "NOPE");
    v.push_back({"HKQueryHisMatch",
                 [=](ITSObject* t, ITSRequest** o) { return QVPRequest_HKQueryHisMatch(t, o, h2.get()); }, 9,
                 {{"0", "20240101", "20240131", "", "NOPE"}}, {}});

    // The amount is sent with three decimals, so 1000 becomes 1000.000.
    auto w = Zeroed<QVP_HKWithdrawParam>();
    w->dP0 = 1000;
    strcpy(w->szP1, "bank");
    w->nP2 = 3;
    strcpy(w->szP3, "memo");
    v.push_back({"HKWithdraw", [=](ITSObject* t, ITSRequest** o) { return QVPRequest_HKWithdraw(t, o, w.get()); }, 15,
                 {{"1000.000", "bank", "3", "memo"}}, {}});

    auto wc = Zeroed<QVP_HKWithdrawCancelParam>();
    wc->dP0 = 1000;
    strcpy(wc->szP1, "b");
    wc->nP2 = -1;
    strcpy(wc->szP3, "s3");
    // The text fills its array with no terminator, so the export has to stop at the array's size.
    // The '5' and the two empty texts behind it come from no field set here.
    memset(wc->szP4, 'q', sizeof wc->szP4);
    v.push_back({"HKWithdrawCancel",
                 [=](ITSObject* t, ITSRequest** o) { return QVPRequest_HKWithdrawCancel(t, o, wc.get()); }, 16,
                 {{"1000.000", "b", "-1", "s3", std::string(32, 'q'), "5", "", ""}}, {}});

    auto hw = std::make_shared<QVP_HKQueryWithdrawParam>(QVP_HKQueryWithdrawParam{20240101, 20240201});
    v.push_back({"HKQueryHistWithdraw",
                 [=](ITSObject* t, ITSRequest** o) { return QVPRequest_HKQueryHistWithdraw(t, o, hw.get()); }, 17,
                 {{"20240101", "20240201"}}, {}});

    auto bb = Zeroed<QVP_BankBalanceHK_Param>();
    // Twelve characters are copied without their terminator and must come back whole, with nothing
    // added.
    memcpy(bb->szP0, "ABCDEFGHIJKL", 12);
    bb->bUseCache = 2;
    v.push_back({"HKBankBalanceWithCache",
                 [=](ITSObject* t, ITSRequest** o) { return QVPRequest_HKBankBalanceWithCache(t, o, bb.get()); }, 28,
                 {{"ABCDEFGHIJKL"}}, {}, 2});

    // The exports without a record have the signature of Call and need no lambda. The inner braces
    // stand for one empty list, not for no list, because the tests read items[0] in every case.
    v.push_back({"HKQueryBank", QVPRequest_HKQueryBank, 14, {{}}, {}});
    v.push_back({"HKQueryWithdraw", QVPRequest_HKQueryWithdraw, 18, {{}}, {}});
    v.push_back({"HKQueryBankBalance", QVPRequest_HKQueryBankBalance, 19, {{}}, {}});
    v.push_back({"HKQueryCurrencyRate", QVPRequest_HKQueryCurrencyRate, 26, {{}}, {}});
    v.push_back({"HKPayMoney", QVPRequest_HKPayMoney, 27, {{}}, {}});
    return v;
}

// Reads the texts into a vector so that one comparison covers their number, order and content.
Texts ExTexts(ITSParam* list) {
    Texts out;
    for (int i = 0; i < list->GetExCount(); ++i) out.push_back(list->GetExParam(i));
    return out;
}

Texts PTexts(ITSParam* list) {
    Texts out;
    for (int i = 0; i < list->GetCount(); ++i) out.push_back(list->GetParam(i));
    return out;
}

class ForeignRequests : public RequestTest {};

TEST_F(ForeignRequests, EachExportBuildsItsPairTextsAndDocument) {
    // The loop keeps the returned vector alive, and with it the records its lambdas point to.
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // Clearing for each case makes the empty log check at the end speak of this case alone.
        QZLogClearCapture();
        ITSRequest* r = nullptr;
        ASSERT_EQ(1, c.call(ts_, &r)) << acc2::Lines().size();
        int cmd = 0, sub = 0;
        r->GetCmd(&cmd, &sub);
        EXPECT_EQ(5, cmd);
        EXPECT_EQ(c.subCmd, sub);
        if (c.multi) {
            ITSParamArray* array = nullptr;
            ASSERT_TRUE(r->GetParamArray(&array));
            // The count is asserted first, since the loop uses the array's own count to index the
            // expected items.
            ASSERT_EQ((int)c.items.size(), array->GetCount());
            for (int i = 0; i < array->GetCount(); ++i) {
                ITSParam* item = nullptr;
                ASSERT_TRUE(array->GetTSParam(i, &item));
                EXPECT_EQ(c.items[(size_t)i], PTexts(item));
                // The item forms carry their extra values among the P texts and leave the Ex list
                // empty.
                EXPECT_EQ(0, item->GetExCount());
                item->Release();
            }
            array->Release();
        } else {
            ITSParam* list = nullptr;
            ASSERT_TRUE(r->GetParam(&list));
            EXPECT_EQ(c.items[0], PTexts(list));
            EXPECT_EQ(c.ex, ExTexts(list));
            list->Release();
        }
        // Forgetting earlier requests first makes sure that LastRequest gives the document this
        // GetData sent.
        Scenario().ClearRequests();
        ASSERT_EQ(S_OK, r->GetData());
        std::string xml = Scenario().LastRequest()->xml;
        // The closing bracket is part of the search, so the delay must be exactly 0 and the last
        // attribute of its element.
        EXPECT_NE(std::string::npos,
                  xml.find("UseCache='" + std::to_string(c.useCache) + "' ExecDelayTime='0'>")) << xml;
        // A request without parameters still writes the Parameters element, with both counts at 0.
        if (c.items[0].empty()) {
            EXPECT_NE(std::string::npos, xml.find("<Parameters Count='0' ExCount='0'></Parameters>")) << xml;
        }
        EXPECT_TRUE(Lines().empty());
        // Reaching 0 proves that the parameter list or array, once released, holds no reference to
        // the request and that the export left none behind.
        EXPECT_EQ(0u, r->Release());
    }
}

// Each refusal: 0, the caller's out argument untouched, no request created.
TEST_F(ForeignRequests, RefusedOrdersCreateNothing) {
    struct Refusal {
        const char* name;
        std::function<int(ITSObject*, ITSRequest**)> call;
        Texts lines;
    };
    // This is the order that passes in Cases() when its flag is set. Here the flag is 0, so the
    // failed conversion refuses it.
    auto unconvertible = std::make_shared<QVP_NEWORDER_INFO>(NewOrder());
    strcpy(unconvertible->szStockID, "ZZ.US");
    // Items 2 and 3 are both out of range, OT 17 above and OT 9 below. Only the line for [2] is
    // expected, so the check stops at the first bad item.
    auto multi = std::make_shared<std::vector<QVP_NEWORDER_INFO>>(4, NewOrder());
    (*multi)[2].OT = 17;
    (*multi)[3].OT = 9;
    // The first two orders convert and the third does not, so the failure comes after items have
    // already been handled. One such symbol refuses the whole list, and the line does not say
    // which item it was.
    auto lateSymbol = std::make_shared<std::vector<QVP_NEWORDER_INFO>>(3, NewOrder());
    strcpy((*lateSymbol)[2].szStockID, "ZZ.US");
    auto noKey3 = std::make_shared<QVP_CHANGEORDER_INFO>(ChangeOrder());
    noKey3->szOrderKey3[0] = 0;
    // Only the second item is bad, with PT 3 in place of 4, and the whole list is refused for it.
    auto dels = std::make_shared<std::vector<QVP_CHANGEORDER_INFO>>(2, ChangeOrder());
    (*dels)[1].PT = 3;
    auto shortSymbol = Zeroed<QVP_CANCEL_PREORDERDEL_INFO>();
    // The other symbol in this record's tests has eight characters. This one has three, and the
    // check refuses it before any conversion.
    strcpy(shortSymbol->szStockID, "700");
    shortSymbol->BS = 1;
    const Refusal cases[] = {
        {"unconvertible symbol",
         [=](ITSObject* t, ITSRequest** o) { return QVPRequest_HKNewOrder(t, o, unconvertible.get()); },
         {"8:QVPRequest_NewOrder() ConvertID_ZRToTrade Fail."}},
        {"third item",
         [=](ITSObject* t, ITSRequest** o) { return QVPRequest_HKNewMultiOrder(t, o, 4, multi->data()); },
         {"8:QVPRequest_HKNewMultiOrder() Order Info incorrect. [2]"}},
        {"later symbol",
         [=](ITSObject* t, ITSRequest** o) { return QVPRequest_HKNewMultiOrder(t, o, 3, lateSymbol->data()); },
         {"8:QVPRequest_NewMultiOrder() ConvertID_ZRToTrade Fail."}},
        {"no key 3",
         [=](ITSObject* t, ITSRequest** o) { return QVPRequest_HKChangeOrder(t, o, noKey3.get()); },
         {"8:QVPRequest_HKChangeOrder() Order Info incorrect."}},
        {"second item",
         [=](ITSObject* t, ITSRequest** o) { return QVPRequest_HKDelMultiOrder(t, o, 2, dels->data()); },
         {"8:QVPRequest_HKDelMultiOrder() Order Info incorrect. [1]"}},
        {"3-character symbol",
         [=](ITSObject* t, ITSRequest** o) { return QVPRequest_HKCancelPreOrderDel(t, o, shortSymbol.get()); },
         {"8:QVPRequest_HKCancelPreOrderDel() Order Info incorrect."}},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.name);
        QZLogClearCapture();
        acc2::FakeTS ts;
        // An address that is never followed. If it is still there afterwards, the export did not
        // write to the out argument.
        ITSRequest* keep = reinterpret_cast<ITSRequest*>(0x5);
        EXPECT_EQ(0, c.call(&ts, &keep));
        EXPECT_EQ(reinterpret_cast<ITSRequest*>(0x5), keep);
        EXPECT_EQ(c.lines, Lines());
        // The fake's request starts with one reference, so a count of 1 means that a request
        // obtained before the failure was released again.
        EXPECT_EQ(1, ts.request.refs.load());
        // The checks run before anything is created.
        if (c.lines[0].find("incorrect") != std::string::npos) {
            // The lines with 'incorrect' come from checking the fields. A failed symbol conversion
            // is not held to this, so it may happen after NewRequest.
            EXPECT_EQ(0, ts.newRequestCalls);
        }
    }
}

TEST_F(ForeignRequests, NullArgumentsAndShortListsAreRefusedSilently) {
    // The two order records are valid and the others are zeroed. They only have to exist, because
    // every call below fails on another argument.
    QVP_NEWORDER_INFO no = NewOrder();
    QVP_CHANGEORDER_INFO co = ChangeOrder();
    QVP_CANCEL_PREORDERDEL_INFO cp{};
    QVP_QUERY_INFO q{};
    QVP_QUERY_INFO2 q2{};
    QVP_QUERYHISORDER_INFO h{};
    QVP_QUERYTRANS_HK tr{};
    QVP_HKWithdrawParam w{};
    QVP_HKWithdrawCancelParam wc{};
    QVP_HKQueryWithdrawParam hw{};
    QVP_BankBalanceHK_Param bb{};
    acc2::FakeTS ts;
    ITSRequest* out = nullptr;
    ITSRequest** o = &out;
    // Each call spoils one argument: a null object, out pointer or record, or an item count of 0
    // or -1. Changing a signature or adding an export means adding its calls here.
    const std::vector<std::function<int()>> calls = {
        [&] { return QVPRequest_HKNewOrder(nullptr, o, &no); },
        [&] { return QVPRequest_HKNewOrder(&ts, nullptr, &no); },
        [&] { return QVPRequest_HKNewOrder(&ts, o, nullptr); },
        [&] { return QVPRequest_HKNewMultiOrder(&ts, o, 0, &no); },
        [&] { return QVPRequest_HKNewMultiOrder(&ts, o, -1, &no); },
        [&] { return QVPRequest_HKNewMultiOrder(&ts, o, 1, nullptr); },
        [&] { return QVPRequest_HKNewMultiOrder(nullptr, o, 1, &no); },
        [&] { return QVPRequest_HKChangeOrder(&ts, o, nullptr); },
        [&] { return QVPRequest_HKChangeOrder(&ts, nullptr, &co); },
        [&] { return QVPRequest_HKDelMultiOrder(&ts, o, 0, &co); },
        [&] { return QVPRequest_HKDelMultiOrder(&ts, o, 1, nullptr); },
        [&] { return QVPRequest_HKDelMultiOrder(&ts, nullptr, 1, &co); },
        [&] { return QVPRequest_HKCancelPreOrderDel(&ts, o, nullptr); },
        [&] { return QVPRequest_HKCancelPreOrderDel(nullptr, o, &cp); },
        [&] { return QVPRequest_HKQueryMatch(&ts, o, nullptr); },
        [&] { return QVPRequest_HKQueryMatch(&ts, nullptr, &q); },
        [&] { return QVPRequest_HKQueryMergeOrder(&ts, o, nullptr); },
        [&] { return QVPRequest_HKQueryMergeOrder(nullptr, o, &q); },
        [&] { return QVPRequest_HKQueryTrans(&ts, o, nullptr); },
        [&] { return QVPRequest_HKQueryTrans(nullptr, o, &tr); },
        [&] { return QVPRequest_HKQueryHolding(&ts, o, nullptr); },
        [&] { return QVPRequest_HKQueryHolding(&ts, nullptr, &q2); },
        [&] { return QVPRequest_QueryHKMyHolding(&ts, o, nullptr); },
        [&] { return QVPRequest_QueryHKMyHolding(nullptr, o, &q2); },
        [&] { return QVPRequest_HKQueryHisOrder(&ts, o, nullptr); },
        [&] { return QVPRequest_HKQueryHisOrder(&ts, nullptr, &h); },
        [&] { return QVPRequest_HKQueryHisMatch(&ts, o, nullptr); },
        [&] { return QVPRequest_HKQueryHisMatch(nullptr, o, &h); },
        [&] { return QVPRequest_HKWithdraw(&ts, o, nullptr); },
        [&] { return QVPRequest_HKWithdraw(&ts, nullptr, &w); },
        [&] { return QVPRequest_HKWithdrawCancel(&ts, o, nullptr); },
        [&] { return QVPRequest_HKWithdrawCancel(nullptr, o, &wc); },
        [&] { return QVPRequest_HKQueryHistWithdraw(&ts, o, nullptr); },
        [&] { return QVPRequest_HKQueryHistWithdraw(&ts, nullptr, &hw); },
        [&] { return QVPRequest_HKBankBalanceWithCache(&ts, o, nullptr); },
        [&] { return QVPRequest_HKBankBalanceWithCache(nullptr, o, &bb); },
        [&] { return QVPRequest_HKQueryBank(nullptr, o); },
        [&] { return QVPRequest_HKQueryBank(&ts, nullptr); },
        [&] { return QVPRequest_HKQueryWithdraw(nullptr, o); },
        [&] { return QVPRequest_HKQueryBankBalance(&ts, nullptr); },
        [&] { return QVPRequest_HKQueryCurrencyRate(nullptr, o); },
        [&] { return QVPRequest_HKPayMoney(&ts, nullptr); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        // The calls have no names, so the index is what identifies a failing one.
        SCOPED_TRACE(i);
        EXPECT_EQ(0, calls[i]());
    }
    // Checked once after all calls, because an out pointer, a NewRequest call or a log line from
    // any of them would still be visible here.
    EXPECT_EQ(nullptr, out);
    EXPECT_EQ(0, ts.newRequestCalls);
    EXPECT_TRUE(Lines().empty());
}

// The NewRequest and SetParam (SetParamArray) lines, exactly; several name
// another export.
TEST_F(ForeignRequests, EachStepFailureWritesItsLine) {
    struct Lines2 {
        const char* name;
        const char* newRequest;
        const char* attach;  // SetParam, or SetParamArray for the item forms
    };
    // Entries stand in the order of Cases(). The texts are compared whole, so each must be entered
    // just as the export writes it, even where the function named in it is not the export called,
    // as in the second line of HKDelMultiOrder.
    const Lines2 expected[] = {
        {"HKNewOrder", "QVPRequest_HKNewOrder() NewRequest Fail.", "QVPRequest_HKNewOrder() SetParam Fail."},
        {"HKNewOrder flagged", "QVPRequest_HKNewOrder() NewRequest Fail.", "QVPRequest_HKNewOrder() SetParam Fail."},
        {"HKNewMultiOrder", "QVPRequest_HKNewMultiOrder() NewRequest Fail.",
         "QVPRequest_HKNewMultiOrder() SetParamArray Fail."},
        {"HKChangeOrder", "QVPRequest_HKChangeOrder() NewRequest Fail.", "QVPRequest_HKChangeOrder() SetParam Fail."},
        {"HKChangeOrder unconverted", "QVPRequest_HKChangeOrder() NewRequest Fail.",
         "QVPRequest_HKChangeOrder() SetParam Fail."},
        {"HKDelMultiOrder", "QVPRequest_HKDelMultiOrder() NewRequest Fail.",
         "QVPRequest_DelMultiOrder() SetParamArray Fail."},
        {"HKCancelPreOrderDel", "QVPRequest_HKCancelPreOrderDel() NewRequest Fail.",
         "QVPRequest_HKCancelPreOrderDel() SetParam Fail."},
        {"HKQueryMatch", "QVPRequest_HKQueryMatch() NewRequest Fail.", "QVPRequest_HKQueryMatch() SetParam Fail."},
        {"HKQueryMergeOrder", "QVPRequest_HKQueryMergeOrder() NewRequest Fail.",
         "QVPRequest_HKQueryMergeOrder() SetParam Fail."},
        {"HKQueryTrans", "QVPRequest_QueryTransaction_HK() NewRequest Fail.",
         "QVPRequest_QueryTransaction_HK() SetParam Fail."},
        {"HKQueryHolding", "QVPRequest_HKQueryHolding() NewRequest Fail.",
         "QVPRequest_HKQueryHolding() SetParam Fail."},
        {"QueryHKMyHolding", "QVPRequest_QueryHKMyHolding() NewRequest Fail.",
         "QVPRequest_HKQueryMyHolding() SetParam Fail."},
        {"HKQueryHisOrder", "QVPRequest_HKQueryHisOrder() NewRequest Fail.",
         "QVPRequest_HKQueryHisOrder() SetParam Fail."},
        {"HKQueryHisMatch", "QVPRequest_HKQueryHisMatch() NewRequest Fail.",
         "QVPRequest_QueryHisOrder() SetParam Fail."},
        {"HKWithdraw", "QVPRequest_HKWithdraw() NewRequest Fail.", "QVPRequest_HKWithdraw() SetParam Fail."},
        {"HKWithdrawCancel", "QVPRequest_HKWithdrawCancel() NewRequest Fail.",
         "QVPRequest_HKWithdrawCancel() SetParam Fail."},
        {"HKQueryHistWithdraw", "QVPRequest_HKQueryHistWithdraw() NewRequest Fail.",
         "QVPRequest_HKQueryHistWithdraw() SetParam Fail."},
        {"HKBankBalanceWithCache", "QVPRequest_HKBankBalanceWithCache() NewRequest Fail.",
         "QVPRequest_HKBankBalanceWithCache() SetParam Fail."},
        {"HKQueryBank", "QVPRequest_HKQueryBank() NewRequest Fail.", "QVPRequest_HKQueryBank() SetParam Fail."},
        {"HKQueryWithdraw", "QVPRequest_HKQueryWithdraw() NewRequest Fail.",
         "QVPRequest_HKQueryHistWithdraw() SetParam Fail."},
        {"HKQueryBankBalance", "QVPRequest_HKQueryBankRemain() NewRequest Fail.",
         "QVPRequest_HKQueryBankRemain() SetParam Fail."},
        {"HKQueryCurrencyRate", "QVPRequest_HKQueryCurrencyRat() NewRequest Fail.",
         "QVPRequest_HKQueryCurrencyRat() SetParam Fail."},
        {"HKPayMoney", "QVPRequest_HKPayMoney() NewRequest Fail.", "QVPRequest_HKPayMoney() SetParam Fail."},
    };
    std::vector<Case> cases = Cases();
    // Must hold before the loop, which indexes both tables with the same number.
    ASSERT_EQ(cases.size(), sizeof expected / sizeof expected[0]);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // Equal sizes would not reveal two swapped entries, so the names are compared too, and a
        // mismatch ends the test before it can report misleading lines.
        ASSERT_STREQ(c.name, expected[i].name);
        ITSRequest* keep = reinterpret_cast<ITSRequest*>(0x9);
        {
            QZLogClearCapture();
            acc2::FakeTS ts;
            // The first step fails here, so the export must stop with the NewRequest line alone
            // and never reach the parameters.
            ts.newRequestResult = E_OUTOFMEMORY;
            EXPECT_EQ(0, c.call(&ts, &keep));
            // The expected line is the severity 8, the text from the table and the system's text
            // for the result code, joined by a space.
            EXPECT_EQ(
                (Texts{std::string("8:") + expected[i].newRequest + " " + (const char*)HResultText(E_OUTOFMEMORY)}),
                Lines());
        }
        {
            QZLogClearCapture();
            acc2::FakeTS ts;  // its SetParamArray gives E_NOTIMPL
            // Set to the same code that SetParamArray gives, so one expected line fits the single
            // forms and the item forms alike.
            ts.request.setParamResult = E_NOTIMPL;
            EXPECT_EQ(0, c.call(&ts, &keep));
            EXPECT_EQ((Texts{std::string("8:") + expected[i].attach + " " + (const char*)HResultText(E_NOTIMPL)}),
                      Lines());
            // The request was created before attaching failed, so the export has to release it.
            // Only the fake's own reference may remain.
            EXPECT_EQ(1, ts.request.refs.load());
        }
        // Holds after both failures: the caller gets a pointer only when every step has succeeded.
        EXPECT_EQ(reinterpret_cast<ITSRequest*>(0x9), keep);
    }
}

}  // namespace
