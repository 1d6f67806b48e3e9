// A map of texts to texts read the way the platform class library's map is
// read (Lookup, GetStartPosition, GetNextAssoc). Our platform layer has none,
// so the login result keeps its help paths and V2 servers in this one. Entries
// are visited in insertion order. Not locked: filled once, then only read.
#pragma once

#include "QVPlatform.h"

// A host built with Microsoft's compiler sees the class declared only.
#ifndef QVP_MS_HOST
#include <utility>
#include <vector>

#ifndef BEFORE_START_POSITION
#define BEFORE_START_POSITION ((POSITION)-1)
#endif

class CMapStringToString {
public:
    CMapStringToString() = default;

    int GetCount() const { return (int)m_items.size(); }
    bool IsEmpty() const { return m_items.empty(); }

    BOOL Lookup(const char* key, CString& value) const {
        int i = Find(key);
        if (i < 0) return FALSE;
        value = m_items[(size_t)i].second;
        return TRUE;
    }
    // A key already there gets the new value.
    void SetAt(const char* key, const char* value) {
        int i = Find(key);
        if (i >= 0)
            m_items[(size_t)i].second = value;
        else
            m_items.emplace_back(CString(key), CString(value));
    }
    void RemoveAll() { m_items.clear(); }

    // NULL when empty.
    POSITION GetStartPosition() const { return m_items.empty() ? nullptr : BEFORE_START_POSITION; }
    // Gives the entry at pos and moves pos on (NULL after the last). A null
    // or stale position writes nothing and leaves pos NULL.
    void GetNextAssoc(POSITION& pos, CString& key, CString& value) const {
        size_t i = pos == BEFORE_START_POSITION ? 0 : (size_t)(uintptr_t)pos - 1;
        if (!pos || i >= m_items.size()) {
            pos = nullptr;
            return;
        }
        key = m_items[i].first;
        value = m_items[i].second;
        pos = i + 1 < m_items.size() ? (POSITION)(uintptr_t)(i + 2) : nullptr;
    }

private:
    int Find(const char* key) const {
        for (size_t i = 0; i < m_items.size(); ++i)
            if (m_items[i].first == key) return (int)i;
        return -1;
    }
    std::vector<std::pair<CString, CString>> m_items;
};
#endif  // QVP_MS_HOST
