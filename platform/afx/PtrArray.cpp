// CPtrArray: a growing block of pointers; the elements are not owned.
#include <cstdlib>
#include <cstring>

#include "QVPPtrArray.h"

// Stores pointers in insertion order in one heap block that Add grows with realloc. Reads outside
// the filled part give null, and RemoveAll restores the empty state set here.
CPtrArray::CPtrArray() : m_pData(nullptr), m_nSize(0), m_nMaxSize(0) {}

CPtrArray::~CPtrArray() { free(m_pData); }

INT_PTR CPtrArray::GetSize() const { return m_nSize; }

void* CPtrArray::GetAt(INT_PTR index) const { return index >= 0 && index < m_nSize ? m_pData[index] : nullptr; }

void* CPtrArray::operator[](INT_PTR index) const { return GetAt(index); }

INT_PTR CPtrArray::Add(void* element) {
    if (m_nSize == m_nMaxSize) {
        const INT_PTR limit = (INT_PTR)(((size_t)-1 / 2) / sizeof(void*));
        if (m_nMaxSize >= limit) return -1;
        // Capacity runs 0, 8, 16, 32; above limit / 2 it goes straight to limit, so neither the
        // doubling nor the byte count overflows.
        INT_PTR grown = m_nMaxSize < 8 ? 8 : (m_nMaxSize > limit / 2 ? limit : m_nMaxSize * 2);
        void** p = static_cast<void**>(realloc(m_pData, (size_t)grown * sizeof(void*)));
        if (!p) return -1;
        m_pData = p;
        m_nMaxSize = grown;
    }
    m_pData[m_nSize] = element;
    return m_nSize++;
}

void CPtrArray::RemoveAll() {
    free(m_pData);
    m_pData = nullptr;
    m_nSize = 0;
    m_nMaxSize = 0;
}
