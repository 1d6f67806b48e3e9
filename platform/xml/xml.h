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
//  - Nothing here throws.
//  - No locks: a document and its nodes are used by one thread at a time.
#pragma once

#include <cstddef>
#include <memory>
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
bool QvXmlLoadText(const char* text, size_t length, QvXmlNode* root);
// Parses a file (its encoding found from its own byte-order mark or
// declaration, UTF-8 by default); the path is ANSI text.
bool QvXmlLoadFile(const char* path, QvXmlNode* root);
