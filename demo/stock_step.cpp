// The demo's stock step: builds a new order, a multi-order and an order query
// with the stock request exports and prints what each request carries. Runs
// on the thread that called QVPInit, after it; sends nothing.
#include <cstdio>
#include <cstring>

#include "QVProxy2.h"

namespace {

void PrintList(const char* head, ITSParam* list) {
    std::printf("demo:   %s", head);
    for (int i = 0; i < list->GetCount(); ++i) std::printf(" P%d=%s", i, list->GetParam(i));
    std::printf("\n");
}

// Prints and releases the request.
void Print(const char* what, ITSRequest* request) {
    int cmd = 0, sub = 0;
    request->GetCmd(&cmd, &sub);
    std::printf("demo: %s, pair (%d, %d)\n", what, cmd, sub);
    ITSParam* list = nullptr;
    if (request->GetParam(&list) && list) {
        PrintList("list:", list);
        list->Release();
    }
    ITSParamArray* array = nullptr;
    if (request->GetParamArray(&array) && array) {
        for (int i = 0; i < array->GetCount(); ++i) {
            ITSParam* item = nullptr;
            if (!array->GetTSParam(i, &item)) continue;
            char head[24];
            std::snprintf(head, sizeof head, "item %d:", i);
            PrintList(head, item);
            item->Release();
        }
        array->Release();
    }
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
    if (QVPGetTSObject(tsID, &ts, &target) != 1 || !ts) {
        std::fprintf(stderr, "demo: stock step: trading system not ready\n");
        return 1;
    }
    int ok = 1;
    ITSRequest* request = nullptr;

    QVP_NEWORDER_INFO order = Order(0, "2330.TW", 612.5);
    if ((ok = QVPRequest_NewOrder(ts, &request, &order)) == 1) Print("new order", request);

    QVP_NEWORDER_INFO orders[2] = {Order(0, "2330.TW", 612.5), Order(9, "2317.TW", 105)};
    if (ok && (ok = QVPRequest_NewMultiOrder(ts, &request, 2, orders)) == 1) Print("multi-order", request);

    QVP_QUERY_INFO query;
    memset(&query, 0, sizeof query);
    query.nDate = 20240105;
    std::snprintf(query.szOrderNo, sizeof query.szOrderNo, "%s", "00123");
    if (ok && (ok = QVPRequest_QueryOrder(ts, &request, &query)) == 1) Print("order query", request);

    ts->Release();
    if (!ok) std::fprintf(stderr, "demo: stock step: a request export failed\n");
    return ok ? 0 : 1;
}
