/*
 * Keeps the root node of a parsed document and turns attribute and node texts into strings,
 * integers and fixed buffers. GetNodeInt and GetNodeBuf fetch their text through GetNodeText,
 * while the attribute readers ask the node directly; both buffer readers end in CopyCapped. The
 * two integer readers differ: an attribute must be a complete number in range, whereas a node text
 * may stop early and is clamped.
 */
#include "core/model/XmlDoc.h"

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/codepage/codepage.h"
#include "platform/com/com.h"

CXmlDoc::CXmlDoc() = default;
CXmlDoc::CXmlDoc(const CXmlDoc& other) = default;
CXmlDoc& CXmlDoc::operator=(const CXmlDoc& other) = default;
CXmlDoc::~CXmlDoc() = default;

BOOL CXmlDoc::Load(const char* path) {
    if (!path || !*path) return FALSE;
    // Dropped before the COM check and the parse, unlike in LoadXML, so a failure of either leaves
    // no document behind.
    Close();
    if (!QvIsComInitialized()) return FALSE;
    QvXmlNode root;
    if (!QvXmlLoadFile(path, &root)) return FALSE;
    m_pRoot = root;
    return TRUE;
}

BOOL CXmlDoc::LoadXML(const char* xml) {
    if (!xml || !*xml) return FALSE;
    return LoadXML(xml, strlen(xml));
}

BOOL CXmlDoc::LoadXML(const char* xml, size_t length) {
    if (!xml || length == 0) return FALSE;
    if (!QvIsComInitialized()) return FALSE;
    QvXmlNode root;
    if (!QvXmlLoadText(xml, length, &root)) return FALSE;
    m_pRoot = root;  // the old document goes only once the new one stands
    return TRUE;
}

// This platform has no module resources, so there is never a "TEXTFILE"
// resource to load.
BOOL CXmlDoc::LoadResource(WORD) { return FALSE; }

void CXmlDoc::Close() { m_pRoot = QvXmlNode(); }

CString CXmlDoc::NodeName() const { return m_pRoot.GetName(); }

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// The integer forms of the attribute readers accept what the platform's
// variant conversion to a 32-bit integer accepts from a decimal text: blanks
// around an optionally signed run of digits, within range.
bool ParseInt32Strict(const char* s, int& out) {
    while (IsBlank(*s)) ++s;
    bool neg = false;
    if (*s == '+' || *s == '-') neg = *s++ == '-';
    if (*s < '0' || *s > '9') return false;
    long long v = 0;
    for (; *s >= '0' && *s <= '9'; ++s) {
        v = v * 10 + (*s - '0');
        // Tested after each digit, so v cannot overflow however long the run is. One more than
        // INT_MAX passes here because -2147483648 needs it; the same digits without a minus fail
        // the range test below.
        if (v > (long long)INT_MAX + 1) return false;
    }
    while (IsBlank(*s)) ++s;
    // Anything left after the trailing blanks refuses the whole text, such as "12 3" or "12.0".
    if (*s) return false;
    if (neg) v = -v;
    if (v > INT_MAX || v < INT_MIN) return false;
    out = (int)v;
    return true;
}

BOOL CopyCapped(const char* text, char* buf, int size) {
    size_t len = strlen(text);
    // The cap must not exceed size, or the subtraction in the memset would wrap. With size 0 only
    // the NUL at buf[0] is written.
    size_t n = QvAnsiCapLength(text, len, (size_t)size);
    memcpy(buf, text, n);
    memset(buf + n, 0, (size_t)size - n);
    buf[size] = '\0';
    return TRUE;
}

}  // namespace

BOOL GetAttrStr(const QvXmlNode& node, const char* name, CString& out) {
    if (!name || !*name) return FALSE;
    const char* v = node.GetAttribute(name);
    if (!v) return FALSE;
    out = v;
    return TRUE;
}

BOOL GetAttrInt(const QvXmlNode& node, const char* name, int& out) {
    if (!name || !*name) return FALSE;
    const char* v = node.GetAttribute(name);
    return v && ParseInt32Strict(v, out) ? TRUE : FALSE;
}

BOOL GetAttrBuf(const QvXmlNode& node, const char* name, char* buf, int size) {
    if (!buf || size < 0 || !name || !*name) return FALSE;
    const char* v = node.GetAttribute(name);
    return v ? CopyCapped(v, buf, size) : FALSE;
}

void GetAttrIntDef(const QvXmlNode& node, const char* name, int& out, int def) {
    // A missing, malformed or out-of-range attribute ends in def alike.
    if (!GetAttrInt(node, name, out)) out = def;
}

void GetAttrStrDef(const QvXmlNode& node, const char* name, CString& out, const char* def) {
    if (!GetAttrStr(node, name, out)) out = def ? def : "";
}

BOOL GetNodeText(const QvXmlNode& node, const char* xpath, CString& out) {
    if (!xpath || !*xpath) return FALSE;
    QvXmlNode found = node.SelectSingleNode(xpath);
    if (!found) return FALSE;
    // Read into a local first, so that out keeps its value when GetText fails.
    CString text;
    if (!found.GetText(text)) return FALSE;
    out = text;
    return TRUE;
}

BOOL GetNodeInt(const QvXmlNode& node, const char* xpath, int& out) {
    CString text;
    if (!GetNodeText(node, xpath, text)) return FALSE;
    const char* b = text.GetString();
    const char* e = b + text.GetLength();
    while (b < e && IsBlank(*b)) ++b;
    while (e > b && IsBlank(e[-1])) --e;
    // Signs pass at any place here, but the number ends at the first one after a digit: "12-5"
    // gives 12, "+-3" gives 0, and "1.5" is refused.
    for (const char* p = b; p < e; ++p)
        if (!((*p >= '0' && *p <= '9') || *p == '+' || *p == '-')) return FALSE;
    // strtol of a 32-bit long: a sign, then digits up to the first character
    // that cannot continue the number; out of range clamps.
    const char* p = b;
    bool neg = false;
    if (p < e && (*p == '+' || *p == '-')) neg = *p++ == '-';
    long long v = 0;
    // Past the 32-bit range further digits are consumed but no longer added, which keeps v from
    // overflowing; 99999999999 stops growing after ten digits and clamps to INT_MAX.
    for (; p < e && *p >= '0' && *p <= '9'; ++p)
        if (v <= (long long)INT_MAX + 1) v = v * 10 + (*p - '0');
    if (neg) v = -v;
    out = v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v;
    return TRUE;
}

BOOL GetNodeBuf(const QvXmlNode& node, const char* xpath, char* buf, int size) {
    if (!buf || size < 0) return FALSE;
    CString text;
    if (!GetNodeText(node, xpath, text)) return FALSE;
    return CopyCapped(text, buf, size);
}
