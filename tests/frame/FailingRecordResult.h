// A result that hands out the records of a real one but fails GetRecord at
// one index; the rest of what it tells is empty. Lives on the stack.
#pragma once

#include "ITSResult.h"

namespace qvframe {

// Command, code, summary and record calls go to m_inner. Reference counting does nothing: AddRef
// and Release return constants and no count is kept, so the object must outlive its users. The
// inner result is held without a reference and must outlive this object in turn.
class FailingRecordResult : public ITSResult {
public:
    FailingRecordResult(ITSResult* inner, int failAt) : m_inner(inner), m_failAt(failAt) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    void STDMETHODCALLTYPE GetCmd(int* c, int* s) override { m_inner->GetCmd(c, s); }
    int STDMETHODCALLTYPE GetCode() override { return m_inner->GetCode(); }
    const char* STDMETHODCALLTYPE GetErrCode() override { return ""; }
    const char* STDMETHODCALLTYPE GetErrDesc() override { return ""; }
    const char* STDMETHODCALLTYPE GetServerTime() override { return ""; }
    BOOL STDMETHODCALLTYPE IsClientError() override { return FALSE; }
    const char* STDMETHODCALLTYPE GetInfo() override { return ""; }
    const char* STDMETHODCALLTYPE GetTSID() override { return ""; }
    BOOL STDMETHODCALLTYPE GetSummary(ITSResultRecord** out) override { return m_inner->GetSummary(out); }
    int STDMETHODCALLTYPE GetRecordCount() override { return m_inner->GetRecordCount(); }
    BOOL STDMETHODCALLTYPE GetRecord(int i, ITSResultRecord** out) override {
        // At the failing index the inner result is not asked and the out pointer stays unwritten.
        // The count is not reduced: with three records and m_failAt 1, GetRecordCount still gives
        // 3, indexes 0 and 2 are forwarded and index 1 returns FALSE.
        return i == m_failAt ? FALSE : m_inner->GetRecord(i, out);
    }
    const char* STDMETHODCALLTYPE GetXML() override { return ""; }
    int STDMETHODCALLTYPE GetOrderBlockCount() override { return 0; }
    void STDMETHODCALLTYPE GetOrderBlockType(int, int*) override {}
    int STDMETHODCALLTYPE GetOrderBlockRecordCount(int) override { return 0; }
    BOOL STDMETHODCALLTYPE GetOrderBlockRecord(int, int, ITSResultRecord**) override { return FALSE; }
    void STDMETHODCALLTYPE Clear() override {}
    BOOL STDMETHODCALLTYPE Init(int, int, const char*) override { return FALSE; }

private:
    ITSResult* m_inner;
    // Compared with the index as the caller passes it, so a value that is never asked for, such as
    // -1, leaves every record call forwarded.
    int m_failAt;
};

}  // namespace qvframe
