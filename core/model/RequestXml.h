// The request document, in its plain and its cross-market form.
//
// The request objects describe themselves in the small structs below and call
// WritePlainRequestXml or WriteCrossRequestXml; nothing here keeps a
// reference or changes the lists it reads. Runs on the caller's thread (the
// host's thread, which owns the lists while the document is written).
#pragma once

#include <span>

#include "ITSParam.h"
#include "QVPAccountInfo.h"
#include "platform/afx/afx.h"

// The seven texts of a CA block, held already XML-escaped (they are escaped
// when the block is set), so the writer copies them as they stand.
struct TSCABlock {
    CString Message;
    CString Signature;
    CString CAID;
    CString SignerKey;
    CString TypeID;
    CString CAKind;
    CString CASeqNo;
};

// Everything the plain form writes. Account entries that are null are skipped.
struct RequestXmlPlain {
    int nCmd = 0;
    int nSubCmd = 0;
    int nUseCache = 0;
    int nExecDelayTime = 0;
    std::span<const QVP_ACCOUNT_INFO* const> accounts;  // in the order they were added
    ITSParam* param = nullptr;                          // attached parameter list, or null
    ITSParamArray* paramArray = nullptr;                // attached parameter array, or null
    const TSCABlock* ca = nullptr;                      // null, or an empty Message: no CA element
};

// One order block of a cross-market request.
struct RequestXmlOrderBlock {
    const QVP_ACCOUNT_INFO* account = nullptr;  // null: empty AccountsArray (Count 1)
    ITSParamArray* paramArray = nullptr;        // null: no ParametersArray
    const TSCABlock* ca = nullptr;              // null, or an empty Message: no CA element
};

// Everything the cross-market form writes. blocks has one place per block
// index 0 .. block count - 1, null where no block is stored under that index
// (blocks stored at or above the count are never written).
struct RequestXmlCross {
    int nCmd = 0;
    int nSubCmd = 0;
    int nUseCache = 0;
    int nExecDelayTime = 0;
    const char* api = nullptr;                          // null: empty
    std::span<const QVP_ACCOUNT_INFO* const> accounts;  // request-level records
    ITSParam* param = nullptr;                          // written only with a non-empty api
    std::span<const RequestXmlOrderBlock* const> blocks;
};

// Write the whole document into out. false when memory ran out or the
// document would pass what a CString holds (its length is an int), and then
// out is empty: the caller must not send it (E_OUTOFMEMORY).
bool WritePlainRequestXml(const RequestXmlPlain& in, CString& out);
bool WriteCrossRequestXml(const RequestXmlCross& in, CString& out);

// The longest document written.
inline constexpr size_t kRequestXmlMaxLength = 0x7FFFFFFF;
// Test seam: a lower bound for the document's length; 0 restores the real one.
void SetRequestXmlMaxLengthForTest(size_t length);

// The element writers shared by both forms; each sets out to one element, or
// to an empty text where the element is left out (no records, a null list or
// array, a CA block without Message). They throw std::bad_alloc when memory
// runs out or the element passes the longest document.
void BuildAccountsXML(std::span<const QVP_ACCOUNT_INFO* const> accounts, CString& out);
void BuildAccountXML(const QVP_ACCOUNT_INFO& account, CString& out);
void BuildParamsXML(ITSParam* param, CString& out);
void BuildParamArrayXML(ITSParamArray* array, CString& out);
void BuildCAXML(const TSCABlock& ca, CString& out);
