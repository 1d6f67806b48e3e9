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

class CResultTFXHisOrder
    : public CResultListOf<ITSResultTFXHisOrder, QVP_TFX_HISORDER_REC, kResultTFXHisOrderTraits> {
public:
    static constexpr const char* kClassName = "CResultTFXHisOrder";
};
class CResultTFXHisOrder2
    : public CResultListOf<ITSResultTFXHisOrder2, QVP_TFX_HISORDER2_REC, kResultTFXHisOrder2Traits> {
public:
    static constexpr const char* kClassName = "CResultTFXHisOrder2";
};
class CResultTFXHisMatch
    : public CResultListOf<ITSResultTFXHisMatch, QVP_TFX_HISMATCH_REC, kResultTFXHisMatchTraits> {
public:
    static constexpr const char* kClassName = "CResultTFXHisMatch";
};
class CResultTFXHisPrivilege
    : public CResultListOf<ITSResultTFXHisPrivilege, QVP_TFX_HISPRIVILEGE_REC, kResultTFXHisPrivilegeTraits> {
public:
    static constexpr const char* kClassName = "CResultTFXHisPrivilege";
};
