// The completion interface of requests and trading-system objects, called by
// the tracker window on its own thread. No IID and no IUnknown base: the
// tracker holds no reference on a handler.
#pragma once

#include "platform/com/com.h"
#include "platform/win32/win32.h"

struct IQVNotifyHandler {
    // The tracker ignores the result.
    virtual HRESULT OnQVNotify(DWORD cookie, LPARAM param) = 0;
};
