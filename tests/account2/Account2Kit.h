// Shared by the trade-date, CA check, account page and subscription tests:
// reference holders, answer builders, log lookups, parameter readers and a
// fake trading system whose requests can be made to fail.
#pragma once

#include <atomic>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QVPAccountServices.h"
#include "host/HostKit.h"
#include "host/StubObjects.h"
#include "platform/virud/QZLog.h"
#include "host/ComRef.h"

namespace acc2 {

using qvhost::Ref;

// Main-log lines as "level:text".
inline std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (const QZLogLine& l : QZLogCaptured())
        if (l.log != "TS") out.push_back(std::to_string(l.level) + ":" + l.text);
    return out;
}

inline std::string Fixture(const std::string& name) {
    std::ifstream in(std::string(QV_FIXTURES_DIR) + "/account2/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// An answer whose Info element is `info`.
inline std::string InfoAnswer(const std::string& info, int code = 0) {
    return "<Result Code='" + std::to_string(code) + "'><Data>" + info + "</Data></Result>";
}

// An answer with one Record element per entry (each the attribute text).
inline std::string RecordsAnswer(const std::vector<std::string>& records, int code = 0) {
    std::string s = "<Result Code='" + std::to_string(code) + "'><Data><Records>";
    for (const std::string& r : records) s += "<Record " + r + "/>";
    return s + "</Records></Data></Result>";
}

// The P texts of a request's parameter list; "<no list>" when it has none.
inline std::vector<std::string> Params(ITSRequest* request, int* exCount = nullptr) {
    ITSParam* list = nullptr;
    if (!request->GetParam(&list) || !list) return {"<no list>"};
    std::vector<std::string> out;
    for (int i = 0; i < list->GetCount(); ++i) {
        const char* t = list->GetParam(i);
        out.push_back(t ? t : "<null>");
    }
    if (exCount) *exCount = list->GetExCount();
    list->Release();
    return out;
}

inline ULONG RefCount(IUnknown* p) {
    p->AddRef();
    return p->Release();
}

class Account2Test : public qvhost::HostTest {
protected:
    void SetUp() override {
        HostTest::SetUp();
        QZLogClearCapture();
    }
    // A generic result of the pair for the answer text; the fixture keeps it.
    ITSResult* Result(int cmd, int subCmd, const std::string& xml) {
        ITSResult* r = nullptr;
        EXPECT_EQ(1, QVPCreateResult(cmd, subCmd, xml.c_str(), &r)) << xml;
        if (r) results_.push_back(r);
        QZLogClearCapture();
        return r;
    }
    void ClearResults() {
        for (ITSResult* r : results_) r->Release();
        results_.clear();
    }
    void TearDown() override {
        ClearResults();
        HostTest::TearDown();
    }
    std::vector<ITSResult*> results_;
};

// A request that only keeps its parameter list; SetParam gives setParamResult.
class FakeRequest : public qvhost::StubRequest {
public:
    HRESULT setParamResult = S_OK;
    std::atomic<int> refs{1};
    ITSParam* param = nullptr;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
        if (ppv) *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)++refs; }
    ULONG STDMETHODCALLTYPE Release() override {
        int n = --refs;
        if (n == 0 && param) {
            param->Release();
            param = nullptr;
        }
        return (ULONG)n;
    }
    HRESULT STDMETHODCALLTYPE SetParam(ITSParam* p) override {
        if (FAILED(setParamResult)) return setParamResult;
        p->AddRef();
        if (param) param->Release();
        param = p;
        return S_OK;
    }
    BOOL STDMETHODCALLTYPE GetParam(ITSParam** out) override {
        if (!out || !param) return FALSE;
        param->AddRef();
        *out = param;
        return TRUE;
    }
};

// A trading system that hands out `request` (or fails with newRequestResult)
// and counts the calls.
class FakeTS : public qvhost::StubTSObject {
public:
    HRESULT newRequestResult = S_OK;
    FakeRequest request;
    int newRequestCalls = 0;
    int lastCmd = 0, lastSubCmd = 0;

    HRESULT STDMETHODCALLTYPE NewRequest(int cmd, int subCmd, ITSRequest** out) override {
        ++newRequestCalls;
        lastCmd = cmd;
        lastSubCmd = subCmd;
        if (FAILED(newRequestResult)) return newRequestResult;
        request.AddRef();
        *out = &request;
        return S_OK;
    }
};

}  // namespace acc2
