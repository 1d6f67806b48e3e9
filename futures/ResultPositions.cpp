/*
 * Joins the field tables of the futures position answers to the option rows of
 * ResultPositionMoneyTraits.h and exports the finished kTFX rows at the end. A finished row is a
 * copy, so the shared option rows stay as they are. The two open-interest rows also get filter
 * keys, and the closed-position detail row gets a hook that reads a nested block of rows after the
 * record's own fields. The copying happens at start-up, so another source's static initialiser
 * must not count on these rows being filled.
 */
#include "futures/ResultPositions.h"

#include "core/model/CodeMaps.h"
#include "futures/ResultPositionMoneyTraits.h"

namespace {

// Both open-interest forms read F0 to F36 alike; only the first goes on to
// F47 (its QV_ROWS). The second symbol may be empty.
#define OI QVP_TFX_OI_REC
// One row per field in field order, 48 in total. The second form uses the first 37, so a row added
// or dropped before F37 changes what that form reads; a new field belongs at the end.
const QvRecordField kOIFields[] = {
    QV_FIELD_WITH(0, OI, nKind, Map, .map = MapOrderKindBack),
    QV_FIELD_WITH(1, OI, szStockID, SymbolFuture, .nonEmpty = true),
    QV_FIELD_WITH(2, OI, szF2, Text),
    QV_FIELD_WITH(3, OI, nF3, Int),
    QV_FIELD_WITH(4, OI, szStockID2, SymbolFuture),
    QV_FIELD_WITH(5, OI, szF5, Text),
    QV_FIELD_WITH(6, OI, nF6, Int),
    QV_FIELD_WITH(7, OI, nF7, Int),
    QV_FIELD_WITH(8, OI, dF8, Double),
    QV_FIELD_WITH(9, OI, dF9, Double),
    QV_FIELD_WITH(10, OI, dF10, Double),
    QV_FIELD_WITH(11, OI, dF11, Double),
    QV_FIELD_WITH(12, OI, nF12, Int),
    QV_FIELD_WITH(13, OI, nF13, Int),
    QV_FIELD_WITH(14, OI, dF14, Double),
    QV_FIELD_WITH(15, OI, dF15, Double),
    QV_FIELD_WITH(16, OI, dF16, Double),
    QV_FIELD_WITH(17, OI, dF17, Double),
    QV_FIELD_WITH(18, OI, nF18, Int),
    QV_FIELD_WITH(19, OI, dF19, Double),
    QV_FIELD_WITH(20, OI, dF20, Double),
    QV_FIELD_WITH(21, OI, szF21, Text),
    QV_FIELD_WITH(22, OI, szF22, Text),
    QV_FIELD_WITH(23, OI, szF23, Text),
    QV_FIELD_WITH(24, OI, nF24, Int),
    QV_FIELD_WITH(25, OI, nF25, Int),
    QV_FIELD_WITH(26, OI, nF26, Int),
    QV_FIELD_WITH(27, OI, nF27, Int),
    QV_FIELD_WITH(28, OI, nF28, Int),
    QV_FIELD_WITH(29, OI, nF29, Int),
    QV_FIELD_WITH(30, OI, nF30, Int),
    QV_FIELD_WITH(31, OI, szF31, Text),
    QV_FIELD_WITH(32, OI, szF32, Text),
    QV_FIELD_WITH(33, OI, dF33, Double),
    QV_FIELD_WITH(34, OI, nF34, Int),
    QV_FIELD_WITH(35, OI, szF35, Text),
    QV_FIELD_WITH(36, OI, szF36, Text),
    QV_FIELD_WITH(37, OI, szF37, Text),
    QV_FIELD_WITH(38, OI, nF38, Int),
    QV_FIELD_WITH(39, OI, dF39, Double),
    QV_FIELD_WITH(40, OI, nF40, Int),
    QV_FIELD_WITH(41, OI, dF41, Double),
    QV_FIELD_WITH(42, OI, szF42, Text),
    QV_FIELD_WITH(43, OI, szF43, Text),
    QV_FIELD_WITH(44, OI, szF44, Text),
    QV_FIELD_WITH(45, OI, szF45, Text),
    QV_FIELD_WITH(46, OI, szF46, Text),
    QV_FIELD_WITH(47, OI, szF47, Text),
};
#undef OI
constexpr int kOI2FieldCount = 37;  // F0 to F36

// The filter sees the two converted legs; the order number and the OID are
// always empty, so a filter on either keeps nothing.
const QvFilterKey kOIKeys[] = {{1, QvConv::SymbolFuture}, {4, QvConv::SymbolFuture}, {}, {}};

#define MY QVP_TFX_MYOI_REC
// The second leg sits in F3 here, against F4 in the open-interest table. It has no nonEmpty, so a
// position with a single leg is accepted.
const QvRecordField kMyOIFields[] = {
    QV_FIELD_WITH(0, MY, nKind, Map, .map = MapOrderKindBack),
    QV_FIELD_WITH(1, MY, szStockID, SymbolFuture, .nonEmpty = true),
    QV_FIELD_WITH(2, MY, szF2, Text),
    QV_FIELD_WITH(3, MY, szStockID2, SymbolFuture),
    QV_FIELD_WITH(4, MY, szF4, Text),
};
#undef MY

// F0 to F27 of both closed-position classes; only the plain one refuses an
// empty first symbol.
#define CO QVP_TFX_CLOSEDOI_REC
// The argument sets nonEmpty of F3 alone; the second leg in F19 may be empty in both tables.
#define CLOSED_OI_FIELDS(symbolRequired)                                                   \
    QV_FIELD_WITH(0, CO, nKind, Map, .map = MapOrderKindBack), QV_FIELD_WITH(1, CO, nF1, Int), \
        QV_FIELD_WITH(2, CO, nF2, Int),                                                    \
        QV_FIELD_WITH(3, CO, szStockID, SymbolFuture, .nonEmpty = (symbolRequired)),       \
        QV_FIELD_WITH(4, CO, nF4, Int), QV_FIELD_WITH(5, CO, nF5, Int), QV_FIELD_WITH(6, CO, dF6, Double), \
        QV_FIELD_WITH(7, CO, szF7, Text), QV_FIELD_WITH(8, CO, dF8, Double), QV_FIELD_WITH(9, CO, dF9, Double), \
        QV_FIELD_WITH(10, CO, dF10, Double), QV_FIELD_WITH(11, CO, dF11, Double),          \
        QV_FIELD_WITH(12, CO, dF12, Double), QV_FIELD_WITH(13, CO, szF13, Text),           \
        QV_FIELD_WITH(14, CO, szF14, Text), QV_FIELD_WITH(15, CO, szF15, Text),            \
        QV_FIELD_WITH(16, CO, nF16, Int), QV_FIELD_WITH(17, CO, dF17, Double),             \
        QV_FIELD_WITH(18, CO, nF18, Int), QV_FIELD_WITH(19, CO, szStockID2, SymbolFuture), \
        QV_FIELD_WITH(20, CO, szF20, Text), QV_FIELD_WITH(21, CO, nF21, Int),              \
        QV_FIELD_WITH(22, CO, szF22, Text), QV_FIELD_WITH(23, CO, szF23, Text),            \
        QV_FIELD_WITH(24, CO, szF24, Text), QV_FIELD_WITH(25, CO, szF25, Text),            \
        QV_FIELD_WITH(26, CO, szF26, Text), QV_FIELD_WITH(27, CO, nF27, Int)
const QvRecordField kClosedOIFields[] = {CLOSED_OI_FIELDS(true)};
// The offsets are those of QVP_TFX_CLOSEDOI_REC, though the hook below takes the same record as a
// CTFXClosedOIRecord, so that type has to start with the plain record.
const QvRecordField kClosedOIDetailFields[] = {CLOSED_OI_FIELDS(false)};
#undef CLOSED_OI_FIELDS
#undef CO

#define CD QVP_TFX_CLOSEDOI_DETAIL_REC
// Fields of one nested Detail row, with offsets into its own record type. ReadClosedOIRows hands
// this table over directly; it is in no traits row.
const QvRecordField kClosedOIRowFields[] = {
    QV_FIELD_WITH(0, CD, nF0, Int),   QV_FIELD_WITH(1, CD, szF1, Text),     QV_FIELD_WITH(2, CD, szF2, Text),
    QV_FIELD_WITH(3, CD, nF3, Int),   QV_FIELD_WITH(4, CD, dF4, Double),    QV_FIELD_WITH(5, CD, szF5, Text),
    QV_FIELD_WITH(6, CD, szF6, Text), QV_FIELD_WITH(7, CD, nF7, Int),       QV_FIELD_WITH(8, CD, nF8, Int),
    QV_FIELD_WITH(9, CD, szF9, Text), QV_FIELD_WITH(10, CD, dF10, Double),  QV_FIELD_WITH(11, CD, dF11, Double),
};
#undef CD

#define PS QVP_TFX_POSITIONSUM_REC
// F0 to F22. The first symbol, in F1, must be set; the second, in F13, may be empty.
const QvRecordField kPositionSumFields[] = {
    QV_FIELD_WITH(0, PS, nKind, Map, .map = MapOrderKindBack),
    QV_FIELD_WITH(1, PS, szStockID, SymbolFuture, .nonEmpty = true),
    QV_FIELD_WITH(2, PS, szF2, Text),
    QV_FIELD_WITH(3, PS, nF3, Int),
    QV_FIELD_WITH(4, PS, nF4, Int),
    QV_FIELD_WITH(5, PS, nF5, Int),
    QV_FIELD_WITH(6, PS, nF6, Int),
    QV_FIELD_WITH(7, PS, nF7, Int),
    QV_FIELD_WITH(8, PS, nF8, Int),
    QV_FIELD_WITH(9, PS, nF9, Int),
    QV_FIELD_WITH(10, PS, nF10, Int),
    QV_FIELD_WITH(11, PS, dF11, Double),
    QV_FIELD_WITH(12, PS, dF12, Double),
    QV_FIELD_WITH(13, PS, szStockID2, SymbolFuture),
    QV_FIELD_WITH(14, PS, szF14, Text),
    QV_FIELD_WITH(15, PS, nF15, Int),
    QV_FIELD_WITH(16, PS, nF16, Int),
    QV_FIELD_WITH(17, PS, dF17, Double),
    QV_FIELD_WITH(18, PS, dF18, Double),
    QV_FIELD_WITH(19, PS, dF19, Double),
    QV_FIELD_WITH(20, PS, szF20, Text),
    QV_FIELD_WITH(21, PS, dF21, Double),
    QV_FIELD_WITH(22, PS, dF22, Double),
};
#undef PS

// After the fields: the record's Detail rows into its own block. FALSE only
// when the block cannot be had; the record then goes, released like any.
BOOL ReadClosedOIRows(const void*, ITSResultRecord* record, void* out) {
    // The cast is unchecked, so this hook belongs on a row whose records are CTFXClosedOIRecord.
    auto* rec = static_cast<CTFXClosedOIRecord*>(out);
    // Owns the rows until the read has succeeded. On the FALSE path they are freed here, and the
    // record's two detail members are not touched.
    std::unique_ptr<QVP_TFX_CLOSEDOI_DETAIL_REC[]> block;
    int count = 0;
    if (!QvReadDetailBlock(CResultTFXQueryClosedOIDetail::kClassName, record, kClosedOIRowFields,
                           QV_ROWS(kClosedOIRowFields), block, count))
        return FALSE;
    // From here the record holds the block, which has to be freed with delete[]. Pointer and count
    // are set together, so they agree whenever the hook returns TRUE.
    rec->pDetail = block.release();
    rec->nDetailCount = count;
    return TRUE;
}

// Both forms can share the filter keys, since the legs these name, F1 and F4, lie within the
// shorter form's 37 fields.
QvResultTraits OpenInterest(const QvResultTraits& row, int fieldCount) {
    // Works on a copy, so setting the keys leaves the option row unchanged.
    QvResultTraits t = QvWithFields(row, kOIFields, fieldCount);
    t.filterKeys = kOIKeys;
    return t;
}

// A record without a fetch is skipped with the line without an index; one
// that cannot be allocated, or whose block cannot, is written as a failed
// parse, also without an index.
QvResultTraits ClosedOIWithRows() {
    // Starts from a row made by List, which does not set stopOnGetRecord, so a failed fetch costs
    // that one record and not the rest of the answer.
    QvResultTraits t = QvWithFields(kResultTFXQueryClosedOIDetailTraits, kClosedOIDetailFields,
                                    QV_ROWS(kClosedOIDetailFields));
    t.getRecordIndexed = false;
    t.parseIndexed = false;
    t.createLine = "::Init() ParseRecord fail.";
    t.parse = ReadClosedOIRows;
    return t;
}

}  // namespace

// The first form takes the whole table, F0 to F47, where the next row stops after F36.
const QvResultTraits kTFXQueryOI = OpenInterest(kResultTFXQueryOITraits, QV_ROWS(kOIFields));
const QvResultTraits kTFXQueryOI2 = OpenInterest(kResultTFXQueryOI2Traits, kOI2FieldCount);
const QvResultTraits kTFXQueryMyOI = QvWithFields(kResultTFXQueryMyOITraits, kMyOIFields, QV_ROWS(kMyOIFields));
const QvResultTraits kTFXQueryClosedOI =
    QvWithFields(kResultTFXQueryClosedOITraits, kClosedOIFields, QV_ROWS(kClosedOIFields));
const QvResultTraits kTFXQueryClosedOIDetail = ClosedOIWithRows();
const QvResultTraits kTFXPositionSum =
    QvWithFields(kResultTFXPositionSumTraits, kPositionSumFields, QV_ROWS(kPositionSumFields));
