// The generic result: an answer document parsed into code, error block,
// server time, Info XML, summary and records.
#pragma once

#include "ITSResultRecord.h"
#include "QVPExport.h"
#include "QVPlatform.h"

// Texts returned belong to the result and stay valid until it is cleared,
// initialised again or destroyed.
struct ITSResult : public IUnknown {
    // Writes the command pair; a null address is skipped.
    virtual void STDMETHODCALLTYPE GetCmd(int* cmd, int* subCmd) = 0;
    virtual int STDMETHODCALLTYPE GetCode() = 0;
    virtual const char* STDMETHODCALLTYPE GetErrCode() = 0;
    virtual const char* STDMETHODCALLTYPE GetErrDesc() = 0;
    virtual const char* STDMETHODCALLTYPE GetServerTime() = 0;
    virtual BOOL STDMETHODCALLTYPE IsClientError() = 0;
    // The Info element written whole, its own tags included.
    virtual const char* STDMETHODCALLTYPE GetInfo() = 0;
    virtual const char* STDMETHODCALLTYPE GetTSID() = 0;
    // Adds one reference for the caller.
    virtual BOOL STDMETHODCALLTYPE GetSummary(ITSResultRecord** out) = 0;
    virtual int STDMETHODCALLTYPE GetRecordCount() = 0;
    // Adds one reference for the caller; 0 for a bad index or a null out.
    virtual BOOL STDMETHODCALLTYPE GetRecord(int index, ITSResultRecord** out) = 0;
    // The answer document as it was given.
    virtual const char* STDMETHODCALLTYPE GetXML() = 0;
    // Order blocks: only a cross-market answer has them.
    virtual int STDMETHODCALLTYPE GetOrderBlockCount() = 0;
    virtual void STDMETHODCALLTYPE GetOrderBlockType(int block, int* type) = 0;
    virtual int STDMETHODCALLTYPE GetOrderBlockRecordCount(int block) = 0;
    virtual BOOL STDMETHODCALLTYPE GetOrderBlockRecord(int block, int record, ITSResultRecord** out) = 0;
    // Releases the summary and every record; the other fields stay.
    virtual void STDMETHODCALLTYPE Clear() = 0;
    virtual BOOL STDMETHODCALLTYPE Init(int cmd, int subCmd, const char* xml) = 0;
};
QV_DEFINE_IID(ITSResult, "a6f4f624-5a81-4a7b-90d0-2bcadb05a6f8");

// Builds a generic result from any answer text. On success *out holds one
// reference that the caller owns and the result is 1; otherwise 0.
QVP_EXPORT int QVPCreateResult(int cmd, int subCmd, const char* xml, ITSResult** out);
