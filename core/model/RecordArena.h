// Storage for the record objects of one parse. A large answer makes hundreds
// of thousands of records and detail rows; taking them from a few shared
// blocks instead of one heap allocation each, and in the order they are read,
// spares most of the allocator's work when they are made and freed. A block
// goes back to the heap when its last object is freed, on whatever thread,
// and lets go then of what the scope gave it to keep (the texts its objects
// point into), so the objects themselves hold no reference of their own.
// Storage from here holds a module lock (QvModuleLock) while any object in
// it lives: one per block, or one per object taken from the heap.
#pragma once

#include <cstddef>
#include <memory>

class CRecordArena {
public:
    // Objects allocated on this thread while a scope is open come from its
    // blocks; others, and all objects when no scope is open, from the heap.
    // Every block the scope opens shares `keep`. An inner scope has blocks
    // of its own; the outer one goes on once it closes.
    class Scope {
    public:
        explicit Scope(std::shared_ptr<const void> keep = nullptr) noexcept;
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<const void> m_keep;
        bool m_outerOpen;
        void* m_outerBlock;
        const std::shared_ptr<const void>* m_outerKeep;
    };

    // NULL when there is no memory.
    static void* Allocate(size_t size) noexcept;
    static void Free(void* p) noexcept;
    // Whether the storage of an object from Allocate keeps alive the thing
    // whose address is `key` (what its scope was given); false for NULL.
    static bool Keeps(const void* object, const void* key) noexcept;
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
