// The stock order, I-order and SA acknowledgements: one order (CResultOrder),
// the items of a multi-order or multi-cancel, and the single I-order and SA
// acknowledgements. Each is a traits row of the result frame; the I-order
// ones also read the futures answers.
#pragma once

#include "QVPStockResults.h"
#include "core/model/ResultRecordList.h"
#include "core/model/ServiceFrame.h"

// A namespace-scope const has internal linkage unless declared extern. The extern gives each row a
// single object, so an ack class named in two source files is the same template instantiation in
// both.
extern const QvResultTraits kResultOrderTraits;
extern const QvResultTraits kResultMultiOrderTraits;
extern const QvResultTraits kResultIOrderTraits;
extern const QvResultTraits kResultIExeTraits;
extern const QvResultTraits kResultIOrderCancelTraits;
extern const QvResultTraits kResultSAOrderSetTraits;
extern const QvResultTraits kResultSAOrderCancelTraits;
extern const QvResultTraits kResultIMultiCancelOrderTraits;
extern const QvResultTraits kResultSAMultiCancelOrderTraits;

// Written out instead of using the templates below because its interface also has status getters.
// IsOK, GetErrCode and GetErrMsg read the record that Init fills, so there is no second copy of
// the status to keep in step.
class CResultOrder : public CComObjectRootEx<CComMultiThreadModel>, public ITSResultOrder {
public:
    BEGIN_COM_MAP(CResultOrder)
    COM_INTERFACE_ENTRY(ITSResultOrder)
    END_COM_MAP()
    static constexpr const char* kClassName = "CResultOrder";
    int STDMETHODCALLTYPE IsOK() override { return m_record.bOK; }
    const char* STDMETHODCALLTYPE GetErrCode() override { return m_record.szErrCode; }
    const char* STDMETHODCALLTYPE GetErrMsg() override { return m_record.szErrMsg; }
    // The pointer leads into this object, so it is good only while the caller holds a reference. A
    // write through it also changes what the status getters return.
    QVP_ORDER_REC* STDMETHODCALLTYPE GetRecord() override { return &m_record; }
    BOOL Init(ITSResult* result) { return QvResultInit(kResultOrderTraits, result, this, m_record); }

private:
    QVP_ORDER_REC m_record{};
};

// The multi-item acknowledgements: Itf over Item records with a Head.
template <class Itf, class Item, class Head, const QvResultTraits& T>
class CResultMultiAck : public CResultItemList<Itf, Item, Head> {
public:
    // The bare class name works here because inside the template it means the current
    // instantiation. Spelling out the arguments would put commas into the macro's argument.
    BEGIN_COM_MAP(CResultMultiAck)
    COM_INTERFACE_ENTRY(Itf)
    END_COM_MAP()
    static inline const char* const kClassName = T.className;
    // The base depends on the template parameters, so m_records must be reached through this-> or
    // the name is not found.
    BOOL Init(ITSResult* result) { return QvResultInit(T, result, this, this->m_records); }
};

using CResultMultiOrder =
    CResultMultiAck<ITSResultMultiOrder, QVP_MULTIORDER_REC, QVP_ORDER_REC, kResultMultiOrderTraits>;
using CResultIMultiCancelOrder = CResultMultiAck<ITSResultIMultiCancelOrder, QVP_IMULTICANCELORDER_REC,
                                                 QVP_IORDER_REC, kResultIMultiCancelOrderTraits>;
using CResultSAMultiCancelOrder = CResultMultiAck<ITSResultSAMultiCancelOrder, QVP_IMULTICANCELORDER_REC,
                                                  QVP_IORDER_REC, kResultSAMultiCancelOrderTraits>;

// The single I-order and SA acknowledgements: one embedded QVP_IORDER_REC.
template <class Itf, const QvResultTraits& T>
class CResultIOrderAck : public CComObjectRootEx<CComMultiThreadModel>, public Itf {
public:
    BEGIN_COM_MAP(CResultIOrderAck)
    COM_INTERFACE_ENTRY(Itf)
    END_COM_MAP()
    static inline const char* const kClassName = T.className;
    // No status getters here: the caller reads the outcome from the record, which lives as long as
    // this object.
    QVP_IORDER_REC* STDMETHODCALLTYPE GetRecord() override { return &m_record; }
    BOOL Init(ITSResult* result) { return QvResultInit(T, result, this, m_record); }

private:
    // Value-initialised, so GetRecord before Init does not expose indeterminate members.
    QVP_IORDER_REC m_record{};
};

using CResultIOrder = CResultIOrderAck<ITSResultIOrder, kResultIOrderTraits>;
using CResultIExe = CResultIOrderAck<ITSResultIExecute, kResultIExeTraits>;
using CResultIOrderCancel = CResultIOrderAck<ITSResultIOrderCancel, kResultIOrderCancelTraits>;
using CResultSAOrderSet = CResultIOrderAck<ITSResultSAOrderSet, kResultSAOrderSetTraits>;
using CResultSAOrderCancel = CResultIOrderAck<ITSResultSAOrderCancel, kResultSAOrderCancelTraits>;
