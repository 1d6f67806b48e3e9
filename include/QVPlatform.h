// The platform names a host uses: Win32, COM, MFC subset, code pages, time.
#pragma once
#include "platform/win32/win32.h"
#include "platform/com/com.h"
#include "platform/afx/afx.h"
#include "platform/codepage/codepage.h"
#include "platform/time/qvtime.h"
