// XML subset: parsing into a shared-owned DOM, node text and serialisation,
// attributes, and XPath 1.0 selection. The parser stays behind this header.
//
// Contract:
//  - A loaded text must hold exactly one top-level element and no character
//    data outside it (white space aside); anything else is not a document.
//  - Texts cross this interface in the ANSI code page (GetACP()); the XML
//    declaration's encoding plays no part in decoding a text.
//  - External entities and DTD declarations are never acted on: an entity
//    reference other than the predefined five and character references stays
//    as literal text.
//  - A document lives as long as any node or node list taken from it.
//  - A node's text is, for an element or the document, the character data of
//    the node and all its descendants in document order; for an attribute,
//    its value; for a text node, its data.
//  - An XPath that does not compile, or does not give a node set, selects
//    nothing. Expressions starting with "/" start from the document, whatever
//    the context node. Results are in document order.
//  - A name repeated among one element's attributes makes the text no
//    document, unless the caller takes that check over for some subtrees
//    (QvXmlLoadText's last argument) and refuses the text itself.
//  - Nothing here throws.
//  - No locks: a document and its nodes are used by one thread at a time.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/afx/afx.h"

struct QvXmlDocImpl;
class QvXmlNodeList;

// One attribute: texts owned by the document, valid while it lives.
struct QvXmlAttrView {
    const char* name;
    const char* value;
};

// Keeps every text that a document's nodes handed out (names and values)
// valid, also once the document and all its nodes are gone. Copies share it.
class QvXmlTextHold {
public:
    QvXmlTextHold() noexcept = default;
    explicit operator bool() const noexcept { return m_texts != nullptr; }
    // Two holds of one document have the same key.
    const void* Key() const noexcept { return m_texts.get(); }
    const std::shared_ptr<const void>& Share() const noexcept { return m_texts; }

private:
    friend struct QvXmlAccess;
    std::shared_ptr<const void> m_texts;
};

namespace qvxml_detail {
// The number in a name as "F%d" writes it, or -1.
inline long long UsualIndex(const char* s) {
    if (s[0] != 'F' || s[1] < '0' || s[1] > '9' || (s[1] == '0' && s[2] != '\0')) return -1;
    long long v = 0;
    for (const char* p = s + 1; *p; ++p) {
        if (*p < '0' || *p > '9' || v > INT32_MAX) return -1;
        v = v * 10 + (*p - '0');
    }
    return v > INT32_MAX ? -1 : v;
}
}  // namespace qvxml_detail

// Whether any name appears twice among an element's attributes. Names in
// their usual order (F0, F1 ..., each above the one before) differ by that
// order alone and are only compared with their neighbour; anything else goes
// through a small table. No sort.
inline bool QvXmlNamesRepeat(const QvXmlAttrView* attrs, int count) {
    long long last = -1;
    int i = 0;
    for (; i < count; ++i) {
        long long n = qvxml_detail::UsualIndex(attrs[i].name);
        if (n <= last) break;
        last = n;
    }
    if (i >= count) return false;
    size_t cap = 16;
    while (cap < 2 * (size_t)count) cap <<= 1;
    const char* local[128];
    std::unique_ptr<const char*[]> heap;
    const char** table = local;
    if (cap > 128) {
        heap.reset(new (std::nothrow) const char*[cap]);
        table = heap.get();
    }
    if (!table) {  // no memory for the table: each name against those before it
        for (int a = 1; a < count; ++a)
            for (int b = 0; b < a; ++b)
                if (strcmp(attrs[a].name, attrs[b].name) == 0) return true;
        return false;
    }
    std::fill(table, table + cap, nullptr);
    for (int k = 0; k < count; ++k) {
        const char* name = attrs[k].name;
        uint32_t h = 2166136261u;
        for (const char* p = name; *p; ++p) h = (h ^ (unsigned char)*p) * 16777619u;
        for (size_t at = h & (cap - 1);; at = (at + 1) & (cap - 1)) {
            if (!table[at]) {
                table[at] = name;
                break;
            }
            if (strcmp(table[at], name) == 0) return true;
        }
    }
    return false;
}

// A handle to one node (element, attribute, text or document node). A default
// handle is null. Copies share the document.
class QvXmlNode {
public:
    QvXmlNode() noexcept = default;
    QvXmlNode(const QvXmlNode&) = default;
    QvXmlNode& operator=(const QvXmlNode&) = default;
    // A moved-from handle is null.
    QvXmlNode(QvXmlNode&& other) noexcept
        : m_doc(std::move(other.m_doc)), m_node(std::exchange(other.m_node, nullptr)),
          m_attr(std::exchange(other.m_attr, nullptr)) {}
    QvXmlNode& operator=(QvXmlNode&& other) noexcept {
        m_doc = std::move(other.m_doc);
        m_node = std::exchange(other.m_node, nullptr);
        m_attr = std::exchange(other.m_attr, nullptr);
        return *this;
    }

    explicit operator bool() const noexcept { return m_node != nullptr; }
    bool IsNull() const noexcept { return m_node == nullptr; }
    bool IsElement() const noexcept;
    bool IsAttribute() const noexcept { return m_attr != nullptr; }
    // Same node of the same document.
    bool operator==(const QvXmlNode& other) const noexcept {
        return m_node == other.m_node && m_attr == other.m_attr;
    }

    // The node's name ("" for a null, text or document node).
    CString GetName() const;
    // Whether this is an element of that name, without making a text.
    bool NameIs(const char* name) const;
    // What keeps the document's texts (attribute names and values) valid,
    // and its key alone (no hold taken; NULL for a null node).
    QvXmlTextHold TextHold() const;
    const void* TextKey() const noexcept;
    // The node's text (see the contract). FALSE for a null node.
    bool GetText(CString& out) const;
    // The node written as XML, its own tags included ("" for a null node).
    CString GetXml() const;

    // An attribute's value, owned by the document and valid while it lives;
    // NULL when this is not an element or it has no such attribute.
    const char* GetAttribute(const char* name) const;

    // The attributes of an element in document order: fills out[0 ..
    // capacity-1] and returns how many there are (0 when not an element), so
    // a caller whose array was too small can ask again with a larger one.
    int GetAttributes(QvXmlAttrView* out, int capacity) const;

    // Walking the child elements of one name without building a list: the
    // first child element named `name`, and the next sibling element named
    // `name`; a null node when there is none.
    QvXmlNode FirstChildElement(const char* name) const;
    QvXmlNode NextSiblingElement(const char* name) const;
    // The first child element of any name, and the next sibling element of
    // any name, which this handle becomes (a null node when there is none):
    // a walk over many siblings with one handle.
    QvXmlNode FirstChildElement() const;
    void ToNextSiblingElement();

    // Whether this element (and, with `below`, any element under it) names
    // one attribute twice: for a caller that took that check over at load.
    bool RepeatsAttribute(bool below) const;

    // The first node in document order that the XPath selects, or a null node.
    QvXmlNode SelectSingleNode(const char* xpath) const;
    // Every node that the XPath selects, in document order (empty on failure).
    QvXmlNodeList SelectNodes(const char* xpath) const;

private:
    friend struct QvXmlAccess;
    std::shared_ptr<QvXmlDocImpl> m_doc;
    void* m_node = nullptr;  // the node, or an attribute's element
    void* m_attr = nullptr;  // the attribute, for an attribute node
};

class QvXmlNodeList {
public:
    QvXmlNodeList() noexcept = default;
    int GetLength() const noexcept { return (int)m_items.size(); }
    // The node at index, or a null node outside 0 .. length-1.
    QvXmlNode GetItem(int index) const;

private:
    friend struct QvXmlAccess;
    struct Item {
        void* node;
        void* attr;
    };
    std::shared_ptr<QvXmlDocImpl> m_doc;
    std::vector<Item> m_items;
};

// Parses `length` bytes of ANSI text. On success *root receives the document
// element and the result is true; on failure *root is left alone.
// `callerChecked`, when given, is a list of plain paths from the document
// ("/Result/Data/Records"), ended by NULL: the repeated-name check leaves out
// the whole subtree of the element each selects (as SelectSingleNode selects
// it), because the caller checks those elements itself as it reads them and
// refuses the text when one repeats a name. (A parser that refuses such texts
// on its own ignores the list.)
bool QvXmlLoadText(const char* text, size_t length, QvXmlNode* root, const char* const* callerChecked = nullptr);
// What reads the content of one element straight from the text, without
// tree nodes for it (see QvXmlLoadTextCut).
class QvXmlContentReader {
public:
    // Before the first element: what keeps the texts handed out below.
    virtual void Begin(const QvXmlTextHold& hold) = 0;
    // One element, in document order, at its depth below the element whose
    // content is read (1 for a child). Its name and the attributes' names
    // and values are the document's, in the ANSI page as GetAttributes gives
    // them. False gives the reading up: the text is loaded as a whole.
    virtual bool Element(int depth, const char* name, const QvXmlAttrView* attrs, int count) = 0;

protected:
    ~QvXmlContentReader() = default;
};

// As QvXmlLoadText, for an answer whose bulk is the content of the element
// that the plain path `cutPath` selects: where that content is plain
// (elements and white space only, ASCII names, attribute values with no
// reference, tab or line end), it goes to `reader` instead of into the tree,
// and that element is left empty in the tree. *cut tells whether it did; when
// not, the whole text is in the tree, and whatever the reader was given
// before it gave up or the content proved not plain is to be dropped. The
// reader's elements take no part in the repeated-name check: `cutPath` must
// be among `callerChecked`. Content is read apart only from a text followed
// by a NUL (text[length] must be readable). A parser that cannot read
// content apart loads the whole text. `copy`, when given (length bytes, not
// overlapping the text), receives the text as it stands, whether it loads
// or not: made as the text is read, it costs the reading no pass of its own.
//
// A `length` of kQvXmlToNul is a text that runs to its first NUL, whose
// length the caller has not measured (that would be a pass of its own);
// the copy then goes to `pieces`, as the text is read, and `copy` is unused.
constexpr size_t kQvXmlToNul = (size_t)-1;
// A text's copy made in pieces: joined in order, they are the text. Not
// `whole` when memory ran out before the copy was done.
struct QvXmlTextPieces {
    std::vector<std::unique_ptr<char[]>> blocks;
    std::vector<size_t> sizes;
    size_t length = 0;
    bool whole = true;
};
bool QvXmlLoadTextCut(const char* text, size_t length, QvXmlNode* root, const char* const* callerChecked,
                      const char* cutPath, QvXmlContentReader* reader, bool* cut, char* copy = nullptr,
                      QvXmlTextPieces* pieces = nullptr);
// Parses a file (its encoding found from its own byte-order mark or
// declaration, UTF-8 by default); the path is ANSI text.
bool QvXmlLoadFile(const char* path, QvXmlNode* root);
