/*
 * Cuts a text at a separator in one shared walk, which passes each non-empty run to a callback
 * that stores it as text or number.
 */
#include "core/model/TextSplit.h"

#include <cstring>

#include "platform/time/qvtime.h"

namespace {

template <class Emit>
void WalkPieces(const CString& text, char separator, Emit emit) {
    const char* p = text.GetString();
    const char* end = p + strlen(p);
    while (p < end) {
        const char* q = static_cast<const char*>(memchr(p, separator, end - p));
        if (!q) q = end;
        if (q > p) emit(p, (int)(q - p));
        // After the last piece q equals end, so p passes end and the loop stops.
        p = q + 1;
    }
}

}  // namespace

void SplitString(const CString& text, std::vector<CString>& pieces, char separator) {
    pieces.clear();
    WalkPieces(text, separator, [&](const char* s, int n) { pieces.emplace_back(s, n); });
}

void SplitNumbers(const CString& text, std::vector<uint32_t>& numbers, char separator) {
    numbers.clear();
    WalkPieces(text, separator, [&](const char* s, int n) {
        // The run ends at a separator, not a NUL, so it is copied before conversion.
        CString piece(s, n);
        numbers.push_back((uint32_t)QvAtoi(piece));
    });
}
