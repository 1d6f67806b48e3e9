// The four subscription results: offering lists and subscriptions read back
// field by field, placeholder records, record failures and refusals.
#include <functional>
#include <string>

#include "account2/Account2Kit.h"

using namespace acc2;

namespace {

class ResultPurchase : public Account2Test {};

TEST_F(ResultPurchase, OfferingListRowsWithTheMarketSuffix) {
    // Command 3 with sub-command 4 is the pair this export accepts; any other sub-command is
    // refused, as the last table test below shows.
    ITSResult* r = Result(3, 4, Fixture("purchase_list.xml"));
    Ref<ITSResultPurchaseList> list;
    ASSERT_EQ(1, QVPResult_PurchaseList(r, &list));
    EXPECT_TRUE(Lines().empty());
    ASSERT_EQ(7, list->GetCount());

    const QVP_PURCHASELIST_REC* a = list->GetRecord(0);
    ASSERT_NE(nullptr, a);
    EXPECT_STREQ("ABCD.TW", a->szStockID);
    EXPECT_STREQ("Offer one", a->szF1);
    EXPECT_EQ('T', a->cMarket);
    EXPECT_DOUBLE_EQ(123.45, a->dF3);
    EXPECT_DOUBLE_EQ(-0.5, a->dF4);
    EXPECT_EQ(10, a->nF5);
    EXPECT_EQ(-20, a->nF6);
    EXPECT_EQ(30, a->nF7);
    // F8 to F13 land in one array, and the fixture gives each field its own number: k = 0 expects
    // 8, k = 5 expects 13. A shifted or swapped index would therefore show.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(8 + k, a->anF8[k]);
    EXPECT_STREQ("2025/01/10", a->szF14);
    EXPECT_EQ(1000, a->nF15);

    // What is expected of records 1 to 6; record 0 was checked in full above.
    struct Row {
        const char* stockID;
        char market;
    };
    // Markets 'T' and 'O' give the suffix .TW, while any other or a missing one gives .TE. The
    // suffix is added only if the whole ID still fits in 19 bytes plus the terminator: 16 + 3 = 19
    // fits, 17 + 3 = 20 does not, and then the ID stays bare instead of getting half a suffix.
    const Row rows[] = {
        {"EFGH.TW", 'O'},                   // the first character of F2
        {"IJKL.TE", 'E'},                   // any other market
        {"MNOP.TE", 0},                     // F2 missing
        {"ABCDEFGHIJKLMNOPQ", 'T'},         // 17 bytes: no room for the suffix
        {"ABCDEFGHIJKLMNOP.TW", 'O'},       // 16 bytes: 19 with it
        {"ABCDEFGHIJKLMNOPQRS", 0},         // cut to 19 bytes, then too long for it
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        // The table starts at record 1, so entry i belongs to record i + 1.
        const QVP_PURCHASELIST_REC* rec = list->GetRecord(i + 1);
        ASSERT_NE(nullptr, rec);
        EXPECT_STREQ(rows[i].stockID, rec->szStockID);
        EXPECT_EQ(rows[i].market, rec->cMarket);
    }
    // Missing fields and texts that are no numbers read as 0.
    const QVP_PURCHASELIST_REC* c = list->GetRecord(2);
    // A field that reads as 0 does not spoil its neighbours: F5 of the same record still comes
    // back as 7.
    EXPECT_EQ(0.0, c->dF3);
    EXPECT_EQ(7, c->nF5);
    EXPECT_STREQ("", c->szF1);
    const QVP_PURCHASELIST_REC* d = list->GetRecord(3);
    EXPECT_EQ(0, d->nF15);
    EXPECT_EQ(0.0, d->dF4);
    // Texts cut to their widths minus one; the reserved bytes stay 0.
    const QVP_PURCHASELIST_REC* g = list->GetRecord(6);
    // 19 characters are left of the longer text, which fills the field up to its terminator.
    EXPECT_STREQ("a text of more than", g->szF1);
    // 31 characters are left here, the last of them a space: the cut does not trim.
    EXPECT_STREQ("a text of more than thirty-one ", g->szF14);
    for (int i = 0; i < 7; ++i) {
        const QVP_PURCHASELIST_REC* rec = list->GetRecord(i);
        // Checked on all seven records, so that the ones with cut texts or missing fields are
        // covered too.
        for (BYTE b : rec->reserved1) EXPECT_EQ(0, b);
        for (BYTE b : rec->reserved3) EXPECT_EQ(0, b);
        for (BYTE b : rec->reserved4) EXPECT_EQ(0, b);
    }
    // The valid indexes are 0 to 6. One step outside on either side gives null and not the nearest
    // record.
    EXPECT_EQ(nullptr, list->GetRecord(-1));
    EXPECT_EQ(nullptr, list->GetRecord(7));
}

TEST_F(ResultPurchase, SubscriptionsFieldByFieldAndRecordsWithoutFlagsSkipped) {
    // Sub-command 1 is the query of the subscriptions.
    ITSResult* r = Result(3, 1, Fixture("purchase_query.xml"));
    Ref<ITSResultPurchaseQuery> query;
    ASSERT_EQ(1, QVPResult_PurchaseQuery(r, &query));
    // The second record has an empty F9, the fourth no F8.
    EXPECT_EQ((std::vector<std::string>{"8:CResultPurchaseQuery::Init() ParseRecord fail. [1]",
                                        "8:CResultPurchaseQuery::Init() ParseRecord fail. [3]"}),
              Lines());
    // The log counts records as they stand in the answer, from 0, but the typed list closes the
    // gaps. Answer records 0 and 2 become typed records 0 and 1, so an index from the log must not
    // be used with GetRecord.
    ASSERT_EQ(2, query->GetCount());

    const QVP_PURCHASEQUERY_REC* q = query->GetRecord(0);
    EXPECT_STREQ("Q001", q->szF0);
    EXPECT_STREQ("Subscription one", q->szF1);
    EXPECT_STREQ("Detail one", q->szF2);
    EXPECT_EQ(42, q->nF3);
    EXPECT_STREQ("four", q->szF4);
    EXPECT_STREQ("five", q->szF5);
    EXPECT_STREQ("six", q->szF6);
    EXPECT_STREQ("seven", q->szF7);
    EXPECT_EQ(1, q->bF8);
    // F9 holds some text other than "Y" here. That reads as 0 and keeps the record; only an empty
    // or absent flag drops it.
    EXPECT_EQ(0, q->bF9);
    EXPECT_DOUBLE_EQ(1.25, q->dF10);
    EXPECT_DOUBLE_EQ(2.5, q->dF11);
    EXPECT_EQ(12, q->nF12);
    EXPECT_EQ(13, q->nF13);
    EXPECT_EQ(14, q->nF14);
    // F15 to F20 fill one array: k = 0 expects 15 and k = 5 expects 20.
    for (int k = 0; k < 6; ++k) EXPECT_EQ(15 + k, q->anF15[k]);
    EXPECT_STREQ("twenty-two", q->szF22);
    EXPECT_EQ(23, q->nF23);
    for (BYTE b : q->reserved3) EXPECT_EQ(0, b);

    // "Y" only as the first character, in upper case.
    const QVP_PURCHASEQUERY_REC* third = query->GetRecord(1);
    EXPECT_STREQ("Q003", third->szF0);
    EXPECT_EQ(0, third->bF8);
    EXPECT_EQ(0, third->bF9);
}

TEST_F(ResultPurchase, SubscriptionTextsStayWithinTheirWidths) {
    // The filler is one byte per character, so strlen of a result is exactly the number of bytes
    // that were kept.
    auto text = [](size_t n) { return std::string(n, 't'); };
    // F4 has 40 bytes: it is cut to 31 like every other text, never past its field.
    // F0 has a two-byte character across its 19-byte cut: it stays out whole.
    const std::string rec = "F0='" + text(18) + "\xC3\xA9" + text(5) + "' F1='" + text(60) + "' F2='" + text(300) +
                            "' F4='" + text(40) + "' F5='" + text(300) + "' F6='" + text(300) + "' F7='" + text(300) +
                            "' F8='Y' F9='Y' F22='" + text(40) + "' F23='5'";
    // F8 and F9 have to be in the record text: without them the record would be skipped and
    // GetRecord(0) would have nothing to return.
    ITSResult* r = Result(3, 1, RecordsAnswer({rec}));
    Ref<ITSResultPurchaseQuery> query;
    ASSERT_EQ(1, QVPResult_PurchaseQuery(r, &query));
    const QVP_PURCHASEQUERY_REC* q = query->GetRecord(0);
    ASSERT_NE(nullptr, q);
    // The 18 letters are followed by a character in bytes 19 and 20. A plain cut at 19 would keep
    // its first byte alone and leave broken UTF-8, so the text ends at 18.
    EXPECT_EQ(text(18), std::string(q->szF0));
    EXPECT_EQ(48u, strlen(q->szF1));
    EXPECT_EQ(255u, strlen(q->szF2));
    // 40 bytes go in and 31 come out, although the field itself could hold 39 and a terminator.
    EXPECT_EQ(31u, strlen(q->szF4));
    EXPECT_EQ(255u, strlen(q->szF5));
    EXPECT_EQ(255u, strlen(q->szF6));
    EXPECT_EQ(255u, strlen(q->szF7));
    EXPECT_EQ(31u, strlen(q->szF22));
    EXPECT_EQ(0, q->anF15[0]);  // the member after szF4 is untouched
    // The fields after the overlong ones are still read, so a cut does not end the parsing of the
    // record.
    EXPECT_EQ(5, q->nF23);
    EXPECT_EQ(1, q->bF8);
    EXPECT_EQ(1, q->bF9);
}

TEST_F(ResultPurchase, CancellationAndPlacingCountPlaceholderRecords) {
    // Three records that differ on purpose: two fields, no field at all, and a field without F0.
    // Only their number may matter to the two results below.
    const std::string xml = RecordsAnswer({"F0='a' F1='b'", "", "F5='x'"});
    {
        Ref<ITSResultPurchaseCancel> cancel;
        ASSERT_EQ(1, QVPResult_PurchaseCancel(Result(3, 2, xml), &cancel));
        ASSERT_EQ(3, cancel->GetCount());
        for (int i = 0; i < 3; ++i) {
            ASSERT_NE(nullptr, cancel->GetRecord(i));
            // The placeholder is a single value that stays 0, also for the first record, whose F0
            // and F1 are not carried over.
            EXPECT_EQ(0, *cancel->GetRecord(i));
        }
        EXPECT_EQ(nullptr, cancel->GetRecord(-1));
        EXPECT_EQ(nullptr, cancel->GetRecord(3));
    }
    {
        Ref<ITSResultPurchaseOrder> order;
        ASSERT_EQ(1, QVPResult_PurchaseOrder(Result(3, 3, xml), &order));
        ASSERT_EQ(3, order->GetCount());
        EXPECT_EQ(0, *order->GetRecord(2));
        EXPECT_EQ(nullptr, order->GetRecord(3));
    }
    {
        Ref<ITSResultPurchaseOrder> empty;
        // An answer without records is a success with count 0, unlike a failure code, which
        // refuses the result. Index 0 is then already out of range.
        ASSERT_EQ(1, QVPResult_PurchaseOrder(Result(3, 3, "<Result Code='0'/>"), &empty));
        EXPECT_EQ(0, empty->GetCount());
        EXPECT_EQ(nullptr, empty->GetRecord(0));
    }
    EXPECT_TRUE(Lines().empty());
}

TEST_F(ResultPurchase, FailureCodesAndOtherPairsAreRefused) {
    struct Case {
        const char* cls;
        const char* exportLine;  // the export's Init line after "8:"
        int subCmd;
        // The four exports take different out types. The lambdas hide that behind void** so that
        // one loop can drive them all.
        std::function<int(ITSResult*, void**)> run;
    };
    // The log texts are compared byte for byte, including the two blanks before hr and the one
    // after it. The line for the cancellation names the export where the other three name the
    // class, so the texts cannot be built from cls.
    const Case cases[] = {
        {"CResultPurchaseQuery", "QVPResult_PurchaseQuery() CResultPurchaseQuery::Init() Fail.  hr=00000000 ", 1,
         [](ITSResult* r, void** o) { return QVPResult_PurchaseQuery(r, (ITSResultPurchaseQuery**)o); }},
        {"CResultPurchaseCancel",
         "QVPResult_PurchaseCancel() QVPResult_PurchaseCancel::Init() Fail.  hr=00000000 ", 2,
         [](ITSResult* r, void** o) { return QVPResult_PurchaseCancel(r, (ITSResultPurchaseCancel**)o); }},
        {"CResultPurchaseOrder", "QVPResult_PurchaseOrder() CResultPurchaseOrder::Init() Fail.  hr=00000000 ", 3,
         [](ITSResult* r, void** o) { return QVPResult_PurchaseOrder(r, (ITSResultPurchaseOrder**)o); }},
        {"CResultPurchaseList", "QVPResult_PurchaseList() CResultPurchaseList::Init() Fail.  hr=00000000 ", 4,
         [](ITSResult* r, void** o) { return QVPResult_PurchaseList(r, (ITSResultPurchaseList**)o); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        struct Refusal {
            std::string xml;
            int subCmd;
            const char* tail;
        };
        // Both answers carry a record that every class would accept, so the refusal can come only
        // from the code or from the pair. The first has the right pair with code -2. The second
        // has a good code and a neighbour's sub-command: subCmd % 4 + 1 turns 1, 2, 3, 4 into 2,
        // 3, 4, 1, which is a real one but never the class's own.
        const Refusal refusals[] = {
            {RecordsAnswer({"F0='x' F8='Y' F9='Y'"}, -2), c.subCmd, "::Init() Result was failed."},
            {RecordsAnswer({"F0='x' F8='Y' F9='Y'"}), c.subCmd % 4 + 1, "::Init() Invalid CmdID."},
        };
        for (const Refusal& f : refusals) {
            ITSResult* r = Result(3, f.subCmd, f.xml);
            // A non-null marker that is only compared, never followed. It tells an untouched out
            // parameter from one that was set to null.
            void* sentinel = (void*)0x5a5a;
            void* out = sentinel;
            // Taken after the generic result exists, so that only locks of the typed result count.
            // Equal numbers afterwards mean that the refused call left no module lock behind.
            const LONG locks = QvModuleLockCount();
            EXPECT_EQ(0, c.run(r, &out));
            EXPECT_EQ(sentinel, out);
            EXPECT_EQ(locks, QvModuleLockCount());
            // The class writes its reason first, then the export adds its own line. Exactly these
            // two are allowed.
            EXPECT_EQ((std::vector<std::string>{std::string("8:") + c.cls + f.tail, std::string("8:") + c.exportLine}),
                      Lines());
        }
    }
}


// A generic result that hands out its records but fails one of them.
class RecordFailingResult : public ITSResult {
public:
    // The real result is borrowed without AddRef, so it has to outlive this wrapper.
    RecordFailingResult(ITSResult* real, int failing) : m_real(real), m_failing(failing) {}
    // Passed on to the real object: an interface got this way belongs to that object, and a
    // GetRecord through it would not meet the failure.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** ppv) override { return m_real->QueryInterface(iid, ppv); }
    // The wrapper lives on the stack, so the counts are fixed: Release never reaches 0 and never
    // deletes anything.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    void STDMETHODCALLTYPE GetCmd(int* cmd, int* subCmd) override { m_real->GetCmd(cmd, subCmd); }
    int STDMETHODCALLTYPE GetCode() override { return m_real->GetCode(); }
    const char* STDMETHODCALLTYPE GetErrCode() override { return m_real->GetErrCode(); }
    const char* STDMETHODCALLTYPE GetErrDesc() override { return m_real->GetErrDesc(); }
    const char* STDMETHODCALLTYPE GetServerTime() override { return m_real->GetServerTime(); }
    BOOL STDMETHODCALLTYPE IsClientError() override { return m_real->IsClientError(); }
    const char* STDMETHODCALLTYPE GetInfo() override { return m_real->GetInfo(); }
    const char* STDMETHODCALLTYPE GetTSID() override { return m_real->GetTSID(); }
    BOOL STDMETHODCALLTYPE GetSummary(ITSResultRecord** out) override { return m_real->GetSummary(out); }
    // The full count, including the failing record. That makes a reader ask for that index and run
    // into the failure.
    int STDMETHODCALLTYPE GetRecordCount() override { return m_real->GetRecordCount(); }
    BOOL STDMETHODCALLTYPE GetRecord(int index, ITSResultRecord** out) override {
        // On the failing index, out is left as the caller passed it.
        return index == m_failing ? FALSE : m_real->GetRecord(index, out);
    }
    const char* STDMETHODCALLTYPE GetXML() override { return m_real->GetXML(); }
    // The order block methods report no blocks; GetOrderBlockType does not write to its out
    // parameter.
    int STDMETHODCALLTYPE GetOrderBlockCount() override { return 0; }
    void STDMETHODCALLTYPE GetOrderBlockType(int, int*) override {}
    int STDMETHODCALLTYPE GetOrderBlockRecordCount(int) override { return 0; }
    BOOL STDMETHODCALLTYPE GetOrderBlockRecord(int, int, ITSResultRecord**) override { return FALSE; }
    void STDMETHODCALLTYPE Clear() override {}
    BOOL STDMETHODCALLTYPE Init(int, int, const char*) override { return FALSE; }

private:
    ITSResult* m_real;
    int m_failing;
};

TEST_F(ResultPurchase, ARecordThatCannotBeHadIsLoggedWithItsIndexAndSkipped) {
    struct Case {
        const char* cls;
        int subCmd;
        std::function<int(ITSResult*)> count;  // the typed result's count, -1 when refused
    };
    // Each lambda reads the count while its own Ref still holds the typed result. The value -1
    // keeps a refusal apart from an accepted result with no records, whose count is 0.
    const Case cases[] = {
        {"CResultPurchaseQuery", 1,
         [](ITSResult* r) {
             Ref<ITSResultPurchaseQuery> t;
             return QVPResult_PurchaseQuery(r, &t) ? t->GetCount() : -1;
         }},
        {"CResultPurchaseCancel", 2,
         [](ITSResult* r) {
             Ref<ITSResultPurchaseCancel> t;
             return QVPResult_PurchaseCancel(r, &t) ? t->GetCount() : -1;
         }},
        {"CResultPurchaseOrder", 3,
         [](ITSResult* r) {
             Ref<ITSResultPurchaseOrder> t;
             return QVPResult_PurchaseOrder(r, &t) ? t->GetCount() : -1;
         }},
        {"CResultPurchaseList", 4,
         [](ITSResult* r) {
             Ref<ITSResultPurchaseList> t;
             return QVPResult_PurchaseList(r, &t) ? t->GetCount() : -1;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        // All records carry both flags, because the query class would otherwise drop them itself
        // and log ParseRecord lines.
        ITSResult* real = Result(3, c.subCmd, RecordsAnswer({"F0='a' F8='Y' F9='Y'", "F0='b' F8='Y' F9='Y'",
                                                             "F0='c' F8='Y' F9='Y'"}));
        // The middle record fails, so a count of 3 - 1 = 2 also proves that the loop goes on to
        // record 2 after the failure.
        RecordFailingResult r(real, 1);
        EXPECT_EQ(2, c.count(&r));
        // No line from the export here: a lost record does not fail the result.
        EXPECT_EQ(std::vector<std::string>{std::string("8:") + c.cls + "::Init() GetRecord fail. [1]"}, Lines());
        // The next class has to start with an empty capture, as its lines are compared as a whole.
        QZLogClearCapture();
    }
}

}  // namespace
