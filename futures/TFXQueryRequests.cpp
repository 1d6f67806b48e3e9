// The futures and options query exports: orders and matches, history, open
// interest and margin, privileges and reports, deposits and bank accounts,
// as rows of the service frame. Positions left empty stay empty texts.
#include "QVPFuturesRequests.h"
#include "core/model/CodeMaps.h"
#include "core/model/ServiceFrame.h"

namespace {

using Query = QVP_TFX_QUERY_INFO;
using QueryI = QVP_QUERYI_INFO;
using HisQuery = QVP_TFX_QUERYHISORDER_INFO;
using OIQuery = QVP_TFX_QUERYOI_INFO;
using ClosedQuery = QVP_TFX_QUERYCLOSEDOI_INFO;

// Descriptor builders: a pair and a count, then what each export adds.
constexpr QvRequestSpec Spec(const char* name, int subCmd, int count = 0) {
    // The other builders start from this one, so cmd is 4 for each descriptor built here. Members
    // not assigned keep the defaults of QvRequestSpec.
    QvRequestSpec s;
    s.name = name;
    s.cmd = 4;
    s.subCmd = subCmd;
    s.count = count;
    return s;
}

// N comes from the array itself, so rowCount cannot drift from the table. The count is a separate
// argument because a table may leave positions out: kQueryAllRows has 2 rows for 4 positions, and
// P0 and P2 go out as empty texts.
template <size_t N>
constexpr QvRequestSpec Spec(const char* name, int subCmd, int count, const QvParamRow (&rows)[N]) {
    QvRequestSpec s = Spec(name, subCmd, count);
    s.rows = rows;
    s.rowCount = (int)N;
    return s;
}

// The no-record form that still attaches a list without entries.
constexpr QvRequestSpec EmptyList(const char* name, int subCmd) {
    // The count stays 0, so the flag is what sets this form apart from a plain Spec without rows,
    // such as kPayBankAccount.
    QvRequestSpec s = Spec(name, subCmd);
    s.emptyList = true;
    return s;
}

// Takes the descriptor by value and returns the changed copy, so builders can be nested in one
// expression. The offset must come from the record type the export passes, as nothing ties a plain
// int to a type.
constexpr QvRequestSpec Cached(QvRequestSpec s, size_t useCacheAt) {
    s.useCacheAt = (int)useCacheAt;
    return s;
}

// The picker gets an untyped pointer, so QvPickOf must name the record type that the export hands
// over. The subCmd given to Spec stays in the descriptor beside it.
constexpr QvRequestSpec WithSubCmd(QvRequestSpec s, int (*pick)(const void*)) {
    s.pickSubCmd = pick;
    return s;
}

// ---- orders and matches ----

const QvParamRow kQueryAllRows[] = {QV_PARAM_CONST(1, "0"), QV_PARAM_CONST(3, "-1")};

const QvParamRow kQueryOrderRows[] = {
    QV_PARAM_CONST(1, "0"),
    QV_PARAM_ORDERKEY(2, Query, szOID, szOrderNo, nTDate, QvKeyStyle::Dated, "OID, OrderNo Fail."),
    QV_PARAM_CONST(3, "-1"),
};

// With nKind at P0 the rest moves: the fixed 0 goes from P1 to P2 and the key from P2 to P3, which
// leaves P1 as the empty position. The fixed -1 falls away and the count stays 4.
const QvParamRow kQueryOrderByTDateRows[] = {
    QV_PARAM_MAP(0, Query, nKind, MapOrderKind),
    QV_PARAM_CONST(2, "0"),
    QV_PARAM_ORDERKEY(3, Query, szOID, szOrderNo, nTDate, QvKeyStyle::ByDate, "OID, OrderNo Fail."),
};

// Two empty keys are no failure here: tag 0 with an empty key goes out.
const QvParamRow kQueryDetailRows[] = {
    QV_PARAM_KEY(2, Query, szOID, szOrderNo),
    QV_PARAM_CONST(3, "1"),
};

// Keeps the key at P2 like the plain detail, but forms it with nTDate as well and sends -1 at P3
// where that one sends 1.
const QvParamRow kQueryDetailByTDateRows[] = {
    QV_PARAM_ORDERKEY(2, Query, szOID, szOrderNo, nTDate, QvKeyStyle::ByDate, nullptr),
    QV_PARAM_CONST(3, "-1"),
};

// The detail asks by order number only when that is the one key given.
bool ByOrderNo(const Query& r) { return r.szOID[0] == '\0' && r.szOrderNo[0] != '\0'; }
// An empty szOID with a filled szOrderNo gives 17; both filled, both empty, or szOID alone give
// 16. The test looks at the first character, so a single blank counts as a key given.
int DetailSubCmd(const Query& r) { return ByOrderNo(r) ? 17 : 16; }
// The same choice for the by-date form: 46 by order number, else 45.
int DetailByTDateSubCmd(const Query& r) { return ByOrderNo(r) ? 46 : 45; }

// Without szOID, P0 goes out empty; nArg stays at P1 in both tables.
const QvParamRow kQueryIAllRows[] = {QV_PARAM_INT(1, QueryI, nArg)};
const QvParamRow kQueryIOrderRows[] = {QV_PARAM_TEXT(0, QueryI, szOID), QV_PARAM_INT(1, QueryI, nArg)};

const QvRequestSpec kQueryAll =
    Cached(Spec("QVPRequest_TFXQueryAll", 15, 4, kQueryAllRows), offsetof(Query, bUseCache));
const QvRequestSpec kQueryOrder =
    Cached(Spec("QVPRequest_TFXQueryOrder", 3, 4, kQueryOrderRows), offsetof(Query, bUseCache));
const QvRequestSpec kQueryOrderByTDate =
    Cached(Spec("QVPRequest_TFXQueryOrderByTDate", 44, 4, kQueryOrderByTDateRows), offsetof(Query, bUseCache));

const QvRequestSpec kQueryDetail =
    WithSubCmd(Cached(Spec("QVPRequest_TFXQueryOrderDetail", 16, 4, kQueryDetailRows), offsetof(Query, bUseCache)),
               QvPickOf<Query, DetailSubCmd>);
const QvRequestSpec kQueryDetailByTDate = WithSubCmd(
    Cached(Spec("QVPRequest_TFXQueryOrderDetailByTDate", 45, 4, kQueryDetailByTDateRows), offsetof(Query, bUseCache)),
    QvPickOf<Query, DetailByTDateSubCmd>);
// No rows but a count of 2, so both positions are empty texts and the record serves for its cache
// flag alone.
const QvRequestSpec kQueryMatch = Cached(Spec("QVPRequest_TFXQueryMatch", 4, 2), offsetof(Query, bUseCache));
const QvRequestSpec kQueryIAll =
    Cached(Spec("QVPRequest_TFXQueryIAll", 34, 2, kQueryIAllRows), offsetof(QueryI, bUseCache));
// The server's form: this one never sends the record's cache flag.
const QvRequestSpec kQueryIOrder = Spec("QVPRequest_TFXQueryIOrder", 33, 2, kQueryIOrderRows);
const QvRequestSpec kQueryTrade = EmptyList("QVPRequest_TFX_QueryTrade", 30);

// ---- history ----

const QvParamRow kHisOrderRows[] = {
    QV_PARAM_INT(0, HisQuery, nStartDate),
    QV_PARAM_INT(1, HisQuery, nEndDate),
    QV_PARAM_TEXT(3, HisQuery, szOrderNo),
};

// P3 is built from both keys, where kHisOrderRows sends szOrderNo as it is. P4 has no row in the
// three history order tables and goes out empty where the count is 5.
const QvParamRow kHisOrder2Rows[] = {
    QV_PARAM_INT(0, HisQuery, nStartDate),
    QV_PARAM_INT(1, HisQuery, nEndDate),
    QV_PARAM_CONST(2, "0"),
    QV_PARAM_HISKEY(3, HisQuery, szOID, szOrderNo),
};

// Like kHisOrder2Rows, except that P2 is left empty instead of holding a fixed 0.
const QvParamRow kHisOrderDetailRows[] = {
    QV_PARAM_INT(0, HisQuery, nStartDate),
    QV_PARAM_INT(1, HisQuery, nEndDate),
    QV_PARAM_HISKEY(3, HisQuery, szOID, szOrderNo),
};

const QvParamRow kHisWithdrawRows[] = {
    QV_PARAM_INT(0, QVP_TFX_QueryHisWithdraw_INFO, nArg1),
    QV_PARAM_INT(1, QVP_TFX_QueryHisWithdraw_INFO, nArg2),
};

const QvRequestSpec kHisOrder = Spec("QVPRequest_TFXQueryHisOrder", 5, 5, kHisOrderRows);
// Shares the rows of kHisOrder but has 4 positions instead of 5, so the trailing empty P4 is not
// sent. One table can serve both because its highest row is P3.
const QvRequestSpec kHisMatch = Spec("QVPRequest_TFXQueryHisMatch", 6, 4, kHisOrderRows);
const QvRequestSpec kHisOrder2 = Spec("QVPRequest_TFXQueryHisOrder2", 36, 5, kHisOrder2Rows);
const QvRequestSpec kHisOrderDetail = Spec("QVPRequest_TFXQueryHisOrderDetail", 37, 5, kHisOrderDetailRows);
const QvRequestSpec kHisWithdraw = Spec("QVPRequest_TFXQueryHisWithdraw", 28, 2, kHisWithdrawRows);

// ---- open interest, positions, margin ----

const QvParamRow kOIRows[] = {QV_PARAM_INT(0, OIQuery, nArg)};
const QvParamRow kOI2Rows[] = {QV_PARAM_INT(0, OIQuery, nArg), QV_PARAM_CONST(1, "1")};

// Any non-zero bQtOI picks 52, so -1 counts as set just like 1; zero picks 7, the value kQueryOI
// is built with.
int OISubCmd(const OIQuery& r) { return r.bQtOI != 0 ? 52 : 7; }

// The lambda runs once, at initialisation. It is there because the delay offset has no builder of
// its own and the descriptor is const afterwards.
const QvRequestSpec kQueryOI = [] {
    QvRequestSpec s = WithSubCmd(Cached(Spec("QVPRequest_TFXQueryOI", 7, 1, kOIRows), offsetof(OIQuery, bUseCache)),
                                 QvPickOf<OIQuery, OISubCmd>);
    // Stores where nExecDelayTime lies in the record, not its value, since one const descriptor
    // serves all calls.
    s.execDelayAt = (int)offsetof(OIQuery, nExecDelayTime);
    return s;
}();
const QvRequestSpec kQueryOI2 = Spec("QVPRequest_TFXQueryOI2", 43, 2, kOI2Rows);
// Uses the table of kQueryOI but no picker, so bQtOI does not alter its subCmd of 26.
const QvRequestSpec kQueryMyOI = Cached(Spec("QVPRequest_TFXQueryMyOI", 26, 1, kOIRows), offsetof(OIQuery, bUseCache));

// Both arguments go out only together; kind 8 goes out empty, not mapped.
bool BothArgs(const ClosedQuery& r) { return r.nArg1 != 0 && r.nArg2 != 0; }
// With nArg1 5 and nArg2 0 the count is 1 and the 5 is not sent; with 5 and 9 it is 3.
int ClosedCount(const ClosedQuery& r) { return BothArgs(r) ? 3 : 1; }

// P0 has no condition and is there in both sizes. P1 and P2 must keep the same test as
// ClosedCount, or a row would lie beyond the count or a counted position would stay empty.
const QvParamRow kClosedOIRows[] = {
    QV_PARAM_INT_OR(0, ClosedQuery, nKind, 8, "", MapOrderKind),
    QvWhen(QvWhenOf<ClosedQuery, BothArgs>, QV_PARAM_INT(1, ClosedQuery, nArg1)),
    QvWhen(QvWhenOf<ClosedQuery, BothArgs>, QV_PARAM_INT(2, ClosedQuery, nArg2)),
};

// Both closed-position queries are built here, so they share rows and count rule and differ just
// in name and subCmd.
constexpr QvRequestSpec ClosedSpec(const char* name, int subCmd) {
    QvRequestSpec s = Spec(name, subCmd, 1, kClosedOIRows);
    s.pickCount = QvPickOf<ClosedQuery, ClosedCount>;
    return s;
}

const QvRequestSpec kClosedOI = ClosedSpec("QVPRequest_TFXQueryClosedOI", 20);
const QvRequestSpec kClosedOIDetail = ClosedSpec("QVPRequest_TFXQueryClosedOIDetail", 21);
// Has neither rows nor a count; the record is taken for its cache flag.
const QvRequestSpec kPositionSum =
    Cached(Spec("QVPRequest_TFXPositionSum", 51), offsetof(QVP_TFX_POSITIONSUM_INFO, bUseCache));
const QvRequestSpec kCoverCall = EmptyList("QVPRequest_TFXCoverCall", 24);
const QvRequestSpec kMarginpress = EmptyList("QVPRequest_TFXMarginpress", 23);
const QvRequestSpec kQueryMargin = EmptyList("QVPRequest_TFXQueryMargin", 41);

// ---- privileges, reports, trades ----

const QvParamRow kPrivilegeRows[] = {
    QV_PARAM_INT(0, QVP_TFX_QUERYPrivilege_INFO, nArg1),
    QV_PARAM_TEXT(1, QVP_TFX_QUERYPrivilege_INFO, szArg),
    QV_PARAM_INT(2, QVP_TFX_QUERYPrivilege_INFO, nArg2),
};
// Here szArg is at P0, but in kPrivilegeRows it is at P1 behind nArg1. Both forms go out under
// subCmd 8 and differ in their count, 1 against 3.
const QvParamRow kPrivilegeCTSRows[] = {QV_PARAM_TEXT(0, QVP_TFX_QUERYPrivilege_INFO_CTS, szArg)};
const QvParamRow kHisPrivilegeRows[] = {
    QV_PARAM_INT(0, QVP_TFX_HisPrivilege_INFO, nArg1),
    QV_PARAM_INT(1, QVP_TFX_HisPrivilege_INFO, nArg2),
};
const QvParamRow kReportRows[] = {QV_PARAM_INT(0, QVP_TFX_QueryReport_INFO, nArg)};
const QvParamRow kReport2Rows[] = {
    QV_PARAM_INT(0, QVP_TFX_QueryReport2_INFO, nArg1),
    QV_PARAM_INT(1, QVP_TFX_QueryReport2_INFO, nArg2),
};
const QvParamRow kTransRows[] = {
    QV_PARAM_INT(0, QVP_TFX_QueryTrans_INFO, nArg1),
    QV_PARAM_INT(1, QVP_TFX_QueryTrans_INFO, nArg2),
};

const QvRequestSpec kPrivilege = Spec("QVPRequest_TFXQueryPrivilege", 8, 3, kPrivilegeRows);
const QvRequestSpec kPrivilegeCTS = Spec("QVPRequest_TFXQueryPrivilege_CTS", 8, 1, kPrivilegeCTSRows);
const QvRequestSpec kHisPrivilege = Spec("QVPRequest_TFXHisPrivilege", 22, 2, kHisPrivilegeRows);
const QvRequestSpec kReport = Spec("QVPRequest_TFXQueryReport", 12, 1, kReportRows);
const QvRequestSpec kReport2 = Spec("QVPRequest_TFXQueryReport2", 42, 2, kReport2Rows);
const QvRequestSpec kTrans = Spec("QVPRequest_TFXQueryTrans", 27, 2, kTransRows);

// ---- deposits, withdrawals, bank accounts ----

const QvRequestSpec kDeposit = EmptyList("QVPRequest_TFXDeposit", 49);
const QvRequestSpec kQueryWithdraw = EmptyList("QVPRequest_TFXQueryWithdraw", 9);
const QvRequestSpec kWithdrawAmount = EmptyList("QVPRequest_TFXWithdrawAmount", 25);
// The flag's offset is taken in QVP_TFX_QUERY_INFO2, the type its export receives, and not in the
// QVP_TFX_QUERY_INFO of the order queries.
const QvRequestSpec kWithdrawBankAccount =
    Cached(Spec("QVPRequest_TFXWithdrawBankAccount", 29), offsetof(QVP_TFX_QUERY_INFO2, bUseCache));
// The one request without a parameter list: no Parameters element at all.
const QvRequestSpec kPayBankAccount = Spec("QVPRequest_TFXPayBankAccount", 35);

}  // namespace

// The parameter type has to stay the one that the descriptor's rows, pickers and offsets were
// built for. The runner's result goes back as it is, here and in the other exports.
int QVPRequest_TFXQueryAll(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERY_INFO* info) {
    return QvRunRequest(kQueryAll, ts, out, info);
}

int QVPRequest_TFXQueryOrder(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERY_INFO* info) {
    return QvRunRequest(kQueryOrder, ts, out, info);
}

int QVPRequest_TFXQueryOrderByTDate(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERY_INFO* info) {
    return QvRunRequest(kQueryOrderByTDate, ts, out, info);
}

int QVPRequest_TFXQueryOrderDetail(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERY_INFO* info) {
    return QvRunRequest(kQueryDetail, ts, out, info);
}

int QVPRequest_TFXQueryOrderDetailByTDate(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERY_INFO* info) {
    return QvRunRequest(kQueryDetailByTDate, ts, out, info);
}

// The descriptor names bUseCache alone, so order keys the host fills in are not sent.
int QVPRequest_TFXQueryMatch(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERY_INFO* info) {
    return QvRunRequest(kQueryMatch, ts, out, info);
}

int QVPRequest_TFXQueryIAll(ITSObject* ts, ITSRequest** out, QVP_QUERYI_INFO* info) {
    return QvRunRequest(kQueryIAll, ts, out, info);
}

int QVPRequest_TFXQueryIOrder(ITSObject* ts, ITSRequest** out, QVP_QUERYI_INFO* info) {
    return QvRunRequest(kQueryIOrder, ts, out, info);
}

int QVPRequest_TFX_QueryTrade(ITSObject* ts, ITSRequest** out) { return QvRunRequestNoRecord(kQueryTrade, ts, out); }

int QVPRequest_TFXQueryHisOrder(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERYHISORDER_INFO* info) {
    return QvRunRequest(kHisOrder, ts, out, info);
}

int QVPRequest_TFXQueryHisOrder2(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERYHISORDER_INFO* info) {
    return QvRunRequest(kHisOrder2, ts, out, info);
}

int QVPRequest_TFXQueryHisOrderDetail(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERYHISORDER_INFO* info) {
    return QvRunRequest(kHisOrderDetail, ts, out, info);
}

int QVPRequest_TFXQueryHisMatch(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERYHISORDER_INFO* info) {
    return QvRunRequest(kHisMatch, ts, out, info);
}

int QVPRequest_TFXQueryHisWithdraw(ITSObject* ts, ITSRequest** out, QVP_TFX_QueryHisWithdraw_INFO* info) {
    return QvRunRequest(kHisWithdraw, ts, out, info);
}

int QVPRequest_TFXQueryOI(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERYOI_INFO* info) {
    return QvRunRequest(kQueryOI, ts, out, info);
}

// Of the record shared with QVPRequest_TFXQueryOI, this descriptor names nArg alone: bUseCache,
// bQtOI and nExecDelayTime play no part in this form.
int QVPRequest_TFXQueryOI2(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERYOI_INFO* info) {
    return QvRunRequest(kQueryOI2, ts, out, info);
}

int QVPRequest_TFXQueryMyOI(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERYOI_INFO* info) {
    return QvRunRequest(kQueryMyOI, ts, out, info);
}

int QVPRequest_TFXQueryClosedOI(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERYCLOSEDOI_INFO* info) {
    return QvRunRequest(kClosedOI, ts, out, info);
}

int QVPRequest_TFXQueryClosedOIDetail(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERYCLOSEDOI_INFO* info) {
    return QvRunRequest(kClosedOIDetail, ts, out, info);
}

int QVPRequest_TFXPositionSum(ITSObject* ts, ITSRequest** out, QVP_TFX_POSITIONSUM_INFO* info) {
    return QvRunRequest(kPositionSum, ts, out, info);
}

// The record parameter has no name and is not used, so the request is the same whatever the host
// passes, NULL included.
int QVPRequest_TFXQueryMargin(ITSObject* ts, ITSRequest** out, QVP_TFX_QueryMargin_INFO*) {
    return QvRunRequestNoRecord(kQueryMargin, ts, out);
}

int QVPRequest_TFXCoverCall(ITSObject* ts, ITSRequest** out) { return QvRunRequestNoRecord(kCoverCall, ts, out); }

int QVPRequest_TFXMarginpress(ITSObject* ts, ITSRequest** out) { return QvRunRequestNoRecord(kMarginpress, ts, out); }

int QVPRequest_TFXQueryPrivilege(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERYPrivilege_INFO* info) {
    return QvRunRequest(kPrivilege, ts, out, info);
}

int QVPRequest_TFXQueryPrivilege_CTS(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERYPrivilege_INFO_CTS* info) {
    return QvRunRequest(kPrivilegeCTS, ts, out, info);
}

int QVPRequest_TFXHisPrivilege(ITSObject* ts, ITSRequest** out, QVP_TFX_HisPrivilege_INFO* info) {
    return QvRunRequest(kHisPrivilege, ts, out, info);
}

int QVPRequest_TFXQueryReport(ITSObject* ts, ITSRequest** out, QVP_TFX_QueryReport_INFO* info) {
    return QvRunRequest(kReport, ts, out, info);
}

int QVPRequest_TFXQueryReport2(ITSObject* ts, ITSRequest** out, QVP_TFX_QueryReport2_INFO* info) {
    return QvRunRequest(kReport2, ts, out, info);
}

int QVPRequest_TFXQueryTrans(ITSObject* ts, ITSRequest** out, QVP_TFX_QueryTrans_INFO* info) {
    return QvRunRequest(kTrans, ts, out, info);
}

int QVPRequest_TFXDeposit(ITSObject* ts, ITSRequest** out) { return QvRunRequestNoRecord(kDeposit, ts, out); }

// Calls the same runner as the empty-list exports; the difference lies in kPayBankAccount, which
// does not set emptyList.
int QVPRequest_TFXPayBankAccount(ITSObject* ts, ITSRequest** out) {
    return QvRunRequestNoRecord(kPayBankAccount, ts, out);
}

int QVPRequest_TFXQueryWithdraw(ITSObject* ts, ITSRequest** out) {
    return QvRunRequestNoRecord(kQueryWithdraw, ts, out);
}

int QVPRequest_TFXWithdrawAmount(ITSObject* ts, ITSRequest** out) {
    return QvRunRequestNoRecord(kWithdrawAmount, ts, out);
}

// Needs a record although no parameter is sent, because the cache flag is read from it.
int QVPRequest_TFXWithdrawBankAccount(ITSObject* ts, ITSRequest** out, QVP_TFX_QUERY_INFO2* info) {
    return QvRunRequest(kWithdrawBankAccount, ts, out, info);
}
