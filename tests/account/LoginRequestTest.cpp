// The login, logout and password-change request exports, through the exports
// and the simulator's captured request documents.
#include <cstring>
#include <string>
#include <vector>

#include "QVPLogin.h"
#include "host/StubObjects.h"
#include "request/RequestTestUtil.h"

using qvframe::Joined;
using qvframe::MainLogLines;
using namespace qvreq;

namespace {

// N is deduced from the array, so a bare pointer won't compile here and the limit can't be given
// wrongly.
template <size_t N>
void Put(char (&field)[N], const char* text) {
    // Keeps one byte for the NUL: with a field of 4, "abcdef" is stored as "abc". Bytes after the
    // NUL keep their old content.
    size_t n = strnlen(text, N - 1);
    memcpy(field, text, n);
    field[n] = '\0';
}

// A host record whose last text is open: the fixed part, then room for that
// text, all zero.
template <class R>
class Record {
public:
    // The zero fill makes unset numbers 0 and unset texts empty, and it leaves a NUL after any
    // open text shorter than the extra room.
    explicit Record(size_t openRoom = 1024) : bytes_(sizeof(R) + openRoom, '\0') {}
    R* operator->() { return get(); }
    // The pointer stays valid while the Record lives, because nothing resizes the vector after
    // construction.
    R* get() { return reinterpret_cast<R*>(bytes_.data()); }
    R& operator*() { return *get(); }
    // Fills the record's first bytes, open text included, with c.
    void Fill(char c, size_t n) { memset(bytes_.data(), c, n); }

private:
    std::vector<char> bytes_;  // vector storage is aligned for the record
};

// Sets the fields that decide the form and the identity. Everything else, nEx0 included, stays
// zero until a test fills it in.
Record<QVP_LOGIN_INFO> Login(int bTS, int type, const char* bid, const char* id, const char* p2) {
    Record<QVP_LOGIN_INFO> r;
    r->bTS = bTS;
    r->nType = type;
    Put(r->szBID, bid);
    Put(r->szID, id);
    Put(r->szP2, p2);
    return r;
}

class LoginRequest : public RequestTest {
protected:
    // Sends the request synchronously and gives the document the simulator saw.
    std::string Sent(ITSRequest* r) {
        // Drops earlier captures, so that LastRequest can't return the document of a previous
        // send.
        Scenario().ClearRequests();
        // EXPECT is used because the fatal ASSERT forms of GoogleTest need a function that returns
        // void.
        EXPECT_TRUE(SUCCEEDED(r->GetData()));
        std::optional<QvSim::CapturedRequest> sent = Scenario().LastRequest();
        // The placeholder turns a missing request into a readable text mismatch instead of an
        // access to an empty optional.
        return sent ? sent->xml : std::string("<nothing sent>");
    }
    // Copies the numbered parameters into strings, so a test can compare them after the list is
    // released. A null entry becomes "<null>" and can be told from an empty text. No list gives an
    // empty vector.
    std::vector<std::string> Params(ITSRequest* r) {
        std::vector<std::string> out;
        ITSParam* p = nullptr;
        if (!r->GetParam(&p) || !p) return out;
        for (int i = 0; i < p->GetCount(); ++i) out.push_back(p->GetParam(i) ? p->GetParam(i) : "<null>");
        p->Release();
        return out;
    }
};

// Type 2 joins branch and password into P2 as B1-A9. The document must also escape <, & and > in
// P3, keep the blanks around P8 and carry the negative P4.
TEST_F(LoginRequest, LoginDocumentCarriesEveryParameterInPlace) {
    Record<QVP_LOGIN_INFO> r = Login(0, 2, "B1", "U1", "A9");
    Put(r->szP3, "p3 <&>");
    Put(r->szP6, "p6");
    Put(r->szP7, "p7");
    Put(r->szP8, " p8 ");
    // strcpy, not Put: szP9 is the record's open last text and may run past the fixed part into
    // the extra room.
    strcpy(r->szP9, "p9");
    r->nP4 = -4;
    r->nP5 = 55;
    // Any non-zero value should arrive as Ex0 = 1, so 7 is used here to show that the number
    // itself is not sent.
    r->nEx0 = 7;
    ITSRequest* req = nullptr;
    ASSERT_EQ(QVPRequest_Login(ts_, &req, r.get()), 1);
    ASSERT_NE(req, nullptr);
    // One reference belongs to the caller, so the single Release below is enough.
    EXPECT_EQ(RefCount(req), 1u);
    EXPECT_EQ(Sent(req),
              "<Request Cmd='1' SubCmd='3' UseCache='0' ExecDelayTime='0'><Parameters Count='10' ExCount='1'>"
              "<P0>2</P0><P1>U1</P1><P2>B1-A9</P2><P3>p3 &lt;&amp;&gt;</P3><P4>-4</P4><P5>55</P5><P6>p6</P6>"
              "<P7>p7</P7><P8> p8 </P8><P9>p9</P9><Ex0>1</Ex0></Parameters></Request>");
    req->Release();
    // A successful login must not write a log line.
    EXPECT_EQ(MainLogLines().size(), 0u) << Joined();
}

// bTS, type, bid and ex0 are inputs, while sub, p2 and ex are the values expected in the request.
struct FormCase {
    const char* name;
    int bTS;
    int type;
    const char* bid;
    int ex0;
    int sub;
    const char* p2;
    const char* ex;
};

// A bTS of 0 gives SubCmd 3, and 1 or 5 gives 6. Type 1 puts the branch before the password, while
// types 0 and 3 send the password alone, even when a branch is set as in the first row. An nEx0 of
// -1 counts as set.
TEST_F(LoginRequest, LoginFormBranchAndExFlag) {
    const FormCase cases[] = {
        {"platform form, no branch", 0, 0, "B1", 0, 3, "A9", "0"},
        {"any non-zero form flag", 5, 0, "", 1, 6, "A9", "1"},
        {"branch type 1", 1, 1, "B1", 0, 6, "B1-A9", "0"},
        {"type 3 ignores the branch", 0, 3, "", -1, 3, "A9", "1"},
    };
    for (const FormCase& c : cases) {
        // Names the row in a failure message, since all rows share the same checks.
        SCOPED_TRACE(c.name);
        Record<QVP_LOGIN_INFO> r = Login(c.bTS, c.type, c.bid, "U1", "A9");
        r->nEx0 = c.ex0;
        ITSRequest* req = nullptr;
        ASSERT_EQ(QVPRequest_Login(ts_, &req, r.get()), 1);
        int cmd = 0, sub = 0;
        req->GetCmd(&cmd, &sub);
        EXPECT_EQ(cmd, 1);
        EXPECT_EQ(sub, c.sub);
        std::vector<std::string> p = Params(req);
        ASSERT_EQ(p.size(), 10u);
        EXPECT_EQ(p[1], "U1");
        EXPECT_EQ(p[2], c.p2);
        // The Ex value is counted apart from the ten numbered parameters, so it needs the list
        // itself and not the Params helper. The list reference must be released too.
        ITSParam* list = nullptr;
        ASSERT_TRUE(req->GetParam(&list));
        EXPECT_EQ(list->GetExCount(), 1);
        EXPECT_STREQ(list->GetExParam(0), c.ex);
        list->Release();
        req->Release();
    }
}

// With bTS 1 the request is SubCmd 7 with two parameters, and szP2 is left out. With bTS 0 it is
// SubCmd 4 with three. At logout the branch is joined to the ID, not to P2.
TEST_F(LoginRequest, LogoutForms) {
    Record<QVP_LOGOUT_INFO> r;
    r->bTS = 1;
    r->nType = 1;
    Put(r->szBID, "B1");
    Put(r->szID, "U1");
    strcpy(r->szP2, "not sent");
    ITSRequest* req = nullptr;
    ASSERT_EQ(QVPRequest_Logout(ts_, &req, r.get()), 1);
    EXPECT_EQ(Sent(req),
              "<Request Cmd='1' SubCmd='7' UseCache='0' ExecDelayTime='0'><Parameters Count='2' ExCount='0'>"
              "<P0>1</P0><P1>B1-U1</P1></Parameters></Request>");
    req->Release();

    // The record is reused with its branch still set to B1. Type 0 must ignore it and send plain
    // U1.
    r->bTS = 0;
    r->nType = 0;
    strcpy(r->szP2, "P2");
    ASSERT_EQ(QVPRequest_Logout(ts_, &req, r.get()), 1);
    EXPECT_EQ(Sent(req),
              "<Request Cmd='1' SubCmd='4' UseCache='0' ExecDelayTime='0'><Parameters Count='3' ExCount='0'>"
              "<P0>0</P0><P1>U1</P1><P2>P2</P2></Parameters></Request>");
    req->Release();
}

// The branch is joined to the ID at P1 here, whereas login joins it to P2. The old and new
// passwords follow as separate parameters.
TEST_F(LoginRequest, ChangePwdDocument) {
    Record<QVP_CHANGEPWD_INFO> r;
    r->nType = 2;
    Put(r->szBID, "B7");
    Put(r->szID, "U1");
    Put(r->szP2, "old");
    strcpy(r->szP3, "new");
    ITSRequest* req = nullptr;
    ASSERT_EQ(QVPRequest_ChangePwd(ts_, &req, r.get()), 1);
    EXPECT_EQ(Sent(req),
              "<Request Cmd='1' SubCmd='5' UseCache='0' ExecDelayTime='0'><Parameters Count='4' ExCount='0'>"
              "<P0>2</P0><P1>B7-U1</P1><P2>old</P2><P3>new</P3></Parameters></Request>");
    req->Release();

    // Type 3 needs no branch: with szBID cleared, the request is still accepted and P1 is the bare
    // ID.
    r->nType = 3;
    memset(r->szBID, 0, sizeof r->szBID);
    ASSERT_EQ(QVPRequest_ChangePwd(ts_, &req, r.get()), 1);
    EXPECT_EQ(Params(req), (std::vector<std::string>{"3", "U1", "old", "new"}));
    req->Release();
}

// A text filling its whole width (no NUL) is read up to the width, never into
// the next field; the last text of each record is open and arrives whole.
TEST_F(LoginRequest, FullWidthTextsStayInTheirFieldAndOpenLastTextsArriveWhole) {
    // 300 characters is more than the 256 of the full-width fields and fits in the 1024 bytes of
    // extra room, so a cut at a field width would show.
    const std::string open(300, 'Z');
    Record<QVP_LOGIN_INFO> r = Login(0, 1, "", "", "");
    // memset leaves no NUL in the field. A reader that looked for one would run on into the next
    // field.
    memset(r->szBID, 'B', sizeof r->szBID);
    memset(r->szID, 'I', sizeof r->szID);
    memset(r->szP2, 'Q', sizeof r->szP2);
    memset(r->szP8, 'E', sizeof r->szP8);
    strcpy(r->szP9, open.c_str());
    ITSRequest* req = nullptr;
    ASSERT_EQ(QVPRequest_Login(ts_, &req, r.get()), 1);
    std::vector<std::string> p = Params(req);
    ASSERT_EQ(p.size(), 10u);
    EXPECT_EQ(p[1], std::string(256, 'I'));
    // 32 branch characters, the dash and 256 password characters make 289, so the joined text must
    // not be cut to the width of one field.
    EXPECT_EQ(p[2], std::string(32, 'B') + "-" + std::string(256, 'Q'));
    EXPECT_EQ(p[8], std::string(256, 'E'));
    EXPECT_EQ(p[9], open);
    req->Release();

    Record<QVP_LOGOUT_INFO> out;
    // bTS and nType are still 0 from the zero fill, so no branch is needed and P2 is sent.
    memset(out->szID, 'I', sizeof out->szID);
    strcpy(out->szP2, open.c_str());
    ASSERT_EQ(QVPRequest_Logout(ts_, &req, out.get()), 1);
    p = Params(req);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[1], std::string(256, 'I'));
    EXPECT_EQ(p[2], open);
    req->Release();

    // Every byte up to the open text's end filled; the record ends in a NUL.
    Record<QVP_CHANGEPWD_INFO> c;
    // Fills the fixed part plus 300 bytes of the room. The zero bytes after that end the open
    // text, so P3 should be exactly 300 long.
    c.Fill('X', sizeof(QVP_CHANGEPWD_INFO) + open.size());
    // The fill has overwritten nType as well. Setting it back to 0 keeps the branch out of P1.
    c->nType = 0;
    ASSERT_EQ(QVPRequest_ChangePwd(ts_, &req, c.get()), 1);
    p = Params(req);
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(p[1], std::string(256, 'X'));
    EXPECT_EQ(p[2], std::string(256, 'X'));
    EXPECT_EQ(p[3], std::string(open.size(), 'X'));
    req->Release();
}

// line is the complete log text expected for the row, and type decides whether a branch is
// required.
struct RefusalCase {
    const char* name;
    int which;  // 0 login, 1 logout, 2 password change
    int type;
    const char* bid;
    const char* id;
    const char* line;
};

// In the first row both ID and branch are missing and the ID is reported, which fixes the order of
// the two checks. Types 1 and 2 need a branch, and type 0 does not.
TEST_F(LoginRequest, MissingIdentityOrBranchIsRefusedWithItsLine) {
    const RefusalCase cases[] = {
        {"login without ID (branch empty too)", 0, 1, "", "", "QVPRequest_Login() missing ID."},
        {"login without branch", 0, 2, "", "U1", "QVPRequest_Login() missing BID."},
        {"logout without ID", 1, 0, "B1", "", "QVPRequest_Logout() missing ID."},
        {"logout without branch", 1, 1, "", "U1", "QVPRequest_Logout() missing BID."},
        {"password change without ID", 2, 0, "", "", "QVPRequest_ChangePwd() missing ID."},
        {"password change without branch", 2, 2, "", "U1", "QVPRequest_ChangePwd() missing BID."},
    };
    // Baseline for the leak check: after each refused call the module must hold as many locks as
    // before.
    const LONG locks = QvModuleLockCount();
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the lines of the previous row, because each row expects exactly one.
        QZLogClearCapture();
        // A marker that is never dereferenced. Finding it unchanged afterwards shows that a
        // refused call leaves the out pointer alone, which a null start value could not prove.
        ITSRequest* req = reinterpret_cast<ITSRequest*>(0x1234);
        // Starts at a value that differs from the expected 0, so the check below depends on a real
        // return.
        int rc = -1;
        if (c.which == 0) {
            Record<QVP_LOGIN_INFO> r = Login(0, c.type, c.bid, c.id, "SECRET-PW");
            rc = QVPRequest_Login(ts_, &req, r.get());
        } else if (c.which == 1) {
            Record<QVP_LOGOUT_INFO> r;
            r->nType = c.type;
            Put(r->szBID, c.bid);
            Put(r->szID, c.id);
            rc = QVPRequest_Logout(ts_, &req, r.get());
        } else {
            Record<QVP_CHANGEPWD_INFO> r;
            r->nType = c.type;
            Put(r->szBID, c.bid);
            Put(r->szID, c.id);
            Put(r->szP2, "SECRET-PW");
            rc = QVPRequest_ChangePwd(ts_, &req, r.get());
        }
        EXPECT_EQ(rc, 0);
        EXPECT_EQ(req, reinterpret_cast<ITSRequest*>(0x1234));
        std::vector<QZLogLine> lines = MainLogLines();
        ASSERT_EQ(lines.size(), 1u) << Joined();
        EXPECT_EQ(lines[0].level, 8);
        // The whole line is compared, so a password added to the message would fail the test.
        EXPECT_EQ(lines[0].text, c.line);
        // The request and its list are gone again.
        EXPECT_EQ(QvModuleLockCount(), locks);
    }
}

// The record is valid, so the failed allocation is the one reason for the refusal. 8007000E is
// E_OUTOFMEMORY, and the expected text includes the blank after it.
TEST_F(LoginRequest, FailedNewRequestLogsItsHresultAndCreatesNoList) {
    Record<QVP_LOGIN_INFO> r = Login(0, 0, "", "U1", "A9");
    ITSRequest* req = nullptr;
    const LONG locks = QvModuleLockCount();
    // Armed right before the call, so that the request object is the first allocation to fail.
    QvFailNextComAllocations(1);
    EXPECT_EQ(QVPRequest_Login(ts_, &req, r.get()), 0);
    EXPECT_EQ(req, nullptr);
    EXPECT_TRUE(qvframe::HasLine(8, "QVPRequest_Login() NewRequest Fail.  hr=8007000E ")) << Joined();
    EXPECT_EQ(QvModuleLockCount(), locks);
}

// Every export, each null argument: 0, nothing created, nothing logged.
TEST_F(LoginRequest, NullArgumentsOfEveryExport) {
    // All three records would be accepted as they are: type 0 needs no branch and the ID is set. A
    // result of 0 can then be blamed on the null argument.
    Record<QVP_LOGIN_INFO> loginRecord = Login(0, 0, "", "U1", "A9");
    QVP_LOGIN_INFO* login = loginRecord.get();
    Record<QVP_LOGOUT_INFO> logoutRecord;
    QVP_LOGOUT_INFO* logout = logoutRecord.get();
    Put(logout->szID, "U1");
    Record<QVP_CHANGEPWD_INFO> pwdRecord;
    QVP_CHANGEPWD_INFO* pwd = pwdRecord.get();
    Put(pwd->szID, "U1");
    ITSResult* generic = nullptr;
    // A real result object is needed for the rows in which just the out pointer is null.
    ASSERT_EQ(QVPCreateResult(1, 3, "<Result Code='0'><Data/></Result>", &generic), 1);
    // Comes after the setup, so that a line logged there isn't counted against the exports.
    QZLogClearCapture();

    ITSRequest* req = nullptr;
    ITSResultLogin* loginResult = nullptr;
    ITSResultChangePwd* pwdResult = nullptr;
    // The calls run while this array is being initialised, and the loop below merely compares the
    // stored results. The out pointers are therefore checked after all calls.
    struct Case {
        const char* name;
        int rc;
    } cases[] = {
        {"login, no object", QVPRequest_Login(nullptr, &req, login)},
        {"login, no out", QVPRequest_Login(ts_, nullptr, login)},
        {"login, no record", QVPRequest_Login(ts_, &req, nullptr)},
        {"logout, no object", QVPRequest_Logout(nullptr, &req, logout)},
        {"logout, no out", QVPRequest_Logout(ts_, nullptr, logout)},
        {"logout, no record", QVPRequest_Logout(ts_, &req, nullptr)},
        {"password, no object", QVPRequest_ChangePwd(nullptr, &req, pwd)},
        {"password, no out", QVPRequest_ChangePwd(ts_, nullptr, pwd)},
        {"password, no record", QVPRequest_ChangePwd(ts_, &req, nullptr)},
        {"login result, no result", QVPResult_Login(nullptr, &loginResult)},
        {"login result, no out", QVPResult_Login(generic, nullptr)},
        {"password result, no result", QVPResult_ChangePwd(nullptr, &pwdResult)},
        {"password result, no out", QVPResult_ChangePwd(generic, nullptr)},
    };
    for (const Case& c : cases) EXPECT_EQ(c.rc, 0) << c.name;
    EXPECT_EQ(req, nullptr);
    EXPECT_EQ(loginResult, nullptr);
    EXPECT_EQ(pwdResult, nullptr);
    EXPECT_TRUE(QZLogCaptured().empty()) << Joined();
    // Also makes sure that no refused call reached the simulator.
    EXPECT_EQ(Scenario().Requests().size(), 0u);
    generic->Release();
}

}  // namespace

namespace {

// A trading system whose NewRequest hands out a real request and then makes
// the next object creation fail: the export's parameter list.
struct ListFailingTS : qvhost::StubTSObject {
    // A borrowed pointer: no reference is taken, so the real object must outlive this one.
    ITSObject* real;
    explicit ListFailingTS(ITSObject* r) : real(r) {}
    // The failure is armed after the real call. Armed before it, the request itself would fail and
    // the list creation would never be reached.
    HRESULT STDMETHODCALLTYPE NewRequest(int cmd, int sub, ITSRequest** out) override {
        HRESULT hr = real->NewRequest(cmd, sub, out);
        QvFailNextComAllocations(1);
        return hr;
    }
    HRESULT STDMETHODCALLTYPE NewRequestX(int, int, const char*, ITSRequest**) override { return E_FAIL; }
    HRESULT STDMETHODCALLTYPE GetConfig(ITSConfig**) override { return E_FAIL; }
};

// Checks the clean-up between the two creations: the request already exists when the list fails,
// so the export has to release it and leave req null.
TEST_F(LoginRequest, FailedListCreationReleasesTheRequest) {
    ListFailingTS ts(ts_);
    // Taken once the wrapper exists, so the comparison at the end covers just what the export
    // creates.
    const LONG locks = QvModuleLockCount();
    Record<QVP_CHANGEPWD_INFO> r;
    Put(r->szID, "U1");
    ITSRequest* req = nullptr;
    EXPECT_EQ(QVPRequest_ChangePwd(&ts, &req, r.get()), 0);
    EXPECT_EQ(req, nullptr);
    std::vector<QZLogLine> lines = MainLogLines();
    // The creation export's own line, then the frame's.
    ASSERT_EQ(lines.size(), 2u) << Joined();
    EXPECT_EQ(lines[1].text, "QVPRequest_ChangePwd() QVPCreateTSParam Fail.");
    EXPECT_EQ(QvModuleLockCount(), locks);
}

}  // namespace
