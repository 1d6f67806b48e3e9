// The digest step of MD5Hex, one per platform; the checks and the hex text
// around it are shared.
#pragma once

#include "platform/afx/afx.h"

// The 16 digest bytes of the text's bytes; 0, or the failing step's error code.
DWORD QvMD5Digest(const char* text, unsigned char digest[16]);
