// The eleven cross-market request exports: the documents a filled request
// sends, byte for byte; each filler's P and Ex lists; checks, conversions,
// refusals and every failure line.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "account2/Account2Kit.h"
#include "crossmarket2/CrossKit.h"
#include "request/RequestTestUtil.h"

using acc2::Lines;
using cross::BlockRequest;
using cross::Texts;

namespace {

// The texts go in as given, with no escaping, so a caller passes the form expected in the
// document: "R&amp;1" for the UID "R&1". The four fixed empty elements fit accounts built with
// cross::Account, which zeroes the struct and then sets just the UID, trade ID and type.
std::string AccountXml(const char* uid, const char* tradeID, int type) {
    return std::string("<Account><UID>") + uid + "</UID><TradeID>" + tradeID +
           "</TradeID><TradeKey></TradeKey><Password></Password><Creater></Creater><Type>" + std::to_string(type) +
           "</Type><CID></CID></Account>";
}

// Builds both counts and the element numbers from the vectors, numbering from 0. One P text "x"
// and no Ex text give "<Parameters Count='1' ExCount='0'><P0>x</P0></Parameters>". As in
// AccountXml, special characters must already be escaped.
std::string ParamsXml(const Texts& p, const Texts& ex) {
    std::string s = "<Parameters Count='" + std::to_string(p.size()) + "' ExCount='" + std::to_string(ex.size()) + "'>";
    for (size_t i = 0; i < p.size(); ++i) s += "<P" + std::to_string(i) + ">" + p[i] + "</P" + std::to_string(i) + ">";
    for (size_t i = 0; i < ex.size(); ++i)
        s += "<Ex" + std::to_string(i) + ">" + ex[i] + "</Ex" + std::to_string(i) + ">";
    return s + "</Parameters>";
}

// Both counts are fixed at 1, so this fits a block filled with one account and one order. A block
// of several orders would need another form.
std::string BlockXml(const std::string& account, const std::string& params) {
    return "<OrderBlock><AccountsArray Count='1'>" + account + "</AccountsArray><ParametersArray Count='1'>" + params +
           "</ParametersArray></OrderBlock>";
}

class CrossDocument : public qvreq::RequestTest {
protected:
    // The document that Call hands to the trading-object library.
    std::string Sent(ITSRequest* r, int subCmd) {
        // The answer must be in place before Call, because the scenario looks it up by command 6
        // and this sub-command. Passing a subCmd other than the request's own would leave that
        // request without this answer.
        Scenario().SetAnswer(6, subCmd, "<Result Code='0'/>", QvSim::Completion::Inline);
        QVP_NOTIFYPARAM target{nullptr, 0, 0};
        EXPECT_EQ(r->Call(&target), S_OK);
        // The document is read only once the call has ended. Pumping also lets the request finish
        // before the caller releases it.
        EXPECT_TRUE(qvhost::PumpUntil([&] { return !r->IsCalling(); }));
        auto last = Scenario().LastRequest();
        // A placeholder is returned when nothing was sent, so the caller's comparison fails with a
        // readable text instead of dereferencing an empty result.
        return last ? last->xml : "<none>";
    }
};

// Fills block 0 twice with different accounts and orders. The expected document has a block count
// of 1 and no trace of U0, so a second fill replaces the block's account and its list rather than
// adding to them.
TEST_F(CrossDocument, AStockBlockOfTradeType9FilledTwiceSendsTheSecond) {
    ITSRequest* r = nullptr;
    ASSERT_EQ(QVPRequest_MIXNewRequest(ts_, &r, QVP_CHANNEL_STOCK), 1);
    QVP_NEWORDER_INFO first = cross::StockOrder();
    QVP_ACCOUNT_INFO firstAccount = cross::Account("U0", "T0");
    ASSERT_EQ(QVPRequest_MultiOrderX(ts_, r, 1, &first, &firstAccount, 0), 1);

    QVP_NEWORDER_INFO order = cross::StockOrder();
    // Trade type 9 changes the list's shape. P2 becomes "5" and Ex3 carries the "9"; P10 is "0"
    // where a plain order has nStockExt1, P11 and P12 hold szTT9Info and nTT9Info. The list
    // therefore has 13 P texts instead of 12.
    order.TT = 9;
    strcpy(order.szTT9Info, "odd");
    order.nTT9Info = 7;
    QVP_ACCOUNT_INFO account = cross::Account("U1", "T1");
    ASSERT_EQ(QVPRequest_MultiOrderX(ts_, r, 1, &order, &account, 0), 1);
    // The filler writes its market into the caller's account, which started with type 0. A caller
    // that reuses the struct sees the changed type.
    EXPECT_EQ(account.nType, 1);
    EXPECT_EQ(Sent(r, 1), "<Request Cmd='6' SubCmd='1' API='' UseCache='0' ExecDelayTime='0'>"
                          "<OrderBlockArray Count='1'>" +
                              BlockXml(AccountXml("U1", "T1", 1),
                                       ParamsXml({"9801-1", "20240105", "5", "0", "1", "2330", "1000", "0",
                                                  "12.5000", "0", "0", "odd", "7"},
                                                 {"", "", "", "9"})) +
                              "</OrderBlockArray></Request>");
    r->Release();
}

// Mixes a stock and a foreign block in one request made for the stock channel; SubCmd stays 1. The
// request's own account comes before the block array and keeps the caller's type 5, while the
// block accounts get types 1 and 3 from their fillers.
TEST_F(CrossDocument, AStockAndAForeignBlockFollowTheRequestsOwnAccount) {
    ITSRequest* r = nullptr;
    ASSERT_EQ(QVPRequest_MIXNewRequest(ts_, &r, QVP_CHANNEL_STOCK), 1);
    QVP_ACCOUNT_INFO top = cross::Account("R&1", "T'1", 5);
    ASSERT_EQ(QVPRequest_SetAccountInfo(ts_, r, &top), 1);

    QVP_NEWORDER_INFO stock = cross::StockOrder();
    // The names and marks in this test spread the five XML special characters over account and
    // order texts, so escaping is checked in both places.
    strcpy(stock.szTradeID, "A<B");
    QVP_ACCOUNT_INFO stockAccount = cross::Account("S\"1", "ST");
    ASSERT_EQ(QVPRequest_MultiOrderX(ts_, r, 1, &stock, &stockAccount, 0), 1);

    QVP_NEWORDER_INFO foreign = cross::ForeignOrder();
    foreign.OT = 16;
    // The flag is sent as P13. It does not stop a known symbol from being converted: 00700.HK
    // still goes out as HK00700.
    foreign.nIDFlag = 1;
    strcpy(foreign.szOrderMark, "<&>");
    QVP_ACCOUNT_INFO foreignAccount = cross::Account("H1", "HT");
    ASSERT_EQ(QVPRequest_HKMultiOrderX(ts_, r, 1, &foreign, &foreignAccount, 1), 1);
    EXPECT_EQ(foreignAccount.nType, 3);

    // nHKExt2 precedes nHKExt1 in the list, hence "6" before "5". Foreign prices have three
    // decimals (12.500), stock prices four (12.5000).
    EXPECT_EQ(Sent(r, 1),
              "<Request Cmd='6' SubCmd='1' API='' UseCache='0' ExecDelayTime='0'><AccountsArray Count='1'>" +
                  AccountXml("R&amp;1", "T&apos;1", 5) + "</AccountsArray><OrderBlockArray Count='2'>" +
                  BlockXml(AccountXml("S&quot;1", "ST", 1),
                           ParamsXml({"A&lt;B", "20240105", "0", "0", "1", "2330", "1000", "0", "12.5000", "0", "3",
                                      "4"},
                                     {"", "", "", "0"})) +
                  BlockXml(AccountXml("H1", "HT", 3),
                           ParamsXml({"H1", "20240105", "0", "-1", "2", "HK00700", "200", "0", "12.500",
                                      "&lt;&amp;&gt;", "6", "5", "1.250", "1"},
                                     {"HK00700", "200", "12.500", "HK"})) +
                  "</OrderBlockArray></Request>");
    r->Release();
}

// Sends one list in three ways: through Call with an API text, through GetData on the same
// request, and through Call with an empty API text, where the list is left out. The
// OrderBlockArray element is written by Call even with no blocks, but not by GetData.
TEST_F(CrossDocument, AQueryCarriesItsListOnlyWithAnApiText) {
    ITSParam* p = qvreq::MakeParam({"a&b"});
    ITSRequest* r = nullptr;
    ASSERT_EQ(QVPRequest_MIXQueryData(ts_, &r, "svc", p), 1);
    const std::string list = "<Parameters Count='1' ExCount='0'><P0>a&amp;b</P0></Parameters>";
    EXPECT_EQ(Sent(r, 5), "<Request Cmd='6' SubCmd='5' API='svc' UseCache='0' ExecDelayTime='0'>" + list +
                              "<OrderBlockArray Count='0'></OrderBlockArray></Request>");
    // GetData writes the plain form.
    Scenario().SetAnswer(6, 5, "<Result Code='0'/>", QvSim::Completion::Inline);
    ASSERT_EQ(r->GetData(), S_OK);
    EXPECT_EQ(Scenario().LastRequest()->xml,
              "<Request Cmd='6' SubCmd='5' UseCache='0' ExecDelayTime='0'>" + list + "</Request>");
    r->Release();

    // The same list serves a second request. Creating a query does not use up the caller's
    // reference, so p is released once, by the test, after both requests are gone.
    ASSERT_EQ(QVPRequest_MIXQueryData(ts_, &r, "", p), 1);
    EXPECT_EQ(Sent(r, 5), "<Request Cmd='6' SubCmd='5' API='' UseCache='0' ExecDelayTime='0'>"
                          "<OrderBlockArray Count='0'></OrderBlockArray></Request>");
    r->Release();
    p->Release();
}

// Runs each creator through one table. An accepted row checks the command pair and the reference
// count; a refused row checks the return value, the single log line and that the output pointer is
// untouched.
TEST_F(CrossDocument, CreatorsPickThePairByChannelAndRefuseOthers) {
    using Creator = std::function<int(ITSObject*, ITSRequest**)>;
    struct Case {
        const char* name;
        Creator create;
        int subCmd;  // 0: refused with `line`
        const char* line;
    };
    ITSParam* p = qvreq::MakeParam({"x"});
    // The casts are needed because C++ does not convert an integer to an enum by itself. A query
    // accepts a null API text but not a null list, and 80070057 in the lines is E_INVALIDARG.
    const Case cases[] = {
        {"new, stock", [](ITSObject* t, ITSRequest** o) { return QVPRequest_MIXNewRequest(t, o, QVP_CHANNEL_STOCK); },
         1, nullptr},
        {"new, foreign", [](ITSObject* t, ITSRequest** o) { return QVPRequest_MIXNewRequest(t, o, QVP_CHANNEL_HK); },
         3, nullptr},
        {"del, stock", [](ITSObject* t, ITSRequest** o) { return QVPRequest_MIXDelRequest(t, o, QVP_CHANNEL_STOCK); },
         2, nullptr},
        {"del, foreign", [](ITSObject* t, ITSRequest** o) { return QVPRequest_MIXDelRequest(t, o, QVP_CHANNEL_HK); },
         4, nullptr},
        {"foreign query", [p](ITSObject* t, ITSRequest** o) { return QVPRequest_MIXHKQueryData(t, o, nullptr, p); },
         6, nullptr},
        {"new, channel 0",
         [](ITSObject* t, ITSRequest** o) { return QVPRequest_MIXNewRequest(t, o, (QVP_SERVER_CHANNEL)0); }, 0,
         "8:QVPRequest_MIXNewRequest() NewRequest Fail.  hr=80070057 "},
        {"new, channel 3",
         [](ITSObject* t, ITSRequest** o) { return QVPRequest_MIXNewRequest(t, o, (QVP_SERVER_CHANNEL)3); }, 0,
         "8:QVPRequest_MIXNewRequest() NewRequest Fail.  hr=80070057 "},
        {"del, channel 3",
         [](ITSObject* t, ITSRequest** o) { return QVPRequest_MIXDelRequest(t, o, (QVP_SERVER_CHANNEL)3); }, 0,
         "8:QVPRequest_MIXDelRequest() NewRequest Fail.  hr=80070057 "},
        {"query without a list",
         [](ITSObject* t, ITSRequest** o) { return QVPRequest_MIXQueryData(t, o, "svc", nullptr); }, 0,
         "8:QVPRequest_MIXQueryData() SetParam Fail.  hr=80070057 "},
        {"foreign query without a list",
         [](ITSObject* t, ITSRequest** o) { return QVPRequest_MIXHKQueryData(t, o, "svc", nullptr); }, 0,
         "8:QVPRequest_MIXHKQueryData() SetParam Fail.  hr=80070057 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QZLogClearCapture();
        // A marker that is not a real object shows whether a refused creator writes to its output.
        // It must not be dereferenced, which is why the refused branch leaves the loop pass before
        // GetCmd and Release.
        ITSRequest* r = reinterpret_cast<ITSRequest*>(0x42);
        ASSERT_EQ(c.create(ts_, &r), c.subCmd ? 1 : 0);
        if (!c.subCmd) {
            EXPECT_EQ(r, reinterpret_cast<ITSRequest*>(0x42));
            EXPECT_EQ(Lines(), (std::vector<std::string>{c.line}));
            continue;
        }
        int cmd = 0, sub = 0;
        r->GetCmd(&cmd, &sub);
        EXPECT_EQ(cmd, 6);
        EXPECT_EQ(sub, c.subCmd);
        // The creator hands over exactly one reference, so the single Release below is the
        // matching one.
        EXPECT_EQ(qvreq::RefCount(r), 1u);
        EXPECT_TRUE(Lines().empty());
        r->Release();
    }
    // Null arguments: no line.
    QZLogClearCapture();
    // Null host objects and null output pointers are turned away silently, unlike a bad channel or
    // a missing list, which are logged.
    ITSRequest* r = nullptr;
    EXPECT_EQ(QVPRequest_MIXNewRequest(nullptr, &r, QVP_CHANNEL_STOCK), 0);
    EXPECT_EQ(QVPRequest_MIXDelRequest(ts_, nullptr, QVP_CHANNEL_STOCK), 0);
    EXPECT_EQ(QVPRequest_MIXQueryData(nullptr, &r, "svc", p), 0);
    EXPECT_EQ(QVPRequest_MIXHKQueryData(ts_, nullptr, "svc", p), 0);
    EXPECT_EQ(r, nullptr);
    EXPECT_TRUE(Lines().empty());
    p->Release();
}

// ---- the fillers, on a request that keeps what it is given ----

class Filler : public acc2::Account2Test {
protected:
    // The kept arrays must go before the base TearDown runs. The destructor of request_ would also
    // drop them, but gtest destroys the fixture only after TearDown, too late for a check made
    // there.
    void TearDown() override {
        request_.Clear();
        acc2::Account2Test::TearDown();
    }
    acc2::FakeTS ts_;
    BlockRequest request_;
};

using Fill = std::function<int(ITSObject*, ITSRequest*, QVP_ACCOUNT_INFO*)>;

// Binds one export and its orders into a callable, so exports with different order structs fit in
// one table. The export is a template argument; the order count passed is the vector's size, so an
// empty vector makes a call with count 0.
template <class R, int (*Export)(ITSObject*, ITSRequest*, int, R*, QVP_ACCOUNT_INFO*, int)>
Fill Filling(std::vector<R> orders, int block = 0) {
    // The closure owns a copy of the orders, which outlives the caller's temporaries. It is
    // mutable because the exports take a non-const order pointer, and data() on a const capture
    // would not give one.
    return [orders, block](ITSObject* t, ITSRequest* r, QVP_ACCOUNT_INFO* a) mutable {
        return Export(t, r, (int)orders.size(), orders.data(), a, block);
    };
}

// Changes its own copy and returns it as a one-element vector, ready for Filling. Callers name R
// explicitly, as in With<N>, because a lambda cannot be deduced as a std::function parameter.
template <class R>
std::vector<R> With(R r, const std::function<void(R&)>& change) {
    change(r);
    return {r};
}

// Compares each filler's whole list, in the form ListTexts gives: P texts, "|", Ex texts. An index
// into these expected vectors counts the "|" too.
TEST_F(Filler, EachFillerWritesItsListsAndItsMarket) {
    using N = QVP_NEWORDER_INFO;
    using C = QVP_CHANGEORDER_INFO;
    using TN = QVP_TFX_NEWORDER_INFO;
    using TC = QVP_TFX_CHANGEORDER_INFO;
    struct Case {
        const char* name;
        Fill fill;
        int market;
        Texts list;
    };
    const Texts stockTail = {"1", "2330", "1000", "0", "12.5000", "0", "3", "4", "|", "", "", "", "0"};
    Texts stock = {"9801-1", "20240105", "0", "0"};
    stock.insert(stock.end(), stockTail.begin(), stockTail.end());
    // K2 goes before K1, and neither the third key nor nQty (5) is in the list, though the foreign
    // cancel's list does contain the 5.
    const Texts cancel = {"C1", "1", "20240105", "1", "12", "K2", "K1", "2330", "2", "3", "7", "2", "0", "CM",
                          "9.5000", "4", "8", "|", "1"};
    // A set nModFlag empties P6, where K1 stood, and turns P12 from "0" into "1"; the flag's value
    // 3 is not sent as such. The foreign cancel with the same flag keeps its K1.
    Texts cancelMod = cancel;
    cancelMod[6] = "";
    cancelMod[12] = "1";
    // P3 and P10 carry the converted symbols, TXF202401.TF as TXFA4, while Ex1 and Ex2 keep the
    // host's texts. Prices of futures have six decimals.
    const Texts futures = {"F1", "20240105", "1", "TXFA4", "1", "2", "17250.500000", "2", "3", "4", "MXFA4", "5",
                           "0", "FM", "|", "YES", "TXF202401.TF", "MXF202401.TF", "6"};
    // Index 15 is Ex0, since the "|" stands at 14. It is "YES" for nExFlag 1 and "NO" for 2.
    Texts futuresNo = futures;
    futuresNo[15] = "NO";
    // A cancel's Ex texts hold the converted symbol, unlike a new futures order's. ZZZ has no
    // conversion and goes out unchanged. BS 1 becomes "B" at P16 and BS2 2 becomes "S" at P18.
    const Texts futuresCancel = {"F2", "1", "20240105", "FK1", "FK2", "1", "3", "1", "2", "0", "", "3", "5",
                                 "3.250000", "I", "TXFA4", "B", "ZZZ", "S", "6", "|", "10", "TXFA4", "ZZZ"};
    // P14 follows nOrderCond: 0 gives "R", 1 gives "F" and 2, the value in cross::FuturesCancel,
    // gives "I".
    Texts futuresCancelR = futuresCancel, futuresCancelF = futuresCancel;
    futuresCancelR[14] = "R";
    futuresCancelF[14] = "F";
    const Case cases[] = {
        {"stock", Filling<N, QVPRequest_MultiOrderX>({cross::StockOrder()}), 1, stock},
        // A full order mark is read within its four bytes.
        {"foreign, OT 15 and TT 4",
         Filling<N, QVPRequest_HKMultiOrderX>(With<N>(cross::ForeignOrder(),
                                                      [](N& r) {
                                                          r.OT = 15, r.TT = 4;
                                                          // Copies four characters without a terminator, which
                                                          // strcpy would add. The expected P9 is exactly
                                                          // "ABCD".
                                                          memcpy(r.szOrderMark, "ABCD", 4);
                                                      })),
         3,
         {"H1", "20240105", "4", "-1", "2", "HK00700", "200", "0", "12.500", "ABCD", "6", "5", "1.250", "0", "|",
          "HK00700", "200", "12.500", ""}},
        {"futures, YES", Filling<TN, QVPRequest_TFXMultiOrderX>({cross::FuturesOrder()}), 2, futures},
        {"futures, NO",
         Filling<TN, QVPRequest_TFXMultiOrderX>(With<TN>(cross::FuturesOrder(), [](TN& r) { r.nExFlag = 2; })), 2,
         futuresNo},
        {"stock cancel", Filling<C, QVPRequest_DelMultiOrderAllX>({cross::Cancel()}), 1, cancel},
        {"stock cancel, modified",
         Filling<C, QVPRequest_DelMultiOrderAllX>(With<C>(cross::Cancel(), [](C& r) { r.nModFlag = 3; })), 1,
         cancelMod},
        {"foreign cancel, modified",
         Filling<C, QVPRequest_HKDelMultiOrderX>(With<C>(cross::Cancel(), [](C& r) { r.nModFlag = 3; })), 3,
         {"C1", "1", "20240105", "1", "2", "K2", "K1", "2330", "2", "5", "3", "2", "1", "|", "2330"}},
        {"futures cancel, I", Filling<TC, QVPRequest_TFXDelMultiOrderX>({cross::FuturesCancel()}), 2, futuresCancel},
        {"futures cancel, R",
         Filling<TC, QVPRequest_TFXDelMultiOrderX>(
             With<TC>(cross::FuturesCancel(), [](TC& r) { r.nOrderCond = 0; })),
         2, futuresCancelR},
        {"futures cancel, F",
         Filling<TC, QVPRequest_TFXDelMultiOrderX>(
             With<TC>(cross::FuturesCancel(), [](TC& r) { r.nOrderCond = 1; })),
         2, futuresCancelF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one request and all fill block 0, so the previous case's array is
        // dropped first.
        request_.Clear();
        // Type 9 is not a market any case expects, so a 1, 2 or 3 afterwards must come from the
        // filler.
        QVP_ACCOUNT_INFO account = cross::Account("U", "T", 9);
        ASSERT_EQ(c.fill(&ts_, &request_, &account), 1) << testing::PrintToString(Lines());
        EXPECT_EQ(account.nType, c.market);
        // The market has to be set before the account is handed to the block, because the request
        // keeps a copy made at that moment.
        EXPECT_EQ(request_.blocks[0].account.nType, c.market);
        EXPECT_EQ(request_.Lists(0), (std::vector<Texts>{c.list}));
        EXPECT_EQ(request_.refs, 1);
    }
}

// The six fillers, each with one order of its kind.
struct FillerRow {
    const char* name;
    int market;
    // Makes a call with `count` equal orders. A `bad` of -1, or one not below count, breaks none
    // of them.
    std::function<Fill(int bad, int count)> fill;  // `bad`: the index of an order that fails its check
    const char* checkLine;
};

// The order of the rows matters: ARefusedBlockStepIsLoggedUnderTheExportsLines picks them by
// index, so a row added in the middle shifts its cases. The "[2]" ending each check line matches
// the bad index 2 that the refusal test uses.
std::vector<FillerRow> Fillers() {
    using N = QVP_NEWORDER_INFO;
    using C = QVP_CHANGEORDER_INFO;
    using TN = QVP_TFX_NEWORDER_INFO;
    using TC = QVP_TFX_CHANGEORDER_INFO;
    // Generic over the order struct, so one helper serves the six rows. The row lambdas capture it
    // by copy, as they are called after this function has returned.
    auto many = [](auto order, auto breakIt, int bad, int count) {
        std::vector<decltype(order)> v((size_t)count, order);
        if (bad >= 0 && bad < count) breakIt(v[(size_t)bad]);
        return v;
    };
    return {
        {"MultiOrderX", 1,
         [=](int bad, int n) {
             return Filling<N, QVPRequest_MultiOrderX>(many(cross::StockOrder(), [](N& r) { r.BS = 0; }, bad, n));
         },
         "8:QVPRequest_MultiOrderX() Order Info incorrect. [2]"},
        {"HKMultiOrderX", 3,
         [=](int bad, int n) {
             return Filling<N, QVPRequest_HKMultiOrderX>(many(cross::ForeignOrder(), [](N& r) { r.OT = 9; }, bad, n));
         },
         "8:QVPRequest_HKMultiOrderX() Order Info incorrect. [2]"},
        {"TFXMultiOrderX", 2,
         [=](int bad, int n) {
             return Filling<TN, QVPRequest_TFXMultiOrderX>(
                 many(cross::FuturesOrder(), [](TN& r) { r.nKind = 8; }, bad, n));
         },
         "8:QVPRequest_TFXMultiOrderX() Order Info incorrect. [2]"},
        {"DelMultiOrderAllX", 1,
         [=](int bad, int n) {
             return Filling<C, QVPRequest_DelMultiOrderAllX>(
                 many(cross::Cancel(), [](C& r) { strcpy(r.szStockID, "233"); }, bad, n));
         },
         "8:QVPRequest_DelMultiOrderAllX() Order Info incorrect. [2]"},
        {"HKDelMultiOrderX", 3,
         [=](int bad, int n) {
             // The third key is required by the check even though it does not appear in the list
             // sent. The line logged here has the same text as the stock cancel's, so the line
             // alone does not tell the two exports apart.
             return Filling<C, QVPRequest_HKDelMultiOrderX>(
                 many(cross::Cancel(), [](C& r) { r.szOrderKey3[0] = 0; }, bad, n));
         },
         "8:QVPRequest_DelMultiOrderAllX() Order Info incorrect. [2]"},
        {"TFXDelMultiOrderX", 2,
         [=](int bad, int n) {
             return Filling<TC, QVPRequest_TFXDelMultiOrderX>(
                 many(cross::FuturesCancel(), [](TC& r) { r.nQty2 = -1; }, bad, n));
         },
         "8:QVPRequest_TFXDelMultiOrderX() Order Info incorrect. [2]"},
    };
}

// Looks for one exact line among whatever else was logged, for cases where other lines may
// accompany the expected one.
bool HasLine(const std::string& line) {
    for (const std::string& l : Lines())
        if (l == line) return true;
    return false;
}

TEST_F(Filler, ARefusedOrderOrNoOrderLeavesTheRequestAlone) {
    for (const FillerRow& f : Fillers()) {
        SCOPED_TRACE(f.name);
        QZLogClearCapture();
        QVP_ACCOUNT_INFO account = cross::Account("U", "T", 9);
        // One bad order among five refuses the whole call, and nothing reaches the request, not
        // even the two good orders before it. The account's type is already changed by then, as
        // the next check shows.
        EXPECT_EQ(f.fill(2, 5)(&ts_, &request_, &account), 0);
        EXPECT_EQ(account.nType, f.market);
        EXPECT_TRUE(HasLine(f.checkLine)) << testing::PrintToString(Lines());
        EXPECT_TRUE(request_.calls.empty());

        QZLogClearCapture();
        // The refusal above wrote the market into the account, so 9 is put back. The calls below
        // return before that write: no orders, no host object, no request, no account.
        account.nType = 9;
        EXPECT_EQ(f.fill(-1, 0)(&ts_, &request_, &account), 0);
        EXPECT_EQ(f.fill(-1, 1)(nullptr, &request_, &account), 0);
        EXPECT_EQ(f.fill(-1, 1)(&ts_, nullptr, &account), 0);
        EXPECT_EQ(f.fill(-1, 1)(&ts_, &request_, nullptr), 0);
        EXPECT_EQ(account.nType, 9);
        EXPECT_TRUE(Lines().empty()) << testing::PrintToString(Lines());
        EXPECT_TRUE(request_.calls.empty());
        EXPECT_EQ(request_.refs, 1);
    }
    // A null order pointer with a count of 1 is called directly, because Filling passes a vector's
    // data and cannot give this combination.
    QVP_ACCOUNT_INFO account = cross::Account("U", "T", 9);
    EXPECT_EQ(QVPRequest_MultiOrderX(&ts_, &request_, 1, nullptr, &account, 0), 0);
    EXPECT_EQ(account.nType, 9);
}

// Makes the request refuse one of the two block steps and checks the return value, the log line
// and the request's count. 8007000E in the lines is E_OUTOFMEMORY.
TEST_F(Filler, ARefusedBlockStepIsLoggedUnderTheExportsLines) {
    struct Case {
        int filler;  // index in Fillers()
        bool failAccount;
        const char* line;
    };
    // The texts are compared exactly, including "SetParamArrayx" with a small x in the stock and
    // foreign cancels. The foreign cancel, row 4, logs under QVPRequest_DelMultiOrderAllX.
    const Case cases[] = {
        {0, true, "8:QVPRequest_MultiOrderX() SetAccountInfoX Fail.  hr=8007000E "},
        {0, false, "8:QVPRequest_MultiOrderX() SetParamArrayX Fail.  hr=8007000E "},
        {2, true, "8:QVPRequest_TFXMultiOrderX() SetAccountInfoX Fail.  hr=8007000E "},
        {3, false, "8:QVPRequest_DelMultiOrderAllX() SetParamArrayx Fail.  hr=8007000E "},
        {4, true, "8:QVPRequest_DelMultiOrderAllX() SetAccountInfoX Fail.  hr=8007000E "},
        {4, false, "8:QVPRequest_DelMultiOrderAllX() SetParamArrayx Fail.  hr=8007000E "},
        {5, false, "8:QVPRequest_TFXDelMultiOrderX() SetParamArrayX Fail.  hr=8007000E "},
    };
    const std::vector<FillerRow> fillers = Fillers();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // A fresh request per case keeps one case's refusal setting and recorded calls out of the
        // next.
        BlockRequest request;
        (c.failAccount ? request.accountResult : request.arrayResult) = E_OUTOFMEMORY;
        QVP_ACCOUNT_INFO account = cross::Account("U", "T");
        QZLogClearCapture();
        EXPECT_EQ(fillers[(size_t)c.filler].fill(-1, 1)(&ts_, &request, &account), 0);
        EXPECT_TRUE(HasLine(c.line)) << testing::PrintToString(Lines());
        // A refused account leaves the block without the new orders.
        if (c.failAccount) {
            // The account is set before the array, and a refusal there ends the fill: "array 0" is
            // not among the calls.
            EXPECT_EQ(request.calls, (std::vector<std::string>{"account 0"}));
        }
        EXPECT_EQ(request.refs, 1);
        request.Clear();
    }
}

// A new order whose symbol cannot be converted fails unless nIDFlag is set; then ZZ.XX is sent as
// it stands, at P5. The foreign cancel needs no flag and sends it at P7.
TEST_F(Filler, ANewOrdersUnknownSymbolFailsTheBlockUnlessItsFlagIsSet) {
    using N = QVP_NEWORDER_INFO;
    using TN = QVP_TFX_NEWORDER_INFO;
    using C = QVP_CHANGEORDER_INFO;
    auto unknown = [](N& r) { strcpy(r.szStockID, "ZZ.XX"); };
    auto flagged = [](N& r) { strcpy(r.szStockID, "ZZ.XX"), r.nIDFlag = 1; };
    struct Case {
        const char* name;
        Fill fill;
        const char* line;  // nullptr: sent with the host's text
        int at;            // the P index of the symbol
        const char* sent;
    };
    const Case cases[] = {
        {"stock", Filling<N, QVPRequest_MultiOrderX>(With<N>(cross::StockOrder(), unknown)),
         "8:QVPRequest_MultiOrderX() ConvertID_ZRToTrade Fail.", 0, nullptr},
        {"foreign", Filling<N, QVPRequest_HKMultiOrderX>(With<N>(cross::ForeignOrder(), unknown)),
         "8:QVPRequest_HKMultiOrderX() ConvertID_ZRToTrade Fail.", 0, nullptr},
        {"futures", Filling<TN, QVPRequest_TFXMultiOrderX>(With<TN>(cross::FuturesOrder(), [](TN& r) {
             strcpy(r.szStockID, "ZZ.XX");
         })),
         "8:QVPRequest_TFXMultiOrderX() ConvertID_ZRToTrade Fail.", 0, nullptr},
        {"stock, flagged", Filling<N, QVPRequest_MultiOrderX>(With<N>(cross::StockOrder(), flagged)), nullptr, 5,
         "ZZ.XX"},
        {"foreign, flagged", Filling<N, QVPRequest_HKMultiOrderX>(With<N>(cross::ForeignOrder(), flagged)), nullptr,
         5, "ZZ.XX"},
        {"cancel", Filling<C, QVPRequest_HKDelMultiOrderX>(With<C>(cross::Cancel(), [](C& r) {
             strcpy(r.szStockID, "ZZ.XX");
         })),
         nullptr, 7, "ZZ.XX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        request_.Clear();
        // Clear drops the blocks but not the recorded calls, and the failing cases check that no
        // call was made.
        request_.calls.clear();
        QZLogClearCapture();
        QVP_ACCOUNT_INFO account = cross::Account("U", "T");
        ASSERT_EQ(c.fill(&ts_, &request_, &account), c.line ? 0 : 1);
        if (c.line) {
            EXPECT_TRUE(HasLine(c.line)) << testing::PrintToString(Lines());
            // Conversion comes before both block steps, so a failed one leaves the request without
            // a new account or array.
            EXPECT_TRUE(request_.calls.empty());
            continue;
        }
        std::vector<Texts> lists = request_.Lists(0);
        // Stops the test here if the list is missing, since the next line indexes into it.
        ASSERT_EQ(lists.size(), 1u);
        EXPECT_EQ(lists[0][(size_t)c.at], c.sent);
    }
}

TEST_F(Filler, TheRequestsOwnAccountIsAddedOrRefusedWithItsLine) {
    QVP_ACCOUNT_INFO account = cross::Account("U", "T");
    EXPECT_EQ(QVPRequest_SetAccountInfo(&ts_, &request_, &account), 1);
    // A null account is not caught early: it reaches the request, which answers E_INVALIDARG, and
    // the export logs that code. This is why two calls are recorded at the end.
    EXPECT_EQ(QVPRequest_SetAccountInfo(&ts_, &request_, nullptr), 0);
    // The expected line carries the name of the futures filler and of SetParamArray; a search in
    // the log for QVPRequest_SetAccountInfo would not find this failure.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"8:QVPRequest_TFXMultiOrderX() SetParamArray Fail.  hr=80070057 "}));
    QZLogClearCapture();
    EXPECT_EQ(QVPRequest_SetAccountInfo(nullptr, &request_, &account), 0);
    EXPECT_EQ(QVPRequest_SetAccountInfo(&ts_, nullptr, &account), 0);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(request_.calls, (std::vector<std::string>{"request account", "request account"}));
    EXPECT_EQ(request_.refs, 1);
}

}  // namespace
