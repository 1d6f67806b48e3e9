// The platform names a host uses: Win32, COM, MFC subset, code pages, time.
#pragma once

#include "QVPExport.h"

#ifdef QVP_MS_HOST
// A host built with Microsoft's compiler takes them from the Windows SDK.
// This library's CString and map are forward-declared only: a host reaches
// the few operations that take them only through this library's own class.
#include <cstddef>
#include <cstdint>

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>

class CString;
class CMapStringToString;
// As the class library declares it, so that both may be seen together.
struct __POSITION;
typedef __POSITION* POSITION;

#include "QVPIid.h"
#else
#include "platform/win32/win32.h"
#include "platform/com/com.h"
#include "platform/afx/afx.h"
#include "platform/codepage/codepage.h"
#include "platform/time/qvtime.h"
#endif
