// Answers whose GetRecord fails at one index: a list skips that record with
// its line, the single records and the details fail as a whole.
#include <string>
#include <vector>

#include "FuturesResultKit.h"

using namespace qvfut;

namespace {

// Hands out the records of a real result, but fails GetRecord at one index.
class FailingRecordResult : public ITSResult {
public:
    FailingRecordResult(ITSResult* inner, int failAt) : m_inner(inner), m_failAt(failAt) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    void STDMETHODCALLTYPE GetCmd(int* c, int* s) override { m_inner->GetCmd(c, s); }
    int STDMETHODCALLTYPE GetCode() override { return m_inner->GetCode(); }
    const char* STDMETHODCALLTYPE GetErrCode() override { return ""; }
    const char* STDMETHODCALLTYPE GetErrDesc() override { return ""; }
    const char* STDMETHODCALLTYPE GetServerTime() override { return ""; }
    BOOL STDMETHODCALLTYPE IsClientError() override { return FALSE; }
    const char* STDMETHODCALLTYPE GetInfo() override { return ""; }
    const char* STDMETHODCALLTYPE GetTSID() override { return ""; }
    BOOL STDMETHODCALLTYPE GetSummary(ITSResultRecord** out) override { return m_inner->GetSummary(out); }
    int STDMETHODCALLTYPE GetRecordCount() override { return m_inner->GetRecordCount(); }
    BOOL STDMETHODCALLTYPE GetRecord(int i, ITSResultRecord** out) override {
        return i == m_failAt ? FALSE : m_inner->GetRecord(i, out);
    }
    const char* STDMETHODCALLTYPE GetXML() override { return ""; }
    int STDMETHODCALLTYPE GetOrderBlockCount() override { return 0; }
    void STDMETHODCALLTYPE GetOrderBlockType(int, int*) override {}
    int STDMETHODCALLTYPE GetOrderBlockRecordCount(int) override { return 0; }
    BOOL STDMETHODCALLTYPE GetOrderBlockRecord(int, int, ITSResultRecord**) override { return FALSE; }
    void STDMETHODCALLTYPE Clear() override {}
    BOOL STDMETHODCALLTYPE Init(int, int, const char*) override { return FALSE; }

private:
    ITSResult* m_inner;
    int m_failAt;
};

class FuturesFailingRecord : public FuturesResultTest {};

const Rec kOrder{{{0, "20240105"}, {2, "20240105"}, {5, "TXFA4"}}};

TEST_F(FuturesFailingRecord, ListsSkipSinglesAndDetailsFail) {
    const LONG locks = QvModuleLockCount();
    ITSResult* orders = Answer(4, 3, {kOrder, kOrder, kOrder});
    FailingRecordResult second(orders, 1);
    ITSResultTFXQueryOrder* q = nullptr;
    QZLogClearCapture();
    ASSERT_EQ(QVPResult_TFXQueryOrder(&second, &q), 1);
    EXPECT_EQ(q->GetCount(), 2);
    EXPECT_EQ(Lines(), std::vector<std::string>{"8:CResultTFXQueryOrder::Init() GetRecord fail. [1]"});
    q->Release();
    orders->Release();

    ITSResult* ack = Answer(4, 1, {kOrder});
    FailingRecordResult first(ack, 0);
    ITSResultTFXOrder* o = nullptr;
    QZLogClearCapture();
    EXPECT_EQ(QVPResult_TFXNewOrder(&first, &o), 0);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"8:CResultTFXOrder::Init() GetRecord fail.",
                                        "8:QVPResult_TFXNewOrder() CResultTFXOrder::Init() Fail.  hr=00000000 "}));
    ack->Release();

    ITSResult* detail = Answer(4, 16, {kOrder});
    FailingRecordResult noOrder(detail, 0);
    ITSResultTFXQueryOrderDetail* d = nullptr;
    QZLogClearCapture();
    EXPECT_EQ(QVPResult_TFXQueryOrderDetail(&noOrder, &d), 0);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{
                  "8:CResultTFXQueryOrderDetail::Init() GetRecord fail.",
                  "8:QVPResult_TFXQueryOrderDetail() CResultTFXQueryOrderDetail::Init() Fail.  hr=00000000 "}));
    detail->Release();
    EXPECT_EQ(QvModuleLockCount(), locks);
}

}  // namespace
