// One record of an answer (a Record or Summary element) and its Detail rows.
// Fields are the element's attributes F0, F1 ...
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "ITSResultRecord.h"
#include "platform/com/com.h"
#include "platform/xml/xml.h"

// The field texts of one element by index. The element's attributes are
// taken once, when the record is bound, while the element is still in the
// processor's cache, and every "F<n>" is noted: each read is then a lookup
// rather than a search by name. Texts are owned by the document, which the
// element keeps alive, so a place is just a pointer and the same field gives
// the same pointer on every call. The places live inside the owning object
// (kInline of them) unless the element has higher field numbers.
class CTSFieldTable {
public:
    CTSFieldTable(const CTSFieldTable&) = delete;
    CTSFieldTable& operator=(const CTSFieldTable&) = delete;

    void Bind(const QvXmlNode& element);
    const char* Get(const QvXmlNode& element, int index) const;

    // Indexes from here on go to a sorted list, so a stray "F2000000000"
    // cannot make the table huge.
    static constexpr int kDenseLimit = 256;

protected:
    CTSFieldTable(const char** slots, int slotCount) : m_slots(slots), m_slotCount(slotCount) {}
    ~CTSFieldTable() = default;

private:
    bool Index(const QvXmlNode& element);
    void Reset();

    const char** const m_slots;
    const int m_slotCount;
    const char** m_dense = nullptr;  // m_slots or m_heap
    int m_denseCount = 0;
    bool m_byName = false;  // no memory for the table: each read looks the name up
    std::unique_ptr<const char*[]> m_heap;
    std::unique_ptr<std::vector<std::pair<int, const char*>>> m_sparse;
};

template <int kInline>
class CTSFieldTableN : public CTSFieldTable {
public:
    CTSFieldTableN() : CTSFieldTable(m_inline, kInline) {}

private:
    const char* m_inline[kInline];
};

class CTSResultRecordDetail : public CComObjectRootEx<CComMultiThreadModel>, public ITSResultRecordDetail {
public:
    BEGIN_COM_MAP(CTSResultRecordDetail)
    COM_INTERFACE_ENTRY(ITSResultRecordDetail)
    END_COM_MAP()

    // Binds the object to its Detail element; always 1.
    BOOL Init(QvXmlNode node);

    const char* STDMETHODCALLTYPE GetField(int index) override;
    int STDMETHODCALLTYPE GetFieldInt(int index) override;

private:
    QvXmlNode m_node;
    CTSFieldTableN<8> m_fields;
};

class CTSResultRecord : public CComObjectRootEx<CComMultiThreadModel>, public ITSResultRecord {
public:
    BEGIN_COM_MAP(CTSResultRecord)
    COM_INTERFACE_ENTRY(ITSResultRecord)
    END_COM_MAP()

    void FinalRelease();

    // Binds the object to its element and makes its Detail rows; always 1.
    BOOL Init(QvXmlNode node);

    const char* STDMETHODCALLTYPE GetField(int index) override;
    int STDMETHODCALLTYPE GetFieldInt(int index) override;
    int STDMETHODCALLTYPE GetDetailCount() override;
    BOOL STDMETHODCALLTYPE GetDetail(int index, ITSResultRecordDetail** out) override;

private:
    void ParseDetail();
    void ReleaseDetails();

    QvXmlNode m_node;
    CTSFieldTableN<32> m_fields;
    std::vector<ITSResultRecordDetail*> m_details;
};

// A field text read as a decimal integer: leading blanks and a sign, then
// digits up to the first other character; no digits give 0; clamped to 32 bits.
int FieldTextToInt(const char* text);
