// The cross-market orders (command group 6): the exports that create a request
// for a server channel and fill its order blocks market by market, the two
// free-form queries, and the typed result read block by block.
//
// The request exports return 1 with *ppReq holding one reference for the
// caller, else 0 with *ppReq untouched. The fillers take the caller's request
// and keep no reference to it; records are read in place during the call.
#pragma once

#include "QVPlatform.h"

#include "ITSObject.h"
#include "ITSRequest.h"
#include "ITSResult.h"
#include "QVPAccountInfo.h"
#include "QVPExport.h"
#include "QVPFuturesRecords.h"
#include "QVPPtrArray.h"
#include "QVPStockRecords.h"

// The server channel of a cross-market request.
enum QVP_SERVER_CHANNEL {
    QVP_CHANNEL_STOCK = 1,
    QVP_CHANNEL_HK = 2,
};

// An empty new-order or cancel request: (6, 1) or (6, 2) on the stock
// channel, (6, 3) or (6, 4) on the foreign-stock channel.
QVP_EXPORT int QVPRequest_MIXNewRequest(ITSObject* obj, ITSRequest** ppReq, QVP_SERVER_CHANNEL channel);
QVP_EXPORT int QVPRequest_MIXDelRequest(ITSObject* obj, ITSRequest** ppReq, QVP_SERVER_CHANNEL channel);
// A query (6, 5) or (6, 6) named by szAPI, carrying pParam.
QVP_EXPORT int QVPRequest_MIXQueryData(ITSObject* obj, ITSRequest** ppReq, const char* szAPI, ITSParam* pParam);
QVP_EXPORT int QVPRequest_MIXHKQueryData(ITSObject* obj, ITSRequest** ppReq, const char* szAPI, ITSParam* pParam);

// Block nBlock of pReq gets the n orders of pOrders and a copy of pAccount,
// whose nType is set to the block's market first (1 stock, 2 futures and
// options, 3 foreign stock), whatever the outcome.
QVP_EXPORT int QVPRequest_MultiOrderX(ITSObject* obj, ITSRequest* pReq, int n, QVP_NEWORDER_INFO* pOrders,
                                      QVP_ACCOUNT_INFO* pAccount, int nBlock);
QVP_EXPORT int QVPRequest_HKMultiOrderX(ITSObject* obj, ITSRequest* pReq, int n, QVP_NEWORDER_INFO* pOrders,
                                        QVP_ACCOUNT_INFO* pAccount, int nBlock);
QVP_EXPORT int QVPRequest_TFXMultiOrderX(ITSObject* obj, ITSRequest* pReq, int n, QVP_TFX_NEWORDER_INFO* pOrders,
                                         QVP_ACCOUNT_INFO* pAccount, int nBlock);
QVP_EXPORT int QVPRequest_DelMultiOrderAllX(ITSObject* obj, ITSRequest* pReq, int n, QVP_CHANGEORDER_INFO* pOrders,
                                            QVP_ACCOUNT_INFO* pAccount, int nBlock);
QVP_EXPORT int QVPRequest_HKDelMultiOrderX(ITSObject* obj, ITSRequest* pReq, int n, QVP_CHANGEORDER_INFO* pOrders,
                                           QVP_ACCOUNT_INFO* pAccount, int nBlock);
QVP_EXPORT int QVPRequest_TFXDelMultiOrderX(ITSObject* obj, ITSRequest* pReq, int n,
                                            QVP_TFX_CHANGEORDER_INFO* pOrders, QVP_ACCOUNT_INFO* pAccount,
                                            int nBlock);
// Adds a copy of the account to the request's own accounts, written before
// the blocks.
QVP_EXPORT int QVPRequest_SetAccountInfo(ITSObject* obj, ITSRequest* pReq, QVP_ACCOUNT_INFO* pAccount);

// The answer of a cross-market new-order or cancel request, block by block.
// Items are QVP_HK_MULTIORDER_REC for the stock (1) and foreign-stock (3)
// markets and QVP_TFX_MULTIORDER_REC for futures and options (2); they belong
// to the object and stay valid until its last reference is released.
struct ITSResultXMultiOrder : public IUnknown {
    // Blocks of every market, those of an unknown market (type -1) included.
    virtual int STDMETHODCALLTYPE GetBlockCount() = 0;
    // Writes the block's market to *pType and appends its items to pItems;
    // for a block out of range *pType is -1 and nothing is appended. With a
    // NULL pItems or pType nothing is written.
    virtual void STDMETHODCALLTYPE GetBlock(CPtrArray* pItems, int* pType, int nBlock) = 0;
    // The item's status; 0 for an index out of range.
    virtual int STDMETHODCALLTYPE IsOK(int nBlock, int nOrder) = 0;
    // The server's texts of a refused item; NULL for an accepted one.
    virtual const char* STDMETHODCALLTYPE GetErrCode(int nBlock, int nOrder) = 0;
    virtual const char* STDMETHODCALLTYPE GetErrMsg(int nBlock, int nOrder) = 0;
};
QV_DEFINE_IID(ITSResultXMultiOrder, "4e6b3d20-411a-48e1-8871-3f7934886e9c");

// Both take the answers of (6, 1) to (6, 4); they differ in their log lines.
QVP_EXPORT int QVPResult_MIXMultiOrder(ITSResult* pResult, ITSResultXMultiOrder** ppResult);
QVP_EXPORT int QVPResult_MIXDelMultiOrder(ITSResult* pResult, ITSResultXMultiOrder** ppResult);
