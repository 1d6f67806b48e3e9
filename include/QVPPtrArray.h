// The class library's array of untyped pointers, as far as this library hands
// one across: the host passes it, the library appends to it. Implemented once,
// in the platform layer's library, so that host and library grow the same
// object with the same allocator.
#pragma once

#include "QVPlatform.h"

#ifdef QVP_MS_HOST
// A host built with Microsoft's compiler sees the class declared only.
class CPtrArray;
#else
class CPtrArray {
public:
    CPtrArray();
    ~CPtrArray();
    CPtrArray(const CPtrArray&) = delete;
    CPtrArray& operator=(const CPtrArray&) = delete;

    INT_PTR GetSize() const;
    // NULL for an index out of range.
    void* GetAt(INT_PTR index) const;
    void* operator[](INT_PTR index) const;
    // The index of the new element, or -1 (the array unchanged) when memory
    // ran out. Never throws.
    INT_PTR Add(void* element);
    void RemoveAll();

private:
    void** m_pData;  // owned
    INT_PTR m_nSize;
    INT_PTR m_nMaxSize;
};
#endif
