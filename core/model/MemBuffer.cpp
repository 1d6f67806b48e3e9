/*
 * Keeps bytes in one heap block that grows in whole steps. The appending calls work out the size
 * they need, spare byte included, and pass it to ReserveFor, which calls Reserve only when the
 * capacity is short. The write then moves m_nWritePos on and raises m_nLength if it was passed.
 * The derived class reads the same block through its own position, bounded by m_nLength.
 */
#include "core/model/MemBuffer.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/time/qvtime.h"

CMemBuffer::CMemBuffer(UINT nInitSize, UINT nGrowBy)
    : m_pData(nullptr), m_nLength(0), m_nCapacity(0), m_nGrowBy(nGrowBy), m_nWritePos(0) {
    if (nInitSize > 0) {
        // Straight malloc: the hooks are virtual and not ready in a constructor.
        m_pData = static_cast<BYTE*>(malloc(nInitSize));
        if (!m_pData) throw std::bad_alloc();
        m_nCapacity = nInitSize;
    }
}

CMemBuffer::~CMemBuffer() {
    // An override of Free is not reached from here, so the block must be one that free accepts.
    free(m_pData);
    m_pData = nullptr;
}

void CMemBuffer::Reset() {
    m_nWritePos = 0;
    m_nLength = 0;
}

void* CMemBuffer::Alloc(UINT nSize) { return malloc(nSize); }

void* CMemBuffer::Realloc(void* p, UINT nSize) { return realloc(p, nSize); }

void CMemBuffer::Copy(void* pDst, const void* pSrc, UINT nCount) { memcpy(pDst, pSrc, nCount); }

void CMemBuffer::Free(void* p) { free(p); }

void CMemBuffer::Reserve(UINT n) {
    if (m_nCapacity >= n) return;
    if (m_nGrowBy == 0) m_nGrowBy = 1024;
    // Rounds up to whole steps: capacity 1024, step 1024 and n 1500 give (476 + 1023) / 1024 = 1
    // step, so 2048.
    unsigned long long steps = (static_cast<unsigned long long>(n - m_nCapacity) + m_nGrowBy - 1) / m_nGrowBy;
    unsigned long long newCapacity = m_nCapacity + steps * m_nGrowBy;
    // A capacity that wrapped would be smaller than the data it must hold.
    if (newCapacity > UINT_MAX) throw std::bad_alloc();
    // The old block stays in place until the new one exists, so a throw loses no data.
    BYTE* block = static_cast<BYTE*>(Alloc(static_cast<UINT>(newCapacity)));
    if (!block) throw std::bad_alloc();
    if (m_pData) {
        Copy(block, m_pData, m_nLength);
        Free(m_pData);
    }
    m_pData = block;
    m_nCapacity = static_cast<UINT>(newCapacity);
}

void CMemBuffer::ReserveFor(unsigned long long nRequired) {
    if (nRequired > UINT_MAX) throw std::bad_alloc();
    if (nRequired > m_nCapacity) Reserve(static_cast<UINT>(nRequired));
}

void CMemBuffer::AppendChar(BYTE b) {
    // One byte for b and one spare: at position 1023 of 1024 this asks for 1025 and grows.
    ReserveFor(static_cast<unsigned long long>(m_nWritePos) + 2);
    m_pData[m_nWritePos++] = b;
    if (m_nWritePos > m_nLength) m_nLength = m_nWritePos;
}

void CMemBuffer::Append(const void* p, int nCount) {
    if (nCount == 0 || !p) return;
    size_t count = nCount < 0 ? strlen(static_cast<const char*>(p)) : static_cast<size_t>(nCount);
    if (count == 0) return;
    // p must not point into this buffer, because growing frees the old block before the copy.
    ReserveFor(static_cast<unsigned long long>(m_nWritePos) + 1 + count);
    Copy(m_pData + m_nWritePos, p, static_cast<UINT>(count));
    m_nWritePos += static_cast<UINT>(count);
    if (m_nWritePos > m_nLength) m_nLength = m_nWritePos;
}

void CMemBuffer::AppendFormat(const char* format, ...) {
    if (!format) return;
    // One byte beyond the 2048 characters for the NUL, so exactly 2048 fit.
    char area[2048 + 1];
    va_list args;
    va_start(args, format);
    int n = QvVsnprintf(area, sizeof area, format, args);
    va_end(args);
    // A negative n must not get through, since Append would take it as a request to measure the
    // text.
    if (n >= 1 && n <= 2048) Append(area, n);
}

CMemRWBuffer::CMemRWBuffer(UINT nInitSize, UINT nGrowBy) : CMemBuffer(nInitSize, nGrowBy), m_nReadPos(0) {}

CMemRWBuffer::~CMemRWBuffer() = default;

void CMemRWBuffer::Read(void* pDst, UINT nCount) {
    if (!pDst || nCount == 0 || m_nReadPos >= m_nCapacity) return;
    // The test keeps the unsigned subtraction from wrapping. With length 10, position 8 and nCount
    // 5, two bytes are copied, three zeroed, and the position ends at 10.
    UINT available = m_nReadPos < m_nLength ? m_nLength - m_nReadPos : 0;
    UINT n = nCount < available ? nCount : available;
    if (n > 0) Copy(pDst, m_pData + m_nReadPos, n);
    if (n < nCount) memset(static_cast<BYTE*>(pDst) + n, 0, nCount - n);
    m_nReadPos += n;
}
