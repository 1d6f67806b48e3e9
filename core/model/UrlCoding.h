// URL (form) encoding and decoding of NUL-terminated texts. Each returns a new
// text that the caller frees with delete[], or NULL for a NULL text.
#pragma once

// ASCII letters and digits are kept, a blank becomes "+", every other byte
// "%XX" (upper-case hexadecimal).
char* UrlEncode(const char* text);

// "+" becomes a blank and "%XX" (digits 0-9, A-F only) that byte. A "%"
// without two such digits, or a decoded byte 0, ends the output there. A byte
// of 0x80 or above takes the next unit as its trail byte; when there is none,
// or it decodes to 0, the output ends before the lead byte.
char* UrlDecode(const char* text);
