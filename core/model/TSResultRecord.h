// One record of an answer (a Record or Summary element) and its Detail rows.
// Fields are the element's attributes F0, F1 ...
#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "ITSResultRecord.h"
#include "core/model/RecordArena.h"
#include "platform/com/com.h"
#include "platform/xml/xml.h"

// The field texts of one element by index. The element's attributes are
// taken once, when the record is bound, while the element is still in the
// processor's cache, and every "F<n>" is noted: each read is then a lookup
// rather than a search by name. Texts are owned by the document, which the
// element keeps alive, so a place is just where the text lies and the same
// field gives the same pointer on every call. A place is kept as a 32-bit
// distance from the first text, which halves the table that every record
// carries; an element whose texts lie further apart is read by name. The
// places live inside the owning object (kInline of them) unless the element
// has higher field numbers.
class CTSFieldTable {
public:
    CTSFieldTable(const CTSFieldTable&) = delete;
    CTSFieldTable& operator=(const CTSFieldTable&) = delete;

    // Indexes from here on go to a sorted list, so a stray "F2000000000"
    // cannot make the table huge.
    static constexpr int kDenseLimit = 256;

protected:
    // The places are the owner's, passed in on each call rather than kept.
    CTSFieldTable() = default;
    ~CTSFieldTable() = default;
    void Bind(const QvXmlNode& element, int32_t* slots, int slotCount);
    const char* Get(const QvXmlNode& element, int index, const int32_t* slots) const;

private:
    static constexpr int32_t kNone = INT32_MIN;
    struct Overflow {
        std::unique_ptr<int32_t[]> dense;  // when field numbers pass the inline places
        std::vector<std::pair<int, const char*>> sparse;
    };

    bool Index(const QvXmlNode& element, int32_t* slots, int slotCount);
    bool Place(int32_t* dense, int index, const char* value);
    void Reset();
    const int32_t* Dense(const int32_t* slots) const {
        return m_overflow && m_overflow->dense ? m_overflow->dense.get() : slots;
    }

    const char* m_base = nullptr;
    std::unique_ptr<Overflow> m_overflow;
    int m_denseCount = 0;
    bool m_byName = false;  // no memory for the table, or texts too far apart: each read looks the name up
};

template <int kInline>
class CTSFieldTableN : public CTSFieldTable {
public:
    void Bind(const QvXmlNode& element) { CTSFieldTable::Bind(element, m_inline, kInline); }
    const char* Get(const QvXmlNode& element, int index) const { return CTSFieldTable::Get(element, index, m_inline); }

private:
    int32_t m_inline[kInline];
};

class CTSResultRecordDetail : public CComObjectRootEx<CComMultiThreadModel>, public ITSResultRecordDetail {
public:
    QV_RECORD_ARENA_ALLOCATION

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

// The detail rows of a record, the first few held in the object itself so
// that a record and its list come from the same place.
class CTSDetailList {
public:
    int Count() const { return m_count; }
    ITSResultRecordDetail* At(int i) const { return i < kInline ? m_inline[i] : (*m_more)[(size_t)(i - kInline)]; }
    // May throw; the list is unchanged then.
    void Add(ITSResultRecordDetail* d) {
        if (m_count >= kInline) {
            if (!m_more) m_more = std::make_unique<std::vector<ITSResultRecordDetail*>>();
            m_more->push_back(d);
        } else {
            m_inline[m_count] = d;
        }
        ++m_count;
    }
    void Clear() {
        m_count = 0;
        m_more.reset();
    }

private:
    static constexpr int kInline = 4;
    ITSResultRecordDetail* m_inline[kInline];
    int m_count = 0;
    std::unique_ptr<std::vector<ITSResultRecordDetail*>> m_more;  // past the first few
};

class CTSResultRecord : public CComObjectRootEx<CComMultiThreadModel>, public ITSResultRecord {
public:
    QV_RECORD_ARENA_ALLOCATION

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
    CTSDetailList m_details;
};

// A field text read as a decimal integer: leading blanks and a sign, then
// digits up to the first other character; no digits give 0; clamped to 32 bits.
int FieldTextToInt(const char* text);
