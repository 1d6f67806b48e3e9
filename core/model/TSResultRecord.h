// One record of an answer (a Record or Summary element) and its Detail rows.
// Fields are attributes F0, F1 ... read from the element when first asked for.
#pragma once

#include <map>
#include <vector>

#include "ITSResultRecord.h"
#include "platform/com/com.h"
#include "platform/xml/xml.h"

// The field texts read so far, by index. Texts are owned by the document,
// which the element keeps alive, so a place is just a pointer.
class CTSFieldCache {
public:
    const char* Get(const QvXmlNode& element, int index);
    void Reset();

private:
    // Indexes past this go to a map, so a stray "F2000000000" cannot make the
    // dense cache huge.
    static constexpr int kDenseLimit = 1024;
    std::vector<const char*> m_dense;
    std::map<int, const char*> m_sparse;
    QvXmlAttrHint m_hint;
};

class CTSResultRecordDetail : public CComObjectRootEx<CComMultiThreadModel>, public ITSResultRecordDetail {
public:
    BEGIN_COM_MAP(CTSResultRecordDetail)
    COM_INTERFACE_ENTRY(ITSResultRecordDetail)
    END_COM_MAP()

    // Binds the object to its Detail element; always 1.
    BOOL Init(const QvXmlNode& node);

    const char* STDMETHODCALLTYPE GetField(int index) override;
    int STDMETHODCALLTYPE GetFieldInt(int index) override;

private:
    QvXmlNode m_node;
    CTSFieldCache m_fields;
};

class CTSResultRecord : public CComObjectRootEx<CComMultiThreadModel>, public ITSResultRecord {
public:
    BEGIN_COM_MAP(CTSResultRecord)
    COM_INTERFACE_ENTRY(ITSResultRecord)
    END_COM_MAP()

    void FinalRelease();

    // Binds the object to its element and makes its Detail rows; always 1.
    BOOL Init(const QvXmlNode& node);

    const char* STDMETHODCALLTYPE GetField(int index) override;
    int STDMETHODCALLTYPE GetFieldInt(int index) override;
    int STDMETHODCALLTYPE GetDetailCount() override;
    BOOL STDMETHODCALLTYPE GetDetail(int index, ITSResultRecordDetail** out) override;

private:
    void ParseDetail();
    void ReleaseDetails();

    QvXmlNode m_node;
    CTSFieldCache m_fields;
    std::vector<ITSResultRecordDetail*> m_details;
};

// A field text read as a decimal integer: leading blanks and a sign, then
// digits up to the first other character; no digits give 0; clamped to 32 bits.
int FieldTextToInt(const char* text);
