// Base64 (the standard alphabet, "=" fill) encoding and decoding.
#pragma once

#include "platform/afx/afx.h"

// Base64Encode flags.
#define BASE64_FLAG_NOPAD 1u   // no "=" fill after a final partial group
#define BASE64_FLAG_NOCRLF 2u  // one line, no line breaks

// Encodes length bytes into dst: lines of 76 characters separated by CR LF
// (unless BASE64_FLAG_NOCRLF); a length that is a whole multiple of 57 ends
// with one CR LF. No NUL is written. dst must hold the encoded text (see
// Base64EncodeText for the size). FALSE for a null argument or a negative length.
BOOL Base64Encode(const BYTE* data, int length, char* dst, int* written, DWORD flags);

// One line, padded, into out.
BOOL Base64EncodeText(const BYTE* data, int length, CString& out);

// Decodes exactly length characters of text, skipping every character outside
// the alphabet (line breaks, "=", blanks). *size: in, the size of dst; out,
// the bytes written. A result that would not fit in dst is refused (FALSE,
// nothing written). FALSE also for a null argument or a negative length.
BOOL Base64Decode(const char* text, int length, BYTE* dst, int* size);

// Decodes a NUL-terminated text. *size: in, the size of dst, which must be at
// least the text's length; out, the bytes written.
BOOL Base64DecodeText(const char* text, BYTE* dst, int* size);
