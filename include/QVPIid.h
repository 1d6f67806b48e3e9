// Interface identifiers: the registry text of a GUID parsed at compile time,
// and the IID that QV_DEFINE_IID gives each interface. Needs only GUID and IID,
// which "QVPlatform.h" brings (Windows SDK or the platform layer).
#pragma once

namespace qvcom_detail {
constexpr unsigned HexDigit(char c) {
    return (c >= '0' && c <= '9')   ? unsigned(c - '0')
           : (c >= 'a' && c <= 'f') ? unsigned(c - 'a' + 10)
           : (c >= 'A' && c <= 'F') ? unsigned(c - 'A' + 10)
                                    : throw "bad hex digit in GUID";
}
constexpr unsigned long long Hex(const char* s, int n) {
    unsigned long long v = 0;
    for (int i = 0; i < n; ++i) v = (v << 4) | HexDigit(s[i]);
    return v;
}
}  // namespace qvcom_detail

// Parses the registry text "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", with or
// without braces; a malformed text fails to compile where used in a constant.
constexpr GUID ParseGuid(const char* s) {
    if (s[0] == '{') ++s;
    if (s[8] != '-' || s[13] != '-' || s[18] != '-' || s[23] != '-') throw "bad GUID text";
    GUID g{};
    g.Data1 = (decltype(g.Data1))qvcom_detail::Hex(s, 8);
    g.Data2 = (decltype(g.Data2))qvcom_detail::Hex(s + 9, 4);
    g.Data3 = (decltype(g.Data3))qvcom_detail::Hex(s + 14, 4);
    g.Data4[0] = (unsigned char)qvcom_detail::Hex(s + 19, 2);
    g.Data4[1] = (unsigned char)qvcom_detail::Hex(s + 21, 2);
    for (int i = 0; i < 6; ++i) g.Data4[2 + i] = (unsigned char)qvcom_detail::Hex(s + 24 + 2 * i, 2);
    return g;
}

// The IID of an interface type, given by QV_DEFINE_IID next to the interface,
// in the interface's own namespace (found there by argument-dependent lookup,
// so interfaces in any namespace work). An interface without one does not
// compile in QV_IIDOF; it never falls back to its base's IID.
template <class I>
struct QvIidTag {};
#define QV_DEFINE_IID(I, text)                                    \
    constexpr GUID QvIidLookup(QvIidTag<I>) { return ParseGuid(text); } \
    inline constexpr IID IID_##I = ParseGuid(text)
#define QV_IIDOF(I) (QvIidLookup(QvIidTag<I>{}))
template <class I>
struct QvIid {
    static constexpr GUID value = QV_IIDOF(I);
};
