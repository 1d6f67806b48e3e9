// The sign-string forms over the trading-object library itself.
#include <string>

#include <gtest/gtest.h>

#include "core/model/QVAppSignContext.h"
#include "platform/qvobj/QVObj.h"
#include "platform/qvobj/QVObjSim.h"
#include "tests/signstrings/SignTestKit.h"

namespace {

// Builds sign strings through CQVAppSignContext on the simulated trading library, so the IP and
// the lot sizes in the text come from the scenario a test sets up. The scenario is shared by the
// whole process and is therefore reset before and after each test.
class QVAppSignContextTest : public ::testing::Test {
protected:
    void SetUp() override { QvSim::QvSimScenario().Reset(); }
    void TearDown() override { QvSim::QvSimScenario().Reset(); }
};

TEST_F(QVAppSignContextTest, FormsReadTheLibrarysIPAndUnitSizes) {
    Clock2024 clock;
    // The trailing blank and line end must be gone in the signed text.
    QvSim::QvSimScenario().SetLocalIP("192.168.0.9 \r\n");
    // TXO has its own size, so the text carries 50, not the default 7.
    QvSim::QvSimScenario().SetLotSize("TXO", "50");
    QvSim::QvSimScenario().SetDefaultLotSize("7");
    CCQVApp app;
    CQVAppSignContext ctx(&app);
    QVP_ACCOUNT_INFO account = Account();
    auto p = Ps(11, {{2, "TXO17000A4"}, {3, "2"}, {4, "0"}, {5, "95"}, {6, "1"}, {7, "1"}, {8, "x"}, {9, ""}});
    ConvertOutcome r = RunConvert(&ctx, 1, 4, 1, p, List({"e0", "TXO", "OTHER"}), &account);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.text, "|0012345|N|50|202401|1|95|S|L|1|17000|C|x|f|192.168.0.9|" + std::string(kIdentDigest) +
                          "|creator1|e0|");
    EXPECT_STREQ(LocalIPText(&ctx), "192.168.0.9");

    QvSim::QvSimScenario().SetLotSizeObjNull(true);
    r = RunConvert(&ctx, 1, 4, 1, p, List({"e0", "TXO"}), &account);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, CParamConverter::FormRefused);

    CQVAppSignContext none(nullptr);
    EXPECT_FALSE(none.OpenLotSizes());
    EXPECT_STREQ(none.GetLocalIP(), "");
}

}  // namespace
