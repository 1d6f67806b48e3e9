// Shared by the cross-market and block-filler tests: a request that keeps what
// the block operations give it (and can refuse them), the texts of a kept
// array, and the host's order records.
#pragma once

#include <atomic>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "QVPCrossMarket.h"
#include "host/StubObjects.h"

namespace cross {

using Texts = std::vector<std::string>;

// One list's P texts, then "|", then its Ex texts.
inline Texts ListTexts(ITSParam* list) {
    Texts out;
    for (int i = 0; i < list->GetCount(); ++i) {
        const char* t = list->GetParam(i);
        out.push_back(t ? t : "<null>");
    }
    out.push_back("|");
    for (int i = 0; i < list->GetExCount(); ++i) {
        const char* t = list->GetExParam(i);
        out.push_back(t ? t : "<null>");
    }
    return out;
}

inline std::vector<Texts> ArrayTexts(ITSParamArray* array) {
    std::vector<Texts> out;
    for (int i = 0; array && i < array->GetCount(); ++i) {
        ITSParam* item = nullptr;
        if (!array->GetTSParam(i, &item) || !item) continue;
        out.push_back(ListTexts(item));
        item->Release();
    }
    return out;
}

// A cross-market request as far as the fillers use it. It lives on the
// stack; its count only tells whether every reference came back.
class BlockRequest : public qvhost::StubRequest {
public:
    struct Block {
        bool hasAccount = false;
        QVP_ACCOUNT_INFO account{};
        ITSParamArray* array = nullptr;  // one reference
    };
    HRESULT accountResult = S_OK;
    HRESULT arrayResult = S_OK;
    HRESULT requestAccountResult = S_OK;
    std::map<int, Block> blocks;
    std::vector<std::string> calls;  // "account 0", "array 0", "request account"
    std::atomic<int> refs{1};

    ~BlockRequest() { Clear(); }
    // Drops the arrays kept, before a test checks that nothing is left alive.
    void Clear() {
        for (auto& [index, block] : blocks)
            if (block.array) block.array->Release();
        blocks.clear();
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
        if (ppv) *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return (ULONG)--refs; }

    HRESULT STDMETHODCALLTYPE SetAccountInfoX(int block, const QVP_ACCOUNT_INFO* acc) override {
        calls.push_back("account " + std::to_string(block));
        if (FAILED(accountResult)) return accountResult;
        blocks[block].hasAccount = true;
        blocks[block].account = *acc;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetParamArrayX(int block, ITSParamArray* array) override {
        calls.push_back("array " + std::to_string(block));
        if (FAILED(arrayResult)) return arrayResult;
        array->AddRef();
        if (blocks[block].array) blocks[block].array->Release();
        blocks[block].array = array;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetAccountInfo(const QVP_ACCOUNT_INFO* acc) override {
        calls.push_back("request account");
        if (FAILED(requestAccountResult)) return requestAccountResult;
        return acc ? S_OK : E_INVALIDARG;
    }
    std::vector<Texts> Lists(int block) const {
        auto it = blocks.find(block);
        return it == blocks.end() ? std::vector<Texts>{} : ArrayTexts(it->second.array);
    }
};

inline QVP_ACCOUNT_INFO Account(const char* uid, const char* tradeID, int type = 0) {
    QVP_ACCOUNT_INFO a;
    memset(&a, 0, sizeof a);
    strcpy(a.szUID, uid);
    strcpy(a.szTradeID, tradeID);
    a.nType = type;
    return a;
}

// A stock order that passes CheckOrder.
inline QVP_NEWORDER_INFO StockOrder() {
    QVP_NEWORDER_INFO r;
    memset(&r, 0, sizeof r);
    r.nDate = 20240105;
    strcpy(r.szStockID, "2330.TW");
    r.BS = 1;
    r.OT = 0;
    r.dPrice = 12.5;
    r.nQty = 1000;
    strcpy(r.szTradeID, "9801-1");
    r.nStockExt1 = 3;
    r.nStockExt2 = 4;
    return r;
}

// A foreign-stock order that passes CheckHKOrderInfo2.
inline QVP_NEWORDER_INFO ForeignOrder() {
    QVP_NEWORDER_INFO r;
    memset(&r, 0, sizeof r);
    r.nDate = 20240105;
    strcpy(r.szStockID, "00700.HK");
    r.BS = 2;
    r.OT = 10;
    r.dPrice = 12.5;
    r.nQty = 200;
    strcpy(r.szTradeID, "H1");
    strcpy(r.szOrderMark, "M");
    r.nHKExt1 = 5;
    r.dHKPrice2 = 1.25;
    r.nHKExt2 = 6;
    return r;
}

// A futures order that passes CheckTFXOrderInfo2.
inline QVP_TFX_NEWORDER_INFO FuturesOrder() {
    QVP_TFX_NEWORDER_INFO r;
    memset(&r, 0, sizeof r);
    r.nDate = 20240105;
    r.nKind = 6;
    strcpy(r.szStockID, "TXF202401.TF");
    strcpy(r.szStockID2, "MXF202401.TF");
    r.nExt1 = 1;
    r.nExt2 = 2;
    r.dPrice = 17250.5;
    r.nQty = 2;
    r.nExt3 = 3;
    r.nExt4 = 4;
    r.nExt5 = 5;
    strcpy(r.szTradeID, "F1");
    r.nExFlag = 1;
    strcpy(r.szOrderMark, "FM");
    return r;
}

// A stock or foreign-stock cancel that passes both cancel checks.
inline QVP_CHANGEORDER_INFO Cancel() {
    QVP_CHANGEORDER_INFO r;
    memset(&r, 0, sizeof r);
    r.nDate = 20240105;
    r.TT = 1;
    strcpy(r.szStockID, "2330.TW");
    r.BS = 2;
    r.OT = 12;
    r.PT = 4;
    r.dPrice = 9.5;
    r.nQty = 5;
    r.nQty2 = 3;
    r.nQty3 = 2;
    strcpy(r.szOrderKey1, "K1");
    strcpy(r.szOrderKey2, "K2");
    strcpy(r.szOrderKey3, "K3");
    strcpy(r.szTradeID, "C1");
    r.nExt1 = 7;
    r.nExt2 = 8;
    strcpy(r.szOrderMark, "CM");
    return r;
}

inline QVP_TFX_CHANGEORDER_INFO FuturesCancel() {
    QVP_TFX_CHANGEORDER_INFO r;
    memset(&r, 0, sizeof r);
    r.nDate = 20240105;
    strcpy(r.szOrderKey1, "FK1");
    r.nQty2 = 1;
    r.nQty = 2;
    strcpy(r.szTradeID, "F2");
    strcpy(r.szOrderKey2, "FK2");
    r.nKind = 10;
    r.nExt1 = 1;
    r.nExt2 = 2;
    strcpy(r.szStockID, "TXF202401.TF");
    strcpy(r.szStockID2, "ZZZ");
    r.nExt5 = 5;
    r.dPrice = 3.25;
    r.nOrderCond = 2;
    r.nExt6 = 6;
    r.BS = 1;
    r.BS2 = 2;
    return r;
}

}  // namespace cross
