// The cross-market request (command group 6): the plain request plus an API
// text and order blocks, each with its own account record, parameter array
// and CA block. Created by ITSObject::NewRequestX; its answer becomes a
// CTSResultX. Same threads as the plain request.
#pragma once

#include <map>

#include "core/model/TSRequest.h"

class CTSRequestX : public CTSRequest {
public:
    CTSRequestX();
    ~CTSRequestX() override;

    // cmd must be 6 and subCmd 1 to 6; a null api is an empty text.
    BOOL Init(CQVProxy2App* app, const char* tsID, int cmd, int subCmd, const char* api);
    using CTSRequest::Init;

    HRESULT STDMETHODCALLTYPE Sign(ICAPlugin* plugin, const char* signerID, const char* signerKey, const char* typeID,
                                   int block, const char* caKind, int mode) override;
    using CTSRequest::Sign;
    BOOL STDMETHODCALLTYPE GetCASignString(char** out) override;
    HRESULT STDMETHODCALLTYPE SetAccountInfoX(int block, const QVP_ACCOUNT_INFO* acc) override;
    HRESULT STDMETHODCALLTYPE SetParamArrayX(int block, ITSParamArray* array) override;
    int STDMETHODCALLTYPE GetOrderBlockCount() override;
    HRESULT STDMETHODCALLTYPE GetAccountInfoX(int block, QVP_ACCOUNT_INFO* out) override;
    void STDMETHODCALLTYPE Reset() override;
    BOOL STDMETHODCALLTYPE BuildResult(const CString& answer) override;

    // Appends the text to be signed of one block's items (see the .cpp).
    BOOL BuildCASignString(int block, int mode);
    using CTSRequest::BuildCASignString;

    // The cross-market document.
    bool BuildRequestXML(CString& out);

protected:
    bool BuildCallXML(CString& out) override { return BuildRequestXML(out); }

private:
    struct OrderBlock {
        QVP_ACCOUNT_INFO* account = nullptr;  // owned copy, or none
        ITSParamArray* paramArray = nullptr;  // one reference, or none
        TSCABlock ca;
        ~OrderBlock();
    };

    // The block under index, created when missing; NULL when memory ran out.
    OrderBlock* BlockAt(int index);
    OrderBlock* FindBlock(int index) const;
    void DeleteBlocks();

    CString m_strAPI;
    std::map<int, OrderBlock*> m_blocks;  // owned
    int m_nSignIndex;                     // the block being signed, -1 outside a per-block Sign
};
