/*
 * Keeps a counted row of CTSParam objects and lends them out by index. SetCount creates the
 * objects and GetTSParam hands each one out with a reference added, so callers fill the items in
 * place and release them afterwards. ReleaseItems gives back the array's own references, both on
 * resizing and at the end of the object's life.
 */
#include "core/model/TSParamArray.h"

#include "core/frame/Log.h"
#include "core/model/TSParam.h"

void CTSParamArray::FinalRelease() { ReleaseItems(); }

void CTSParamArray::ReleaseItems() {
    for (ITSParam* p : m_items)
        if (p) p->Release();
    m_items.clear();
}

int CTSParamArray::GetCount() { return (int)m_items.size(); }

void CTSParamArray::SetCount(int n) {
    if (n < 0) return;
    // The new places are allocated before the old items go, so a refusal for
    // want of memory leaves the array as it was.
    std::vector<ITSParam*> fresh;
    try {
        fresh.assign((size_t)n, nullptr);
    } catch (...) {
        return;
    }
    // Unlike a resize, this keeps no old item: even an unchanged count gives fresh, empty lists.
    ReleaseItems();
    m_items.swap(fresh);
    for (ITSParam*& place : m_items) {
        ITSParam* p = nullptr;
        if (SUCCEEDED(CTSParam::Create(&p))) place = p;
    }
}

BOOL CTSParamArray::GetTSParam(int index, ITSParam** out) {
    if (!out || index < 0 || index >= (int)m_items.size()) return FALSE;
    ITSParam* p = m_items[(size_t)index];
    // A place left null still counts in GetCount, so a caller must check this answer for each
    // index.
    if (!p) return FALSE;
    p->AddRef();
    *out = p;
    return TRUE;
}

HRESULT CTSParamArray::Create(ITSParamArray** out) {
    if (!out) return E_POINTER;
    CComObject<CTSParamArray>* p = nullptr;
    HRESULT hr = CComObject<CTSParamArray>::CreateInstance(&p);
    if (FAILED(hr)) return hr;
    p->AddRef();
    *out = p;
    return S_OK;
}

int QVPCreateTSParamArray(ITSParamArray** out) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!out) return 0;
    ITSParamArray* p = nullptr;
    HRESULT hr = CTSParamArray::Create(&p);
    if (FAILED(hr)) {
        g_Log(CQZLog::Error).Write("QVPCreateTSParamArray() create CTSParamArray Fail. %s", HResultText(hr));
        return 0;
    }
    *out = p;
    return 1;
}
