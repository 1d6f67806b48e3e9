// The futures acknowledgements: one order (CResultTFXOrder), a combination
// order, a position closing, an odd-lot order, a withdrawal and its
// cancellation, each one embedded record; and the items of a multi-order.
// Each is a traits row of the result frame.
#pragma once

#include "QVPFuturesResults.h"
#include "core/model/ResultRecordList.h"
#include "core/model/ServiceFrame.h"

extern const QvResultTraits kResultTFXOrderTraits;
extern const QvResultTraits kResultTFXComOrderTraits;
extern const QvResultTraits kResultTFXClosedPosTraits;
extern const QvResultTraits kResultTFXIOrderTraits;
extern const QvResultTraits kResultTFXWithdrawTraits;
extern const QvResultTraits kResultTFXWithdrawCancelTraits;
extern const QvResultTraits kResultTFXMultiOrderTraits;

// One futures multi-order item from its answer record (also the futures
// items of a cross-market answer): F0 empty or "0" is an order the server
// took, whose acknowledgement comes from F3 to F7 and whose F8 decides in the
// end; FALSE drops the item (an empty F3, a date CheckDate refuses).
BOOL ParseTFXMultiOrderItem(ITSResultRecord* record, QVP_TFX_MULTIORDER_REC& item);

// One embedded record, the answer's first.
template <class Itf, class Rec, const QvResultTraits& T>
class CResultTFXSingle : public CComObjectRootEx<CComMultiThreadModel>, public Itf {
public:
    BEGIN_COM_MAP(CResultTFXSingle)
    COM_INTERFACE_ENTRY(Itf)
    END_COM_MAP()
    const Rec* STDMETHODCALLTYPE GetRecord() override { return &m_record; }
    BOOL Init(ITSResult* result) { return QvResultInit(T, result, this, m_record); }

protected:
    Rec m_record{};
};

// ... with its success flag and error texts.
template <class Itf, class Rec, const QvResultTraits& T>
class CResultTFXSingleOK : public CResultTFXSingle<Itf, Rec, T> {
public:
    int STDMETHODCALLTYPE IsOK() override { return this->m_record.bOK; }
    const char* STDMETHODCALLTYPE GetErrCode() override { return this->m_record.szErrCode; }
    const char* STDMETHODCALLTYPE GetErrMsg() override { return this->m_record.szErrMsg; }
};

class CResultTFXOrder : public CResultTFXSingleOK<ITSResultTFXOrder, QVP_TFX_ORDER_REC, kResultTFXOrderTraits> {
public:
    static constexpr const char* kClassName = "CResultTFXOrder";
};
class CResultTFXComOrder
    : public CResultTFXSingleOK<ITSResultTFXComOrder, QVP_TFX_COMORDER_REC, kResultTFXComOrderTraits> {
public:
    static constexpr const char* kClassName = "CResultTFXComOrder";
};
class CResultTFXClosedPos
    : public CResultTFXSingleOK<ITSResultTFXClosedPos, QVP_TFX_CLOSEDPOS_REC, kResultTFXClosedPosTraits> {
public:
    static constexpr const char* kClassName = "CResultTFXClosedPos";
};
class CResultTFXIOrder : public CResultTFXSingle<ITSResultTFXIOrder, QVP_IORDER_REC, kResultTFXIOrderTraits> {
public:
    static constexpr const char* kClassName = "CResultTFXIOrder";
};
class CResultTFXWithdraw
    : public CResultTFXSingle<ITSResultTFXWithdraw, QVP_TFX_WITHDRAW_REC, kResultTFXWithdrawTraits> {
public:
    static constexpr const char* kClassName = "CResultTFXWithdraw";
};
class CResultTFXWithdrawCancel
    : public CResultTFXSingle<ITSResultTFXWithdrawCancel, QVP_TFX_WITHDRAWCANCEL_REC, kResultTFXWithdrawCancelTraits> {
public:
    static constexpr const char* kClassName = "CResultTFXWithdrawCancel";
};

class CResultTFXMultiOrder : public CResultItemList<ITSResultTFXMultiOrder, QVP_TFX_MULTIORDER_REC, QVP_TFX_ORDER_REC,
                                                    &QVP_TFX_MULTIORDER_REC::order, &QVP_TFX_MULTIORDER_REC::nStatus> {
public:
    BEGIN_COM_MAP(CResultTFXMultiOrder)
    COM_INTERFACE_ENTRY(ITSResultTFXMultiOrder)
    END_COM_MAP()
    static constexpr const char* kClassName = "CResultTFXMultiOrder";
    BOOL Init(ITSResult* result) { return QvResultInit(kResultTFXMultiOrderTraits, result, this, m_records); }
};
