#include "core/model/RecordArena.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "platform/com/com.h"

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
    // Objects still to be freed: made (counted here on the making thread
    // alone, while the block is current) less freed (on any thread). The
    // made ones are added once the block is no longer current, so a block
    // cannot go while objects may still come from it, and making an object
    // costs no atomic operation.
    std::atomic<long> holds{0};
    long made = 0;
    size_t used = 0;  // bytes of data handed out
    std::shared_ptr<const void> keep;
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
    const std::shared_ptr<const void>* keep = nullptr;  // the open scope's
};
thread_local ThreadArena t_arena;

char* Data(Block* b) { return reinterpret_cast<char*>(b) + kDataStart; }

// A block holds one module lock for all its objects (see the record classes).
void Destroy(Block* b) {
    QV_UNPOISON(Data(b), kCapacity);
    b->~Block();
    ::operator delete(b, std::align_val_t(kAlign));
    QvModuleUnlock();
}

void Drop(Block* b) {
    if (b->holds.fetch_sub(1, std::memory_order_acq_rel) == 1) Destroy(b);
}

// The block stops being current: its objects count from now on.
void Retire(Block* b) {
    long n = b->made;
    if (b->holds.fetch_add(n, std::memory_order_acq_rel) + n == 0) Destroy(b);
}

}  // namespace

CRecordArena::Scope::Scope(std::shared_ptr<const void> keep) noexcept
    : m_keep(std::move(keep)), m_outerOpen(t_arena.open), m_outerBlock(t_arena.current), m_outerKeep(t_arena.keep) {
    t_arena.open = true;
    t_arena.current = nullptr;
    t_arena.keep = &m_keep;
}

CRecordArena::Scope::~Scope() {
    ThreadArena& a = t_arena;
    if (a.current) Retire(a.current);
    a.open = m_outerOpen;
    a.current = static_cast<Block*>(m_outerBlock);
    a.keep = m_outerKeep;
}

void* CRecordArena::Allocate(size_t size) noexcept {
    size_t need = sizeof(Header) + (size + kAlign - 1) / kAlign * kAlign;
    if (need < size) return nullptr;
    ThreadArena& a = t_arena;
    Header* h = nullptr;
    if (a.open && need <= kCapacity) {
        if (a.current && a.current->used + need > kCapacity) {
            Retire(a.current);
            a.current = nullptr;
        }
        if (!a.current) {
            void* mem = ::operator new(kBlockSize, std::align_val_t(kAlign), std::nothrow);
            if (mem) {
                QvModuleLock();
                a.current = new (mem) Block();
                if (a.keep) a.current->keep = *a.keep;
                QV_POISON(Data(a.current), kCapacity);
            }
        }
        if (a.current) {
            Block* b = a.current;
            h = reinterpret_cast<Header*>(Data(b) + b->used);
            b->used += need;
            ++b->made;
            QV_UNPOISON(h, need);
            h->block = b;
        }
    }
    if (!h) {
        h = static_cast<Header*>(::operator new(need, std::align_val_t(kAlign), std::nothrow));
        if (!h) return nullptr;
        QvModuleLock();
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
        QvModuleUnlock();
        return;
    }
    QV_POISON(h, h->size);
    Drop(b);
}

bool CRecordArena::Keeps(const void* object, const void* key) noexcept {
    if (!object || !key) return false;
    const Block* b = (static_cast<const Header*>(object) - 1)->block;
    return b && b->keep.get() == key;
}
