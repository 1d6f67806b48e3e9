// What the CA sign-string forms need of the trading-object library: the
// machine's IP text and the trading-unit sizes. A seam so that the converter
// can be driven by the application's CCQVApp or by a test's fake.
#pragma once

#include "platform/afx/afx.h"

class CSignContext {
public:
    // The text of CCQVApp::GetLocalIP, as the library gives it.
    virtual CString GetLocalIP() = 0;
    // Asks for the unit-size object (CCQVApp::GetLotSizeObj); FALSE when
    // there is none, which fails the forms that need it.
    virtual BOOL OpenLotSizes() = 0;
    // IQVLotSize::GetLotSize of a symbol; called only after OpenLotSizes
    // gave TRUE.
    virtual CString GetLotSize(const CString& symbol) = 0;

protected:
    ~CSignContext() = default;
};
