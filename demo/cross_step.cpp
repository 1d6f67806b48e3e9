// The demo's cross-market step: one request on the stock channel with a stock
// block and a foreign-stock block, each with its own account, sent with Call;
// the answer is read block by block and printed. Runs on the thread that
// called QVPInit, after it, and pumps that thread's messages while it waits.
#include <cstdio>
#include <cstring>

#include "DemoPrint.h"
#include "QVProxy2.h"

namespace {

// Zeroed first, so every field not set here is 0; snprintf cuts a text that is too long and still
// ends it with a NUL.
QVP_ACCOUNT_INFO Account(const char* tradeID) {
    QVP_ACCOUNT_INFO a;
    memset(&a, 0, sizeof a);
    std::snprintf(a.szUID, sizeof a.szUID, "%s", "A123456789");
    std::snprintf(a.szTradeID, sizeof a.szTradeID, "%s", tradeID);
    return a;
}

QVP_NEWORDER_INFO Order(const char* stock, int ot, double price, int qty) {
    QVP_NEWORDER_INFO r;
    memset(&r, 0, sizeof r);
    r.nDate = 20260105;
    std::snprintf(r.szStockID, sizeof r.szStockID, "%s", stock);
    r.BS = 1;
    r.OT = ot;
    r.dPrice = price;
    r.nQty = qty;
    std::snprintf(r.szTradeID, sizeof r.szTradeID, "%s", "9801-0012345");
    return r;
}

// Waits for the event while the thread's messages run, so that the
// completion can come back on this thread.
bool WaitPumping(HANDLE event, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    while (GetTickCount() - start < timeoutMs) {
        if (WaitForSingleObject(event, 0) == WAIT_OBJECT_0) return true;
        MSG m;
        // The queue is emptied before the wait below, since that wait wakes for newly arrived
        // input and not for messages already seen and left there.
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageA(&m);
        }
        // Ends on the event, on new input or after 50 ms, so the timeout is looked at again even
        // when nothing happens.
        MsgWaitForMultipleObjects(1, &event, FALSE, 50, QS_ALLINPUT);
    }
    // A last look, as the event may have been set during the final wait or while messages were
    // dispatched.
    return WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
}

void PrintBlocks(ITSResultXMultiOrder* result) {
    for (int b = 0; b < result->GetBlockCount(); ++b) {
        CPtrArray items;
        int type = -1;
        result->GetBlock(&items, &type, b);
        std::printf("demo:   block %d, market %d, %d orders\n", b, type, (int)items.GetSize());
        for (INT_PTR i = 0; i < items.GetSize(); ++i) {
            const int ok = result->IsOK(b, (int)i);
            // The items come as untyped pointers, so the block's type decides the cast. Only types
            // 1 and 3 are read as QVP_HK_MULTIORDER_REC; for others just the status is printed.
            if (type == 1 || type == 3) {
                const QVP_HK_MULTIORDER_REC* item = static_cast<const QVP_HK_MULTIORDER_REC*>(items[i]);
                std::printf("demo:     order %d: status %d, %s %s, date %d, value %d\n", (int)i, ok,
                            item->order.szText1, item->order.szText2, item->order.nDate, item->order.nValue);
            } else {
                std::printf("demo:     order %d: status %d\n", (int)i, ok);
            }
            if (!ok)
                std::printf("demo:     refused: %s %s\n", result->GetErrCode(b, (int)i),
                            result->GetErrMsg(b, (int)i));
        }
    }
}

}  // namespace

// 0 on success, 1 on failure (with a line on stderr).
int DemoCrossMarket(HWND host, UINT doneMsg, const char* tsID) {
    QVP_NOTIFYPARAM ready{host, doneMsg, 0};
    ITSObject* ts = nullptr;
    // A start that is still pending also fails the step, because the trading system is needed at
    // once and nothing here waits for doneMsg.
    if (QVPGetTSObject(tsID, &ts, &ready) != 1 || !ts) return DemoStepFail("cross-market", "trading system not ready");

    int ok = 0;
    ITSRequest* request = nullptr;
    QVP_ACCOUNT_INFO owner = Account("9801-0012345");
    QVP_ACCOUNT_INFO stockAccount = Account("9801-0012345");
    QVP_ACCOUNT_INFO foreignAccount = Account("9801-HK-0012345");
    if (QVPRequest_MIXNewRequest(ts, &request, QVP_CHANNEL_STOCK) == 1) {
        QVP_NEWORDER_INFO stock = Order("2330.TW", 0, 612.5, 1000);
        QVP_NEWORDER_INFO foreign = Order("00700.HK", 10, 301.2, 200);
        // The chain stops at the first call that fails, and ok then keeps the request from being
        // sent.
        ok = QVPRequest_SetAccountInfo(ts, request, &owner) == 1 &&
             QVPRequest_MultiOrderX(ts, request, 1, &stock, &stockAccount, 0) == 1 &&
             QVPRequest_HKMultiOrderX(ts, request, 1, &foreign, &foreignAccount, 1) == 1;
    }
    if (ok) {
        std::printf("demo: cross-market order of %d blocks (markets %d and %d)\n", request->GetOrderBlockCount(),
                    stockAccount.nType, foreignAccount.nType);
        // Manual reset matters: MsgWaitForMultipleObjects would reset an auto-reset event on
        // waking, and the check that follows in WaitPumping would then miss it.
        HANDLE done = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        // With no window or message given, the event handle travels in the last field and is what
        // the wait below watches.
        QVP_NOTIFYPARAM target{nullptr, 0, (LPARAM)done};
        ok = done && request->Call(&target) == S_OK && WaitPumping(done, 5000);
        if (done) CloseHandle(done);
    }
    ITSResult* result = nullptr;
    ITSResultXMultiOrder* blocks = nullptr;
    // The typed result is a second object obtained from the generic one, so each is released on
    // its own below.
    if (ok) ok = request->GetResult(&result) && QVPResult_MIXMultiOrder(result, &blocks) == 1;
    if (ok) {
        std::printf("demo: cross-market answer: %d blocks\n", blocks->GetBlockCount());
        PrintBlocks(blocks);
        // One block is expected for each of the two sent. A refused order inside a block is
        // printed but does not fail the step.
        ok = blocks->GetBlockCount() == 2;
    }
    // Success and failure both come through here; a pointer that was never filled is still null
    // and is skipped.
    if (blocks) blocks->Release();
    if (result) result->Release();
    if (request) request->Release();
    ts->Release();
    return ok ? 0 : DemoStepFail("cross-market", "the two-block order did not come back");
}
