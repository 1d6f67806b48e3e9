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

// The reference count, interlocked, and nothing more: records and detail
// rows take no lock, so they carry none.
class CTSRecordRoot {
public:
    CTSRecordRoot() = default;
    CTSRecordRoot(const CTSRecordRoot&) = delete;
    CTSRecordRoot& operator=(const CTSRecordRoot&) = delete;

    void FinalRelease() {}
    ULONG InternalAddRef() { return (ULONG)InterlockedIncrement(&m_dwRef); }
    ULONG InternalRelease() { return (ULONG)InterlockedDecrement(&m_dwRef); }
    // The first reference of an object that no other thread can see yet
    // needs no interlocked operation.
    void TakeFirstReference() { m_dwRef = 1; }

protected:
    volatile LONG m_dwRef = 0;
};

// The field texts of one element by index. The element's attributes are
// taken once, when the record is bound, while the element is still in the
// processor's cache, and every "F<n>" is noted: each read is then a lookup
// rather than a search by name. The same pass finds a name the element
// repeats. Texts belong to the document; the storage the owner came from
// keeps them (CRecordArena), or else the table keeps the element. A place is
// where the text lies, as a 32-bit distance from the first text, so the same
// field gives the same pointer on every call; an element whose texts lie
// further apart is read by name. The places live inside the owning object
// (kInline of them) unless the element has higher field numbers.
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
    // False when the element names one attribute twice. `owner` is the
    // object that holds the table, as the arena handed it out.
    bool Bind(const QvXmlNode& element, int32_t* slots, int slotCount, const void* owner);
    // The same from attributes read apart from any tree, whose texts the
    // owner's storage keeps under `key`: 1 when bound, 0 when a name repeats,
    // -1 when the texts cannot be held so (nothing is bound then).
    int BindRead(const QvXmlAttrView* attrs, int count, int32_t* slots, int slotCount, const void* owner,
                 const void* key);
    // The usual read, a field in the places held in the object, inline.
    const char* Get(int index, const int32_t* slots) const {
        if ((unsigned)index < (unsigned)m_denseCount && !m_extra) {
            int32_t d = slots[index];
            return d == kNone ? nullptr : m_base + d;
        }
        return GetElsewhere(index, slots);
    }

private:
    static constexpr int32_t kNone = INT32_MIN;
    struct Extra {
        QvXmlNode element;                 // when nothing else keeps the texts, or they are read by name
        std::unique_ptr<int32_t[]> dense;  // when field numbers pass the inline places
        std::vector<std::pair<int, const char*>> sparse;
    };

    const char* GetElsewhere(int index, const int32_t* slots) const;
    bool Index(const QvXmlNode& element, int32_t* slots, int slotCount, bool* repeated);
    bool Index(const QvXmlAttrView* attrs, int count, int32_t* slots, int slotCount, bool* repeated);
    bool Place(int32_t* dense, int index, const char* value);
    void Reset();
    const int32_t* Dense(const int32_t* slots) const {
        return m_extra && m_extra->dense ? m_extra->dense.get() : slots;
    }

    const char* m_base = nullptr;
    std::unique_ptr<Extra> m_extra;
    int m_denseCount = 0;
    bool m_byName = false;  // no memory for the table, or texts too far apart: each read looks the name up
};

template <int kInline>
class CTSFieldTableN : public CTSFieldTable {
public:
    bool Bind(const QvXmlNode& element, const void* owner) {
        return CTSFieldTable::Bind(element, m_inline, kInline, owner);
    }
    int BindRead(const QvXmlAttrView* attrs, int count, const void* owner, const void* key) {
        return CTSFieldTable::BindRead(attrs, count, m_inline, kInline, owner, key);
    }
    const char* Get(int index) const { return CTSFieldTable::Get(index, m_inline); }

private:
    int32_t m_inline[kInline];
};

class CTSResultRecordDetail : public CTSRecordRoot, public ITSResultRecordDetail {
public:
    QV_RECORD_ARENA_ALLOCATION

    BEGIN_COM_MAP(CTSResultRecordDetail)
    COM_INTERFACE_ENTRY(ITSResultRecordDetail)
    END_COM_MAP()

    // Binds the object to its Detail element; always 1.
    BOOL Init(const QvXmlNode& node);
    // The same; false when an element of the row names an attribute twice.
    bool Bind(const QvXmlNode& node);
    // From the row's attributes read apart (see CTSFieldTable::BindRead).
    int BindRead(const QvXmlAttrView* attrs, int count, const void* key) {
        return m_fields.BindRead(attrs, count, dynamic_cast<const void*>(this), key);
    }

    const char* STDMETHODCALLTYPE GetField(int index) override;
    int STDMETHODCALLTYPE GetFieldInt(int index) override;

private:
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

class CTSResultRecord : public CTSRecordRoot, public ITSResultRecord {
public:
    QV_RECORD_ARENA_ALLOCATION

    BEGIN_COM_MAP(CTSResultRecord)
    COM_INTERFACE_ENTRY(ITSResultRecord)
    END_COM_MAP()

    void FinalRelease();

    // Binds the object to its element and makes its Detail rows; always 1.
    BOOL Init(const QvXmlNode& node);
    // The same; false when an element in the record's subtree names an
    // attribute twice (for a document whose loader left that check here).
    bool Bind(const QvXmlNode& node);
    // From the element's attributes read apart (see CTSFieldTable::BindRead),
    // its rows to come through AddDetail.
    int BindRead(const QvXmlAttrView* attrs, int count, const void* key);
    // Takes the row's reference over; the row is released when there is no
    // memory to list it.
    void AddDetail(CTSResultRecordDetail* detail);

    const char* STDMETHODCALLTYPE GetField(int index) override;
    int STDMETHODCALLTYPE GetFieldInt(int index) override;
    int STDMETHODCALLTYPE GetDetailCount() override;
    BOOL STDMETHODCALLTYPE GetDetail(int index, ITSResultRecordDetail** out) override;

private:
    bool ParseDetail(const QvXmlNode& node);
    void ReleaseDetails();

    CTSFieldTableN<32> m_fields;
    CTSDetailList m_details;
};

// The COM objects of records and detail rows: as CComObject, except that
// the module lock is held by the storage an object comes from (one lock per
// arena block, one per object from the heap; see CRecordArena), so making
// and freeing one costs no atomic operation beyond its reference count.
template <class T>
class CTSRecordObject : public T {
public:
    virtual ~CTSRecordObject() {
        this->m_dwRef = -(LONG)(INT32_MAX / 2);  // guards against re-entry, as CComObject does
        this->FinalRelease();
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        return this->_InternalQueryInterface(riid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return this->InternalAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG n = this->InternalRelease();
        if (n == 0) delete this;
        return n;
    }

protected:
    template <class Object>
    static HRESULT Create(Object** pp) {
        if (!pp) return E_POINTER;
        *pp = nullptr;
        if (QvTakeComAllocationFailure()) return E_OUTOFMEMORY;
        Object* p = new (std::nothrow) Object();
        if (!p) return E_OUTOFMEMORY;
        *pp = p;
        return S_OK;
    }
};

template <>
class CComObject<CTSResultRecord> : public CTSRecordObject<CTSResultRecord> {
public:
    static HRESULT CreateInstance(CComObject** pp) { return Create(pp); }
};

template <>
class CComObject<CTSResultRecordDetail> : public CTSRecordObject<CTSResultRecordDetail> {
public:
    static HRESULT CreateInstance(CComObject** pp) { return Create(pp); }
};

// A new record or row with its first reference; NULL (logged when
// createFail is given) when none can be made.
template <class T>
T* NewResultObject(const char* createFail);
extern template CTSResultRecord* NewResultObject<CTSResultRecord>(const char*);
extern template CTSResultRecordDetail* NewResultObject<CTSResultRecordDetail>(const char*);
// The line logged for a detail row that cannot be made.
extern const char kDetailCreateFail[];

// A field text read as a decimal integer: leading blanks and a sign, then
// digits up to the first other character; no digits give 0; clamped to 32 bits.
int FieldTextToInt(const char* text);
