// Gains: two record lists and the detail rows of the Info element.
#include "stock/Result2Fields.h"
#include "stock/Result2Lists.h"

namespace {

using GA = QVP_GAINS_REC;
// The trade type at position 5 is read before the symbol at position 2, since the symbol's
// conversion looks up nTT in the record being filled. With the two swapped, the symbol would be
// converted by an nTT not yet set.
const QvRecordField kGainsFields[] = {
    QV2_DATE(0, GA, nTDate), QV2_TEXT(1, GA, szF1),  QV2_TT(5, GA),         QV2_SYMBOL_BY_TT(2, GA),
    QV2_TEXT(3, GA, szStockName), QV2_TEXT(4, GA, szF4), QV2_INT(6, GA, nF6), QV2_INT(7, GA, nF7),
    QV2_INT(8, GA, nF8),     QV2_DBL(9, GA, dF9),    QV2_DBL(10, GA, dF10), QV2_DBL(11, GA, dF11),
    QV2_DBL(12, GA, dF12),   QV2_DBL(13, GA, dF13),  QV2_DBL(14, GA, dF14), QV2_TEXT(15, GA, szF15),
};

// The symbol as the answer gives it.
using UG = QVP_UNGAINS_REC;
// The symbol may stand before the trade type here because Text does not use nTT. A change to
// QV2_SYMBOL_BY_TT would mean moving the QV2_TT entry ahead of it. An empty symbol still fails the
// record.
const QvRecordField kUnGainsFields[] = {
    QV2_INT(0, UG, nF0),   QV_FIELD_WITH(1, UG, szStockID, Text, .nonEmpty = true),
    QV2_TEXT(2, UG, szStockName), QV2_TT(3, UG), QV2_INT(4, UG, nF4), QV2_INT(5, UG, nF5),
    QV2_INT(6, UG, nF6),   QV2_INT(7, UG, nF7),   QV2_INT(8, UG, nF8),   QV2_DBL(9, UG, dF9),
    QV2_DBL(10, UG, dF10), QV2_TEXT(11, UG, szF11), QV2_DBL(12, UG, dF12), QV2_DBL(13, UG, dF13),
    QV2_DBL(14, UG, dF14), QV2_DBL(15, UG, dF15), QV2_INT(16, UG, nF16), QV2_INT(17, UG, nF17),
    QV2_INT(18, UG, nF18), QV2_DBL(19, UG, dF19), QV2_DBL(20, UG, dF20), QV2_DBL(21, UG, dF21),
    QV2_DBL(22, UG, dF22), QV2_DBL(23, UG, dF23), QV2_DBL(24, UG, dF24), QV2_DBL(25, UG, dF25),
    QV2_DBL(26, UG, dF26), QV2_DBL(27, UG, dF27), QV2_DBL(28, UG, dF28), QV2_DBL(29, UG, dF29),
    QV2_DBL(30, UG, dF30), QV2_DBL(31, UG, dF31),
};

// No date test on TDate; the symbol unconverted.
using UD = QVP_UNGAINS_DETAIL_REC;
// Attributes are found by name, so their order in the element doesn't matter, but XML names are
// case-sensitive. TDate and StockID must be present; the five amounts may be missing.
const QvXmlField kUnGainsDetailRow[] = {
    QV_XATTR_REQUIRED("TDate", UD, nTDate, LeadInt), QV_XATTR_REQUIRED("StockID", UD, szStockID, Text),
    QV2_XDBL("UnQty", UD, dUnQty), QV2_XDBL("Price", UD, dPrice), QV2_XDBL("Cost", UD, dCost),
    QV2_XDBL("Loss1", UD, dLoss1), QV2_XDBL("Loss2", UD, dLoss2),
};

// The second numbers don't follow the order of the tables: 26, 24, then 25.
QV2_PAIR(kGainsPair, 26);
QV2_PAIR(kUnGainsPair, 24);
QV2_PAIR(kUnGainsDetailPair, 25);

}  // namespace

const QvResultTraits kResultGains = {
    .className = "CResultGains", .pairs = kGainsPair, .pairCount = 1, .createText = "QVP_GAINS_REC",
    .fields = kGainsFields, .fieldCount = QV_ROWS(kGainsFields),
};
const QvResultTraits kResultUnGains = {
    .className = "CResultUnGains", .pairs = kUnGainsPair, .pairCount = 1, .createText = "QVP_UNGAINS_REC",
    .fields = kUnGainsFields, .fieldCount = QV_ROWS(kUnGainsFields),
};
// There is no record table here, as the rows are taken from the elements at infoRows, and
// infoRequired makes the Info part a condition.
const QvResultTraits kResultUnGainsDetail = {
    .className = "CResultUnGainsDetail", .pairs = kUnGainsDetailPair, .pairCount = 1,
    .info = QvInfoForm::Only, .infoRequired = true, .infoRows = "/Info/Data/Row",
    .nodeFields = kUnGainsDetailRow, .nodeFieldCount = QV_ROWS(kUnGainsDetailRow),
};
