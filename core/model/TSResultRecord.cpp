#include "core/model/TSResultRecord.h"

#include <algorithm>
#include <climits>

#include "core/frame/Log.h"

namespace {

// "F%d" without going through printf: this runs for every field of every record.
void FieldName(int index, char (&name)[16]) {
    char digits[12];
    int n = 0;
    unsigned v = (unsigned)index;
    do {
        digits[n++] = char('0' + v % 10);
        v /= 10;
    } while (v);
    name[0] = 'F';
    for (int i = 0; i < n; ++i) name[1 + i] = digits[n - 1 - i];
    name[1 + n] = '\0';
}

}  // namespace

int FieldTextToInt(const char* s) {
    if (!s) return 0;
    while (*s == ' ' || (*s >= '\t' && *s <= '\r')) ++s;
    bool neg = false;
    if (*s == '+' || *s == '-') neg = *s++ == '-';
    long long v = 0;
    for (; *s >= '0' && *s <= '9'; ++s)
        if (v <= (long long)INT_MAX + 1) v = v * 10 + (*s - '0');
    if (neg) v = -v;
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : (int)v;
}

// The index of a field name "F<n>" exactly as "F%d" writes it, or -1.
static inline int FieldIndexOf(const char* name) {
    if (name[0] != 'F') return -1;
    unsigned d1 = (unsigned char)name[1] - '0';
    if (d1 > 9) return -1;
    if (name[2] == '\0') return (int)d1;
    if (d1 == 0) return -1;  // "F01" is no field name
    long long v = d1;
    for (const char* p = name + 2; *p; ++p) {
        unsigned d = (unsigned char)*p - '0';
        if (d > 9) return -1;
        v = v * 10 + d;
        if (v > INT_MAX) return -1;
    }
    return (int)v;
}

// Notes a value at its place; the first of a repeated name counts. False
// when the text lies too far from the first one to be noted.
bool CTSFieldTable::Place(int32_t* dense, int index, const char* value) {
    if (dense[index] != kNone) return true;
    if (!m_base) m_base = value;
    ptrdiff_t d = value - m_base;
    if (d <= kNone || d > INT32_MAX) return false;
    dense[index] = (int32_t)d;
    return true;
}

// Whether name is "F<index>" as "F%d" writes it, for an index below 100.
static inline bool IsFieldName(const char* name, int index) {
    if (name[0] != 'F') return false;
    if (index < 10) return name[1] == char('0' + index) && name[2] == '\0';
    return name[1] == char('0' + index / 10) && name[2] == char('0' + index % 10) && name[3] == '\0';
}

bool CTSFieldTable::Index(const QvXmlNode& element, int32_t* slots, int slotCount, bool* repeated) {
    try {
        QvXmlAttrView local[64];
        std::vector<QvXmlAttrView> more;
        QvXmlAttrView* attrs = local;
        int count = element.GetAttributes(local, 64);
        if (count > 64) {
            more.resize((size_t)count);
            count = std::min(count, element.GetAttributes(more.data(), count));
            attrs = more.data();
        }
        return Index(attrs, count, slots, slotCount, repeated);
    } catch (...) {
        return false;
    }
}

bool CTSFieldTable::Index(const QvXmlAttrView* attrs, int count, int32_t* slots, int slotCount, bool* repeated) {
    try {
        // The usual case in one pass: every field number fits the places
        // held in the object. Places past the usual run are cleared only
        // when there are names past it.
        int maxIndex = -1;
        bool fits = true;
        int i = 0;
        // Answers write F0, F1 ... in order: while the names keep to that,
        // each is only checked, and no earlier place can hold the same field.
        if (count > 0) {
            m_base = attrs[0].value;
            for (int n = std::min(count, std::min(slotCount, 100)); i < n && IsFieldName(attrs[i].name, i); ++i) {
                ptrdiff_t d = attrs[i].value - m_base;
                if (d <= kNone || d > INT32_MAX) return false;
                slots[i] = (int32_t)d;
            }
            maxIndex = i - 1;
        }
        // Names past the usual run: any of them may repeat one before it.
        if (i < count) {
            *repeated = QvXmlNamesRepeat(attrs, count);
            std::fill(slots + i, slots + slotCount, kNone);
        }
        for (; i < count && fits; ++i) {
            int index = FieldIndexOf(attrs[i].name);
            if (index < 0) continue;
            if (index >= slotCount) {
                fits = false;
                break;
            }
            if (!Place(slots, index, attrs[i].value)) return false;
            if (index > maxIndex) maxIndex = index;
        }
        if (fits) {
            m_denseCount = maxIndex + 1;
            return true;
        }
        m_base = nullptr;
        int indexes[64];
        int maxDense = -1;
        for (int i = 0; i < count; ++i) {
            int index = FieldIndexOf(attrs[i].name);
            if (i < 64) indexes[i] = index;
            if (index >= 0 && index < kDenseLimit && index > maxDense) maxDense = index;
        }
        m_denseCount = maxDense + 1;
        if (!m_extra) m_extra = std::make_unique<Extra>();
        int32_t* dense = slots;
        if (m_denseCount > slotCount) {
            m_extra->dense.reset(new int32_t[(size_t)m_denseCount]);
            dense = m_extra->dense.get();
        }
        std::fill(dense, dense + m_denseCount, kNone);
        // In document order, so the first of a repeated name counts.
        for (int i = 0; i < count; ++i) {
            int index = i < 64 ? indexes[i] : FieldIndexOf(attrs[i].name);
            if (index < 0) continue;
            if (index < kDenseLimit) {
                if (!Place(dense, index, attrs[i].value)) return false;
            } else {
                m_extra->sparse.emplace_back(index, attrs[i].value);
            }
        }
        auto& v = m_extra->sparse;
        std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        v.erase(std::unique(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first == b.first; }),
                v.end());
        return true;
    } catch (...) {
        return false;
    }
}

bool CTSFieldTable::Bind(const QvXmlNode& element, int32_t* slots, int slotCount, const void* owner) {
    Reset();
    bool repeated = false;
    if (!element) return true;
    if (!Index(element, slots, slotCount, &repeated)) {
        Reset();
        m_byName = true;
        repeated = element.RepeatsAttribute(false);
    }
    // The owner's storage keeps the texts of the document it was made for;
    // for any other, and to read by name, the table keeps the element.
    if (m_byName || !CRecordArena::Keeps(owner, element.TextKey())) {
        try {
            if (!m_extra) m_extra = std::make_unique<Extra>();
            m_extra->element = element;
        } catch (...) {
            Reset();  // nothing can keep the texts: the fields read as missing
        }
    }
    return !repeated;
}

int CTSFieldTable::BindRead(const QvXmlAttrView* attrs, int count, int32_t* slots, int slotCount, const void* owner,
                            const void* key) {
    Reset();
    bool repeated = false;
    // Without a tree nothing but the owner's storage can keep the texts, and
    // nothing can read a name when the table cannot be made.
    if (!CRecordArena::Keeps(owner, key) || !Index(attrs, count, slots, slotCount, &repeated)) {
        Reset();
        return -1;
    }
    return repeated ? 0 : 1;
}

const char* CTSFieldTable::GetElsewhere(int index, const int32_t* slots) const {
    if (index < 0) return nullptr;
    if (m_byName) {
        if (!m_extra) return nullptr;
        char name[16];
        FieldName(index, name);
        return m_extra->element.GetAttribute(name);
    }
    if (index < kDenseLimit) {
        if (index >= m_denseCount) return nullptr;
        int32_t d = Dense(slots)[index];
        return d == kNone ? nullptr : m_base + d;
    }
    if (!m_extra) return nullptr;
    const auto& v = m_extra->sparse;
    auto it = std::lower_bound(v.begin(), v.end(), index, [](const auto& a, int i) { return a.first < i; });
    return it != v.end() && it->first == index ? it->second : nullptr;
}

void CTSFieldTable::Reset() {
    m_byName = false;
    m_base = nullptr;
    m_denseCount = 0;
    m_extra.reset();
}

// --- Detail rows

BOOL CTSResultRecordDetail::Init(const QvXmlNode& node) {
    Bind(node);
    return TRUE;
}

bool CTSResultRecordDetail::Bind(const QvXmlNode& node) {
    // The whole object, as its storage was handed out.
    bool ok = m_fields.Bind(node, dynamic_cast<const void*>(this));
    // Elements inside a row are not read, but a name they repeat still
    // makes the text no document.
    if (ok && node.FirstChildElement()) ok = !node.RepeatsAttribute(true);
    return ok;
}

const char* STDMETHODCALLTYPE CTSResultRecordDetail::GetField(int index) { return m_fields.Get(index); }

int STDMETHODCALLTYPE CTSResultRecordDetail::GetFieldInt(int index) { return FieldTextToInt(GetField(index)); }

// --- Records

void CTSResultRecord::FinalRelease() { ReleaseDetails(); }

void CTSResultRecord::ReleaseDetails() {
    for (int i = 0; i < m_details.Count(); ++i) m_details.At(i)->Release();
    m_details.Clear();
}

BOOL CTSResultRecord::Init(const QvXmlNode& node) {
    Bind(node);
    return TRUE;
}

bool CTSResultRecord::Bind(const QvXmlNode& node) {
    bool ok = m_fields.Bind(node, dynamic_cast<const void*>(this));
    ReleaseDetails();
    return ParseDetail(node) && ok;
}

// Every child element is looked at once: Detail rows are made, and any other
// child is only checked for a repeated attribute name.
bool CTSResultRecord::ParseDetail(const QvXmlNode& node) {
    bool ok = true;
    for (QvXmlNode row = node.FirstChildElement(); row; row.ToNextSiblingElement()) {
        if (!row.NameIs("Detail")) {
            if (row.RepeatsAttribute(true)) ok = false;
            continue;
        }
        CTSResultRecordDetail* detail = NewResultObject<CTSResultRecordDetail>(kDetailCreateFail);
        if (!detail) {
            if (row.RepeatsAttribute(true)) ok = false;
            continue;
        }
        if (!detail->Bind(row)) ok = false;
        AddDetail(detail);
    }
    return ok;
}

int CTSResultRecord::BindRead(const QvXmlAttrView* attrs, int count, const void* key) {
    ReleaseDetails();
    return m_fields.BindRead(attrs, count, dynamic_cast<const void*>(this), key);
}

const char kDetailCreateFail[] = "CTSResultRecord::ParseDetail() Create detail fail.";

template <class T>
T* NewResultObject(const char* createFail) {
    CComObject<T>* object = nullptr;
    HRESULT hr = CComObject<T>::CreateInstance(&object);
    if (FAILED(hr)) {
        if (createFail) g_Log(CQZLog::Error).Write("%s", createFail);
        return nullptr;
    }
    object->TakeFirstReference();
    return object;
}
template CTSResultRecord* NewResultObject<CTSResultRecord>(const char*);
template CTSResultRecordDetail* NewResultObject<CTSResultRecordDetail>(const char*);

void CTSResultRecord::AddDetail(CTSResultRecordDetail* detail) {
    try {
        m_details.Add(detail);
    } catch (...) {
        detail->Release();
    }
}

const char* STDMETHODCALLTYPE CTSResultRecord::GetField(int index) { return m_fields.Get(index); }

int STDMETHODCALLTYPE CTSResultRecord::GetFieldInt(int index) { return FieldTextToInt(GetField(index)); }

int STDMETHODCALLTYPE CTSResultRecord::GetDetailCount() { return m_details.Count(); }

BOOL STDMETHODCALLTYPE CTSResultRecord::GetDetail(int index, ITSResultRecordDetail** out) {
    if (index < 0 || index >= m_details.Count() || !out) return FALSE;
    *out = nullptr;
    ITSResultRecordDetail* d = m_details.At(index);
    if (!d) return FALSE;
    d->AddRef();
    *out = d;
    return TRUE;
}
