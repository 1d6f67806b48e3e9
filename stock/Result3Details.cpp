// The order details (today's, past, SA), the SA history and the two order
// histories as traits rows. The detail classes read only answer record 0:
// its order is copied into one record per Detail row.
#include <cstring>

#include "core/model/CodeMaps.h"
#include "stock/Result3Classes.h"
#include "stock/ResultOrderLists.h"

namespace {

// ---- today's order details ----

#define OD QVP_QUERYORDERDETAIL_REC
// The order tables' offsets count from the start of the order record, so they fit a detail record
// only while order is its first member. Move it and the build stops here, instead of order rows
// writing over detail members.
static_assert(offsetof(OD, order) == 0);
// Field numbers start again at 0 because they count along a Detail row, not along the answer
// record: field 0 of a Detail row fills nDetail0, while field 0 of record 0 belongs to the order.
const QvRecordField kOrderDetailRows[] = {
    QV_FIELD_WITH(0, OD, nDetail0, Int),        QV_FIELD_WITH(1, OD, nDetail1, Int),
    QV_FIELD_WITH(2, OD, nDetail2, Int),        QV_FIELD_WITH(3, OD, nDetail3, Int),
    QV_FIELD_WITH(4, OD, nDetail4, Int),        QV_FIELD_WITH(5, OD, dDetail5, Double),
    QV_FIELD_WITH(6, OD, nDetail6, Int),        QV_FIELD_WITH(7, OD, szDetail7, TextIfSet),
    QV_FIELD_WITH(8, OD, szDetail8, Text),      QV_FIELD_WITH(9, OD, nDetail9, Int),
    QV_FIELD_WITH(10, OD, nDetail10, Int),      QV_FIELD_WITH(11, OD, nDetail11, Int),
};
#undef OD

// The order list's table fills the order part; F33 is not the detail's.
BOOL DropF33(const void*, ITSResultRecord*, void* out) {
    // The cast fits whether out is the detail record or just its order, as both start at one
    // address. The zero lasts only if no table row writes nF33 afterwards.
    static_cast<QVP_QUERYORDER_REC*>(out)->nF33 = 0;
    return TRUE;
}

// ---- the history order (second form), also the history detail's order ----

#define H2 QVP_HISORDER2_REC
// Two classes read this table, the history list and the history detail, so a changed row changes
// both. Field 5 must stay above field 8: the symbol's conversion is given the offset of nTT, which
// field 5 fills. The filter keys below name fields by number (8, 12, 0) and must follow any
// renumbering.
const QvRecordField kHisOrder2Fields[] = {
    QV_FIELD_WITH(0, H2, szOID, Text),
    QV_FIELD_WITH(1, H2, szF1, Text),
    QV_FIELD_WITH(2, H2, nDate, Date),
    QV_FIELD_WITH(3, H2, nF3, Int),
    QV_FIELD_WITH(4, H2, nF4, Int),
    QV_FIELD_WITH(5, H2, nTT, Map, .map = MapOrderCondBack),
    QV_FIELD_WITH(6, H2, nF6, Int),
    QV_FIELD_WITH(7, H2, nF7, Int),
    QV_FIELD_WITH(8, H2, szStockID, SymbolByTT, .nonEmpty = true, .arg = (int)offsetof(H2, nTT)),
    QV_FIELD_WITH(9, H2, nF9, Int),
    QV_FIELD_WITH(10, H2, dF10, Double),
    QV_FIELD_WITH(11, H2, nF11, Int),
    QV_FIELD_WITH(12, H2, szOrderNo, Text),
    QV_FIELD_WITH(13, H2, nF13, Int),
    QV_FIELD_WITH(14, H2, nF14, Int),
    QV_FIELD_WITH(15, H2, dF15, Double),
    QV_FIELD_WITH(16, H2, nF16, Int),
    QV_FIELD_WITH(17, H2, nF17, Int),
    QV_FIELD_WITH(18, H2, szF18, Text),
    QV_FIELD_WITH(19, H2, szF19, Text),
    QV_FIELD_WITH(20, H2, bF20, TextIs, .arg = 0, .arg2 = 1, .text = "1"),
    QV_FIELD_WITH(21, H2, szF21, Text),
    QV_FIELD_WITH(22, H2, szF22, Text),
    QV_FIELD_WITH(23, H2, nF23, Int),
    QV_FIELD_WITH(24, H2, szF24, Text),
    QV_FIELD_WITH(25, H2, nF25, Int),
    QV_FIELD_WITH(26, H2, nF26, Int),
    QV_FIELD_WITH(27, H2, szF27, TextIfSet),
};
// Symbol as converted, no second symbol, order number F12, OID F0.
const QvFilterKey kHisOrder2Keys[4] = {{8, QvConv::SymbolByTT, (int)offsetof(H2, nTT)}, {}, {12}, {0}};
#undef H2

#define HD QVP_QUERYHISORDERDETAIL_REC
// The order part here is filled by kHisOrder2Fields, whose offsets count from QVP_HISORDER2_REC,
// hence the same demand on the layout.
static_assert(offsetof(HD, order) == 0);
// Fields 0 to 10 convert as in kOrderDetailRows, but there is no field 11 here. The two tables
// still can't be shared, since each offset is measured in its own record type.
const QvRecordField kHisOrderDetailRows[] = {
    QV_FIELD_WITH(0, HD, nDetail0, Int),   QV_FIELD_WITH(1, HD, nDetail1, Int),
    QV_FIELD_WITH(2, HD, nDetail2, Int),   QV_FIELD_WITH(3, HD, nDetail3, Int),
    QV_FIELD_WITH(4, HD, nDetail4, Int),   QV_FIELD_WITH(5, HD, dDetail5, Double),
    QV_FIELD_WITH(6, HD, nDetail6, Int),   QV_FIELD_WITH(7, HD, szDetail7, TextIfSet),
    QV_FIELD_WITH(8, HD, szDetail8, Text), QV_FIELD_WITH(9, HD, nDetail9, Int),
    QV_FIELD_WITH(10, HD, nDetail10, Int),
};
#undef HD

// ---- SA history order, SA details ----

#define SH QVP_QUERYSAHISORDER_REC
// Read by both the SA history list and the SA history detail; the detail then blanks some of these
// members in ClearSAHisOrderPart, the list keeps them. Field 7 stands before field 10 because the
// symbol's conversion is given the offset of nTT.
const QvRecordField kSAHisOrderFields[] = {
    QV_FIELD_WITH(0, SH, szF0, Text),
    QV_FIELD_WITH(1, SH, nF1, Date),
    QV_FIELD_WITH(2, SH, szF2, Text),
    QV_FIELD_WITH(3, SH, nF3, Date),
    QV_FIELD_WITH(4, SH, nF4, Int),
    QV_FIELD_WITH(5, SH, nF5, DateOrZero),
    QV_FIELD_WITH(6, SH, nF6, Int),
    QV_FIELD_WITH(7, SH, nTT, Map, .map = MapOrderCondBack),
    QV_FIELD_WITH(8, SH, nF8, Int),
    QV_FIELD_WITH(9, SH, nF9, Int),
    QV_FIELD_WITH(10, SH, szStockID, SymbolByTT, .nonEmpty = true, .arg = (int)offsetof(SH, nTT)),
    QV_FIELD_WITH(11, SH, nF11, Int),
    QV_FIELD_WITH(12, SH, dF12, Double),
    QV_FIELD_WITH(13, SH, nF13, Int),
    QV_FIELD_WITH(14, SH, nF14, Int),
    QV_FIELD_WITH(15, SH, szF15, Text),
    QV_FIELD_WITH(16, SH, szF16, Text),
    QV_FIELD_WITH(17, SH, szF17, Text),
    QV_FIELD_WITH(18, SH, nF18, Int),
    QV_FIELD_WITH(19, SH, szF19, Text),
    QV_FIELD_WITH(20, SH, nF20, DateOrZero),
    QV_FIELD_WITH(21, SH, nF21, Int),
    QV_FIELD_WITH(22, SH, nF22, Int),
    QV_FIELD_WITH(23, SH, szF23, Text),
    QV_FIELD_WITH(24, SH, nF24, Int),
    QV_FIELD_WITH(25, SH, nF25, Int),
    QV_FIELD_WITH(26, SH, nF26, Int),
    QV_FIELD_WITH(27, SH, szF27, Text),
    QV_FIELD_WITH(28, SH, szF28, Text),
};
#undef SH

// The SA detail members, alike in both SA detail records.
#define QV_SA_DETAIL_ROWS(R)                                                                          \
    QV_FIELD_WITH(0, R, nDetail0, Int), QV_FIELD_WITH(1, R, nDetail1, Int),                           \
        QV_FIELD_WITH(2, R, nDetail2, Int), QV_FIELD_WITH(3, R, nDetail3, Int),                       \
        QV_FIELD_WITH(4, R, nDetail4, Int), QV_FIELD_WITH(5, R, nDetail5, Int),                       \
        QV_FIELD_WITH(6, R, szDetail6, Text), QV_FIELD_WITH(7, R, szDetail7, Text),                   \
        QV_FIELD_WITH(8, R, szDetail8, Text)
static_assert(offsetof(QVP_QUERYSAORDERDETAIL_REC, order) == 0);
static_assert(offsetof(QVP_QUERYSAHISORDERDETAIL_REC, order) == 0);
// The macro is expanded once per record type because the order parts in front may differ in size,
// which would shift nDetail0 and all that follows. The field numbers and conversions stay equal.
const QvRecordField kSAOrderDetailRows[] = {QV_SA_DETAIL_ROWS(QVP_QUERYSAORDERDETAIL_REC)};
const QvRecordField kSAHisOrderDetailRows[] = {QV_SA_DETAIL_ROWS(QVP_QUERYSAHISORDERDETAIL_REC)};
#undef QV_SA_DETAIL_ROWS

// The members the SA detail answers leave 0 in their order part.
BOOL ClearSAOrderPart(const void*, ITSResultRecord*, void* out) {
    // Works on the order part through the address it shares with the detail record. The order
    // list's own table is used unchanged for the detail, so whatever it put into these members has
    // to be wiped after it has run.
    QVP_QUERYSAORDER_REC& r = *static_cast<QVP_QUERYSAORDER_REC*>(out);
    r.nF14 = 0;
    // The whole array is cleared, not just its first character, so no tail of an earlier text
    // stays in the record handed on.
    memset(r.szF17, 0, sizeof r.szF17);
    memset(r.szF18, 0, sizeof r.szF18);
    r.nF23 = 0;
    r.nF24 = 0;
    return TRUE;
}
BOOL ClearSAHisOrderPart(const void*, ITSResultRecord*, void* out) {
    // Not interchangeable with ClearSAOrderPart: the history record numbers its members
    // differently, so the texts wiped here are F15 and F16 rather than F17 and F18, and the
    // numbers F20 and F21 rather than F23 and F24.
    QVP_QUERYSAHISORDER_REC& r = *static_cast<QVP_QUERYSAHISORDER_REC*>(out);
    r.nF14 = 0;
    memset(r.szF15, 0, sizeof r.szF15);
    memset(r.szF16, 0, sizeof r.szF16);
    r.nF20 = 0;
    r.nF21 = 0;
    return TRUE;
}

// ---- the history order (first form) ----

#define H1 QVP_HISORDER_REC
// Ends at field 19 on purpose: field 20 is read only under a condition and has its own table.
// Field 1 comes before field 2 so that nTT is filled when the symbol is converted.
const QvRecordField kHisOrderFields[] = {
    QV_FIELD_WITH(0, H1, nTDate, Date),
    QV_FIELD_WITH(1, H1, nTT, Map, .map = MapOrderCondBack),
    QV_FIELD_WITH(2, H1, szStockID, SymbolByTT, .nonEmpty = true, .arg = (int)offsetof(H1, nTT)),
    QV_FIELD_WITH(3, H1, nF3, Int),
    QV_FIELD_WITH(4, H1, nF4, Int),
    QV_FIELD_WITH(5, H1, nF5, Int),
    QV_FIELD_WITH(6, H1, dF6, Double),
    QV_FIELD_WITH(7, H1, nF7, Int),
    QV_FIELD_WITH(8, H1, szF8, Text),
    QV_FIELD_WITH(9, H1, nF9, Int),
    QV_FIELD_WITH(10, H1, nF10, Int),
    QV_FIELD_WITH(11, H1, szF11, Text),
    QV_FIELD_WITH(12, H1, nF12, Int),
    QV_FIELD_WITH(13, H1, nF13, Int),
    QV_FIELD_WITH(14, H1, bF14, TextIs, .arg = 0, .arg2 = 1, .text = "1"),
    QV_FIELD_WITH(15, H1, szF15, Text),
    QV_FIELD_WITH(16, H1, dF16, Double),
    QV_FIELD_WITH(17, H1, szF17, Text),
    QV_FIELD_WITH(18, H1, szF18, Text),
    QV_FIELD_WITH(19, H1, nF19, Int),
};
// A table of one row, so that ReadF20For9 can use the same field reader as the other rows and
// still decide per record whether it runs.
const QvRecordField kHisOrderF20[] = {QV_FIELD_WITH(20, H1, nF20, Int)};
#undef H1

// F20 belongs to the answer's own trade type "9" (not to nTT, which 5 and 6 also give).
BOOL ReadF20For9(const void*, ITSResultRecord* record, void* out) {
    // The raw text is fetched again because nTT already holds the mapped value, from which the
    // answer's own code can't be told. GetField may give null, and strcmp must not get that.
    const char* f1 = record->GetField(1);
    // The whole text must match: "9" reads field 20, while "5", "6" or "19" leave nF20 as it was
    // before this hook. The reader's result is not passed on, so a failure in field 20 does not
    // make the hook return FALSE.
    if (f1 && strcmp(f1, "9") == 0) QvApplyRecordFields(record, out, kHisOrderF20, QV_ROWS(kHisOrderF20));
    return TRUE;
}

// Four commands share one answer layout, and so one class; the plain and the by-date detail
// exports both build it.
const QvCmdPair kOrderDetailPairs[] = {{2, 14}, {2, 15}, {2, 47}, {2, 48}};
const QvCmdPair kHisOrderDetailPairs[] = {{2, 34}};
const QvCmdPair kSAOrderDetailPairs[] = {{2, 57}};
const QvCmdPair kSAHisOrderDetailPairs[] = {{2, 59}};
const QvCmdPair kSAHisOrderPairs[] = {{2, 60}};
const QvCmdPair kHisOrderPairs[] = {{2, 8}};
// Command 33 lists the orders and 34 above gives one order's detail. Both read their order with
// kHisOrder2Fields.
const QvCmdPair kHisOrder2Pairs[] = {{2, 33}};

}  // namespace

// The order parts reuse the tables of the order and SA order lists. Those
// rows are constant-initialised, so reading them here is safe at start-up.
const QvResultTraits kResultQueryOrderDetail = {
    .className = "CResultQueryOrderDetail", .pairs = kOrderDetailPairs, .pairCount = QV_ROWS(kOrderDetailPairs),
    .kind = QvPayload::Detail, .createText = "OrderRecord", .fields = kResultQueryOrderTraits.fields,
    .fieldCount = kResultQueryOrderTraits.fieldCount, .parse = DropF33, .detailFields = kOrderDetailRows,
    .detailFieldCount = QV_ROWS(kOrderDetailRows), .orderSize = sizeof(QVP_QUERYORDER_REC)};
// There is no parse hook, so the history detail keeps all that the order table reads. orderSize
// must name the record that .fields describes, here QVP_HISORDER2_REC, not the larger detail
// record.
const QvResultTraits kResultQueryHisOrderDetail = {
    .className = "CResultQueryHisOrderDetail", .pairs = kHisOrderDetailPairs,
    .pairCount = QV_ROWS(kHisOrderDetailPairs), .kind = QvPayload::Detail, .createText = "OrderRecord",
    .fields = kHisOrder2Fields, .fieldCount = QV_ROWS(kHisOrder2Fields), .detailFields = kHisOrderDetailRows,
    .detailFieldCount = QV_ROWS(kHisOrderDetailRows), .orderSize = sizeof(QVP_HISORDER2_REC)};
// Table pointer and row count are both taken from the SA order list's traits, so a row added there
// reaches this detail too. If it fills a member the detail should leave 0, ClearSAOrderPart needs
// it as well.
const QvResultTraits kResultQuerySAOrderDetail = {
    .className = "CResultQuerySAOrderDetail", .pairs = kSAOrderDetailPairs, .pairCount = QV_ROWS(kSAOrderDetailPairs),
    .kind = QvPayload::Detail, .createText = "OrderRecord", .fields = kResultQuerySAOrderTraits.fields,
    .fieldCount = kResultQuerySAOrderTraits.fieldCount, .parse = ClearSAOrderPart,
    .detailFields = kSAOrderDetailRows, .detailFieldCount = QV_ROWS(kSAOrderDetailRows),
    .orderSize = sizeof(QVP_QUERYSAORDER_REC)};
// Differs from the SA history list below in its Detail payload and in the hook that blanks part of
// the order; the order table is the same.
const QvResultTraits kResultQuerySAHisOrderDetail = {
    .className = "CResultQuerySAHisOrderDetail", .pairs = kSAHisOrderDetailPairs,
    .pairCount = QV_ROWS(kSAHisOrderDetailPairs), .kind = QvPayload::Detail, .createText = "OrderRecord",
    .fields = kSAHisOrderFields, .fieldCount = QV_ROWS(kSAHisOrderFields), .parse = ClearSAHisOrderPart,
    .detailFields = kSAHisOrderDetailRows, .detailFieldCount = QV_ROWS(kSAHisOrderDetailRows),
    .orderSize = sizeof(QVP_QUERYSAHISORDER_REC)};
const QvResultTraits kResultQuerySAHisOrder = {
    .className = "CResultQuerySAHisOrder", .pairs = kSAHisOrderPairs, .pairCount = QV_ROWS(kSAHisOrderPairs),
    .createText = "OrderRecord", .fields = kSAHisOrderFields, .fieldCount = QV_ROWS(kSAHisOrderFields)};
// fieldCount covers fields 0 to 19 and the hook adds field 20. No filter keys are set, which
// agrees with the export row, where this class takes no filter.
const QvResultTraits kResultHisOrder = {.className = "CResultHisOrder", .pairs = kHisOrderPairs,
                                        .pairCount = QV_ROWS(kHisOrderPairs), .fields = kHisOrderFields,
                                        .fieldCount = QV_ROWS(kHisOrderFields), .parse = ReadF20For9};
// The filter keys serve the host's QVP_FILTER_INFO, which the export hands to the object before
// Init.
const QvResultTraits kResultHisOrder2 = {.className = "CResultHisOrder2", .pairs = kHisOrder2Pairs,
                                         .pairCount = QV_ROWS(kHisOrder2Pairs), .fields = kHisOrder2Fields,
                                         .fieldCount = QV_ROWS(kHisOrder2Fields), .filterKeys = kHisOrder2Keys};
