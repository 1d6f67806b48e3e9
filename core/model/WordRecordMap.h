// A map from a 16-bit key to a record that it owns, walked by the host with
// an opaque position as the class library's word-keyed maps are. The walk is
// in key order.
//
// A position encodes the key of the entry it stands before, so a stale or
// made-up position is refused (the walk ends) instead of being dereferenced.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "platform/win32/win32.h"

template <class Rec>
class CWordRecordMap {
public:
    CWordRecordMap() = default;
    CWordRecordMap(const CWordRecordMap&) = delete;
    CWordRecordMap& operator=(const CWordRecordMap&) = delete;

    // Takes the record; a record the key held before is freed.
    void SetAt(WORD key, std::unique_ptr<Rec> rec) { m_map[key] = std::move(rec); }

    Rec* Lookup(WORD key) const {
        auto it = m_map.find(key);
        return it == m_map.end() ? nullptr : it->second.get();
    }

    int GetCount() const { return (int)m_map.size(); }
    void RemoveAll() { m_map.clear(); }

    // NULL when the map is empty.
    POSITION GetStartPosition() const {
        return m_map.empty() ? nullptr : Encode(m_map.begin()->first);
    }

    // The record at position, its key widened without sign through key (when
    // not NULL); position moves on, NULL after the last entry. A NULL or
    // unknown position gives NULL and leaves key alone.
    Rec* GetNext(POSITION& position, int* key) const {
        if (!position) return nullptr;
        const uintptr_t raw = (uintptr_t)position;
        auto it = raw >= 1 && raw <= 0x10000 ? m_map.find((WORD)(raw - 1)) : m_map.end();
        if (it == m_map.end()) {
            position = nullptr;
            return nullptr;
        }
        Rec* rec = it->second.get();
        if (key) *key = (int)(unsigned)it->first;
        ++it;
        position = it == m_map.end() ? nullptr : Encode(it->first);
        return rec;
    }

private:
    static POSITION Encode(WORD key) { return (POSITION)(uintptr_t)((uintptr_t)key + 1); }

    std::map<WORD, std::unique_ptr<Rec>> m_map;
};
