/*
 * Exercises a growable byte buffer and its readable variant: how capacity steps up, which bytes an
 * append takes for each kind of count, what a reset keeps, and what is left when growth fails. A
 * subclass overrides the memory hooks, counts their calls and can refuse an allocation, so a test
 * can tell which hooks a growth used. The tests look straight at the buffer's public fields,
 * because length, write position, read position and capacity follow separate rules.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "core/model/MemBuffer.h"

namespace {

// Goes by the stored length and not by a terminator, so embedded zero bytes take part in the
// comparisons.
std::string Contents(const CMemBuffer& b) {
    return std::string(reinterpret_cast<const char*>(b.m_pData), b.m_nLength);
}

// Counts the hook calls and can refuse an allocation.
class HookedBuffer : public CMemBuffer {
public:
    using CMemBuffer::CMemBuffer;
    void* Alloc(UINT n) override {
        ++allocs;
        lastAlloc = n;
        // The call is counted and its size noted before the refusal, so a refused allocation still
        // shows in the counters.
        return failAlloc ? nullptr : CMemBuffer::Alloc(n);
    }
    void* Realloc(void* p, UINT n) override {
        ++reallocs;
        return CMemBuffer::Realloc(p, n);
    }
    void Copy(void* d, const void* s, UINT n) override {
        ++copies;
        CMemBuffer::Copy(d, s, n);
    }
    void Free(void* p) override {
        ++frees;
        CMemBuffer::Free(p);
    }
    int allocs = 0, reallocs = 0, copies = 0, frees = 0;
    UINT lastAlloc = 0;
    bool failAlloc = false;
};

}  // namespace

TEST(MemBuffer, Construction) {
    CMemBuffer empty;
    EXPECT_EQ(empty.m_pData, nullptr);
    EXPECT_EQ(empty.m_nCapacity, 0u);
    EXPECT_EQ(empty.m_nGrowBy, 0u);
    HookedBuffer sized(1024, 512);
    EXPECT_NE(sized.m_pData, nullptr);
    EXPECT_EQ(sized.m_nCapacity, 1024u);
    EXPECT_EQ(sized.m_nGrowBy, 512u);
    EXPECT_EQ(sized.m_nLength, 0u);
    EXPECT_EQ(sized.m_nWritePos, 0u);
    EXPECT_EQ(sized.allocs, 0);  // the first block does not go through the hook
    CMemRWBuffer rw(16, 0);
    EXPECT_EQ(rw.m_nReadPos, 0u);
}

TEST(MemBuffer, GrowsInWholeStepsKeepingASpareByte) {
    HookedBuffer b(1024, 1024);
    std::string bytes(1024, 'q');
    b.Append(bytes.data(), 1024);
    // 1024 bytes would fill the first block exactly, but the spare byte makes the need 1025, so
    // the capacity goes up one whole step to 2048.
    EXPECT_EQ(b.m_nCapacity, 2048u);
    EXPECT_EQ(b.m_nLength, 1024u);
    EXPECT_EQ(b.m_nWritePos, 1024u);
    EXPECT_EQ(b.allocs, 1);
    EXPECT_EQ(b.lastAlloc, 2048u);
    // Growth takes a new block, copies and then frees the old one; the Realloc hook plays no part
    // in it.
    EXPECT_EQ(b.frees, 1);
    EXPECT_EQ(b.reallocs, 0);
    b.m_pData[b.m_nWritePos] = 0;  // the spare byte
    EXPECT_EQ(Contents(b), bytes);

    // Step 0 becomes 1024 and stays; several steps at once reach the need.
    HookedBuffer z(0, 0);
    std::string big(3000, 'x');
    z.Append(big.data(), 3000);
    EXPECT_EQ(z.m_nGrowBy, 1024u);
    // 3000 bytes and the spare one need 3001, which three steps of 1024 cover in a single
    // allocation.
    EXPECT_EQ(z.m_nCapacity, 3072u);
    EXPECT_EQ(z.allocs, 1);
    EXPECT_EQ(z.copies, 1);  // the data only: there was no old block to copy
    EXPECT_EQ(z.frees, 0);

    // AppendChar reserves write position + 2.
    CMemBuffer c(0, 4);
    c.AppendChar('a');
    EXPECT_EQ(c.m_nCapacity, 4u);
    c.AppendChar('b');
    c.AppendChar('c');
    EXPECT_EQ(c.m_nCapacity, 4u);
    // The write position is 3 here, so 5 bytes are asked for and the block grows to 8. The third
    // character asked for 4, which still fitted.
    c.AppendChar('d');
    EXPECT_EQ(c.m_nCapacity, 8u);
    EXPECT_EQ(Contents(c), "abcd");

    // Reserve below the capacity does nothing.
    z.Reserve(10);
    EXPECT_EQ(z.m_nCapacity, 3072u);
}

TEST(MemBuffer, AppendCounts) {
    CMemBuffer b(8, 8);
    // A count of -1 measures the text up to its first NUL, so "world" is left out.
    b.Append("hello\0world", -1);
    EXPECT_EQ(Contents(b), "hello");
    b.Append("xyz", 0);
    EXPECT_EQ(b.m_nWritePos, 5u);
    b.Append(nullptr, 4);
    b.Append(nullptr, -1);
    EXPECT_EQ(Contents(b), "hello");
    // An explicit count copies the NUL as well: 5 + 3 gives 8 bytes, which with the spare byte no
    // longer fit the first capacity of 8.
    b.Append("a\0b", 3);
    EXPECT_EQ(Contents(b), std::string("helloa\0b", 8));
    EXPECT_GT(b.m_nCapacity, b.m_nWritePos);
}

TEST(MemBuffer, ResetRestartsTheLength) {
    CMemBuffer b(0, 16);
    b.Append("abcdef", -1);
    BYTE* block = b.m_pData;
    UINT capacity = b.m_nCapacity;
    b.Reset();
    EXPECT_EQ(b.m_nLength, 0u);
    EXPECT_EQ(b.m_nWritePos, 0u);
    // The block and its capacity survive a reset; only the positions go back to 0, so the next
    // append overwrites from the start.
    EXPECT_EQ(b.m_pData, block);
    EXPECT_EQ(b.m_nCapacity, capacity);
    b.Append("XY", -1);
    EXPECT_EQ(Contents(b), "XY");
}

TEST(MemBuffer, AppendFormatTakesOnlyWholeResults) {
    struct {
        size_t width;
        // A result of up to 2048 characters is stored whole. One character more and nothing is
        // added, rather than a cut text.
        size_t appended;
    } cases[] = {{1, 1}, {2047, 2047}, {2048, 2048}, {2049, 0}, {5000, 0}};
    for (const auto& c : cases) {
        CMemBuffer b(1024, 1024);
        std::string text(c.width, 'w');
        b.AppendFormat("%s", text.c_str());
        EXPECT_EQ(b.m_nLength, c.appended) << c.width;
    }
    CMemBuffer b(0, 0);
    b.AppendFormat("%s", "");
    EXPECT_EQ(b.m_nLength, 0u);
    // An empty result does not even allocate the first block.
    EXPECT_EQ(b.m_pData, nullptr);
    b.AppendFormat("%d|%.2f|%s", 12, 3.5, "x");
    EXPECT_EQ(Contents(b), "12|3.50|x");
}

TEST(MemBuffer, FailedGrowthThrowsAndKeepsTheBlock) {
    HookedBuffer b(4, 4);
    b.Append("abc", 3);
    BYTE* block = b.m_pData;
    b.failAlloc = true;
    EXPECT_THROW(b.Append("defgh", 5), std::bad_alloc);
    // The old block may be given up only once the new one exists, so after the throw the pointer,
    // capacity and bytes are as before.
    EXPECT_EQ(b.m_pData, block);
    EXPECT_EQ(b.m_nCapacity, 4u);
    EXPECT_EQ(Contents(b), "abc");

    // A capacity past 4 GB would wrap to less than the data: refused.
    HookedBuffer huge(0, 0x80000000u);
    // Two steps of 0x80000000 would be needed, and their sum 0x100000000 is 0 in 32 bits. The
    // refusal comes before the hook is called, hence no counted allocation.
    EXPECT_THROW(huge.Reserve(0x80000001u), std::bad_alloc);
    EXPECT_EQ(huge.allocs, 0);
    EXPECT_EQ(huge.m_nCapacity, 0u);
}

TEST(MemRWBuffer, ReadsWhatWasWrittenAndNoMore) {
    CMemRWBuffer b(0, 8);
    b.Append("abcdef", -1);
    char out[8] = {};
    b.Read(out, 3);
    EXPECT_EQ(std::string(out, 3), "abc");
    EXPECT_EQ(b.m_nReadPos, 3u);
    std::memset(out, '#', sizeof out);
    b.Read(out, 5);  // only three are left
    // The part of the request that cannot be served is filled with zeros: three bytes of data, two
    // zeros, and the sixth byte of the destination untouched.
    EXPECT_EQ(std::string(out, 5), std::string("def\0\0", 5));
    EXPECT_EQ(out[5], '#');
    EXPECT_EQ(b.m_nReadPos, 6u);
    // Nothing is left, but the read position 6 is still below the capacity 8, so the destination
    // is zeroed and the position stays.
    b.Read(out, 2);
    EXPECT_EQ(std::string(out, 2), std::string("\0\0", 2));
    EXPECT_EQ(b.m_nReadPos, 6u);

    // At the capacity nothing is touched.
    CMemRWBuffer full(4, 4);
    full.Append("abc", 3);
    full.Read(out, 3);
    full.m_nReadPos = full.m_nCapacity;
    std::memset(out, '#', sizeof out);
    full.Read(out, 3);
    EXPECT_EQ(out[0], '#');
    CMemRWBuffer none;
    // Without a block both the read position and the capacity are 0, so this is the same
    // at-the-capacity case.
    none.Read(out, 4);
    EXPECT_EQ(out[0], '#');
}
