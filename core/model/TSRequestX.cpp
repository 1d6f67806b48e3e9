/*
 * Builds cross-market requests out of numbered order blocks and signs them block by block. The
 * setters create a block on first use and fill it; the map owns the blocks until Reset or
 * destruction. Sign gathers the text of one block's items in m_strCASignString, runs the plug-in
 * and stores the outcome in that block's ca. BuildRequestXML then lends accounts, arrays and CA
 * blocks to the XML writer, so a block has to be signed before the document is built for its
 * signature to appear there.
 */
#include "core/model/TSRequestX.h"

#include <cstring>
#include <new>
#include <vector>

#include "core/model/CommandNames.h"
#include "core/model/ParamConverter.h"
#include "core/model/QVAppSignContext.h"
#include "core/model/TSResultX.h"

CTSRequestX::OrderBlock::~OrderBlock() {
    delete account;
    if (paramArray) paramArray->Release();
}

CTSRequestX::CTSRequestX() : m_nSignIndex(-1) {}

CTSRequestX::~CTSRequestX() { DeleteBlocks(); }

// The two texts are copied first because only they can throw; the command pair and m_pApp change
// only once both copies have succeeded.
BOOL CTSRequestX::Init(CQVProxy2App* app, const char* tsID, int cmd, int subCmd, const char* api) {
    if (!app || !tsID || !*tsID) return FALSE;
    if (cmd != 6 || subCmd < 1 || subCmd > 6) return FALSE;
    try {
        m_strTSID = tsID;
        m_strAPI = api ? api : "";
    } catch (...) {
        return FALSE;
    }
    m_pApp = app;
    m_nCmd = 6;
    m_nSubCmd = subCmd;
    m_nSignIndex = -1;
    return TRUE;
}

CTSRequestX::OrderBlock* CTSRequestX::FindBlock(int index) const {
    auto it = m_blocks.find(index);
    return it == m_blocks.end() ? nullptr : it->second;
}

// Returns null only when memory runs out. Until emplace succeeds the map does not own the new
// block, so a throw there has to delete it here.
CTSRequestX::OrderBlock* CTSRequestX::BlockAt(int index) {
    if (OrderBlock* b = FindBlock(index)) return b;
    OrderBlock* b = new (std::nothrow) OrderBlock;
    if (!b) return nullptr;
    try {
        m_blocks.emplace(index, b);
    } catch (...) {
        delete b;
        return nullptr;
    }
    return b;
}

void CTSRequestX::DeleteBlocks() {
    for (auto& [index, block] : m_blocks) delete block;
    m_blocks.clear();
}

HRESULT CTSRequestX::SetAccountInfoX(int block, const QVP_ACCOUNT_INFO* acc) {
    if (!acc) return E_INVALIDARG;
    // Copied before the block is looked up, so a failed allocation does not leave a new, empty
    // block behind that would raise the block count.
    QVP_ACCOUNT_INFO* copy = new (std::nothrow) QVP_ACCOUNT_INFO(*acc);
    if (!copy) return E_OUTOFMEMORY;
    OrderBlock* b = BlockAt(block);
    if (!b) {
        delete copy;
        return E_OUTOFMEMORY;
    }
    delete b->account;
    b->account = copy;
    return S_OK;
}

HRESULT CTSRequestX::SetParamArrayX(int block, ITSParamArray* array) {
    if (!array) return E_INVALIDARG;
    OrderBlock* b = BlockAt(block);
    if (!b) return E_OUTOFMEMORY;
    // The new reference is taken before the old one is dropped: if the same array is set again,
    // releasing first could destroy it.
    array->AddRef();
    if (b->paramArray) b->paramArray->Release();
    b->paramArray = array;
    return S_OK;
}

// The count also serves as the upper bound for block numbers in this class, so blocks are to be
// numbered from 0 without gaps.
int CTSRequestX::GetOrderBlockCount() { return (int)m_blocks.size(); }

HRESULT CTSRequestX::GetAccountInfoX(int block, QVP_ACCOUNT_INFO* out) {
    if (block >= GetOrderBlockCount() || !out) return E_INVALIDARG;
    OrderBlock* b = FindBlock(block);
    if (!b || !b->account) return E_FAIL;
    // With an empty szUID the call succeeds but leaves out as the caller passed it.
    if (b->account->szUID[0] == '\0') return S_OK;
    memcpy(out, b->account, sizeof *out);
    return S_OK;
}

void CTSRequestX::Reset() {
    DeleteBlocks();
    CTSRequest::Reset();
}

bool CTSRequestX::BuildRequestXML(CString& out) {
    try {
        int n = GetOrderBlockCount();
        // Sized once and never grown, because places keeps addresses of its elements. The entries
        // only borrow the blocks' pointers, so the blocks must stay alive until the writer
        // returns.
        std::vector<RequestXmlOrderBlock> blocks((size_t)n);
        std::vector<const RequestXmlOrderBlock*> places((size_t)n, nullptr);
        for (int i = 0; i < n; ++i) {
            if (OrderBlock* b = FindBlock(i)) {
                blocks[i].account = b->account;
                blocks[i].paramArray = b->paramArray;
                blocks[i].ca = &b->ca;
                places[i] = &blocks[i];
            }
        }
        RequestXmlCross in;
        FillXmlHead(in);
        in.api = m_strAPI;
        in.blocks = std::span<const RequestXmlOrderBlock* const>(places.data(), places.size());
        return WriteCrossRequestXml(in, out);
    } catch (...) {
        // A throw part-way must not leave the caller with half a document.
        out.Empty();
        return false;
    }
}

BOOL CTSRequestX::BuildResult(const CString& answer) {
    return CreateAndHoldResult<CTSResultX>(answer, "CTSRequestX::BuildResult() Create TSResult fail.",
                                           "CTSRequestX::BuildResult() Init fail, %s");
}

// Adds to the text rather than starting it anew: items "a" and "b" of block 0, then "c" of block
// 1, give "a,b,c". A block with no array or an empty one succeeds and adds nothing, while one with
// items needs an account for the creator.
BOOL CTSRequestX::BuildCASignString(int block, int mode) {
    if (block >= GetOrderBlockCount() || m_nCmd != 6) return FALSE;
    OrderBlock* b = FindBlock(block);
    if (!b) return FALSE;
    // GetCASignString falls back on this block when the gathered text is empty.
    m_nSignIndex = block;
    if (b->paramArray && b->paramArray->GetCount() > 0) {
        if (!b->account) return FALSE;
        try {
            CQVAppSignContext context(QVApp());
            // The length is capped at the field's size, so a szCreater that fills its array
            // without a terminating NUL is not read past its end.
            CString creator(b->account->szCreater,
                            (int)strnlen(b->account->szCreater, sizeof b->account->szCreater));
            int count = b->paramArray->GetCount();
            for (int i = 0; i < count; ++i) {
                CString itemText;
                if (!CParamConverter::BuildSignTextItem(&context, mode, b->paramArray, i, m_nCmd, m_nSubCmd, creator,
                                                        itemText))
                    return FALSE;
                // Earlier blocks' texts stay in front: one signature covers them all.
                if (m_strCASignString.IsEmpty()) {
                    m_strCASignString = itemText;
                } else {
                    m_strCASignString += ",";
                    m_strCASignString += itemText;
                }
            }
        } catch (...) {
            return FALSE;
        }
    }
    return TRUE;
}

HRESULT CTSRequestX::Sign(ICAPlugin* plugin, const char* signerID, const char* signerKey, const char* typeID,
                          int block, const char* caKind, int mode) {
    if (!plugin) return E_INVALIDARG;
    try {
        if (HRESULT hr = CheckSigner(signerID, signerKey); FAILED(hr)) return hr;
        if (block >= GetOrderBlockCount()) {
            SetSignError(-4, "lockIdx error");
            return E_INVALIDARG;
        }
        if (!BuildCASignString(block, mode)) {
            SetSignError(-4, "BuildCASignString fail");
            return E_FAIL;
        }
        CString message, signature, seqNo;
        HRESULT hr = RunCASign(plugin, signerID, signerKey, caKind, "CTSRequestX::Sign() CASign throw exception.",
                               &message, &signature, &seqNo);
        // Cleared before the outcome is checked, so a failed plug-in call ends the per-block state
        // too.
        m_nSignIndex = -1;
        if (FAILED(hr)) return hr;
        // The plug-in may have reset the request meanwhile.
        OrderBlock* b = FindBlock(block);
        if (!b) return E_FAIL;
        b->ca = EscapedCABlock(message, signature, signerID, signerKey, typeID, caKind, seqNo);
        return S_OK;
    } catch (...) {
        m_nSignIndex = -1;
        return E_OUTOFMEMORY;
    }
}

// Prefers the text gathered so far. If that is empty, it composes one from the accounts and the
// array of the block being signed, and returns FALSE when no block is being signed or its array
// has no items.
BOOL CTSRequestX::GetCASignString(char** out) {
    if (!out) return FALSE;
    try {
        if (!m_strCASignString.IsEmpty()) return HandOutCopy(m_strCASignString, out);
        OrderBlock* b = m_nSignIndex >= 0 ? FindBlock(m_nSignIndex) : nullptr;
        if (!b || !b->paramArray || b->paramArray->GetCount() < 1) return FALSE;
        CString text;
        AppendAccountsSignText(text);
        AppendArrayTexts(b->paramArray, text);
        return HandOutCopy(text, out);
    } catch (...) {
        return FALSE;
    }
}
