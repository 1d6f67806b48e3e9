/*
 * Holds two separate lists of texts, addressed by zero-based index, behind a reference-counted COM
 * interface. A list must be sized with SetCount or SetExCount before anything is stored, since a
 * store outside the current size fails and never grows it. Both lists share the same three
 * helpers, which keep the index checks in one place. QVPCreateTSParam wraps Create and turns its
 * HRESULT into 1 or 0.
 */
#include "core/model/TSParam.h"

#include "core/frame/Log.h"
#include "platform/time/qvtime.h"

namespace {

// Out of memory leaves the list as it was: no exception leaves the interface.
void Resize(std::vector<CString>& list, int n) {
    // The cast below would turn a negative count into a huge size.
    if (n < 0) return;
    try {
        // Texts below the new size are kept: going from 2 to 4 keeps 0 and 1 and adds two empty
        // ones.
        list.resize((size_t)n);
    } catch (...) {
    }
}

BOOL Store(std::vector<CString>& list, int index, const char* text) {
    if (index < 0 || index >= (int)list.size()) return FALSE;
    try {
        list[(size_t)index] = text ? text : "";
    } catch (...) {
        return FALSE;
    }
    return TRUE;
}

const char* Fetch(const std::vector<CString>& list, int index) {
    if (index < 0 || index >= (int)list.size()) return nullptr;
    // The pointer leads into the stored CString, so it holds only until that text is replaced or
    // the list is resized.
    return list[(size_t)index].GetString();
}

}  // namespace

int CTSParam::GetCount() { return (int)m_params.size(); }

void CTSParam::SetCount(int n) { Resize(m_params, n); }

BOOL CTSParam::SetParamChar(int index, char c) {
    const char text[2] = {c, '\0'};
    return Store(m_params, index, text);
}

BOOL CTSParam::SetParam(int index, const char* text) { return Store(m_params, index, text); }

BOOL CTSParam::SetParamInt(int index, int value) {
    // The longest int, "-2147483648", needs 12 chars with its terminator.
    char text[16];
    QvSnprintf(text, sizeof text, "%d", value);
    return SetParam(index, text);
}

const char* CTSParam::GetParam(int index) { return Fetch(m_params, index); }

int CTSParam::GetParamInt(int index) {
    // atoi's reading; a number beyond int saturates.
    const char* text = GetParam(index);
    return text ? QvAtoi(text) : 0;
}

int CTSParam::GetExCount() { return (int)m_ex.size(); }

void CTSParam::SetExCount(int n) { Resize(m_ex, n); }

BOOL CTSParam::SetExParam(int index, const char* text) { return Store(m_ex, index, text); }

const char* CTSParam::GetExParam(int index) { return Fetch(m_ex, index); }

HRESULT CTSParam::Create(ITSParam** out) {
    if (!out) return E_POINTER;
    CComObject<CTSParam>* p = nullptr;
    HRESULT hr = CComObject<CTSParam>::CreateInstance(&p);
    if (FAILED(hr)) return hr;
    p->AddRef();
    *out = p;
    return S_OK;
}

int QVPCreateTSParam(ITSParam** out) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!out) return 0;
    ITSParam* p = nullptr;
    HRESULT hr = CTSParam::Create(&p);
    if (FAILED(hr)) {
        g_Log(CQZLog::Error).Write("QVPCreateTSParam() create CTSParam Fail. %s", HResultText(hr));
        return 0;
    }
    *out = p;
    return 1;
}
