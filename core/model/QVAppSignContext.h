// The sign-string context of the running library: the trading-object
// library's local IP and unit sizes. Lives on the caller's stack for one
// conversion; the CCQVApp is not owned.
#pragma once

#include <initializer_list>  // for platform/com/com.h, which uses a braced list

#include "core/model/SignContext.h"

class CCQVApp;
struct IQVLotSize;

class CQVAppSignContext final : public CSignContext {
public:
    explicit CQVAppSignContext(CCQVApp* app) : m_pApp(app), m_pLotSize(nullptr) {}

    CString GetLocalIP() override;
    BOOL OpenLotSizes() override;
    CString GetLotSize(const CString& symbol) override;

private:
    CCQVApp* m_pApp;
    IQVLotSize* m_pLotSize;  // borrowed from the CCQVApp
};
