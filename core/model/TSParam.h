// CTSParam: the parameter list and the Ex list of one request or one item.
// No lock: the lists are filled and read by one thread at a time.
#pragma once

#include <vector>

#include "ITSParam.h"
#include "platform/afx/afx.h"

class CTSParam : public CComObjectRootEx<CComMultiThreadModel>, public ITSParam {
public:
    BEGIN_COM_MAP(CTSParam)
    COM_INTERFACE_ENTRY(ITSParam)
    END_COM_MAP()

    int STDMETHODCALLTYPE GetCount() override;
    void STDMETHODCALLTYPE SetCount(int n) override;
    BOOL STDMETHODCALLTYPE SetParamChar(int index, char c) override;
    BOOL STDMETHODCALLTYPE SetParam(int index, const char* text) override;
    BOOL STDMETHODCALLTYPE SetParamInt(int index, int value) override;
    const char* STDMETHODCALLTYPE GetParam(int index) override;
    int STDMETHODCALLTYPE GetParamInt(int index) override;
    int STDMETHODCALLTYPE GetExCount() override;
    void STDMETHODCALLTYPE SetExCount(int n) override;
    BOOL STDMETHODCALLTYPE SetExParam(int index, const char* text) override;
    const char* STDMETHODCALLTYPE GetExParam(int index) override;

    // Creates an empty list holding one reference for the caller; the HRESULT
    // of the creation otherwise.
    static HRESULT Create(ITSParam** out);

private:
    std::vector<CString> m_params;
    std::vector<CString> m_ex;
};
