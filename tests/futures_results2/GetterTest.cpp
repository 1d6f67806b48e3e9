// The open-interest getter: a request of (4, 47) to the simulator, its answer
// parsed and filtered by the class.
#include <cstring>
#include <string>
#include <vector>

#include "QVProxy2.h"
#include "futures/ResultPositions.h"
#include "futures_results2/FuturesKit.h"
#include "request/RequestTestUtil.h"

namespace {

class FuturesOIGetter : public qvreq::RequestTest {
protected:
    void TearDown() override {
        VXResetIDTable();
        qvreq::RequestTest::TearDown();
    }
};

const QvGetterSpec kOIGetter = {.request = {.name = "QVPGet_TestOI", .cmd = 4, .subCmd = 47}};

TEST_F(FuturesOIGetter, ReturnsTheParsedAndFilteredRecords) {
    static const VXIDEntry ids[] = {{3, "TXF01.F", "TXFA4"}, {3, "MXF01.F", "MXFA4"}};
    ASSERT_EQ(1, VXSetIDTable(ids, 2));
    auto rec = [](const char* id, const char* id2) { return qvfut2::Fields(48, {{0, "1"}, {1, id}, {4, id2}}); };
    Scenario().SetAnswer(4, 47, qvres2::Answer({rec("TXFA4", ""), rec("TXFA4", "MXFA4"), rec("MXFA4", "")}));
    QVP_ACCOUNT_INFO account = qvreq::Account("U1", "T1");
    QVP_TFX_QUERYOI_INFO info{};
    QVP_FILTER_INFO filter{};
    strcpy(filter.szStockID, "TXF01.F");
    const LONG locks = QvModuleLockCount();
    const struct {
        QVP_FILTER_INFO* filter;
        std::vector<std::string> legs;
    } cases[] = {
        {nullptr, {"TXF01.F/", "TXF01.F/MXF01.F", "MXF01.F/"}},
        {&filter, {"TXF01.F/"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter ? "filtered" : "all");
        ITSResultTFXQueryOI* out = nullptr;
        ASSERT_EQ((QvRunGetter<CResultTFXQueryOI, ITSResultTFXQueryOI>(kOIGetter, ts_, &account, &info, &out,
                                                                       c.filter)),
                  1);
        std::vector<std::string> legs;
        for (int i = 0; i < out->GetCount(); ++i)
            legs.push_back(std::string(out->GetRecord(i)->szStockID) + "/" + out->GetRecord(i)->szStockID2);
        EXPECT_EQ(legs, c.legs);
        EXPECT_EQ(out->GetRecord(0)->nKind, 6);
        EXPECT_EQ(out->Release(), 0u);
        const std::string xml = Scenario().LastRequest()->xml;
        EXPECT_NE(xml.find("SubCmd='47'"), std::string::npos) << xml;
    }
    EXPECT_EQ(QvModuleLockCount(), locks);
}

TEST_F(FuturesOIGetter, TheExportSendsItsRecordAndRefusesWhatFails) {
    Scenario().SetAnswer(4, 47, qvres2::Answer({qvfut2::Fields(48, {{0, "1"}, {1, "ZZZ"}})}));
    QVP_ACCOUNT_INFO account = qvreq::Account("U1", "T1");
    QVP_TFX_QUERYOI_INFO info{};
    info.nArg = 7;
    info.bUseCache = 1;
    info.nExecDelayTime = 250;
    info.bQtOI = 1;  // read by the asynchronous query only
    const LONG locks = QvModuleLockCount();
    ITSResultTFXQueryOI* out = nullptr;
    ASSERT_EQ(QVPGet_TFXQueryOI(ts_, &account, &info, &out, nullptr), 1);
    EXPECT_EQ(out->GetCount(), 1);
    EXPECT_EQ(out->Release(), 0u);
    const std::string xml = Scenario().LastRequest()->xml;
    EXPECT_NE(xml.find("<Request Cmd='4' SubCmd='47' UseCache='1' ExecDelayTime='250'>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<Parameters Count='1' ExCount='0'><P0>7</P0></Parameters>"), std::string::npos) << xml;

    const struct {
        const char* what;
        std::string answer;
        bool nullAccount;
        const char* line;
    } refusals[] = {
        {"null account", qvres2::Answer({}), true, "QVPGet_TFXQueryOI() SetAccountInfo Fail.  hr=80070057 "},
        {"code 5", qvres2::Answer({}, "", nullptr, 5), false, "QVPGet_TFXQueryOI() Error ResultCode=5"},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.what);
        Scenario().SetAnswer(4, 47, c.answer);
        QZLogClearCapture();
        ITSResultTFXQueryOI* kept = reinterpret_cast<ITSResultTFXQueryOI*>(0x42);
        EXPECT_EQ(QVPGet_TFXQueryOI(ts_, c.nullAccount ? nullptr : &account, &info, &kept, nullptr), 0);
        EXPECT_EQ(kept, reinterpret_cast<ITSResultTFXQueryOI*>(0x42));
        bool found = false;
        for (const std::string& l : qvfut2::Lines()) found = found || l == c.line;
        EXPECT_TRUE(found) << c.line;
    }
    ITSResultTFXQueryOI* none = nullptr;
    EXPECT_EQ(QVPGet_TFXQueryOI(nullptr, &account, &info, &none, nullptr), 0);
    EXPECT_EQ(QVPGet_TFXQueryOI(ts_, &account, nullptr, &none, nullptr), 0);
    EXPECT_EQ(QVPGet_TFXQueryOI(ts_, &account, &info, nullptr, nullptr), 0);
    EXPECT_EQ(QvModuleLockCount(), locks);
}

}  // namespace
