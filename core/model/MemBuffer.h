// Growable byte buffers. A buffer belongs to one thread at a time.
#pragma once

#include "platform/win32/win32.h"

// Every append keeps at least one spare byte after m_nWritePos, so a user may
// store a NUL at m_pData[m_nWritePos] and read the block as a text.
// Growth that cannot be allocated, or that would pass 4 GB, throws
// std::bad_alloc and leaves the buffer as it was.
class CMemBuffer {
public:
    // nInitSize > 0 allocates that block at once; nGrowBy 0 means 1024.
    CMemBuffer(UINT nInitSize = 0, UINT nGrowBy = 0);
    virtual ~CMemBuffer();
    CMemBuffer(const CMemBuffer&) = delete;
    CMemBuffer& operator=(const CMemBuffer&) = delete;

    // Empties the buffer; the block and its capacity are kept.
    virtual void Reset();
    // The memory hooks the buffer grows through (malloc, realloc, memcpy, free).
    virtual void* Alloc(UINT nSize);
    virtual void* Realloc(void* p, UINT nSize);
    virtual void Copy(void* pDst, const void* pSrc, UINT nCount);
    virtual void Free(void* p);
    // Grows the capacity to at least n, in whole growth steps.
    virtual void Reserve(UINT n);

    void AppendChar(BYTE b);
    // nCount < 0: p is a NUL-terminated text, appended without its NUL.
    void Append(const void* p, int nCount);
    // Appends the formatted text (C locale) when it is 1 to 2048 characters
    // long; anything else appends nothing.
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    BYTE* m_pData;
    UINT m_nLength;    // highest write position reached since the last Reset
    UINT m_nCapacity;
    UINT m_nGrowBy;
    UINT m_nWritePos;

private:
    void ReserveFor(unsigned long long nRequired);
};

// A buffer with a read position.
class CMemRWBuffer : public CMemBuffer {
public:
    CMemRWBuffer(UINT nInitSize = 0, UINT nGrowBy = 0);
    ~CMemRWBuffer() override;

    // Copies nCount bytes from the read position to pDst and advances. Only
    // bytes that were written are read: when fewer remain, those are copied,
    // the rest of the nCount bytes of pDst is zeroed, and the position stops
    // at the end of the data.
    void Read(void* pDst, UINT nCount);

    UINT m_nReadPos;
};
