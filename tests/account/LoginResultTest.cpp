// The login and password-change results, through the request path and the
// result exports.
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "QVPLogin.h"
#include "request/RequestTestUtil.h"
#include "host/XmlTextAsRead.h"

using qvframe::CountLines;
using qvframe::HasLine;
using qvframe::Joined;
using qvframe::MainLogLines;
using namespace qvreq;

namespace {

// Reads the whole fixture into memory. A file that cannot be opened yields an empty string and
// raises nothing here, so the failure first shows in the test that uses the text.
std::string Fixture(const char* name) {
    std::ifstream in(std::string(QV_FIXTURES_DIR) + "/account/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A login answer whose Info/Data holds `data` (attributes, then children).
std::string Answer(const std::string& dataAttrs, const std::string& children) {
    // The ServerTime written here sits in the outer Data and does not stand in for the one a login
    // needs among `children`: the "no ServerTime" case below is refused although this one is
    // present. Empty `dataAttrs` still leave a well-formed tag.
    return "<Result Code='0'><Data><ServerTime>20260105-093000</ServerTime><Info><Data " + dataAttrs + ">" +
           children + "</Data></Info></Data></Result>";
}

// The children a login with Code 0 needs: a time, a user ID, one account and an empty TDate.
// Refusal cases built on it therefore fail for the defect they name and not for a missing element.
const char kTrade[] =
    "<ServerTime>20260105-093000</ServerTime><Trade UID='U1'><Account Type='1' ID='A1'/><TDate/></Trade>";

// Keeps the low byte of each wide character, which is enough for the ASCII texts compared here. A
// null BSTR and an empty one both give "", so a test that must tell them apart checks the pointer
// itself.
std::string ToNarrow(BSTR b) {
    std::string s;
    if (b)
        for (UINT i = 0; i < SysStringLen(b); ++i) s += (char)b[i];
    return s;
}

// Shared path for the login tests: Generic sends a request through the simulator and Login turns
// its result into the typed one. Both hand over a reference that the caller must release, and both
// give nullptr when a step is refused.
class LoginResult : public RequestTest {
protected:
    // Logs in with the answer through the simulator and gives the generic result.
    ITSResult* Generic(const std::string& answer, int bTS = 0) {
        // The subcommand has to agree with the bTS flag set in the record below, 6 for the
        // trading-system form and 3 otherwise. Inline completion matters because GetResult follows
        // GetData with no wait between them.
        Scenario().SetAnswer(1, bTS ? 6 : 3, answer, QvSim::Completion::Inline);
        // The last text is open: the record gets room for it, all zero.
        std::vector<char> bytes(sizeof(QVP_LOGIN_INFO) + 256, '\0');
        QVP_LOGIN_INFO& r = *reinterpret_cast<QVP_LOGIN_INFO*>(bytes.data());
        r.bTS = bTS;
        strcpy(r.szID, "U1");
        // The SECRET prefix is a marker: SecretsReachNoLog searches the captured logs for it, so
        // this value must keep it.
        strcpy(r.szP2, "SECRET-PASSWORD");
        ITSRequest* req = nullptr;
        if (!QVPRequest_Login(ts_, &req, &r)) return nullptr;
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be
        // used in a function that returns a pointer.
        EXPECT_TRUE(SUCCEEDED(req->GetData()));
        ITSResult* result = nullptr;
        req->GetResult(&result);
        // The request goes away before its result is used, so the result has to stand on a
        // reference of its own.
        req->Release();
        return result;
    }
    ITSResultLogin* Login(const std::string& answer, int bTS = 0) {
        ITSResult* generic = Generic(answer, bTS);
        if (!generic) return nullptr;
        ITSResultLogin* out = nullptr;
        // The return code is not looked at: a refusal leaves the out pointer as it was, so `out`
        // stays nullptr and that tells the caller. The generic result is released in both
        // outcomes, and the typed one must outlive it.
        QVPResult_Login(generic, &out);
        generic->Release();
        return out;
    }
    // Every captured line of both logs.
    std::string AllLogText() {
        std::string s;
        for (const QZLogLine& l : QZLogCaptured()) s += l.text + "\n";
        return s;
    }
};

// Takes one rich answer through request, generic result and typed result, then checks each group
// of getters. The order of the calls matters in the CA part, where a counting call changes what a
// later argument means.
TEST_F(LoginResult, FullAnswerReadBackFieldByField) {
    ITSResultLogin* r = Login(Fixture("login_full.xml"));
    ASSERT_NE(r, nullptr) << Joined();
    EXPECT_EQ(r->GetCode(), 0);
    // Answer times are read as UTC+8: 20260105-093000 is 01:30 UTC on that day, which is
    // 1767576600. The result does not depend on the time zone of the machine running the test.
    EXPECT_EQ(r->GetServerTime(), 1767576600);
    EXPECT_STREQ(r->GetErrCode(), "");
    EXPECT_STREQ(r->GetUID(), "A123456789");
    EXPECT_STREQ(r->GetDispUID(), "Sim User");
    EXPECT_STREQ(r->GetAuthKey(), "SECRET-AUTHKEY");
    EXPECT_STREQ(r->GetF01(), "y");
    EXPECT_STREQ(r->GetBirthdayFlag(), "1");
    EXPECT_EQ(r->IsTest(), 0);  // lower-case y is no test login
    EXPECT_STREQ(r->GetDataXML(), "");

    // Data-service block and its maps.
    const NolAccInfo* nol = r->GetNolAccInfo();
    ASSERT_NE(nol, nullptr);
    EXPECT_STREQ(nol->szExch, "TSE;OTC");
    EXPECT_STREQ(nol->szVXKey, "SECRET-VXKEY");
    EXPECT_STREQ(nol->szHTMLServer, "10.1.0.1");
    EXPECT_STREQ(nol->szRTServerPull, "10.1.0.4");
    EXPECT_EQ(nol->nRTPort, 9001);
    EXPECT_STREQ(nol->szSysMsgSeq, "1234567");  // cut to its 8-byte field
    EXPECT_STREQ(nol->szServerTime, "20260105-093000");
    EXPECT_STREQ(nol->szExchKeyTitle, "Title");
    EXPECT_STREQ(nol->szOfflineStart, "");  // offline fields only with a failed code
    // The map members inside the record are compared as raw bytes and must stay zero. Callers
    // reach the maps through GetHelpPathMap and GetServerV2Map, checked next.
    for (BYTE b : nol->mapHelpPath) EXPECT_EQ(b, 0);
    for (BYTE b : nol->mapServerV2) EXPECT_EQ(b, 0);
    const CMapStringToString* help = r->GetHelpPathMap();
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->GetCount(), 2);
    CString v;
    ASSERT_TRUE(help->Lookup("A1", v));
    EXPECT_STREQ(v, "http://h/1b");
    EXPECT_FALSE(help->Lookup("A3", v));
    const CMapStringToString* v2 = r->GetServerV2Map();
    ASSERT_NE(v2, nullptr);
    EXPECT_EQ(v2->GetCount(), 2);
    ASSERT_TRUE(v2->Lookup("RTPortV2", v));
    EXPECT_STREQ(v, "9002");
    EXPECT_FALSE(v2->Lookup("ServerGroup", v));

    // Authorisations: the item without StartDate is dropped and its place reused.
    int n = -1;
    // Returns the first element of an array and writes its length to `n`. Two items remain here,
    // and the fields of the dropped one must not show through in the element that took its place.
    AuthItem* exch = r->GetAuthInfo(0, &n);
    ASSERT_NE(exch, nullptr);
    ASSERT_EQ(n, 2);
    EXPECT_STREQ(exch[0].szID, "TSE");
    EXPECT_EQ(exch[0].bValid, 1);
    EXPECT_STREQ(exch[0].szExchTitle, "Taiwan");
    EXPECT_STREQ(exch[0].szUS_RT_SIGN, "R");
    EXPECT_STREQ(exch[1].szID, "OTC");
    EXPECT_EQ(exch[1].bValid, 0);
    EXPECT_STREQ(exch[1].szSubstitute, "");
    // Resetting `n` to -1 separates two kinds of nullptr: block 1 exists but is empty and writes
    // 0, while block 2 does not exist and leaves -1. Without an address for the count even block 0
    // gives nullptr.
    n = -1;
    EXPECT_EQ(r->GetAuthInfo(1, &n), nullptr);  // a block with no items
    EXPECT_EQ(n, 0);
    n = -1;
    EXPECT_EQ(r->GetAuthInfo(2, &n), nullptr);
    EXPECT_EQ(n, -1);
    EXPECT_EQ(r->GetAuthInfo(0, nullptr), nullptr);

    // Accounts: normal, failed, (no Type: dropped), (no ID: dropped), normal.
    ASSERT_EQ(r->GetAccountCount(), 3);
    // Valid indexes run from 0 to count - 1. With three accounts both 3 and -1 give nullptr
    // instead of reading outside the list.
    EXPECT_EQ(r->GetAccount(3), nullptr);
    EXPECT_EQ(r->GetAccount(-1), nullptr);
    const AccInfo* a = r->GetAccount(0);
    EXPECT_EQ(a->nType, 1);
    EXPECT_STREQ(a->szID, "9801-0012345");
    EXPECT_STREQ(a->szSFID, "9801");
    EXPECT_STREQ(a->szMaster, "Y");
    EXPECT_STREQ(a->szDispID, "Main");
    EXPECT_STREQ(a->szKey, "SECRET-ACCKEY");
    EXPECT_STREQ(a->szMsgKey, "SECRET-MSGKEY");
    EXPECT_EQ(a->nChangePassword, 1);
    EXPECT_EQ(a->nACCFlag, 3);
    EXPECT_EQ(a->nSettleType, 2);
    EXPECT_STREQ(a->szSSID, "S1");
    EXPECT_EQ(a->bWithdrawApply, 1);
    EXPECT_EQ(a->nCredit, 1);
    EXPECT_EQ(a->nIOrder, 1);
    EXPECT_STREQ(a->szMsgServerIP, "10.0.0.1");
    EXPECT_EQ(a->nMsgServerPort, 7001);
    EXPECT_STREQ(a->szMsgID, "M1");
    EXPECT_STREQ(a->szMsgServerName, "Msg One");
    EXPECT_STREQ(a->szUID, "A123456789");
    EXPECT_STREQ(a->szUID2, "A123456789");
    EXPECT_STREQ(a->szDispUID, "Sim User");
    EXPECT_EQ(a->bF01, 1);
    EXPECT_EQ(a->bCustomAuth, 0);
    EXPECT_EQ(a->bPasteAuth, 1);
    EXPECT_EQ(a->nDiverseAuth, 2);
    // A failed account keeps its place in the list, so indexes count it too. It carries the error,
    // type, SSID and user ID, but its own ID stays empty; callers have to look at nErrCode before
    // using it.
    const AccInfo* failed = r->GetAccount(1);
    EXPECT_EQ(failed->nType, 2);
    EXPECT_EQ(failed->nErrCode, 5);
    EXPECT_STREQ(failed->szErrDesc, "Account locked");
    EXPECT_STREQ(failed->szID, "");
    EXPECT_STREQ(failed->szSSID, "S2");
    EXPECT_STREQ(failed->szUID, "A123456789");
    EXPECT_STREQ(failed->szUID2, "");
    // With a message port but no server address the record shows port 0, although the library call
    // checked below still receives the port text "7005".
    const AccInfo* portOnly = r->GetAccount(2);
    EXPECT_STREQ(portOnly->szMsgServerIP, "");
    EXPECT_EQ(portOnly->nMsgServerPort, 0);
    EXPECT_TRUE(HasLine(8, "CResultLogin::ParseAccount() missing Type attribute.")) << Joined();
    EXPECT_TRUE(HasLine(8, "CResultLogin::ParseAccount() missing ID attribute.")) << Joined();

    // The servers of each normal account went to the trading-object library, whole.
    std::vector<QvSim::MultiServerCall> calls = Scenario().MultiServerCalls();
    // Two calls for three accounts, because the failed one sends none. The account record holds
    // just the first entry of a list, port 7001 out of "7001;7002", while the library gets the
    // full text.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].tsID, "SIM01");
    EXPECT_EQ(calls[0].accountID, "9801-0012345");
    EXPECT_EQ(calls[0].msgServerIP, "10.0.0.1;10.0.0.2");
    EXPECT_EQ(calls[0].msgServerPort, "7001;7002");
    EXPECT_EQ(calls[0].stockServer, "10.3.0.1:8001");
    EXPECT_EQ(calls[0].stockServerForTrade, "10.3.0.1:8002");
    EXPECT_EQ(calls[0].hkStockServer, "10.3.0.1:8101");
    EXPECT_EQ(calls[0].hkStockServerForTrade, "10.3.0.1:8102");
    EXPECT_EQ(calls[1].accountID, "9801-0099999");
    EXPECT_EQ(calls[1].msgServerIP, "");
    EXPECT_EQ(calls[1].msgServerPort, "7005");

    // Trade dates: key 1 malformed, key 6 keeps kind 0, HK TT 3 under 103.
    std::map<int, QVP_TDATE_REC> dates;
    POSITION pos = r->GetTDateStartPosition();
    ASSERT_NE(pos, nullptr);
    // GetNextTDate returns the current record and moves `pos` on, leaving it null after the last
    // entry, which ends the loop. The fatal check on `rec` stops the test if a position yields no
    // record.
    while (pos) {
        int key = -1;
        QVP_TDATE_REC* rec = r->GetNextTDate(pos, &key);
        ASSERT_NE(rec, nullptr);
        dates[key] = *rec;
    }
    ASSERT_EQ(dates.size(), 4u);
    // Checked before the lookups below because operator[] on a map inserts a zeroed record for a
    // missing key, which would hide the absence behind misleading value failures.
    ASSERT_TRUE(dates.count(0) && dates.count(3) && dates.count(6) && dates.count(103));
    EXPECT_EQ(dates[0].nTDate, 20260105);
    EXPECT_EQ(dates[0].nState, 1);
    // Also read as UTC+8: 1767591000 is four hours after the 09:30 server time, so 13:30. The
    // value for key 3 is 13:45 and the one for key 103 is 16:00 on the same day.
    EXPECT_EQ(dates[0].tTimeNext, 1767591000);
    EXPECT_EQ(dates[0].nTDateNext, 20260106);
    EXPECT_EQ(dates[0].nStateNext, 0);
    EXPECT_EQ(dates[0].nTDateLast, 20260102);
    EXPECT_EQ(dates[0].nKind, 1);
    EXPECT_EQ(dates[3].nKind, 2);
    EXPECT_EQ(dates[3].nStateNext, 3);
    EXPECT_EQ(dates[3].tTimeNext, 1767591900);
    EXPECT_EQ(dates[6].nKind, 0);
    EXPECT_EQ(dates[103].nKind, 3);
    EXPECT_EQ(dates[103].tTimeNext, 1767600000);
    // A malformed trade date costs just its own entry: the line is logged with its key and the
    // login still succeeds with the remaining dates.
    EXPECT_TRUE(HasLine(8, "CResultLogin::ParseResult() ParseTDate fail. [1]")) << Joined();

    // CA blocks by type until GetCACount, then the list by index.
    CAInfo* ca1 = r->GetCAInfo(1);
    ASSERT_NE(ca1, nullptr);
    EXPECT_EQ(ca1->nType, 1);
    EXPECT_EQ(ca1->bVerifyCA, 1);
    EXPECT_STREQ(ca1->szSSID, "C1");
    EXPECT_STREQ(ca1->szCLSID, "SIM.CA");
    EXPECT_STREQ(ca1->szCAKey, "SECRET-CAKEY");
    EXPECT_EQ(ca1->nCAStatus, 2);
    EXPECT_STREQ(ca1->szCAKind, "SIM");
    EXPECT_EQ(ca1->nCAFlag, 4);
    CAInfo* ca2 = r->GetCAInfo(2);
    ASSERT_NE(ca2, nullptr);
    EXPECT_STREQ(ca2->szSSID, "C2a");
    EXPECT_EQ(ca2->nCAStatus, -1);
    EXPECT_EQ(ca2->nCAFlag, 0);
    EXPECT_EQ(r->GetCAInfo(3), nullptr);
    EXPECT_EQ(r->GetCAInfo(4), nullptr);
    // This call switches the meaning of the argument, so it must stay after the lookups by type.
    // Before it, 1 means type 1 and gives C1; after it, 1 is a zero-based index and gives C2a.
    // Type 2 gave the first of its two blocks, and C2b can be reached by index.
    EXPECT_EQ(r->GetCACount(), 3);
    ASSERT_NE(r->GetCAInfo(1), nullptr);
    EXPECT_STREQ(r->GetCAInfo(1)->szSSID, "C2a");
    EXPECT_STREQ(r->GetCAInfo(2)->szSSID, "C2b");
    EXPECT_STREQ(r->GetCAInfo(2)->szInitSignString, "sign me");
    EXPECT_EQ(r->GetCAInfo(3), nullptr);

    // The free-form XML, as new BSTR copies.
    BSTR b = nullptr;
    // The same pointer is both written and returned, so there is one string to free, not two.
    BSTR got = r->GetExtra(&b);
    EXPECT_EQ(got, b);
    // The exact text is compared only where kXmlTextAsRead holds. The call, the pointer checks and
    // the freeing run either way.
    if (kXmlTextAsRead) {
        EXPECT_EQ(ToNarrow(b), "<Extra><Note>x</Note></Extra>");
    }
    SysFreeString(b);
    b = nullptr;
    got = r->GetUserExtra(&b);
    ASSERT_NE(got, nullptr);  // missing element: an empty copy, not null
    EXPECT_EQ(SysStringLen(b), 0u);
    SysFreeString(b);
    r->GetTradeExtra(&b);
    if (kXmlTextAsRead) {
        EXPECT_EQ(ToNarrow(b), "<TradeExtra><Level>1</Level></TradeExtra>");
    }
    SysFreeString(b);
    // The missing UserExtra is reported once at level 16 and does not fail the login. Extra is
    // present, so its matching line must not appear.
    EXPECT_EQ(CountLines(16, "CResultLogin::ParseUserExtra() missing UserExtra node."), 1) << Joined();
    EXPECT_EQ(CountLines(16, "CResultLogin::ParseExtra() missing Extra node."), 0);

    r->Release();
}

// Covers the arguments a caller may get wrong. `key` starts at 77 so that a write on a failing
// path would be seen.
TEST_F(LoginResult, NullOutPointersAndPositionsWriteNothing) {
    ITSResultLogin* r = Login(Fixture("login_full.xml"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetExtra(nullptr), nullptr);
    EXPECT_EQ(r->GetUserExtra(nullptr), nullptr);
    EXPECT_EQ(r->GetTradeExtra(nullptr), nullptr);
    POSITION pos = nullptr;
    int key = 77;
    EXPECT_EQ(r->GetNextTDate(pos, &key), nullptr);
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(key, 77);
    // A position that names no entry.
    POSITION stale = (POSITION)(uintptr_t)5000;
    EXPECT_EQ(r->GetNextTDate(stale, &key), nullptr);
    EXPECT_EQ(key, 77);
    // No key address: the record still comes and the position moves on.
    pos = r->GetTDateStartPosition();
    EXPECT_NE(r->GetNextTDate(pos, nullptr), nullptr);
    // Still non-null after one step because this fixture holds four usable dates.
    EXPECT_NE(pos, nullptr);
    r->Release();
}

// The same fixture as the full test, requested with bTS set. The data-service block and the
// authorisations are in the answer but are left unread, so their getters give nullptr and `n`
// keeps its -1, while the accounts are parsed as usual.
TEST_F(LoginResult, TradingSystemFormReadsNoDataServiceOrAuthorisations) {
    ITSResultLogin* r = Login(Fixture("login_full.xml"), 1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetNolAccInfo(), nullptr);
    EXPECT_EQ(r->GetHelpPathMap(), nullptr);
    int n = -1;
    EXPECT_EQ(r->GetAuthInfo(0, &n), nullptr);
    EXPECT_EQ(n, -1);
    EXPECT_EQ(r->GetAccountCount(), 3);
    r->Release();
}

TEST_F(LoginResult, QueryInterfaceAnswersItsOwnIidAndIUnknownOnly) {
    ITSResultLogin* r = Login(Fixture("login_full.xml"));
    ASSERT_NE(r, nullptr);
    void* p = nullptr;
    EXPECT_EQ(r->QueryInterface(IID_ITSResultLogin, &p), S_OK);
    EXPECT_EQ(p, (void*)r);
    void* u = nullptr;
    EXPECT_EQ(r->QueryInterface(IID_IUnknown, &u), S_OK);
    EXPECT_EQ(u, (void*)r);
    // One reference from Login plus one for each successful QueryInterface. The two releases that
    // follow pay for `p` and `u`, leaving the original for the final Release, which must return 0.
    EXPECT_EQ(RefCount(r), 3u);
    r->Release();
    r->Release();
    // A non-null starting value shows that a refused interface clears the out pointer and does not
    // leave it untouched.
    p = (void*)1;
    EXPECT_EQ(r->QueryInterface(IID_ITSResult, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(r->QueryInterface(IID_ITSResultChangePwd, &p), E_NOINTERFACE);
    EXPECT_EQ(r->QueryInterface(IID_ITSResultLogin, nullptr), E_POINTER);
    EXPECT_EQ(r->Release(), 0u);

    ITSResult* generic = nullptr;
    // Builds a generic result straight from a command pair and XML text, with no request or
    // simulator. Pair 1/5 is the password change.
    ASSERT_EQ(QVPCreateResult(1, 5, Answer("Code='0'", "").c_str(), &generic), 1);
    ITSResultChangePwd* pwd = nullptr;
    ASSERT_EQ(QVPResult_ChangePwd(generic, &pwd), 1);
    generic->Release();
    EXPECT_EQ(pwd->QueryInterface(IID_ITSResultChangePwd, &p), S_OK);
    EXPECT_EQ(p, (void*)pwd);
    pwd->Release();
    EXPECT_EQ(pwd->QueryInterface(IID_ITSResultLogin, &p), E_NOINTERFACE);
    EXPECT_EQ(pwd->Release(), 0u);
}

struct FailCase {
    const char* name;
    int cmd, sub;
    std::string answer;
    std::vector<std::string> lines;  // the level-8 lines, in order
};

// Answers that the login result refuses: the class's line, then the frame's,
// no object, and the out pointer untouched.
TEST_F(LoginResult, RefusedAnswersGiveTheFramesTwoLines) {
    // The comparison is exact, so the double space and the trailing space belong to the expected
    // text. hr prints as zero in each of these refusals.
    const std::string initFail = "QVPResult_Login() CResultLogin::Init() Fail.  hr=00000000 ";
    // The number of lines depends on the depth of the failure. A bad ServerTime logs just the
    // frame's line, a missing Code adds one from ParseResult, and a missing Trade or UID gives
    // three: ParseTradeInfo, ParseResult, then the frame. Pairs 1/3 and 1/6 are both valid logins.
    const FailCase cases[] = {
        {"answer code not 0", 1, 3, "<Result Code='3'><Data/></Result>",
         {"CResultLogin::Init() Result was failed.", initFail}},
        {"another command pair", 1, 5, Answer("Code='0'", kTrade),
         {"CResultLogin::Init() Invalid CmdID.", initFail}},
        {"no Info", 1, 3, "<Result Code='0'><Data/></Result>", {"CResultLogin::Init() Load Info fail.", initFail}},
        {"no Data in Info", 1, 6, "<Result Code='0'><Data><Info><Other/></Info></Data></Result>",
         {"CResultLogin::Init() Load Info no data node.", initFail}},
        {"no Code", 1, 3, Answer("", kTrade), {"CResultLogin::ParseResult() Get Code fail.", initFail}},
        {"malformed Code", 1, 3, Answer("Code='zero'", kTrade),
         {"CResultLogin::ParseResult() Get Code fail.", initFail}},
        {"no ServerTime", 1, 6, Answer("Code='0'", "<Trade UID='U1'/>"), {initFail}},
        {"malformed ServerTime", 1, 6, Answer("Code='0'", "<ServerTime>2026-01-05</ServerTime><Trade UID='U1'/>"),
         {initFail}},
        {"no Trade", 1, 6, Answer("Code='0'", "<ServerTime>20260105-093000</ServerTime>"),
         {"CResultLogin::ParseTradeInfo() missing Trade node.", "CResultLogin::ParseResult() ParseTradeInfo fail.",
          initFail}},
        {"no UID", 1, 6, Answer("Code='0'", "<ServerTime>20260105-093000</ServerTime><Trade AuthKey='SECRET-K'/>"),
         {"CResultLogin::ParseTradeInfo() missing UID attribute.",
          "CResultLogin::ParseResult() ParseTradeInfo fail.", initFail}},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.name);
        ITSResult* generic = nullptr;
        // Creating the generic result succeeds even for an answer with code 3 or missing elements;
        // the refusal belongs to QVPResult_Login. The capture is cleared afterwards so that lines
        // from this step are not counted.
        ASSERT_EQ(QVPCreateResult(c.cmd, c.sub, c.answer.c_str(), &generic), 1);
        QZLogClearCapture();
        // Taken while the generic result is alive, so an equal count after the call means the
        // half-built login object was destroyed.
        const LONG locks = QvModuleLockCount();
        // A marker address that is compared and not followed. A null start could not tell
        // "untouched" from "set to null".
        ITSResultLogin* out = reinterpret_cast<ITSResultLogin*>(0x55);
        EXPECT_EQ(QVPResult_Login(generic, &out), 0);
        EXPECT_EQ(out, reinterpret_cast<ITSResultLogin*>(0x55));
        EXPECT_EQ(QvModuleLockCount(), locks);
        std::vector<std::string> got;
        for (const QZLogLine& l : MainLogLines())
            if (l.level == 8) got.push_back(l.text);
        EXPECT_EQ(got, c.lines) << Joined();
        generic->Release();
    }
}

TEST_F(LoginResult, FailedCodeKeepsErrorOfflineAndForCode17TheDataXml) {
    // Holds a complete time and Trade besides the error texts, so the zero account count and zero
    // server time below show that a failed code stops the parse before them.
    const std::string offline =
        "<Error><ErrCode>E17</ErrCode><Desc>Confirm first</Desc></Error>"
        "<Offline><StartTime>0123456789012345678901234567890123456789</StartTime><EndTime>end</EndTime>"
        "<Desc>d</Desc></Offline>" +
        std::string(kTrade);
    ITSResultLogin* r = Login(Answer("Code='17'", offline));
    ASSERT_NE(r, nullptr) << Joined();
    EXPECT_EQ(r->GetCode(), 17);
    EXPECT_STREQ(r->GetErrCode(), "E17");
    EXPECT_STREQ(r->GetErrDesc(), "Confirm first");
    EXPECT_EQ(r->GetAccountCount(), 0);
    EXPECT_EQ(r->GetServerTime(), 0);
    if (kXmlTextAsRead) {
        // rfind with position 0 works as a starts-with test. The double quotes around 17 show that
        // the text is written out from the parsed node, as the answer itself used single quotes.
        EXPECT_EQ(std::string(r->GetDataXML()).rfind("<Data Code=\"17\"><Error>", 0), 0u) << r->GetDataXML();
    }
    const NolAccInfo* nol = r->GetNolAccInfo();
    ASSERT_NE(nol, nullptr);
    // The 40 characters sent are cut to 31, leaving room for the terminator.
    EXPECT_STREQ(nol->szOfflineStart, "0123456789012345678901234567890");
    EXPECT_STREQ(nol->szOfflineEnd, "end");
    EXPECT_STREQ(nol->szExch, "");
    EXPECT_EQ(CountLines(64, "CResultLogin::ParseResult() Code is not ZERO."), 1);
    r->Release();

    // The same children with another failed code: an empty DataXML here ties the kept XML to code
    // 17 and not to failure in general.
    r = Login(Answer("Code='3'", offline));
    ASSERT_NE(r, nullptr);
    EXPECT_STREQ(r->GetDataXML(), "");
    r->Release();
}

// A test login skips accounts and CA blocks even when the answer holds them. "Yes" starts with Y
// but still counts as a normal login, so the whole value is compared and not its first letter.
TEST_F(LoginResult, TestLoginOnlyForTheSingleUpperCaseY) {
    const struct {
        const char* isTest;
        int flag;
        int accounts;
    } cases[] = {{"Y", 1, 0}, {"y", 0, 1}, {"Yes", 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isTest);
        // The TDate element is needed for the normal cases: without it no CA would be read and the
        // GetCAInfo check would fail for "y" and "Yes".
        std::string data = std::string("<ServerTime>20260105-093000</ServerTime><Trade UID='U1' IsTest='") +
                           c.isTest +
                           "'><Account Type='1' ID='A1'/><TDate><Group Type='TSE'/></TDate><CA Type='1'/></Trade>";
        ITSResultLogin* r = Login(Answer("Code='0'", data));
        ASSERT_NE(r, nullptr) << Joined();
        EXPECT_EQ(r->IsTest(), c.flag);
        EXPECT_EQ(r->GetAccountCount(), c.accounts);
        EXPECT_EQ(r->GetCAInfo(1) != nullptr, c.flag == 0);
        r->Release();
    }
}

// Repeated single elements: the first counts. Without TDate no CA is read.
TEST_F(LoginResult, RepeatedElementsAndNoTradeDates) {
    std::string data =
        "<ServerTime>20260105-093000</ServerTime><ServerTime>20270101-000000</ServerTime>"
        "<Trade UID='U1'><Account Type='1' ID='A1'/><CA Type='1'/><TradeExtra/></Trade>"
        "<Trade UID='U2'><Account Type='1' ID='B1'/><Account Type='1' ID='B2'/></Trade>";
    ITSResultLogin* r = Login(Answer("Code='0'", data), 1);
    ASSERT_NE(r, nullptr) << Joined();
    EXPECT_EQ(r->GetServerTime(), 1767576600);
    EXPECT_STREQ(r->GetUID(), "U1");
    // The second Trade has two accounts, so the count tells the outcomes apart: first wins gives
    // 1, last wins would give 2 and merging would give 3.
    ASSERT_EQ(r->GetAccountCount(), 1);
    EXPECT_STREQ(r->GetAccount(0)->szID, "A1");
    EXPECT_EQ(r->GetCAInfo(1), nullptr);
    EXPECT_EQ(r->GetCACount(), 0);
    // With no dates the start position is null, so a loop like the one in the full test runs zero
    // times.
    EXPECT_EQ(r->GetTDateStartPosition(), nullptr);
    BSTR b = nullptr;
    r->GetTradeExtra(&b);
    // The text given for such an element includes its own tag, so a length of 0 means that
    // TradeExtra was not read, although the answer has one.
    EXPECT_EQ(SysStringLen(b), 0u);
    SysFreeString(b);
    r->Release();
}

// No password, key or signature text from the record or the answer reaches a
// log, on the way in or on any failure.
TEST_F(LoginResult, SecretsReachNoLog) {
    QZLogClearCapture();
    ITSResultLogin* r = Login(Fixture("login_full.xml"));
    ASSERT_NE(r, nullptr);
    r->Release();
    // Broken answers carrying the same secrets.
    std::string full = Fixture("login_full.xml");
    std::string noUid = full;
    // 16 is the length of the searched text: five characters up to the opening quote, ten of the
    // ID and the closing quote. If the fixture changes and the text is gone, replace throws
    // out_of_range and does not quietly test an intact answer.
    noUid.replace(noUid.find("UID='A123456789'"), 16, "XID='1'");
    EXPECT_EQ(Login(noUid), nullptr);
    // Half the text is no longer well-formed XML. Login gives nullptr whichever stage refuses it.
    std::string badXml = full.substr(0, full.size() / 2);
    EXPECT_EQ(Login(badXml), nullptr);
    std::string text = AllLogText();
    // An empty capture would pass the search below without proving anything, so it is ruled out
    // first. The search covers both logs at every captured level.
    EXPECT_FALSE(text.empty());
    for (const char* secret : {"SECRET", "A123456789"})
        EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in:\n" << text;
}

// Sets no answer, so the simulator's default scenario replies. Generic cannot be used because it
// installs an answer of its own; the zeroed record also means bTS 0 and an empty password.
TEST_F(LoginResult, DefaultScenarioLogsIn) {
    std::vector<char> bytes(sizeof(QVP_LOGIN_INFO) + 256, '\0');
    QVP_LOGIN_INFO& rec = *reinterpret_cast<QVP_LOGIN_INFO*>(bytes.data());
    strcpy(rec.szID, "U1");
    ITSRequest* req = nullptr;
    ASSERT_EQ(QVPRequest_Login(ts_, &req, &rec), 1);
    ASSERT_TRUE(SUCCEEDED(req->GetData()));
    ITSResult* result = nullptr;
    ASSERT_TRUE(req->GetResult(&result));
    req->Release();
    ITSResultLogin* r = nullptr;
    ASSERT_EQ(QVPResult_Login(result, &r), 1) << Joined();
    result->Release();
    EXPECT_EQ(r->GetAccountCount(), 1);
    EXPECT_STREQ(r->GetAccount(0)->szMsgServerIP, "127.0.0.1");
    r->Release();
}

// ---- password change ----

struct PwdCase {
    const char* name;
    int cmd, sub;
    std::string answer;
    int rc;
    int code;
    const char* errCode;
    const char* errDesc;
    std::vector<std::string> lines;  // every line, "level text"
};

TEST_F(LoginResult, ChangePwdResults) {
    const std::string initFail = "8 QVPResult_ChangePwd() CResultChangePwd::Init() Fail.  hr=00000000 ";
    // Two codes behave differently: a nonzero Code on the inner Data still gives an object that
    // reports it, as with 12, while a nonzero Code on Result gives no object, as with 9. Missing
    // error texts read as "" and not as null.
    const PwdCase cases[] = {
        {"accepted", 1, 5, Answer("Code='0'", ""), 1, 0, "", "", {}},
        {"refused with both texts", 1, 5,
         Answer("Code='12'", "<Error><ErrCode>E12</ErrCode><Desc>Too short</Desc></Error>"), 1, 12, "E12",
         "Too short", {"64 CResultChangePwd::ParseResult() Code is not ZERO."}},
        {"refused without texts", 1, 5, Answer("Code='12'", ""), 1, 12, "", "",
         {"64 CResultChangePwd::ParseResult() Code is not ZERO."}},
        {"answer code not 0", 1, 5, "<Result Code='9'><Data/></Result>", 0, 0, "", "",
         {"8 CResultChangePwd::Init() Result was failed.", initFail}},
        {"login pair", 1, 3, Answer("Code='0'", ""), 0, 0, "", "",
         {"8 CResultChangePwd::Init() Invalid CmdID.", initFail}},
        {"no Info", 1, 5, "<Result Code='0'><Data/></Result>", 0, 0, "", "",
         {"8 CResultChangePwd::Init() Load Info fail.", initFail}},
        {"no Data", 1, 5, "<Result Code='0'><Data><Info/></Data></Result>", 0, 0, "", "",
         {"8 CResultChangePwd::Init() Load Info no data node.", initFail}},
        {"no Code", 1, 5, Answer("", ""), 0, 0, "", "",
         {"8 CResultChangePwd::ParseResult() Get Code fail.", initFail}},
    };
    for (const PwdCase& c : cases) {
        SCOPED_TRACE(c.name);
        ITSResult* generic = nullptr;
        ASSERT_EQ(QVPCreateResult(c.cmd, c.sub, c.answer.c_str(), &generic), 1);
        QZLogClearCapture();
        ITSResultChangePwd* out = nullptr;
        EXPECT_EQ(QVPResult_ChangePwd(generic, &out), c.rc);
        // Released before `out` is read, so the code and the texts must be held by the typed
        // result itself.
        generic->Release();
        std::vector<std::string> got;
        for (const QZLogLine& l : MainLogLines()) got.push_back(std::to_string(l.level) + " " + l.text);
        // Lines of every level are compared here, unlike the login refusals, so the accepted case
        // must log nothing at all in the main log.
        EXPECT_EQ(got, c.lines);
        if (c.rc) {
            ASSERT_NE(out, nullptr);
            EXPECT_EQ(out->GetCode(), c.code);
            EXPECT_STREQ(out->GetErrCode(), c.errCode);
            EXPECT_STREQ(out->GetErrDesc(), c.errDesc);
            EXPECT_EQ(out->Release(), 0u);
        } else {
            EXPECT_EQ(out, nullptr);
        }
    }
}

}  // namespace
