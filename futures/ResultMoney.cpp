/*
 * Supplies the field tables for ten margin, money and withdrawal lists. The command pairs and
 * options come from base traits rows kept elsewhere; QV_WITH joins each base with its table and
 * row count, and the list classes in the header use the joined rows. The base rows have to be
 * constants that need no startup code, because C++ does not fix the order in which source files
 * run theirs.
 */
#include "futures/ResultMoney.h"

#include "futures/ResultPositionMoneyTraits.h"

namespace {

// Turns a number into a flag: 0 stays 0, while 1, 2 and -1 all give 1. It serves as the map of F13
// in both withdrawal tables.
int NonZero(int v) { return v != 0 ? 1 : 0; }

#define CC QVP_TFX_COVERCALL_REC
// F0 is the one field in this file that must be filled.
const QvRecordField kCoverCallFields[] = {
    QV_FIELD_WITH(0, CC, szStockID, SymbolFuture, .nonEmpty = true),
    QV_FIELD_WITH(1, CC, szF1, Text),
    QV_FIELD_WITH(2, CC, nF2, Int),
    QV_FIELD_WITH(3, CC, szF3, Text),
    QV_FIELD_WITH(4, CC, nF4, Int),
    QV_FIELD_WITH(5, CC, dF5, Double),
};
#undef CC

#define MP QVP_TFX_MARGINPRESS_REC
// The date is the second field here, not the first. F5 is read as LeadInt, unlike the plain Int
// used for most whole numbers in these tables.
const QvRecordField kMarginpressFields[] = {
    QV_FIELD_WITH(0, MP, szF0, Text),    QV_FIELD_WITH(1, MP, nDate, Date),   QV_FIELD_WITH(2, MP, dF2, Double),
    QV_FIELD_WITH(3, MP, dF3, Double),   QV_FIELD_WITH(4, MP, dF4, Double),   QV_FIELD_WITH(5, MP, nF5, LeadInt),
    QV_FIELD_WITH(6, MP, dF6, Double),   QV_FIELD_WITH(7, MP, dF7, Double),   QV_FIELD_WITH(8, MP, dF8, Double),
    QV_FIELD_WITH(9, MP, dF9, Double),   QV_FIELD_WITH(10, MP, szF10, Text),
};
#undef MP

#define QM QVP_TFX_QUERYMARGIN_REC
const QvRecordField kQueryMarginFields[] = {
    QV_FIELD_WITH(0, QM, szF0, Text),
    QV_FIELD_WITH(1, QM, szF1, Text),
    QV_FIELD_WITH(2, QM, dF2, Double),
    QV_FIELD_WITH(3, QM, dF3, Double),
};
#undef QM

#define DP QVP_TFX_DEPOSIT_REC
// F0 is a checked date, F1 to F6 are kept as text, and F7 to F10 are numbers.
const QvRecordField kDepositFields[] = {
    QV_FIELD_WITH(0, DP, nDate, Date), QV_FIELD_WITH(1, DP, szF1, Text),   QV_FIELD_WITH(2, DP, szF2, Text),
    QV_FIELD_WITH(3, DP, szF3, Text),  QV_FIELD_WITH(4, DP, szF4, Text),   QV_FIELD_WITH(5, DP, szF5, Text),
    QV_FIELD_WITH(6, DP, szF6, Text),  QV_FIELD_WITH(7, DP, dF7, Double),  QV_FIELD_WITH(8, DP, dF8, Double),
    QV_FIELD_WITH(9, DP, dF9, Double), QV_FIELD_WITH(10, DP, dF10, Double),
};
#undef DP

#define PB QVP_TFX_PAYBANKACCOUNT_REC
const QvRecordField kPayBankFields[] = {
    QV_FIELD_WITH(0, PB, szF0, Text), QV_FIELD_WITH(1, PB, szF1, Text),  QV_FIELD_WITH(2, PB, szF2, Text),
    QV_FIELD_WITH(3, PB, szF3, Text), QV_FIELD_WITH(4, PB, dF4, Double),
};
#undef PB

#define WB QVP_TFX_WITHDRAWBANKAMOUNT_REC
// The record is named after an amount, but its traits row and class after a bank account; the
// table goes with kTFXWithdrawBankAccount, not with kTFXWithdrawAmount.
const QvRecordField kWithdrawBankFields[] = {
    QV_FIELD_WITH(0, WB, szF0, Text), QV_FIELD_WITH(1, WB, szF1, Text), QV_FIELD_WITH(2, WB, szF2, Text),
    QV_FIELD_WITH(3, WB, szF3, Text), QV_FIELD_WITH(4, WB, szF4, Text), QV_FIELD_WITH(5, WB, dF5, Double),
};
#undef WB

#define WA QVP_TFX_WITHDRAWAMOUNT_REC
const QvRecordField kWithdrawAmountFields[] = {
    QV_FIELD_WITH(0, WA, szF0, Text),
    QV_FIELD_WITH(1, WA, dF1, Double),
    QV_FIELD_WITH(2, WA, szF2, Text),
};
#undef WA

#define TR QVP_TFX_QUERYTRANS_REC
// F0 is a plain Int without the date check. The run of doubles from F5 is broken by the text F9,
// so the rows cannot be treated as one block.
const QvRecordField kTransFields[] = {
    QV_FIELD_WITH(0, TR, nF0, Int),    QV_FIELD_WITH(1, TR, szF1, Text),   QV_FIELD_WITH(2, TR, nF2, Int),
    QV_FIELD_WITH(3, TR, nF3, Int),    QV_FIELD_WITH(4, TR, nF4, Int),     QV_FIELD_WITH(5, TR, dF5, Double),
    QV_FIELD_WITH(6, TR, dF6, Double), QV_FIELD_WITH(7, TR, dF7, Double),  QV_FIELD_WITH(8, TR, dF8, Double),
    QV_FIELD_WITH(9, TR, szF9, Text),  QV_FIELD_WITH(10, TR, dF10, Double), QV_FIELD_WITH(11, TR, szF11, Text),
};
#undef TR

// F0 to F8 read alike in both withdrawal records.
#define WITHDRAW_HEAD(R)                                                                            \
    QV_FIELD_WITH(0, R, szF0, Text), QV_FIELD_WITH(1, R, nF1, LeadInt), QV_FIELD_WITH(2, R, nF2, Int), \
        QV_FIELD_WITH(3, R, nF3, Int), QV_FIELD_WITH(4, R, szF4, Text), QV_FIELD_WITH(5, R, nF5, Int), \
        QV_FIELD_WITH(6, R, dF6, Double), QV_FIELD_WITH(7, R, szF7, Text), QV_FIELD_WITH(8, R, szF8, Text)

#define WQ QVP_TFX_QUERYWITHDRAW_REC
// Twenty rows, nine of them from the shared head. The two flags follow different rules: F13 goes
// through NonZero, F17 through IntIs with 1.
const QvRecordField kWithdrawFields[] = {
    WITHDRAW_HEAD(WQ),
    QV_FIELD_WITH(9, WQ, szF9, Text),
    QV_FIELD_WITH(10, WQ, szF10, Text),
    QV_FIELD_WITH(11, WQ, szF11, Text),
    QV_FIELD_WITH(12, WQ, nF12, Int),
    QV_FIELD_WITH(13, WQ, bF13, Map, .map = NonZero),
    QV_FIELD_WITH(14, WQ, szF14, Text),
    QV_FIELD_WITH(15, WQ, szF15, Text),
    QV_FIELD_WITH(16, WQ, nF16, Int),
    QV_FIELD_WITH(17, WQ, bF17, IntIs, .arg = 1),
    QV_FIELD_WITH(18, WQ, szF18, Text),
    QV_FIELD_WITH(19, WQ, szF19, Text),
};
#undef WQ

// The history's F14 is its extra text; its F15 to F20 are the withdrawal's
// F16, F14, F15, F17, F18, F19.
#define HW QVP_TFX_QUERYHISWITHDRAW_REC
// Twenty-one rows. After F13 the two layouts do not differ by one even step: the withdrawal's F16
// moves down to F15, its F14 and F15 move up two to F16 and F17, and its F17 to F19 move up one.
// That is why the shared head cannot simply be made longer to cover the tail.
const QvRecordField kHisWithdrawFields[] = {
    WITHDRAW_HEAD(HW),
    QV_FIELD_WITH(9, HW, szF9, Text),
    QV_FIELD_WITH(10, HW, szF10, Text),
    QV_FIELD_WITH(11, HW, szF11, Text),
    QV_FIELD_WITH(12, HW, nF12, Int),
    QV_FIELD_WITH(13, HW, bF13, Map, .map = NonZero),
    QV_FIELD_WITH(14, HW, szF14, Text),
    QV_FIELD_WITH(15, HW, nF15, Int),
    QV_FIELD_WITH(16, HW, szF16, Text),
    QV_FIELD_WITH(17, HW, szF17, Text),
    QV_FIELD_WITH(18, HW, bF18, IntIs, .arg = 1),
    QV_FIELD_WITH(19, HW, szF19, Text),
    QV_FIELD_WITH(20, HW, szF20, Text),
};
#undef HW
#undef WITHDRAW_HEAD

// Must be given the array itself, as QV_ROWS counts its elements; a pointer would not carry the
// count. Naming the table once keeps table and count in step.
#define QV_WITH(base, fields) QvWithFields(base, fields, QV_ROWS(fields))

}  // namespace

// In each of these rows, base and table must be for the same record as the list class in the
// header. The compiler does not check this, since every table has the same element type.
const QvResultTraits kTFXCoverCall = QV_WITH(kResultTFXCoverCallTraits, kCoverCallFields);
const QvResultTraits kTFXMarginpress = QV_WITH(kResultTFXMarginpressTraits, kMarginpressFields);
const QvResultTraits kTFXQueryMargin = QV_WITH(kResultTFXQueryMarginTraits, kQueryMarginFields);
const QvResultTraits kTFXDeposit = QV_WITH(kResultTFXDepositTraits, kDepositFields);
const QvResultTraits kTFXPayBankAccount = QV_WITH(kResultTFXPayBankAccountTraits, kPayBankFields);
const QvResultTraits kTFXWithdrawAmount = QV_WITH(kResultTFXWithdrawAmountTraits, kWithdrawAmountFields);
const QvResultTraits kTFXWithdrawBankAccount = QV_WITH(kResultTFXWithdrawBankAccountTraits, kWithdrawBankFields);
const QvResultTraits kTFXQueryTrans = QV_WITH(kResultTFXQueryTransTraits, kTransFields);
const QvResultTraits kTFXQueryWithdraw = QV_WITH(kResultTFXQueryWithdrawTraits, kWithdrawFields);
// Uses the history table with its own field order; kWithdrawFields would compile here too, but
// would read the fields after F13 wrongly.
const QvResultTraits kTFXQueryHisWithdraw = QV_WITH(kResultTFXQueryHisWithdrawTraits, kHisWithdrawFields);
