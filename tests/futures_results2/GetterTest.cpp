// The open-interest class behind a synchronous getter: a request of (4, 47)
// to the simulator, its answer parsed and filtered by the class.
#include <cstring>
#include <string>
#include <vector>

#include "QVProxy2.h"
#include "futures/ResultPositions.h"
#include "futures_results2/FuturesKit.h"
#include "request/RequestTestUtil.h"

namespace {

// Runs the open-interest getter from start to finish against the simulator. The test fills the ID
// table, scripts an answer of three records, and calls the getter once without a filter and once
// with one, comparing the legs that come back. Teardown empties the ID table before the base class
// tears down, so no entries reach the next test.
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
    // The legs go out in trading form and are expected in platform form: TXFA4 comes back as
    // TXF01.F through the table set above.
    Scenario().SetAnswer(4, 47, qvres2::Answer({rec("TXFA4", ""), rec("TXFA4", "MXFA4"), rec("MXFA4", "")}));
    QVP_ACCOUNT_INFO account = qvreq::Account("U1", "T1");
    QVP_TFX_QUERYOI_INFO info{};
    QVP_FILTER_INFO filter{};
    // The second leg left empty is no wildcard: the TXF01.F/MXF01.F record is dropped too.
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
        // The extra parentheses keep the comma between the template arguments from splitting the
        // macro's argument.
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
    // Read after both rounds, so a module lock kept by either call would show up here.
    EXPECT_EQ(QvModuleLockCount(), locks);
}

}  // namespace
