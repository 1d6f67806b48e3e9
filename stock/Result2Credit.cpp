// Credit: two lists after a summary, the credit-limit rows and the TRANSPRESS
// rows laid out as credit-limit rows.
#include "stock/Result2Fields.h"
#include "stock/Result2Lists.h"

namespace {

// 1 and 2 are the host's 5 and 6; any other kind fails the record.
int MapCreditKind(int v) { return v == 1 ? 5 : v == 2 ? 6 : -1; }

using CS = QVP_QUERYCREDIT_SUMMARY;
// Both credit queries use this table, QueryCredit and QueryCredit2, so a change here alters the
// summary of both. All five values are optional: a summary that ends after position 2 gives 0 for
// nF3 and nF4.
const QvRecordField kSummaryFields[] = {
    QV2_DBL(0, CS, dF0), QV2_INT(1, CS, nF1), QV2_INT(2, CS, nF2), QV2_INT(3, CS, nF3), QV2_INT(4, CS, nF4),
};

using QC = QVP_QUERYCREDIT_RECORD;
// The first argument picks the position in the answer, so the order of the entries is free: 24, 25
// and 26 stand between 13 and 14. Position 0 is taken as the plain number here, while the
// credit-limit row maps it. Of these fields the symbol alone can fail the record by being empty.
const QvRecordField kQueryCreditFields[] = {
    QV2_INT(0, QC, nF0),   QV2_INT(1, QC, nF1),   QV2_SYMBOL(2, QC),     QV2_TEXT(3, QC, szStockName),
    QV2_DBL(4, QC, dF4),   QV2_INT(5, QC, nF5),   QV2_INT(6, QC, nF6),   QV2_INT(7, QC, nF7),
    QV2_INT(8, QC, nF8),   QV2_INT(9, QC, nF9),   QV2_INT(10, QC, nF10), QV2_INT(11, QC, nF11),
    QV2_INT(12, QC, nF12), QV2_DBL(13, QC, dF13), QV2_INT(24, QC, nF24), QV2_INT(25, QC, nF25),
    QV2_INT(26, QC, nF26), QV2_DBL(14, QC, dF14), QV2_DBL(15, QC, dF15), QV2_DBL(16, QC, dF16),
    QV2_TEXT(17, QC, szF17), QV2_INT(18, QC, nF18), QV2_INT(19, QC, nF19), QV2_INT(20, QC, nF20),
    QV2_INT(21, QC, nF21), QV2_INT(22, QC, nF22), QV2_DBL(23, QC, dF23),
};

// The credit-limit row; the STOCK_CREDIT2 row is the same with dF27 after it.
#define QV2_CREDIT_LIMIT_FIELDS(R)                                                                        \
    QV_FIELD_WITH(0, R, nKind, MapOrFail, .map = MapCreditKind), QV2_SYMBOL(2, R),                       \
        QV2_TEXT(3, R, szStockName), QV2_DBL(4, R, dF4), QV2_DBL(13, R, dF13), QV2_INT(5, R, nF5),       \
        QV2_INT(7, R, nF7), QV2_INT(6, R, nF6), QV2_INT(8, R, nF8), QV2_INT(9, R, nF9),                  \
        QV2_INT(10, R, nF10), QV2_INT(11, R, nF11), QV2_INT(12, R, nF12), QV2_DBL(14, R, dF14),          \
        QV2_DBL(15, R, dF15), QV2_DBL(16, R, dF16), QV2_INT(1, R, nF1), QV2_TEXT(17, R, szF17),          \
        QV2_INT(18, R, nF18), QV2_INT(19, R, nF19), QV2_INT(20, R, nF20), QV2_INT(21, R, nF21),          \
        QV2_INT(22, R, nF22), QV2_DBL(23, R, dF23)

// CreditLimit and TransPress both read with this table. Position 0 goes through MapCreditKind: 2
// is stored as 6, while 3 gives -1 and the record fails.
const QvRecordField kCreditLimitFields[] = {QV2_CREDIT_LIMIT_FIELDS(QVP_CREDITLIMIT_REC)};
// The shared macro ends without a comma, so the one after it here is needed. Positions 24 to 26
// are not read by this row; position 27 follows 23 directly.
const QvRecordField kQueryCredit2Fields[] = {
    QV2_CREDIT_LIMIT_FIELDS(QVP_QUERYCREDIT2_REC),
    QV2_DBL(27, QVP_QUERYCREDIT2_REC, dF27),
};

// Each pair expands to a one-row array, here {{2, 7}}, which is why the traits below give a
// pairCount of 1.
QV2_PAIR(kQueryCreditPair, 7);
QV2_PAIR(kQueryCredit2Pair, 37);
QV2_PAIR(kCreditLimitPair, 38);
QV2_PAIR(kTransPressPair, 39);

}  // namespace

// The summary table needs a class with a summary to fill, so this row goes with
// CResultSummaryListOf. Designated initialisers must follow the order in which the members are
// declared; a new one has to be put in its place, not just at the end.
const QvResultTraits kResultQueryCredit = {
    .className = "CResultQueryCredit", .pairs = kQueryCreditPair, .pairCount = 1,
    .createText = "QVP_QUERYCREDIT_RECORD", .fields = kQueryCreditFields,
    .fieldCount = QV_ROWS(kQueryCreditFields), .summaryFields = kSummaryFields,
    .summaryFieldCount = QV_ROWS(kSummaryFields),
};
const QvResultTraits kResultQueryCredit2 = {
    .className = "CResultQueryCredit2", .pairs = kQueryCredit2Pair, .pairCount = 1,
    .fields = kQueryCredit2Fields, .fieldCount = QV_ROWS(kQueryCredit2Fields),
    .summaryFields = kSummaryFields, .summaryFieldCount = QV_ROWS(kSummaryFields),
};
const QvResultTraits kResultCreditLimit = {
    .className = "CResultCreditLimit", .pairs = kCreditLimitPair, .pairCount = 1,
    .fields = kCreditLimitFields, .fieldCount = QV_ROWS(kCreditLimitFields),
};
// The table can be shared because CResultTransPress also holds QVP_CREDITLIMIT_REC. Its entries
// are tied to that record's members, so a different record type would need a table of its own.
const QvResultTraits kResultTransPress = {
    .className = "CResultTransPress", .pairs = kTransPressPair, .pairCount = 1,
    .fields = kCreditLimitFields, .fieldCount = QV_ROWS(kCreditLimitFields),
};
