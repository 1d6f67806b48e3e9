// The futures history lists: past orders in two forms, past matches and the
// privilege history. Plain traits rows of the result frame.
#pragma once

#include "QVPFuturesResults.h"
#include "core/model/ResultRecordList.h"
#include "core/model/ServiceFrame.h"

extern const QvResultTraits kResultTFXHisOrderTraits;
extern const QvResultTraits kResultTFXHisOrder2Traits;
extern const QvResultTraits kResultTFXHisMatchTraits;
extern const QvResultTraits kResultTFXHisPrivilegeTraits;
// The longer past-order fields F0 to F33, also the order part of the history
// detail rows.
extern const QvRecordField* const kTFXHisOrder2Fields;
extern const int kTFXHisOrder2FieldCount;

// A list class that is its traits row and nothing more.
template <class Itf, class Rec, const QvResultTraits& T>
class CResultTFXPlainList : public CResultRecordList<Itf, Rec> {
public:
    BEGIN_COM_MAP(CResultTFXPlainList)
    COM_INTERFACE_ENTRY(Itf)
    END_COM_MAP()
    BOOL Init(ITSResult* result) { return QvResultInit(T, result, this, this->m_records); }
};

class CResultTFXHisOrder
    : public CResultTFXPlainList<ITSResultTFXHisOrder, QVP_TFX_HISORDER_REC, kResultTFXHisOrderTraits> {
public:
    static constexpr const char* kClassName = "CResultTFXHisOrder";
};
class CResultTFXHisOrder2
    : public CResultTFXPlainList<ITSResultTFXHisOrder2, QVP_TFX_HISORDER2_REC, kResultTFXHisOrder2Traits> {
public:
    static constexpr const char* kClassName = "CResultTFXHisOrder2";
};
class CResultTFXHisMatch
    : public CResultTFXPlainList<ITSResultTFXHisMatch, QVP_TFX_HISMATCH_REC, kResultTFXHisMatchTraits> {
public:
    static constexpr const char* kClassName = "CResultTFXHisMatch";
};
class CResultTFXHisPrivilege
    : public CResultTFXPlainList<ITSResultTFXHisPrivilege, QVP_TFX_HISPRIVILEGE_REC, kResultTFXHisPrivilegeTraits> {
public:
    static constexpr const char* kClassName = "CResultTFXHisPrivilege";
};
