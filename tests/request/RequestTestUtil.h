// Shared by the request, trading-system object, configuration and
// cross-market tests: a started library with a host window and the ready
// trading system "SIM01", and small builders for parameters and accounts.
#pragma once

#include <dlfcn.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ICAPlugin.h"
#include "ITSObject.h"
#include "ITSRequest.h"
#include "QVPLifecycle.h"
#include "frame/FrameTestUtil.h"
#include "host/HostKit.h"
#include "platform/qvobj/QVObjSim.h"

namespace qvreq {

// The message the library is asked to send to the host window; SetUp and Target both pass it, so a
// test waits for one value.
inline constexpr UINT kDoneMsg = WM_USER + 77;

// Returns copies of the captured lines written to the "TS" log. SetUp clears the capture last, so
// start-up lines are not among them.
inline std::vector<QZLogLine> TSLogLines() {
    std::vector<QZLogLine> out;
    for (const QZLogLine& line : QZLogCaptured())
        if (line.log == "TS") out.push_back(line);
    return out;
}

// The reference count as AddRef/Release report it.
inline ULONG RefCount(IUnknown* p) {
    // The pair leaves the count unchanged, and Release reports what remains: an object held once
    // goes 1, 2, 1 and gives 1. The caller must hold a reference.
    p->AddRef();
    return p->Release();
}

// The caller owns the result, which is null if creation fails. Each count is set before its
// values, so the indexes are in range when they are written.
inline ITSParam* MakeParam(const std::vector<std::string>& p, const std::vector<std::string>& ex = {}) {
    ITSParam* param = nullptr;
    if (!QVPCreateTSParam(&param)) return nullptr;
    param->SetCount((int)p.size());
    for (size_t i = 0; i < p.size(); ++i) param->SetParam((int)i, p[i].c_str());
    param->SetExCount((int)ex.size());
    for (size_t i = 0; i < ex.size(); ++i) param->SetExParam((int)i, ex[i].c_str());
    return param;
}

// An array whose items hold the given P lists, each with the same Ex list.
inline ITSParamArray* MakeArray(const std::vector<std::vector<std::string>>& items,
                                const std::vector<std::string>& ex = {}) {
    ITSParamArray* array = nullptr;
    if (!QVPCreateTSParamArray(&array)) return nullptr;
    array->SetCount((int)items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        ITSParam* item = nullptr;
        if (!array->GetTSParam((int)i, &item)) continue;
        item->SetCount((int)items[i].size());
        for (size_t j = 0; j < items[i].size(); ++j) item->SetParam((int)j, items[i][j].c_str());
        item->SetExCount((int)ex.size());
        for (size_t j = 0; j < ex.size(); ++j) item->SetExParam((int)j, ex[j].c_str());
        // The item was handed out with a reference but stays part of the array, so filling it
        // fills the array and only this reference is dropped.
        item->Release();
    }
    return array;
}

// The structure is zeroed first, so two accounts can be compared byte by byte. Each string must be
// non-null and fit its field with the terminator.
inline QVP_ACCOUNT_INFO Account(const char* uid, const char* tradeID, const char* creator = "", int type = 1) {
    QVP_ACCOUNT_INFO a;
    memset(&a, 0, sizeof a);
    strcpy(a.szUID, uid);
    strcpy(a.szTradeID, tradeID);
    strcpy(a.szCreater, creator);
    a.nType = type;
    return a;
}

// The sample CA plug-in and its test hooks.
struct SamplePlugin {
    ICAPlugin* plugin = nullptr;
    int (*lastText)(char*, int) = nullptr;
    void (*setFail)(int, const char*) = nullptr;
    void (*reset)() = nullptr;

    bool Load(const char* file = QV_CA_PREFIX "CASample" QV_CA_SUFFIX) {
        if (!QVPGetCAObject(file, &plugin) || !plugin) return false;
        std::string path = std::string(LibraryFolder()) + "CADLL/" + file;
        // RTLD_NOLOAD yields a handle only if the plug-in is already loaded, so the hooks act on
        // the very copy the library uses. If none is found they stay null and Load still succeeds.
        // The dlclose drops just this extra handle.
        void* h = dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
        if (h) {
            lastText = (int (*)(char*, int))dlsym(h, "CASampleLastText");
            setFail = (void (*)(int, const char*))dlsym(h, "CASampleSetFail");
            reset = (void (*)())dlsym(h, "CASampleReset");
            dlclose(h);
        }
        if (reset) reset();
        return true;
    }
    std::string LastText() const {
        char buf[4096];
        return lastText && lastText(buf, sizeof buf) >= 0 ? std::string(buf) : std::string("<none>");
    }
    ~SamplePlugin() {
        // The hook lives in the plug-in's library, so it runs while the plug-in is still held.
        if (reset) reset();
        if (plugin) plugin->Release();
    }
};

class RequestTest : public qvframe::FrameTest {
protected:
    // Scenario changes that must precede QVPInit.
    virtual void Configure() {}
    // Lets a test start the library with another window; notifications still go to host_, which
    // exists by the time this is called.
    virtual HWND InitWindow() { return host_->hwnd(); }

    void SetUp() override {
        qvframe::FrameTest::SetUp();
        Configure();
        host_ = std::make_unique<qvhost::TestWindow>();
        ASSERT_EQ(QVPInit(InitWindow(), "", 1), 1);
        QVP_NOTIFYPARAM target{host_->hwnd(), kDoneMsg, 0};
        ASSERT_EQ(QVPGetTSObject("SIM01", &ts_, &target), 1);
        ASSERT_NE(ts_, nullptr);
        QZLogClearCapture();
    }
    // Runs even when an assertion in SetUp failed, so ts_ may still be null. The trading system is
    // released before QVPFini, and the window outlives the library that was given its handle.
    void TearDown() override {
        if (ts_) ts_->Release();
        ts_ = nullptr;
        QVPFini();
        host_.reset();
        qvframe::FrameTest::TearDown();
    }

    // The caller must release the request. A failure is recorded but doesn't stop the test.
    ITSRequest* NewRequest(int cmd, int subCmd) {
        ITSRequest* r = nullptr;
        EXPECT_EQ(ts_->NewRequest(cmd, subCmd, &r), S_OK);
        return r;
    }
    QVP_NOTIFYPARAM Target(LPARAM lParam = 5) const { return {host_->hwnd(), kDoneMsg, lParam}; }
    QvSim::App* Sim() const { return QvSim::LiveApp(); }
    QvSim::Scenario& Scenario() const { return QvSim::QvSimScenario(); }
    // The Parameters element of the last request sent.
    std::string SentParameters() const {
        std::optional<QvSim::CapturedRequest> sent = Scenario().LastRequest();
        if (!sent) return "<none>";
        size_t at = sent->xml.find("<Parameters");
        size_t end = sent->xml.find("</Parameters>");
        // The 13 is the length of the closing tag, so the tag is included: a start at 10 and an
        // end at 40 give 43 characters.
        return at == std::string::npos ? "<no parameters>" : sent->xml.substr(at, end + 13 - at);
    }

    std::unique_ptr<qvhost::TestWindow> host_;
    ITSObject* ts_ = nullptr;
};

}  // namespace qvreq
