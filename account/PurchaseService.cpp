// The public-offering subscription exports: rows of the service frame. The
// SetParam lines of three of them and the cancellation's result lines are
// worded apart from the frame's and are given whole.
#include "QVPAccountServices.h"
#include "account/ResultPurchase.h"
#include "core/model/ServiceFrame.h"

namespace {

// Shared by kQuery and kQueryAll, so a failed SetParam gives the same line with or without a
// record.
const QvStepLine kQueryLines[] = {{QvStep::SetParam, "QQVPRequest_PurchaseQuery() SetParam Fail. "}};
// This line and the order's name the parameter record, not the export, so a search of the log for
// the export name does not find them.
const QvStepLine kCancelLines[] = {{QvStep::SetParam, "QVP_PURCHASECANCEL_PARAM SetParam Fail. "}};
const QvStepLine kOrderLines[] = {{QvStep::SetParam, "QVP_PURCHASEORDER_PARAM SetParam Fail. "}};

// The field numbers run one ahead of the parameter index: nArg1 goes to parameter 0 and nArg2 to
// parameter 1.
const QvParamRow kQueryRows[] = {
    QV_PARAM_INT(0, QVP_PURCHASEQUERY_PARAM, nArg1),
    QV_PARAM_INT(1, QVP_PURCHASEQUERY_PARAM, nArg2),
};

// Used when the host passes a record. Its command pair and count must stay equal to those of
// kQueryAll, which is the same request without one.
const QvRequestSpec kQuery = {
    .name = "QVPRequest_PurchaseQuery",
    .cmd = 3,
    .subCmd = 1,
    .count = 2,
    .rows = kQueryRows,
    .rowCount = QV_ROWS(kQueryRows),
    QV_LINES(kQueryLines),
};

// Without a record the query sends its two parameters as empty texts.
const QvRequestSpec kQueryAll = {
    .name = "QVPRequest_PurchaseQuery",
    .cmd = 3,
    .subCmd = 1,
    .count = 2,
    .emptyList = true,
    QV_LINES(kQueryLines),
};

// Parameters 0 and 1 only; FillCancel adds parameter 2.
const QvParamRow kCancelRows[] = {
    QV_PARAM_TEXT(0, QVP_PURCHASECANCEL_PARAM, szArg0),
    QV_PARAM_INT(1, QVP_PURCHASECANCEL_PARAM, nArg1),
};

// The last text is open-ended: the host's record ends with it.
bool FillCancel(const QVP_PURCHASECANCEL_PARAM& r, QvParamWriter& w) {
    // Fills the last of the three indexes. It has no condition to refuse, so the hook cannot stop
    // the request.
    w.Text(2, r.szArg2);
    return true;
}

// Two rows and one hook text make the count of 3; dropping the hook would leave parameter 2
// without a value from the record.
const QvRequestSpec kCancel = {
    .name = "QVPRequest_PurchaseCancel",
    .cmd = 3,
    .subCmd = 2,
    .count = 3,
    .rows = kCancelRows,
    .rowCount = QV_ROWS(kCancelRows),
    .fill = QvFillOf<QVP_PURCHASECANCEL_PARAM, FillCancel>,
    QV_LINES(kCancelLines),
};

// Here the field numbers and the parameter indexes agree, unlike in the query rows.
const QvParamRow kOrderRows[] = {
    QV_PARAM_INT(0, QVP_PURCHASEORDER_PARAM, nArg0),
    QV_PARAM_TEXT(1, QVP_PURCHASEORDER_PARAM, szArg1),
    QV_PARAM_INT(2, QVP_PURCHASEORDER_PARAM, nArg2),
};

// The rows cover indexes 0 to 2, the full count, so no fill hook is needed.
const QvRequestSpec kOrder = {
    .name = "QVPRequest_PurchaseOrder",
    .cmd = 3,
    .subCmd = 3,
    .count = 3,
    .rows = kOrderRows,
    .rowCount = QV_ROWS(kOrderRows),
    QV_LINES(kOrderLines),
};

// A count of 0 with emptyList sends no parameters, where kQueryAll with a count of 2 sends two
// empty ones. There is no step line of its own, so the frame's wording applies.
const QvRequestSpec kList = {
    .name = "QVPRequest_PurchaseList",
    .cmd = 3,
    .subCmd = 4,
    .count = 0,
    .emptyList = true,
};

// Replaces the frame's wording for a failed create and a failed Init, in that order.
const QvResultLines kCancelResultLines = {"QVPResult_PurchaseCancel() create QVPResult_PurchaseCancel Fail. ",
                                    "QVPResult_PurchaseCancel() QVPResult_PurchaseCancel::Init() Fail. "};

}  // namespace

// A null record is valid input here and selects the query without arguments. The test has to come
// first, because the rows of kQuery take their values from the record.
int QVPRequest_PurchaseQuery(ITSObject* ts, ITSRequest** out, QVP_PURCHASEQUERY_PARAM* info) {
    return info ? QvRunRequest(kQuery, ts, out, info) : QvRunRequestNoRecord(kQueryAll, ts, out);
}

// Unlike the query, there is no form without a record: info is passed on as it is, null included.
int QVPRequest_PurchaseCancel(ITSObject* ts, ITSRequest** out, QVP_PURCHASECANCEL_PARAM* info) {
    return QvRunRequest(kCancel, ts, out, info);
}

int QVPRequest_PurchaseOrder(ITSObject* ts, ITSRequest** out, QVP_PURCHASEORDER_PARAM* info) {
    return QvRunRequest(kOrder, ts, out, info);
}

// The export takes no record at all, so it goes straight to the form that needs none.
int QVPRequest_PurchaseList(ITSObject* ts, ITSRequest** out) { return QvRunRequestNoRecord(kList, ts, out); }

int QVPResult_PurchaseQuery(ITSResult* result, ITSResultPurchaseQuery** out) {
    return QvRunResultExport<CResultPurchaseQuery, ITSResultPurchaseQuery>("QVPResult_PurchaseQuery", result, out);
}

// The only purchase result that passes its own lines; the other three leave that argument out and
// get the default wording.
int QVPResult_PurchaseCancel(ITSResult* result, ITSResultPurchaseCancel** out) {
    return QvRunResultExport<CResultPurchaseCancel, ITSResultPurchaseCancel>("QVPResult_PurchaseCancel", result, out,
                                                                             &kCancelResultLines);
}

int QVPResult_PurchaseOrder(ITSResult* result, ITSResultPurchaseOrder** out) {
    return QvRunResultExport<CResultPurchaseOrder, ITSResultPurchaseOrder>("QVPResult_PurchaseOrder", result, out);
}

int QVPResult_PurchaseList(ITSResult* result, ITSResultPurchaseList** out) {
    return QvRunResultExport<CResultPurchaseList, ITSResultPurchaseList>("QVPResult_PurchaseList", result, out);
}
