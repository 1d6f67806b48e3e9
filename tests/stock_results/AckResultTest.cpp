// The order, multi-order, I-order and SA acknowledgements through their
// exports, and the export table's rows.
#include <cstring>
#include <string>

#include "StockResultTestUtil.h"

using namespace qvstock;
using qvframe::Joined;

namespace {

class AckResult : public StockResultTest {};

TEST_F(AckResult, FrameRefusalsLeaveTheOutPointerAndLogTwoLines) {
    const Fields ok = {{0, "1"}, {2, "20240105"}, {5, "1"}};
    const struct {
        int cmd, sub, code;
        std::vector<Fields> records;
        std::vector<std::string> lines;
    } cases[] = {
        {2, 1, 1, {ok},
         {"CResultOrder::Init() Result was failed.", "QVPResult_NewOrder() CResultOrder::Init() Fail.  hr=00000000 "}},
        {2, 3, 0, {ok},
         {"CResultOrder::Init() Invalid CmdID.", "QVPResult_NewOrder() CResultOrder::Init() Fail.  hr=00000000 "}},
        {2, 1, 0, {},
         {"CResultOrder::Init() RecordCount < 1.", "QVPResult_NewOrder() CResultOrder::Init() Fail.  hr=00000000 "}},
        {2, 1, 0, {{{2, "20240105"}}}, {"QVPResult_NewOrder() CResultOrder::Init() Fail.  hr=00000000 "}},  // no F0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines.front());
        ITSResult* r = Answer(c.cmd, c.sub, c.records, c.code);
        ASSERT_TRUE(r);
        ITSResultOrder* out = reinterpret_cast<ITSResultOrder*>(0x5678);
        const LONG locks = QvModuleLockCount();
        QZLogClearCapture();
        EXPECT_EQ(QVPResult_NewOrder(r, &out), 0);
        EXPECT_EQ(out, reinterpret_cast<ITSResultOrder*>(0x5678));
        EXPECT_EQ(QvModuleLockCount(), locks);
        EXPECT_EQ(LineTexts(), c.lines);
        r->Release();
    }
    ITSResultOrder* out = nullptr;
    ITSResult* r = Answer(2, 1, {ok});
    QZLogClearCapture();
    EXPECT_EQ(QVPResult_NewOrder(nullptr, &out), 0);
    EXPECT_EQ(QVPResult_NewOrder(r, nullptr), 0);
    EXPECT_TRUE(LineTexts().empty());
    r->Release();
}

TEST_F(AckResult, OrderFields) {
    const std::string f1(40, 'a'), f6(20, 'E');
    const struct {
        Fields fields;
        int ok;
        int bF0 = 0, nDate = 0, nF4 = 0, nF8 = 0, bOK = 0;
    } cases[] = {
        {{{0, "10"}, {2, "20240105"}, {4, "5"}, {5, "1"}, {8, "7"}}, 1, 1, 20240105, 5, 7, 1},
        {{{0, "01"}, {2, "20240105"}, {5, "2"}}, 1, 0, 20240105, 0, 0, 0},
        {{{0, "1"}, {2, "20230230"}, {4, "99999999999"}, {8, "99999999999"}}, 1, 1, 20230230, 2147483647, 2147483647, 0},
        {{{0, "1"}, {2, "4315207401"}}, 0},
        {{{0, "1"}, {2, "20241301"}}, 0},
        {{{0, "1"}, {2, "0"}}, 0},
        {{{0, ""}, {2, "20240105"}}, 0},
        {{{0, "1"}, {2, "20240105"}, {8, "x12"}}, 1, 1, 20240105, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Rec(c.fields));
        ITSResult* r = Answer(2, 2, {c.fields, {{0, "1"}, {2, "20240106"}, {5, "1"}}});
        ITSResultOrder* order = nullptr;
        ASSERT_EQ(QVPResult_ChangeOrder(r, &order), c.ok) << Joined();
        if (c.ok) {
            const QVP_ORDER_REC* rec = order->GetRecord();
            EXPECT_EQ(rec->bF0, c.bF0);
            EXPECT_EQ(rec->nDate, c.nDate);  // record 0 only
            EXPECT_EQ(rec->nF4, c.nF4);
            EXPECT_EQ(rec->nF8, c.nF8);
            EXPECT_EQ(order->IsOK(), c.bOK);
            order->Release();
        }
        r->Release();
    }
    ITSResult* r = Answer(2, 1, {{{0, "1"}, {1, f1}, {2, "20240105"}, {6, f6}, {7, std::string(300, 'm')}}});
    ITSResultOrder* order = nullptr;
    ASSERT_EQ(QVPResult_NewOrder(r, &order), 1);
    EXPECT_EQ(std::string(order->GetRecord()->szF1), f1.substr(0, 31));
    EXPECT_EQ(std::string(order->GetErrCode()), f6.substr(0, 15));
    EXPECT_EQ(strlen(order->GetErrMsg()), 255u);
    const QVP_ORDER_REC zero{};
    EXPECT_EQ(memcmp(order->GetRecord()->szReserved, zero.szReserved, sizeof zero.szReserved), 0);
    order->Release();
    r->Release();
}

TEST_F(AckResult, MultiOrderItems) {
    ITSResult* r = Answer(2, 10,
                          {
                              {{0, "0"}, {3, "1"}, {4, "K0"}, {5, "20240105"}, {6, "S0"}, {7, "3"}, {8, "1"}},
                              {{0, "E12"}, {1, "code"}, {2, "msg"}},
                              {{3, "0"}, {5, "20240106"}, {6, "S2"}, {8, "0"}, {9, "c9"}, {10, "m10"}},
                              {{0, "0"}, {3, "1"}, {5, "20240107"}, {6, ""}, {8, "1"}},  // empty F6: dropped
                              {{0, "0"}, {3, "1"}, {5, "20241332"}, {6, "S4"}, {8, "1"}},
                          });
    ITSResultMultiOrder* m = nullptr;
    QZLogClearCapture();
    ASSERT_EQ(QVPResult_NewMultiOrder(r, &m), 1);
    EXPECT_EQ(LineTexts(), (std::vector<std::string>{"CResultMultiOrder::Init() ParseRecord fail. [3]",
                                                     "CResultMultiOrder::Init() ParseRecord fail. [4]"}));
    ASSERT_EQ(m->GetCount(), 3);
    const struct {
        int ok;
        const char* code;  // nullptr: NULL
        const char* msg;
        bool record;
    } items[] = {{1, nullptr, nullptr, true}, {0, "code", "msg", false}, {0, "c9", "m10", false}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(m->IsOK(i), items[i].ok);
        if (items[i].code) {
            EXPECT_STREQ(m->GetErrCode(i), items[i].code);
            EXPECT_STREQ(m->GetErrMsg(i), items[i].msg);
        } else {
            EXPECT_EQ(m->GetErrCode(i), nullptr);
            EXPECT_EQ(m->GetErrMsg(i), nullptr);
        }
        EXPECT_EQ(m->GetRecord(i) != nullptr, items[i].record);
    }
    const QVP_ORDER_REC* head = m->GetRecord(0);
    EXPECT_EQ(head->bF0, 1);
    EXPECT_STREQ(head->szF1, "K0");
    EXPECT_EQ(head->nDate, 20240105);
    EXPECT_STREQ(head->szF3, "S0");
    EXPECT_EQ(head->nF4, 3);
    EXPECT_EQ(m->IsOK(-1), 0);
    EXPECT_EQ(m->GetRecord(3), nullptr);
    EXPECT_EQ(m->GetErrCode(3), nullptr);

    // ITSResultOrder carries the same IID: the object answers with its own interface.
    void* p = nullptr;
    ASSERT_EQ(m->QueryInterface(IID_ITSResultOrder, &p), S_OK);
    EXPECT_EQ(p, static_cast<void*>(m));
    m->Release();
    m->Release();
    r->Release();

    r = Answer(2, 12, {});
    ASSERT_EQ(QVPResult_DelMultiOrderAll(r, &m), 1);
    EXPECT_EQ(m->GetCount(), 0);
    m->Release();
    r->Release();
}

using IOrderExport = int (*)(ITSResult*, IUnknown**);
template <class Itf, int (*F)(ITSResult*, Itf**)>
int AsUnknown(ITSResult* r, IUnknown** out) {
    Itf* itf = nullptr;
    int ok = F(r, &itf);
    if (ok) *out = itf;
    return ok;
}
template <class Itf>
QVP_IORDER_REC* IOrderRecord(IUnknown* p) {
    return static_cast<Itf*>(p)->GetRecord();
}

TEST_F(AckResult, IOrderAndSAAcknowledgements) {
    const struct {
        const char* name;
        const char* cls;
        IOrderExport run;
        QVP_IORDER_REC* (*record)(IUnknown*);
        std::vector<std::pair<int, int>> accepted, refused;
    } rows[] = {
        {"QVPResult_IOrder", "CResultIOrder", AsUnknown<ITSResultIOrder, QVPResult_IOrder>,
         IOrderRecord<ITSResultIOrder>, {{2, 28}}, {{4, 32}, {2, 29}}},
        {"QVPResult_IExecute", "CResultIExe", AsUnknown<ITSResultIExecute, QVPResult_IExecute>,
         IOrderRecord<ITSResultIExecute>, {{2, 31}, {4, 38}}, {{4, 31}}},
        {"QVPResult_IOrderCancel", "CResultIOrderCancel", AsUnknown<ITSResultIOrderCancel, QVPResult_IOrderCancel>,
         IOrderRecord<ITSResultIOrderCancel>, {{2, 32}, {4, 39}}, {{2, 39}}},
        {"QVPResult_SAOrderSet", "CResultSAOrderSet", AsUnknown<ITSResultSAOrderSet, QVPResult_SAOrderSet>,
         IOrderRecord<ITSResultSAOrderSet>, {{2, 54}}, {{4, 54}}},
        {"QVPResult_SAOrderCancel", "CResultSAOrderCancel", AsUnknown<ITSResultSAOrderCancel, QVPResult_SAOrderCancel>,
         IOrderRecord<ITSResultSAOrderCancel>, {{2, 55}}, {{2, 54}}},
    };
    const std::string key(32, 'k');
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        for (auto [cmd, sub] : row.accepted) {
            ITSResult* r = Answer(cmd, sub, {{{0, "7"}, {1, key}, {2, "20240105"}}, {{0, "8"}}});
            IUnknown* obj = nullptr;
            ASSERT_EQ(row.run(r, &obj), 1) << Joined();
            QVP_IORDER_REC* rec = row.record(obj);
            EXPECT_EQ(rec->nResult, 7);
            EXPECT_EQ(std::string(rec->szOrderKey), key.substr(0, 31));
            EXPECT_EQ(rec->nDate, 20240105);
            const QVP_IORDER_REC zero{};
            EXPECT_EQ(memcmp(rec->szReserved, zero.szReserved, sizeof zero.szReserved), 0);
            obj->Release();
            r->Release();
        }
        for (auto [cmd, sub] : row.refused) {
            ITSResult* r = Answer(cmd, sub, {{{0, "7"}, {2, "20240105"}}});
            IUnknown* obj = nullptr;
            QZLogClearCapture();
            EXPECT_EQ(row.run(r, &obj), 0);
            EXPECT_EQ(LineTexts(), (std::vector<std::string>{
                                       std::string(row.cls) + "::Init() Invalid CmdID.",
                                       std::string(row.name) + "() " + row.cls + "::Init() Fail.  hr=00000000 "}));
            r->Release();
        }
        for (const char* date : {"", "0", "20241332"}) {
            ITSResult* r = Answer(row.accepted[0].first, row.accepted[0].second, {{{0, "7"}, {2, date}}});
            IUnknown* obj = nullptr;
            EXPECT_EQ(row.run(r, &obj), 0) << date;
            r->Release();
        }
    }
}

TEST_F(AckResult, MultiCancelItems) {
    const struct {
        const char* cls;
        int (*run)(ITSResult*, ITSResultIMultiCancelOrder**);
        std::pair<int, int> pair;
    } rows[] = {
        {"CResultIMultiCancelOrder", QVPResult_IMultiCancelOrder, {2, 35}},
        {"CResultIMultiCancelOrder", QVPResult_IMultiCancelOrder, {4, 40}},
    };
    const std::vector<Fields> records = {
        {{0, "0"}, {3, "4"}, {4, "K0"}, {5, "20240105"}},
        {{0, "9"}, {1, "E9"}, {2, "bad"}},
        {{3, "5"}, {4, "K2"}, {5, "20240106"}},
        {{0, "0"}, {3, "6"}, {5, "20241332"}},
    };
    for (const auto& row : rows) {
        ITSResult* r = Answer(row.pair.first, row.pair.second, records);
        ITSResultIMultiCancelOrder* m = nullptr;
        QZLogClearCapture();
        ASSERT_EQ(row.run(r, &m), 1);
        EXPECT_EQ(LineTexts(), std::vector<std::string>{"CResultIMultiCancelOrder::Init() ParseRecord fail. [3]"});
        ASSERT_EQ(m->GetCount(), 3);
        EXPECT_EQ(m->IsOK(0), 1);
        EXPECT_EQ(m->GetErrCode(0), nullptr);
        EXPECT_EQ(m->GetRecord(0)->nResult, 4);
        EXPECT_STREQ(m->GetRecord(0)->szOrderKey, "K0");
        EXPECT_EQ(m->IsOK(1), 0);
        EXPECT_STREQ(m->GetErrCode(1), "E9");
        EXPECT_STREQ(m->GetErrMsg(1), "bad");
        EXPECT_EQ(m->GetRecord(1), nullptr);
        EXPECT_EQ(m->GetRecord(2)->nDate, 20240106);
        m->Release();
        r->Release();
    }
    ITSResult* r = Answer(2, 56, records);
    ITSResultSAMultiCancelOrder* sa = nullptr;
    ASSERT_EQ(QVPResult_SAMultiCancelOrder(r, &sa), 1);
    EXPECT_EQ(sa->GetCount(), 3);
    sa->Release();
    r->Release();
    r = Answer(4, 40, records);
    QZLogClearCapture();
    EXPECT_EQ(QVPResult_SAMultiCancelOrder(r, &sa), 0);
    EXPECT_EQ(LineTexts().at(0), "CResultSAMultiCancelOrder::Init() Invalid CmdID.");
    r->Release();
}

}  // namespace
