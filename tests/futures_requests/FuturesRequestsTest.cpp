// The futures and options request exports, read back through the request's
// lists and the document the simulator captures.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "QVPFuturesRequests.h"
#include "core/model/ParamConverter.h"
#include "core/model/QVAppSignContext.h"
#include "core/frame/QVProxy2App.h"
#include "host/StubObjects.h"
#include "platform_text/TextTestUtil.h"
#include "request/RequestTestUtil.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif

using qvframe::Joined;
using qvframe::MainLogLines;
using namespace qvreq;

namespace {

using Call = std::function<int(ITSObject*, ITSRequest**)>;
using Lists = std::vector<std::vector<std::string>>;

// Fills a fixed text field of a record. Text longer than N - 1 is cut, so a field of 4 given ABCD
// holds ABC and its NUL; the tests that need an unterminated field use memcpy instead.
template <size_t N>
void Put(char (&field)[N], const char* text) {
    // Clearing first removes what an earlier, longer text or a filler pattern left behind the new
    // one.
    memset(field, 0, N);
    memcpy(field, text, strnlen(text, N - 1));
}

// Clears the whole object including its padding, so fields a builder leaves out are known to be 0
// or empty. Suitable only for plain records without constructors or owned members.
template <class R>
R Zeroed() {
    R r;
    memset(&r, 0, sizeof r);
    return r;
}

// A call of a one-record export with a copy of `rec`, changed by `tweak`.
template <class R>
Call With(int (*fn)(ITSObject*, ITSRequest**, R*), R rec, std::function<void(R&)> tweak = {}) {
    // The change is applied once, when the call is built. Callers that pass a lambda must name the
    // record type explicitly, because R cannot be deduced from a lambda through std::function.
    if (tweak) tweak(rec);
    return [fn, rec](ITSObject* ts, ITSRequest** out) mutable {
        // The export takes a pointer it could write through, so it gets a fresh copy and the
        // stored record stays the same for a later call.
        R copy = rec;
        return fn(ts, out, &copy);
    };
}

// The array form of With: the count handed to the export comes from the vector, and the array
// lives only until the export returns. An export that kept the pointer would read freed memory.
template <class R>
Call WithItems(int (*fn)(ITSObject*, ITSRequest**, int, R*), std::vector<R> items) {
    return [fn, items](ITSObject* ts, ITSRequest** out) mutable {
        std::vector<R> copy = items;
        return fn(ts, out, (int)copy.size(), copy.data());
    };
}

// Wraps an export without a record into the common call type, so it can stand in the same tables
// as the others.
Call NoRecord(int (*fn)(ITSObject*, ITSRequest**)) {
    return [fn](ITSObject* ts, ITSRequest** out) { return fn(ts, out); };
}

// ---- the records the cases start from ----

QVP_TFX_NEWORDER_INFO NewOrder() {
    // The numbers are mostly distinct so that two swapped positions show up in the expected list.
    // The trade ID does not appear in the single order's list but opens the item of a multi-order.
    auto r = Zeroed<QVP_TFX_NEWORDER_INFO>();
    r.nDate = 20240105;
    // Kind 6 is sent as 1. Over the tests in this file kinds 5, 6, 7 and 10 come out as 0, 1, 2
    // and 3.
    r.nKind = 6;
    // A symbol the converter accepts: it goes out as TXFA4, while the Ex list of a new order keeps
    // the original spelling.
    Put(r.szStockID, "TXF202401.TF");
    r.nExt1 = 1;
    r.nExt2 = 2;
    r.dPrice = 1.25;
    r.nQty = 3;
    r.nExt3 = 4;
    r.nExt4 = 5;
    Put(r.szStockID2, "MXF202401.TF");
    r.nExt5 = 6;
    Put(r.szTradeID, "9801-TID1");
    // 1 puts YES at the head of the Ex list; the case with 2 gives NO.
    r.nExFlag = 1;
    Put(r.szOrderMark, "MK");
    return r;
}

// Serves the change, the price change and the multi-change. The ordinary change sends nExt5 and
// dPrice, the price change sends nExt3, dNewPrice and nExt4 in that place, so the values 13 to 15
// tell which path was taken.
QVP_TFX_CHANGEORDER_INFO Change() {
    auto r = Zeroed<QVP_TFX_CHANGEORDER_INFO>();
    r.nModFlag = 7;
    r.nDate = 20240105;
    Put(r.szOrderKey1, "K1");
    // Equal to nQty on purpose: equal quantities send 3 and 0, while 2 against 3 sends both
    // numbers.
    r.nQty2 = 3;
    r.nQty = 3;
    Put(r.szTradeID, "9801-TID1");
    Put(r.szOrderKey2, "K2");
    r.nKind = 5;
    r.nExt1 = 11;
    r.nExt2 = 12;
    Put(r.szOrderMark, "MK");
    Put(r.szStockID, "TXF202401.TF");
    r.nExt3 = 13;
    r.dNewPrice = 2.5;
    r.nExt4 = 14;
    r.nExt5 = 15;
    r.dPrice = 1.25;
    r.nOrderCond = 0;
    r.nExt6 = 16;
    r.BS = 1;
    // Sent as S even though the second symbol is empty; only 1 gives B here.
    r.BS2 = 0;
    return r;
}

// The first condition and the pair are filled in but their switches nCond1 and nPair stay 0, so 9,
// 7 and 8 must not appear in the base case. nExt6 stays 0 and is sent as an empty text.
QVP_TFX_IORDER_INFO IOrder() {
    auto r = Zeroed<QVP_TFX_IORDER_INFO>();
    r.nDate = 20240105;
    r.nDate2 = 20240110;
    r.nKind = 7;
    Put(r.szStockID, "TXF202401.TF");
    r.nExt1 = 1;
    r.nExt2 = 2;
    r.dPrice = 12.5;
    r.nQty = 4;
    r.nExt3 = 3;
    r.nExt4 = 4;
    Put(r.szStockID2, "ZZZ");
    r.nExt5 = 5;
    Put(r.szTradeID, "9801-TID1");
    // Times are padded to six digits: 93000 and 133000 become 093000;133000, so a morning time
    // keeps its leading zero.
    r.nTime1 = 93000;
    r.nTime2 = 133000;
    r.nFlag = 2;
    r.nCondCode1 = 9;
    r.dCondPrice1 = 1;
    // Switches on the second condition alone, which is sent as code and price with three decimals:
    // 2|101.500.
    r.nCond2 = 1;
    r.nCondCode2 = 2;
    r.dCondPrice2 = 101.5;
    r.nPairA = 7;
    r.nPairB = 8;
    r.nExt7 = -3;
    Put(r.szText, "TX");
    return r;
}

QVP_IEXE_INFO IExe() {
    auto r = Zeroed<QVP_IEXE_INFO>();
    // Sent first by the execute request and left out by the cancel request, which otherwise uses
    // the same four fields.
    r.nExeArg = 7;
    r.nDate = 20240105;
    r.nMarket = 1;
    Put(r.szOrderKey, "OK1");
    Put(r.szOrderMark, "MK");
    return r;
}

// The list follows the field order and ends in a constant Y, which stays the eleventh entry even
// when the last text is empty.
QVP_TFX_COMORDER_INFO ComOrder() {
    auto r = Zeroed<QVP_TFX_COMORDER_INFO>();
    r.nArg1 = 1;
    r.nArg2 = 2;
    r.nArg3 = 3;
    Put(r.szText1, "A");
    Put(r.szText2, "B");
    Put(r.szText3, "C");
    r.nArg4 = 4;
    Put(r.szText4, "D");
    Put(r.szText5, "E");
    Put(r.szText6, "F");
    return r;
}

// Only the symbol is converted here, and an unknown one is sent as it stands. As with the
// combination order, a constant Y closes the list.
QVP_TFX_CLOSEDPOS_INFO ClosedPos() {
    auto r = Zeroed<QVP_TFX_CLOSEDPOS_INFO>();
    Put(r.szStockID, "TXF202401.TF");
    r.nArg1 = 1;
    r.nArg2 = 2;
    Put(r.szText1, "A");
    Put(r.szText2, "B");
    Put(r.szText3, "C");
    r.nArg3 = 3;
    Put(r.szText4, "D");
    Put(r.szText5, "E");
    Put(r.szText6, "F");
    r.nArg4 = 4;
    return r;
}

QVP_TFX_WithdrawParam Withdraw(double amount) {
    QVP_TFX_WithdrawParam r;
    memset(&r, 'x', sizeof r);  // the reserved bytes never reach the request
    r.dAmount = amount;
    // Put clears the full text field, so none of the x filler survives in it.
    Put(r.szText, "T");
    return r;
}

QVP_TFX_WithdrawCancelParam WithdrawCancel() {
    QVP_TFX_WithdrawCancelParam r;
    memset(&r, 'x', sizeof r);
    Put(r.szText1, "W1");
    // Four decimals are sent, so 0.12345 becomes 0.1235; cutting off instead of rounding would
    // give 0.1234.
    r.dAmount = 0.12345;
    Put(r.szText2, "W2");
    return r;
}

// By default both keys are set, which shows which one wins: the order queries send the OID with
// prefix 0 and fall back to the order number with prefix 1.
QVP_TFX_QUERY_INFO Query(const char* oid = "A1", const char* orderNo = "N1", int tdate = 0) {
    auto r = Zeroed<QVP_TFX_QUERY_INFO>();
    // A value that appears in none of the expected lists, so an export that sent this field would
    // be noticed.
    r.nReserved = 99;
    r.nKind = 6;
    r.bUseCache = 1;
    Put(r.szOID, oid);
    Put(r.szOrderNo, orderNo);
    r.nTDate = tdate;
    return r;
}

QVP_QUERYI_INFO QueryI() {
    auto r = Zeroed<QVP_QUERYI_INFO>();
    r.nArg = 3;
    Put(r.szOID, "IO1");
    // Honoured by the query for all I-orders but not by the one for a single I-order, which
    // expects UseCache 0 from this same record.
    r.bUseCache = 1;
    return r;
}

// Both keys are filled, and here the order number wins over the OID, unlike in the current-day
// order queries. The plain history queries do not send the OID even when it is the only key.
QVP_TFX_QUERYHISORDER_INFO HisOrder(const char* orderNo = "N1", const char* oid = "A1") {
    auto r = Zeroed<QVP_TFX_QUERYHISORDER_INFO>();
    r.nStartDate = 20240131;  // after the end date: sent as it stands
    r.nEndDate = 20240101;
    r.nReserved = 9;
    Put(r.szOrderNo, orderNo);
    Put(r.szOID, oid);
    return r;
}

QVP_TFX_QUERYOI_INFO QueryOI(int qt = 0) {
    // Filled by position: 2 is sent as the parameter, 9 is not sent, 1 asks for the cache, 250 is
    // the delay and qt picks the form. With qt 0 the sub-command is 7, with 3 it is 52; the second
    // open interest query sends qt itself.
    QVP_TFX_QUERYOI_INFO r{2, 9, 1, 250, qt};
    return r;
}

// In the closed-position query the two arguments go out only when both are non-zero: 8, 1, 2 gives
// three entries, while 5, 0, 2 and 9, 1, 0 give just the kind's code.
QVP_TFX_QUERYCLOSEDOI_INFO ClosedOI(int kind, int a1, int a2) { return {kind, a1, a2}; }

QVP_TFX_QUERYPrivilege_INFO Privilege(const char* arg) {
    // The text sits between the two numbers in the list and keeps its place when empty, so the
    // second number stays third.
    auto r = Zeroed<QVP_TFX_QUERYPrivilege_INFO>();
    r.nArg1 = 1;
    Put(r.szArg, arg);
    r.nArg2 = 2;
    return r;
}

// The variant with the text alone: the two numbers stay 0 and are not sent.
QVP_TFX_QUERYPrivilege_INFO_CTS PrivilegeCTS() {
    auto r = Zeroed<QVP_TFX_QUERYPrivilege_INFO_CTS>();
    Put(r.szArg, "CTS1");
    return r;
}

// ---- what a request carries ----

struct Built {
    // What Build learned about one request. The lists come from the request object, whereas the
    // cache flag, the delay and the text come from the document that was sent.
    int sub = 0;
    // Tells a request without a parameter list from one with an empty list; the vectors are empty
    // in both cases.
    bool hasList = false;
    std::vector<std::string> p, ex;
    Lists items;
    // -1 means that no request was captured or that the attribute is missing, so it cannot be
    // mistaken for a sent 0.
    int useCache = -1, delay = -1;
    std::string xml;
};

std::vector<std::string> Ps(ITSParam* p) {
    std::vector<std::string> out;
    // A null entry is spelled out, because building a string from a null pointer is undefined and
    // an empty text would hide the difference.
    for (int i = 0; i < p->GetCount(); ++i) out.push_back(p->GetParam(i) ? p->GetParam(i) : "<null>");
    return out;
}

// The same reading for the Ex list, which has its own count and its own indices.
std::vector<std::string> Exs(ITSParam* p) {
    std::vector<std::string> out;
    for (int i = 0; i < p->GetExCount(); ++i) out.push_back(p->GetExParam(i) ? p->GetExParam(i) : "<null>");
    return out;
}

int Attr(const std::string& xml, const char* name) {
    // The leading space and the quote make the whole name match: a search for Cmd finds the one
    // holding 4 and not the tail of SubCmd.
    std::string key = std::string(" ") + name + "='";
    size_t at = xml.find(key);
    // The number starts right behind the opening quote and atoi stops at the closing one, so
    // UseCache='1' gives 1.
    return at == std::string::npos ? -1 : atoi(xml.c_str() + at + key.size());
}

// Has two ways to run a call: one for exports that must succeed, one for those that must refuse.
// Both take a Call, so a test can hold many exports in one table.
class FuturesRequest : public RequestTest {
protected:
    // Builds, reads the request back, sends it synchronously and releases it.
    bool Build(const Call& call, Built& b) {
        ITSRequest* r = nullptr;
        // Returns before b is filled when the export refuses, so callers assert the result before
        // they look at b.
        if (call(ts_, &r) != 1 || !r) return false;
        // The caller holds the only reference to a new request; the single Release at the end must
        // therefore be enough.
        EXPECT_EQ(RefCount(r), 1u);
        int cmd = 0;
        r->GetCmd(&cmd, &b.sub);
        // The futures and options requests built here share command 4, so cases only give the
        // sub-command.
        EXPECT_EQ(cmd, 4);
        ITSParam* p = nullptr;
        // A request can lack this list, as the item exports and the bank account payment do. When
        // it is handed out it carries a reference that must be released.
        if (r->GetParam(&p) && p) {
            b.hasList = true;
            b.p = Ps(p);
            b.ex = Exs(p);
            p->Release();
        }
        ITSParamArray* a = nullptr;
        if (r->GetParamArray(&a) && a) {
            for (int i = 0; i < a->GetCount(); ++i) {
                ITSParam* item = nullptr;
                if (!a->GetTSParam(i, &item) || !item) continue;
                b.items.push_back(Ps(item));
                // The items of an array carry plain parameters only, so an Ex entry in one is an
                // error in any case.
                EXPECT_TRUE(Exs(item).empty());
                item->Release();
            }
            a->Release();
        }
        // Forgets earlier requests, so the captured document can only be the one sent on the next
        // line.
        Scenario().ClearRequests();
        EXPECT_TRUE(SUCCEEDED(r->GetData()));
        // Without a captured request the text stays empty and the two numbers keep -1, which then
        // fails the comparison in the case.
        std::optional<QvSim::CapturedRequest> sent = Scenario().LastRequest();
        if (sent) {
            b.xml = sent->xml;
            b.useCache = Attr(b.xml, "UseCache");
            b.delay = Attr(b.xml, "ExecDelayTime");
        }
        r->Release();
        return true;
    }

    // A failing call: 0, the out pointer unchanged, the lines given.
    void ExpectRefused(const Call& call, const std::vector<std::string>& lines, ITSObject* ts = nullptr) {
        // Without this, lines from an earlier call in the same test would count as part of this
        // refusal.
        QZLogClearCapture();
        // Compared again at the end: a request or list created and not released before the refusal
        // would leave the count higher.
        const LONG locks = QvModuleLockCount();
        // A marker that is never dereferenced. It shows that a refusing export leaves the caller's
        // variable alone and does not even set it to null.
        ITSRequest* r = reinterpret_cast<ITSRequest*>(0x99);
        EXPECT_EQ(call(ts ? ts : ts_, &r), 0);
        EXPECT_EQ(r, reinterpret_cast<ITSRequest*>(0x99));
        std::vector<std::string> got;
        for (const QZLogLine& l : MainLogLines()) {
            EXPECT_EQ(l.level, CQZLog::Error);
            got.push_back(l.text);
        }
        // The full list is compared, so an additional line fails as well as a missing one; an
        // empty list demands silence.
        EXPECT_EQ(got, lines) << Joined();
        EXPECT_EQ(QvModuleLockCount(), locks);
    }
};

// One row of the table: the call and what Build should then report. The defaults stand for no Ex
// list, no cache and no delay, so rows mention these only when they differ.
struct Case {
    const char* name;
    Call call;
    int sub;
    std::vector<std::string> p;
    std::vector<std::string> ex = {};
    int useCache = 0;
    int delay = 0;
};


TEST_F(FuturesRequest, SingleListExports) {
    using V = std::vector<std::string>;
    // Traced from NewOrder: the date, kind 6 as 1, the converted symbol, 1 and 2, the price with
    // six decimals, quantity 3, then 4 and 5, the second symbol, 6, the flag as 0 and the mark.
    const V newOrderP = {"20240105", "1", "TXFA4", "1", "2", "1.250000", "3", "4", "5", "MXFA4", "6", "0", "MK"};
    const V newOrderEx = {"YES", "TXF202401.TF", "MXF202401.TF"};
    // Each row starts from a builder above and changes only the fields its name speaks of, so
    // differences from the neighbouring row show the effect of that change.
    const std::vector<Case> cases = {
        {"new order", With(QVPRequest_TFXNewOrder, NewOrder()), 1, newOrderP, newOrderEx},
        {"new order, Ex flag 2", With<QVP_TFX_NEWORDER_INFO>(QVPRequest_TFXNewOrder, NewOrder(),
                                                            [](auto& r) { r.nExFlag = 2; }),
         1, newOrderP, {"NO", "TXF202401.TF", "MXF202401.TF"}},
        {"new order, first symbol tolerated by the flag",
         With<QVP_TFX_NEWORDER_INFO>(QVPRequest_TFXNewOrder, NewOrder(),
                                     [](auto& r) {
                                         Put(r.szStockID, "ZZZ");
                                         Put(r.szStockID2, "YYY");
                                         // Any non-zero flag seems to do only one thing on the
                                         // wire: 5 is sent as 1. It also lets the unknown first
                                         // symbol pass unconverted, where flag 0 makes the export
                                         // refuse.
                                         r.nIDFlag = 5;
                                         r.nKind = 10;
                                     }),
         1, {"20240105", "3", "ZZZ", "1", "2", "1.250000", "3", "4", "5", "YYY", "6", "1", "MK"},
         {"YES", "ZZZ", "YYY"}},
        {"new order, empty symbols are not converted",
         With<QVP_TFX_NEWORDER_INFO>(QVPRequest_TFXNewOrder, NewOrder(),
                                     [](auto& r) {
                                         // An empty symbol must skip conversion, since a failed
                                         // conversion with flag 0 would refuse the order.
                                         Put(r.szStockID, "");
                                         Put(r.szStockID2, "");
                                         r.nDate = 0;
                                     }),
         1, {"0", "1", "", "1", "2", "1.250000", "3", "4", "5", "", "6", "0", "MK"}, {"YES", "", ""}},
        {"change", With(QVPRequest_TFXChangeOrder, Change()), 2,
         {"1", "20240105", "K1", "K2", "3", "0", "11", "12", "1", "MK", "3", "15", "1.250000", "R", "TXFA4", "B", "",
          "S", "16"},
         {"TXFA4", "", "5"}},
        {"change, quantities differ, other letters, symbol refused",
         With<QVP_TFX_CHANGEORDER_INFO>(QVPRequest_TFXChangeOrder, Change(),
                                        [](auto& r) {
                                            // 2 now differs from nQty, so the quantity pair
                                            // becomes 2 and 3 instead of 3 and 0.
                                            r.nQty2 = 2;
                                            r.nModFlag = 0;
                                            // Condition 0 gave R; 2 gives I.
                                            r.nOrderCond = 2;
                                            // Swaps both sides against the base case: the first
                                            // becomes S and the second B.
                                            r.BS = 2;
                                            r.BS2 = 1;
                                            r.nKind = 10;
                                            // A change is sent even when its symbol is unknown,
                                            // and both the parameter and the Ex entry carry ZZZ.
                                            // The new order refuses the same symbol.
                                            Put(r.szStockID, "ZZZ");
                                            Put(r.szStockID2, "MXF202401.TF");
                                        }),
         2,
         {"0", "20240105", "K1", "K2", "2", "3", "11", "12", "0", "MK", "3", "15", "1.250000", "I", "ZZZ", "S",
          "MXFA4", "B", "16"},
         {"ZZZ", "MXFA4", "10"}},
        {"price change", With(QVPRequest_TFXChangeOrderPrice, Change()), 48,
         {"2", "20240105", "K1", "K2", "3", "0", "11", "12", "1", "MK", "3", "13", "2.500000", "14", "TXFA4", "B", "",
          "S", "16"},
         {"TXFA4", "", "5"}},
        {"I-order", With(QVPRequest_TFXIOrder, IOrder()), 32,
         {"20240105", "20240110", "2", "TXFA4", "1", "2", "12.5000", "4", "3", "4", "9801-TID1", "093000;133000", "1",
          "2|101.500", "", "", "-3", "TX", "ZZZ", "5"}},
        {"I-order, both conditions and the pair",
         With<QVP_TFX_IORDER_INFO>(QVPRequest_TFXIOrder, IOrder(),
                                   [](auto& r) {
                                       // With both switches on, the conditions share one parameter
                                       // and are joined by a semicolon: 5|10.500;3|9.870.
                                       r.nCond1 = 1;
                                       r.nCondCode1 = 5;
                                       r.dCondPrice1 = 10.5;
                                       r.nCondCode2 = 3;
                                       r.dCondPrice2 = 9.87;
                                       // Releases the pair already stored in the base record, so
                                       // 7|8 fills the position that was empty.
                                       r.nPair = 1;
                                       // The two values are swapped against the base case, which
                                       // shows that they have positions of their own and that a 0
                                       // leaves its position empty.
                                       r.nExt6 = -3;
                                       r.nExt7 = 0;
                                       r.nFlag = 0;
                                   }),
         32,
         {"20240105", "20240110", "2", "TXFA4", "1", "2", "12.5000", "4", "3", "4", "9801-TID1", "093000;133000", "0",
          "5|10.500;3|9.870", "7|8", "-3", "", "TX", "ZZZ", "5"}},
        {"I-order, no condition", With<QVP_TFX_IORDER_INFO>(QVPRequest_TFXIOrder, IOrder(),
                                                            [](auto& r) { r.nCond2 = 0; }),
         32,
         {"20240105", "20240110", "2", "TXFA4", "1", "2", "12.5000", "4", "3", "4", "9801-TID1", "093000;133000", "1",
          "", "", "", "-3", "TX", "ZZZ", "5"}},
        {"I-order execute", With(QVPRequest_TFXIExecute, IExe()), 38, {"7", "20240105", "1", "OK1", "MK"}},
        {"I-order cancel", With(QVPRequest_TFXIOrderCancel, IExe()), 39, {"20240105", "1", "OK1", "MK"}},
        {"combination order", With(QVPRequest_TFXComOrder, ComOrder()), 50,
         {"1", "2", "3", "A", "B", "C", "4", "D", "E", "F", "Y"}},
        {"combination order, empty last text",
         With<QVP_TFX_COMORDER_INFO>(QVPRequest_TFXComOrder, ComOrder(), [](auto& r) { Put(r.szText6, ""); }), 50,
         {"1", "2", "3", "A", "B", "C", "4", "D", "E", "", "Y"}},
        {"position closing", With(QVPRequest_TFXClosedPos, ClosedPos()), 54,
         {"TXFA4", "1", "2", "A", "B", "C", "3", "D", "E", "F", "4", "Y"}},
        {"position closing, symbol refused",
         With<QVP_TFX_CLOSEDPOS_INFO>(QVPRequest_TFXClosedPos, ClosedPos(), [](auto& r) { Put(r.szStockID, "ZZZ"); }),
         54, {"ZZZ", "1", "2", "A", "B", "C", "3", "D", "E", "F", "4", "Y"}},
        {"withdrawal", With(QVPRequest_TFXWithdraw, Withdraw(1500)), 13, {"1500.0000", "T"}},
        {"withdrawal, rounded", With(QVPRequest_TFXWithdraw, Withdraw(0.12345)), 13, {"0.1235", "T"}},
        {"withdrawal cancel", With(QVPRequest_TFXWithdrawCancel, WithdrawCancel()), 14, {"W1", "0.1235", "W2"}},
        // order and match queries
        {"all orders", With(QVPRequest_TFXQueryAll, Query()), 15, {"", "0", "", "-1"}, {}, 1},
        {"order, OID first", With(QVPRequest_TFXQueryOrder, Query()), 3, {"", "0", "0,A1-0", "-1"}, {}, 1},
        {"order, order number", With(QVPRequest_TFXQueryOrder, Query("", "N1", 20240105)), 3,
         {"", "0", "1,N1-20240105", "-1"}, {}, 1},
        {"order by date", With(QVPRequest_TFXQueryOrderByTDate, Query()), 44, {"1", "", "0", "0,A1"}, {}, 1},
        {"order by date, dated", With(QVPRequest_TFXQueryOrderByTDate, Query("A1", "N1", 20240105)), 44,
         {"1", "", "0", "0,A1-20240105"}, {}, 1},
        {"order by date, unknown kind", With<QVP_TFX_QUERY_INFO>(QVPRequest_TFXQueryOrderByTDate, Query("", "N1"),
                                                                 [](auto& r) { r.nKind = 9; }),
         44, {"-1", "", "0", "1,N1"}, {}, 1},
        {"detail, OID", With(QVPRequest_TFXQueryOrderDetail, Query("A1", "N1", 20240105)), 16, {"", "", "0,A1", "1"},
         {}, 1},
        {"detail, order number", With(QVPRequest_TFXQueryOrderDetail, Query("", "N1")), 17, {"", "", "1,N1", "1"}, {},
         1},
        {"detail, no key", With(QVPRequest_TFXQueryOrderDetail, Query("", "")), 16, {"", "", "0,", "1"}, {}, 1},
        {"detail by date, OID", With(QVPRequest_TFXQueryOrderDetailByTDate, Query("A1", "N1", 20240105)), 45,
         {"", "", "0,A1-20240105", "-1"}, {}, 1},
        {"detail by date, order number", With(QVPRequest_TFXQueryOrderDetailByTDate, Query("", "N1", 20240105)), 46,
         {"", "", "1,N1-20240105", "-1"}, {}, 1},
        {"detail by date, order number, no date", With(QVPRequest_TFXQueryOrderDetailByTDate, Query("", "N1")), 46,
         {"", "", "1,N1", "-1"}, {}, 1},
        {"detail by date, no key", With(QVPRequest_TFXQueryOrderDetailByTDate, Query("", "")), 45,
         {"", "", "0,", "-1"}, {}, 1},
        {"matches", With(QVPRequest_TFXQueryMatch, Query()), 4, {"", ""}, {}, 1},
        {"all I-orders", With(QVPRequest_TFXQueryIAll, QueryI()), 34, {"", "3"}, {}, 1},
        {"one I-order ignores the cache flag", With(QVPRequest_TFXQueryIOrder, QueryI()), 33, {"IO1", "3"}},
        {"trades", NoRecord(QVPRequest_TFX_QueryTrade), 30, {}},
        // history
        {"history orders", With(QVPRequest_TFXQueryHisOrder, HisOrder()), 5, {"20240131", "20240101", "", "N1", ""}},
        {"history orders, no order number", With(QVPRequest_TFXQueryHisOrder, HisOrder("", "A1")), 5,
         {"20240131", "20240101", "", "", ""}},
        {"history matches", With(QVPRequest_TFXQueryHisMatch, HisOrder()), 6, {"20240131", "20240101", "", "N1"}},
        {"history orders 2, order number first", With(QVPRequest_TFXQueryHisOrder2, HisOrder()), 36,
         {"20240131", "20240101", "0", "1,N1", ""}},
        {"history orders 2, OID", With(QVPRequest_TFXQueryHisOrder2, HisOrder("", "A1")), 36,
         {"20240131", "20240101", "0", "0,A1", ""}},
        {"history orders 2, no key", With(QVPRequest_TFXQueryHisOrder2, HisOrder("", "")), 36,
         {"20240131", "20240101", "0", "", ""}},
        {"history detail", With(QVPRequest_TFXQueryHisOrderDetail, HisOrder()), 37,
         {"20240131", "20240101", "", "1,N1", ""}},
        {"history withdrawals", With(QVPRequest_TFXQueryHisWithdraw, QVP_TFX_QueryHisWithdraw_INFO{5, -6}), 28,
         {"5", "-6"}},
        // open interest, positions, margin
        {"open interest", With(QVPRequest_TFXQueryOI, QueryOI()), 7, {"2"}, {}, 1, 250},
        {"open interest, quote form", With(QVPRequest_TFXQueryOI, QueryOI(3)), 52, {"2"}, {}, 1, 250},
        {"open interest 2", With(QVPRequest_TFXQueryOI2, QueryOI(1)), 43, {"2", "1"}},
        {"my open interest", With(QVPRequest_TFXQueryMyOI, QueryOI()), 26, {"2"}, {}, 1},
        {"closed positions, kind 8", With(QVPRequest_TFXQueryClosedOI, ClosedOI(8, 1, 2)), 20, {"", "1", "2"}},
        {"closed positions, one argument", With(QVPRequest_TFXQueryClosedOI, ClosedOI(5, 0, 2)), 20, {"0"}},
        {"closed positions, unknown kind", With(QVPRequest_TFXQueryClosedOI, ClosedOI(9, 1, 0)), 20, {"-1"}},
        {"closed position detail", With(QVPRequest_TFXQueryClosedOIDetail, ClosedOI(6, -1, 3)), 21, {"1", "-1", "3"}},
        {"position summary", With(QVPRequest_TFXPositionSum, QVP_TFX_POSITIONSUM_INFO{1}), 51, {}, {}, 1},
        {"margin, no record",
         [](ITSObject* ts, ITSRequest** out) { return QVPRequest_TFXQueryMargin(ts, out, nullptr); }, 41, {}},
        {"margin", With(QVPRequest_TFXQueryMargin, QVP_TFX_QueryMargin_INFO{3}), 41, {}},
        {"cover call", NoRecord(QVPRequest_TFXCoverCall), 24, {}},
        {"margin press", NoRecord(QVPRequest_TFXMarginpress), 23, {}},
        // privileges, reports, trades
        {"privilege", With(QVPRequest_TFXQueryPrivilege, Privilege("S")), 8, {"1", "S", "2"}},
        {"privilege, empty text", With(QVPRequest_TFXQueryPrivilege, Privilege("")), 8, {"1", "", "2"}},
        {"privilege, text form", With(QVPRequest_TFXQueryPrivilege_CTS, PrivilegeCTS()), 8, {"CTS1"}},
        {"history privilege", With(QVPRequest_TFXHisPrivilege, QVP_TFX_HisPrivilege_INFO{0, -2}), 22, {"0", "-2"}},
        {"report", With(QVPRequest_TFXQueryReport, QVP_TFX_QueryReport_INFO{5}), 12, {"5"}},
        {"report 2", With(QVPRequest_TFXQueryReport2, QVP_TFX_QueryReport2_INFO{1, 2}), 42, {"1", "2"}},
        {"transactions", With(QVPRequest_TFXQueryTrans, QVP_TFX_QueryTrans_INFO{1, 2}), 27, {"1", "2"}},
        // deposits, withdrawals, bank accounts
        {"deposit", NoRecord(QVPRequest_TFXDeposit), 49, {}},
        {"withdrawals", NoRecord(QVPRequest_TFXQueryWithdraw), 9, {}},
        {"withdrawal amounts", NoRecord(QVPRequest_TFXWithdrawAmount), 25, {}},
        {"withdrawal bank accounts", With(QVPRequest_TFXWithdrawBankAccount, QVP_TFX_QUERY_INFO2{1}), 29, {}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each row, so the silence checked at its end concerns this call alone.
        QZLogClearCapture();
        Built b;
        ASSERT_TRUE(Build(c.call, b)) << Joined();
        EXPECT_EQ(b.sub, c.sub);
        // Holds also for rows with no parameters: these exports attach an empty list instead of
        // none.
        EXPECT_TRUE(b.hasList);
        EXPECT_EQ(b.p, c.p);
        EXPECT_EQ(b.ex, c.ex);
        EXPECT_TRUE(b.items.empty());
        EXPECT_EQ(b.useCache, c.useCache);
        EXPECT_EQ(b.delay, c.delay);
        EXPECT_TRUE(MainLogLines().empty()) << Joined();
    }
}

// Contrasts two requests that carry no values. The deposit sends a Parameters element with both
// counts 0, while the payment has no list and its document has no such element.
TEST_F(FuturesRequest, EmptyListsAndTheBankAccountPaymentWithout) {
    Built b;
    ASSERT_TRUE(Build(NoRecord(QVPRequest_TFXDeposit), b));
    EXPECT_NE(b.xml.find("<Parameters Count='0' ExCount='0'></Parameters>"), std::string::npos) << b.xml;
    Built pay;
    ASSERT_TRUE(Build(NoRecord(QVPRequest_TFXPayBankAccount), pay));
    EXPECT_EQ(pay.sub, 35);
    EXPECT_FALSE(pay.hasList);
    // The complete text is compared, which also pins the order of the attributes and the default
    // cache flag and delay.
    EXPECT_EQ(pay.xml, "<Request Cmd='4' SubCmd='35' UseCache='0' ExecDelayTime='0'></Request>");
}

// The counterpart of Case for exports that take an array. There is no column for a single list or
// for cache and delay, since the loop expects none of them in any row.
struct ItemsCase {
    const char* name;
    Call call;
    int sub;
    Lists items;
};

TEST_F(FuturesRequest, ItemListExports) {
    // Differs from the first item in symbol, flag, price and trade ID, so a value taken from the
    // wrong item is visible.
    auto second = NewOrder();
    Put(second.szStockID, "ZZZ");
    Put(second.szStockID2, "");
    Put(second.szTradeID, "9801-TID2");
    // Needed for the unknown symbol above to be accepted; with flag 0 one such item refuses the
    // whole call.
    second.nIDFlag = 1;
    // Item prices are sent without decimals: 1.25 becomes 1 and 2.75 becomes 3, so the value is
    // rounded and not cut off.
    second.dPrice = 2.75;
    auto change2 = Change();
    // Flag 0 is sent as 0 where the first item's 7 is sent as 1, and kind 7 is sent as 2 where
    // kind 5 gives 0.
    change2.nModFlag = 0;
    change2.nKind = 7;
    Put(change2.szTradeID, "9801-TID2");
    auto exe2 = IExe();
    Put(exe2.szOrderKey, "OK2");
    const std::vector<ItemsCase> cases = {
        {"new multi-order", WithItems(QVPRequest_TFXNewMultiOrder, std::vector{NewOrder(), second}), 10,
         {{"9801-TID1", "20240105", "1", "TXFA4", "1", "2", "1", "3", "4", "5", "MXFA4", "6", "0", "MK"},
          {"9801-TID2", "20240105", "1", "ZZZ", "1", "2", "3", "3", "4", "5", "", "6", "1", "MK"}}},
        {"change of several orders", WithItems(QVPRequest_TFXDelMultiOrder, std::vector{Change(), change2}), 11,
         {{"9801-TID1", "20240105", "K1", "K2", "3", "1", "0", "MK"},
          {"9801-TID2", "20240105", "K1", "K2", "3", "0", "2", "MK"}}},
        {"I-order multi-cancel", WithItems(QVPRequest_TFXIMultiCancelOrder, std::vector{IExe(), exe2}), 40,
         {{"20240105", "1", "OK1", "MK"}, {"20240105", "1", "OK2", "MK"}}},
    };
    for (const ItemsCase& c : cases) {
        SCOPED_TRACE(c.name);
        Built b;
        ASSERT_TRUE(Build(c.call, b)) << Joined();
        EXPECT_EQ(b.sub, c.sub);
        // These requests carry their values only in the array, one list per item, in the order of
        // the input.
        EXPECT_FALSE(b.hasList);
        EXPECT_EQ(b.items, c.items);
        EXPECT_EQ(b.useCache, 0);
        EXPECT_EQ(b.delay, 0);
    }
}

TEST_F(FuturesRequest, PricesIgnoreTheHostsLocale) {
    // The comma locale is in force until this object goes at the end of the test, so the three
    // requests are built under it.
    ScopedCommaLocale comma;
    ASSERT_TRUE(comma.ok()) << "no comma-decimal locale: run scripts/setup";
    Built single, multi, withdraw;
    ASSERT_TRUE(Build(With(QVPRequest_TFXNewOrder, NewOrder()), single));
    ASSERT_TRUE(Build(WithItems(QVPRequest_TFXNewMultiOrder, std::vector{NewOrder()}), multi));
    ASSERT_TRUE(Build(With(QVPRequest_TFXWithdraw, Withdraw(0.12345)), withdraw));
    // A formatter that followed the locale would give 1,250000 here.
    EXPECT_EQ(single.p.at(5), "1.250000");
    // No decimals are sent for items, so this checks that the price is still rounded to 1 under
    // the comma locale.
    EXPECT_EQ(multi.items.at(0).at(6), "1");
    EXPECT_EQ(withdraw.p.at(0), "0.1235");
}

TEST_F(FuturesRequest, RecordChecks) {
    const std::string incorrect = " Order Info incorrect.";
    // Accepted and refused kinds for the three single-order exports. 8 is refused here although
    // the closed-position query takes it, so the set of kinds depends on the export.
    std::vector<std::pair<int, bool>> kinds = {{5, true}, {6, true}, {7, true}, {10, true},
                                               {8, false}, {13, false}, {14, false}};
    for (auto [kind, ok] : kinds) {
        SCOPED_TRACE(kind);
        // A generic lambda, so the same change fits the three record types, which all have nKind.
        auto set = [kind](auto& r) { r.nKind = kind; };
        Built b;
        const Call calls[] = {With<QVP_TFX_NEWORDER_INFO>(QVPRequest_TFXNewOrder, NewOrder(), set),
                              With<QVP_TFX_CHANGEORDER_INFO>(QVPRequest_TFXChangeOrder, Change(), set),
                              With<QVP_TFX_IORDER_INFO>(QVPRequest_TFXIOrder, IOrder(), set)};
        // Same order as the calls above: the log line is made from the name at the same index.
        const char* names[] = {"QVPRequest_TFXNewOrder()", "QVPRequest_TFXChangeOrder()", "QVPRequest_TFXIOrder()"};
        for (int i = 0; i < 3; ++i) {
            if (ok)
                EXPECT_TRUE(Build(calls[i], b)) << names[i];
            else
                ExpectRefused(calls[i], {names[i] + incorrect});
        }
    }
    // Dates are not checked; quantities and the market are.
    for (int date : {0, 20241301}) {
        Built b;
        auto set = [date](auto& r) { r.nDate = date; };
        EXPECT_TRUE(Build(With<QVP_TFX_NEWORDER_INFO>(QVPRequest_TFXNewOrder, NewOrder(), set), b));
        EXPECT_TRUE(Build(With<QVP_TFX_CHANGEORDER_INFO>(QVPRequest_TFXChangeOrderPrice, Change(), set), b));
        EXPECT_TRUE(Build(With<QVP_IEXE_INFO>(QVPRequest_TFXIExecute, IExe(), set), b));
    }
    // 0 is refused for the new order, the price change and the I-order, so a quantity must be
    // positive there.
    auto qty0 = [](auto& r) { r.nQty = 0; };
    ExpectRefused(With<QVP_TFX_NEWORDER_INFO>(QVPRequest_TFXNewOrder, NewOrder(), qty0),
                  {"QVPRequest_TFXNewOrder()" + incorrect});
    ExpectRefused(With<QVP_TFX_CHANGEORDER_INFO>(QVPRequest_TFXChangeOrderPrice, Change(), qty0),
                  {"QVPRequest_TFXChangeOrderPrice()" + incorrect});
    // nQty itself is still 3 here; the refusal comes from the second quantity alone.
    ExpectRefused(With<QVP_TFX_CHANGEORDER_INFO>(QVPRequest_TFXChangeOrder, Change(), [](auto& r) { r.nQty2 = -1; }),
                  {"QVPRequest_TFXChangeOrder()" + incorrect});
    ExpectRefused(With<QVP_TFX_IORDER_INFO>(QVPRequest_TFXIOrder, IOrder(), qty0),
                  {"QVPRequest_TFXIOrder()" + incorrect});
    // The I-order execute and cancel accept the builder's market 1 and refuse 0.
    auto stockSide = [](auto& r) { r.nMarket = 0; };
    ExpectRefused(With<QVP_IEXE_INFO>(QVPRequest_TFXIExecute, IExe(), stockSide),
                  {"QVPRequest_TFXIExecute()" + incorrect});
    ExpectRefused(With<QVP_IEXE_INFO>(QVPRequest_TFXIOrderCancel, IExe(), stockSide),
                  {"QVPRequest_TFXIOrderCancel()" + incorrect});

    // Items: every item is checked before anything is created.
    auto bad = NewOrder();
    bad.nQty = 0;
    // Items 2 and 3 are both bad, but only the first is reported: the index counts from 0 and
    // checking stops there.
    ExpectRefused(WithItems(QVPRequest_TFXNewMultiOrder, std::vector{NewOrder(), NewOrder(), bad, bad}),
                  {"QVPRequest_TFXNewMultiOrder() Order Info incorrect. [2]"});
    auto badChange = Change();
    badChange.nKind = 8;
    // The array check uses the same kinds as the single change, and a single bad item is reported
    // as [0].
    ExpectRefused(WithItems(QVPRequest_TFXDelMultiOrder, std::vector{badChange}),
                  {"QVPRequest_TFXDelMultiOrder() Order Info incorrect. [0]"});
    auto stock = IExe();
    stock.nMarket = 0;
    // The good first item does not help: the call fails as a whole and names the second.
    ExpectRefused(WithItems(QVPRequest_TFXIMultiCancelOrder, std::vector{IExe(), stock}),
                  {"QVPRequest_TFXIMultiCancelOrder() Order Info incorrect. [1]"});
}

TEST_F(FuturesRequest, FatalSymbolsAndMissingKeys) {
    // The tolerance flag stays 0 in these records. The checks on kind and quantity pass, so the
    // conversion is what refuses them.
    auto refused = [](auto& r) { Put(r.szStockID, "ZZZ"); };
    ExpectRefused(With<QVP_TFX_NEWORDER_INFO>(QVPRequest_TFXNewOrder, NewOrder(), refused),
                  {"QVPRequest_TFXNewOrder() ConvertID_ZRToTrade Fail."});
    ExpectRefused(With<QVP_TFX_IORDER_INFO>(QVPRequest_TFXIOrder, IOrder(), refused),
                  {"QVPRequest_TFXIOrder() ConvertID_ZRToTrade Fail."});
    auto bad = NewOrder();
    Put(bad.szStockID, "ZZZ");
    // The first item converts without trouble, yet no request results. Unlike the record checks,
    // this line gives no index.
    ExpectRefused(WithItems(QVPRequest_TFXNewMultiOrder, std::vector{NewOrder(), bad}),
                  {"QVPRequest_TFXNewMultiOrder() ConvertID_ZRToTrade Fail."});
    // The date 5 does not replace a key: without an OID and an order number there is nothing to
    // ask for. The detail queries differ and send an empty key.
    ExpectRefused(With(QVPRequest_TFXQueryOrder, Query("", "", 5)), {"QVPRequest_TFXQueryOrder() OID, OrderNo Fail."});
    // The dated variant has the same rule and logs under its own name.
    ExpectRefused(With(QVPRequest_TFXQueryOrderByTDate, Query("", "")),
                  {"QVPRequest_TFXQueryOrderByTDate() OID, OrderNo Fail."});
}

// Refusals for null pointers and for counts below 1 are silent, in contrast to bad records, which
// leave an error line.
TEST_F(FuturesRequest, NullArgumentsAndCounts) {
    auto newOrder = NewOrder();
    auto change = Change();
    auto exe = IExe();
    // Written as plain lambdas because With and WithItems always pass a valid record or array. The
    // records are captured by value and the lambdas are mutable, since the exports take pointers
    // to non-const.
    const std::vector<std::pair<const char*, Call>> calls = {
        {"null record", [](ITSObject* ts, ITSRequest** out) { return QVPRequest_TFXNewOrder(ts, out, nullptr); }},
        {"null change", [](ITSObject* ts, ITSRequest** out) { return QVPRequest_TFXChangeOrder(ts, out, nullptr); }},
        {"null query", [](ITSObject* ts, ITSRequest** out) { return QVPRequest_TFXQueryOrder(ts, out, nullptr); }},
        {"null bank record",
         [](ITSObject* ts, ITSRequest** out) { return QVPRequest_TFXWithdrawBankAccount(ts, out, nullptr); }},
        {"null position record",
         [](ITSObject* ts, ITSRequest** out) { return QVPRequest_TFXPositionSum(ts, out, nullptr); }},
        {"null array",
         [](ITSObject* ts, ITSRequest** out) { return QVPRequest_TFXNewMultiOrder(ts, out, 2, nullptr); }},
        {"no items", [newOrder](ITSObject* ts, ITSRequest** out) mutable {
             // The pointer is valid, so the count of 0 alone must cause the refusal.
             return QVPRequest_TFXNewMultiOrder(ts, out, 0, &newOrder);
         }},
        {"negative count", [change](ITSObject* ts, ITSRequest** out) mutable {
             return QVPRequest_TFXDelMultiOrder(ts, out, -1, &change);
         }},
        {"no cancel items", [exe](ITSObject* ts, ITSRequest** out) mutable {
             return QVPRequest_TFXIMultiCancelOrder(ts, out, 0, &exe);
         }},
        {"null object", [](ITSObject*, ITSRequest** out) { return QVPRequest_TFXDeposit(nullptr, out); }},
        {"null object, margin",
         [](ITSObject*, ITSRequest** out) { return QVPRequest_TFXQueryMargin(nullptr, out, nullptr); }},
        {"null out", [newOrder](ITSObject* ts, ITSRequest**) mutable {
             // Ignores the out variable it is given and passes null, so the marker check cannot
             // say anything here; the return value, the silence and the lock count still do.
             return QVPRequest_TFXNewOrder(ts, nullptr, &newOrder);
         }},
        {"null out, payment", [](ITSObject* ts, ITSRequest**) { return QVPRequest_TFXPayBankAccount(ts, nullptr); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        ExpectRefused(call, {});
    }
}

// A trading system whose NewRequest fails.
class FailingTS : public qvhost::StubTSObject {
public:
    // Leaves the out pointer untouched, as a failing call may, so an export must look at the
    // result before using a request.
    HRESULT STDMETHODCALLTYPE NewRequest(int, int, ITSRequest**) override { return E_FAIL; }
};

TEST_F(FuturesRequest, NewRequestFailureIsLoggedByEveryExport) {
    // Takes the place of the fixture's object in the calls below. The records are valid, so each
    // export gets past its checks and reaches NewRequest.
    FailingTS failing;
    // The first column is the export's name as it appears in the log line, so a copied name in an
    // export's message is found.
    const std::vector<std::pair<const char*, Call>> calls = {
        {"QVPRequest_TFXNewOrder", With(QVPRequest_TFXNewOrder, NewOrder())},
        {"QVPRequest_TFXNewMultiOrder", WithItems(QVPRequest_TFXNewMultiOrder, std::vector{NewOrder()})},
        {"QVPRequest_TFXChangeOrder", With(QVPRequest_TFXChangeOrder, Change())},
        {"QVPRequest_TFXChangeOrderPrice", With(QVPRequest_TFXChangeOrderPrice, Change())},
        {"QVPRequest_TFXDelMultiOrder", WithItems(QVPRequest_TFXDelMultiOrder, std::vector{Change()})},
        {"QVPRequest_TFXIOrder", With(QVPRequest_TFXIOrder, IOrder())},
        {"QVPRequest_TFXIExecute", With(QVPRequest_TFXIExecute, IExe())},
        {"QVPRequest_TFXIOrderCancel", With(QVPRequest_TFXIOrderCancel, IExe())},
        {"QVPRequest_TFXIMultiCancelOrder", WithItems(QVPRequest_TFXIMultiCancelOrder, std::vector{IExe()})},
        {"QVPRequest_TFXComOrder", With(QVPRequest_TFXComOrder, ComOrder())},
        {"QVPRequest_TFXClosedPos", With(QVPRequest_TFXClosedPos, ClosedPos())},
        {"QVPRequest_TFXWithdraw", With(QVPRequest_TFXWithdraw, Withdraw(1))},
        {"QVPRequest_TFXWithdrawCancel", With(QVPRequest_TFXWithdrawCancel, WithdrawCancel())},
        {"QVPRequest_TFXQueryAll", With(QVPRequest_TFXQueryAll, Query())},
        {"QVPRequest_TFXQueryOrder", With(QVPRequest_TFXQueryOrder, Query())},
        {"QVPRequest_TFXQueryOrderByTDate", With(QVPRequest_TFXQueryOrderByTDate, Query())},
        {"QVPRequest_TFXQueryOrderDetail", With(QVPRequest_TFXQueryOrderDetail, Query())},
        {"QVPRequest_TFXQueryOrderDetailByTDate", With(QVPRequest_TFXQueryOrderDetailByTDate, Query())},
        {"QVPRequest_TFXQueryMatch", With(QVPRequest_TFXQueryMatch, Query())},
        {"QVPRequest_TFXQueryIAll", With(QVPRequest_TFXQueryIAll, QueryI())},
        {"QVPRequest_TFXQueryIOrder", With(QVPRequest_TFXQueryIOrder, QueryI())},
        {"QVPRequest_TFX_QueryTrade", NoRecord(QVPRequest_TFX_QueryTrade)},
        {"QVPRequest_TFXQueryHisOrder", With(QVPRequest_TFXQueryHisOrder, HisOrder())},
        {"QVPRequest_TFXQueryHisOrder2", With(QVPRequest_TFXQueryHisOrder2, HisOrder())},
        {"QVPRequest_TFXQueryHisOrderDetail", With(QVPRequest_TFXQueryHisOrderDetail, HisOrder())},
        {"QVPRequest_TFXQueryHisMatch", With(QVPRequest_TFXQueryHisMatch, HisOrder())},
        {"QVPRequest_TFXQueryHisWithdraw", With(QVPRequest_TFXQueryHisWithdraw, QVP_TFX_QueryHisWithdraw_INFO{1, 2})},
        {"QVPRequest_TFXQueryOI", With(QVPRequest_TFXQueryOI, QueryOI())},
        {"QVPRequest_TFXQueryOI2", With(QVPRequest_TFXQueryOI2, QueryOI())},
        {"QVPRequest_TFXQueryMyOI", With(QVPRequest_TFXQueryMyOI, QueryOI())},
        {"QVPRequest_TFXQueryClosedOI", With(QVPRequest_TFXQueryClosedOI, ClosedOI(5, 1, 1))},
        {"QVPRequest_TFXQueryClosedOIDetail", With(QVPRequest_TFXQueryClosedOIDetail, ClosedOI(5, 1, 1))},
        {"QVPRequest_TFXPositionSum", With(QVPRequest_TFXPositionSum, QVP_TFX_POSITIONSUM_INFO{0})},
        {"QVPRequest_TFXQueryMargin", With(QVPRequest_TFXQueryMargin, QVP_TFX_QueryMargin_INFO{0})},
        {"QVPRequest_TFXCoverCall", NoRecord(QVPRequest_TFXCoverCall)},
        {"QVPRequest_TFXMarginpress", NoRecord(QVPRequest_TFXMarginpress)},
        {"QVPRequest_TFXQueryPrivilege", With(QVPRequest_TFXQueryPrivilege, Privilege("S"))},
        {"QVPRequest_TFXQueryPrivilege_CTS", With(QVPRequest_TFXQueryPrivilege_CTS, PrivilegeCTS())},
        {"QVPRequest_TFXHisPrivilege", With(QVPRequest_TFXHisPrivilege, QVP_TFX_HisPrivilege_INFO{1, 2})},
        {"QVPRequest_TFXQueryReport", With(QVPRequest_TFXQueryReport, QVP_TFX_QueryReport_INFO{1})},
        {"QVPRequest_TFXQueryReport2", With(QVPRequest_TFXQueryReport2, QVP_TFX_QueryReport2_INFO{1, 2})},
        {"QVPRequest_TFXQueryTrans", With(QVPRequest_TFXQueryTrans, QVP_TFX_QueryTrans_INFO{1, 2})},
        {"QVPRequest_TFXDeposit", NoRecord(QVPRequest_TFXDeposit)},
        {"QVPRequest_TFXPayBankAccount", NoRecord(QVPRequest_TFXPayBankAccount)},
        {"QVPRequest_TFXQueryWithdraw", NoRecord(QVPRequest_TFXQueryWithdraw)},
        {"QVPRequest_TFXWithdrawAmount", NoRecord(QVPRequest_TFXWithdrawAmount)},
        {"QVPRequest_TFXWithdrawBankAccount", With(QVPRequest_TFXWithdrawBankAccount, QVP_TFX_QUERY_INFO2{1})},
    };
    // Guards the table: an export dropped from it by accident would otherwise go unnoticed.
    ASSERT_EQ(calls.size(), 47u);
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        // E_FAIL is 80004005 in hexadecimal. The two spaces before hr and the one at the end
        // belong to the text, because the line is compared exactly.
        ExpectRefused(call, {std::string(name) + "() NewRequest Fail.  hr=80004005 "}, &failing);
    }
}

// Two pages, the second inaccessible: a record placed to end at the boundary
// is read only within its own bytes.
class GuardedPages {
public:
    // Either branch leaves m_base null on failure and maps both pages in one piece, since the
    // boundary is useful only if the second page directly follows the first.
    GuardedPages() {
#ifdef _WIN32
        SYSTEM_INFO si;
        GetSystemInfo(&si);
        // Asked at run time, because protection works on whole pages and their size depends on the
        // system.
        m_page = si.dwPageSize;
        m_base = static_cast<char*>(VirtualAlloc(nullptr, 2 * m_page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
        DWORD old = 0;
        // Only the second page is closed. A read one byte past the boundary then ends the test at
        // once instead of passing on whatever lies there.
        if (m_base) VirtualProtect(m_base + m_page, m_page, PAGE_NOACCESS, &old);
#else
        m_page = (size_t)sysconf(_SC_PAGESIZE);
        void* p = mmap(nullptr, 2 * m_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // mmap reports failure with MAP_FAILED, which is not null; translating it lets the rest of
        // the class test for null alone.
        m_base = p == MAP_FAILED ? nullptr : static_cast<char*>(p);
        if (m_base) mprotect(m_base + m_page, m_page, PROT_NONE);
#endif
    }
    ~GuardedPages() {
#ifdef _WIN32
        // MEM_RELEASE takes the base address with size 0 and frees the complete reservation.
        if (m_base) VirtualFree(m_base, 0, MEM_RELEASE);
#else
        // munmap needs the full length again, including the protected page.
        if (m_base) munmap(m_base, 2 * m_page);
#endif
    }
    // Room for `bytes` ending exactly at the inaccessible page.
    void* End(size_t bytes) const { return m_base ? m_base + m_page - bytes : nullptr; }

private:
    // Null when the mapping failed, and End then gives null too. The memory belongs to this
    // object, so pointers from End are valid only while it lives and for sizes up to one page.
    char* m_base = nullptr;
    size_t m_page = 0;
};

TEST_F(FuturesRequest, UnterminatedLastTextsAreReadWithinTheirField) {
    GuardedPages pages;
    // The array ends at a page boundary and a record's size is a multiple of its alignment, so the
    // records are properly aligned even though they start in mid-page.
    auto* items = static_cast<QVP_TFX_NEWORDER_INFO*>(pages.End(2 * sizeof(QVP_TFX_NEWORDER_INFO)));
    ASSERT_NE(items, nullptr);
    items[0] = NewOrder();
    items[1] = NewOrder();
    memcpy(items[1].szOrderMark, "ABCD", 4);  // no NUL before the page ends
    ITSRequest* r = nullptr;
    // Called directly and not through WithItems, which would copy the items to ordinary memory and
    // lose the guard.
    ASSERT_EQ(QVPRequest_TFXNewMultiOrder(ts_, &r, 2, items), 1) << Joined();
    ITSParamArray* a = nullptr;
    ASSERT_TRUE(r->GetParamArray(&a));
    ITSParam* last = nullptr;
    ASSERT_TRUE(a->GetTSParam(1, &last));
    // Position 13 is the last of the fourteen in an order item. Exactly four letters show that
    // reading stopped at the end of the field.
    EXPECT_STREQ(last->GetParam(13), "ABCD");
    last->Release();
    a->Release();
    r->Release();

    // Reuses the same page, which is fine because the earlier request has been released and its
    // items are no longer needed.
    auto* exe = static_cast<QVP_IEXE_INFO*>(pages.End(sizeof(QVP_IEXE_INFO)));
    *exe = IExe();
    memcpy(exe->szOrderMark, "WXYZ", 4);
    Built b;
    // The lambda hands over the guarded address itself; With would pass a copy.
    ASSERT_TRUE(Build([exe](ITSObject* ts, ITSRequest** out) { return QVPRequest_TFXIExecute(ts, out, exe); }, b));
    EXPECT_EQ(b.p.at(4), "WXYZ");

    auto* io = static_cast<QVP_TFX_IORDER_INFO*>(pages.End(sizeof(QVP_TFX_IORDER_INFO)));
    *io = IOrder();
    // Fills the field to its last byte, so only its size can end the text.
    memset(io->szText, 'T', sizeof io->szText);
    memset(reinterpret_cast<char*>(io + 1) - 4, 'T', 4);  // the padding too
    ASSERT_TRUE(Build([io](ITSObject* ts, ITSRequest** out) { return QVPRequest_TFXIOrder(ts, out, io); }, b));
    // The length must equal the field's size: reading on into the padding would add more T
    // characters.
    EXPECT_EQ(b.p.at(17), std::string(sizeof io->szText, 'T'));
}

class FuturesSign : public FuturesRequest {
protected:
    // The plug-in keeps the last text it was asked to sign, which is how the tests see the result.
    // Each test must load it before signing.
    SamplePlugin sample_;

    // Signs in mode 1 and gives the text the plug-in saw; `expected` is the
    // same form of lists written out by hand.
    void ExpectSignText(const Call& call, int sub, const std::vector<std::string>& p,
                        const std::vector<std::string>& ex) {
        ITSRequest* r = nullptr;
        ASSERT_EQ(call(ts_, &r), 1);
        QVP_ACCOUNT_INFO acc = Account("UID1", "9801-TID1", "CREATOR");
        // Set before signing, because the text contains values from the account such as the trade
        // ID and the creator.
        r->SetAccountInfo(&acc);
        ASSERT_EQ(r->Sign(sample_.plugin, "SIGNER", "key", "T1", "KIND", 1), S_OK) << Joined();
        // The hand-written lists go through the same converter as the request's own, so a
        // difference in the texts means the export built other lists.
        ITSParam* param = MakeParam(p, ex);
        CQVAppSignContext context(theApp.GetQVApp());
        CString expected;
        // Uses the same mode, command, sub-command and account as the signature above; a different
        // one could select another form.
        ASSERT_TRUE(CParamConverter::BuildSignText(&context, 1, param, 4, sub, acc, expected));
        param->Release();
        // This comparison alone would miss an error in the converter, which is why the test below
        // also checks pieces of the literal text.
        EXPECT_EQ(sample_.LastText(), (const char*)expected);
        r->Release();
    }
};

TEST_F(FuturesSign, ModeOneSignsTheOrderAndTheChangeBuiltHere) {
    ASSERT_TRUE(sample_.Load());
    ExpectSignText(With(QVPRequest_TFXNewOrder, NewOrder()), 1,
                   {"20240105", "1", "TXFA4", "1", "2", "1.250000", "3", "4", "5", "MXFA4", "6", "0", "MK"},
                   {"YES", "TXF202401.TF", "MXF202401.TF"});
    // rfind from position 0 can match only at the start, so this is a test for a prefix. The
    // account's 9801-TID1 appears as TID1, without the part up to the hyphen.
    EXPECT_EQ(sample_.LastText().rfind("|TID1|", 0), 0u) << sample_.LastText();
    ExpectSignText(With(QVPRequest_TFXChangeOrder, Change()), 2,
                   {"1", "20240105", "K1", "K2", "3", "0", "11", "12", "1", "MK", "3", "15", "1.250000", "R", "TXFA4",
                    "B", "", "S", "16"},
                   {"TXFA4", "", "5"});
    // P8 is 1: key 1, the quantity, and YES for kind 5.
    EXPECT_EQ(sample_.LastText().rfind("|TID1|K1|3|C|f|127.0.0.1|", 0), 0u) << sample_.LastText();
    // Searched for anywhere because the fields between the prefix and this part are not fixed by
    // the test.
    EXPECT_NE(sample_.LastText().find("|CREATOR|YES|"), std::string::npos) << sample_.LastText();
}

// The withdrawal's and the multi-change's lists lack a position their sign
// forms read (P2, Ex0): mode 1 fails rather than sign a padded list.
TEST_F(FuturesSign, ModeOneOfAListWithoutThePositionsItsFormReadsFails) {
    ASSERT_TRUE(sample_.Load());
    // The withdrawal sends two parameters, P0 and P1, so P2 is absent; the multi-change sends
    // items without Ex entries, so Ex0 is absent.
    const Call calls[] = {With(QVPRequest_TFXWithdraw, Withdraw(1500)),
                          WithItems(QVPRequest_TFXDelMultiOrder, std::vector{Change()})};
    for (const Call& call : calls) {
        ITSRequest* r = nullptr;
        // Building still succeeds. The gap matters only when the sign text is put together, so the
        // failure belongs to Sign.
        ASSERT_EQ(call(ts_, &r), 1);
        QVP_ACCOUNT_INFO acc = Account("UID1", "9801-TID1", "CREATOR");
        r->SetAccountInfo(&acc);
        EXPECT_EQ(r->Sign(sample_.plugin, "SIGNER", "key", "T1", "KIND", 1), E_FAIL);
        // The request keeps the reason of the failed signature, so the caller can ask for it after
        // the bare E_FAIL.
        EXPECT_EQ(r->GetSignErrCode(), -4);
        r->Release();
    }
}

}  // namespace
