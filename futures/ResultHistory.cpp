/*
 * Defines how the four history answers are read. Each has a field table, whose rows tie a field
 * number to a record member and a conversion, and a command pair that says which answer it belongs
 * to. History() joins the two with the class name into the traits row that the list class in the
 * header uses. The longer order table is also handed out on its own, for the order part of the
 * past-order detail rows.
 */
#include "futures/ResultHistory.h"

#include "core/model/CodeMaps.h"

namespace {

// Both order forms: F0 a date CheckDate accepts, F2 not empty.
#define HO QVP_TFX_HISORDER_REC
// Twenty-five rows, F0 to F24. Both symbols, F2 and F10, get the futures symbol conversion, but
// only F2 is marked as having to be filled.
const QvRecordField kHisOrderFields[] = {
    QV_FIELD_WITH(0, HO, nDate, Date),
    QV_FIELD_WITH(1, HO, nKind, Map, .map = MapOrderKindBack),
    QV_FIELD_WITH(2, HO, szStockID, SymbolFuture, .nonEmpty = true),
    QV_FIELD_WITH(3, HO, szF3, Text),
    QV_FIELD_WITH(4, HO, nF4, Int),
    QV_FIELD_WITH(5, HO, nF5, Int),
    QV_FIELD_WITH(6, HO, dF6, Double),
    QV_FIELD_WITH(7, HO, nF7, Int),
    QV_FIELD_WITH(8, HO, nF8, Int),
    QV_FIELD_WITH(9, HO, nF9, Int),
    QV_FIELD_WITH(10, HO, szStockID2, SymbolFuture),
    QV_FIELD_WITH(11, HO, szF11, Text),
    QV_FIELD_WITH(12, HO, nF12, Int),
    QV_FIELD_WITH(13, HO, szF13, Text),
    QV_FIELD_WITH(14, HO, nF14, Int),
    QV_FIELD_WITH(15, HO, nF15, Int),
    QV_FIELD_WITH(16, HO, szF16, Text),
    QV_FIELD_WITH(17, HO, nF17, Int),
    QV_FIELD_WITH(18, HO, nF18, Int),
    QV_FIELD_WITH(19, HO, bF19, TextIs, .arg = 0, .arg2 = 1, .text = "1"),
    QV_FIELD_WITH(20, HO, szF20, Text),
    QV_FIELD_WITH(21, HO, dF21, Double),
    QV_FIELD_WITH(22, HO, szF22, Text),
    QV_FIELD_WITH(23, HO, szF23, Text),
    QV_FIELD_WITH(24, HO, szF24, Text),
};
#undef HO

#define H2 QVP_TFX_HISORDER2_REC
// F0 to F24 repeat the shorter form row for row, with the same conversions, and F25 to F33 follow.
// The rows are written out again because they name another record type, so a change to one of the
// first twenty-five has to be weighed for both tables.
const QvRecordField kHisOrder2Fields[] = {
    QV_FIELD_WITH(0, H2, nDate, Date),
    QV_FIELD_WITH(1, H2, nKind, Map, .map = MapOrderKindBack),
    QV_FIELD_WITH(2, H2, szStockID, SymbolFuture, .nonEmpty = true),
    QV_FIELD_WITH(3, H2, szF3, Text),
    QV_FIELD_WITH(4, H2, nF4, Int),
    QV_FIELD_WITH(5, H2, nF5, Int),
    QV_FIELD_WITH(6, H2, dF6, Double),
    QV_FIELD_WITH(7, H2, nF7, Int),
    QV_FIELD_WITH(8, H2, nF8, Int),
    QV_FIELD_WITH(9, H2, nF9, Int),
    QV_FIELD_WITH(10, H2, szStockID2, SymbolFuture),
    QV_FIELD_WITH(11, H2, szF11, Text),
    QV_FIELD_WITH(12, H2, nF12, Int),
    QV_FIELD_WITH(13, H2, szF13, Text),
    QV_FIELD_WITH(14, H2, nF14, Int),
    QV_FIELD_WITH(15, H2, nF15, Int),
    QV_FIELD_WITH(16, H2, szF16, Text),
    QV_FIELD_WITH(17, H2, nF17, Int),
    QV_FIELD_WITH(18, H2, nF18, Int),
    QV_FIELD_WITH(19, H2, bF19, TextIs, .arg = 0, .arg2 = 1, .text = "1"),
    QV_FIELD_WITH(20, H2, szF20, Text),
    QV_FIELD_WITH(21, H2, dF21, Double),
    QV_FIELD_WITH(22, H2, szF22, Text),
    QV_FIELD_WITH(23, H2, szF23, Text),
    QV_FIELD_WITH(24, H2, szF24, Text),
    QV_FIELD_WITH(25, H2, szF25, Text),
    QV_FIELD_WITH(26, H2, szF26, Text),
    QV_FIELD_WITH(27, H2, szF27, Text),
    QV_FIELD_WITH(28, H2, szF28, Text),
    QV_FIELD_WITH(29, H2, nF29, Int),
    QV_FIELD_WITH(30, H2, nF30, Int),
    QV_FIELD_WITH(31, H2, dF31, Double),
    QV_FIELD_WITH(32, H2, nF32, Int),
    QV_FIELD_WITH(33, H2, nF33, Int),
};
#undef H2

#define HM QVP_TFX_HISMATCH_REC
// F0 is a plain Int here, so it does not go through the date check that F0 of the order tables
// has. The second symbol sits at F7, not F10.
const QvRecordField kHisMatchFields[] = {
    QV_FIELD_WITH(0, HM, nF0, Int),
    QV_FIELD_WITH(1, HM, nKind, Map, .map = MapOrderKindBack),
    QV_FIELD_WITH(2, HM, szStockID, SymbolFuture, .nonEmpty = true),
    QV_FIELD_WITH(3, HM, szF3, Text),
    QV_FIELD_WITH(4, HM, nF4, Int),
    QV_FIELD_WITH(5, HM, dF5, Double),
    QV_FIELD_WITH(6, HM, nF6, Int),
    QV_FIELD_WITH(7, HM, szStockID2, SymbolFuture),
    QV_FIELD_WITH(8, HM, szF8, Text),
    QV_FIELD_WITH(9, HM, nF9, Int),
    QV_FIELD_WITH(10, HM, dF10, Double),
    QV_FIELD_WITH(11, HM, nF11, Int),
    QV_FIELD_WITH(12, HM, szF12, Text),
    QV_FIELD_WITH(13, HM, nF13, Int),
    QV_FIELD_WITH(14, HM, dF14, Double),
    QV_FIELD_WITH(15, HM, dF15, Double),
    QV_FIELD_WITH(16, HM, szF16, Text),
    QV_FIELD_WITH(17, HM, szF17, Text),
    QV_FIELD_WITH(18, HM, szF18, Text),
    QV_FIELD_WITH(19, HM, szF19, Text),
    QV_FIELD_WITH(20, HM, nF20, Int),
    QV_FIELD_WITH(21, HM, szF21, Text),
    QV_FIELD_WITH(22, HM, szF22, Text),
    QV_FIELD_WITH(23, HM, szF23, Text),
};
#undef HM

#define HP QVP_TFX_HISPRIVILEGE_REC
// A checked date, one text and eleven doubles; this table has no symbol and no field that must be
// filled.
const QvRecordField kHisPrivilegeFields[] = {
    QV_FIELD_WITH(0, HP, nDate, Date),   QV_FIELD_WITH(1, HP, szF1, Text),    QV_FIELD_WITH(2, HP, dF2, Double),
    QV_FIELD_WITH(3, HP, dF3, Double),   QV_FIELD_WITH(4, HP, dF4, Double),   QV_FIELD_WITH(5, HP, dF5, Double),
    QV_FIELD_WITH(6, HP, dF6, Double),   QV_FIELD_WITH(7, HP, dF7, Double),   QV_FIELD_WITH(8, HP, dF8, Double),
    QV_FIELD_WITH(9, HP, dF9, Double),   QV_FIELD_WITH(10, HP, dF10, Double), QV_FIELD_WITH(11, HP, dF11, Double),
    QV_FIELD_WITH(12, HP, dF12, Double),
};
#undef HP

// One pair for each list. A second pair put in one of these arrays would go unread, since
// History() sets the pair count to 1.
const QvCmdPair kHisOrderPairs[] = {{4, 5}};
// The longer form answers to 36; its neighbour 37 belongs to the past-order detail in
// ResultDetails.cpp.
const QvCmdPair kHisOrder2Pairs[] = {{4, 36}};
const QvCmdPair kHisMatchPairs[] = {{4, 6}};
const QvCmdPair kHisPrivilegePairs[] = {{4, 22}};

// Builds a plain list row; members not named here, such as the detail and summary tables, keep
// their defaults. The row count has to be passed in because the table arrives as a bare pointer,
// which no longer knows its length.
constexpr QvResultTraits History(const char* name, const QvCmdPair* pairs, const QvRecordField* fields, int count) {
    return {.className = name,
            .pairs = pairs,
            .pairCount = 1,
            .createText = "Holding",
            .fields = fields,
            .fieldCount = count};
}

}  // namespace

// The table itself is local to this file, so other files reach it through this pointer. It holds a
// constant address and is therefore set before any startup code runs, which lets the detail traits
// in ResultDetails.cpp copy it then.
const QvRecordField* const kTFXHisOrder2Fields = kHisOrder2Fields;
// Thirty-four, for F0 to F33. It goes along with the pointer because users of the pointer cannot
// count the rows themselves.
const int kTFXHisOrder2FieldCount = QV_ROWS(kHisOrder2Fields);

// Class, pair and table must belong to the same record. All tables have the type QvRecordField, so
// the wrong one would still compile and then fill the wrong members.
const QvResultTraits kResultTFXHisOrderTraits =
    History(CResultTFXHisOrder::kClassName, kHisOrderPairs, kHisOrderFields, QV_ROWS(kHisOrderFields));
const QvResultTraits kResultTFXHisOrder2Traits =
    History(CResultTFXHisOrder2::kClassName, kHisOrder2Pairs, kHisOrder2Fields, QV_ROWS(kHisOrder2Fields));
const QvResultTraits kResultTFXHisMatchTraits =
    History(CResultTFXHisMatch::kClassName, kHisMatchPairs, kHisMatchFields, QV_ROWS(kHisMatchFields));
const QvResultTraits kResultTFXHisPrivilegeTraits =
    History(CResultTFXHisPrivilege::kClassName, kHisPrivilegePairs, kHisPrivilegeFields, QV_ROWS(kHisPrivilegeFields));
