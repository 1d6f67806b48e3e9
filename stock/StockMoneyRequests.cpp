// Bank, money-transfer, credit, caveat, contact-person and calendar requests:
// rows of the request frame.
#include "QVPStockRequests.h"
#include "core/model/ServiceFrame.h"

namespace {

// The first macro argument is the parameter's position. Positions 0 and 1 here match the .count =
// 2 written by hand in kBankBalance, so a new row means raising that number too.
const QvParamRow kBankBalanceRows[] = {
    QV_PARAM_INT(0, QVP_BANKBALANCE_INFO, nArg1),
    QV_PARAM_INT(1, QVP_BANKBALANCE_INFO, nArg2),
};
// Members not named in a designated initializer keep their defaults, so what a spec leaves out
// matters as much as what it sets. C++ also wants the named members in the order in which
// QvRequestSpec declares them.
const QvRequestSpec kBankBalance = {.name = "QVPRequest_BankBalance", .cmd = 2, .subCmd = 19, .count = 2,
                                    .rows = kBankBalanceRows, .rowCount = QV_ROWS(kBankBalanceRows)};

// No parameter list at all.
const QvRequestSpec kBankBalance2 = {.name = "QVPRequest_BankBalance2", .cmd = 2, .subCmd = 41};
// Set up like kBankBalance2, with no rows and no emptyList. It shares nothing with kTransMoney or
// kTransMoney3 beyond Cmd 2.
const QvRequestSpec kTransMoney2 = {.name = "QVPRequest_TransMoney2", .cmd = 2, .subCmd = 36};

// emptyList is what separates this spec from kBankBalance2 and kTransMoney2, which also have no
// rows. Dropping it as redundant would put the request in their group, without a parameter list.
const QvRequestSpec kPayMoney = {.name = "QVPRequest_PayMoney", .cmd = 2, .subCmd = 45, .emptyList = true};

// The stock ID is the one record field that this request uses. The failure text holds the export's
// name, so the table can't be shared as it stands with another request.
const QvParamRow kTransMoneyRows[] = {QV_PARAM_SYMBOL(0, QVP_TRANSMONEY_INFO, szStockID, QvSymbolRule::Strict,
                                                      "QVPRequest_TransMoney() ConvertID_ZRToTrade Fail.")};
// The count of 1 covers the single symbol row at position 0.
const QvRequestSpec kTransMoney = {.name = "QVPRequest_TransMoney", .cmd = 2, .subCmd = 13, .count = 1,
                                   .rows = kTransMoneyRows, .rowCount = QV_ROWS(kTransMoneyRows)};

// Same shape as kTransMoneyRows, but a table of its own: the field belongs to another record type,
// and the failure text names another export.
const QvParamRow kTransMoney3Rows[] = {QV_PARAM_SYMBOL(0, QVP_TRANSMONEY3_INFO, szStockID, QvSymbolRule::Strict,
                                                       "QVPRequest_TransMoney3() ConvertID_ZRToTrade Fail.")};
// SubCmd 44 sets this apart from kTransMoney, which uses 13. The two tables and the two record
// types must not be crossed.
const QvRequestSpec kTransMoney3 = {.name = "QVPRequest_TransMoney3", .cmd = 2, .subCmd = 44, .count = 1,
                                    .rows = kTransMoney3Rows, .rowCount = QV_ROWS(kTransMoney3Rows)};

// An empty text and a fixed number.
const QvParamRow kZeroRows[] = {QV_PARAM_CONST(0, ""), QV_PARAM_CONST(1, "0")};
// Differs from kZeroRows in the text at position 1 alone. Constant rows name no record field,
// which is why they suit requests run without a record.
const QvParamRow kOneRows[] = {QV_PARAM_CONST(0, ""), QV_PARAM_CONST(1, "1")};
// Shares kZeroRows with kCreditLimit, so a change to that table alters both requests. The
// constants fill positions 0 and 1, hence the count of 2.
const QvRequestSpec kTransPress = {.name = "QVPRequest_TransPress", .cmd = 2, .subCmd = 39, .count = 2,
                                   .rows = kZeroRows, .rowCount = QV_ROWS(kZeroRows), .emptyList = true};
// Apart from its name, this differs from kTransPress in the SubCmd alone, 38 against 39.
const QvRequestSpec kCreditLimit = {.name = "QVPRequest_CreditLimit", .cmd = 2, .subCmd = 38, .count = 2,
                                    .rows = kZeroRows, .rowCount = QV_ROWS(kZeroRows), .emptyList = true};
// Uses kOneRows, so position 1 carries "1" where kCreditLimit sends "0".
const QvRequestSpec kQueryCredit = {.name = "QVPRequest_QueryCredit", .cmd = 2, .subCmd = 7, .count = 2,
                                    .rows = kOneRows, .rowCount = QV_ROWS(kOneRows), .emptyList = true};

// Two values from the record: the stock ID under the Strict rule at position 0, then nArg as a
// number at position 1.
const QvParamRow kQueryCredit2Rows[] = {
    QV_PARAM_SYMBOL(0, QVP_QUERYCREDIT2_INFO, szStockID, QvSymbolRule::Strict,
                    "QVPRequest_QueryCredit2() ConvertID_ZRToTrade Fail."),
    QV_PARAM_INT(1, QVP_QUERYCREDIT2_INFO, nArg),
};
// Unlike kQueryCredit, this one takes its parameters from the caller's record, so it has to go
// through QvRunRequest.
const QvRequestSpec kQueryCredit2 = {.name = "QVPRequest_QueryCredit2", .cmd = 2, .subCmd = 37, .count = 2,
                                     .rows = kQueryCredit2Rows, .rowCount = QV_ROWS(kQueryCredit2Rows)};

// There are no rows, yet a record is still needed: useCacheAt holds the byte offset of bUseCache
// inside it. If the record type changes, the offsetof must name the new type.
const QvRequestSpec kCaveator = {.name = "QVPRequest_Caveator", .cmd = 2, .subCmd = 21,
                                 .useCacheAt = offsetof(QVP_CAVEATOR_INFO, bUseCache)};
// No row and no cache offset, so nothing in this request depends on caller data.
const QvRequestSpec kCaveatorGroup = {.name = "QVPRequest_CaveatorGroup", .cmd = 2, .subCmd = 49,
                                      .emptyList = true};
// Same form as kCaveatorGroup, with SubCmd 61 in place of 49.
const QvRequestSpec kETDate = {.name = "QVPRequest_ETDate", .cmd = 2, .subCmd = 61, .emptyList = true};

// Positions 0 to 4 of one contact person: a number, then four texts in order. The table describes
// a single record, and the export passes an array of them.
const QvParamRow kContactRows[] = {
    QV_PARAM_INT(0, QVP_CONTACTPERSON_INFO, nArg),      QV_PARAM_TEXT(1, QVP_CONTACTPERSON_INFO, szText1),
    QV_PARAM_TEXT(2, QVP_CONTACTPERSON_INFO, szText2),  QV_PARAM_TEXT(3, QVP_CONTACTPERSON_INFO, szText3),
    QV_PARAM_TEXT(4, QVP_CONTACTPERSON_INFO, szText4),
};
// The count of 5 is for one record, not for the whole array. minItems = 1 sets a lower limit on
// the number of records, which the other array request specs, such as kSAMultiCancelOrder, leave
// at its default.
const QvRequestSpec kContactPerson = {.name = "QVPRequest_ContactPerson", .cmd = 2, .subCmd = 51, .count = 5,
                                      .rows = kContactRows, .rowCount = QV_ROWS(kContactRows), .minItems = 1};

}  // namespace

// The exports hold no logic: each hands its spec to the frame and returns the frame's result
// unchanged. The type of info must be the one that the spec's rows were built on.
int QVPRequest_BankBalance(ITSObject* ts, ITSRequest** out, QVP_BANKBALANCE_INFO* info) {
    return QvRunRequest(kBankBalance, ts, out, info);
}
// Without an info argument the call goes to QvRunRequestNoRecord. A spec used this way must not
// gain rows that read a record field.
int QVPRequest_BankBalance2(ITSObject* ts, ITSRequest** out) { return QvRunRequestNoRecord(kBankBalance2, ts, out); }
int QVPRequest_PayMoney(ITSObject* ts, ITSRequest** out) { return QvRunRequestNoRecord(kPayMoney, ts, out); }
int QVPRequest_TransMoney(ITSObject* ts, ITSRequest** out, QVP_TRANSMONEY_INFO* info) {
    return QvRunRequest(kTransMoney, ts, out, info);
}
int QVPRequest_TransMoney2(ITSObject* ts, ITSRequest** out) { return QvRunRequestNoRecord(kTransMoney2, ts, out); }
// Takes its own record type, which has to stay paired with kTransMoney3Rows.
int QVPRequest_TransMoney3(ITSObject* ts, ITSRequest** out, QVP_TRANSMONEY3_INFO* info) {
    return QvRunRequest(kTransMoney3, ts, out, info);
}
int QVPRequest_TransPress(ITSObject* ts, ITSRequest** out) { return QvRunRequestNoRecord(kTransPress, ts, out); }
int QVPRequest_CreditLimit(ITSObject* ts, ITSRequest** out) { return QvRunRequestNoRecord(kCreditLimit, ts, out); }
int QVPRequest_QueryCredit(ITSObject* ts, ITSRequest** out) { return QvRunRequestNoRecord(kQueryCredit, ts, out); }
int QVPRequest_QueryCredit2(ITSObject* ts, ITSRequest** out, QVP_QUERYCREDIT2_INFO* info) {
    return QvRunRequest(kQueryCredit2, ts, out, info);
}

int QVPRequest_Caveator(ITSObject* ts, ITSRequest** out, QVP_CAVEATOR_INFO* info) {
    return QvRunRequest(kCaveator, ts, out, info);
}
int QVPRequest_CaveatorGroup(ITSObject* ts, ITSRequest** out) {
    return QvRunRequestNoRecord(kCaveatorGroup, ts, out);
}
// The size passed at the end is that of one element, so items must point to count records of
// exactly this type, one after another. Changing the record type means changing both the sizeof
// and kContactRows.
int QVPRequest_ContactPerson(ITSObject* ts, ITSRequest** out, int count, QVP_CONTACTPERSON_INFO* items) {
    return QvRunRequestItems(kContactPerson, ts, out, count, items, sizeof(QVP_CONTACTPERSON_INFO));
}
int QVPRequest_ETDate(ITSObject* ts, ITSRequest** out) { return QvRunRequestNoRecord(kETDate, ts, out); }
