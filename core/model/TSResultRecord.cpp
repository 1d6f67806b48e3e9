#include "core/model/TSResultRecord.h"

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

const char* CTSFieldCache::Get(const QvXmlNode& element, int index) {
    if (index < 0 || !element) return nullptr;
    if (index < kDenseLimit) {
        if (index < (int)m_dense.size() && m_dense[index]) return m_dense[index];
    } else {
        auto it = m_sparse.find(index);
        if (it != m_sparse.end()) return it->second;
    }
    char name[16];
    FieldName(index, name);
    const char* text = element.GetAttribute(name, m_hint);
    if (!text) return nullptr;  // nothing cached: a later call looks again
    try {
        if (index < kDenseLimit) {
            if (index >= (int)m_dense.size()) m_dense.resize((size_t)(index / 10 + 1) * 10, nullptr);
            m_dense[index] = text;
        } else {
            m_sparse.emplace(index, text);
        }
    } catch (...) {
        // Not cached; the text is still the document's and stays valid.
    }
    return text;
}

void CTSFieldCache::Reset() {
    m_dense.clear();
    m_sparse.clear();
    m_hint = QvXmlAttrHint();
}

// --- Detail rows

BOOL CTSResultRecordDetail::Init(const QvXmlNode& node) {
    m_node = node;
    m_fields.Reset();
    return TRUE;
}

const char* STDMETHODCALLTYPE CTSResultRecordDetail::GetField(int index) { return m_fields.Get(m_node, index); }

int STDMETHODCALLTYPE CTSResultRecordDetail::GetFieldInt(int index) { return FieldTextToInt(GetField(index)); }

// --- Records

void CTSResultRecord::FinalRelease() { ReleaseDetails(); }

void CTSResultRecord::ReleaseDetails() {
    for (ITSResultRecordDetail* d : m_details) d->Release();
    m_details.clear();
}

BOOL CTSResultRecord::Init(const QvXmlNode& node) {
    m_node = node;
    m_fields.Reset();
    ReleaseDetails();
    ParseDetail();
    return TRUE;
}

void CTSResultRecord::ParseDetail() {
    QvXmlNodeList rows = m_node.SelectNodes("Detail");
    int count = rows.GetLength();
    if (count <= 0) return;
    try {
        m_details.reserve((size_t)count);
    } catch (...) {
        return;
    }
    for (int i = 0; i < count; ++i) {
        CComObject<CTSResultRecordDetail>* detail = nullptr;
        HRESULT hr = CComObject<CTSResultRecordDetail>::CreateInstance(&detail);
        if (FAILED(hr)) {
            g_Log(CQZLog::Error).Write("CTSResultRecord::ParseDetail() Create detail fail.");
            continue;
        }
        detail->AddRef();
        if (!detail->Init(rows.GetItem(i))) {
            g_Log(CQZLog::Error).Write("CTSResultRecord::ParseDetail() Init detail fail.");
            detail->Release();
            continue;
        }
        m_details.push_back(detail);  // reserved: cannot throw
    }
}

const char* STDMETHODCALLTYPE CTSResultRecord::GetField(int index) { return m_fields.Get(m_node, index); }

int STDMETHODCALLTYPE CTSResultRecord::GetFieldInt(int index) { return FieldTextToInt(GetField(index)); }

int STDMETHODCALLTYPE CTSResultRecord::GetDetailCount() { return (int)m_details.size(); }

BOOL STDMETHODCALLTYPE CTSResultRecord::GetDetail(int index, ITSResultRecordDetail** out) {
    if (index < 0 || index >= (int)m_details.size() || !out) return FALSE;
    *out = nullptr;
    ITSResultRecordDetail* d = m_details[index];
    if (!d) return FALSE;
    d->AddRef();
    *out = d;
    return TRUE;
}
