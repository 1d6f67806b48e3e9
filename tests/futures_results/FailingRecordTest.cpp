// Answers whose GetRecord fails at one index: a list skips that record with
// its line, the single records and the details fail as a whole.
#include <string>
#include <vector>

#include "FuturesResultKit.h"
#include "frame/FailingRecordResult.h"

using namespace qvfut;

namespace {

using qvframe::FailingRecordResult;

// Wraps a good answer in FailingRecordResult, which fails GetRecord at one chosen index, so the
// failure comes from the read and not from the record's contents.
class FuturesFailingRecord : public FuturesResultTest {};

// Parses as a listed order, so a skipped record can only be due to the failed read.
const Rec kOrder{{{0, "20240105"}, {2, "20240105"}, {5, "TXFA4"}}};

TEST_F(FuturesFailingRecord, ListsSkipSinglesAndDetailsFail) {
    const LONG locks = QvModuleLockCount();
    ITSResult* orders = Answer(4, 3, {kOrder, kOrder, kOrder});
    // The middle of three records: a count of 2 shows that the list went on to the last record
    // after the failure.
    FailingRecordResult second(orders, 1);
    ITSResultTFXQueryOrder* q = nullptr;
    QZLogClearCapture();
    ASSERT_EQ(QVPResult_TFXQueryOrder(&second, &q), 1);
    EXPECT_EQ(q->GetCount(), 2);
    EXPECT_EQ(Lines(), std::vector<std::string>{"8:CResultTFXQueryOrder::Init() GetRecord fail. [1]"});
    q->Release();
    orders->Release();

    ITSResult* ack = Answer(4, 1, {kOrder});
    // Index 0 is the one record that a single result reads, so there is nothing left to build
    // from.
    FailingRecordResult first(ack, 0);
    ITSResultTFXOrder* o = nullptr;
    QZLogClearCapture();
    EXPECT_EQ(QVPResult_TFXNewOrder(&first, &o), 0);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"8:CResultTFXOrder::Init() GetRecord fail.",
                                        "8:QVPResult_TFXNewOrder() CResultTFXOrder::Init() Fail.  hr=00000000 "}));
    ack->Release();

    ITSResult* detail = Answer(4, 16, {kOrder});
    // Record 0 holds the order that the detail rows share; without it the whole answer is refused,
    // although the class returns a list.
    FailingRecordResult noOrder(detail, 0);
    ITSResultTFXQueryOrderDetail* d = nullptr;
    QZLogClearCapture();
    EXPECT_EQ(QVPResult_TFXQueryOrderDetail(&noOrder, &d), 0);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{
                  "8:CResultTFXQueryOrderDetail::Init() GetRecord fail.",
                  "8:QVPResult_TFXQueryOrderDetail() CResultTFXQueryOrderDetail::Init() Fail.  hr=00000000 "}));
    detail->Release();
    // Covers the success and both failures: no object, wrapper or answer may still hold the
    // module.
    EXPECT_EQ(QvModuleLockCount(), locks);
}

}  // namespace
