/*
 * Holds the constant traits rows, without field tables, of the futures position, margin, money,
 * withdrawal and report results. Three small builders cover the recurring sets of frame options,
 * and rows that fit none of them are written out. Field tables are joined on by copying a row, as
 * the position classes do with QvWithFields, so an option changed here reaches those copies too.
 */
#include "futures/ResultPositionMoneyTraits.h"

namespace {

const QvCmdPair kCoverCall[] = {{4, 24}};
const QvCmdPair kDeposit[] = {{4, 49}};
const QvCmdPair kMarginpress[] = {{4, 23}};
const QvCmdPair kPayBankAccount[] = {{4, 35}};
const QvCmdPair kPositionSum[] = {{4, 51}};
const QvCmdPair kClosedOI[] = {{4, 20}};
const QvCmdPair kClosedOIDetail[] = {{4, 21}};
const QvCmdPair kHisWithdraw[] = {{4, 28}};
const QvCmdPair kMargin[] = {{4, 41}};
const QvCmdPair kMyOI[] = {{4, 26}};
// Three pairs lead to one class. Counts are passed by hand in this file, so the 3 in this class's
// row below has to change with the array.
const QvCmdPair kOI[] = {{4, 7}, {4, 47}, {4, 52}};
const QvCmdPair kOI2[] = {{4, 43}};
const QvCmdPair kReport[] = {{4, 12}};
const QvCmdPair kReport2[] = {{4, 42}};
const QvCmdPair kTrans[] = {{4, 27}};
const QvCmdPair kWithdrawQuery[] = {{4, 9}};
const QvCmdPair kWithdrawAmount[] = {{4, 25}};
const QvCmdPair kWithdrawBank[] = {{4, 29}};

// Sets no option for a failed GetRecord, unlike the two builders below. Being constexpr, the
// builders let the rows be set up as constants, before the start-up code of another source copies
// them.
constexpr QvResultTraits List(const char* name, const QvCmdPair* pairs, int count, const char* createText) {
    return {.className = name, .pairs = pairs, .pairCount = count, .createText = createText};
}
// Ends Init at the first record it cannot fetch, with "GetRecord fail.".
constexpr QvResultTraits Stops(const char* name, const QvCmdPair* pairs, int count) {
    // The GetRecord line goes without an index here, whereas Needs leaves that option at its
    // default.
    return {.className = name,
            .pairs = pairs,
            .pairCount = count,
            .createText = "Holding",
            .stopOnGetRecord = true,
            .getRecordIndexed = false};
}
// At least one record; the create and GetRecord lines carry the index.
constexpr QvResultTraits Needs(const char* name, const QvCmdPair* pairs) {
    // Takes no count and sets it to 1, so a class with a second pair cannot use this builder as it
    // stands.
    return {.className = name,
            .pairs = pairs,
            .pairCount = 1,
            .createText = "Holding",
            .createIndexed = true,
            .stopOnGetRecord = true,
            .needRecords = true};
}

}  // namespace

const QvResultTraits kResultTFXCoverCallTraits = List("CResultTFXCoverCall", kCoverCall, 1, "QVP_TFX_COVERCALL_REC");
const QvResultTraits kResultTFXDepositTraits = List("CResultTFXDeposit", kDeposit, 1, "QVP_TFX_MARGINPRESS_REC");
const QvResultTraits kResultTFXMarginpressTraits =
    List("CResultTFXMarginpress", kMarginpress, 1, "QVP_TFX_MARGINPRESS_REC");
const QvResultTraits kResultTFXPayBankAccountTraits =
    List("CResultTFXPayBankAccount", kPayBankAccount, 1, "QVP_TFX_WITHDRAWBANKAMOUNT_REC");
const QvResultTraits kResultTFXPositionSumTraits = Stops("CResultTFXPositionSum", kPositionSum, 1);
const QvResultTraits kResultTFXQueryClosedOITraits = Stops("CResultTFXQueryClosedOI", kClosedOI, 1);
// Its detail rows carry messages of their own.
const QvResultTraits kResultTFXQueryClosedOIDetailTraits =
    List("CResultTFXQueryClosedOIDetail", kClosedOIDetail, 1, "Holding");
const QvResultTraits kResultTFXQueryHisWithdrawTraits = List("CResultTFXQueryHisWithdraw", kHisWithdraw, 1, "Holding");
const QvResultTraits kResultTFXQueryMarginTraits = Needs("CResultTFXQueryMargin", kMargin);
const QvResultTraits kResultTFXQueryMyOITraits = Stops("CResultTFXQueryMyOI", kMyOI, 1);
// The two filter classes (their filter keys come with their fields).
const QvResultTraits kResultTFXQueryOITraits = Stops("CResultTFXQueryOI", kOI, 3);
// Same options as the row above; the two differ in name and pairs here, and later in how many
// fields they read.
const QvResultTraits kResultTFXQueryOI2Traits = Stops("CResultTFXQueryOI2", kOI2, 1);
// The Info classes: the code is not looked at; the privilege not even the pair.
const QvResultTraits kResultTFXQueryPrivilegeTraits = {
    .className = "CResultTFXQueryPrivilege", .checkCode = false, .checkPair = false};
// The pair check stays on here, so a pair is given, while the privilege row above has none to
// give.
const QvResultTraits kResultTFXQueryReportTraits = {
    .className = "CResultTFXQueryReport", .pairs = kReport, .pairCount = 1, .checkCode = false};
const QvResultTraits kResultTFXQueryReport2Traits = {
    .className = "CResultTFXQueryReport2", .pairs = kReport2, .pairCount = 1, .checkCode = false};
const QvResultTraits kResultTFXQueryTransTraits = Needs("CResultTFXQueryTrans", kTrans);
const QvResultTraits kResultTFXQueryWithdrawTraits = List("CResultTFXQueryWithdraw", kWithdrawQuery, 1, "Holding");
const QvResultTraits kResultTFXWithdrawAmountTraits =
    List("CResultTFXWithdrawAmount", kWithdrawAmount, 1, "QVP_TFX_WITHDRAWAMOUNT_REC");
const QvResultTraits kResultTFXWithdrawBankAccountTraits =
    List("CResultTFXWithdrawBankAccount", kWithdrawBank, 1, "QVP_TFX_WITHDRAWBANKAMOUNT_REC");
