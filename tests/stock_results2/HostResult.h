// A host-made generic result for the stock result tests: hands out what a
// real result holds, but can fail one GetRecord, give its own Info text
// (NULL included) and its own pair. Lives on the stack; never released.
#pragma once

#include <string>

#include "ITSResult.h"

namespace qvres2 {

// A real result of the pair for the answer text, or NULL.
inline ITSResult* MakeResult(int cmd, int sub, const std::string& xml) {
    ITSResult* r = nullptr;
    return QVPCreateResult(cmd, sub, xml.c_str(), &r) ? r : nullptr;
}

// An answer with these Record elements (attribute texts), an optional
// summary (attribute text) and an optional Info element.
inline std::string Answer(const std::vector<std::string>& records, const std::string& info = "",
                          const char* summary = nullptr, int code = 0) {
    std::string s = "<Result Code='" + std::to_string(code) + "'><Data>";
    if (summary) s += std::string("<Summary ") + summary + "/>";
    s += info + "<Records>";
    for (const std::string& r : records) s += "<Record " + r + "/>";
    return s + "</Records></Data></Result>";
}

class HostResult : public ITSResult {
public:
    explicit HostResult(ITSResult* inner) : m_inner(inner) {}
    int failAt = -1;                     // GetRecord of this index fails
    bool ownInfo = false;                // GetInfo gives `info` in place of the inner's
    const char* info = nullptr;
    int cmd = -1, sub = -1;              // the pair, when set
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
        if (ppv) *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    void STDMETHODCALLTYPE GetCmd(int* c, int* s) override {
        m_inner->GetCmd(c, s);
        if (cmd >= 0 && c) *c = cmd;
        if (sub >= 0 && s) *s = sub;
    }
    int STDMETHODCALLTYPE GetCode() override { return m_inner->GetCode(); }
    const char* STDMETHODCALLTYPE GetErrCode() override { return nullptr; }
    const char* STDMETHODCALLTYPE GetErrDesc() override { return nullptr; }
    const char* STDMETHODCALLTYPE GetServerTime() override { return nullptr; }
    BOOL STDMETHODCALLTYPE IsClientError() override { return FALSE; }
    const char* STDMETHODCALLTYPE GetInfo() override { return ownInfo ? info : m_inner->GetInfo(); }
    const char* STDMETHODCALLTYPE GetTSID() override { return nullptr; }
    BOOL STDMETHODCALLTYPE GetSummary(ITSResultRecord** out) override { return m_inner->GetSummary(out); }
    int STDMETHODCALLTYPE GetRecordCount() override { return m_inner->GetRecordCount(); }
    BOOL STDMETHODCALLTYPE GetRecord(int i, ITSResultRecord** out) override {
        return i == failAt ? FALSE : m_inner->GetRecord(i, out);
    }
    const char* STDMETHODCALLTYPE GetXML() override { return nullptr; }
    int STDMETHODCALLTYPE GetOrderBlockCount() override { return 0; }
    void STDMETHODCALLTYPE GetOrderBlockType(int, int*) override {}
    int STDMETHODCALLTYPE GetOrderBlockRecordCount(int) override { return 0; }
    BOOL STDMETHODCALLTYPE GetOrderBlockRecord(int, int, ITSResultRecord**) override { return FALSE; }
    void STDMETHODCALLTYPE Clear() override {}
    BOOL STDMETHODCALLTYPE Init(int, int, const char*) override { return FALSE; }

private:
    ITSResult* m_inner;
};

}  // namespace qvres2
