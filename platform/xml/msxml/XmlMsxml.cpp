// The XML subset over MSXML 3 (DOMDocument30 through COM, selection language
// XPath). A document keeps every node it handed out, and every text, until
// the last handle goes, so handles stay plain pointers as on Linux. Node text
// is gathered from the character data itself (the parser's own text property
// trims white space, which the contract does not). The texts handed out are
// kept apart from the tree, so a text hold keeps them after the tree goes.
// The parser refuses a repeated attribute name itself, so the checks that a
// caller may take over at load find nothing more here.
#include <cstring>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <msxml2.h>

#include "platform/codepage/codepage.h"
#include "platform/xml/xml.h"

// Parses XML through COM and serves navigation, attributes, text and XPath queries over the
// resulting tree. Both text loaders and the file loader end in Load, which sets up the parser,
// parses and hands back a handle to the document element. From there a query asks MSXML for a
// node, passes the reference to Keep and wraps the bare pointer with a share of this struct, so
// handles never release nodes themselves. The held list therefore grows with navigation and
// shrinks only when the document is destroyed.
struct QvXmlDocImpl {
    IXMLDOMDocument2* doc = nullptr;
    std::vector<IUnknown*> held;
    std::shared_ptr<std::deque<std::string>> texts = std::make_shared<std::deque<std::string>>();
    // Drops the node references before the document's own. The texts lose just this one share, so
    // strings survive while a hold has another.
    ~QvXmlDocImpl() {
        for (IUnknown* p : held) p->Release();
        if (doc) doc->Release();
    }
    // Takes over one reference.
    IXMLDOMNode* Keep(IXMLDOMNode* n) {
        // Null passes through unrecorded, so callers can hand over the result of a scan that found
        // nothing.
        if (n) held.push_back(n);
        return n;
    }
    // The pointer stays good because push_back on a deque does not move existing elements; in a
    // vector, growth would relocate short strings and leave earlier pointers dangling.
    const char* Text(const std::string& s) {
        texts->push_back(s);
        return texts->back().c_str();
    }
};

namespace {

// MSXML 3's document class and its second document interface.
constexpr CLSID kClsidDomDocument30 = ParseGuid("f5078f32-c551-11d3-89b9-0000f81fe221");
constexpr IID kIidDomDocument2 = ParseGuid("2933bf95-7b36-11d2-b20e-00c04f983e60");

class Bstr {
public:
    // Null becomes an empty string.
    explicit Bstr(const char* ansi) {
        std::u16string w = QvAnsiToUtf16(ansi, ansi ? strlen(ansi) : 0);
        m_b = ::SysAllocStringLen(reinterpret_cast<const OLECHAR*>(w.data()), (UINT)w.size());
    }
    Bstr() = default;
    ~Bstr() { ::SysFreeString(m_b); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    BSTR get() const { return m_b; }
    // For calls that return a new string. Use it on an empty Bstr only: a string already held
    // would be overwritten without being freed.
    BSTR* out() { return &m_b; }

private:
    BSTR m_b = nullptr;
};

// The length comes from the BSTR itself, not from a terminator; a null BSTR counts as empty.
std::string ToAnsi(BSTR b) {
    if (!b) return std::string();
    return QvUtf16ToAnsi(reinterpret_cast<const char16_t*>(b), ::SysStringLen(b));
}

// Null gives NODE_INVALID, so a test for a particular kind also rejects an empty handle.
DOMNodeType TypeOf(IXMLDOMNode* n) {
    DOMNodeType t = NODE_INVALID;
    if (n) n->get_nodeType(&t);
    return t;
}

// Appends in document order, by recursion. An element holding the text "x", a child with "y" and a
// CDATA section with "z" yields "xyz".
void AppendCharacterData(IXMLDOMNode* n, std::u16string& out) {
    DOMNodeType t = TypeOf(n);
    if (t == NODE_TEXT || t == NODE_CDATA_SECTION) {
        VARIANT v;
        VariantInit(&v);
        if (SUCCEEDED(n->get_nodeValue(&v)) && v.vt == VT_BSTR && v.bstrVal)
            out.append(reinterpret_cast<const char16_t*>(v.bstrVal), ::SysStringLen(v.bstrVal));
        VariantClear(&v);
        return;
    }
    // Comments and processing instructions stop here and add nothing; only kinds whose children
    // can carry content are entered.
    if (t != NODE_ELEMENT && t != NODE_DOCUMENT && t != NODE_ENTITY_REFERENCE && t != NODE_DOCUMENT_FRAGMENT) return;
    IXMLDOMNode* child = nullptr;
    if (FAILED(n->get_firstChild(&child))) return;
    while (child) {
        AppendCharacterData(child, out);
        IXMLDOMNode* next = nullptr;
        // The sibling is fetched while child is still referenced; a failed call ends the walk with
        // what was gathered so far.
        if (FAILED(child->get_nextSibling(&next))) next = nullptr;
        child->Release();
        child = next;
    }
}

// Compares the qualified name, prefix included, case-sensitively and after conversion to the ANSI
// page.
bool NameIs(IXMLDOMNode* n, const char* name) {
    Bstr b;
    if (FAILED(n->get_nodeName(b.out()))) return false;
    return ToAnsi(b.get()) == name;
}

// The first element of that name (of any name for NULL) among n and its
// following siblings; takes over the reference to n.
IXMLDOMNode* ScanElements(IXMLDOMNode* n, const char* name) {
    // Each rejected node is released on the way. A hit is returned with its reference intact,
    // which the caller must pass to Keep.
    while (n) {
        if (TypeOf(n) == NODE_ELEMENT && (!name || NameIs(n, name))) return n;
        IXMLDOMNode* next = nullptr;
        if (FAILED(n->get_nextSibling(&next))) next = nullptr;
        n->Release();
        n = next;
    }
    return nullptr;
}

bool Load(bool fromFile, const char* what, size_t length, QvXmlNode* root);

// The text is already decoded from the ANSI page: an encoding named in its
// declaration must play no part, so it is taken out before the parser sees it.
void DropDeclaredEncoding(std::u16string& w) {
    // Matches only at the very start, where an XML declaration has to stand; otherwise the text is
    // left as it is.
    if (w.compare(0, 5, u"<?xml") != 0) return;
    size_t end = w.find(u"?>");
    if (end == std::u16string::npos) return;
    size_t at = w.find(u"encoding", 5);
    // A match beyond the end of the declaration belongs to the document's content and must not be
    // touched.
    if (at == std::u16string::npos || at > end) return;
    size_t i = at + 8;
    while (i < end && (w[i] == u' ' || w[i] == u'\t' || w[i] == u'\r' || w[i] == u'\n')) ++i;
    if (i >= end || w[i] != u'=') return;
    ++i;
    while (i < end && (w[i] == u' ' || w[i] == u'\t' || w[i] == u'\r' || w[i] == u'\n')) ++i;
    if (i >= end || (w[i] != u'\'' && w[i] != u'"')) return;
    size_t close = w.find(w[i], i + 1);
    if (close == std::u16string::npos || close > end) return;
    // With version="1.0" encoding="UTF-8" in single-spaced form, at is 20 and close is 35, so 16
    // characters go. The blank before them stays, which the declaration's syntax allows.
    w.erase(at, close + 1 - at);
}

// The result tells whether the parser accepted the property, which Load relies on. VARIANT_TRUE is
// -1, so a plain 1 would not do.
bool SetBoolProperty(IXMLDOMDocument2* doc, const char* name, bool value) {
    Bstr n(name);
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BOOL;
    v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
    return SUCCEEDED(doc->setProperty(n.get(), v));
}

}  // namespace

// Gives the free functions here access to the members of the handle, list and hold classes.
struct QvXmlAccess {
    // Takes no reference: n must already be held by doc, or the handle would outlive its node. An
    // attribute is stored in both members, and a set m_attr is what marks the handle as one.
    static QvXmlNode Make(const std::shared_ptr<QvXmlDocImpl>& doc, IXMLDOMNode* n) {
        QvXmlNode out;
        if (!n) return out;
        out.m_doc = doc;
        out.m_node = n;
        if (TypeOf(n) == NODE_ATTRIBUTE) out.m_attr = n;
        return out;
    }
    static IXMLDOMNode* Node(const QvXmlNode& x) {
        return static_cast<IXMLDOMNode*>(x.m_attr ? x.m_attr : x.m_node);
    }
    static QvXmlDocImpl* Doc(const QvXmlNode& x) { return x.m_doc.get(); }
    static const std::shared_ptr<QvXmlDocImpl>& DocPtr(const QvXmlNode& x) { return x.m_doc; }
    // Appends one item per call. A selection without hits never gets here, so its list is not
    // given the document.
    static void SetList(QvXmlNodeList& l, const std::shared_ptr<QvXmlDocImpl>& doc, IXMLDOMNode* n) {
        l.m_doc = doc;
        l.m_items.push_back({n, TypeOf(n) == NODE_ATTRIBUTE ? n : nullptr});
    }
    // Shares the text store alone, so a hold keeps strings alive without keeping the tree.
    static QvXmlTextHold Hold(const QvXmlNode& x) {
        QvXmlTextHold h;
        if (x.m_doc) h.m_texts = x.m_doc->texts;
        return h;
    }
    // Does no range check; GetItem makes it first.
    static QvXmlNode Item(const QvXmlNodeList& l, int i) {
        QvXmlNode out;
        out.m_doc = l.m_doc;
        out.m_node = l.m_items[(size_t)i].node;
        out.m_attr = l.m_items[(size_t)i].attr;
        return out;
    }
};

bool QvXmlNode::IsElement() const noexcept { return !m_attr && TypeOf(QvXmlAccess::Node(*this)) == NODE_ELEMENT; }

// Kinds other than elements and attributes give an empty name, so MSXML's "#text" and the like do
// not reach callers.
CString QvXmlNode::GetName() const {
    IXMLDOMNode* n = QvXmlAccess::Node(*this);
    DOMNodeType t = TypeOf(n);
    if (t != NODE_ELEMENT && t != NODE_ATTRIBUTE) return CString();
    Bstr b;
    if (FAILED(n->get_nodeName(b.out()))) return CString();
    return CString(ToAnsi(b.get()).c_str());
}

// The leading :: is needed, since the member of the same name hides the free function.
bool QvXmlNode::NameIs(const char* name) const { return name && IsElement() && ::NameIs(QvXmlAccess::Node(*this), name); }

QvXmlTextHold QvXmlNode::TextHold() const { return QvXmlAccess::Hold(*this); }

// The address of the text store serves as the key: equal for all handles of one document, null for
// an empty handle.
const void* QvXmlNode::TextKey() const noexcept { return m_doc ? m_doc->texts.get() : nullptr; }

bool QvXmlNode::RepeatsAttribute(bool) const { return false; }

// False means no node or a failed read, and out is then unchanged. An element without text
// succeeds with an empty string.
bool QvXmlNode::GetText(CString& out) const {
    IXMLDOMNode* n = QvXmlAccess::Node(*this);
    if (!n) return false;
    std::u16string w;
    // Attributes need their own route because AppendCharacterData skips that node type.
    if (TypeOf(n) == NODE_ATTRIBUTE) {
        Bstr b;
        if (FAILED(n->get_text(b.out()))) return false;
        if (b.get()) w.assign(reinterpret_cast<const char16_t*>(b.get()), ::SysStringLen(b.get()));
    } else {
        AppendCharacterData(n, w);
    }
    std::string a = QvUtf16ToAnsi(w.data(), w.size());
    out = CString(a.data(), (int)a.size());
    return true;
}

CString QvXmlNode::GetXml() const {
    IXMLDOMNode* n = QvXmlAccess::Node(*this);
    if (!n) return CString();
    Bstr b;
    if (FAILED(n->get_xml(b.out()))) return CString();
    return CString(ToAnsi(b.get()).c_str());
}

// Null means absent, while an empty value gives a pointer to "". Each successful call stores
// another string, even for the same attribute, so repeated calls in a loop add memory until the
// texts go.
const char* QvXmlNode::GetAttribute(const char* name) const {
    if (!name || !*name || !IsElement()) return nullptr;
    IXMLDOMElement* e = nullptr;
    if (FAILED(QvXmlAccess::Node(*this)->QueryInterface(IID_IXMLDOMElement, (void**)&e)) || !e) return nullptr;
    Bstr bname(name);
    VARIANT v;
    VariantInit(&v);
    const char* result = nullptr;
    // A missing attribute comes back as a success code with a VT_NULL variant, so the type check
    // is what tells it apart.
    if (SUCCEEDED(e->getAttribute(bname.get(), &v)) && v.vt == VT_BSTR)
        result = QvXmlAccess::Doc(*this)->Text(ToAnsi(v.bstrVal));
    VariantClear(&v);
    e->Release();
    return result;
}

// Returns the element's full attribute count, not the number written: with 5 attributes and a
// capacity of 3, 3 slots are filled and 5 is returned. A null out just counts.
int QvXmlNode::GetAttributes(QvXmlAttrView* out, int capacity) const {
    if (!IsElement()) return 0;
    IXMLDOMNamedNodeMap* map = nullptr;
    if (FAILED(QvXmlAccess::Node(*this)->get_attributes(&map)) || !map) return 0;
    long count = 0;
    map->get_length(&count);
    QvXmlDocImpl* doc = QvXmlAccess::Doc(*this);
    for (long i = 0; i < count && i < capacity && out; ++i) {
        IXMLDOMNode* a = nullptr;
        // Set first, so that an attribute that cannot be read leaves valid empty strings in its
        // slot.
        out[i] = {"", ""};
        if (FAILED(map->get_item(i, &a)) || !a) continue;
        Bstr n, v;
        a->get_nodeName(n.out());
        a->get_text(v.out());
        out[i].name = doc->Text(ToAnsi(n.get()));
        out[i].value = doc->Text(ToAnsi(v.get()));
        a->Release();
    }
    map->Release();
    return (int)count;
}

QvXmlNode QvXmlNode::FirstChildElement(const char* name) const {
    if (!name || !IsElement()) return QvXmlNode();
    IXMLDOMNode* c = nullptr;
    // No child is a success with a null pointer; it runs through ScanElements, Keep and Make and
    // ends as an empty handle.
    if (FAILED(QvXmlAccess::Node(*this)->get_firstChild(&c))) return QvXmlNode();
    IXMLDOMNode* hit = ScanElements(c, name);
    return QvXmlAccess::Make(QvXmlAccess::DocPtr(*this), QvXmlAccess::Doc(*this)->Keep(hit));
}

QvXmlNode QvXmlNode::NextSiblingElement(const char* name) const {
    if (!name || !IsElement()) return QvXmlNode();
    IXMLDOMNode* s = nullptr;
    if (FAILED(QvXmlAccess::Node(*this)->get_nextSibling(&s))) return QvXmlNode();
    IXMLDOMNode* hit = ScanElements(s, name);
    return QvXmlAccess::Make(QvXmlAccess::DocPtr(*this), QvXmlAccess::Doc(*this)->Keep(hit));
}

QvXmlNode QvXmlNode::FirstChildElement() const {
    if (!IsElement()) return QvXmlNode();
    IXMLDOMNode* c = nullptr;
    if (FAILED(QvXmlAccess::Node(*this)->get_firstChild(&c))) return QvXmlNode();
    IXMLDOMNode* hit = ScanElements(c, nullptr);
    return QvXmlAccess::Make(QvXmlAccess::DocPtr(*this), QvXmlAccess::Doc(*this)->Keep(hit));
}

// Moves to the next element of any name, or becomes empty at the last one, which ends a caller's
// loop.
void QvXmlNode::ToNextSiblingElement() {
    QvXmlNode next;
    IXMLDOMNode* s = nullptr;
    if (IsElement() && SUCCEEDED(QvXmlAccess::Node(*this)->get_nextSibling(&s)))
        next = QvXmlAccess::Make(QvXmlAccess::DocPtr(*this), QvXmlAccess::Doc(*this)->Keep(ScanElements(s, nullptr)));
    *this = std::move(next);
}

QvXmlNode QvXmlNode::SelectSingleNode(const char* xpath) const {
    IXMLDOMNode* n = QvXmlAccess::Node(*this);
    if (!n || !xpath || !*xpath) return QvXmlNode();
    Bstr x(xpath);
    IXMLDOMNode* hit = nullptr;
    // No match is S_FALSE, which SUCCEEDED would accept, hence the comparison with S_OK. A
    // malformed expression also ends as an empty handle.
    if (n->selectSingleNode(x.get(), &hit) != S_OK || !hit) return QvXmlNode();
    return QvXmlAccess::Make(QvXmlAccess::DocPtr(*this), QvXmlAccess::Doc(*this)->Keep(hit));
}

QvXmlNodeList QvXmlNode::SelectNodes(const char* xpath) const {
    QvXmlNodeList list;
    IXMLDOMNode* n = QvXmlAccess::Node(*this);
    if (!n || !xpath || !*xpath) return list;
    Bstr x(xpath);
    IXMLDOMNodeList* nodes = nullptr;
    if (FAILED(n->selectNodes(x.get(), &nodes)) || !nodes) return list;
    long count = 0;
    nodes->get_length(&count);
    for (long i = 0; i < count; ++i) {
        IXMLDOMNode* item = nullptr;
        // An item that cannot be fetched is skipped, so the list can be shorter than count.
        if (FAILED(nodes->get_item(i, &item)) || !item) continue;
        // The document holds the node's reference, so the item remains usable after the MSXML list
        // is released below.
        QvXmlAccess::SetList(list, QvXmlAccess::DocPtr(*this), QvXmlAccess::Doc(*this)->Keep(item));
    }
    nodes->Release();
    return list;
}

QvXmlNode QvXmlNodeList::GetItem(int index) const {
    if (index < 0 || index >= GetLength()) return QvXmlNode();
    return QvXmlAccess::Item(*this, index);
}

namespace {

// Root is assigned only at the end, so a failure leaves the caller's handle unchanged. Every early
// return drops impl, whose destructor releases the parser.
bool Load(bool fromFile, const char* what, size_t length, QvXmlNode* root) {
    if (!what || !root) return false;
    auto impl = std::make_shared<QvXmlDocImpl>();
    // Any server context, as the library asks; fails where COM is not initialised.
    if (FAILED(CoCreateInstance(kClsidDomDocument30, nullptr, CLSCTX_ALL, kIidDomDocument2,
                                (void**)&impl->doc)) ||
        !impl->doc)
        return false;
    // Loading must be synchronous: ok is read as soon as the load call returns.
    impl->doc->put_async(VARIANT_FALSE);
    // External entities are never fetched, and no DTD is acted on: a document
    // that carries one is refused (the parser would expand its entities).
    impl->doc->put_resolveExternals(VARIANT_FALSE);
    // Whether the parser took the property decides if the document type checks further down are
    // needed.
    const bool dtdProhibited = SetBoolProperty(impl->doc, "ProhibitDTD", true);
    VARIANT_BOOL ok = VARIANT_FALSE;
    if (fromFile) {
        Bstr path(what);
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_BSTR;
        // The variant borrows the string that path owns. Calling VariantClear on it would free the
        // string twice.
        v.bstrVal = path.get();
        if (FAILED(impl->doc->load(v, &ok))) ok = VARIANT_FALSE;
    } else {
        std::u16string w = QvAnsiToUtf16(what, length);
        // Only the text route does this; for a file the parser reads the bytes itself and needs
        // the declared encoding.
        DropDeclaredEncoding(w);
        // Looked for before parsing, and anywhere in the text, so the same characters inside a
        // comment or CDATA section also cause a refusal.
        if (!dtdProhibited && w.find(u"<!DOCTYPE") != std::u16string::npos) return false;
        BSTR text = ::SysAllocStringLen(reinterpret_cast<const OLECHAR*>(w.data()), (UINT)w.size());
        if (!text) return false;
        if (FAILED(impl->doc->loadXML(text, &ok))) ok = VARIANT_FALSE;
        ::SysFreeString(text);
    }
    if (ok != VARIANT_TRUE) return false;
    // A file's text was not scanned above, so the parsed tree is asked for its document type.
    if (!dtdProhibited) {
        IXMLDOMDocumentType* dtd = nullptr;
        if (impl->doc->get_doctype(&dtd) == S_OK && dtd) {
            dtd->Release();
            return false;
        }
    }
    // MSXML 3 selects with its older XSL Patterns by default, so this must be set before the first
    // SelectNodes or SelectSingleNode.
    Bstr lang("SelectionLanguage"), xpath("XPath");
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = xpath.get();
    if (FAILED(impl->doc->setProperty(lang.get(), v))) return false;
    IXMLDOMElement* e = nullptr;
    if (impl->doc->get_documentElement(&e) != S_OK || !e) return false;
    IXMLDOMNode* n = nullptr;
    // Yields a second reference under the node interface; the element's own is released at once
    // and Keep takes this one.
    HRESULT hr = e->QueryInterface(IID_IXMLDOMNode, (void**)&n);
    e->Release();
    if (FAILED(hr) || !n) return false;
    *root = QvXmlAccess::Make(impl, impl->Keep(n));
    return true;
}

}  // namespace

// Empty text is refused before a parser is created. The list of caller-checked names is not used.
bool QvXmlLoadText(const char* text, size_t length, QvXmlNode* root, const char* const*) {
    if (!text || length == 0) return false;
    return Load(false, text, length, root);
}

// MSXML parses a text only whole.
bool QvXmlLoadTextCut(const char* text, size_t length, QvXmlNode* root, const char* const* callerChecked,
                      const char*, QvXmlContentReader*, bool* cut, char* copy, QvXmlTextPieces* pieces) {
    // Nothing is ever cut here, so the flag is cleared before any return.
    if (cut) *cut = false;
    if (!text) return false;
    // With this marker the length is measured here, and the text is copied into pieces as a single
    // block. With a given length, pieces is ignored and copy, if set, must have room for length
    // bytes.
    if (length == kQvXmlToNul) {
        length = strlen(text);
        if (pieces) {
            try {
                // At least one byte is allocated, so an empty text still records a block, with
                // size 0, before the load refuses it.
                pieces->blocks.emplace_back(new char[length ? length : 1]);
                memcpy(pieces->blocks.back().get(), text, length);
                pieces->sizes.push_back(length);
                pieces->length = length;
            } catch (...) {
                // Tells the caller that pieces does not hold the full text; no parse is attempted.
                pieces->whole = false;
                return false;
            }
        }
    } else if (copy) {
        memcpy(copy, text, length);
    }
    return QvXmlLoadText(text, length, root, callerChecked);
}

bool QvXmlLoadFile(const char* path, QvXmlNode* root) {
    if (!path || !*path) return false;
    // The length has no meaning for a file, so 0 is passed.
    return Load(true, path, 0, root);
}
