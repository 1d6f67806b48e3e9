// Reading the host's fixed-width text fields without trusting their NUL: a
// field that fills its whole width is read up to its width, never past it.
#pragma once

#include <cstddef>
#include <cstring>

#include "platform/afx/afx.h"

template <size_t N>
inline size_t FieldLength(const char (&field)[N]) {
    return strnlen(field, N);
}

template <size_t N>
inline bool FieldEmpty(const char (&field)[N]) {
    return field[0] == '\0';
}

template <size_t N>
inline CString FieldText(const char (&field)[N]) {
    return CString(field, (int)strnlen(field, N));
}
