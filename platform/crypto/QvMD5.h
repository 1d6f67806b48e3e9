// MD5 hexadecimal digest (RFC 1321) of a narrow text.
//
// Contract:
//  - MD5Hex(text, out): hashes the text's bytes (no terminating NUL), appends
//    the 32 hexadecimal digits of the digest to out and turns out into lower
//    case; returns 0. On failure returns a non-zero platform error code and
//    leaves out as it was. A NULL text fails with ERROR_INVALID_PARAMETER.
//  - QvSetMD5Failure(code): tests only; every later MD5Hex fails with code
//    until it is set back to 0.
#pragma once

#include "platform/afx/afx.h"

DWORD MD5Hex(const char* text, CString& out);

void QvSetMD5Failure(DWORD code);
