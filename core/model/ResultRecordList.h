// Bases of the typed result classes: the owned record list behind every
// GetCount/GetRecord(i) interface, and the item list of the multi-order
// acknowledgements. Parsed once by Init, read-only afterwards except where a
// list class merges updates.
#pragma once

#include <memory>
#include <vector>

#include "core/model/ServiceFrame.h"

// Itf's GetCount and GetRecord over owned Rec records. Each record is its own
// block, so a pointer from GetRecord stays valid while records are inserted.
template <class Itf, class Rec>
class CResultRecordList : public CComObjectRootEx<CComMultiThreadModel>, public Itf {
public:
    int STDMETHODCALLTYPE GetCount() override { return (int)m_records.size(); }
    Rec* STDMETHODCALLTYPE GetRecord(int index) override { return RecordAt(index); }
    void FinalRelease() { FreeRecords(); }

protected:
    Rec* RecordAt(int index) const {
        return index >= 0 && index < (int)m_records.size() ? m_records[(size_t)index].get() : nullptr;
    }
    void FreeRecords() { m_records.clear(); }
    // The result checked for its pair, then each record parsed by rows and
    // the hook; `recordName` is the word of the "create ... fail." line.
    BOOL InitRecords(ITSResult* result, const char* className, QvCmdPair pair, const char* recordName,
                     const QvRecordField* rows, int rowCount, BOOL (*hook)(ITSResultRecord*, Rec&) = nullptr) {
        if (!QvCheckResult(result, className, {pair})) return FALSE;
        return QvParseRecords<Rec>(result, className, recordName, rows, rowCount, m_records, hook);
    }

    std::vector<std::unique_ptr<Rec>> m_records;
};

// The items of a multi acknowledgement: each holds the record handed out
// (`head`, or the member H), the status (`bOK`, or S) and the two error texts
// `strErrCode`, `strErrMsg`. The error texts are shown only for a refused
// item, the record only for an accepted one.
template <class Itf, class Item, class Head, Head Item::*H = &Item::head, int Item::*S = &Item::bOK>
class CResultItemList : public CComObjectRootEx<CComMultiThreadModel>, public Itf {
public:
    int STDMETHODCALLTYPE GetCount() override { return (int)m_records.size(); }
    int STDMETHODCALLTYPE IsOK(int index) override {
        const Item* item = ItemAt(index);
        return item ? item->*S : 0;
    }
    const char* STDMETHODCALLTYPE GetErrCode(int index) override {
        const Item* item = ItemAt(index);
        return item && !(item->*S) ? (const char*)item->strErrCode : nullptr;
    }
    const char* STDMETHODCALLTYPE GetErrMsg(int index) override {
        const Item* item = ItemAt(index);
        return item && !(item->*S) ? (const char*)item->strErrMsg : nullptr;
    }
    Head* STDMETHODCALLTYPE GetRecord(int index) override {
        Item* item = ItemAt(index);
        return item && item->*S ? &(item->*H) : nullptr;
    }
    void FinalRelease() { m_records.clear(); }

protected:
    Item* ItemAt(int index) const {
        return index >= 0 && index < (int)m_records.size() ? m_records[(size_t)index].get() : nullptr;
    }

    std::vector<std::unique_ptr<Item>> m_records;
};

// A list class that is its traits row and nothing more: the row gives its
// class name and its whole Init.
template <class Itf, class Rec, const QvResultTraits& T>
class CResultListOf : public CResultRecordList<Itf, Rec> {
public:
    BEGIN_COM_MAP(CResultListOf)
    COM_INTERFACE_ENTRY(Itf)
    END_COM_MAP()
    static inline const char* const kClassName = T.className;
    BOOL Init(ITSResult* result) { return QvResultInit(T, result, this, this->m_records); }
};
