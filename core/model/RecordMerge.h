// The merge of single updates into an owned order or match list, shared by
// the stock and futures lists: overwrite the first record a rule picks, in
// place, else insert a copy before the first record whose sort pair is not
// greater. Each record is its own block, so pointers handed out before stay
// valid across inserts. Host thread only; no lock.
#pragma once

#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "platform/win32/win32.h"

// Records are plain host structures, copied byte for byte.
template <class Rec>
using QvOwnedRecords = std::vector<std::unique_ptr<Rec>>;

// Whole-text, case-sensitive comparisons of text members, each read within
// its width (a host record may fill a member without a terminator).
template <size_t N>
size_t QvMemberLength(const char (&member)[N]) {
    return strnlen(member, N);
}
template <size_t N, size_t M>
bool QvSameText(const char (&a)[N], const char (&b)[M]) {
    constexpr size_t n = N < M ? N : M;
    if (strncmp(a, b, n) != 0) return false;
    // Equal over the shorter width: the longer one must end there too.
    if constexpr (N > M) return a[n] == '\0' || strnlen(a, n) < n;
    if constexpr (M > N) return b[n] == '\0' || strnlen(b, n) < n;
    return true;
}
// A NULL text counts as empty.
template <size_t N>
bool QvTextIs(const char (&member)[N], const char* text) {
    if (!text) text = "";
    if (strncmp(member, text, N) != 0) return false;
    // Equal over the width: a member without a terminator needs the text to end there.
    return memchr(member, 0, N) != nullptr || text[N] == '\0';
}
template <size_t N>
bool QvTextSet(const char (&member)[N]) {
    return member[0] != '\0';
}

// Copies `rec` over record i (nothing to copy when it is that record itself).
template <class Rec>
int QvOverwriteRecord(QvOwnedRecords<Rec>& list, int i, const Rec& rec) {
    static_assert(std::is_trivially_copyable_v<Rec>);
    Rec* target = list[(size_t)i].get();
    if (target != &rec) memmove(static_cast<void*>(target), &rec, sizeof(Rec));
    return i;
}

// A copy of `rec` in a new block at index i, or appended for a negative i.
// FALSE, with the list unchanged, when memory runs out.
template <class Rec>
BOOL QvInsertRecordAt(QvOwnedRecords<Rec>& list, int i, const Rec& rec) {
    try {
        std::unique_ptr<Rec> copy(new Rec());
        memcpy(static_cast<void*>(copy.get()), &rec, sizeof(Rec));
        if (i < 0 || i >= (int)list.size())
            list.push_back(std::move(copy));
        else
            list.insert(list.begin() + i, std::move(copy));
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

// Descending order of (K1, K2), signed, K1 first: the place of a new record is
// before the first record whose pair is not greater than its own (so before
// equal ones), else the end.
template <auto K1, auto K2, class Rec>
bool QvGoesBefore(const Rec& rec, const Rec& old) {
    return rec.*K1 > old.*K1 || (rec.*K1 == old.*K1 && rec.*K2 >= old.*K2);
}

// One pass for both questions of a merge, so that a book that grows costs one
// walk per update: the first record `match` accepts (-1 when none), and where
// `rec` would go in sorted order.
template <auto K1, auto K2, class Rec, class Match>
int QvFindOrPlace(const QvOwnedRecords<Rec>& list, const Rec& rec, Match&& match, int& place) {
    const int n = (int)list.size();
    place = n;
    for (int i = 0; i < n; ++i) {
        const Rec& old = *list[(size_t)i];
        if (match(old)) return i;
        if (place == n && QvGoesBefore<K1, K2>(rec, old)) place = i;
    }
    return -1;
}

// The order-list merge: *pAdded (when given) 0 first; the first record
// `match(old)` accepts is overwritten in place and its index returned;
// otherwise a copy is inserted in sorted order, *pAdded becomes 1, and its
// index is returned. `trace(old)` runs just before the copy, with NULL for a
// new record. A NULL update changes nothing and gives -1.
template <auto K1, auto K2, class Rec, class Match, class Trace>
int QvMergeRecord(QvOwnedRecords<Rec>& list, const Rec* update, int* pAdded, Match&& match, Trace&& trace) {
    if (pAdded) *pAdded = 0;
    if (!update) return -1;
    // The update may be one of the list's own records: work from a copy, so
    // an insert never reads a record that moved or changed under it.
    // Every byte is copied: the host's record is stored whole.
    Rec rec;
    memcpy(static_cast<void*>(&rec), update, sizeof(Rec));
    int place = 0;
    int i = QvFindOrPlace<K1, K2>(list, rec, match, place);
    if (i >= 0) {
        trace(list[(size_t)i].get());
        return QvOverwriteRecord(list, i, rec);
    }
    trace(static_cast<const Rec*>(nullptr));
    if (!QvInsertRecordAt(list, place, rec)) return -1;
    if (pAdded) *pAdded = 1;
    return place;
}

// The key update of the I-order and SA lists: overwrite the first record
// `match` accepts, else insert sorted; no added flag.
template <auto K1, auto K2, class Rec, class Match>
int QvUpdateOrInsert(QvOwnedRecords<Rec>& list, const Rec& rec, Match&& match) {
    int place = 0;
    int i = QvFindOrPlace<K1, K2>(list, rec, match, place);
    if (i >= 0) return QvOverwriteRecord(list, i, rec);
    return QvInsertRecordAt(list, place, rec) ? place : -1;
}
