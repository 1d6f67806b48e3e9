// Storage for the record objects of one parse. A large answer makes hundreds
// of thousands of records and detail rows; taking them from a few shared
// blocks instead of one heap allocation each, and in the order they are read,
// spares most of the allocator's work when they are made and freed. A block
// goes back to the heap when its last object is freed, on whatever thread.
#pragma once

#include <cstddef>

class CRecordArena {
public:
    // Objects allocated on this thread while a scope is open come from its
    // blocks; others, and all objects when no scope is open, from the heap.
    class Scope {
    public:
        Scope() noexcept;
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool m_nested;  // an inner scope goes on with the outer one's block
    };

    // NULL when there is no memory.
    static void* Allocate(size_t size) noexcept;
    static void Free(void* p) noexcept;
};

// Class allocation for objects that should come from the arena.
#define QV_RECORD_ARENA_ALLOCATION                                                     \
    static void* operator new(size_t n) {                                              \
        void* p = CRecordArena::Allocate(n);                                           \
        if (!p) throw std::bad_alloc();                                                \
        return p;                                                                      \
    }                                                                                  \
    static void* operator new(size_t n, const std::nothrow_t&) noexcept { return CRecordArena::Allocate(n); } \
    static void operator delete(void* p) noexcept { CRecordArena::Free(p); }           \
    static void operator delete(void* p, const std::nothrow_t&) noexcept { CRecordArena::Free(p); }
