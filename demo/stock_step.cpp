// The demo's stock step: builds a new order, a multi-order and an order query
// with the stock request exports and prints what each request carries. Runs
// on the thread that called QVPInit, after it; sends nothing.
#include <cstdio>
#include <cstring>

#include "DemoPrint.h"
#include "QVProxy2.h"

namespace {

// Prints and releases the request.
void Show(const char* what, ITSRequest* request) {
    DemoPrintRequest(what, request);
    request->Release();
}

QVP_NEWORDER_INFO Order(int tt, const char* stock, double price) {
    QVP_NEWORDER_INFO r;
    memset(&r, 0, sizeof r);
    r.nDate = 20240105;
    r.TT = tt;
    std::snprintf(r.szStockID, sizeof r.szStockID, "%s", stock);
    r.BS = 1;
    r.dPrice = price;
    r.nQty = 1000;
    std::snprintf(r.szTradeID, sizeof r.szTradeID, "%s", "9801-0012345");
    std::snprintf(r.szTT9Info, sizeof r.szTT9Info, "%s", "odd lot");
    return r;
}

}  // namespace

// 0 on success, 1 on failure (with a line on stderr).
int DemoStockRequests(HWND host, UINT doneMsg, const char* tsID) {
    QVP_NOTIFYPARAM target{host, doneMsg, 0};
    ITSObject* ts = nullptr;
    if (QVPGetTSObject(tsID, &ts, &target) != 1 || !ts) return DemoStepFail("stock", "trading system not ready");
    int ok = 1;
    ITSRequest* request = nullptr;

    QVP_NEWORDER_INFO order = Order(0, "2330.TW", 612.5);
    if ((ok = QVPRequest_NewOrder(ts, &request, &order)) == 1) Show("new order", request);

    QVP_NEWORDER_INFO orders[2] = {Order(0, "2330.TW", 612.5), Order(9, "2317.TW", 105)};
    if (ok && (ok = QVPRequest_NewMultiOrder(ts, &request, 2, orders)) == 1) Show("multi-order", request);

    QVP_QUERY_INFO query;
    memset(&query, 0, sizeof query);
    query.nDate = 20240105;
    std::snprintf(query.szOrderNo, sizeof query.szOrderNo, "%s", "00123");
    if (ok && (ok = QVPRequest_QueryOrder(ts, &request, &query)) == 1) Show("order query", request);

    ts->Release();
    return ok ? 0 : DemoStepFail("stock", "a request export failed");
}
