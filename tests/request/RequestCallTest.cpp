// Call, its completion on the tracker window's thread, Cancel, CallNoWait and
// GetData, driven by the simulator.
#include <atomic>
#include <functional>
#include <cstdlib>
#include <cstdio>
#include <thread>

#include "core/frame/QVProxy2App.h"
#include "core/model/CommandNames.h"
#include "core/model/RequestXml.h"
#include "core/model/TSRequest.h"
#include "request/RequestTestUtil.h"

using qvframe::CountLines;
using qvframe::Joined;
using namespace qvreq;

namespace {

// Exercises requests through the ITSRequest interface with the simulator answering them. A call
// goes out under a cookie, the simulator completes it, the result is built on the tracker window's
// thread, and then the target window or event is told. That work is driven by messages, so a test
// has to pump before it can see a call end. A pending call holds a reference of its own, which the
// tests follow through RefCount, Release and the module lock count. The later tests add a missing
// host window, completions from several threads and handlers that call back into the library.
const char kAnswer[] =
    "<Result Code='0'><Data><ServerTime>20260105-093000</ServerTime><Records>"
    "<Record F0='A' F1='1'/><Record F0='B' F1='2'/></Records></Data></Result>";

class RequestCall : public RequestTest {
protected:
    // Covers the pair 2/3 alone, to match NewRequest(2, 3). A test using another pair sets its
    // answer on the Scenario directly.
    void SetAnswer(QvSim::Completion c, int delayMs = 0, const std::string& answer = kAnswer) {
        Scenario().SetAnswer(2, 3, answer, c, delayMs);
    }
    bool WaitDone(ITSRequest* r) {
        // The completion is handled by this thread's message loop, so it has to be pumped; merely
        // sleeping would leave the request calling.
        return qvhost::PumpUntil([&] { return !r->IsCalling(); });
    }
};

struct CompletionCase {
    const char* name;
    QvSim::Completion completion;
    int delayMs;
};

TEST_F(RequestCall, CompletionReachesTheHostWindowOnItsThreadWithTheResult) {
    // The simulator finishes either before tsCall returns or about 5 ms later from another thread.
    // The host must see the same thing both times.
    const CompletionCase cases[] = {
        {"inline inside tsCall", QvSim::Completion::Inline, 0},
        {"on the worker", QvSim::Completion::Worker, 5},
    };
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetAnswer(c.completion, c.delayMs);
        // Window and Scenario are shared by both rounds. Without clearing, the message of the
        // first round would satisfy the wait of the second before its call had finished.
        host_->Clear();
        Scenario().ClearRequests();
        ITSRequest* r = NewRequest(2, 3);
        ITSParam* p = MakeParam({"0", "A&B"});
        ASSERT_EQ(r->SetParam(p), S_OK);
        // The request keeps the parameters it was given, so the test can drop its reference before
        // the call; the document sent below still contains them.
        p->Release();
        QVP_NOTIFYPARAM target = Target(42);
        ASSERT_EQ(r->Call(&target), S_OK);
        // Holds for the inline case too: the simulator has already reported the end, but the
        // request stays calling until this thread pumps.
        EXPECT_TRUE(r->IsCalling());
        // The host's reference and the call's own.
        EXPECT_EQ(RefCount(r), 2u);

        ASSERT_TRUE(qvhost::PumpUntil([&] { return host_->Count(kDoneMsg) == 1; }));
        std::vector<qvhost::RecordedMessage> msgs = host_->Messages(kDoneMsg);
        ASSERT_EQ(msgs.size(), 1u);
        // The message carries the request itself in wParam and the number from the target, 42, in
        // lParam.
        EXPECT_EQ(msgs[0].wParam, (WPARAM)r);
        EXPECT_EQ(msgs[0].lParam, 42);
        EXPECT_EQ(msgs[0].threadId, GetCurrentThreadId());
        EXPECT_FALSE(r->IsCalling());
        // The call gives back its reference once the completion is handled, which leaves the
        // host's alone.
        EXPECT_EQ(RefCount(r), 1u);

        ITSResult* result = nullptr;
        ASSERT_TRUE(r->GetResult(&result));
        EXPECT_EQ(result->GetCode(), 0);
        EXPECT_EQ(result->GetRecordCount(), 2);
        EXPECT_STREQ(result->GetTSID(), "SIM01");
        // GetResult hands out a reference that the caller has to release.
        result->Release();

        std::optional<QvSim::CapturedRequest> sent = Scenario().LastRequest();
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->kind, QvSim::CapturedRequest::Call);
        EXPECT_EQ(sent->tsID, "SIM01");
        // The texts are escaped on the way into the document: the parameter A&B is sent as
        // A&amp;B.
        EXPECT_EQ(sent->xml,
                  "<Request Cmd='2' SubCmd='3' UseCache='0' ExecDelayTime='0'>"
                  "<Parameters Count='2' ExCount='0'><P0>0</P0><P1>A&amp;B</P1></Parameters></Request>");
        r->Release();
    }
    EXPECT_EQ(qvframe::MainLogLines().size(), 0u) << Joined();
}

TEST_F(RequestCall, CompletionByEventIsWaitedForWhilePumping) {
    SetAnswer(QvSim::Completion::Worker, 5);
    // The event is manual-reset and starts unsignalled, so once set it stays set, even if that
    // happens before the wait begins.
    HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ASSERT_NE(event, nullptr);
    ITSRequest* r = NewRequest(2, 3);
    // Without a window, lParam is taken as the handle of an event to signal instead of a number to
    // pass along.
    QVP_NOTIFYPARAM target{nullptr, 0, (LPARAM)event};
    ASSERT_EQ(r->Call(&target), S_OK);
    // The completion is handled on this very thread. A wait that did not pump would block the work
    // that sets the event.
    EXPECT_TRUE(qvhost::WaitPumping(event));
    ITSResult* result = nullptr;
    EXPECT_TRUE(r->GetResult(&result));
    if (result) result->Release();
    EXPECT_EQ(host_->Count(kDoneMsg), 0);
    r->Release();
    CloseHandle(event);
}

TEST_F(RequestCall, CompletionWithNobodyToTellStillBuildsTheResult) {
    SetAnswer(QvSim::Completion::Inline);
    ITSRequest* r = NewRequest(2, 3);
    // With neither window nor event the host is told nothing, so the test learns of the end from
    // IsCalling.
    QVP_NOTIFYPARAM target{nullptr, 0, 0};
    ASSERT_EQ(r->Call(&target), S_OK);
    ASSERT_TRUE(WaitDone(r));
    ITSResult* result = nullptr;
    EXPECT_TRUE(r->GetResult(&result));
    if (result) result->Release();
    EXPECT_EQ(host_->Count(kDoneMsg), 0);
    r->Release();
}

TEST_F(RequestCall, RefusalsLeaveThePendingCallAlone) {
    SetAnswer(QvSim::Completion::OnDemand);
    ITSRequest* r = NewRequest(2, 3);
    EXPECT_EQ(r->Call(nullptr), E_INVALIDARG);
    EXPECT_FALSE(r->IsCalling());
    QVP_NOTIFYPARAM target = Target();
    ASSERT_EQ(r->Call(&target), S_OK);
    // The second Call is refused before it reaches the simulator: there is still one captured
    // request, and the count stays at 2 because no further reference is taken.
    EXPECT_EQ(r->Call(&target), E_FAIL);
    EXPECT_EQ(Scenario().Requests().size(), 1u);
    EXPECT_TRUE(r->IsCalling());
    EXPECT_EQ(RefCount(r), 2u);

    // A completion for another cookie changes nothing.
    std::vector<DWORD> cookies = Sim()->PendingCookies();
    ASSERT_EQ(cookies.size(), 1u);
    CTSRequest* impl = static_cast<CTSRequest*>(r);
    // The simulator knows no call under this number. Calling OnQVNotify directly lets the test
    // deliver a completion that does not match the pending cookie.
    EXPECT_EQ(impl->OnQVNotify(cookies[0] + 1000, 0), E_FAIL);
    EXPECT_EQ(CountLines(CQZLog::Error, "CTSRequest::OnQVNotify() receive incorrect cookie. Cookie=" +
                                            std::to_string(cookies[0] + 1000)),
              1)
        << Joined();
    EXPECT_TRUE(r->IsCalling());

    ASSERT_TRUE(Sim()->Complete(cookies[0]));
    ASSERT_TRUE(WaitDone(r));
    EXPECT_EQ(RefCount(r), 1u);
    r->Release();
}

TEST_F(RequestCall, CancelBeforeAndAfterCompletion) {
    SetAnswer(QvSim::Completion::OnDemand);
    ITSRequest* r = NewRequest(2, 3);
    // There is no call yet, so there is nothing to cancel and the result is a failure, not S_OK.
    EXPECT_EQ(r->Cancel(), E_FAIL);

    QVP_NOTIFYPARAM target = Target();
    ASSERT_EQ(r->Call(&target), S_OK);
    DWORD cookie = Sim()->PendingCookies().at(0);
    EXPECT_EQ(r->Cancel(), S_OK);
    EXPECT_FALSE(r->IsCalling());
    EXPECT_EQ(RefCount(r), 1u);
    // Cancelling has to clear three places: the request's own state and reference, the tracker's
    // table, and the simulator's pending call.
    EXPECT_EQ(theApp.NotifyTracker().PendingCount(), 0);
    // The simulator forgot the call: no completion can follow.
    EXPECT_FALSE(Sim()->Complete(cookie));
    // Handles whatever might still be queued, so that the count of zero is not just the effect of
    // a message nobody fetched.
    qvhost::PumpPending();
    EXPECT_EQ(host_->Count(kDoneMsg), 0);

    // Called again and completed, Cancel has nothing left to cancel.
    ASSERT_EQ(r->Call(&target), S_OK);
    ASSERT_TRUE(Sim()->Complete(Sim()->PendingCookies().at(0)));
    ASSERT_TRUE(WaitDone(r));
    // Cancel after the end fails, and it does not discard the finished result, as the next lines
    // show.
    EXPECT_EQ(r->Cancel(), E_FAIL);
    ITSResult* result = nullptr;
    EXPECT_TRUE(r->GetResult(&result));
    if (result) result->Release();
    EXPECT_EQ(qvframe::MainLogLines().size(), 0u) << Joined();

    // Reset cancels a pending call too.
    ASSERT_EQ(r->Call(&target), S_OK);
    r->Reset();
    EXPECT_FALSE(r->IsCalling());
    // Reset leaves no result behind, although the call before this one had produced one.
    EXPECT_FALSE(r->GetResult(&result));
    EXPECT_TRUE(Sim()->PendingCookies().empty());
    EXPECT_EQ(RefCount(r), 1u);
    r->Release();
}

TEST_F(RequestCall, HostReleasingItsReferenceInTheHandlerFreesTheRequest) {
    SetAnswer(QvSim::Completion::Inline);
    // A freed request can't be asked whether it is gone. The module lock count can: it returns to
    // this value once the object has been destroyed.
    LONG locksBefore = QvModuleLockCount();
    ITSRequest* r = NewRequest(2, 3);
    host_->SetCallback([&](const qvhost::RecordedMessage& m) -> std::optional<LRESULT> {
        if (m.msg == kDoneMsg) {
            ITSRequest* done = (ITSRequest*)m.wParam;
            ITSResult* result = nullptr;
            EXPECT_TRUE(done->GetResult(&result));
            if (result) result->Release();
            // From here on the pointer must not be used by the test, since the object ends when
            // the call's own reference goes too.
            done->Release();  // the host's only reference
        }
        return std::nullopt;
    });
    QVP_NOTIFYPARAM target = Target();
    ASSERT_EQ(r->Call(&target), S_OK);
    ASSERT_TRUE(qvhost::PumpUntil([&] { return host_->Count(kDoneMsg) == 1; }));
    EXPECT_EQ(QvModuleLockCount(), locksBefore);
    // Left in place, the callback would also release the reference of any later request that
    // finishes on this window.
    host_->SetCallback(nullptr);
}

TEST_F(RequestCall, ReleasingTheHostReferenceWhileCallingKeepsTheRequestUntilItsCompletion) {
    SetAnswer(QvSim::Completion::OnDemand);
    LONG locksBefore = QvModuleLockCount();
    ITSRequest* r = NewRequest(2, 3);
    QVP_NOTIFYPARAM target{nullptr, 0, 0};
    ASSERT_EQ(r->Call(&target), S_OK);
    EXPECT_EQ(r->Release(), 1u);  // the call's own reference is left
    EXPECT_GT(QvModuleLockCount(), locksBefore);
    ASSERT_TRUE(Sim()->Complete(Sim()->PendingCookies().at(0)));
    // The completion gives up the last reference, so the test must not touch r any more and
    // watches the lock count fall back instead.
    ASSERT_TRUE(qvhost::PumpUntil([&] { return QvModuleLockCount() == locksBefore; }));
}

TEST_F(RequestCall, FailedStepsAreLoggedAndSendNothingMore) {
    SetAnswer(QvSim::Completion::Inline);
    ITSRequest* r = NewRequest(2, 3);
    QVP_NOTIFYPARAM target = Target();

    // One failing send. The code goes back to the caller unchanged, and neither the call's
    // reference nor an entry in the tracker is left behind.
    Scenario().SetFailure(QvSim::Op::tsCall, E_ABORT, 1);
    EXPECT_EQ(r->Call(&target), E_ABORT);
    EXPECT_EQ(CountLines(CQZLog::Error, std::string("CTSRequest::Call() tsCall fail. ") + HResultText(E_ABORT)), 1)
        << Joined();
    EXPECT_FALSE(r->IsCalling());
    EXPECT_EQ(RefCount(r), 1u);
    EXPECT_EQ(theApp.NotifyTracker().PendingCount(), 0);

    // tsGetResult fails: the empty answer builds nothing, the host is told.
    QZLogClearCapture();
    Scenario().SetFailure(QvSim::Op::tsGetResult, E_ABORT, 1);
    ASSERT_EQ(r->Call(&target), S_OK);
    ASSERT_TRUE(qvhost::PumpUntil([&] { return host_->Count(kDoneMsg) == 1; }));
    ITSResult* result = nullptr;
    // The message says that the call has ended, not that it succeeded. A host has to check
    // GetResult in its handler.
    EXPECT_FALSE(r->GetResult(&result));
    int failLines = 0;
    // Compares the beginning of the line only, because the cookie that follows is chosen by the
    // library and not known here.
    for (const QZLogLine& l : qvframe::MainLogLines())
        if (l.level == CQZLog::Error && l.text.rfind("CTSRequest::OnQVNotify() tsGetResult fail. Cookie=", 0) == 0)
            ++failLines;
    EXPECT_EQ(failLines, 1) << Joined();
    EXPECT_EQ(RefCount(r), 1u);
    r->Release();
}

TEST_F(RequestCall, AnAnswerThatFailsToParseIsLoggedByNameLengthAndDigestOnly) {
    // The document breaks off before its closing tags, so parsing fails, and it holds a text that
    // must not turn up in a log.
    const std::string secret = "<Result Code='0'><Data>PASSWORD=hunter2";
    struct Case {
        int cmd, subCmd;
    };
    // The pair 2/51 has no command name. Its line then ends right after the comma and blank, and
    // the entry below has nothing between "Cmd=" and " Length=".
    for (Case c : {Case{2, 3}, Case{2, 51}}) {
        SCOPED_TRACE(c.subCmd);
        QZLogClearCapture();
        Scenario().SetAnswer(c.cmd, c.subCmd, secret, QvSim::Completion::Inline);
        ITSRequest* r = NewRequest(c.cmd, c.subCmd);
        ASSERT_NE(r, nullptr);
        QVP_NOTIFYPARAM target = Target();
        ASSERT_EQ(r->Call(&target), S_OK);
        ASSERT_TRUE(qvhost::PumpUntil([&] { return !r->IsCalling(); }));
        ITSResult* result = nullptr;
        EXPECT_FALSE(r->GetResult(&result));

        std::string name = (const char*)RequestCmdName(c.cmd, c.subCmd);
        if (c.subCmd == 51) {
            EXPECT_EQ(name, "");
        }
        std::string line = "CTSRequest::BuildResult() Init fail, " + name;
        EXPECT_EQ(CountLines(CQZLog::Error, line), 1) << Joined();
        // The digest of the answer's bytes, worked out apart from the library.
        const std::string digest = "3ebb5b0e34963f0aebd474af35559d68";
        std::vector<QZLogLine> ts = TSLogLines();
        ASSERT_EQ(ts.size(), 1u);
        EXPECT_EQ(ts[0].level, CQZLog::Error);
        EXPECT_EQ(ts[0].text, line + "\nCmd=" + name + " Length=" + std::to_string(secret.size()) +
                                  " MD5=" + digest);
        // Searches all captured lines, not just those of the TS log, for the text inside the
        // answer.
        for (const QZLogLine& l : QZLogCaptured()) EXPECT_EQ(l.text.find("hunter2"), std::string::npos);
        r->Release();
    }
}

TEST_F(RequestCall, CallNoWaitSendsAndLeavesTheResultAlone) {
    Scenario().SetAnswer(2, 3, kAnswer, QvSim::Completion::Inline);
    ITSRequest* r = NewRequest(2, 3);
    // Gives the request a result first, so there is something that CallNoWait could disturb.
    ASSERT_EQ(r->GetData(), S_OK);
    ITSResult* before = nullptr;
    ASSERT_TRUE(r->GetResult(&before));
    EXPECT_EQ(r->CallNoWait(), S_OK);
    std::optional<QvSim::CapturedRequest> sent = Scenario().LastRequest();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->kind, QvSim::CapturedRequest::CallNoWait);
    EXPECT_EQ(sent->xml, "<Request Cmd='2' SubCmd='3' UseCache='0' ExecDelayTime='0'></Request>");
    ITSResult* after = nullptr;
    ASSERT_TRUE(r->GetResult(&after));
    // Compares addresses, not contents: it must be the same object. Both references are still
    // held, so a new result could not have taken over the address of an old one.
    EXPECT_EQ(after, before);
    EXPECT_FALSE(r->IsCalling());
    before->Release();
    after->Release();

    Scenario().SetFailure(QvSim::Op::tsCallNoWait, E_ABORT, 1);
    EXPECT_EQ(r->CallNoWait(), E_ABORT);
    EXPECT_EQ(CountLines(CQZLog::Error,
                         std::string("CTSRequest::CallNoWait() tsCallNoWait fail. ") + HResultText(E_ABORT)),
              1)
        << Joined();
    r->Release();
}

TEST_F(RequestCall, GetDataOnAnotherThreadBuildsTheResultThere) {
    Scenario().SetAnswer(2, 3, kAnswer);
    ITSRequest* r = NewRequest(2, 3);
    ASSERT_EQ(r->SetUseCache(1), S_OK);
    ASSERT_EQ(r->SetExecDelayTime(7), S_OK);
    HRESULT hr = E_FAIL;
    int records = -1;
    std::thread worker([&] {
        // The worker sets up COM for itself before it uses the library, and releases the result
        // before CoUninitialize.
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        hr = r->GetData();
        ITSResult* result = nullptr;
        if (r->GetResult(&result)) {
            records = result->GetRecordCount();
            result->Release();
        }
        CoUninitialize();
    });
    // The join puts the worker's writes before the reads below, so hr and records can be plain
    // variables.
    worker.join();
    EXPECT_EQ(hr, S_OK);
    EXPECT_EQ(records, 2);
    std::optional<QvSim::CapturedRequest> sent = Scenario().LastRequest();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->kind, QvSim::CapturedRequest::GetData);
    EXPECT_EQ(sent->xml, "<Request Cmd='2' SubCmd='3' UseCache='1' ExecDelayTime='7'></Request>");

    Scenario().SetFailure(QvSim::Op::tsGetData, E_ABORT, 1);
    EXPECT_EQ(r->GetData(), E_ABORT);
    ITSResult* result = nullptr;
    // A failed GetData leaves no result, although the one on the worker had succeeded. That
    // differs from CallNoWait, which keeps the old result.
    EXPECT_FALSE(r->GetResult(&result));
    EXPECT_EQ(CountLines(CQZLog::Error, std::string("CTSRequest::GetData() tsCall fail. ") + HResultText(E_ABORT)),
              1)
        << Joined();
    r->Release();
}

TEST_F(RequestCall, AfterQVPFiniEverySendIsRefused) {
    ITSRequest* r = NewRequest(2, 3);
    // The request was created beforehand and outlives the shutdown. It refuses to send, but can
    // still be released as usual.
    QVPFini();
    QVP_NOTIFYPARAM target = Target();
    EXPECT_EQ(r->Call(&target), E_FAIL);
    EXPECT_EQ(r->CallNoWait(), E_FAIL);
    EXPECT_EQ(r->GetData(), E_FAIL);
    EXPECT_EQ(r->Cancel(), E_FAIL);
    r->Release();
}

// QVPFini drops the tracker's entries without calling anyone: a call still
// pending gives back its own reference then, so the host's Release frees it.
TEST_F(RequestCall, QVPFiniEndsAPendingCallAndItsOwnReference) {
    // With no completion ever coming, the call is sure to be pending when the library shuts down.
    SetAnswer(QvSim::Completion::Never);
    ITSRequest* r = NewRequest(2, 3);
    QVP_NOTIFYPARAM target = Target();
    ASSERT_EQ(r->Call(&target), S_OK);
    EXPECT_EQ(RefCount(r), 2u);
    QVPFini();
    EXPECT_FALSE(r->IsCalling());
    EXPECT_EQ(RefCount(r), 1u);
    r->Release();
}

// A document longer than a CString holds would be sent empty or cut: every
// way of sending refuses it with E_OUTOFMEMORY and sends nothing. The bound is
// lowered for the test; one exactly at the bound is still sent.
TEST_F(RequestCall, ADocumentPastTheLongestTextIsRefusedAndNothingIsSent) {
    SetAnswer(QvSim::Completion::Inline);
    const std::string head = "<Request Cmd='2' SubCmd='3' UseCache='0' ExecDelayTime='0'>"
                             "<Parameters Count='1' ExCount='0'><P0>";
    const std::string tail = "</P0></Parameters></Request>";
    ITSRequest* r = NewRequest(2, 3);
    // The letter d needs no escaping, so 600 characters of text take up exactly 600 in the
    // document.
    ITSParam* p = MakeParam({std::string(600, 'd')});
    ASSERT_EQ(r->SetParam(p), S_OK);
    p->Release();
    struct Case {
        const char* name;
        // The three ways of sending hide behind one signature, so the loops can hold each of them
        // to the same rules.
        std::function<HRESULT()> send;
    } cases[] = {
        {"Call",
         [&] {
             QVP_NOTIFYPARAM target = Target();
             return r->Call(&target);
         }},
        {"CallNoWait", [&] { return r->CallNoWait(); }},
        {"GetData", [&] { return r->GetData(); }},
    };
    // The head has 97 characters and the tail 28, which gives 725 with the text. The bound of 724
    // therefore refuses the document and 725 lets it through.
    const size_t length = head.size() + 600 + tail.size();
    // Undoes the lowered bound in a destructor, so it is also undone when an ASSERT leaves the
    // test early and does not reach later tests.
    struct RestoreBound {
        ~RestoreBound() { SetRequestXmlMaxLengthForTest(0); }
    } restore;
    SetRequestXmlMaxLengthForTest(length - 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario().ClearRequests();
        EXPECT_EQ(c.send(), E_OUTOFMEMORY);
        EXPECT_TRUE(Scenario().Requests().empty());
        EXPECT_FALSE(r->IsCalling());
        // The refusal of Call must not leave the call's own reference behind.
        EXPECT_EQ(RefCount(r), 1u);
    }
    SetRequestXmlMaxLengthForTest(length);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario().ClearRequests();
        EXPECT_EQ(c.send(), S_OK);
        std::optional<QvSim::CapturedRequest> sent = Scenario().LastRequest();
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->xml.size(), length);
        // Call leaves the request calling, and the next case uses the same one, so its end is
        // awaited. For the other two ways the condition is true at once.
        qvhost::PumpUntil([&] { return !r->IsCalling(); });
    }
    r->Release();
}

// Without a host window there is no tracker window: a completion could never
// come back, so the call is refused before anything is sent.
class RequestCallNoWindow : public RequestTest {
protected:
    // Hands the fixture no window for starting the library; otherwise the set-up is that of
    // RequestTest.
    HWND InitWindow() override { return nullptr; }
};

TEST_F(RequestCallNoWindow, CallIsRefusedAndNothingIsSent) {
    ITSRequest* r = NewRequest(2, 3);
    QVP_NOTIFYPARAM target = Target();
    EXPECT_EQ(r->Call(&target), E_FAIL);
    EXPECT_EQ(CountLines(CQZLog::Error, "CTSRequest::Call() no tracker window."), 1) << Joined();
    // Together with the line before: the message about the missing window is logged once, and
    // nothing else is.
    EXPECT_EQ(qvframe::MainLogLines().size(), 1u) << Joined();
    EXPECT_TRUE(Scenario().Requests().empty());
    EXPECT_FALSE(r->IsCalling());
    EXPECT_EQ(RefCount(r), 1u);
    // The synchronous road still works.
    EXPECT_EQ(r->GetData(), S_OK);
    // The same request that refused Call is still usable, and GetData has left no extra reference
    // on it.
    r->Release();
}

// Several requests in flight at once, completed from several threads.
class RequestConcurrency : public RequestTest {};

// Ends the test program when a step hangs: a deadlock cannot be failed any
// other way, since the stuck threads can neither be joined nor left behind.
class Watchdog {
public:
    explicit Watchdog(const char* what, int ms = 10000)
        : thread_([this, what, ms] {
              // Sleeps in steps of 10 ms instead of once for the full time, so a test that
              // finishes early waits for about one step in the destructor.
              for (int waited = 0; waited < ms && !done_.load(); waited += 10) Sleep(10);
              if (!done_.load()) {
                  fprintf(stderr, "hung: %s\n", what);
                  // std::_Exit runs no destructors or exit handlers, which might wait for the
                  // stuck threads. The message is therefore flushed by hand first.
                  fflush(stderr);
                  std::_Exit(1);
              }
          }) {}
    ~Watchdog() {
        // The flag has to be set before the join, or the destructor would wait for the full time
        // and the watchdog would end the program.
        done_ = true;
        thread_.join();
    }

private:
    // Must stay declared before thread_. Members are initialised in order of declaration, and the
    // thread reads this flag as soon as it starts.
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// IsCalling may be asked on any thread: a thread that sees the call end finds
// its result, also when building the result takes a while.
TEST_F(RequestConcurrency, AThreadThatSeesTheCallEndFindsTheResult) {
    std::string answer = "<Result Code='0'><Data><Records>";
    // 20000 records stretch the time needed to build the result, which gives the watcher a real
    // chance to look in between.
    for (int i = 0; i < 20000; ++i) answer += "<Record F0='A' F1='1'/>";
    answer += "</Records></Data></Result>";
    Scenario().SetAnswer(2, 3, answer, QvSim::Completion::OnDemand);
    ITSRequest* r = NewRequest(2, 3);
    QVP_NOTIFYPARAM target = Target();
    ASSERT_EQ(r->Call(&target), S_OK);
    // Three outcomes can be told apart: -1 if the watcher never got there, 0 if it found no
    // result, otherwise the number of records.
    std::atomic<int> records{-1};
    std::thread watcher([&] {
        while (r->IsCalling()) std::this_thread::yield();
        ITSResult* result = nullptr;
        records = r->GetResult(&result) ? result->GetRecordCount() : 0;
        if (result) result->Release();
    });
    std::vector<DWORD> cookies = Sim()->PendingCookies();
    // EXPECT rather than ASSERT while the watcher runs: an early return would destroy a thread not
    // yet joined, which ends the program.
    EXPECT_EQ(cookies.size(), 1u);
    for (DWORD c : cookies) Sim()->Complete(c);
    EXPECT_TRUE(qvhost::PumpUntil([&] { return host_->Count(kDoneMsg) == 1; }, 10000));
    watcher.join();
    EXPECT_EQ(records.load(), 20000);
    r->Release();
}

struct FromHandlerCase {
    const char* name;
    // Runs in the handler of the target window's thread.
    std::function<HRESULT(ITSRequest* done, ITSRequest* other)> call;
    HRESULT expected;
};

// The host's target window belongs to another thread than the tracker's, and
// its handler calls back into the library: the completion holds no lock while
// it sends, so neither thread waits for the other for good.
TEST_F(RequestConcurrency, TargetWindowOfAnotherThreadMayCallBackFromItsHandler) {
    // Each case needs something the completion might still be holding. Cancel is expected to fail
    // because the request has already finished when its handler runs.
    const FromHandlerCase cases[] = {
        {"another request's Call (the tracker's table)",
         [](ITSRequest*, ITSRequest* other) {
             QVP_NOTIFYPARAM none{nullptr, 0, 0};
             return other->Call(&none);
         },
         S_OK},
        {"the finished request's Cancel (the request's lock)",
         [](ITSRequest* done, ITSRequest*) { return done->Cancel(); }, E_FAIL},
    };
    Scenario().SetAnswer(2, 3, kAnswer, QvSim::Completion::OnDemand);
    for (const FromHandlerCase& c : cases) {
        SCOPED_TRACE(c.name);
        ITSRequest* done = NewRequest(2, 3);
        ITSRequest* other = NewRequest(2, 3);
        std::atomic<HWND> window{nullptr};
        std::atomic<bool> handled{false}, stop{false};
        // Starts with a code that neither case expects, so a handler that did not run cannot pass
        // for a success.
        std::atomic<HRESULT> got{E_UNEXPECTED};
        std::atomic<DWORD> handlerThread{0};
        std::thread owner([&] {
            CoInitializeEx(nullptr, COINIT_MULTITHREADED);
            {
                // A window receives its messages on the thread that created it, so it is made
                // here. The inner block ends it on the same thread, before COM is closed.
                qvhost::TestWindow w(nullptr, [&](const qvhost::RecordedMessage& m) -> std::optional<LRESULT> {
                    if (m.msg == kDoneMsg) {
                        handlerThread = m.threadId;
                        got = c.call(done, other);
                        handled = true;
                    }
                    return std::nullopt;
                });
                window = w.hwnd();
                // The limit of 20 seconds lets the thread end by itself even if the stop flag is
                // not seen. It is longer than the watchdog's 10, so a hang is reported first.
                qvhost::PumpUntil([&] { return stop.load(); }, 20000);
            }
            CoUninitialize();
        });
        while (!window.load()) std::this_thread::yield();
        {
            // Limited to this block, so it guards the part where the two threads could wait for
            // each other and stops counting before the clean-up.
            Watchdog watchdog(c.name);
            QVP_NOTIFYPARAM target{window.load(), kDoneMsg, 1};
            EXPECT_EQ(done->Call(&target), S_OK);
            std::vector<DWORD> cookies = Sim()->PendingCookies();
            EXPECT_EQ(cookies.size(), 1u);
            for (DWORD cookie : cookies) Sim()->Complete(cookie);
            // This thread must keep pumping, because it handles the completion while the target's
            // handler runs on the other one.
            EXPECT_TRUE(qvhost::PumpUntil([&] { return handled.load(); }, 10000));
        }
        stop = true;
        owner.join();
        EXPECT_EQ(got.load(), c.expected);
        EXPECT_NE(handlerThread.load(), GetCurrentThreadId());
        EXPECT_FALSE(done->IsCalling());
        ITSResult* result = nullptr;
        EXPECT_TRUE(done->GetResult(&result));
        if (result) result->Release();
        // In the first case the handler started a call that is still pending. Cancelling it gives
        // back that call's reference, so the Release below can reach 0.
        if (other->IsCalling()) {
            EXPECT_EQ(other->Cancel(), S_OK);
        }
        EXPECT_EQ(done->Release(), 0u);
        EXPECT_EQ(other->Release(), 0u);
    }
}

TEST_F(RequestConcurrency, CompletionsFromSeveralWorkersAtOnceEachReachTheirRequest) {
    Scenario().SetAnswer(2, 3, kAnswer, QvSim::Completion::OnDemand);
    const int n = 16;
    std::vector<ITSRequest*> requests;
    for (int i = 0; i < n; ++i) {
        ITSRequest* r = NewRequest(2, 3);
        // The targets are numbered 1 to 16, so a message tells by its lParam which request it
        // should belong to.
        QVP_NOTIFYPARAM target = Target(i + 1);
        ASSERT_EQ(r->Call(&target), S_OK);
        requests.push_back(r);
    }
    std::vector<DWORD> cookies = Sim()->PendingCookies();
    ASSERT_EQ((int)cookies.size(), n);
    std::vector<std::thread> workers;
    std::atomic<int> completed{0};
    // The cookie is captured by value, since each thread needs its own while the loop moves on.
    for (DWORD cookie : cookies)
        workers.emplace_back([&, cookie] {
            if (Sim()->Complete(cookie)) ++completed;
        });
    ASSERT_TRUE(qvhost::PumpUntil([&] { return host_->Count(kDoneMsg) == n; }, 10000));
    for (std::thread& t : workers) t.join();
    EXPECT_EQ(completed.load(), n);
    // One slot more than there are requests, so lParam can be used as the index directly; slot 0
    // stays unused. The range is checked with ASSERT before it is used.
    std::vector<int> seen(n + 1, 0);
    for (const qvhost::RecordedMessage& m : host_->Messages(kDoneMsg)) {
        ASSERT_GE(m.lParam, 1);
        ASSERT_LE(m.lParam, n);
        ++seen[m.lParam];
        // Number k belongs to requests[k - 1]; with lParam 1 the message must name the first
        // request.
        EXPECT_EQ(m.wParam, (WPARAM)requests[m.lParam - 1]);
        EXPECT_EQ(m.threadId, GetCurrentThreadId());
    }
    for (int i = 1; i <= n; ++i) EXPECT_EQ(seen[i], 1) << i;
    for (ITSRequest* r : requests) {
        EXPECT_FALSE(r->IsCalling());
        ITSResult* result = nullptr;
        EXPECT_TRUE(r->GetResult(&result));
        if (result) result->Release();
        EXPECT_EQ(r->Release(), 0u);
    }
}

TEST_F(RequestConcurrency, WorkerCompletionsWhileTheHostKeepsCalling) {
    // A delay of 1 ms lets the completion come close to the return of Call, and repeating it
    // varies which of the two is first.
    Scenario().SetAnswer(2, 3, kAnswer, QvSim::Completion::Worker, 1);
    ITSRequest* r = NewRequest(2, 3);
    QVP_NOTIFYPARAM target = Target();
    for (int i = 0; i < 50; ++i) {
        ASSERT_EQ(r->Call(&target), S_OK);
        // The same request is used again, so the previous call must have ended or the next one
        // would be refused with E_FAIL.
        ASSERT_TRUE(qvhost::PumpUntil([&] { return !r->IsCalling(); }));
    }
    EXPECT_EQ(host_->Count(kDoneMsg), 50);
    // After 50 rounds a reference lost or kept in any of them would show here as a count other
    // than 0.
    EXPECT_EQ(r->Release(), 0u);
}

}  // namespace
