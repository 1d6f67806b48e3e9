// Marks a function as one of the library's exports, and tells the headers in
// include/ which of their two audiences compiles them.
//
// What every header in include/ must respect, so that a host built with
// Microsoft's compiler (QVP_MS_HOST: the Windows SDK alone, no file of
// platform/) can compile it:
//  - Platform names (Win32, COM, CString, POSITION) come from "QVPlatform.h";
//    never include a file of platform/ from here.
//  - Only <cstddef>, <cstdint> and <cstring> of the standard library; no
//    compiler-specific syntax (__attribute__, builtins); no macro or class
//    that reuses a Win32 or MFC name. Code that needs more stays out of the
//    host's view under #ifndef QVP_MS_HOST.
//  - CString and CMapStringToString are only forward-declared there: take
//    them by pointer or reference.
//  - Exports are declared with QVP_EXPORT at the start of the declaration; the
//    Windows build finds them in QVProxy2.h and aliases them by itself. An
//    overloaded export gives its plain name to the overload with the most
//    parameters.
//  - Overloaded virtual operations: Microsoft's ABI groups the overloads of a
//    name at its first one and reverses them. Declare them in the order the
//    interface states, and under QVP_MS_SLOT_ORDER in the grouped, reversed
//    order (see ITSObject::GetCAInfo). scripts/test-windows compares the slots
//    of every interface in include/ under both ABIs.
#pragma once

#if defined(_MSC_VER)
#define QVP_MS_HOST 1
#endif

// The 32-bit DLL is built by a compiler of the other ABI for hosts of
// Microsoft's: its interfaces declare overloads in the slots that ABI gives.
#if defined(_WIN32) && !defined(_MSC_VER)
#define QVP_MS_SLOT_ORDER 1
#endif

#if defined(QVP_MS_HOST)
#define QVP_EXPORT __declspec(dllimport)
#elif defined(_WIN32)
#define QVP_EXPORT __declspec(dllexport)
#else
#define QVP_EXPORT __attribute__((visibility("default")))
#endif
