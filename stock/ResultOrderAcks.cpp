/*
 * Describes the answers to order, execute and cancel requests as traits rows. Single answers are
 * read straight from a field table into one record. Multi-item answers carry no field table: a
 * parse hook casts the item and passes its head, flag and error texts to QvParseOrderItem together
 * with the form to read. Two constexpr builders fill the traits that differ only in name, command
 * pairs or hook.
 */
#include "stock/ResultOrderAcks.h"

#include <cstring>

#include "platform/time/qvtime.h"

namespace {

// Fields 5 to 7 carry the outcome: bOK is set by comparing field 5 as a number with 1, and the
// error code and message follow it.
const QvRecordField kOrderFields[] = {
    QV_FIELD_WITH(0, QVP_ORDER_REC, bF0, FirstChar, .nonEmpty = true, .arg = '1'),
    QV_FIELD_WITH(1, QVP_ORDER_REC, szF1, Text),
    QV_FIELD_WITH(2, QVP_ORDER_REC, nDate, Date),
    QV_FIELD_WITH(3, QVP_ORDER_REC, szF3, Text),
    QV_FIELD_WITH(4, QVP_ORDER_REC, nF4, Int),
    QV_FIELD_WITH(5, QVP_ORDER_REC, bOK, IntIs, .arg = 1),
    QV_FIELD_WITH(6, QVP_ORDER_REC, szErrCode, Text),
    QV_FIELD_WITH(7, QVP_ORDER_REC, szErrMsg, Text),
    QV_FIELD_WITH(8, QVP_ORDER_REC, nF8, Int),
};

// An accepted multi-order item's head, three fields on.
const QvRecordField kMultiOrderHead[] = {
    QV_FIELD_WITH(3, QVP_ORDER_REC, bF0, FirstChar, .nonEmpty = true, .arg = '1'),
    QV_FIELD_WITH(4, QVP_ORDER_REC, szF1, Text),
    QV_FIELD_WITH(5, QVP_ORDER_REC, nDate, Date),
    QV_FIELD_WITH(6, QVP_ORDER_REC, szF3, Text, .nonEmpty = true),
    QV_FIELD_WITH(7, QVP_ORDER_REC, nF4, Int),
};

// Shared by the five classes built with IOrderAck, so a change to a row reaches all of them.
const QvRecordField kIOrderFields[] = {
    QV_FIELD_WITH(0, QVP_IORDER_REC, nResult, Int),
    QV_FIELD_WITH(1, QVP_IORDER_REC, szOrderKey, Text),
    QV_FIELD_WITH(2, QVP_IORDER_REC, nDate, Date),
};
// The rows of kIOrderFields moved by three, so nResult goes from field 0 to field 3 and nDate from
// 2 to 5.
const QvRecordField kIMultiCancelHead[] = {
    QV_FIELD_WITH(3, QVP_IORDER_REC, nResult, Int),
    QV_FIELD_WITH(4, QVP_IORDER_REC, szOrderKey, Text),
    QV_FIELD_WITH(5, QVP_IORDER_REC, nDate, Date),
};

// The item's status F0: empty or "0" accepts it and fills its head; the
// success field F8 then decides, an item it refuses showing F9 and F10.
const QvOrderItemForm kMultiOrderItem = {kMultiOrderHead, QV_ROWS(kMultiOrderHead), true};
// Besides its head table, this form differs from the one above in the last flag, so the two can't
// be swapped.
const QvOrderItemForm kIMultiCancelItem = {kIMultiCancelHead, QV_ROWS(kIMultiCancelHead), false};

BOOL ParseMultiOrderItem(const void*, ITSResultRecord* record, void* out) {
    QVP_MULTIORDER_REC& item = *static_cast<QVP_MULTIORDER_REC*>(out);
    // The item's members are passed one by one so that one reader can serve both item types. Its
    // result is returned unchanged and becomes the hook's own.
    return QvParseOrderItem(record, kMultiOrderItem, &item.head, item.bOK, item.strErrCode, item.strErrMsg);
}

BOOL ParseIMultiCancelItem(const void*, ITSResultRecord* record, void* out) {
    // The SA multi-cancel traits use this hook too, so their list must also hold
    // QVP_IMULTICANCELORDER_REC items, or the cast would write through the wrong layout.
    QVP_IMULTICANCELORDER_REC& item = *static_cast<QVP_IMULTICANCELORDER_REC*>(out);
    return QvParseOrderItem(record, kIMultiCancelItem, &item.head, item.bOK, item.strErrCode, item.strErrMsg);
}

// New and changed orders are answered alike, so both exports build CResultOrder.
const QvCmdPair kOrderPairs[] = {{2, 1}, {2, 2}};
const QvCmdPair kMultiOrderPairs[] = {{2, 10}, {2, 12}};
const QvCmdPair kIOrderPairs[] = {{2, 28}};
const QvCmdPair kIExePairs[] = {{2, 31}, {4, 38}};
const QvCmdPair kIOrderCancelPairs[] = {{2, 32}, {4, 39}};
const QvCmdPair kSAOrderSetPairs[] = {{2, 54}};
const QvCmdPair kSAOrderCancelPairs[] = {{2, 55}};
const QvCmdPair kIMultiCancelPairs[] = {{2, 35}, {4, 40}};
const QvCmdPair kSAMultiCancelPairs[] = {{2, 56}};

// The count is passed in because the array arrives as a plain pointer. Only pointers are stored,
// so name and pairs must outlive the traits, as literals and namespace-scope arrays do.
constexpr QvResultTraits IOrderAck(const char* name, const QvCmdPair* pairs, int count) {
    return {.className = name,
            .pairs = pairs,
            .pairCount = count,
            .kind = QvPayload::Single,
            .fields = kIOrderFields,
            .fieldCount = QV_ROWS(kIOrderFields)};
}

// With no .fields set, the hook has to fill the whole item.
constexpr QvResultTraits MultiAck(const char* name, const QvCmdPair* pairs, int count,
                                  BOOL (*parse)(const void*, ITSResultRecord*, void*)) {
    return {.className = name,
            .pairs = pairs,
            .pairCount = count,
            .kind = QvPayload::Items,
            .createText = "Order",
            .parse = parse};
}

}  // namespace

const QvResultTraits kResultOrderTraits = {.className = CResultOrder::kClassName,
                                           .pairs = kOrderPairs,
                                           .pairCount = QV_ROWS(kOrderPairs),
                                           .kind = QvPayload::Single,
                                           .fields = kOrderFields,
                                           .fieldCount = QV_ROWS(kOrderFields)};
const QvResultTraits kResultMultiOrderTraits =
    MultiAck("CResultMultiOrder", kMultiOrderPairs, QV_ROWS(kMultiOrderPairs), ParseMultiOrderItem);
const QvResultTraits kResultIMultiCancelOrderTraits = MultiAck(
    "CResultIMultiCancelOrder", kIMultiCancelPairs, QV_ROWS(kIMultiCancelPairs), ParseIMultiCancelItem);
// Takes the same hook as the row above; only the name and the command pair differ.
const QvResultTraits kResultSAMultiCancelOrderTraits = MultiAck(
    "CResultSAMultiCancelOrder", kSAMultiCancelPairs, QV_ROWS(kSAMultiCancelPairs), ParseIMultiCancelItem);
const QvResultTraits kResultIOrderTraits = IOrderAck("CResultIOrder", kIOrderPairs, QV_ROWS(kIOrderPairs));
const QvResultTraits kResultIExeTraits = IOrderAck("CResultIExe", kIExePairs, QV_ROWS(kIExePairs));
const QvResultTraits kResultIOrderCancelTraits =
    IOrderAck("CResultIOrderCancel", kIOrderCancelPairs, QV_ROWS(kIOrderCancelPairs));
const QvResultTraits kResultSAOrderSetTraits =
    IOrderAck("CResultSAOrderSet", kSAOrderSetPairs, QV_ROWS(kSAOrderSetPairs));
const QvResultTraits kResultSAOrderCancelTraits =
    IOrderAck("CResultSAOrderCancel", kSAOrderCancelPairs, QV_ROWS(kSAOrderCancelPairs));
