// Caveats: rows of the Info element when the answer has one, else records.
#include "stock/Result2Fields.h"
#include "stock/Result2Lists.h"

namespace {

using CV = QVP_CAVEATOR_REC;
// Keyed by number, 0 to 14. This table and kCaveatorRow fill the same 15 members, so a member
// added to one needs its entry in the other, or it is filled from one form of answer and not the
// other.
const QvRecordField kCaveatorFields[] = {
    QV2_INT(0, CV, nDate),      QV2_SYMBOL(1, CV),          QV2_TEXT(2, CV, szStockName),
    QV2_TEXT(3, CV, szWay),     QV2_INT(4, CV, nDate1),     QV2_INT(5, CV, nDate2),
    QV2_INT(6, CV, nQty1),      QV2_INT(7, CV, nQty2),      QV2_TEXT(8, CV, szReason),
    QV2_TEXT(9, CV, szMark),    QV2_INT(10, CV, nStockType), QV2_DBL(11, CV, dPrepayRate),
    QV_FIELD_OPT(12, CV, cRiskLevel, CharOrBlank), QV2_DBL(13, CV, dRiskAmount),
    QV2_TEXT(14, CV, szGroupType),
};
// Keyed by name where kCaveatorFields is keyed by number: StockID is the counterpart of entry 1,
// and RiskLevel of entry 12, both of these last two going through CharOrBlank.
const QvXmlField kCaveatorRow[] = {
    QV2_XINT("Date", CV, nDate),          QV2_XSYMBOL("StockID", CV),
    QV2_XTEXT("StockName", CV, szStockName), QV2_XTEXT("Way", CV, szWay),
    QV2_XINT("Date1", CV, nDate1),        QV2_XINT("Date2", CV, nDate2),
    QV2_XINT("Qty1", CV, nQty1),          QV2_XINT("Qty2", CV, nQty2),
    QV2_XTEXT("Reason", CV, szReason),    QV2_XTEXT("Mark", CV, szMark),
    QV2_XINT("StockType", CV, nStockType), QV2_XDBL("PrepayRate", CV, dPrepayRate),
    QV_XATTR("RiskLevel", CV, cRiskLevel, CharOrBlank), QV2_XDBL("RiskAmount", CV, dRiskAmount),
    QV2_XTEXT("GroupType", CV, szGroupType),
};

using CG = QVP_CAVEATORGROUP_REC;
// Entry 0 and the name Type both fill szType; entry 1 and Name both fill szName.
const QvRecordField kCaveatorGroupFields[] = {QV2_TEXT(0, CG, szType), QV2_TEXT(1, CG, szName)};
const QvXmlField kCaveatorGroupRow[] = {QV2_XTEXT("Type", CG, szType), QV2_XTEXT("Name", CG, szName)};

QV2_PAIR(kCaveatorPair, 21);
QV2_PAIR(kCaveatorGroupPair, 49);

}  // namespace

// Designated initialisers must follow the order in which the members are declared, so a new one
// cannot go just anywhere. The field counts come from the tables through QV_ROWS, while pairCount
// is written by hand.
const QvResultTraits kResultCaveator = {
    .className = "CResultCaveator", .pairs = kCaveatorPair, .pairCount = 1, QV2_STOP_ON_FETCH,
    .fields = kCaveatorFields, .fieldCount = QV_ROWS(kCaveatorFields), .info = QvInfoForm::ElseRecords,
    .infoRows = "/Info/Data/Row", .nodeFields = kCaveatorRow, .nodeFieldCount = QV_ROWS(kCaveatorRow),
};
// Shares the row path of kResultCaveator; the class name, the pair and the two field tables are
// what set it apart.
const QvResultTraits kResultCaveatorGroup = {
    .className = "CResultCaveatorGroup", .pairs = kCaveatorGroupPair, .pairCount = 1, QV2_STOP_ON_FETCH,
    .fields = kCaveatorGroupFields, .fieldCount = QV_ROWS(kCaveatorGroupFields),
    .info = QvInfoForm::ElseRecords, .infoRows = "/Info/Data/Row", .nodeFields = kCaveatorGroupRow,
    .nodeFieldCount = QV_ROWS(kCaveatorGroupRow),
};
