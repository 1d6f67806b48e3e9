#include "core/model/RecordArena.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define QV_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define QV_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define QV_POISON(p, n) ((void)(p), (void)(n))
#define QV_UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace {

constexpr size_t kAlign = 16;
// Below the usual threshold at which the heap maps memory of its own, so a
// block costs no page faults once the heap is warm.
constexpr size_t kBlockSize = 60 * 1024;

struct Block {
    // One count for every live object, and one for the scope while it still
    // allocates from the block.
    std::atomic<long> holds{1};
    size_t used = 0;  // bytes of data handed out
};

constexpr size_t kDataStart = (sizeof(Block) + kAlign - 1) / kAlign * kAlign;
constexpr size_t kCapacity = kBlockSize - kDataStart;

// Each object is preceded by its block (NULL: from the heap) and its size.
struct alignas(kAlign) Header {
    Block* block;
    size_t size;
};
static_assert(sizeof(Header) == kAlign);

struct ThreadArena {
    bool open = false;
    Block* current = nullptr;
};
thread_local ThreadArena t_arena;

char* Data(Block* b) { return reinterpret_cast<char*>(b) + kDataStart; }

void Drop(Block* b) {
    if (b->holds.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        QV_UNPOISON(Data(b), kCapacity);
        b->~Block();
        ::operator delete(b, std::align_val_t(kAlign));
    }
}

}  // namespace

CRecordArena::Scope::Scope() noexcept : m_nested(t_arena.open) { t_arena.open = true; }

CRecordArena::Scope::~Scope() {
    if (m_nested) return;
    ThreadArena& a = t_arena;
    if (a.current) Drop(a.current);
    a.current = nullptr;
    a.open = false;
}

void* CRecordArena::Allocate(size_t size) noexcept {
    size_t need = sizeof(Header) + (size + kAlign - 1) / kAlign * kAlign;
    if (need < size) return nullptr;
    ThreadArena& a = t_arena;
    Header* h = nullptr;
    if (a.open && need <= kCapacity) {
        if (a.current && a.current->used + need > kCapacity) {
            Drop(a.current);
            a.current = nullptr;
        }
        if (!a.current) {
            void* mem = ::operator new(kBlockSize, std::align_val_t(kAlign), std::nothrow);
            if (mem) {
                a.current = new (mem) Block();
                QV_POISON(Data(a.current), kCapacity);
            }
        }
        if (a.current) {
            Block* b = a.current;
            h = reinterpret_cast<Header*>(Data(b) + b->used);
            b->used += need;
            b->holds.fetch_add(1, std::memory_order_relaxed);
            QV_UNPOISON(h, need);
            h->block = b;
        }
    }
    if (!h) {
        h = static_cast<Header*>(::operator new(need, std::align_val_t(kAlign), std::nothrow));
        if (!h) return nullptr;
        h->block = nullptr;
    }
    h->size = need;
    return h + 1;
}

void CRecordArena::Free(void* p) noexcept {
    if (!p) return;
    Header* h = static_cast<Header*>(p) - 1;
    Block* b = h->block;
    if (!b) {
        ::operator delete(h, std::align_val_t(kAlign));
        return;
    }
    QV_POISON(h, h->size);
    Drop(b);
}
