/*
 * Describes by table how futures acknowledgements become records. A field table ties an answer's
 * field number to a record member and a conversion, a pair table holds a class's command pairs,
 * and a traits row joins both to the class name. The result classes hand their row to
 * QvResultInit, which fills the one embedded record or, for a multi-order, a list. Multi-order
 * items go through a parse hook instead, which calls the exported item parser.
 */
#include "futures/ResultOrderAcks.h"

#include "stock/ResultOrderAcks.h"

namespace {

#define ORD QVP_TFX_ORDER_REC
// Shares its first five members with kMultiOrderHead at field numbers three lower: nDate is F2
// here and F5 there. The flag and error texts have no row there, since an item keeps its status
// and errors outside the order record.
const QvRecordField kOrderFields[] = {
    QV_FIELD_WITH(0, ORD, bF0, FirstChar, .nonEmpty = true, .arg = '1'),
    QV_FIELD_WITH(1, ORD, szF1, Text),
    QV_FIELD_WITH(2, ORD, nDate, Date),
    QV_FIELD_WITH(3, ORD, szF3, Text),
    QV_FIELD_WITH(4, ORD, nF4, Int),
    QV_FIELD_WITH(5, ORD, bOK, IntIs, .arg = 1),
    QV_FIELD_WITH(6, ORD, szErrCode, Text),
    QV_FIELD_WITH(7, ORD, szErrMsg, Text),
};
// A taken multi-order item's acknowledgement, three fields on.
const QvRecordField kMultiOrderHead[] = {
    QV_FIELD_WITH(3, ORD, bF0, FirstChar, .nonEmpty = true, .arg = '1'),
    QV_FIELD_WITH(4, ORD, szF1, Text),
    QV_FIELD_WITH(5, ORD, nDate, Date),
    QV_FIELD_WITH(6, ORD, szF3, Text),
    QV_FIELD_WITH(7, ORD, nF4, Int),
};
#undef ORD

const QvRecordField kClosedPosFields[] = {
    QV_FIELD_WITH(0, QVP_TFX_CLOSEDPOS_REC, bOK, IntIs, .arg = 1),
    QV_FIELD_WITH(1, QVP_TFX_CLOSEDPOS_REC, szErrCode, Text),
    QV_FIELD_WITH(2, QVP_TFX_CLOSEDPOS_REC, szErrMsg, Text),
};
// The combination order's row below reuses this table, whose offsets are those of the closing
// record, so the error text has to lie at the same place in both. A layout change that moves it in
// one alone stops the build.
static_assert(offsetof(QVP_TFX_CLOSEDPOS_REC, szErrMsg) == offsetof(QVP_TFX_COMORDER_REC, szErrMsg));

const QvRecordField kWithdrawFields[] = {
    QV_FIELD_WITH(0, QVP_TFX_WITHDRAW_REC, nF0, Int),
    QV_FIELD_WITH(1, QVP_TFX_WITHDRAW_REC, szF1, Text),
};
// The same rule for the withdrawal table, which the cancellation's row shares.
static_assert(offsetof(QVP_TFX_WITHDRAW_REC, szF1) == offsetof(QVP_TFX_WITHDRAWCANCEL_REC, szF1));

// Adapter from the frame's untyped hook to the typed parser. The cast is unchecked, so the hook
// belongs on a row whose items are QVP_TFX_MULTIORDER_REC.
BOOL ParseMultiOrderItem(const void*, ITSResultRecord* record, void* out) {
    return ParseTFXMultiOrderItem(record, *static_cast<QVP_TFX_MULTIORDER_REC*>(out));
}

const QvCmdPair kOrderPairs[] = {{4, 1}, {4, 2}, {4, 48}};
const QvCmdPair kComOrderPairs[] = {{4, 50}};
const QvCmdPair kClosedPosPairs[] = {{4, 54}};
const QvCmdPair kIOrderPairs[] = {{4, 32}};
const QvCmdPair kWithdrawPairs[] = {{4, 13}};
const QvCmdPair kWithdrawCancelPairs[] = {{4, 14}};
const QvCmdPair kMultiOrderPairs[] = {{4, 10}, {4, 11}};

constexpr QvResultTraits Single(const char* name, const QvCmdPair* pairs, int count, const QvRecordField* fields,
                                int fieldCount) {
    return {.className = name,
            .pairs = pairs,
            .pairCount = count,
            .kind = QvPayload::Single,
            .fields = fields,
            .fieldCount = fieldCount};
}

}  // namespace

BOOL ParseTFXMultiOrderItem(ITSResultRecord* record, QVP_TFX_MULTIORDER_REC& item) {
    // The head's offsets count from the start of the order record, so its fields are written into
    // item.order and not into item itself.
    static const QvOrderItemForm kForm = {kMultiOrderHead, QV_ROWS(kMultiOrderHead), true};
    return QvParseOrderItem(record, kForm, &item.order, item.nStatus, item.strErrCode, item.strErrMsg);
}

const QvResultTraits kResultTFXOrderTraits =
    Single(CResultTFXOrder::kClassName, kOrderPairs, QV_ROWS(kOrderPairs), kOrderFields, QV_ROWS(kOrderFields));
const QvResultTraits kResultTFXComOrderTraits =
    Single(CResultTFXComOrder::kClassName, kComOrderPairs, QV_ROWS(kComOrderPairs), kClosedPosFields,
           QV_ROWS(kClosedPosFields));
const QvResultTraits kResultTFXClosedPosTraits =
    Single(CResultTFXClosedPos::kClassName, kClosedPosPairs, QV_ROWS(kClosedPosPairs), kClosedPosFields,
           QV_ROWS(kClosedPosFields));
// The odd-lot acknowledgement reads the stock I-order's three fields.
const QvResultTraits kResultTFXIOrderTraits = Single(CResultTFXIOrder::kClassName, kIOrderPairs, QV_ROWS(kIOrderPairs),
                                                     kResultIOrderTraits.fields, kResultIOrderTraits.fieldCount);
const QvResultTraits kResultTFXWithdrawTraits = Single(
    CResultTFXWithdraw::kClassName, kWithdrawPairs, QV_ROWS(kWithdrawPairs), kWithdrawFields, QV_ROWS(kWithdrawFields));
const QvResultTraits kResultTFXWithdrawCancelTraits =
    Single(CResultTFXWithdrawCancel::kClassName, kWithdrawCancelPairs, QV_ROWS(kWithdrawCancelPairs), kWithdrawFields,
           QV_ROWS(kWithdrawFields));
// Written out rather than built by Single: the payload is a list of items filled by the hook, so
// the row has no field table.
const QvResultTraits kResultTFXMultiOrderTraits = {.className = CResultTFXMultiOrder::kClassName,
                                                   .pairs = kMultiOrderPairs,
                                                   .pairCount = QV_ROWS(kMultiOrderPairs),
                                                   .kind = QvPayload::Items,
                                                   .createText = "Order",
                                                   .parse = ParseMultiOrderItem};
