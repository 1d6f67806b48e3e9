// The exports of the stock trade, holding, gain, money, credit, caveat, quota
// and trade-date results.
#include "stock/Result2Lists.h"

// Turns a general stock result into the typed list the caller asks for. Each export passes its own
// name, the result and the caller's out pointer to QvRunResultExport, and returns that call's int
// unchanged. The two template arguments tie an implementing class to its public interface, and the
// class in turn carries the traits row that says which answer it reads and how. The functions keep
// no state of their own, so a new result needs a traits row, a class alias and one more function
// of this shape.
int QVPResult_BankBalance(ITSResult* result, ITSResultBankBalance** out) {
    return QvRunResultExport<CResultBankBalance, ITSResultBankBalance>("QVPResult_BankBalance", result, out);
}

int QVPResult_BankBalance2(ITSResult* result, ITSResultBankBalance2** out) {
    return QvRunResultExport<CResultBankBalance2, ITSResultBankBalance2>("QVPResult_BankBalance2", result, out);
}

int QVPResult_Caveator(ITSResult* result, ITSResultCaveator** out) {
    return QvRunResultExport<CResultCaveator, ITSResultCaveator>("QVPResult_Caveator", result, out);
}

int QVPResult_CaveatorGroup(ITSResult* result, ITSResultCaveatorGroup** out) {
    return QvRunResultExport<CResultCaveatorGroup, ITSResultCaveatorGroup>("QVPResult_CaveatorGroup", result, out);
}

// The rows are QVP_CREDITLIMIT_REC, the same type QVPResult_TransPress gives, but the answers
// differ: pair {2, 38} here and {2, 39} there.
int QVPResult_CreditLimit(ITSResult* result, ITSResultCreditLimit** out) {
    return QvRunResultExport<CResultCreditLimit, ITSResultCreditLimit>("QVPResult_CreditLimit", result, out);
}

int QVPResult_ETDate(ITSResult* result, ITSResultETDate** out) {
    return QvRunResultExport<CResultETDate, ITSResultETDate>("QVPResult_ETDate", result, out);
}

int QVPResult_Gains(ITSResult* result, ITSResultGains** out) {
    return QvRunResultExport<CResultGains, ITSResultGains>("QVPResult_Gains", result, out);
}

int QVPResult_Iavg(ITSResult* result, ITSResultIavg** out) {
    return QvRunResultExport<CResultIavg, ITSResultIavg>("QVPResult_Iavg", result, out);
}

int QVPResult_PayMoney(ITSResult* result, ITSResultPayMoney** out) {
    return QvRunResultExport<CResultPayMoney, ITSResultPayMoney>("QVPResult_PayMoney", result, out);
}

int QVPResult_PositionList(ITSResult* result, ITSResultPositionList** out) {
    return QvRunResultExport<CResultPositionList, ITSResultPositionList>("QVPResult_PositionList", result, out);
}

// The interface also offers GetSummary, as does that of QVPResult_QueryCredit2; both summaries
// have the same type.
int QVPResult_QueryCredit(ITSResult* result, ITSResultQueryCredit** out) {
    return QvRunResultExport<CResultQueryCredit, ITSResultQueryCredit>("QVPResult_QueryCredit", result, out);
}

int QVPResult_QueryCredit2(ITSResult* result, ITSResultQueryCredit2** out) {
    return QvRunResultExport<CResultQueryCredit2, ITSResultQueryCredit2>("QVPResult_QueryCredit2", result, out);
}

// The class and interface drop the Query of the export's name, here and in
// QVPResult_QueryMyHolding.
int QVPResult_QueryHolding(ITSResult* result, ITSResultHolding** out) {
    return QvRunResultExport<CResultHolding, ITSResultHolding>("QVPResult_QueryHolding", result, out);
}

int QVPResult_QueryMyHolding(ITSResult* result, ITSResultMyHolding** out) {
    return QvRunResultExport<CResultMyHolding, ITSResultMyHolding>("QVPResult_QueryMyHolding", result, out);
}

int QVPResult_QueryTrans(ITSResult* result, ITSResultQueryTrans** out) {
    return QvRunResultExport<CResultQueryTrans, ITSResultQueryTrans>("QVPResult_QueryTrans", result, out);
}

// Takes a quota answer in either form, an Info document or plain records, and fills the same
// record type from both.
int QVPResult_Quota(ITSResult* result, ITSResultQuota** out) {
    return QvRunResultExport<CResultQuota, ITSResultQuota>("QVPResult_Quota", result, out);
}

int QVPResult_RtQuota(ITSResult* result, ITSResultRtQuota** out) {
    return QvRunResultExport<CResultRtQuota, ITSResultRtQuota>("QVPResult_RtQuota", result, out);
}

int QVPResult_RtTrans(ITSResult* result, ITSResultRtTrans** out) {
    return QvRunResultExport<CResultRtTrans, ITSResultRtTrans>("QVPResult_RtTrans", result, out);
}

int QVPResult_TransMoney(ITSResult* result, ITSResultTransMoney** out) {
    return QvRunResultExport<CResultTransMoney, ITSResultTransMoney>("QVPResult_TransMoney", result, out);
}

int QVPResult_TransMoney2(ITSResult* result, ITSResultTransMoney2** out) {
    return QvRunResultExport<CResultTransMoney2, ITSResultTransMoney2>("QVPResult_TransMoney2", result, out);
}

int QVPResult_TransMoney3(ITSResult* result, ITSResultTransMoney3** out) {
    return QvRunResultExport<CResultTransMoney3, ITSResultTransMoney3>("QVPResult_TransMoney3", result, out);
}

// Has a class and an interface of its own although the rows are credit-limit rows, so callers
// can't mix up the two lists by type.
int QVPResult_TransPress(ITSResult* result, ITSResultTransPress** out) {
    return QvRunResultExport<CResultTransPress, ITSResultTransPress>("QVPResult_TransPress", result, out);
}

int QVPResult_UnGains(ITSResult* result, ITSResultUnGains** out) {
    return QvRunResultExport<CResultUnGains, ITSResultUnGains>("QVPResult_UnGains", result, out);
}

// The rows come from the Info element and not from records, unlike those of QVPResult_UnGains.
int QVPResult_UnGains_Detail(ITSResult* result, ITSResultUnGainsDetail** out) {
    return QvRunResultExport<CResultUnGainsDetail, ITSResultUnGainsDetail>("QVPResult_UnGains_Detail", result, out);
}
