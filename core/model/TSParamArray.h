// CTSParamArray: one ITSParam per item of a multi-item request. Each place
// holds one reference of the array's own, or is null when its creation failed.
#pragma once

#include <vector>

#include "ITSParam.h"
#include "platform/afx/afx.h"

class CTSParamArray : public CComObjectRootEx<CComMultiThreadModel>, public ITSParamArray {
public:
    BEGIN_COM_MAP(CTSParamArray)
    COM_INTERFACE_ENTRY(ITSParamArray)
    END_COM_MAP()

    void FinalRelease();

    int STDMETHODCALLTYPE GetCount() override;
    void STDMETHODCALLTYPE SetCount(int n) override;
    BOOL STDMETHODCALLTYPE GetTSParam(int index, ITSParam** out) override;

    // Creates an empty array holding one reference for the caller.
    static HRESULT Create(ITSParamArray** out);

private:
    void ReleaseItems();

    std::vector<ITSParam*> m_items;
};
