/*
 * Turns futures order, match and odd-lot order answers into lists, and folds later updates into a
 * list already fetched. Loading goes through Init, where the frame reads the answer by a traits
 * row's fields; orders and matches also bring filter keys, the odd-lot list has none. Updating
 * goes through SetRecord and its variants, which decide whether a held record stands for the same
 * order or match. If one does, it is overwritten, else the update is inserted; a refused update
 * gives -1.
 */
#include "futures/ResultOrderLists.h"

#include "core/frame/Log.h"
#include "core/model/CodeMaps.h"

namespace {

#define ORD QVP_TFX_QUERYORDER_REC
// One row per field and in field order, F0 to F39. The order details read a shorter run of the
// same table, so a row put in the middle would shift where their count ends.
const QvRecordField kOrderFields[] = {
    QV_FIELD_WITH(0, ORD, nTDate, Date),
    QV_FIELD_WITH(1, ORD, szF1, Text),
    QV_FIELD_WITH(2, ORD, szOID, Text),
    QV_FIELD_WITH(3, ORD, szOrderNo, Text),
    QV_FIELD_WITH(4, ORD, nKind, Map, .map = MapOrderKindBack),
    QV_FIELD_WITH(5, ORD, szStockID, SymbolFuture, .nonEmpty = true),
    QV_FIELD_WITH(6, ORD, szF6, Text),
    QV_FIELD_WITH(7, ORD, nF7, Int),
    QV_FIELD_WITH(8, ORD, szStockID2, SymbolFuture),
    QV_FIELD_WITH(9, ORD, szF9, Text),
    QV_FIELD_WITH(10, ORD, nF10, Int),
    QV_FIELD_WITH(11, ORD, nF11, Int),
    QV_FIELD_WITH(12, ORD, dF12, Double),
    QV_FIELD_WITH(13, ORD, nF13, Int),
    QV_FIELD_WITH(14, ORD, nF14, Int),
    QV_FIELD_WITH(15, ORD, nF15, Int),
    QV_FIELD_WITH(16, ORD, nF16, Int),
    QV_FIELD_WITH(17, ORD, nF17, Int),
    QV_FIELD_WITH(18, ORD, nF18, Int),
    QV_FIELD_WITH(19, ORD, nF19, Int),
    QV_FIELD_WITH(20, ORD, nF20, Int),
    QV_FIELD_WITH(21, ORD, bF21, TextIs, .arg = 0, .arg2 = 1, .text = "1"),
    QV_FIELD_WITH(22, ORD, szF22, Text),
    QV_FIELD_WITH(23, ORD, szF23, Text),
    QV_FIELD_WITH(24, ORD, dF24, Double),
    QV_FIELD_WITH(25, ORD, nF25, Above0, .arg = 2, .arg2 = 1),
    QV_FIELD_WITH(26, ORD, nF26, Int),
    QV_FIELD_WITH(27, ORD, nF27, Int),
    QV_FIELD_WITH(28, ORD, nF28, Int),
    QV_FIELD_WITH(29, ORD, szF29, Text),
    QV_FIELD_WITH(30, ORD, szF30, Text),
    QV_FIELD_WITH(31, ORD, szF31, Text),
    QV_FIELD_WITH(32, ORD, dF32, Double),
    QV_FIELD_WITH(33, ORD, szF33, TextIfSet),
    QV_FIELD_WITH(34, ORD, nF34, Int),
    QV_FIELD_WITH(35, ORD, nF35, Int),
    QV_FIELD_WITH(36, ORD, dF36, Double),
    QV_FIELD_WITH(37, ORD, nF37, Int),
    QV_FIELD_WITH(38, ORD, nF38, Int),
    QV_FIELD_WITH(39, ORD, szF39, Text),
};
#undef ORD
// Both legs as converted, the order number F3 and the OID F2, uncapped.
const QvFilterKey kOrderKeys[4] = {{5, QvConv::SymbolFuture}, {8, QvConv::SymbolFuture}, {3}, {2}};

#define MAT QVP_TFX_QUERYMATCH_RECORD
// Shared so that the two match tables differ in F0 alone. F17 is read twice, as the number nF17
// and as the text szF17; the text is what SetRecord compares. A table thus holds 27 rows for 26
// fields, so a row's place is not its field number.
#define MATCH_FIELDS_AFTER_F0                                                                                          \
    QV_FIELD_WITH(1, MAT, nKind, Map, .map = MapOrderKindBack),                                                        \
        QV_FIELD_WITH(2, MAT, szStockID, SymbolFuture, .nonEmpty = true), QV_FIELD_WITH(3, MAT, szF3, Text),           \
        QV_FIELD_WITH(4, MAT, nF4, Int), QV_FIELD_WITH(5, MAT, nF5, Int), QV_FIELD_WITH(6, MAT, dF6, Double),          \
        QV_FIELD_WITH(7, MAT, nF7, Int), QV_FIELD_WITH(8, MAT, nF8, Int), QV_FIELD_WITH(9, MAT, nF9, Int),             \
        QV_FIELD_WITH(10, MAT, szStockID2, SymbolFuture), QV_FIELD_WITH(11, MAT, szF11, Text),                         \
        QV_FIELD_WITH(12, MAT, nF12, Int), QV_FIELD_WITH(13, MAT, dF13, Double), QV_FIELD_WITH(14, MAT, nF14, Int),    \
        QV_FIELD_WITH(15, MAT, szOrderNo, Text), QV_FIELD_WITH(16, MAT, nTime, Int),                                   \
        QV_FIELD_WITH(17, MAT, nF17, Int), QV_FIELD_WITH(17, MAT, szF17, Text), QV_FIELD_WITH(18, MAT, dF18, Double),  \
        QV_FIELD_WITH(19, MAT, dF19, Double), QV_FIELD_WITH(20, MAT, szF20, Text),                                     \
        QV_FIELD_WITH(21, MAT, szF21, Text), QV_FIELD_WITH(22, MAT, szF22, Text), QV_FIELD_WITH(23, MAT, szF23, Text), \
        QV_FIELD_WITH(24, MAT, szF24, TextIfSet, .arg = 3), QV_FIELD_WITH(25, MAT, szF25, Text)
// The list keeps a date CheckDate refuses; an order's matches do not.
const QvRecordField kMatchFields[] = {QV_FIELD_WITH(0, MAT, nDate, Int), MATCH_FIELDS_AFTER_F0};
const QvRecordField kOrderMatchFields[] = {QV_FIELD_WITH(0, MAT, nDate, Date), MATCH_FIELDS_AFTER_F0};
#undef MATCH_FIELDS_AFTER_F0
#undef MAT
// Both legs as converted, the order number F15, no OID: a filter with an OID passes no match.
const QvFilterKey kMatchKeys[4] = {{2, QvConv::SymbolFuture}, {10, QvConv::SymbolFuture}, {15}, {}};

#define IO QVP_TFX_QUERYIORDER_REC
// F33, F35 and F36 are missing on purpose: they hold several values in one text and are left to
// the compound hook. The number in the row, not its place in the table, names the field, so the
// 35th row reads F37.
const QvRecordField kIOrderFields[] = {
    QV_FIELD_WITH(0, IO, nDate, Date),
    QV_FIELD_WITH(1, IO, szF1, Text),
    QV_FIELD_WITH(2, IO, szOrderKey, Text),
    QV_FIELD_WITH(3, IO, nDate2, Date),
    QV_FIELD_WITH(4, IO, nKind, Map, .map = MapOrderKindBack),
    QV_FIELD_WITH(5, IO, szStockID, SymbolFuture, .nonEmpty = true),
    QV_FIELD_WITH(6, IO, szF6, Text),
    QV_FIELD_WITH(7, IO, nF7, Int),
    QV_FIELD_WITH(8, IO, szStockID2, SymbolFuture),
    QV_FIELD_WITH(9, IO, szF9, Text),
    QV_FIELD_WITH(10, IO, nF10, Int),
    QV_FIELD_WITH(11, IO, nF11, Int),
    QV_FIELD_WITH(12, IO, dF12, Double),
    QV_FIELD_WITH(13, IO, nF13, Int),
    QV_FIELD_WITH(14, IO, nF14, Int),
    QV_FIELD_WITH(15, IO, nF15, Int),
    QV_FIELD_WITH(16, IO, nF16, Int),
    QV_FIELD_WITH(17, IO, nF17, Int),
    QV_FIELD_WITH(18, IO, nF18, Int),
    QV_FIELD_WITH(19, IO, nF19, Int),
    QV_FIELD_WITH(20, IO, nF20, Int),
    QV_FIELD_WITH(21, IO, bF21, TextIs, .arg = 0, .arg2 = 1, .text = "1"),
    QV_FIELD_WITH(22, IO, szF22, Text),
    QV_FIELD_WITH(23, IO, szF23, Text),
    QV_FIELD_WITH(24, IO, dF24, Double),
    QV_FIELD_WITH(25, IO, nF25, Above0, .arg = 2, .arg2 = 1),
    QV_FIELD_WITH(26, IO, nF26, Int),
    QV_FIELD_WITH(27, IO, nF27, Int),
    QV_FIELD_WITH(28, IO, nF28, Int),
    QV_FIELD_WITH(29, IO, szF29, Text),
    QV_FIELD_WITH(30, IO, szF30, Text),
    QV_FIELD_WITH(31, IO, szF31, Text),
    QV_FIELD_WITH(32, IO, nDate3, Date),
    QV_FIELD_WITH(34, IO, bF34, Above0, .arg = 1, .arg2 = 0),
    QV_FIELD_WITH(37, IO, nF37, Int),
    QV_FIELD_WITH(38, IO, nF38, Int),
    QV_FIELD_WITH(39, IO, szF39, Text),
    QV_FIELD_WITH(40, IO, nF40, Int),
    QV_FIELD_WITH(41, IO, nF41, Int),
    QV_FIELD_WITH(42, IO, nF42, Int),
};
#undef IO

// F33 "hh:mm:ss;hh:mm:ss", F35 one or two "code|price" pairs, F36 "a|b".
#define IO QVP_TFX_QUERYIORDER_REC
// Offsets tell the hook where in the record the parts go. F35 may bring one pair or two, so both
// pairs have a use member of their own beside code and price.
const QvCompoundFields kIOrderCompounds = {
    .timeField = 33, .time1 = offsetof(IO, nTime1), .time2 = offsetof(IO, nTime2),
    .priceField = 35, .priceUse1 = offsetof(IO, bF35Pair1), .priceCode1 = offsetof(IO, nF35Pair1),
    .price1 = offsetof(IO, dF35Pair1), .priceUse2 = offsetof(IO, bF35Pair2), .priceCode2 = offsetof(IO, nF35Pair2),
    .price2 = offsetof(IO, dF35Pair2),
    .pairField = 36, .pairUse = offsetof(IO, bF36Pair), .pairA = offsetof(IO, nF36A), .pairB = offsetof(IO, nF36B),
};
#undef IO

// The unnamed namespace matters: the acknowledgements' source has tables named kOrderFields,
// kOrderPairs and kIOrderPairs too, with other contents.
const QvCmdPair kOrderPairs[] = {{4, 3}, {4, 44}, {4, 15}};
const QvCmdPair kMatchPairs[] = {{4, 4}};
const QvCmdPair kIOrderPairs[] = {{4, 33}, {4, 34}};

}  // namespace

// The arrays are private to this source, so other code gets a pointer, with the count beside it
// because a pointer does not carry the array's length.
const QvRecordField* const kTFXQueryOrderFields = kOrderFields;
const int kTFXQueryOrderFieldCount = QV_ROWS(kOrderFields);
// The table with the checked date goes out, not the one the match list itself uses.
const QvRecordField* const kTFXOrderMatchFields = kOrderMatchFields;
const int kTFXOrderMatchFieldCount = QV_ROWS(kOrderMatchFields);

const QvResultTraits kResultTFXQueryOrderTraits = {.className = CResultTFXQueryOrder::kClassName,
                                                   .pairs = kOrderPairs,
                                                   .pairCount = QV_ROWS(kOrderPairs),
                                                   .createText = "OrderRecord",
                                                   .fields = kOrderFields,
                                                   .fieldCount = QV_ROWS(kOrderFields),
                                                   .filterKeys = kOrderKeys};
const QvResultTraits kResultTFXQueryMatchTraits = {.className = CResultTFXQueryMatch::kClassName,
                                                   .pairs = kMatchPairs,
                                                   .pairCount = QV_ROWS(kMatchPairs),
                                                   .createText = "QVP_TFX_QUERYMATCH_RECORD",
                                                   .fields = kMatchFields,
                                                   .fieldCount = QV_ROWS(kMatchFields),
                                                   .filterKeys = kMatchKeys};
// No filter keys, in keeping with an Init that passes no filter. The parse hook adds the values
// that the field table leaves out.
const QvResultTraits kResultTFXQueryIOrderTraits = {.className = CResultTFXQueryIOrder::kClassName,
                                                    .pairs = kIOrderPairs,
                                                    .pairCount = QV_ROWS(kIOrderPairs),
                                                    .createText = "OrderRecord",
                                                    .fields = kIOrderFields,
                                                    .fieldCount = QV_ROWS(kIOrderFields),
                                                    .parse = QvCompoundFieldsHook<&kIOrderCompounds>};

// Looks for the held order the update belongs to: the trade date can rule a record out, then an
// equal OID decides, then the order number together with both legs.
int CResultTFXQueryOrder::SetRecord(const QVP_TFX_QUERYORDER_REC* pRec, int* pAdded) {
    if (!pRec) {
        if (pAdded) *pAdded = 0;
        // Index 0 is a good result, so a caller has to test for a negative value.
        return -1;
    }
    const QVP_TFX_QUERYORDER_REC& u = *pRec;
    // An update of another trade date is no candidate; the TS log says so for
    // each order passed over (a line that cannot be written stops nothing).
    auto match = [&u](const QVP_TFX_QUERYORDER_REC& old) noexcept {
        // The date rules a record out only if both dates are set and the update has an order
        // number. With a date of 0 on either side the test is skipped and the texts below decide.
        if (u.nTDate != 0 && old.nTDate != 0 && QvTextSet(u.szOrderNo) && u.nTDate != old.nTDate) {
            try {
                // The lambda is noexcept, so an exception leaving it would end the process; the
                // catch keeps a failed log line from doing that.
                g_TSLog(CQZLog::Trace).Write("nTDate  %d  nTempTDate  %d", u.nTDate, old.nTDate);
            } catch (...) {
            }
            return false;
        }
        // An equal OID settles it without a look at the legs. The test for a set OID comes first,
        // so that two orders without one are not taken for the same.
        if (QvTextSet(old.szOID) && QvSameText(old.szOID, u.szOID)) return true;
        // From here the held order number is needed; an empty one could otherwise equal an empty
        // number or OID in the update.
        if (!QvTextSet(old.szOrderNo)) return false;
        const bool legs = QvSameText(old.szStockID, u.szStockID) && QvSameText(old.szStockID2, u.szStockID2);
        // The held number may also equal the update's OID. A held order with number A12 and no OID
        // matches an update whose OID is A12 and whose number is empty, if both legs agree.
        return legs && (QvSameText(old.szOrderNo, u.szOrderNo) || QvSameText(old.szOrderNo, u.szOID));
    };
    return QvMergeRecord<&QVP_TFX_QUERYORDER_REC::nF13, &QVP_TFX_QUERYORDER_REC::nF14>(
        m_records, pRec, pAdded, match, [](const QVP_TFX_QUERYORDER_REC*) {});
}

int CResultTFXQueryMatch::SetRecord(const QVP_TFX_QUERYMATCH_RECORD* pRecord, int* pInserted) {
    // Cleared before the checks, so that the refused path below leaves 0 as well.
    if (pInserted) *pInserted = 0;
    // The order number is part of the identity tested below; without it, matches of different
    // orders could fall together.
    if (!pRecord || !QvTextSet(pRecord->szOrderNo)) return -1;
    const QVP_TFX_QUERYMATCH_RECORD& u = *pRecord;
    auto match = [&u](const QVP_TFX_QUERYMATCH_RECORD& old) {
        // Both legs, the order number and the F17 text must agree. Two matches of one order with
        // F17 "1" and "2" therefore stay apart, while a second "1" overwrites the first.
        return QvSameText(old.szStockID, u.szStockID) && QvSameText(old.szStockID2, u.szStockID2) &&
               QvSameText(old.szOrderNo, u.szOrderNo) && QvSameText(old.szF17, u.szF17);
    };
    return QvMergeRecord<&QVP_TFX_QUERYMATCH_RECORD::nDate, &QVP_TFX_QUERYMATCH_RECORD::nTime>(
        m_records, pRecord, pInserted, match, [](const QVP_TFX_QUERYMATCH_RECORD*) {});
}

namespace {

using IOrderList = QvOwnedRecords<QVP_TFX_QUERYIORDER_REC>;

// Overwrite the first record with the order key alone (byKey) or with the
// three texts, else insert in descending (nF13, nF14) order.
int UpdateIOrder(IOrderList& list, const char* stock, const char* stock2, const char* key, bool keyOnly,
                 const QVP_TFX_QUERYIORDER_REC& rec) {
    return QvUpdateOrInsert<&QVP_TFX_QUERYIORDER_REC::nF13, &QVP_TFX_QUERYIORDER_REC::nF14>(
        list, rec, [&](const QVP_TFX_QUERYIORDER_REC& old) {
            // The key is compared in both modes. With keyOnly the two symbols are not looked at,
            // so callers pass empty ones; without it, a record with the same key but another leg
            // is passed over.
            return QvTextIs(old.szOrderKey, key) &&
                   (keyOnly || (QvTextIs(old.szStockID, stock) && QvTextIs(old.szStockID2, stock2)));
        });
}

// A record's own text, read within its width.
template <size_t N>
CString Own(const char (&member)[N]) {
    // A member that fills its whole array has no closing zero, so the length is bounded by the
    // array and the CString copy supplies the terminator. The temporary lives until the
    // UpdateIOrder call it is passed to has returned.
    return CString(member, (int)QvMemberLength(member));
}

}  // namespace

// A key given by the caller is matched together with the two symbols given. Without one, the
// record's own key is matched alone and the symbol arguments go unused. SetRecord2 has it the
// other way round.
int CResultTFXQueryIOrder::SetRecord(const char* szStockID, const char* szStockID2, const char* szOrderKey,
                                     const QVP_TFX_QUERYIORDER_REC* pRecord) {
    if (!pRecord) return -1;
    // Making a text can throw, and this is called through a COM interface, which exceptions must
    // not cross; a failure ends in the -1 below, as does a call where neither key is set.
    try {
        if (szOrderKey && *szOrderKey)
            return UpdateIOrder(m_records, szStockID, szStockID2, szOrderKey, false, *pRecord);
        if (QvTextSet(pRecord->szOrderKey))
            return UpdateIOrder(m_records, "", "", Own(pRecord->szOrderKey), true, *pRecord);
    } catch (...) {
    }
    return -1;
}

// A key given by the caller is matched alone here; without one, the record's own key and symbols
// are matched together. Say a record with key K7 and legs A and B meets a held K7 with legs A and
// C: passing K7 overwrites the held one, passing an empty key leaves it alone and, if nothing else
// matches, inserts the update.
int CResultTFXQueryIOrder::SetRecord2(const char* szOrderKey, const QVP_TFX_QUERYIORDER_REC* pRecord) {
    if (!pRecord) return -1;
    try {
        if (szOrderKey && *szOrderKey) return UpdateIOrder(m_records, "", "", szOrderKey, true, *pRecord);
        if (QvTextSet(pRecord->szOrderKey))
            return UpdateIOrder(m_records, Own(pRecord->szStockID), Own(pRecord->szStockID2), Own(pRecord->szOrderKey),
                                false, *pRecord);
    } catch (...) {
    }
    return -1;
}
