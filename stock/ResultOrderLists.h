// The stock order, I-order and SA order lists: traits rows of the result
// frame, and the merges that keep a fetched list current one update at a
// time (host thread only, no lock).
#pragma once

#include "QVPStockResults.h"
#include "core/model/RecordMerge.h"
#include "core/model/ResultRecordList.h"
#include "core/model/ServiceFrame.h"

extern const QvResultTraits kResultQueryOrderTraits;
extern const QvResultTraits kResultQueryIOrderTraits;
extern const QvResultTraits kResultQuerySAOrderTraits;

class CResultQueryOrder : public CResultRecordList<ITSResultQueryOrder, QVP_QUERYORDER_REC>, public QvResultFilter {
public:
    BEGIN_COM_MAP(CResultQueryOrder)
    COM_INTERFACE_ENTRY(ITSResultQueryOrder)
    END_COM_MAP()
    static constexpr const char* kClassName = "CResultQueryOrder";
    BOOL Init(ITSResult* result) { return QvResultInit(kResultQueryOrderTraits, result, this, m_records, m_filter); }
    int STDMETHODCALLTYPE SetRecordByKeys(int, int, QVP_QUERYORDER_REC* pRec, int* pAdded) override {
        return SetRecord(pRec, pAdded);
    }
    int STDMETHODCALLTYPE SetRecordByKey(int, QVP_QUERYORDER_REC* pRec, int* pAdded) override {
        return SetRecord(pRec, pAdded);
    }
    // The merge: the index that now holds the update, or -1. Never throws.
    int SetRecord(const QVP_QUERYORDER_REC* pRec, int* pAdded);
};

// The I-order and SA lists: updates keyed by a text member and the symbol.
template <class Itf, class Rec, const QvResultTraits& T, char (Rec::*Key)[32], int Rec::*K1, int Rec::*K2>
class CResultKeyedOrderList : public CResultRecordList<Itf, Rec> {
public:
    BEGIN_COM_MAP(CResultKeyedOrderList)
    COM_INTERFACE_ENTRY(Itf)
    END_COM_MAP()
    static inline const char* const kClassName = T.className;
    BOOL Init(ITSResult* result) { return QvResultInit(T, result, this, this->m_records); }

    // A NULL key counts as empty; a NULL update gives -1 and changes nothing.
    int STDMETHODCALLTYPE SetRecordByKeys(const char* szStockID, const char* szKey, Rec* pRec) override {
        if (!pRec) return -1;
        try {
            if (szKey && *szKey) return Update(szStockID ? szStockID : "", szKey, true, *pRec);
            if (QvTextSet(pRec->*Key)) return Update("", KeyText(*pRec), false, *pRec);
        } catch (...) {
        }
        return -1;
    }
    int STDMETHODCALLTYPE SetRecordByKey(const char* szKey, Rec* pRec) override {
        if (!pRec) return -1;
        try {
            if (szKey && *szKey) return Update("", szKey, false, *pRec);
            if (QvTextSet(pRec->*Key)) return Update(SymbolText(*pRec), KeyText(*pRec), true, *pRec);
        } catch (...) {
        }
        return -1;
    }

private:
    static CString KeyText(const Rec& r) { return CString(r.*Key, (int)QvMemberLength(r.*Key)); }
    static CString SymbolText(const Rec& r) { return CString(r.szStockID, (int)QvMemberLength(r.szStockID)); }
    // Overwrite the first record with the key (and the symbol, when asked),
    // else insert in descending (K1, K2) order. The texts are copies, so an
    // update that is itself a listed record is read before anything moves.
    int Update(CString stockID, CString key, bool bySymbol, const Rec& rec) {
        const char* k = key;
        const char* s = stockID;
        return QvUpdateOrInsert<K1, K2>(this->m_records, rec, [&](const Rec& old) {
            return QvTextIs(old.*Key, k) && (!bySymbol || QvTextIs(old.szStockID, s));
        });
    }
};

using CResultQueryIOrder =
    CResultKeyedOrderList<ITSResultQueryIOrder, QVP_QUERYIORDER_REC, kResultQueryIOrderTraits,
                          &QVP_QUERYIORDER_REC::szF20, &QVP_QUERYIORDER_REC::nF13, &QVP_QUERYIORDER_REC::nF14>;
using CResultQuerySAOrder =
    CResultKeyedOrderList<ITSResultQuerySAOrder, QVP_QUERYSAORDER_REC, kResultQuerySAOrderTraits,
                          &QVP_QUERYSAORDER_REC::szF2, &QVP_QUERYSAORDER_REC::nF3, &QVP_QUERYSAORDER_REC::nF4>;
