// The XML subset over pugixml. A loaded text is parsed in place, in a buffer
// of its own that outlives the tree while a text hold keeps it (a record of
// an answer keeps only the texts it reads, not the nodes). Every handle shares
// the document through a shared_ptr. Inside, texts are UTF-8; they are
// converted to the ANSI code page only at this file's edge, and not at all
// when that page is UTF-8 or a text is ASCII.
#include "platform/xml/xml.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include <pugixml.hpp>

#include "platform/codepage/codepage.h"

// Everything a text handed out may point into, apart from the tree.
struct QvXmlTexts {
    std::unique_ptr<char[]> buffer;  // a loaded text, parsed in place
    // The texts of the content read apart (QvXmlLoadTextCut), each
    // element's in one piece.
    std::vector<std::unique_ptr<char[]>> blocks;
    // The text less the content read apart (QvXmlLoadTextCut), parsed in
    // place into the tree; the content's texts stay in `buffer`.
    std::unique_ptr<char[]> tree;
    // ANSI copies of attribute texts that are not ASCII, when the ANSI code
    // page is not UTF-8: made on first read and kept as long as the texts, so
    // GetAttribute can hand out a pointer. Node-based, so pointers stay put.
    std::mutex ansiLock;
    std::unordered_map<const void*, std::string> ansi;
};

struct QvXmlDocImpl {
    pugi::xml_document doc;
    std::shared_ptr<QvXmlTexts> texts = std::make_shared<QvXmlTexts>();
    bool textsInTree = false;  // a file's texts are in the tree's own buffer
    // Loaded from ASCII with no character reference: every name and text in
    // the tree reads the same in any ANSI page, so none is looked at again.
    bool plainAscii = false;
};

struct QvXmlAccess {
    static QvXmlNode Make(const std::shared_ptr<QvXmlDocImpl>& doc, void* node, void* attr) {
        QvXmlNode n;
        if (node) {
            n.m_doc = doc;
            n.m_node = node;
            n.m_attr = attr;
        }
        return n;
    }
    static pugi::xml_node Node(const QvXmlNode& n) {
        return pugi::xml_node(static_cast<pugi::xml_node_struct*>(n.m_node));
    }
    static pugi::xml_attribute Attr(const QvXmlNode& n) {
        return pugi::xml_attribute(static_cast<pugi::xml_attribute_struct*>(n.m_attr));
    }
    static QvXmlNodeList& Fill(QvXmlNodeList& list, const std::shared_ptr<QvXmlDocImpl>& doc) {
        list.m_doc = doc;
        return list;
    }
    static void Add(QvXmlNodeList& list, void* node, void* attr) { list.m_items.push_back({node, attr}); }
    static QvXmlTextHold Hold(const std::shared_ptr<QvXmlDocImpl>& doc) {
        QvXmlTextHold h;
        if (doc) {
            if (doc->textsInTree)
                h.m_texts = doc;
            else
                h.m_texts = doc->texts;
        }
        return h;
    }
    static QvXmlTextHold Hold(const QvXmlNode& n) { return Hold(n.m_doc); }
};

namespace {

constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_fragment;

bool AcpIsUtf8() { return GetACP() == CP_UTF8; }

// What a text holds, for the ANSI page: ASCII with no character reference,
// ASCII with one (which may stand for any character), or more than ASCII.
enum class TextKind { PlainAscii, AsciiWithRefs, NotAscii };

TextKind ScanText(const char* s, size_t n) {
    constexpr uint64_t kHigh = 0x8080808080808080ull, kOnes = 0x0101010101010101ull,
                       kAmps = 0x2626262626262626ull;  // '&' in every byte
    bool refs = false;
    auto refAt = [&](size_t i) { return s[i] == '&' && i + 1 < n && s[i + 1] == '#'; };
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w;
        memcpy(&w, s + i, 8);
        if (w & kHigh) return TextKind::NotAscii;
        const uint64_t amps = w ^ kAmps;  // a zero byte where w has '&'
        if (!refs && ((amps - kOnes) & ~amps & kHigh))
            for (size_t k = i; k < i + 8; ++k) refs = refs || refAt(k);
    }
    for (; i < n; ++i) {
        if ((unsigned char)s[i] & 0x80) return TextKind::NotAscii;
        refs = refs || refAt(i);
    }
    return refs ? TextKind::AsciiWithRefs : TextKind::PlainAscii;
}

// ScanText of a text that runs to its first NUL, measured in the same pass,
// a block at a time while the block is in cache; n receives its length.
TextKind ScanToNul(const char* s, size_t& n) {
    constexpr size_t kBlock = 4096;
    TextKind kind = TextKind::PlainAscii;
    n = 0;
    for (;;) {
        const size_t k = strnlen(s + n, kBlock);
        if (kind != TextKind::NotAscii) {
            const TextKind part = ScanText(s + n, k);
            // A reference whose '&' ends the block before.
            const bool split = n > 0 && k > 0 && s[n - 1] == '&' && s[n] == '#';
            if (part == TextKind::NotAscii)
                kind = part;
            else if (part == TextKind::AsciiWithRefs || split)
                kind = TextKind::AsciiWithRefs;
        }
        n += k;
        if (k < kBlock) return kind;
    }
}

bool IsAscii(const char* s, size_t n) { return ScanText(s, n) != TextKind::NotAscii; }

bool IsAscii(const char* s) {
    for (; *s; ++s)
        if ((unsigned char)*s & 0x80) return false;
    return true;
}

// An ANSI argument as UTF-8: the text itself when no conversion is needed.
const char* ArgToUtf8(const char* ansi, std::string& scratch) {
    if (AcpIsUtf8() || IsAscii(ansi)) return ansi;
    scratch = QvAnsiToUtf8(ansi, strlen(ansi));
    return scratch.c_str();
}

CString ToAnsi(const char* utf8, size_t n) {
    if (AcpIsUtf8() || IsAscii(utf8, n)) return CString(utf8, (int)n);
    std::string a = QvUtf8ToAnsi(utf8, n);
    return CString(a.data(), (int)a.size());
}
CString ToAnsi(const std::string& s) { return ToAnsi(s.data(), s.size()); }

// Whether the tree's texts read as they stand in the ANSI page, with no look
// at each.
bool AsStored(const QvXmlDocImpl& impl) { return impl.plainAscii || AcpIsUtf8(); }

// A text of the tree in the ANSI page: the text itself when it reads the
// same, else a copy kept under `key` for as long as the texts.
const char* AnsiText(QvXmlDocImpl& impl, const void* key, const char* v) {
    if (AsStored(impl) || IsAscii(v)) return v;
    QvXmlTexts& t = *impl.texts;
    std::lock_guard<std::mutex> guard(t.ansiLock);
    auto it = t.ansi.find(key);
    if (it == t.ansi.end()) it = t.ansi.emplace(key, QvUtf8ToAnsi(v, strlen(v))).first;
    return it->second.c_str();
}

const char* AnsiValue(QvXmlDocImpl& impl, pugi::xml_attribute a) {
    return AnsiText(impl, a.internal_object(), a.value());
}

// Names are keyed by the name text's address, which never equals an
// attribute's own (they live in different blocks).
const char* AnsiName(QvXmlDocImpl& impl, pugi::xml_attribute a) { return AnsiText(impl, a.name(), a.name()); }

// --- Reading the tree without a call per step. pugixml's accessors are
// calls into its library (three per attribute read); the records it builds
// are read in place instead, in the layout of its default build, once that
// layout has been found to agree with the accessors on a sample document.
// Where it does not (another build of the library), every read goes through
// the accessors.

struct RawAttr {
    uintptr_t header;
    char* name;
    char* value;
    RawAttr* prevCyclic;
    RawAttr* next;
};
struct RawNode {
    uintptr_t header;
    char* name;
    char* value;
    RawNode* parent;
    RawNode* firstChild;
    RawNode* prevCyclic;
    RawNode* next;
    RawAttr* firstAttr;
};
constexpr uintptr_t kRawTypeMask = 15;

template <class Handle>
void* HandlePointer(const Handle& h) {
    static_assert(sizeof(Handle) == sizeof(void*) && std::is_trivially_copyable_v<Handle>);
    void* p;
    memcpy(&p, &h, sizeof p);
    return p;
}

bool SameText(const char* raw, const char* api) { return raw ? raw == api : *api == '\0'; }

bool LayoutAgrees(pugi::xml_node n) {
    const RawNode* r = static_cast<const RawNode*>(HandlePointer(n));
    if (!r || (r->header & kRawTypeMask) != (uintptr_t)n.type() || !SameText(r->name, n.name()) ||
        !SameText(r->value, n.value()) || r->parent != HandlePointer(n.parent()) ||
        r->firstChild != HandlePointer(n.first_child()) || r->next != HandlePointer(n.next_sibling()) ||
        r->firstAttr != HandlePointer(n.first_attribute()))
        return false;
    for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute()) {
        const RawAttr* ra = static_cast<const RawAttr*>(HandlePointer(a));
        if (!SameText(ra->name, a.name()) || !SameText(ra->value, a.value()) ||
            ra->next != HandlePointer(a.next_attribute()))
            return false;
    }
    for (pugi::xml_node c = n.first_child(); c; c = c.next_sibling())
        if (!LayoutAgrees(c)) return false;
    return true;
}

bool CheckLayout() {
    try {
        static const char sample[] = "<r a='1' bc='xy' d=''><e f='2'/>t<![CDATA[c]]><g><h/></g>u</r>";
        pugi::xml_document doc;
        if (!doc.load_string(sample, kParseOptions)) return false;
        return LayoutAgrees(doc);
    } catch (...) {
        return false;
    }
}

// 1: the layout agrees, 0: it does not, -1: not checked yet. Every thread
// that finds it unchecked works out the same answer, so relaxed order will do.
std::atomic<int> g_layout{-1};

[[gnu::noinline]] bool FirstCheck() {
    bool agrees = CheckLayout();
    g_layout.store(agrees ? 1 : 0, std::memory_order_relaxed);
    return agrees;
}

inline bool Direct() {
    int v = g_layout.load(std::memory_order_relaxed);
    return v < 0 ? FirstCheck() : v != 0;
}

// The parser leaves an empty name or value as NULL; readers get "".
inline const char* OrEmpty(const char* text) { return text ? text : ""; }

inline pugi::xml_node_type TypeOf(void* n) {
    if (Direct()) return (pugi::xml_node_type)(static_cast<RawNode*>(n)->header & kRawTypeMask);
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(n)).type();
}
inline const char* NameOf(void* n) {
    if (Direct()) return OrEmpty(static_cast<RawNode*>(n)->name);
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(n)).name();
}
inline void* FirstChildOf(void* n) {
    if (Direct()) return static_cast<RawNode*>(n)->firstChild;
    return HandlePointer(pugi::xml_node(static_cast<pugi::xml_node_struct*>(n)).first_child());
}
inline void* NextSiblingOf(void* n) {
    if (Direct()) return static_cast<RawNode*>(n)->next;
    return HandlePointer(pugi::xml_node(static_cast<pugi::xml_node_struct*>(n)).next_sibling());
}
inline void* ParentOf(void* n) {
    if (Direct()) return static_cast<RawNode*>(n)->parent;
    return HandlePointer(pugi::xml_node(static_cast<pugi::xml_node_struct*>(n)).parent());
}
inline void* FirstAttrOf(void* n) {
    if (Direct()) return static_cast<RawNode*>(n)->firstAttr;
    return HandlePointer(pugi::xml_node(static_cast<pugi::xml_node_struct*>(n)).first_attribute());
}
inline void* NextAttrOf(void* a) {
    if (Direct()) return static_cast<RawAttr*>(a)->next;
    return HandlePointer(pugi::xml_attribute(static_cast<pugi::xml_attribute_struct*>(a)).next_attribute());
}
inline const char* AttrNameOf(void* a) {
    if (Direct()) return OrEmpty(static_cast<RawAttr*>(a)->name);
    return pugi::xml_attribute(static_cast<pugi::xml_attribute_struct*>(a)).name();
}
inline const char* AttrValueOf(void* a) {
    if (Direct()) return OrEmpty(static_cast<RawAttr*>(a)->value);
    return pugi::xml_attribute(static_cast<pugi::xml_attribute_struct*>(a)).value();
}

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

// --- The fast road for the plain paths that the library uses throughout:
// "Name", "A/B", "/A/B/C", "A/@x", "/A/@x". Anything else goes to XPath.

struct SimplePath {
    bool absolute = false;
    bool attrLast = false;  // the last step names an attribute
    int count = 0;
    const char* steps[8];
    char buf[256];
};

// The characters of the plain forms read here without the parser: the plain
// paths below and an element's plain content (QvXmlLoadTextCut).
enum : uint8_t { kClassSpace = 1, kClassNameStart = 2, kClassName = 4, kClassValueStop = 8 };

struct CharClasses {
    uint8_t of[256] = {};
    constexpr CharClasses() {
        for (int c : {' ', '\t', '\n', '\r'}) of[c] |= kClassSpace;
        for (int c = 0; c < 256; ++c) {
            const bool start = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
            if (start) of[c] |= kClassNameStart | kClassName;
            if ((c >= '0' && c <= '9') || c == '-' || c == '.') of[c] |= kClassName;
        }
        // Where a value stops: its end, or what the parser would rewrite
        // (references, tabs and line ends) or refuse.
        for (int c : {'\0', '<', '&', '\t', '\n', '\r', '"', '\''}) of[c] |= kClassValueStop;
    }
};
constexpr CharClasses kChars;

inline bool Is(char c, uint8_t cls) { return (kChars.of[(unsigned char)c] & cls) != 0; }

bool IsNameStart(char c) { return Is(c, kClassNameStart); }
bool IsNameChar(char c) { return Is(c, kClassName); }

bool ParseSimple(const char* x, SimplePath& sp) {
    size_t len = strlen(x);
    if (len == 0 || len >= sizeof(sp.buf)) return false;
    memcpy(sp.buf, x, len + 1);
    char* s = sp.buf;
    if (*s == '/') {
        sp.absolute = true;
        ++s;
    }
    for (;;) {
        bool attr = false;
        if (*s == '@') {
            attr = true;
            ++s;
        }
        if (!IsNameStart(*s) || sp.count == 8) return false;
        sp.steps[sp.count++] = s;
        while (IsNameChar(*s)) ++s;
        if (attr) {
            if (*s) return false;
            sp.attrLast = true;
            return true;
        }
        if (*s == '\0') return true;
        if (*s != '/') return false;
        *s++ = '\0';
    }
}

// The first element from c on along the siblings, of that name when one is
// given (UTF-8); NULL when there is none.
inline void* ElementFrom(void* c, const char* name) {
    for (; c; c = NextSiblingOf(c))
        if (TypeOf(c) == pugi::node_element && (!name || strcmp(NameOf(c), name) == 0)) return c;
    return nullptr;
}

// Emits the matches of steps[i..] below n in document order; false once the
// sink asks to stop.
template <class Sink>
bool Walk(void* n, const SimplePath& sp, int i, Sink& sink) {
    const char* name = sp.steps[i];
    bool last = i == sp.count - 1;
    if (last && sp.attrLast) {
        if (TypeOf(n) != pugi::node_element) return true;
        for (void* a = FirstAttrOf(n); a; a = NextAttrOf(a))
            if (strcmp(AttrNameOf(a), name) == 0) return sink(n, a);
        return true;
    }
    for (void* c = ElementFrom(FirstChildOf(n), name); c; c = ElementFrom(NextSiblingOf(c), name)) {
        if (last) {
            if (!sink(c, nullptr)) return false;
        } else if (!Walk(c, sp, i + 1, sink)) {
            return false;
        }
    }
    return true;
}

// The first match of `sp` below n in document order (NULL when none), and in
// *attr the attribute it ends on, if any.
void* FirstMatch(void* n, const SimplePath& sp, void** attr = nullptr) {
    void* found = nullptr;
    void* foundAttr = nullptr;
    auto sink = [&](void* e, void* a) {
        found = e;
        foundAttr = a;
        return false;
    };
    Walk(n, sp, 0, sink);
    if (attr) *attr = foundAttr;
    return found;
}

// The start of a plain path; NULL when nothing can match.
void* SimpleStart(const QvXmlNode& ctx, const SimplePath& sp) {
    if (sp.absolute) return HandlePointer(QvXmlAccess::Node(ctx).root());
    if (ctx.IsAttribute()) return nullptr;  // an attribute has no children
    return HandlePointer(QvXmlAccess::Node(ctx));
}

// Compiled queries, per thread; a null entry marks an expression that does
// not compile or does not give a node set.
const pugi::xpath_query* Compiled(const char* utf8) {
    thread_local std::unordered_map<std::string, std::unique_ptr<pugi::xpath_query>> cache;
    auto it = cache.find(utf8);
    if (it != cache.end()) return it->second.get();
    if (cache.size() >= 256) cache.clear();
    std::unique_ptr<pugi::xpath_query> q;
    try {
        q = std::make_unique<pugi::xpath_query>(utf8);
        if (!q->result() || q->return_type() != pugi::xpath_type_node_set) q.reset();
    } catch (...) {
        q.reset();
    }
    return cache.emplace(utf8, std::move(q)).first->second.get();
}

pugi::xpath_node Context(const QvXmlNode& n) {
    if (n.IsAttribute()) return pugi::xpath_node(QvXmlAccess::Attr(n), QvXmlAccess::Node(n));
    return pugi::xpath_node(QvXmlAccess::Node(n));
}

// Whether one element names an attribute twice (in the parser's UTF-8: two
// names are equal there exactly when they are equal in any code page).
bool RepeatsOwn(void* n) {
    void* first = FirstAttrOf(n);
    if (!first || !NextAttrOf(first)) return false;
    QvXmlAttrView local[64];
    std::vector<QvXmlAttrView> more;
    QvXmlAttrView* names = local;
    int count = 0;
    for (void* a = first; a; a = NextAttrOf(a)) {
        if (names == local && count == 64) {
            more.assign(local, local + 64);
            names = nullptr;
        }
        if (names == local)
            local[count] = QvXmlAttrView{AttrNameOf(a), nullptr};
        else
            more.push_back(QvXmlAttrView{AttrNameOf(a), nullptr});
        ++count;
    }
    return QvXmlNamesRepeat(names == local ? local : more.data(), count);
}

// An element that names one attribute twice is not well-formed; the
// platform's parser refuses such a document, and so does this one. The
// subtrees in `skip` are the caller's to check.
bool HasRepeatedAttribute(void* top, const std::vector<void*>& skip) {
    void* n = top;
    while (n) {
        bool skipped = !skip.empty() && std::find(skip.begin(), skip.end(), n) != skip.end();
        if (!skipped && TypeOf(n) == pugi::node_element && RepeatsOwn(n)) return true;
        // Depth first, in document order, without recursion.
        if (!skipped) {
            if (void* c = FirstChildOf(n)) {
                n = c;
                continue;
            }
        }
        while (n && n != top && !NextSiblingOf(n)) n = ParentOf(n);
        if (!n || n == top) break;
        n = NextSiblingOf(n);
    }
    return false;
}

bool Adopt(const std::shared_ptr<QvXmlDocImpl>& impl, QvXmlNode* root, const char* const* callerChecked) {
    pugi::xml_node element;
    int elements = 0;
    for (pugi::xml_node c = impl->doc.first_child(); c; c = c.next_sibling()) {
        switch (c.type()) {
            case pugi::node_element:
                element = c;
                ++elements;
                break;
            case pugi::node_pcdata:  // white space alone is never kept
            case pugi::node_cdata:
                return false;
            default:
                break;
        }
    }
    if (elements != 1) return false;
    std::vector<void*> skip;
    for (; callerChecked && *callerChecked; ++callerChecked) {
        SimplePath sp;
        std::string scratch;
        if (!ParseSimple(ArgToUtf8(*callerChecked, scratch), sp) || !sp.absolute || sp.attrLast) continue;
        if (void* found = FirstMatch(HandlePointer(impl->doc.root()), sp)) skip.push_back(found);
    }
    if (HasRepeatedAttribute(HandlePointer(element), skip)) return false;
    *root = QvXmlAccess::Make(impl, element.internal_object(), nullptr);
    return true;
}

}  // namespace

bool QvXmlNode::IsElement() const noexcept {
    return m_node && !m_attr && QvXmlAccess::Node(*this).type() == pugi::node_element;
}

CString QvXmlNode::GetName() const {
    try {
        if (!m_node) return CString();
        const char* name = m_attr ? QvXmlAccess::Attr(*this).name() : QvXmlAccess::Node(*this).name();
        return ToAnsi(name, strlen(name));
    } catch (...) {
        return CString();
    }
}

bool QvXmlNode::NameIs(const char* name) const {
    if (!m_node || m_attr || !name) return false;
    if (TypeOf(m_node) != pugi::node_element) return false;
    const char* own = NameOf(m_node);
    if (AcpIsUtf8() || IsAscii(name)) return strcmp(own, name) == 0;
    try {
        return QvAnsiToUtf8(name, strlen(name)) == own;
    } catch (...) {
        return false;
    }
}

QvXmlTextHold QvXmlNode::TextHold() const { return QvXmlAccess::Hold(*this); }

const void* QvXmlNode::TextKey() const noexcept {
    if (!m_doc) return nullptr;
    return m_doc->textsInTree ? static_cast<const void*>(m_doc.get()) : static_cast<const void*>(m_doc->texts.get());
}

bool QvXmlNode::RepeatsAttribute(bool below) const {
    if (!m_node || m_attr) return false;
    try {
        if (TypeOf(m_node) != pugi::node_element) return false;
        return below ? HasRepeatedAttribute(m_node, {}) : RepeatsOwn(m_node);
    } catch (...) {
        return false;
    }
}

bool QvXmlNode::GetText(CString& out) const {
    if (!m_node) return false;
    try {
        if (m_attr) {
            const char* v = QvXmlAccess::Attr(*this).value();
            out = ToAnsi(v, strlen(v));
            return true;
        }
        pugi::xml_node n = QvXmlAccess::Node(*this);
        switch (n.type()) {
            case pugi::node_pcdata:
            case pugi::node_cdata: {
                const char* v = n.value();
                out = ToAnsi(v, strlen(v));
                return true;
            }
            case pugi::node_element:
            case pugi::node_document:
                break;
            default:
                out = CString();
                return true;
        }
        pugi::xml_node first = n.first_child();
        if (!first) {
            out = CString();
            return true;
        }
        // The common case: one run of character data.
        if (!first.next_sibling() && (first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata)) {
            const char* v = first.value();
            out = ToAnsi(v, strlen(v));
            return true;
        }
        std::string text;
        pugi::xml_node cur = first;
        while (cur) {
            if (cur.type() == pugi::node_pcdata || cur.type() == pugi::node_cdata) text += cur.value();
            if (cur.first_child()) {
                cur = cur.first_child();
                continue;
            }
            while (cur != n && !cur.next_sibling()) cur = cur.parent();
            if (cur == n) break;
            cur = cur.next_sibling();
        }
        out = ToAnsi(text);
        return true;
    } catch (...) {
        return false;
    }
}

CString QvXmlNode::GetXml() const {
    if (!m_node) return CString();
    try {
        StringWriter w;
        if (m_attr) {
            pugi::xml_attribute a = QvXmlAccess::Attr(*this);
            // Written through a scratch element so the value is escaped as pugixml escapes it.
            pugi::xml_document scratch;
            scratch.append_child("a").append_attribute(a.name()).set_value(a.value());
            scratch.first_child().print(w, "", pugi::format_raw, pugi::encoding_utf8);
            // "<a name=\"v\"/>" -> "name=\"v\""
            size_t b = w.text.find(' '), e = w.text.rfind('/');
            w.text = (b != std::string::npos && e != std::string::npos && e > b) ? w.text.substr(b + 1, e - b - 1)
                                                                                 : std::string();
        } else {
            QvXmlAccess::Node(*this).print(w, "", pugi::format_raw, pugi::encoding_utf8);
        }
        return ToAnsi(w.text);
    } catch (...) {
        return CString();
    }
}

const char* QvXmlNode::GetAttribute(const char* name) const {
    if (!m_node || m_attr || !name) return nullptr;
    try {
        pugi::xml_node n = QvXmlAccess::Node(*this);
        if (n.type() != pugi::node_element) return nullptr;
        std::string scratch;
        pugi::xml_attribute a = n.attribute(ArgToUtf8(name, scratch));
        return a ? AnsiValue(*m_doc, a) : nullptr;
    } catch (...) {
        return nullptr;
    }
}

int QvXmlNode::GetAttributes(QvXmlAttrView* out, int capacity) const {
    if (!m_node || m_attr) return 0;
    try {
        if (TypeOf(m_node) != pugi::node_element) return 0;
        int count = 0;
        const bool asStored = AsStored(*m_doc);
        for (void* a = FirstAttrOf(m_node); a; a = NextAttrOf(a), ++count) {
            if (count >= capacity || !out) continue;
            if (asStored) {
                out[count] = QvXmlAttrView{AttrNameOf(a), AttrValueOf(a)};
            } else {
                pugi::xml_attribute attr(static_cast<pugi::xml_attribute_struct*>(a));
                out[count] = QvXmlAttrView{AnsiName(*m_doc, attr), AnsiValue(*m_doc, attr)};
            }
        }
        return count;
    } catch (...) {
        return 0;
    }
}

QvXmlNode QvXmlNode::FirstChildElement(const char* name) const {
    if (!m_node || m_attr || !name) return QvXmlNode();
    try {
        std::string scratch;
        const char* key = ArgToUtf8(name, scratch);
        if (void* c = ElementFrom(FirstChildOf(m_node), key)) return QvXmlAccess::Make(m_doc, c, nullptr);
    } catch (...) {
    }
    return QvXmlNode();
}

QvXmlNode QvXmlNode::NextSiblingElement(const char* name) const {
    if (!m_node || m_attr || !name) return QvXmlNode();
    try {
        std::string scratch;
        const char* key = ArgToUtf8(name, scratch);
        if (void* c = ElementFrom(NextSiblingOf(m_node), key)) return QvXmlAccess::Make(m_doc, c, nullptr);
    } catch (...) {
    }
    return QvXmlNode();
}

QvXmlNode QvXmlNode::FirstChildElement() const {
    if (!m_node || m_attr) return QvXmlNode();
    if (void* c = ElementFrom(FirstChildOf(m_node), nullptr)) return QvXmlAccess::Make(m_doc, c, nullptr);
    return QvXmlNode();
}

void QvXmlNode::ToNextSiblingElement() {
    if (!m_node || m_attr) {
        *this = QvXmlNode();
        return;
    }
    if (void* c = ElementFrom(NextSiblingOf(m_node), nullptr)) {
        m_node = c;
        return;
    }
    *this = QvXmlNode();
}

QvXmlNode QvXmlNode::SelectSingleNode(const char* xpath) const {
    if (!m_node || !xpath || !*xpath) return QvXmlNode();
    try {
        SimplePath sp;
        if (ParseSimple(xpath, sp)) {
            void* start = SimpleStart(*this, sp);
            if (!start) return QvXmlNode();
            void* attr = nullptr;
            void* found = FirstMatch(start, sp, &attr);
            return QvXmlAccess::Make(m_doc, found, attr);
        }
        std::string scratch;
        const pugi::xpath_query* q = Compiled(ArgToUtf8(xpath, scratch));
        if (!q) return QvXmlNode();
        pugi::xpath_node r = q->evaluate_node(Context(*this));
        if (r.attribute()) return QvXmlAccess::Make(m_doc, r.parent().internal_object(), r.attribute().internal_object());
        return QvXmlAccess::Make(m_doc, r.node().internal_object(), nullptr);
    } catch (...) {
        return QvXmlNode();
    }
}

QvXmlNodeList QvXmlNode::SelectNodes(const char* xpath) const {
    QvXmlNodeList list;
    if (!m_node || !xpath || !*xpath) return list;
    try {
        QvXmlAccess::Fill(list, m_doc);
        SimplePath sp;
        if (ParseSimple(xpath, sp)) {
            void* start = SimpleStart(*this, sp);
            if (!start) return list;
            auto sink = [&](void* n, void* a) {
                QvXmlAccess::Add(list, n, a);
                return true;
            };
            Walk(start, sp, 0, sink);
            return list;
        }
        std::string scratch;
        const pugi::xpath_query* q = Compiled(ArgToUtf8(xpath, scratch));
        if (!q) return list;
        pugi::xpath_node_set set = q->evaluate_node_set(Context(*this));
        set.sort();
        for (const pugi::xpath_node& r : set) {
            if (r.attribute())
                QvXmlAccess::Add(list, r.parent().internal_object(), r.attribute().internal_object());
            else
                QvXmlAccess::Add(list, r.node().internal_object(), nullptr);
        }
        return list;
    } catch (...) {
        return QvXmlNodeList();
    }
}

QvXmlNode QvXmlNodeList::GetItem(int index) const {
    if (index < 0 || index >= (int)m_items.size()) return QvXmlNode();
    return QvXmlAccess::Make(m_doc, m_items[index].node, m_items[index].attr);
}

namespace {

// --- Reading one element's content straight from the text: the plain form
// an answer's records take, so that the bulk of a large answer makes no
// tree nodes. Anything outside that form gives up, and the text is parsed
// whole as before.

// After an attribute's opening quote: the closing one, or NULL when the value
// is not plain. Every buffer ends in a NUL, which stops the scan.
const char* ValueEnd(const char* q, char quote) {
    for (;;) {
        while (!Is(*q, kClassValueStop)) ++q;
        if (*q == quote) return q;
        if (*q != '"' && *q != '\'') return nullptr;
        ++q;  // the other quote is text here
    }
}

// After a start tag's name, without a write: just past its '>' for a tag in
// plain form that opens content; NULL for an empty-element tag or any other.
const char* SkipOpenTag(const char* p) {
    for (;;) {
        const char* q = p;
        while (Is(*q, kClassSpace)) ++q;
        if (*q == '>') return q + 1;
        if (q == p || !Is(*q, kClassNameStart)) return nullptr;
        while (Is(*q, kClassName)) ++q;
        while (Is(*q, kClassSpace)) ++q;
        if (*q++ != '=') return nullptr;
        while (Is(*q, kClassSpace)) ++q;
        const char quote = *q;
        if (quote != '"' && quote != '\'') return nullptr;
        q = ValueEnd(q + 1, quote);
        if (!q) return nullptr;
        p = q + 1;
    }
}

// A copy of the text for the caller, made a block behind the reading, while
// what it copies is still in the processor's cache; whatever is left is
// copied when the load ends, however it ends. It goes to one buffer of the
// text's length, or, when that length is not known, to pieces made as it
// grows.
class TextCopy {
public:
    TextCopy(char* to, QvXmlTextPieces* pieces, const char* from, size_t length) noexcept
        : m_to(to), m_pieces(to ? nullptr : pieces), m_from(from), m_length(length) {}
    ~TextCopy() {
        if (!m_to && !m_pieces) return;
        if (m_length == kQvXmlToNul) m_length = m_done + strlen(m_from + m_done);
        Upto(m_length);
        if (m_pieces) m_pieces->length = m_done;
    }
    TextCopy(const TextCopy&) = delete;
    TextCopy& operator=(const TextCopy&) = delete;

    void Known(size_t length) noexcept { m_length = length; }
    // The text is read up to `end`.
    void Behind(const char* end) noexcept {
        if ((m_to || m_pieces) && (size_t)(end - m_from) >= m_done + kBlock) Upto((size_t)(end - m_from));
    }
    void Upto(size_t end) noexcept {
        if (end <= m_done) return;
        if (m_to) {
            memcpy(m_to + m_done, m_from + m_done, end - m_done);
            m_done = end;
            return;
        }
        if (!m_pieces) return;
        try {
            while (m_done < end) {
                if (m_room == 0) {
                    std::unique_ptr<char[]> piece(new char[kPiece]);
                    m_pieces->sizes.push_back(0);
                    m_pieces->blocks.push_back(std::move(piece));
                    m_room = kPiece;
                }
                const size_t n = std::min(end - m_done, m_room);
                size_t& used = m_pieces->sizes.back();
                memcpy(m_pieces->blocks.back().get() + used, m_from + m_done, n);
                used += n;
                m_room -= n;
                m_done += n;
            }
        } catch (...) {
            m_pieces->whole = false;
            m_pieces = nullptr;
        }
    }

private:
    static constexpr size_t kBlock = 4096, kPiece = 256 * 1024;
    char* m_to;
    QvXmlTextPieces* m_pieces;
    const char* m_from;
    size_t m_length;
    size_t m_done = 0;
    size_t m_room = 0;  // left in the last piece
};

// Where the texts read apart are written, each element's in one piece: a
// block as long as the text when its length is known, else blocks made as
// they fill.
class TextsOut {
public:
    // `first`: the first block's length, or 0 for the usual.
    TextsOut(QvXmlTexts& texts, size_t first) noexcept : m_texts(texts), m_next(first ? first : kBlock) {}
    // Room for n bytes; throws when there is no memory.
    char* Room(size_t n) {
        if ((size_t)(m_end - m_at) < n) {
            const size_t size = std::max(n, m_next);
            m_texts.blocks.push_back(std::unique_ptr<char[]>(new char[size]));
            m_at = m_texts.blocks.back().get();
            m_end = m_at + size;
            m_next = kBlock;
        }
        char* room = m_at;
        m_at += n;
        return room;
    }

private:
    static constexpr size_t kBlock = 256 * 1024;
    QvXmlTexts& m_texts;
    size_t m_next;
    char* m_at = nullptr;
    char* m_end = nullptr;
};

// Reads the content after an element's start tag, from `source` on, up to
// the "</" of its end tag, which it returns; NULL when the content is not
// plain or the reader gives up. What it reads it copies to `out` while it is
// still in the processor's cache, with names and values ended by a NUL as
// the parser ends them in place; element names are handed out as copies.
const char* ReadContent(const char* source, TextsOut& out, const char* outerName, size_t outerLen,
                        QvXmlContentReader& reader, TextCopy& copy) {
    struct Open {
        const char* name;
        size_t length;
    };
    struct Spot {
        const char* name;
        const char* nameEnd;
        const char* value;
        const char* valueEnd;
    };
    constexpr int kMaxDepth = 32;
    constexpr size_t kMaxName = 64;
    Open open[kMaxDepth];
    int depth = 0;
    std::vector<Spot> spots;
    std::vector<QvXmlAttrView> attrs;
    spots.reserve(64);
    attrs.reserve(64);
    char name[kMaxName + 1];
    const char* p = source;
    const char* copied = source;  // read up to here
    for (;;) {
        while (Is(*p, kClassSpace)) ++p;
        if (*p++ != '<') return nullptr;
        if (*p == '/') {
            ++p;
            const char* want = depth ? open[depth - 1].name : outerName;
            const size_t n = depth ? open[depth - 1].length : outerLen;
            if (strncmp(p, want, n) != 0) return nullptr;
            const char* q = p + n;
            while (Is(*q, kClassSpace)) ++q;
            if (*q != '>') return nullptr;
            if (depth == 0) return p - 2;
            --depth;
            p = q + 1;
            continue;
        }
        if (!Is(*p, kClassNameStart)) return nullptr;
        const char* nameAt = p;
        while (Is(*p, kClassName)) ++p;
        const size_t nameLen = (size_t)(p - nameAt);
        if (nameLen > kMaxName) return nullptr;
        memcpy(name, nameAt, nameLen);
        name[nameLen] = '\0';
        spots.clear();
        bool opens;
        for (;;) {
            const char* q = p;
            while (Is(*q, kClassSpace)) ++q;
            if (*q == '>') {
                opens = true;
                p = q + 1;
                break;
            }
            if (*q == '/') {
                if (q[1] != '>') return nullptr;
                opens = false;
                p = q + 2;
                break;
            }
            // Attributes are set apart by white space.
            if (q == p || !Is(*q, kClassNameStart)) return nullptr;
            Spot spot;
            spot.name = q;
            while (Is(*q, kClassName)) ++q;
            spot.nameEnd = q;
            while (Is(*q, kClassSpace)) ++q;
            if (*q++ != '=') return nullptr;
            while (Is(*q, kClassSpace)) ++q;
            const char quote = *q;
            if (quote != '"' && quote != '\'') return nullptr;
            spot.value = q + 1;
            spot.valueEnd = ValueEnd(spot.value, quote);
            if (!spot.valueEnd) return nullptr;
            spots.push_back(spot);
            p = spot.valueEnd + 1;
            if (!Is(*p, kClassSpace) && *p != '/' && *p != '>') return nullptr;
        }
        char* room = out.Room((size_t)(p - copied));
        memcpy(room, copied, (size_t)(p - copied));
        auto at = [&](const char* s) { return room + (s - copied); };
        attrs.clear();
        for (const Spot& spot : spots) {
            *at(spot.nameEnd) = '\0';
            *at(spot.valueEnd) = '\0';
            attrs.push_back(QvXmlAttrView{at(spot.name), at(spot.value)});
        }
        copied = p;
        copy.Behind(p);
        if (!reader.Element(depth + 1, name, attrs.data(), (int)attrs.size())) return nullptr;
        if (opens) {
            if (depth == kMaxDepth) return nullptr;
            open[depth++] = Open{nameAt, nameLen};
        }
    }
}

// The first start tag in `source` of the element `sp` ends on, its content
// read by `reader` into impl's texts and the rest parsed into impl's tree;
// true only when the tree then puts, where `sp` selects, that very element,
// empty. A `length` of kQvXmlToNul is measured once the content is read.
bool LoadCut(const std::shared_ptr<QvXmlDocImpl>& impl, const char* source, size_t& length, const SimplePath& sp,
             const char* const* callerChecked, QvXmlContentReader& reader, TextCopy& copy, QvXmlNode* root) {
    const char* last = sp.steps[sp.count - 1];
    const size_t lastLen = strlen(last);
    char pattern[sizeof sp.buf + 2];
    pattern[0] = '<';
    memcpy(pattern + 1, last, lastLen);
    pattern[lastLen + 1] = '\0';
    const char* tagAt;
    if (length == kQvXmlToNul) {
        tagAt = strstr(source, pattern);
    } else {
        const size_t found = std::string_view(source, length).find(std::string_view(pattern, lastLen + 1));
        tagAt = found == std::string_view::npos ? nullptr : source + found;
    }
    if (!tagAt) return false;
    const char* nameAt = tagAt + 1;
    const char* contentAt = SkipOpenTag(nameAt + lastLen);
    if (!contentAt) return false;
    reader.Begin(QvXmlAccess::Hold(impl));
    TextsOut out(*impl->texts, length == kQvXmlToNul ? 0 : length + 1);
    const char* endTag = ReadContent(contentAt, out, nameAt, lastLen, reader, copy);
    if (!endTag) return false;
    if (length == kQvXmlToNul) {
        length = (size_t)(endTag - source) + strlen(endTag);
        copy.Known(length);
    }
    const size_t head = (size_t)(contentAt - source), tail = length - (size_t)(endTag - source);
    char* tree = new char[head + tail + 1];
    impl->texts->tree.reset(tree);
    memcpy(tree, source, head);
    memcpy(tree + head, endTag, tail);
    tree[head + tail] = '\0';
    if (!impl->doc.load_buffer_inplace(tree, head + tail + 1, kParseOptions, pugi::encoding_utf8)) return false;
    QvXmlNode whole;
    if (!Adopt(impl, &whole, callerChecked)) return false;
    void* element = FirstMatch(HandlePointer(impl->doc.root()), sp);
    if (!element || NameOf(element) != tree + (nameAt - source) || FirstChildOf(element)) return false;
    *root = whole;
    return true;
}

}  // namespace

bool QvXmlLoadTextCut(const char* text, size_t length, QvXmlNode* root, const char* const* callerChecked,
                      const char* cutPath, QvXmlContentReader* reader, bool* cut, char* copy,
                      QvXmlTextPieces* pieces) {
    if (cut) *cut = false;
    if (!text) return false;
    TextCopy textCopy(length == kQvXmlToNul ? nullptr : copy, length == kQvXmlToNul ? pieces : nullptr, text, length);
    if (!root) return false;
    try {
        auto impl = std::make_shared<QvXmlDocImpl>();
        std::string utf8;
        const char* source = text;
        if (!AcpIsUtf8()) {
            TextKind kind;
            if (length == kQvXmlToNul) {
                kind = ScanToNul(text, length);
                textCopy.Known(length);
            } else {
                kind = ScanText(text, length);
            }
            impl->plainAscii = kind == TextKind::PlainAscii;
            if (kind == TextKind::NotAscii) {
                textCopy.Upto(length);  // what is read from here on is the converted text
                utf8 = QvAnsiToUtf8(text, length);
                source = utf8.data();
                length = utf8.size();
            }
        }
        if (length == 0) return false;
        SimplePath sp;
        // Read apart only where every text reads as it stands in the ANSI
        // page. The source ends in a NUL (it is a C string, or a string's
        // own data), which ends every scan of it.
        if (reader && cut && cutPath && AsStored(*impl) && (length == kQvXmlToNul || source[length] == '\0') &&
            ParseSimple(cutPath, sp) && sp.absolute && !sp.attrLast) {
            if (LoadCut(impl, source, length, sp, callerChecked, *reader, textCopy, root)) {
                *cut = true;
                return true;
            }
            // Nothing reads what the reader was given; it is only released.
            impl->texts->tree.reset();
            impl->texts->blocks.clear();
        }
        if (length == kQvXmlToNul) {
            length = strlen(source);
            textCopy.Known(length);
            if (length == 0) return false;
        }
        // With its NUL, as the parser's own copy would have it: in place it
        // takes the last byte for its end mark.
        char* buffer = new char[length + 1];
        impl->texts->buffer.reset(buffer);
        buffer[length] = '\0';
        memcpy(buffer, source, length);
        pugi::xml_parse_result r = impl->doc.load_buffer_inplace(buffer, length + 1, kParseOptions, pugi::encoding_utf8);
        if (!r) return false;
        return Adopt(impl, root, callerChecked);
    } catch (...) {
        return false;
    }
}

bool QvXmlLoadText(const char* text, size_t length, QvXmlNode* root, const char* const* callerChecked) {
    return QvXmlLoadTextCut(text, length, root, callerChecked, nullptr, nullptr, nullptr);
}

bool QvXmlLoadFile(const char* path, QvXmlNode* root) {
    if (!path || !*path || !root) return false;
    try {
        std::string scratch;
        const char* osPath = IsAscii(path) ? path : (scratch = QvAnsiToUtf8(path, strlen(path))).c_str();
        std::unique_ptr<FILE, int (*)(FILE*)> f(fopen(osPath, "rb"), fclose);
        if (!f) return false;
        std::string bytes;
        char chunk[65536];
        size_t n;
        while ((n = fread(chunk, 1, sizeof chunk, f.get())) > 0) bytes.append(chunk, n);
        if (ferror(f.get())) return false;
        auto impl = std::make_shared<QvXmlDocImpl>();
        impl->textsInTree = true;
        pugi::xml_parse_result r = impl->doc.load_buffer(bytes.data(), bytes.size(), kParseOptions, pugi::encoding_auto);
        if (!r) return false;
        return Adopt(impl, root, nullptr);
    } catch (...) {
        return false;
    }
}
