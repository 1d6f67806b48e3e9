// Bank balances and money transfers.
#include "stock/Result2Fields.h"
#include "stock/Result2Lists.h"

namespace {

using BB = QVP_BANKBALANCE_REC;
// The date goes through Date, which tests it, unlike the DateOrZero of kTransMoney3Fields that
// turns a bad one into 0.
const QvRecordField kBankBalanceFields[] = {
    QV2_TEXT(0, BB, szF0), QV2_DATE(1, BB, nDate), QV2_INT(2, BB, nF2),    QV2_INT(3, BB, nF3),
    QV2_DBL(4, BB, dF4),   QV2_DBL(5, BB, dF5),    QV2_TEXT(6, BB, szF6),  QV2_DBL(7, BB, dF7),
    QV2_TEXT(8, BB, szF8),
};

using B2 = QVP_BANKBALANCE2_REC;
// No field is required, so a row with just its first two values is kept, with 0 in dF2 and an
// empty szF3.
const QvRecordField kBankBalance2Fields[] = {
    QV2_TEXT(0, B2, szF0), QV2_TEXT(1, B2, szF1), QV2_DBL(2, B2, dF2), QV2_TEXT(3, B2, szF3),
};

using TM = QVP_TRANSMONEY_REC;
// Positions 0 to 7 are all optional whole numbers; a shorter row gives 0 for the rest.
const QvRecordField kTransMoneyFields[] = {
    QV2_INT(0, TM, nF0), QV2_INT(1, TM, nF1), QV2_INT(2, TM, nF2), QV2_INT(3, TM, nF3),
    QV2_INT(4, TM, nF4), QV2_INT(5, TM, nF5), QV2_INT(6, TM, nF6), QV2_INT(7, TM, nF7),
};

using T2 = QVP_TRANSMONEY2_REC;
// Position 11 is read between 1 and 2. An entry names both its position and its member, so its
// place in the table shifts nothing else.
const QvRecordField kTransMoney2Fields[] = {
    QV2_INT(0, T2, nF0), QV2_INT(1, T2, nF1), QV2_INT(11, T2, nF11), QV2_INT(2, T2, nF2),
    QV2_INT(3, T2, nF3), QV2_INT(4, T2, nF4), QV2_INT(5, T2, nF5),   QV2_INT(6, T2, nF6),
    QV2_INT(7, T2, nF7), QV2_INT(8, T2, nF8), QV2_INT(9, T2, nF9),   QV2_DBL(10, T2, dF10),
    QV2_INT(12, T2, nF12),
};

// A bad date reads as 0 and an empty symbol is kept: the record never fails.
using T3 = QVP_TRANSMONEY3_REC;
// Position 4 comes before position 1 because the symbol is converted by nTT. The symbol entry is
// written out in full since QV2_SYMBOL_BY_TT would add nonEmpty and so fail a record without a
// symbol. The offset must be that of nTT in this very record type.
const QvRecordField kTransMoney3Fields[] = {
    QV_FIELD_OPT(0, T3, nDate, DateOrZero), QV2_TT(4, T3),
    QV_FIELD_WITH(1, T3, szStockID, SymbolByTT, .arg = (int)offsetof(T3, nTT)),
    QV2_TEXT(2, T3, szStockName), QV2_INT(3, T3, nF3),   QV2_INT(5, T3, nF5),   QV2_TEXT(6, T3, szF6),
    QV2_INT(7, T3, nF7),          QV2_DBL(8, T3, dF8),   QV2_DBL(9, T3, dF9),   QV2_DBL(10, T3, dF10),
    QV2_DBL(11, T3, dF11),        QV2_DBL(12, T3, dF12), QV2_DBL(13, T3, dF13), QV2_DBL(14, T3, dF14),
    QV2_DBL(15, T3, dF15),        QV2_DBL(16, T3, dF16), QV2_DBL(17, T3, dF17), QV2_DBL(18, T3, dF18),
};

using PM = QVP_PAYMONEY_REC;
const QvRecordField kPayMoneyFields[] = {
    QV2_DATE(0, PM, nDate1), QV2_DATE(1, PM, nDate2), QV2_DBL(2, PM, dF2),
};

// Related lists don't have neighbouring numbers: the balances are 19 and 41, the transfers 13, 36
// and 44.
QV2_PAIR(kBankBalancePair, 19);
QV2_PAIR(kBankBalance2Pair, 41);
QV2_PAIR(kTransMoneyPair, 13);
QV2_PAIR(kTransMoney2Pair, 36);
QV2_PAIR(kTransMoney3Pair, 44);
QV2_PAIR(kPayMoneyPair, 45);

}  // namespace

// QV2_STOP_ON_FETCH expands to two initialisers, so its place between pairCount and fields is part
// of the required member order. Both balance lists end Init on a failed fetch.
const QvResultTraits kResultBankBalance = {
    .className = "CResultBankBalance", .pairs = kBankBalancePair, .pairCount = 1, QV2_STOP_ON_FETCH,
    .fields = kBankBalanceFields, .fieldCount = QV_ROWS(kBankBalanceFields),
};
const QvResultTraits kResultBankBalance2 = {
    .className = "CResultBankBalance2", .pairs = kBankBalance2Pair, .pairCount = 1, QV2_STOP_ON_FETCH,
    .fields = kBankBalance2Fields, .fieldCount = QV_ROWS(kBankBalance2Fields),
};
// Leaves the fetch policy at its default, unlike the balances, and so do the other transfer lists
// and PayMoney.
const QvResultTraits kResultTransMoney = {
    .className = "CResultTransMoney", .pairs = kTransMoneyPair, .pairCount = 1,
    .fields = kTransMoneyFields, .fieldCount = QV_ROWS(kTransMoneyFields),
};
const QvResultTraits kResultTransMoney2 = {
    .className = "CResultTransMoney2", .pairs = kTransMoney2Pair, .pairCount = 1,
    .fields = kTransMoney2Fields, .fieldCount = QV_ROWS(kTransMoney2Fields),
};
const QvResultTraits kResultTransMoney3 = {
    .className = "CResultTransMoney3", .pairs = kTransMoney3Pair, .pairCount = 1,
    .fields = kTransMoney3Fields, .fieldCount = QV_ROWS(kTransMoney3Fields),
};
const QvResultTraits kResultPayMoney = {
    .className = "CResultPayMoney", .pairs = kPayMoneyPair, .pairCount = 1,
    .fields = kPayMoneyFields, .fieldCount = QV_ROWS(kPayMoneyFields),
};
