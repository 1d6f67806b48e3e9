// The 57 stock request exports: one table of records with the pair, the
// parameter texts read back from the request and the settings in the sent
// document; then the refusals, null arguments and each frame step's line.
#include <clocale>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QVPStockRequests.h"
#include "account2/Account2Kit.h"
#include "request/RequestTestUtil.h"

using acc2::FakeTS;
using acc2::Lines;
using Strings = std::vector<std::string>;

namespace {

// The main log's level-8 lines (the order check also traces at level 64).
Strings Errors() {
    Strings out;
    // Captured lines start with their level and a colon, so this prefix test keeps "8:" and passes
    // over "64:".
    for (const std::string& l : Lines())
        if (l.rfind("8:", 0) == 0) out.push_back(l);
    return out;
}

// An export bound to its records; `nullRecord` passes NULL in their place
// (-1 from an export that takes no record).
using Call = std::function<int(ITSObject*, ITSRequest**, bool nullRecord)>;

template <class R>
Call One(int (*f)(ITSObject*, ITSRequest**, R*), const R& rec) {
    // The record is copied into shared storage, so the call can outlive the caller's variable and
    // be copied freely. Repeated calls get the same record, so a change made by an export would
    // show in the next run.
    auto p = std::make_shared<R>(rec);
    return [f, p](ITSObject* ts, ITSRequest** out, bool nullRecord) {
        return f(ts, out, nullRecord ? nullptr : p.get());
    };
}
template <class R>
Call Items(int (*f)(ITSObject*, ITSRequest**, int, R*), std::vector<R> recs, std::optional<int> count = {}) {
    auto p = std::make_shared<std::vector<R>>(std::move(recs));
    // Normally the number of records; a given count replaces it, so that 0 and -1 can be tried
    // with a valid pointer. A count above the number of records would make the export read past
    // them.
    const int n = count ? *count : (int)p->size();
    return [f, p, n](ITSObject* ts, ITSRequest** out, bool nullRecord) {
        return f(ts, out, n, nullRecord ? nullptr : p->data());
    };
}
Call None(int (*f)(ITSObject*, ITSRequest**)) {
    // The -1 is a marker of this test and not an export's answer; the null-argument test skips the
    // row on seeing it.
    return [f](ITSObject* ts, ITSRequest** out, bool nullRecord) { return nullRecord ? -1 : f(ts, out); };
}

template <class R>
R Zero() {
    R r;
    // Clears padding and the text arrays too, so fields a builder does not set are 0 or empty.
    // This suits plain structs only, since it overwrites the whole object.
    memset(&r, 0, sizeof r);
    return r;
}

// ---- records ----

QVP_NEWORDER_INFO NewOrder(int tt = 1, const char* sym = "2330.TW", int idFlag = 0) {
    // The TT 9 texts are filled in for each order type, so a row with another type proves that
    // they are left out. With TT 9 the list ends in "0" and "nine" where other types write the two
    // nStockExt values 3 and 4.
    auto r = Zero<QVP_NEWORDER_INFO>();
    r.nDate = 20240105;
    r.TT = tt;
    strcpy(r.szStockID, sym);
    r.BS = 1;
    r.PT = 0;
    r.dPrice = 12.5;
    r.nQty = 1000;
    // Decides what happens to a symbol that cannot be converted: with 0 the order is refused, with
    // another value the symbol is sent as it stands.
    r.nIDFlag = idFlag;
    strcpy(r.szTradeID, "T001");
    strcpy(r.szTT9Info, "nine");
    r.nTT9Info = 99;
    strcpy(r.szOrderMark, "M");
    r.nStockExt1 = 3;
    r.nStockExt2 = 4;
    return r;
}

QVP_CHANGEORDER_INFO Change(double newPrice = 0, const char* sym = "2317.TW") {
    // Most values differ from each other so that a swapped field is noticed: the keys are written
    // as K2 then K1, and the changed quantity is nQty2's 500.
    auto r = Zero<QVP_CHANGEORDER_INFO>();
    r.nModFlag = 3;
    r.nDate = 20240105;
    r.TT = 12;
    strcpy(r.szStockID, sym);
    r.BS = 2;
    r.OT = 1;
    r.PT = 5;
    r.dPrice = 10;
    r.nQty = 1;
    r.nQty2 = 500;
    strcpy(r.szOrderKey1, "K1");
    strcpy(r.szOrderKey2, "K2");
    strcpy(r.szOrderKey3, "K3");
    strcpy(r.szTradeID, "T001");
    r.nExt1 = 6;
    r.nQty3 = 7;
    strcpy(r.szOrderMark, "M");
    r.nExt2 = 8;
    // Zero means no new price: the list starts with "0" and carries dPrice, 10.0000. With 10.25 it
    // starts with "2" and carries 10.2500.
    r.dNewPrice = newPrice;
    return r;
}

QVP_IORDER_INFO IOrder(int tt = 1) {
    auto r = Zero<QVP_IORDER_INFO>();
    r.nDate = 20240105;
    r.nDate2 = 20240110;
    r.TT = tt;
    strcpy(r.szStockID, "2330.TW");
    r.BS = 1;
    r.dPrice = 25.5;
    strcpy(r.szOrderMark, "M");
    strcpy(r.szTT9Info, "nine");
    r.nTT9Info = 77;
    strcpy(r.szTradeID, "T001");
    // Has five digits as a number and must be padded to six when written, giving "093000;133000"
    // together with nTime2.
    r.nTime1 = 93000;
    r.nTime2 = 133000;
    r.nFlag1 = 2;
    // The two price pairs become one text, "1|25.50;2|30.00", and the integer pair becomes "3|7".
    r.PricePair1 = {1, 1, 25.5};
    r.PricePair2 = {1, 2, 30};
    r.IntPair = {1, 3, 7};
    // A value of -1 is written as "-1", not treated as unset. The refused-symbol row checks the
    // same for nOpt1, whose zero gives an empty text.
    r.nOpt2 = tt == 9 ? -1 : 5;
    strcpy(r.szExtra, "extra");
    return r;
}

QVP_IEXE_INFO IExe(const char* key = "IK1", int market = 0, int date = 20240105) {
    auto r = Zero<QVP_IEXE_INFO>();
    r.nExeArg = 4;
    r.nDate = date;
    // Zero is the market that passes the check; the refusal table tries 1 and 2.
    r.nMarket = market;
    strcpy(r.szOrderKey, key);
    strcpy(r.szOrderMark, "M");
    return r;
}

QVP_QUERYI_INFO QueryI(const char* oid) {
    auto r = Zero<QVP_QUERYI_INFO>();
    r.nArg = 3;
    strcpy(r.szOID, oid);
    // Set for both I-order queries, yet only QueryIAll is expected to send UseCache 1; QueryIOrder
    // sends 0.
    r.bUseCache = 1;
    return r;
}

QVP_SAOrderSet_INFO SASet(int tt = 9, const char* sym = "2330.TW", int idFlag = 0) {
    // By default a TT 9 order, which writes both szTT9Info and nTT9Info. The row with TT 1 shows
    // the two places left empty.
    auto r = Zero<QVP_SAOrderSet_INFO>();
    r.nDate = 20240105;
    r.TT = tt;
    r.BS = 2;
    strcpy(r.szStockID, sym);
    r.PT = 1;
    r.dPrice = 12.5;
    r.nIDFlag = idFlag;
    strcpy(r.szOrderMark, "M");
    strcpy(r.szTT9Info, "nine");
    r.nTT9Info = 77;
    r.nTime = 93000;
    r.nOpt2 = 7;
    return r;
}

QVP_SAOrderCancel_INFO SACancel(int arg, const char* key) {
    auto r = Zero<QVP_SAOrderCancel_INFO>();
    r.nArg = arg;
    strcpy(r.szOrderKey, key);
    return r;
}

QVP_QUERYSAORDER_INFO SAQuery(const char* ioid) {
    auto r = Zero<QVP_QUERYSAORDER_INFO>();
    r.TT = 9;
    r.nArg = 8;
    // QuerySAAll leaves this key out, while QuerySAOrderDetail writes it and refuses an empty one.
    strcpy(r.szIOID, ioid);
    r.bUseCache = 1;
    return r;
}

QVP_QUERYSAHISORDER_INFO SAHis(const char* ioid) {
    auto r = Zero<QVP_QUERYSAHISORDER_INFO>();
    // Filled with a non-zero byte so that any use of these bytes would show in the written texts.
    memset(r.reserved, 0x39, sizeof r.reserved);
    r.nStartDate = 20240101;
    r.nEndDate = 20240131;
    strcpy(r.szIOID, ioid);
    return r;
}

QVP_QUERY_INFO Query(int market, const char* oid, const char* no, int date = 20240105) {
    auto r = Zero<QVP_QUERY_INFO>();
    r.nDate = date;
    // The order queries translate this selector: 4 is written as "0", 9 as "5" and 3 as "-1".
    r.nMarket = market;
    r.bUseCache = 1;
    strcpy(r.szOID, oid);
    strcpy(r.szOrderNo, no);
    r.nExt = 6;
    strcpy(r.szStockID, "2330.TW");
    return r;
}

QVP_QUERYHISORDER_INFO His(int market = 4, const char* sym = "2330.TW", const char* no = "00123",
                           const char* oid = "A1") {
    // The history queries write selector 4 as "x" and pass 9 and 3 on as plain numbers, unlike the
    // order queries. The order number is text, so the zeros in "00123" must survive.
    auto r = Zero<QVP_QUERYHISORDER_INFO>();
    r.nStartDate = 20240101;
    r.nEndDate = 20240131;
    r.nMarket = market;
    strcpy(r.szStockID, sym);
    strcpy(r.szOrderNo, no);
    strcpy(r.szOID, oid);
    r.nExt = 2;
    return r;
}

template <class R>
R Sym(const char* sym) {
    auto r = Zero<R>();
    // Works for any record with a szStockID field; the symbol has to fit that field along with its
    // NUL.
    strcpy(r.szStockID, sym);
    return r;
}

QVP_GAINS_INFO Gains(int kind, const char* sym = "2330.TW") {
    auto r = Sym<QVP_GAINS_INFO>(sym);
    r.nArg1 = 1;
    r.nArg2 = 2;
    // Kinds are translated: 0 becomes "2", 4 becomes "1" and 9 becomes "3". Kind 5 is refused.
    r.nKind = kind;
    return r;
}

QVP_QUERYTRANS Trans(const char* sym) {
    auto r = Sym<QVP_QUERYTRANS>(sym);
    r.nArg1 = 1;
    r.nArg2 = 2;
    r.nArg3 = 3;
    return r;
}

std::vector<QVP_CONTACTPERSON_INFO> Contacts() {
    std::vector<QVP_CONTACTPERSON_INFO> v(3);
    for (int i = 0; i < 3; ++i) {
        auto& r = v[(size_t)i];
        memset(&r, 0, sizeof r);
        // Gives -1, 0 and 1, so a negative and a zero argument are both covered.
        r.nArg = i - 1;
        snprintf(r.szText1, sizeof r.szText1, "a%d", i);
        snprintf(r.szText2, sizeof r.szText2, "b%d", i);
        snprintf(r.szText3, sizeof r.szText3, "c%d", i);
        snprintf(r.szText4, sizeof r.szText4, "d%d", i);
    }
    // The third's szText3 fills its 21 bytes with no NUL: cut there, never
    // running into szText4; its szText4 is 206 bytes long.
    memset(v[2].szText3, 'C', sizeof v[2].szText3);
    // One byte less than the array, so the zero from the memset above stays as the terminator, in
    // contrast to szText3.
    memset(v[2].szText4, 'D', sizeof v[2].szText4 - 1);
    return v;
}

// ---- the table ----

struct Case {
    const char* name;  // the export's name after "QVPRequest_" and a note
    Call call;
    int cmd, subCmd;
    // One list per entry: one entry for a parameter list, several for the
    // items of an array; std::nullopt: no parameters attached.
    std::optional<std::vector<Strings>> lists;
    // Selects the getter that reads the parameters back, and which failure lines are expected.
    bool array = false;
    // The UseCache attribute expected in the sent document. It is compared as a number and not as
    // yes or no: Caveator's 5 must arrive as 5.
    int useCache = 0;
    // The expected ExecDelayTime attribute. It is 0 in each row, even for the two holding queries,
    // whose records carry 500.
    int execDelay = 0;
};

// Wraps a single list. L({}) therefore means one list without texts, which still has to be
// attached, whereas std::nullopt means that nothing is attached.
std::vector<Strings> L(Strings s) { return {std::move(s)}; }

// The rows drive three tests: the normal build, the null arguments and the failed steps. The first
// word of a name must be the export's name, because Prefix derives the expected log lines from it.
std::vector<Case> Cases() {
    const std::string d205(206, 'D');
    std::vector<Case> c;
    auto add = [&](Case k) { c.push_back(std::move(k)); };

    // Bank, money transfer and credit.
    add({"BankBalance", One(QVPRequest_BankBalance, QVP_BANKBALANCE_INFO{-1, 7}), 2, 19, L({"-1", "7"})});
    // Attaches no parameters at all, while PayMoney below attaches an empty list; the sent
    // document must show the difference.
    add({"BankBalance2", None(QVPRequest_BankBalance2), 2, 41, std::nullopt});
    add({"PayMoney", None(QVPRequest_PayMoney), 2, 45, L({})});
    // The conversion drops the market suffix, so "2330.TW" is sent as "2330". An empty symbol is
    // not refused and goes out as an empty text.
    add({"TransMoney", One(QVPRequest_TransMoney, Sym<QVP_TRANSMONEY_INFO>("2330.TW")), 2, 13, L({"2330"})});
    add({"TransMoney empty symbol", One(QVPRequest_TransMoney, Sym<QVP_TRANSMONEY_INFO>("")), 2, 13, L({""})});
    add({"TransMoney2", None(QVPRequest_TransMoney2), 2, 36, std::nullopt});
    add({"TransMoney3", One(QVPRequest_TransMoney3, Sym<QVP_TRANSMONEY3_INFO>("2317.TW")), 2, 44, L({"2317"})});
    add({"TransPress", None(QVPRequest_TransPress), 2, 39, L({"", "0"})});
    add({"CreditLimit", None(QVPRequest_CreditLimit), 2, 38, L({"", "0"})});
    add({"QueryCredit", None(QVPRequest_QueryCredit), 2, 7, L({"", "1"})});
    {
        auto r = Sym<QVP_QUERYCREDIT2_INFO>("2330.TW");
        r.nArg = -3;
        add({"QueryCredit2", One(QVPRequest_QueryCredit2, r), 2, 37, L({"2330", "-3"})});
        // Safe to reuse the record here, since One has already copied it for the row above.
        strcpy(r.szStockID, "");
        add({"QueryCredit2 empty symbol", One(QVPRequest_QueryCredit2, r), 2, 37, L({"", "-3"})});
    }

    // Caveats, contact persons, calendar.
    add({"Caveator", One(QVPRequest_Caveator, QVP_CAVEATOR_INFO{5}), 2, 21, L({}), false, 5});
    add({"CaveatorGroup", None(QVPRequest_CaveatorGroup), 2, 49, L({})});
    add({"ContactPerson", Items(QVPRequest_ContactPerson, Contacts()), 2, 51,
         std::vector<Strings>{{"-1", "a0", "b0", "c0", "d0"},
                              {"0", "a1", "b1", "c1", "d1"},
                              {"1", "a2", "b2", std::string(21, 'C'), d205}},
         true});
    add({"ETDate", None(QVPRequest_ETDate), 2, 61, L({})});

    // Orders.
    add({"NewOrder", One(QVPRequest_NewOrder, NewOrder()), 2, 1,
         L({"20240105", "1", "0", "1", "2330", "1000", "0", "12.5000", "0", "3", "4"})});
    // TT 9 is written as "5"; in other rows 12 becomes "7", while 0 and 1 keep their number.
    add({"NewOrder TT 9", One(QVPRequest_NewOrder, NewOrder(9)), 2, 1,
         L({"20240105", "5", "0", "1", "2330", "1000", "0", "12.5000", "0", "0", "nine"})});
    add({"NewOrder refused symbol with nIDFlag", One(QVPRequest_NewOrder, NewOrder(0, "9999.XX", 1)), 2, 1,
         L({"20240105", "0", "0", "1", "9999.XX", "1000", "0", "12.5000", "1", "3", "4"})});
    // Items of one array may differ in length: the TT 9 order has a twelfth text, "nine". Each
    // item also starts with its trade ID, which the single order leaves out.
    add({"NewMultiOrder the second TT 9", Items(QVPRequest_NewMultiOrder, {NewOrder(), NewOrder(9)}), 2, 10,
         std::vector<Strings>{{"T001", "20240105", "1", "0", "1", "2330", "1000", "0", "12.50", "0", "M"},
                              {"T001", "20240105", "5", "0", "1", "2330", "1000", "0", "12.50", "0", "M", "nine"}},
         true});
    // A flag of 5 is written as "1", so any set flag is reduced to 1.
    add({"NewMultiOrder refused symbol with nIDFlag",
         Items(QVPRequest_NewMultiOrder, {NewOrder(12, "9999.XX", 5)}), 2, 10,
         std::vector<Strings>{{"T001", "20240105", "7", "0", "1", "9999.XX", "1000", "0", "12.50", "1", "M"}}, true});
    add({"ChangeOrder", One(QVPRequest_ChangeOrder, Change()), 2, 2,
         L({"0", "20240105", "7", "1", "K2", "K1", "2317", "2", "500", "6", "7", "1", "M", "10.0000", "5", "8", "0"})});
    // Changes and deletes have no flag for the symbol; one that cannot be converted is sent as it
    // stands instead of being refused.
    add({"ChangeOrder new price and a refused symbol", One(QVPRequest_ChangeOrder, Change(10.25, "9999.XX")), 2, 2,
         L({"2", "20240105", "7", "1", "K2", "K1", "9999.XX", "2", "500", "6", "7", "1", "M", "10.2500", "5", "8",
            "0"})});
    add({"DelMultiOrderAll", Items(QVPRequest_DelMultiOrderAll, {Change(), Change(0, "9999.XX")}), 2, 12,
         std::vector<Strings>{{"T001", "20240105", "7", "1", "K2", "K1", "2317", "2", "1", "M", "6"},
                              {"T001", "20240105", "7", "1", "K2", "K1", "9999.XX", "2", "1", "M", "6"}},
         true});

    // I-orders.
    add({"IOrder", One(QVPRequest_IOrder, IOrder()), 2, 28,
         L({"20240105", "20240110", "1", "0", "1", "2330", "0", "0", "25.50", "M", "", "", "093000;133000", "1",
            "1|25.50;2|30.00", "3|7", "", "5", "extra"})});
    add({"IOrder TT 9", One(QVPRequest_IOrder, IOrder(9)), 2, 28,
         L({"20240105", "20240110", "5", "0", "1", "2330", "0", "0", "25.50", "M", "nine", "77", "093000;133000",
            "1", "1|25.50;2|30.00", "3|7", "", "-1", "extra"})});
    {
        // An I-order also keeps a symbol that cannot be converted, without needing a flag.
        auto r = IOrder();
        strcpy(r.szStockID, "9999.XX");
        r.nOpt1 = -1;
        add({"IOrder refused symbol", One(QVPRequest_IOrder, r), 2, 28,
             L({"20240105", "20240110", "1", "0", "1", "9999.XX", "0", "0", "25.50", "M", "", "", "093000;133000", "1",
                "1|25.50;2|30.00", "3|7", "-1", "5", "extra"})});
    }
    add({"IExecute", One(QVPRequest_IExecute, IExe()), 2, 31, L({"4", "20240105", "0", "IK1", "M"})});
    // The same record as IExecute, but nExeArg is not written, so the list starts with the date.
    add({"IOrderCancel", One(QVPRequest_IOrderCancel, IExe()), 2, 32, L({"20240105", "0", "IK1", "M"})});
    add({"IMultiCancelOrder", Items(QVPRequest_IMultiCancelOrder, {IExe(), IExe("IK2", 0, 20240106)}), 2, 35,
         std::vector<Strings>{{"20240105", "0", "IK1", "M"}, {"20240106", "0", "IK2", "M"}}, true});
    add({"QueryIAll", One(QVPRequest_QueryIAll, QueryI("A17")), 2, 30, L({"", "3"}), false, 1});
    // The key is written behind its kind, "0," for an OID. The next row shows that an empty OID
    // still leaves the "0," and is not refused.
    add({"QueryIOrder", One(QVPRequest_QueryIOrder, QueryI("A17")), 2, 29, L({"0,A17", "3"})});
    add({"QueryIOrder empty OID", One(QVPRequest_QueryIOrder, QueryI("")), 2, 29, L({"0,", "3"})});

    // SA orders.
    add({"SAOrderSet TT 9", One(QVPRequest_SAOrderSet, SASet()), 2, 54,
         L({"20240105", "5", "0", "2", "2330", "0", "1", "12.50", "0", "M", "nine", "77", "093000", "", "7"})});
    add({"SAOrderSet refused symbol with nIDFlag", One(QVPRequest_SAOrderSet, SASet(1, "9999.XX", 1)), 2, 54,
         L({"20240105", "1", "0", "2", "9999.XX", "0", "1", "12.50", "1", "M", "", "", "093000", "", "7"})});
    add({"SAOrderCancel", One(QVPRequest_SAOrderCancel, SACancel(2, "SK1")), 2, 55, L({"2", "SK1"})});
    add({"SAMultiCancelOrder", Items(QVPRequest_SAMultiCancelOrder, {SACancel(2, "SK1"), SACancel(-1, "")}), 2, 56,
         std::vector<Strings>{{"2", "SK1"}, {"-1", ""}}, true});
    // The list query ignores nArg and the key in the record; the detail query below writes both.
    add({"QuerySAAll", One(QVPRequest_QuerySAAll, SAQuery("IO1")), 2, 58, L({"5", "0", "", "", "-1"}), false, 1});
    add({"QuerySAOrderDetail", One(QVPRequest_QuerySAOrderDetail, SAQuery("IO1")), 2, 57,
         L({"5", "3", "8", "IO1", "-1"}), false, 1});
    // The key in the record is left blank here and written by the detail form that follows.
    add({"QuerySAHisOrder", One(QVPRequest_QuerySAHisOrder, SAHis("IO1")), 2, 60,
         L({"1", "20240101", "20240131", ""})});
    add({"QuerySAHisOrderDetail", One(QVPRequest_QuerySAHisOrderDetail, SAHis("IO1")), 2, 59,
         L({"1", "20240101", "20240131", "IO1"})});

    // Gains and average prices.
    add({"Gains kind 0", One(QVPRequest_Gains, Gains(0)), 2, 26, L({"2330", "1", "2", "2"})});
    add({"Gains kind 4", One(QVPRequest_Gains, Gains(4)), 2, 26, L({"2330", "1", "2", "1"})});
    add({"Gains kind 9 and an empty symbol", One(QVPRequest_Gains, Gains(9, "")), 2, 26, L({"", "1", "2", "3"})});
    add({"UnGains", One(QVPRequest_UnGains, Sym<QVP_UNGAINS_INFO>("2317.TW")), 2, 24, L({"2317"})});
    add({"UnGains empty symbol", One(QVPRequest_UnGains, Sym<QVP_UNGAINS_INFO>("")), 2, 24, L({""})});
    {
        auto r = Sym<QVP_UNGAINS_DETAIL_INFO>("9999.XX");
        // This export sends the symbol without conversion, so "9999.XX" passes although UnGains
        // refuses it.
        r.nKind = 5;
        add({"UnGains_Detail kind 5", One(QVPRequest_UnGains_Detail, r), 2, 25, L({"1", "9999.XX"})});
        r.nKind = 0;
        add({"UnGains_Detail kind 0", One(QVPRequest_UnGains_Detail, r), 2, 25, L({"2", "9999.XX"})});
        auto a = Sym<QVP_IAVG_INFO>("2330.TW");
        a.nArg = 3;
        a.dPrice = 12.5;
        // Average prices also keep the full symbol, and the price has six decimals.
        add({"Iavg", One(QVPRequest_Iavg, a), 2, 27, L({"2330.TW", "3", "12.500000"})});
    }

    // Order and match queries.
    add({"QueryOrder selector 4", One(QVPRequest_QueryOrder, Query(4, "A1", "B2")), 2, 3,
         L({"0", "", "0", "0,A1-20240105", "6"}), false, 1});
    add({"QueryOrder selector 9 and a number only", One(QVPRequest_QueryOrder, Query(9, "", "B2")), 2, 3,
         L({"5", "", "0", "1,B2-20240105", "6"}), false, 1});
    // QueryOrder writes a zero date as "-0". The ByTDate form below leaves the dash and the date
    // out instead.
    add({"QueryOrder selector 3 and date 0", One(QVPRequest_QueryOrder, Query(3, "A1", "", 0)), 2, 3,
         L({"-1", "", "0", "0,A1-0", "6"}), false, 1});
    add({"QueryOrderByTDate date 0", One(QVPRequest_QueryOrderByTDate, Query(4, "A1", "B2", 0)), 2, 46,
         L({"0", "", "0", "0,A1", "6"}), false, 1});
    add({"QueryOrderByTDate dated", One(QVPRequest_QueryOrderByTDate, Query(4, "A1", "", 20240105)), 2, 46,
         L({"0", "", "0", "0,A1-20240105", "6"}), false, 1});
    // Neither key is written, even though the record holds both.
    add({"QueryAll", One(QVPRequest_QueryAll, Query(9, "A1", "B2")), 2, 11, L({"5", "", "0", "", "6"}), false, 1});
    // The key in use also picks the command: 14 for an OID, 15 for an order number. Without keys
    // the detail query is still sent as 14 with "0,-20240105", where QueryOrder would refuse. The
    // ByTDate pair does the same with 47 and 48.
    add({"QueryOrderDetail by OID", One(QVPRequest_QueryOrderDetail, Query(4, "A1", "B2")), 2, 14,
         L({"0", "", "", "0,A1-20240105", "6", ""}), false, 1});
    add({"QueryOrderDetail by number", One(QVPRequest_QueryOrderDetail, Query(4, "", "B2")), 2, 15,
         L({"0", "", "", "1,B2-20240105", "6", ""}), false, 1});
    add({"QueryOrderDetail no keys", One(QVPRequest_QueryOrderDetail, Query(4, "", "")), 2, 14,
         L({"0", "", "", "0,-20240105", "6", ""}), false, 1});
    add({"QueryOrderDetailByTDate by number", One(QVPRequest_QueryOrderDetailByTDate, Query(4, "", "B2", 0)), 2, 48,
         L({"0", "", "", "1,B2", "6", ""}), false, 1});
    add({"QueryOrderDetailByTDate no keys", One(QVPRequest_QueryOrderDetailByTDate, Query(4, "", "", 0)), 2, 47,
         L({"0", "", "", "0,", "6", ""}), false, 1});
    // Selector 4 becomes "x" here but "0" in QueryOrder, while 9 and 3 are translated alike in
    // both.
    add({"QueryMatch selector 4", One(QVPRequest_QueryMatch, Query(4, "A1", "")), 2, 4, L({"x", "", ""}), false, 1});
    add({"QueryMatch selector 9", One(QVPRequest_QueryMatch, Query(9, "A1", "")), 2, 4, L({"5", "", ""}), false, 1});
    add({"QueryMatch selector 3", One(QVPRequest_QueryMatch, Query(3, "A1", "")), 2, 4, L({"-1", "", ""}), false, 1});
    add({"QueryMatchSum selector 4", One(QVPRequest_QueryMatchSum, QVP_QUERYMATCHSUM_INFO{4, 1}), 2, 53,
         L({"x", ""}), false, 1});
    // The match total writes the selector's own number, 9 or 3, where QueryMatch would write "5"
    // or "-1".
    add({"QueryMatchSum selector 9", One(QVPRequest_QueryMatchSum, QVP_QUERYMATCHSUM_INFO{9, 0}), 2, 53,
         L({"9", ""})});
    add({"QueryMatchSum selector 3", One(QVPRequest_QueryMatchSum, QVP_QUERYMATCHSUM_INFO{3, 0}), 2, 53,
         L({"3", ""})});
    add({"QueryTrade", None(QVPRequest_QueryTrade), 2, 22, L({})});
    add({"QueryTrade2", None(QVPRequest_QueryTrade2), 2, 50, L({})});

    // History queries.
    add({"QueryHisOrder selector 4", One(QVPRequest_QueryHisOrder, His()), 2, 8,
         L({"x", "20240101", "20240131", "2", "2330"})});
    add({"QueryHisOrder selector 9 and an empty symbol", One(QVPRequest_QueryHisOrder, His(9, "")), 2, 8,
         L({"9", "20240101", "20240131", "2", ""})});
    add({"QueryHisMatch selector 3", One(QVPRequest_QueryHisMatch, His(3, "2317.TW")), 2, 9,
         L({"3", "20240101", "20240131", "2", "2317"})});
    // The opposite preference to QueryOrder: with both keys present the order number is used, as
    // "1,00123". The OID serves only when the number is empty, and no key at all gives an empty
    // text.
    add({"QueryHisOrder2 both keys", One(QVPRequest_QueryHisOrder2, His()), 2, 33,
         L({"x", "20240101", "20240131", "0", "1,00123", ""})});
    add({"QueryHisOrder2 OID only", One(QVPRequest_QueryHisOrder2, His(9, "", "", "A1")), 2, 33,
         L({"9", "20240101", "20240131", "0", "0,A1", ""})});
    add({"QueryHisOrder2 no keys", One(QVPRequest_QueryHisOrder2, His(3, "", "", "")), 2, 33,
         L({"3", "20240101", "20240131", "0", "", ""})});
    add({"QueryHisOrderDetail", One(QVPRequest_QueryHisOrderDetail, His(4, "", "00123", "")), 2, 34,
         L({"x", "20240101", "20240131", "", "1,00123", ""})});
    {
        // The order number fills its 32 bytes: cut there, not run into szOID.
        auto r = His(4, "9999.XX");
        memset(r.szOrderNo, 'N', sizeof r.szOrderNo);
        // The number is written without the "1," in front, and the symbol that cannot be converted
        // does no harm because it is not used.
        add({"QueryHisMatch2", One(QVPRequest_QueryHisMatch2, r), 2, 42,
             L({"x", "20240101", "20240131", "", std::string(32, 'N')})});
    }

    // Holdings, positions, transactions and quotas.
    add({"QueryHolding", One(QVPRequest_QueryHolding, QVP_QUERY_INFO2{3, 1, 500}), 2, 6, L({"3"}), false, 1, 0});
    add({"QueryMyHolding", One(QVPRequest_QueryMyHolding, QVP_QUERY_INFO2{3, 1, 500}), 2, 18, L({"3"}), false, 1});
    add({"PositionList", One(QVPRequest_PositionList, QVP_POSITIONLIST_INFO{-1}), 2, 43, L({"-1"})});
    add({"QueryTrans", One(QVPRequest_QueryTrans, Trans("2330.TW")), 2, 5, L({"1", "2", "3", "2330"})});
    add({"QueryTrans empty symbol", One(QVPRequest_QueryTrans, Trans("")), 2, 5, L({"1", "2", "3", ""})});
    // RtTrans is overloaded, so these typed pointers select the form without and the form with a
    // record.
    int (*rtBare)(ITSObject*, ITSRequest**) = QVPRequest_RtTrans;
    int (*rtRec)(ITSObject*, ITSRequest**, QVP_QUERYTRANS*) = QVPRequest_RtTrans;
    add({"RtTrans", None(rtBare), 2, 40, std::nullopt});
    // Passes NULL whatever the flag says: for this export a missing record is valid and attaches
    // no parameters.
    add({"RtTrans null record",
         [rtRec](ITSObject* ts, ITSRequest** out, bool) { return rtRec(ts, out, nullptr); }, 2, 40, std::nullopt});
    add({"RtTrans record", One(rtRec, Trans("2317.TW")), 2, 40, L({"2317"})});
    add({"RtTrans empty symbol", One(rtRec, Trans("")), 2, 40, L({""})});
    {
        auto q = Sym<QVP_QUOTA_INFO>("2330.TW");
        q.bUseCache = 1;
        // Quota keeps the market suffix, unlike RtQuota in the rows below.
        add({"Quota", One(QVPRequest_Quota, q), 2, 20, L({"2330.TW"}), false, 1});
    }
    add({"RtQuota", One(QVPRequest_RtQuota, Sym<QVP_RTQUOTA_INFO>("2330.TW")), 2, 52, L({"2330"})});
    add({"RtQuota empty symbol", One(QVPRequest_RtQuota, Sym<QVP_RTQUOTA_INFO>("")), 2, 52, L({""})});
    return c;
}

Strings ListTexts(ITSParam* list) {
    Strings out;
    for (int i = 0; i < list->GetCount(); ++i) {
        const char* t = list->GetParam(i);
        // Keeps a null text apart from an empty one, which many rows expect.
        out.push_back(t ? t : "<null>");
    }
    return out;
}

// What the request holds, read back through its own getters.
std::optional<std::vector<Strings>> ReadBack(ITSRequest* r, bool array, int* exCount) {
    if (array) {
        ITSParamArray* a = nullptr;
        // A getter that fails or yields nothing gives nullopt, the value expected by rows without
        // parameters.
        if (!r->GetParamArray(&a) || !a) return std::nullopt;
        std::vector<Strings> items;
        for (int i = 0; i < a->GetCount(); ++i) {
            ITSParam* p = nullptr;
            // An item that cannot be read is left out, so the number of lists no longer matches
            // and the comparison fails.
            if (!a->GetTSParam(i, &p)) continue;
            items.push_back(ListTexts(p));
            *exCount += p->GetExCount();
            // Each getter hands out a reference. All of them are given back here, or the caller's
            // later check for a count of 1 would fail.
            p->Release();
        }
        a->Release();
        return items;
    }
    ITSParam* p = nullptr;
    if (!r->GetParam(&p) || !p) return std::nullopt;
    std::vector<Strings> one{ListTexts(p)};
    *exCount += p->GetExCount();
    p->Release();
    return one;
}

// The root attribute of the sent document, as text.
std::string Attr(const std::string& xml, const std::string& name) {
    // The leading space keeps the name from matching the end of a longer attribute name. The first
    // match in the document is taken.
    size_t at = xml.find(" " + name + "='");
    if (at == std::string::npos) return "<none>";
    // Skips the name plus the space, the equals sign and the quote: 8 + 3 = 11 characters for
    // UseCache.
    at += name.size() + 3;
    return xml.substr(at, xml.find('\'', at) - at);
}

class StockRequests : public qvreq::RequestTest {};

TEST_F(StockRequests, EachExportBuildsItsPairParametersAndSettings) {
    const std::vector<Case> cases = Cases();
    // Prices are written the same under a comma-decimal locale.
    for (const char* locale : {"C", "de_DE.utf8"}) {
        // A system without this locale returns null and the round is skipped, so the comma check
        // runs only where de_DE.utf8 is installed.
        if (!setlocale(LC_ALL, locale)) continue;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(locale) + ": " + c.name);
            // Clears earlier rows' lines, so the check for an empty error log concerns this row
            // alone.
            QZLogClearCapture();
            ITSRequest* r = nullptr;
            ASSERT_EQ(c.call(ts_, &r, false), 1);
            ASSERT_NE(r, nullptr);
            int cmd = 0, sub = 0;
            r->GetCmd(&cmd, &sub);
            EXPECT_EQ(cmd, c.cmd);
            EXPECT_EQ(sub, c.subCmd);
            int ex = 0;
            EXPECT_EQ(ReadBack(r, c.array, &ex), c.lists);
            EXPECT_EQ(ex, 0);
            // Cleared before sending, so that LastRequest cannot be a document left by the row
            // before.
            Scenario().ClearRequests();
            ASSERT_EQ(r->GetData(), S_OK);
            ASSERT_TRUE(Scenario().LastRequest().has_value());
            const std::string xml = Scenario().LastRequest()->xml;
            EXPECT_EQ(Attr(xml, "UseCache"), std::to_string(c.useCache));
            EXPECT_EQ(Attr(xml, "ExecDelayTime"), std::to_string(c.execDelay));
            // The Parameters element must be present exactly when a list was attached, including
            // an empty one.
            EXPECT_EQ(xml.find("<Parameters") != std::string::npos, c.lists.has_value()) << xml;
            EXPECT_TRUE(Errors().empty());
            // The caller must hold the one remaining reference; a higher count would mean that the
            // export or the read-back kept one.
            EXPECT_EQ(qvreq::RefCount(r), 1u);
            r->Release();
        }
        // The locale belongs to the whole process, so it is put back for the tests that follow.
        setlocale(LC_ALL, "C");
    }
}

TEST_F(StockRequests, HoldingQueriesLeaveTheHostsRecordAlone) {
    for (auto f : {QVPRequest_QueryHolding, QVPRequest_QueryMyHolding}) {
        // The 500 is the delay that both exports leave out of the request (they send 0); the
        // record itself must still hold it after the call.
        QVP_QUERY_INFO2 rec{3, 1, 500};
        qvhost::Ref<ITSRequest> r;
        ASSERT_EQ(f(ts_, &r, &rec), 1);
        EXPECT_EQ(rec.nExecDelayTime, 500);
        // And a failing one too.
        FakeTS fake;
        // Makes attaching the list fail, so the export leaves by its error path.
        fake.request.setParamResult = E_FAIL;
        ITSRequest* out = nullptr;
        EXPECT_EQ(f(&fake, &out, &rec), 0);
        EXPECT_EQ(rec.nExecDelayTime, 500);
    }
}

// Refused records: 0, nothing created, *out untouched, and the last line.
struct Refusal {
    const char* name;
    Call call;
    const char* line;  // nullptr: no line at all
};

std::vector<Refusal> Refusals() {
    auto badBS = NewOrder();
    // A zero BS makes the order check fail. The records below each break one other rule: a symbol
    // of three characters, a quantity of -1 and a PT of 4.
    badBS.BS = 0;
    auto shortSym = Change(0, "231");
    auto ioBad = IOrder();
    ioBad.nQty = -1;
    auto saBad = SASet();
    saBad.PT = 4;
    // A symbol the conversion does not accept, used where the record has no flag to let it
    // through.
    const char* refused = "9999.XX";
    // The lines are compared in full, so they must be spelled just as the export writes them. The
    // number in brackets counts from 0: a bad third order gives [2], and one bad item refuses the
    // whole batch. A count of 0 or -1 is refused without a line.
    return {
        {"NewOrder check", One(QVPRequest_NewOrder, badBS), "QVPRequest_NewOrder() Order Info incorrect."},
        {"NewOrder refused symbol", One(QVPRequest_NewOrder, NewOrder(1, refused, 0)),
         "QVPRequest_NewOrder() ConvertID_ZRToTrade Fail."},
        {"NewMultiOrder third fails its check", Items(QVPRequest_NewMultiOrder, {NewOrder(), NewOrder(), badBS}),
         "QVPRequest_NewMultiOrder() Order Info incorrect. [2]"},
        {"NewMultiOrder second symbol refused",
         Items(QVPRequest_NewMultiOrder, {NewOrder(), NewOrder(1, refused, 0)}),
         "QVPRequest_NewMultiOrder() ConvertID_ZRToTrade Fail."},
        {"NewMultiOrder n 0", Items(QVPRequest_NewMultiOrder, {NewOrder()}, 0), nullptr},
        {"ChangeOrder 3-character symbol", One(QVPRequest_ChangeOrder, shortSym),
         "QVPRequest_ChangeOrder() Order Info incorrect."},
        {"DelMultiOrderAll second fails", Items(QVPRequest_DelMultiOrderAll, {Change(), shortSym}),
         "QVPRequest_DelMultiOrderAll() Order Info incorrect. [1]"},
        {"DelMultiOrderAll n -1", Items(QVPRequest_DelMultiOrderAll, {Change()}, -1), nullptr},
        {"IOrder quantity -1", One(QVPRequest_IOrder, ioBad), "QVPRequest_IOrder() Order Info incorrect."},
        {"IExecute market 1", One(QVPRequest_IExecute, IExe("IK1", 1)), "QVPRequest_IExe() Order Info incorrect."},
        {"IOrderCancel market 1", One(QVPRequest_IOrderCancel, IExe("IK1", 1)),
         "QVPRequest_IOrderCancel() Order Info incorrect."},
        {"IMultiCancelOrder second market 2",
         Items(QVPRequest_IMultiCancelOrder, {IExe(), IExe("IK2", 2), IExe("IK3", 0)}),
         "QVPRequest_IMultiCancelOrder() Order Info incorrect. [1]"},
        {"SAOrderSet check", One(QVPRequest_SAOrderSet, saBad), "QVPRequest_SAOrderSet() Order Info incorrect."},
        {"SAOrderSet refused symbol", One(QVPRequest_SAOrderSet, SASet(1, refused, 0)),
         "QVPRequest_SAOrderSet() ConvertID_ZRToTrade Fail."},
        {"SAMultiCancelOrder n 0", Items(QVPRequest_SAMultiCancelOrder, {SACancel(1, "K")}, 0), nullptr},
        {"QuerySAOrderDetail empty IOID", One(QVPRequest_QuerySAOrderDetail, SAQuery("")),
         "QVPRequest_QuerySAOrderDetail() sIOID is empty."},
        {"QuerySAHisOrderDetail empty IOID", One(QVPRequest_QuerySAHisOrderDetail, SAHis("")),
         "QVPRequest_QuerySAHisOrderDetail() IOID is empty."},
        {"Gains unknown kind", One(QVPRequest_Gains, Gains(5)), "QVPRequest_Gains() nKind incorrect."},
        {"Gains refused symbol", One(QVPRequest_Gains, Gains(0, refused)),
         "QVPRequest_Gains() ConvertID_ZRToTrade Fail."},
        {"UnGains refused symbol", One(QVPRequest_UnGains, Sym<QVP_UNGAINS_INFO>(refused)),
         "QVPRequest_UnGains() ConvertID_ZRToTrade Fail."},
        {"TransMoney refused symbol", One(QVPRequest_TransMoney, Sym<QVP_TRANSMONEY_INFO>(refused)),
         "QVPRequest_TransMoney() ConvertID_ZRToTrade Fail."},
        {"TransMoney3 refused symbol", One(QVPRequest_TransMoney3, Sym<QVP_TRANSMONEY3_INFO>(refused)),
         "QVPRequest_TransMoney3() ConvertID_ZRToTrade Fail."},
        {"QueryCredit2 refused symbol", One(QVPRequest_QueryCredit2, Sym<QVP_QUERYCREDIT2_INFO>(refused)),
         "QVPRequest_QueryCredit2() ConvertID_ZRToTrade Fail."},
        {"QueryOrder no keys", One(QVPRequest_QueryOrder, Query(4, "", "")),
         "QVPRequest_QueryOrder() OID, OrderNo Fail."},
        {"QueryOrderByTDate no keys", One(QVPRequest_QueryOrderByTDate, Query(4, "", "")),
         "QVPRequest_QueryOrderByTDate(() OID, OrderNo Fail."},
        {"QueryHisOrder refused symbol", One(QVPRequest_QueryHisOrder, His(4, refused)),
         "QVPRequest_QueryHisOrder() ConvertID_ZRToTrade Fail."},
        {"QueryHisMatch refused symbol", One(QVPRequest_QueryHisMatch, His(4, refused)),
         "QVPRequest_QueryHisMatch() ConvertID_ZRToTrade Fail."},
        {"QueryTrans refused symbol", One(QVPRequest_QueryTrans, Trans(refused)),
         "QVPRequest_QueryTrans() ConvertID_ZRToTrade Fail."},
        {"RtTrans refused symbol", One<QVP_QUERYTRANS>(QVPRequest_RtTrans, Trans(refused)),
         "QVPRequest_RtTrans() ConvertID_ZRToTrade Fail."},
        {"RtQuota refused symbol", One(QVPRequest_RtQuota, Sym<QVP_RTQUOTA_INFO>(refused)),
         "QVPRequest_RtQuota() ConvertID_ZRToTrade Fail."},
        {"ContactPerson 0 items", Items(QVPRequest_ContactPerson, Contacts(), 0), nullptr},
        {"ContactPerson -1 items", Items(QVPRequest_ContactPerson, Contacts(), -1), nullptr},
    };
}

TEST_F(StockRequests, RefusedRecordsCreateNothing) {
    // The module's lock count stands in for its live objects: if it is the same afterwards,
    // nothing created on the way was left behind.
    const LONG locks = QvModuleLockCount();
    for (const Refusal& c : Refusals()) {
        SCOPED_TRACE(c.name);
        QZLogClearCapture();
        // A recognisable address that is only compared and never used, to show that the export did
        // not write to the output pointer.
        ITSRequest* const sentinel = reinterpret_cast<ITSRequest*>(0x99);
        ITSRequest* out = sentinel;
        EXPECT_EQ(c.call(ts_, &out, false), 0);
        EXPECT_EQ(out, sentinel);
        EXPECT_EQ(QvModuleLockCount(), locks);
        Strings lines = Errors();
        if (c.line) {
            // An assertion, because back() on an empty list is undefined.
            ASSERT_FALSE(lines.empty());
            // Only the last line is compared, so a refused conversion may write lines of its own
            // before the export's.
            EXPECT_EQ(lines.back(), std::string("8:") + c.line);
        } else {
            EXPECT_TRUE(lines.empty());
        }
    }
}

// The prefix of a case's lines, where it is not "QVPRequest_<name>() ".
std::string Prefix(const Case& c) {
    std::string name(c.name);
    // Cuts the note off the row's name, so "NewOrder TT 9" gives "NewOrder". A name without a
    // space is kept whole.
    name = name.substr(0, name.find(' '));
    if (name == "IExecute") return "QVPRequest_IExe() ";
    if (name == "QueryOrderByTDate") return "QVPRequest_QueryOrderByTDate(() ";
    // Its step lines carry this longer name, while the line for a refused symbol says QueryTrans.
    if (name == "QueryTrans") return "QVPRequest_QueryTransaction() ";
    return "QVPRequest_" + name + "() ";
}

TEST_F(StockRequests, NullArgumentsGiveZeroAndCallNothing) {
    const LONG locks = QvModuleLockCount();
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        // A new fake for each row, so its count of NewRequest calls starts from zero.
        FakeTS fake;
        ITSRequest* const sentinel = reinterpret_cast<ITSRequest*>(0x99);
        ITSRequest* out = sentinel;
        EXPECT_EQ(c.call(nullptr, &out, false), 0);
        EXPECT_EQ(c.call(&fake, nullptr, false), 0);
        // A NULL record: refused, except by RtTrans, whose form without a
        // record it then is.
        int got = c.call(&fake, &out, true);
        // The None rows have no record to leave out; their null object and null output were
        // already checked above.
        if (got == -1) continue;  // takes no record
        if (std::string(c.name).rfind("RtTrans", 0) == 0) {
            EXPECT_EQ(got, 1);
            // The fake hands out its own member as the new request, so the address can be compared
            // directly. The Release that follows gives back the reference the export passed on.
            EXPECT_EQ(out, &fake.request);
            out->Release();
            continue;
        }
        EXPECT_EQ(got, 0);
        EXPECT_EQ(out, sentinel);
        EXPECT_EQ(fake.newRequestCalls, 0);
        EXPECT_EQ(QvModuleLockCount(), locks);
    }
    // Checks all levels and not just the errors: a null argument must leave no trace in the log.
    EXPECT_TRUE(Lines().empty());
}

TEST_F(StockRequests, EachFailedStepWritesItsLineAndLeavesNothingAlive) {
    const LONG locks = QvModuleLockCount();
    ITSRequest* const sentinel = reinterpret_cast<ITSRequest*>(0x99);
    // Breaks the steps one at a time in the order an export takes them: create the request, create
    // the list or array, attach it. Each block uses its own fake so that a failure set for one
    // step does not reach the next.
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const std::string prefix = Prefix(c);
        {
            FakeTS fake;
            fake.newRequestResult = E_OUTOFMEMORY;
            QZLogClearCapture();
            ITSRequest* out = sentinel;
            EXPECT_EQ(c.call(&fake, &out, false), 0);
            EXPECT_EQ(out, sentinel);
            // The fake notes the pair even when it fails the call, so this shows that the export
            // asked for the right command.
            EXPECT_EQ(fake.lastCmd, c.cmd);
            EXPECT_EQ(fake.lastSubCmd, c.subCmd);
            EXPECT_EQ(Errors(), Strings{"8:" + prefix + "NewRequest Fail.  hr=8007000E "});
        }
        // Rows without parameters have no list to create or attach, so the two later failures
        // cannot occur.
        if (!c.lists) continue;
        {
            // No list or array can be created.
            FakeTS fake;
            QZLogClearCapture();
            // Set after the fake exists, so the allocation that fails is the export's own list or
            // array. It is set back to 0 after the call so that nothing later is hit.
            QvFailNextComAllocations(1);
            ITSRequest* out = sentinel;
            EXPECT_EQ(c.call(&fake, &out, false), 0);
            QvFailNextComAllocations(0);
            EXPECT_EQ(out, sentinel);
            // The fake starts with one reference of its own, so a count of 1 shows that the export
            // released the request it had obtained.
            EXPECT_EQ(fake.request.refs.load(), 1);
            // All levels are read and only the last line is compared, since other lines may come
            // before the export's own.
            Strings lines = Lines();
            ASSERT_FALSE(lines.empty());
            const char* tail = c.array ? "QVPCreateTSParamArray Fail." : "QVPCreateTSParam Fail.";
            EXPECT_EQ(lines.back(), "8:" + prefix + tail);
        }
        {
            // The request refuses the list (the fake refuses every array).
            FakeTS fake;
            // Applies to single lists and appears in the line as 80070057. Arrays are turned down
            // by the fake itself with 80004001, hence the two expected endings.
            fake.request.setParamResult = E_INVALIDARG;
            QZLogClearCapture();
            ITSRequest* out = sentinel;
            EXPECT_EQ(c.call(&fake, &out, false), 0);
            EXPECT_EQ(out, sentinel);
            EXPECT_EQ(fake.request.refs.load(), 1);
            const char* tail = c.array ? "SetParamArray Fail.  hr=80004001 " : "SetParam Fail.  hr=80070057 ";
            EXPECT_EQ(Errors(), Strings{"8:" + prefix + tail});
        }
        // Checked after each row, so a list or array that survived a failed attach is reported
        // under the name of its export.
        EXPECT_EQ(QvModuleLockCount(), locks);
    }
}

}  // namespace
