// What every typed result of these services shares: its interface map, the
// failed creation line of its export, and the road from the request through
// the simulator to the typed result.
#include <functional>
#include <string>

#include "ITSResultLogin.h"
#include "account2/Account2Kit.h"
#include "request/RequestTestUtil.h"

using namespace acc2;

namespace {

// One row per export: the command pair, an answer it accepts, the interface it hands out and the
// call. createLine is only the middle of the log line; the test adds the level in front and the hr
// part behind.
struct TypedCase {
    const char* name;
    int cmd, subCmd;
    std::string answer;
    GUID iid;
    // The export writes its own interface pointer into the caller's IUnknown* slot. That works
    // only as long as both pointers have the same address, which the first test below compares.
    std::function<int(ITSResult*, IUnknown**)> run;
    const char* createLine;
};

std::vector<TypedCase> TypedCases() {
    // One answer serves all four purchase results. The flags F8 and F9 are there for the query,
    // which skips records without them.
    const std::string rows = RecordsAnswer({"F0='A' F8='Y' F9='Y'"});
    // The answers are minimal, just enough for Init to succeed. The lines differ in small ways,
    // such as the missing parentheses in the two CA rows, and have to match exactly.
    return {
        {"TDate", 1, 2, InfoAnswer("<Info><TDate><ServerTime>20250102 093000</ServerTime></TDate></Info>"),
         QV_IIDOF(ITSResultTDate),
         [](ITSResult* r, IUnknown** o) { return QVPResult_TDate(r, (ITSResultTDate**)o); },
         "QVPResult_TDate() create CResultTDate Fail. "},
        {"CASignCheck", 1, 8, InfoAnswer("<Info><Data><Row Code='0'/></Data></Info>"), QV_IIDOF(ITSResultCASignCheck),
         [](ITSResult* r, IUnknown** o) { return QVPResult_CASignCheck(r, (ITSResultCASignCheck**)o); },
         "QVPResult_CASignCheck create CResultCASignCheck Fail. "},
        {"CAStatusCheck", 1, 9, InfoAnswer("<Info><Data/></Info>"), QV_IIDOF(ITSResultCAStatusCheck),
         [](ITSResult* r, IUnknown** o) { return QVPResult_CAStatusCheck(r, (ITSResultCAStatusCheck**)o); },
         "QVPResult_CAStatusCheck create CResultCAStatusCheck Fail. "},
        {"AccountStatusHtm", 1, 10, InfoAnswer("<Info><Data>p</Data></Info>"), QV_IIDOF(ITSResultAccountStatusHtm),
         [](ITSResult* r, IUnknown** o) { return QVPResult_AccountStatusHtm(r, (ITSResultAccountStatusHtm**)o); },
         "QVPResult_AccountStatusHtm() create CResultAccountStatusHtm Fail. "},
        {"QueryAccountHtm", 1, 11, InfoAnswer("<Info><Data>p</Data></Info>"), QV_IIDOF(ITSResultQueryAccountHtm),
         [](ITSResult* r, IUnknown** o) { return QVPResult_QueryAccountHtm(r, (ITSResultQueryAccountHtm**)o); },
         "QVPResult_QueryAccountHtm() create CResultQueryAccountHtm Fail. "},
        {"PurchaseQuery", 3, 1, rows, QV_IIDOF(ITSResultPurchaseQuery),
         [](ITSResult* r, IUnknown** o) { return QVPResult_PurchaseQuery(r, (ITSResultPurchaseQuery**)o); },
         "QVPResult_PurchaseQuery() create CResultPurchaseQuery Fail. "},
        {"PurchaseCancel", 3, 2, rows, QV_IIDOF(ITSResultPurchaseCancel),
         [](ITSResult* r, IUnknown** o) { return QVPResult_PurchaseCancel(r, (ITSResultPurchaseCancel**)o); },
         "QVPResult_PurchaseCancel() create QVPResult_PurchaseCancel Fail. "},
        {"PurchaseOrder", 3, 3, rows, QV_IIDOF(ITSResultPurchaseOrder),
         [](ITSResult* r, IUnknown** o) { return QVPResult_PurchaseOrder(r, (ITSResultPurchaseOrder**)o); },
         "QVPResult_PurchaseOrder() create CResultPurchaseOrder Fail. "},
        {"PurchaseList", 3, 4, rows, QV_IIDOF(ITSResultPurchaseList),
         [](ITSResult* r, IUnknown** o) { return QVPResult_PurchaseList(r, (ITSResultPurchaseList**)o); },
         "QVPResult_PurchaseList() create CResultPurchaseList Fail. "},
    };
}

class TypedResults : public Account2Test {};

TEST_F(TypedResults, EachAnswersItsInterfaceAndIUnknownOnly) {
    // Two of these belong to rows of the table, so the loop below leaves out the one that is the
    // row's own.
    const GUID others[] = {QV_IIDOF(ITSResult), QV_IIDOF(ITSResultLogin), QV_IIDOF(ITSResultTDate),
                           QV_IIDOF(ITSResultPurchaseList)};
    for (const TypedCase& c : TypedCases()) {
        SCOPED_TRACE(c.name);
        IUnknown* typed = nullptr;
        ASSERT_EQ(1, c.run(Result(c.cmd, c.subCmd, c.answer), &typed));
        // A new result comes with exactly one reference, which belongs to the caller.
        EXPECT_EQ(1u, RefCount(typed));
        void* p = nullptr;
        ASSERT_EQ(S_OK, typed->QueryInterface(c.iid, &p));
        EXPECT_EQ((void*)typed, p);
        void* unk = nullptr;
        ASSERT_EQ(S_OK, typed->QueryInterface(QV_IIDOF(IUnknown), &unk));
        // COM identity: asking for IUnknown has to give the same pointer however the object was
        // reached.
        EXPECT_EQ(p, unk);
        // One reference from the export and one from each successful QueryInterface make 3.
        EXPECT_EQ(3u, RefCount(typed));
        for (const GUID& other : others) {
            if (other == c.iid) continue;
            // Starts as non-null, so that the null afterwards proves that a refused query clears
            // the pointer.
            void* q = (void*)0x1;
            EXPECT_EQ(E_NOINTERFACE, typed->QueryInterface(other, &q));
            EXPECT_EQ(nullptr, q);
        }
        // Even for the right interface a null address is an error. It must not add a reference, or
        // the releases below would not come down to 0.
        EXPECT_EQ(E_POINTER, typed->QueryInterface(c.iid, nullptr));
        // Three releases pay back the three references, and the last one has to report 0.
        typed->Release();
        typed->Release();
        EXPECT_EQ(0u, typed->Release());
    }
}

TEST_F(TypedResults, FailedCreationWritesTheExportsLine) {
    for (const TypedCase& c : TypedCases()) {
        SCOPED_TRACE(c.name);
        ITSResult* r = Result(c.cmd, c.subCmd, c.answer);
        IUnknown* sentinel = (IUnknown*)0x5a5a;
        IUnknown* out = sentinel;
        // Armed only after the generic result has been built, as that creation could otherwise use
        // up the failure meant for the typed one.
        QvFailNextComAllocations(1);
        EXPECT_EQ(0, c.run(r, &out));
        // Disarmed before the checks, so that a failure which was not used cannot hit a later
        // creation.
        QvFailNextComAllocations(0);
        EXPECT_EQ(sentinel, out);
        // 8007000E is E_OUTOFMEMORY. Init is never reached, so the export's line stands alone.
        EXPECT_EQ(std::vector<std::string>{std::string("8:") + c.createLine + " hr=8007000E "}, Lines());
    }
}

// The host's road: request export, GetData against the simulator, the
// generic result, the typed result.
class Account2Road : public qvreq::RequestTest {};

TEST_F(Account2Road, TradeDatesAndOfferingsComeBackThroughTheSimulator) {
    // The simulator picks its answer by command and sub-command, so each request below gets the
    // fixture set for its pair.
    Scenario().SetAnswer(1, 2, Fixture("tdate_full.xml"));
    Scenario().SetAnswer(3, 4, Fixture("purchase_list.xml"));
    {
        QVP_TDATE_Param p{1};
        Ref<ITSRequest> request;
        ASSERT_EQ(1, QVPRequest_TDate(ts_, &request, &p));
        // GetData has to succeed first; GetResult then hands out the generic result that was built
        // from the answer.
        ASSERT_EQ(S_OK, request->GetData());
        Ref<ITSResult> result;
        ASSERT_TRUE(request->GetResult(&result));
        Ref<ITSResultTDate> typed;
        ASSERT_EQ(1, QVPResult_TDate(result.get(), &typed));
        int n = 0;
        // The loop has no step of its own, since GetNextTDate moves pos. The assertion inside also
        // stops the test if an entry cannot be read.
        for (POSITION pos = typed->GetTDateStartPosition(); pos;) {
            int key = -1;
            ASSERT_NE(nullptr, typed->GetNextTDate(pos, &key));
            ++n;
        }
        // The same eight services that the fixture gives when it is parsed without a request.
        EXPECT_EQ(8, n);
        EXPECT_EQ(1735781400, typed->GetServerTime());
    }
    {
        Ref<ITSRequest> request;
        ASSERT_EQ(1, QVPRequest_PurchaseList(ts_, &request));
        ASSERT_EQ(S_OK, request->GetData());
        Ref<ITSResult> result;
        ASSERT_TRUE(request->GetResult(&result));
        Ref<ITSResultPurchaseList> typed;
        ASSERT_EQ(1, QVPResult_PurchaseList(result.get(), &typed));
        ASSERT_EQ(7, typed->GetCount());
        EXPECT_STREQ("ABCD.TW", typed->GetRecord(0)->szStockID);
    }
    // The lines are added to the message because the bare check would not say what was logged.
    EXPECT_TRUE(Lines().empty()) << ::testing::PrintToString(Lines());
}

}  // namespace
