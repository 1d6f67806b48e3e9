// The merge of single updates into an owned order or match list, shared by
// the stock and futures lists: overwrite the first record a rule picks, in
// place, else insert a copy before the first record whose sort pair is not
// greater. Each record is its own block, so pointers handed out before stay
// valid across inserts. Host thread only; no lock.
#pragma once

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "platform/win32/win32.h"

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
    const size_t n = QvMemberLength(a);
    return n == QvMemberLength(b) && memcmp(a, b, n) == 0;
}
// A NULL text counts as empty.
template <size_t N>
bool QvTextIs(const char (&member)[N], const char* text) {
    if (!text) text = "";
    const size_t n = QvMemberLength(member);
    return strncmp(member, text, n) == 0 && text[n] == '\0';
}
template <size_t N>
bool QvTextSet(const char (&member)[N]) {
    return member[0] != '\0';
}

// Index of the first record `match(record)` accepts, or -1.
template <class Rec, class Match>
int QvFindRecord(const QvOwnedRecords<Rec>& list, Match&& match) {
    const int n = (int)list.size();
    for (int i = 0; i < n; ++i)
        if (match(*list[(size_t)i])) return i;
    return -1;
}

// Copies `rec` over record i (nothing to copy when it is that record itself).
template <class Rec>
int QvOverwriteRecord(QvOwnedRecords<Rec>& list, int i, const Rec& rec) {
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

// Descending order of (K1, K2), signed, K1 first: a copy goes before the first
// record whose pair is not greater than its own (so before equal ones), else
// to the end. Its index, or -1.
template <auto K1, auto K2, class Rec>
int QvInsertSorted(QvOwnedRecords<Rec>& list, const Rec& rec) {
    const int n = (int)list.size();
    int at = n;
    for (int i = 0; i < n; ++i) {
        const Rec& old = *list[(size_t)i];
        if (rec.*K1 > old.*K1 || (rec.*K1 == old.*K1 && rec.*K2 >= old.*K2)) {
            at = i;
            break;
        }
    }
    return QvInsertRecordAt(list, at, rec) ? at : -1;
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
    const Rec rec = *update;
    int i = QvFindRecord(list, match);
    if (i >= 0) {
        trace(list[(size_t)i].get());
        return QvOverwriteRecord(list, i, rec);
    }
    trace(static_cast<const Rec*>(nullptr));
    i = QvInsertSorted<K1, K2>(list, rec);
    if (i >= 0 && pAdded) *pAdded = 1;
    return i;
}

// The key update of the I-order and SA lists: overwrite the first record
// `match` accepts, else insert sorted; no added flag.
template <auto K1, auto K2, class Rec, class Match>
int QvUpdateOrInsert(QvOwnedRecords<Rec>& list, const Rec& rec, Match&& match) {
    int i = QvFindRecord(list, match);
    if (i >= 0) return QvOverwriteRecord(list, i, rec);
    return QvInsertSorted<K1, K2>(list, rec);
}
