// The demo's futures step: builds a futures new order, sends it with GetData
// and prints its typed acknowledgement, then builds a query of all orders and
// prints what it carries. Runs on the thread that called QVPInit, after it.
#include <cstdio>
#include <cstring>

#include "DemoPrint.h"
#include "QVProxy2.h"
#include "platform/qvobj/QVObjSim.h"

// 0 on success, 1 on failure (with a line on stderr). `host` and `doneMsg` are
// where the trading system's completion would go if its start were late.
int DemoFutures(HWND host, UINT doneMsg, const char* tsID) {
    QVP_NOTIFYPARAM target{host, doneMsg, 0};
    ITSObject* ts = nullptr;
    if (QVPGetTSObject(tsID, &ts, &target) != 1 || !ts) return DemoStepFail("futures", "trading system not ready");

    QVP_TFX_NEWORDER_INFO order;
    memset(&order, 0, sizeof order);
    order.nKind = 5;
    std::snprintf(order.szStockID, sizeof order.szStockID, "%s", "TXF202401.TF");
    order.dPrice = 17250.5;
    order.nQty = 2;
    order.nExFlag = 1;
    ITSRequest* request = nullptr;
    if (QVPRequest_TFXNewOrder(ts, &request, &order) != 1) {
        ts->Release();
        return DemoStepFail("futures", "QVPRequest_TFXNewOrder failed");
    }
    DemoPrintRequest("futures new order", request);
    // The simulated server takes the order and answers with its acknowledgement.
    QvSim::QvSimScenario().SetAnswer(
        4, 1, "<Result Code='0'><Data><Records><Record F0='1' F1='K0001' F2='20240105' F3='A1234' F4='2' F5='1'/>"
              "</Records></Data></Result>");
    ITSResult* generic = nullptr;
    ITSResultTFXOrder* ack = nullptr;
    if (SUCCEEDED(request->GetData()) && request->GetResult(&generic) && generic)
        QVPResult_TFXNewOrder(generic, &ack);
    if (generic) generic->Release();
    request->Release();
    if (!ack) {
        ts->Release();
        return DemoStepFail("futures", "no typed acknowledgement of the futures new order");
    }
    const QVP_TFX_ORDER_REC* rec = ack->GetRecord();
    std::printf("demo: futures new order acknowledged: ok=%d date=%d F1=%s F3=%s F4=%d code='%s' text='%s'\n",
                ack->IsOK(), rec->nDate, rec->szF1, rec->szF3, rec->nF4, ack->GetErrCode(), ack->GetErrMsg());
    ack->Release();

    QVP_TFX_QUERY_INFO query;
    memset(&query, 0, sizeof query);
    query.bUseCache = 1;
    if (QVPRequest_TFXQueryAll(ts, &request, &query) != 1) {
        ts->Release();
        return DemoStepFail("futures", "QVPRequest_TFXQueryAll failed");
    }
    DemoPrintRequest("futures query of all orders", request);
    request->Release();
    ts->Release();
    return 0;
}
