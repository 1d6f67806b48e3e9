// The request exports of the trade-date, CA check, account page and
// subscription services: exact parameter texts, request documents, null
// arguments and the failure lines of each step.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account2/Account2Kit.h"
#include "request/RequestTestUtil.h"

using namespace acc2;

namespace {

using Call = std::function<int(ITSObject*, ITSRequest**)>;

// Host records with an open text at the end live in a buffer of their own.
template <class R>
std::shared_ptr<std::vector<char>> OpenRecord(size_t extra) {
    // The buffer starts as zeros, so fields a case does not set read as 0 or as empty text. Adding
    // extra to the full record size leaves at least that much room for the trailing text.
    return std::make_shared<std::vector<char>>(sizeof(R) + extra, '\0');
}

// One export call with the answer it must give: the command pair and the parameter texts in order.
// The document and failure tests look cases up by name, so names must be unique and match their
// tables.
struct RequestCase {
    const char* name;
    Call call;
    int cmd, subCmd;
    std::vector<std::string> params;
};

// The lambdas capture the records' shared_ptr by value, so a record lives as long as its case.
// Capturing a local by reference would leave the call reading a dead variable once this function
// has returned.
std::vector<RequestCase> ParamCases() {
    std::vector<RequestCase> cases;

    auto tdate = std::make_shared<QVP_TDATE_Param>(QVP_TDATE_Param{-7});
    cases.push_back({"TDate", [=](ITSObject* ts, ITSRequest** out) { return QVPRequest_TDate(ts, out, tdate.get()); },
                     1, 2, {"-7"}});

    // The first text fills its whole width with no NUL: it is read within its
    // 256 bytes and never runs into the open text behind it.
    const std::string open(600, 'k');
    auto sign = OpenRecord<QVP_CASIGNCHECK>(open.size() + 1);
    auto* s = (QVP_CASIGNCHECK*)sign->data();
    memset(s->szArg0, 'a', sizeof s->szArg0);
    memcpy(s->szArg1, open.c_str(), open.size() + 1);
    cases.push_back({"CASignCheck",
                     [=](ITSObject* ts, ITSRequest** out) {
                         return QVPRequest_CASignCheck(ts, out, (QVP_CASIGNCHECK*)sign->data());
                     },
                     1, 8, {std::string(256, 'a'), open}});

    auto status = std::make_shared<QVP_CASTATUSCHECK>();
    memset(status.get(), 0, sizeof *status);
    // Markup characters go into the list unescaped, as the expected text shows; the document test
    // further down expects the same text escaped in the XML.
    strcpy(status->szArg0, "CA<&>id");
    status->nArg1 = 3;
    cases.push_back({"CAStatusCheck",
                     [=](ITSObject* ts, ITSRequest** out) { return QVPRequest_CAStatusCheck(ts, out, status.get()); },
                     1, 9, {"CA<&>id", "3"}});

    auto page = std::make_shared<QVP_AccountStatusHtm_INFO>(QVP_AccountStatusHtm_INFO{'A'});
    cases.push_back({"AccountStatusHtm",
                     [=](ITSObject* ts, ITSRequest** out) { return QVPRequest_AccountStatusHtm(ts, out, page.get()); },
                     1, 10, {"A"}});
    auto query = std::make_shared<QVP_QueryAccountHtm_INFO>(QVP_QueryAccountHtm_INFO{'z'});
    cases.push_back({"QueryAccountHtm",
                     [=](ITSObject* ts, ITSRequest** out) { return QVPRequest_QueryAccountHtm(ts, out, query.get()); },
                     1, 11, {"z"}});

    // The first four bytes never reach the request.
    auto pq = std::make_shared<QVP_PURCHASEQUERY_PARAM>();
    // The filler makes a leak visible: the four bytes read as an integer would give 960051513, and
    // as text 9999, neither of which matches the expected 5 and 7.
    memset(pq->reserved, 0x39, sizeof pq->reserved);
    pq->nArg1 = 5;
    pq->nArg2 = 7;
    cases.push_back({"PurchaseQuery",
                     [=](ITSObject* ts, ITSRequest** out) { return QVPRequest_PurchaseQuery(ts, out, pq.get()); },
                     3, 1, {"5", "7"}});
    // A null record is accepted here, unlike in the exports listed through add3. The list keeps
    // its two entries, both as empty texts, so the count in the document stays 2.
    cases.push_back({"PurchaseQueryNoRecord",
                     [](ITSObject* ts, ITSRequest** out) { return QVPRequest_PurchaseQuery(ts, out, nullptr); }, 3,
                     1, {"", ""}});

    // Eight extra bytes are ample for the trailing note, which takes five with its NUL. A reader
    // that looked for a terminator in the first field would run past its 32 letters and miss the
    // expected text.
    auto cancel = OpenRecord<QVP_PURCHASECANCEL_PARAM>(8);
    auto* c = (QVP_PURCHASECANCEL_PARAM*)cancel->data();
    memset(c->szArg0, 'B', sizeof c->szArg0);  // 32 bytes, no NUL
    c->nArg1 = -12;
    strcpy(c->szArg2, "note");
    cases.push_back({"PurchaseCancel",
                     [=](ITSObject* ts, ITSRequest** out) {
                         return QVPRequest_PurchaseCancel(ts, out, (QVP_PURCHASECANCEL_PARAM*)cancel->data());
                     },
                     3, 2, {std::string(32, 'B'), "-12", "note"}});

    auto order = std::make_shared<QVP_PURCHASEORDER_PARAM>();
    memset(order.get(), 0, sizeof *order);
    order->nArg0 = 9;
    strcpy(order->szArg1, "S123");
    order->nArg2 = 1000;
    cases.push_back({"PurchaseOrder",
                     [=](ITSObject* ts, ITSRequest** out) { return QVPRequest_PurchaseOrder(ts, out, order.get()); },
                     3, 3, {"9", "S123", "1000"}});

    // No parameters still means a list: Params gives an empty vector for a list without entries
    // but one "<no list>" text when GetParam yields none, so the two cannot be mistaken for each
    // other.
    cases.push_back({"PurchaseList", [](ITSObject* ts, ITSRequest** out) { return QVPRequest_PurchaseList(ts, out); },
                     3, 4, {}});
    return cases;
}

class Account2Requests : public qvreq::RequestTest {};

// A failed ASSERT leaves the whole test, so the later cases are then not run; a failed EXPECT lets
// the loop go on.
TEST_F(Account2Requests, EachExportBuildsItsPairAndExactParameters) {
    for (const RequestCase& c : ParamCases()) {
        SCOPED_TRACE(c.name);
        QZLogClearCapture();
        ITSRequest* request = nullptr;
        ASSERT_EQ(1, c.call(ts_, &request));
        ASSERT_NE(nullptr, request);
        int cmd = 0, sub = 0;
        request->GetCmd(&cmd, &sub);
        EXPECT_EQ(c.cmd, cmd);
        EXPECT_EQ(c.subCmd, sub);
        // Starts at -1 because Params writes the count only when it finds a list; a missing list
        // then fails this check as well.
        int ex = -1;
        EXPECT_EQ(c.params, Params(request, &ex));
        EXPECT_EQ(0, ex);
        EXPECT_TRUE(Lines().empty());
        // The caller's reference is the only one: one Release destroys it.
        EXPECT_EQ(0u, request->Release());
    }
}

TEST_F(Account2Requests, RequestDocumentsCarryTheParameters) {
    struct DocCase {
        const char* name;
        std::string fragment;
    };
    // Each fragment is matched as a substring, so the rest of the document is not pinned down.
    // Empty texts keep their numbered elements, and an empty list still writes a Parameters
    // element.
    const DocCase expected[] = {
        {"CAStatusCheck", "<Parameters Count='2' ExCount='0'><P0>CA&lt;&amp;&gt;id</P0><P1>3</P1></Parameters>"},
        {"PurchaseQueryNoRecord", "<Parameters Count='2' ExCount='0'><P0></P0><P1></P1></Parameters>"},
        {"PurchaseList", "<Parameters Count='0' ExCount='0'></Parameters>"},
        {"AccountStatusHtm", "<Parameters Count='1' ExCount='0'><P0>A</P0></Parameters>"},
    };
    std::vector<RequestCase> cases = ParamCases();
    for (const DocCase& d : expected) {
        SCOPED_TRACE(d.name);
        const RequestCase* c = nullptr;
        for (const RequestCase& rc : cases)
            if (std::string(rc.name) == d.name) c = &rc;
        ASSERT_NE(nullptr, c);
        // Without the clearing, LastRequest could return the document of the previous case and
        // hide that this one sent nothing.
        Scenario().ClearRequests();
        Ref<ITSRequest> request;
        ASSERT_EQ(1, c->call(ts_, &request));
        ASSERT_EQ(S_OK, request->GetData());
        std::optional<QvSim::CapturedRequest> sent = Scenario().LastRequest();
        ASSERT_TRUE(sent.has_value());
        EXPECT_EQ(c->cmd, sent->cmd);
        EXPECT_EQ(c->subCmd, sent->subCmd);
        EXPECT_NE(std::string::npos, sent->xml.find(d.fragment)) << sent->xml;
    }
}

// Every export with each argument it refuses set to null.
struct NullCase {
    const char* name;
    std::function<int(ITSObject*, void* out)> call;
};

// Gives 27 cases: three for each of seven exports, four for the purchase query and two for the
// purchase list. ts is captured as a raw pointer and must outlive the returned vector.
std::vector<NullCase> NullCases(ITSObject* ts) {
    // Static records can be named in lambdas that capture nothing, and they are still there when
    // the cases run after this function has returned.
    static QVP_TDATE_Param tdate{};
    static char sign[sizeof(QVP_CASIGNCHECK) + 1];
    static QVP_CASTATUSCHECK status{};
    static QVP_AccountStatusHtm_INFO page{'A'};
    static QVP_QueryAccountHtm_INFO query{'A'};
    static QVP_PURCHASEQUERY_PARAM pq{};
    static char cancel[sizeof(QVP_PURCHASECANCEL_PARAM) + 1];
    static QVP_PURCHASEORDER_PARAM order{};
    using R = ITSRequest**;
    std::vector<NullCase> v;
    // Request exports: the trading system, the out pointer, the record.
    auto add3 = [&](const char* name, std::function<int(ITSObject*, R, bool)> f) {
        // Exactly one argument is null in each of the three; for the record, false tells f to pass
        // nullptr. Nulling one at a time keeps one check from covering for another that is
        // missing.
        v.push_back({name, [f](ITSObject*, void* out) { return f(nullptr, (R)out, true); }});
        v.push_back({name, [f, ts](ITSObject*, void*) { return f(ts, nullptr, true); }});
        v.push_back({name, [f, ts](ITSObject*, void* out) { return f(ts, (R)out, false); }});
    };
    add3("QVPRequest_TDate", [](ITSObject* t, R o, bool r) { return QVPRequest_TDate(t, o, r ? &tdate : nullptr); });
    add3("QVPRequest_CASignCheck", [](ITSObject* t, R o, bool r) {
        return QVPRequest_CASignCheck(t, o, r ? (QVP_CASIGNCHECK*)sign : nullptr);
    });
    add3("QVPRequest_CAStatusCheck",
         [](ITSObject* t, R o, bool r) { return QVPRequest_CAStatusCheck(t, o, r ? &status : nullptr); });
    add3("QVPRequest_AccountStatusHtm",
         [](ITSObject* t, R o, bool r) { return QVPRequest_AccountStatusHtm(t, o, r ? &page : nullptr); });
    add3("QVPRequest_QueryAccountHtm",
         [](ITSObject* t, R o, bool r) { return QVPRequest_QueryAccountHtm(t, o, r ? &query : nullptr); });
    add3("QVPRequest_PurchaseCancel", [](ITSObject* t, R o, bool r) {
        return QVPRequest_PurchaseCancel(t, o, r ? (QVP_PURCHASECANCEL_PARAM*)cancel : nullptr);
    });
    add3("QVPRequest_PurchaseOrder",
         [](ITSObject* t, R o, bool r) { return QVPRequest_PurchaseOrder(t, o, r ? &order : nullptr); });
    // The query takes a NULL record; the list has none.
    for (QVP_PURCHASEQUERY_PARAM* rec : {&pq, (QVP_PURCHASEQUERY_PARAM*)nullptr}) {
        // rec is once a real record and once null. A null record alone is not listed, since
        // ParamCases expects that call to succeed.
        v.push_back({"QVPRequest_PurchaseQuery",
                     [rec](ITSObject*, void* out) { return QVPRequest_PurchaseQuery(nullptr, (R)out, rec); }});
        v.push_back({"QVPRequest_PurchaseQuery",
                     [rec, ts](ITSObject*, void*) { return QVPRequest_PurchaseQuery(ts, nullptr, rec); }});
    }
    v.push_back({"QVPRequest_PurchaseList",
                 [](ITSObject*, void* out) { return QVPRequest_PurchaseList(nullptr, (R)out); }});
    v.push_back({"QVPRequest_PurchaseList", [ts](ITSObject*, void*) { return QVPRequest_PurchaseList(ts, nullptr); }});
    return v;
}

// One fake serves the whole loop, so its NewRequest counter adds up across the cases, and staying
// at 0 rules out a call in any of them.
TEST_F(Account2Requests, NullArgumentsGiveZeroCreatingAndLoggingNothing) {
    FakeTS fake;
    const LONG locks = QvModuleLockCount();
    for (const NullCase& c : NullCases(&fake)) {
        SCOPED_TRACE(c.name);
        QZLogClearCapture();
        // A non-null marker that is compared but never dereferenced. It tells an untouched out
        // pointer from one that the export set to null on failure.
        ITSRequest* sentinel = (ITSRequest*)0x5a5a;
        ITSRequest* out = sentinel;
        EXPECT_EQ(0, c.call(&fake, &out));
        EXPECT_EQ(sentinel, out);
        EXPECT_EQ(0, fake.newRequestCalls);
        EXPECT_EQ(locks, QvModuleLockCount());
        EXPECT_TRUE(Lines().empty());
    }
}

class Account2ResultNulls : public Account2Test {};

TEST_F(Account2ResultNulls, NullArgumentsGiveZeroCreatingAndLoggingNothing) {
    // Result also clears the log capture, so the lines checked at the end come from the exports
    // and not from making this answer.
    ITSResult* result = Result(1, 2, "<Result Code='0'/>");
    // Taken after the generic result exists, so that a lock held by it is part of the baseline.
    const LONG locks = QvModuleLockCount();
    void* sentinel = (void*)0x5a5a;
    void* out = sentinel;
    using F = std::function<int(ITSResult*, void**)>;
    const std::vector<F> exports = {
        [](ITSResult* r, void** o) { return QVPResult_TDate(r, (ITSResultTDate**)o); },
        [](ITSResult* r, void** o) { return QVPResult_CASignCheck(r, (ITSResultCASignCheck**)o); },
        [](ITSResult* r, void** o) { return QVPResult_CAStatusCheck(r, (ITSResultCAStatusCheck**)o); },
        [](ITSResult* r, void** o) { return QVPResult_AccountStatusHtm(r, (ITSResultAccountStatusHtm**)o); },
        [](ITSResult* r, void** o) { return QVPResult_QueryAccountHtm(r, (ITSResultQueryAccountHtm**)o); },
        [](ITSResult* r, void** o) { return QVPResult_PurchaseQuery(r, (ITSResultPurchaseQuery**)o); },
        [](ITSResult* r, void** o) { return QVPResult_PurchaseCancel(r, (ITSResultPurchaseCancel**)o); },
        [](ITSResult* r, void** o) { return QVPResult_PurchaseOrder(r, (ITSResultPurchaseOrder**)o); },
        [](ITSResult* r, void** o) { return QVPResult_PurchaseList(r, (ITSResultPurchaseList**)o); },
    };
    for (size_t i = 0; i < exports.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(0, exports[i](nullptr, &out));
        EXPECT_EQ(0, exports[i](result, nullptr));
        EXPECT_EQ(sentinel, out);
        EXPECT_EQ(locks, QvModuleLockCount());
    }
    EXPECT_TRUE(Lines().empty());
}

// The line each step's failure writes, by export.
struct LineCase {
    // The test adds the leading level 8 to these texts and, for NewRequest and SetParam, the
    // HRESULT. The export's line for a failed list creation carries no HRESULT.
    const char* name;  // the case in ParamCases
    const char* newRequest;
    const char* createParam;
    const char* setParam;
};

// The lines are compared whole, trailing blanks included. The table text ends in a blank and the
// added part begins with one, so TDate's first line has two blanks between "Fail." and
// "hr=8007000E".
const LineCase kLineCases[] = {
    {"TDate", "QVPRequest_TDate() NewRequest Fail. ", "QVPRequest_TDate() QVPCreateTSParam Fail.",
     "QVPRequest_TDate() SetParam Fail. "},
    {"CASignCheck", "QVPRequest_CASignCheck() NewRequest Fail. ", "QVPRequest_CASignCheck() QVPCreateTSParam Fail.",
     "QVPRequest_CASignCheck() SetParam Fail. "},
    {"CAStatusCheck", "QVPRequest_CAStatusCheck() NewRequest Fail. ",
     "QVPRequest_CAStatusCheck() QVPCreateTSParam Fail.", "QVPRequest_CAStatusCheck() SetParam Fail. "},
    {"AccountStatusHtm", "QVPRequest_AccountStatusHtm() NewRequest Fail. ",
     "QVPRequest_AccountStatusHtm() QVPCreateTSParam Fail.", "QVPRequest_AccountStatusHtm() SetParam Fail. "},
    {"QueryAccountHtm", "QVPRequest_QueryAccountHtm() NewRequest Fail. ",
     "QVPRequest_QueryAccountHtm() QVPCreateTSParam Fail.", "QVPRequest_QueryAccountHtm() SetParam Fail. "},
    {"PurchaseQuery", "QVPRequest_PurchaseQuery() NewRequest Fail. ",
     "QVPRequest_PurchaseQuery() QVPCreateTSParam Fail.", "QQVPRequest_PurchaseQuery() SetParam Fail. "},
    {"PurchaseQueryNoRecord", "QVPRequest_PurchaseQuery() NewRequest Fail. ",
     "QVPRequest_PurchaseQuery() QVPCreateTSParam Fail.", "QQVPRequest_PurchaseQuery() SetParam Fail. "},
    {"PurchaseCancel", "QVPRequest_PurchaseCancel() NewRequest Fail. ",
     "QVPRequest_PurchaseCancel() QVPCreateTSParam Fail.", "QVP_PURCHASECANCEL_PARAM SetParam Fail. "},
    {"PurchaseOrder", "QVPRequest_PurchaseOrder() NewRequest Fail. ",
     "QVPRequest_PurchaseOrder() QVPCreateTSParam Fail.", "QVP_PURCHASEORDER_PARAM SetParam Fail. "},
    {"PurchaseList", "QVPRequest_PurchaseList() NewRequest Fail. ", "QVPRequest_PurchaseList() QVPCreateTSParam Fail.",
     "QVPRequest_PurchaseList() SetParam Fail. "},
};

// Fails the three steps in the order the exports take them. Each block makes its own FakeTS, so
// results set to fail and the reference count start afresh.
TEST_F(Account2Requests, EachFailedStepWritesItsLineAndLeavesNothingAlive) {
    std::vector<RequestCase> cases = ParamCases();
    for (const LineCase& l : kLineCases) {
        SCOPED_TRACE(l.name);
        const RequestCase* c = nullptr;
        for (const RequestCase& rc : cases)
            if (std::string(rc.name) == l.name) c = &rc;
        ASSERT_NE(nullptr, c);
        const LONG locks = QvModuleLockCount();
        ITSRequest* sentinel = (ITSRequest*)0x5a5a;

        // NewRequest fails: its HRESULT is in the line and no list is made.
        {
            FakeTS fake;
            fake.newRequestResult = E_OUTOFMEMORY;
            QZLogClearCapture();
            ITSRequest* out = sentinel;
            EXPECT_EQ(0, c->call(&fake, &out));
            EXPECT_EQ(sentinel, out);
            // FakeTS notes the pair before it decides to fail, so it can be checked even though no
            // request was handed out.
            EXPECT_EQ(c->cmd, fake.lastCmd);
            EXPECT_EQ(c->subCmd, fake.lastSubCmd);
            EXPECT_EQ(std::vector<std::string>{std::string("8:") + l.newRequest + " hr=8007000E "}, Lines());
            EXPECT_EQ(locks, QvModuleLockCount());
        }
        // No parameter list: the request goes again.
        {
            FakeTS fake;
            QZLogClearCapture();
            // FakeTS hands out a member object and allocates nothing in NewRequest, so the one
            // failing allocation falls on the parameter list. Setting the count back to 0
            // afterwards keeps an unused failure from reaching a later step.
            QvFailNextComAllocations(1);
            ITSRequest* out = sentinel;
            EXPECT_EQ(0, c->call(&fake, &out));
            QvFailNextComAllocations(0);
            EXPECT_EQ(sentinel, out);
            // The count starts at 1 for the member itself, NewRequest raises it to 2, and the
            // export has to release it back to 1.
            EXPECT_EQ(1, fake.request.refs.load());
            EXPECT_EQ((std::vector<std::string>{"8:QVPCreateTSParam() create CTSParam Fail.  hr=8007000E ",
                                                std::string("8:") + l.createParam}),
                      Lines());
        }
        // SetParam refuses the list.
        {
            FakeTS fake;
            // FakeRequest returns before AddRef when it refuses, so it keeps no hold on the list
            // and the export's own release must end it. The unchanged lock count below checks that
            // nothing stays behind.
            fake.request.setParamResult = E_INVALIDARG;
            QZLogClearCapture();
            ITSRequest* out = sentinel;
            EXPECT_EQ(0, c->call(&fake, &out));
            EXPECT_EQ(sentinel, out);
            EXPECT_EQ(1, fake.request.refs.load());
            EXPECT_EQ(std::vector<std::string>{std::string("8:") + l.setParam + " hr=80070057 "}, Lines());
            EXPECT_EQ(locks, QvModuleLockCount());
        }
    }
}

}  // namespace
