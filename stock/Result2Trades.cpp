// Trade lists, holdings and positions.
#include "stock/Result2Fields.h"
#include "stock/Result2Lists.h"

namespace {

using QT = QVP_QUERYTRANSACTION_RECORD;
// The trade type at position 3 has to come before the symbol at position 2, which is converted by
// it. The rest of the order is free, so the name at position 18 can follow the symbol. Positions 0
// to 34 are each read once; a new field should take a position of its own. Position 23 uses
// TextIfSet in place of the usual Text.
const QvRecordField kQueryTransFields[] = {
    QV2_DATE(0, QT, nTDate),  QV2_TEXT(1, QT, szF1),   QV2_TT(3, QT),          QV2_SYMBOL_BY_TT(2, QT),
    QV2_TEXT(18, QT, szStockName), QV2_INT(4, QT, nF4), QV2_INT(5, QT, nF5),    QV2_INT(6, QT, nF6),
    QV2_DBL(7, QT, dF7),      QV2_INT(8, QT, nF8),     QV2_INT(9, QT, nF9),    QV2_INT(10, QT, nF10),
    QV2_INT(11, QT, nF11),    QV2_INT(12, QT, nF12),   QV2_INT(13, QT, nF13),  QV2_INT(14, QT, nF14),
    QV2_INT(15, QT, nF15),    QV2_INT(16, QT, nF16),   QV2_INT(17, QT, nF17),  QV2_TEXT(19, QT, szF19),
    QV2_INT(20, QT, nF20),    QV2_INT(21, QT, nF21),   QV2_INT(22, QT, nF22),
    QV_FIELD_OPT(23, QT, szF23, TextIfSet),
    QV2_INT(24, QT, nF24),    QV2_TEXT(25, QT, szF25), QV2_TEXT(26, QT, szF26), QV2_INT(27, QT, nF27),
    QV2_INT(28, QT, nF28),    QV2_DBL(29, QT, dF29),   QV2_INT(30, QT, nF30),  QV2_INT(31, QT, nF31),
    QV2_TEXT(32, QT, szF32),  QV2_DBL(33, QT, dF33),   QV2_DBL(34, QT, dF34),
};

using RT = QVP_RTTRANS_REC;
// Again the trade type, at position 5, is read ahead of the symbol at position 2. Position 26
// comes second in the table but is still the answer's 27th value, as positions count from 0.
const QvRecordField kRtTransFields[] = {
    QV2_DATE(0, RT, nTDate), QV2_INT(26, RT, nF26),  QV2_INT(1, RT, nF1),    QV2_TT(5, RT),
    QV2_SYMBOL_BY_TT(2, RT), QV2_TEXT(3, RT, szStockName), QV2_INT(4, RT, nF4), QV2_INT(6, RT, nF6),
    QV2_DBL(7, RT, dF7),     QV2_INT(8, RT, nF8),    QV2_DBL(9, RT, dF9),    QV2_DBL(10, RT, dF10),
    QV2_DBL(11, RT, dF11),   QV2_DBL(12, RT, dF12),  QV2_DBL(13, RT, dF13),  QV2_DBL(14, RT, dF14),
    QV2_DBL(15, RT, dF15),   QV2_DBL(16, RT, dF16),  QV2_DBL(17, RT, dF17),  QV2_DBL(18, RT, dF18),
    QV2_DBL(19, RT, dF19),   QV2_DBL(20, RT, dF20),  QV2_DBL(21, RT, dF21),  QV2_DBL(22, RT, dF22),
    QV2_DBL(23, RT, dF23),   QV2_TEXT(24, RT, szF24), QV_FIELD_OPT(25, RT, szF25, TextIfSet),
    QV2_TEXT(27, RT, szF27), QV2_DBL(28, RT, dF28),  QV2_DBL(29, RT, dF29),  QV2_DBL(30, RT, dF30),
    QV2_DBL(31, RT, dF31),
};

using HO = QVP_HOLDING_REC;
// The trade type is already first in the answer, so table and answer order agree. The symbol is
// written out in full because it uses SymbolHolding, which also gets the offset of nTT, and not
// the conversion of the trade lists. An empty symbol fails the record.
const QvRecordField kHoldingFields[] = {
    QV2_TT(0, HO),
    QV_FIELD_WITH(1, HO, szStockID, SymbolHolding, .nonEmpty = true, .arg = (int)offsetof(HO, nTT)),
    QV2_INT(2, HO, nF2),   QV2_INT(3, HO, nF3),   QV2_INT(4, HO, nF4),   QV2_INT(5, HO, nF5),
    QV2_INT(6, HO, nF6),   QV2_INT(7, HO, nF7),   QV2_INT(8, HO, nF8),   QV2_INT(9, HO, nF9),
    QV2_INT(10, HO, nF10), QV2_INT(11, HO, nF11), QV2_INT(12, HO, nF12), QV2_INT(13, HO, nF13),
    QV2_INT(14, HO, nF14), QV2_INT(15, HO, nF15), QV2_INT(16, HO, nF16), QV2_INT(17, HO, nF17),
    QV2_INT(18, HO, nF18), QV2_INT(19, HO, nF19), QV2_INT(20, HO, nF20), QV2_INT(21, HO, nF21),
    QV2_INT(22, HO, nF22), QV2_TEXT(23, HO, szStockName), QV2_DBL(24, HO, dF24),
    QV2_INT(25, HO, nF25), QV2_INT(26, HO, nF26), QV2_INT(27, HO, nF27), QV2_INT(28, HO, nF28),
};

using MH = QVP_MYHOLDING_REC;
// The first two fields are read just as in kHoldingFields; further values in the answer are not
// read.
const QvRecordField kMyHoldingFields[] = {
    QV2_TT(0, MH),
    QV_FIELD_WITH(1, MH, szStockID, SymbolHolding, .nonEmpty = true, .arg = (int)offsetof(MH, nTT)),
};

using PL = QVP_POSITIONLIST_REC;
// This row has no trade type, so the symbol is converted as a stock of the first market. Positions
// 7 and 8 are read after 9 to 11, which changes nothing, as each entry gives its own position.
const QvRecordField kPositionListFields[] = {
    QV2_INT(0, PL, nF0),   QV2_TEXT(1, PL, szF1), QV2_INT(2, PL, nF2),  QV2_SYMBOL(3, PL),
    QV2_TEXT(4, PL, szStockName), QV2_DBL(6, PL, dF6), QV2_INT(5, PL, nF5), QV2_DBL(9, PL, dF9),
    QV2_DBL(10, PL, dF10), QV2_DBL(11, PL, dF11), QV2_DBL(7, PL, dF7), QV2_DBL(8, PL, dF8),
    QV2_INT(12, PL, nF12), QV2_INT(13, PL, nF13), QV2_INT(14, PL, nF14),
};

// The field is optional, so a missing value reaches ZeroOrEmpty as an empty text and does not fail
// the record.
const QvRecordField kIavgFields[] = {QV_FIELD_OPT(0, QVP_IAVG_REC, bOK, ZeroOrEmpty)};

// Holding and MyHolding begin with the same two fields, but their answers are told apart by the
// pair, {2, 6} against {2, 18}.
QV2_PAIR(kQueryTransPair, 5);
QV2_PAIR(kRtTransPair, 40);
QV2_PAIR(kHoldingPair, 6);
QV2_PAIR(kMyHoldingPair, 18);
QV2_PAIR(kPositionListPair, 43);
QV2_PAIR(kIavgPair, 27);

}  // namespace

const QvResultTraits kResultQueryTrans = {
    .className = "CResultQueryTrans", .pairs = kQueryTransPair, .pairCount = 1,
    .createText = "QVP_QUERYTRANSACTION_RECORD", .fields = kQueryTransFields,
    .fieldCount = QV_ROWS(kQueryTransFields),
};
// A failed fetch ends Init for this list, while QueryTrans keeps the default policy.
const QvResultTraits kResultRtTrans = {
    .className = "CResultRtTrans", .pairs = kRtTransPair, .pairCount = 1, QV2_STOP_ON_FETCH,
    .fields = kRtTransFields, .fieldCount = QV_ROWS(kRtTransFields),
};
// The createText is the same as that of kResultMyHolding, so it does not tell the two lists apart;
// className does.
const QvResultTraits kResultHolding = {
    .className = "CResultHolding", .pairs = kHoldingPair, .pairCount = 1, .createText = "Holding",
    .fields = kHoldingFields, .fieldCount = QV_ROWS(kHoldingFields),
};
const QvResultTraits kResultMyHolding = {
    .className = "CResultMyHolding", .pairs = kMyHoldingPair, .pairCount = 1, .createText = "Holding",
    .fields = kMyHoldingFields, .fieldCount = QV_ROWS(kMyHoldingFields),
};
// Sets no createText and no fetch policy, so both keep the defaults of QvResultTraits.
const QvResultTraits kResultPositionList = {
    .className = "CResultPositionList", .pairs = kPositionListPair, .pairCount = 1,
    .fields = kPositionListFields, .fieldCount = QV_ROWS(kPositionListFields),
};
// QV_ROWS counts the table, giving 1 here, so adding a field to kIavgFields needs no change in
// this row.
const QvResultTraits kResultIavg = {
    .className = "CResultIavg", .pairs = kIavgPair, .pairCount = 1, .createText = "QVP_IAVG_REC",
    .fields = kIavgFields, .fieldCount = QV_ROWS(kIavgFields),
};
