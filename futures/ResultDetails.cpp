/*
 * Describes how three kinds of futures answer become records: the two detail lists, where each row
 * holds an order and a detail part, and the order with its matches. The work is mostly data, as
 * field tables and command pairs are gathered into traits rows that the result frame reads. The
 * list classes have no reading code of their own here. Only the order-match class does, in an Init
 * that keeps the server time before it hands the answer to the frame.
 */
#include "futures/ResultDetails.h"

#include "futures/ResultOrderLists.h"

namespace {

// The row's own fields; the history row has the first eighteen, 16 bytes on.
#define DETAIL_FIELDS_TO_F17(DET)                                                                                      \
    QV_FIELD_WITH(0, DET, nF0, Int), QV_FIELD_WITH(1, DET, nF1, Int), QV_FIELD_WITH(2, DET, nF2, Int),                 \
        QV_FIELD_WITH(3, DET, nF3, Int), QV_FIELD_WITH(4, DET, nF4, Int), QV_FIELD_WITH(5, DET, dF5, Double),          \
        QV_FIELD_WITH(6, DET, nF6, Int), QV_FIELD_WITH(7, DET, dF7, Double), QV_FIELD_WITH(8, DET, nF8, Int),          \
        QV_FIELD_WITH(9, DET, szF9, Text), QV_FIELD_WITH(10, DET, szF10, TextIfSet),                                   \
        QV_FIELD_WITH(11, DET, szF11, Text), QV_FIELD_WITH(12, DET, nF12, Int), QV_FIELD_WITH(13, DET, nF13, Int),     \
        QV_FIELD_WITH(14, DET, dF14, Double), QV_FIELD_WITH(15, DET, dF15, Double), QV_FIELD_WITH(16, DET, nF16, Int), \
        QV_FIELD_WITH(17, DET, nF17, Int)
// Twenty rows: F0 to F17 from the macro, then the two that only this record has. The macro takes
// the record type because the same member names lie at other offsets in the history record.
const QvRecordField kDetailFields[] = {
    DETAIL_FIELDS_TO_F17(QVP_TFX_QUERYORDERDETAIL_REC),
    QV_FIELD_WITH(18, QVP_TFX_QUERYORDERDETAIL_REC, nF18, Int),
    QV_FIELD_WITH(19, QVP_TFX_QUERYORDERDETAIL_REC, dF19, Double),
};
// Stops at F17. A row added to the macro lands in both tables, so a field found in one record only
// belongs in that record's own table.
const QvRecordField kHisDetailFields[] = {DETAIL_FIELDS_TO_F17(QVP_TFX_QUERYHISORDERDETAIL_REC)};
#undef DETAIL_FIELDS_TO_F17
// The order parts sit at the start of the rows, so their field tables apply as they are.
static_assert(offsetof(QVP_TFX_QUERYORDERDETAIL_REC, order) == 0);
// With a member placed before the order, the order tables would fill the wrong bytes of each row,
// so the build stops here instead.
static_assert(offsetof(QVP_TFX_QUERYHISORDERDETAIL_REC, order) == 0);

// Answers to all four commands are read with the same order and detail tables.
const QvCmdPair kOrderDetailPairs[] = {{4, 16}, {4, 17}, {4, 45}, {4, 46}};
const QvCmdPair kHisOrderDetailPairs[] = {{4, 37}};
// Init tests for the same two subcommands by hand, so a pair added here has to be added there too,
// or its server time stays empty.
const QvCmdPair kOrderMatchPairs[] = {{4, 18}, {4, 19}};

}  // namespace

// The order of a detail answer is read up to F38: its szF39 stays empty.
const QvResultTraits kResultTFXQueryOrderDetailTraits = {.className = CResultTFXQueryOrderDetail::kClassName,
                                                         .pairs = kOrderDetailPairs,
                                                         .pairCount = QV_ROWS(kOrderDetailPairs),
                                                         .kind = QvPayload::Detail,
                                                         .createText = "OrderRecord",
                                                         .fields = kTFXQueryOrderFields,
                                                         .fieldCount = kTFXQueryOrderFieldCount - 1,
                                                         .detailFields = kDetailFields,
                                                         .detailFieldCount = QV_ROWS(kDetailFields),
                                                         .orderSize = sizeof(QVP_TFX_QUERYORDER_REC)};
// Takes the order table from ResultHistory.cpp, uncut, so F0 to F33 are all read. Any change to
// that table changes these detail rows as well.
const QvResultTraits kResultTFXQueryHisOrderDetailTraits = {.className = CResultTFXQueryHisOrderDetail::kClassName,
                                                            .pairs = kHisOrderDetailPairs,
                                                            .pairCount = QV_ROWS(kHisOrderDetailPairs),
                                                            .kind = QvPayload::Detail,
                                                            .createText = "OrderRecord",
                                                            .fields = kTFXHisOrder2Fields,
                                                            .fieldCount = kTFXHisOrder2FieldCount,
                                                            .detailFields = kHisDetailFields,
                                                            .detailFieldCount = QV_ROWS(kHisDetailFields),
                                                            .orderSize = sizeof(QVP_TFX_HISORDER2_REC)};
// The order from the summary (all forty fields, no filter), the matches with their date checked.
const QvResultTraits kResultTFXQueryOrderMatchTraits = {.className = CResultTFXQueryOrderMatch::kClassName,
                                                        .pairs = kOrderMatchPairs,
                                                        .pairCount = QV_ROWS(kOrderMatchPairs),
                                                        .createText = "QVP_TFX_QUERYMATCH_RECORD",
                                                        .fields = kTFXOrderMatchFields,
                                                        .fieldCount = kTFXOrderMatchFieldCount,
                                                        .summaryFields = kTFXQueryOrderFields,
                                                        .summaryFieldCount = kTFXQueryOrderFieldCount,
                                                        .summaryMissing = QvSummaryMissing::ByQueryType};

// Fills the time, the order and the matches in one call; the return value is that of QvResultInit
// alone.
BOOL CResultTFXQueryOrderMatch::Init(ITSResult* result, int nMode) {
    // A null result or a code other than 0 skips only the server time. The frame is still called
    // below and decides the outcome.
    if (result && result->GetCode() == 0) {
        int cmd = 0, sub = 0;
        result->GetCmd(&cmd, &sub);
        // Command 4 with 18 or 19 passes; an answer for 4 and 16, say, leaves the time empty.
        if (cmd == 4 && (sub == 18 || sub == 19)) m_strServerTime = result->GetServerTime();
    }
    // The matches go to m_records and the order to m_order. The time is already stored by now, so
    // it may be set even when this call fails.
    return QvResultInit(kResultTFXQueryOrderMatchTraits, result, this, m_records, nullptr, &m_order, nMode);
}
