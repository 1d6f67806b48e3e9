// The XML document wrapper and its node readers: every XML text the library
// reads goes through them. A wrapper lives on the stack for one parse; nodes
// taken from it keep the document alive on their own.
#pragma once

#include "platform/afx/afx.h"
#include "platform/xml/xml.h"

class CXmlDoc {
public:
    CXmlDoc();
    CXmlDoc(const CXmlDoc& other);
    CXmlDoc& operator=(const CXmlDoc& other);
    virtual ~CXmlDoc();

    // Loads fail on a thread where COM was not initialised, as the platform's
    // parser can only be created there. None of them logs.
    // The wrapper is empty after a failed Load.
    BOOL Load(const char* path);
    // A failed LoadXML keeps the document loaded before.
    BOOL LoadXML(const char* xml);
    BOOL LoadXML(const char* xml, size_t length);
    BOOL LoadResource(WORD id);
    void Close();
    CString NodeName() const;

    // The root element; a null node while nothing is loaded.
    QvXmlNode m_pRoot;
};

// Node readers. They write their output only on success.
BOOL GetAttrInt(const QvXmlNode& node, const char* name, int& out);
BOOL GetAttrStr(const QvXmlNode& node, const char* name, CString& out);
// Copies at most size bytes, never splitting a character, NUL-fills the rest
// and stores a NUL at buf[size]: buf holds size + 1 bytes.
BOOL GetAttrBuf(const QvXmlNode& node, const char* name, char* buf, int size);
void GetAttrIntDef(const QvXmlNode& node, const char* name, int& out, int def);
void GetAttrStrDef(const QvXmlNode& node, const char* name, CString& out, const char* def);
BOOL GetNodeText(const QvXmlNode& node, const char* xpath, CString& out);
// The text, trimmed, must hold only digits, '+' and '-'; it is then read as a
// decimal number (an empty text reads as 0).
BOOL GetNodeInt(const QvXmlNode& node, const char* xpath, int& out);
BOOL GetNodeBuf(const QvXmlNode& node, const char* xpath, char* buf, int size);
