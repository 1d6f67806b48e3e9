// The 22 foreign-stock result exports: the export frame's refusals and lines,
// the one-record and list forms, the shared IID, multi-order items, and the
// converters (symbols and suffixes, flag senses, dates, F11/F22) with bad and
// over-long answer fields.
#include <functional>

#include "core/frame/Log.h"
#include "foreign/ForeignResultKit.h"

using namespace hkres;
using acc2::Lines;
using acc2::Ref;
using Texts = std::vector<std::string>;

namespace {

// One export behind a signature common to all of them, so that the refusal and empty-answer tests
// can loop over one table.
struct ExportCase {
    const char* name;
    int subCmd;
    std::function<int(ITSResult*, IUnknown**)> call;
    IID iid;
    std::function<int(IUnknown*)> count;  // lists: GetCount; one-record classes: none
    const char* className;                // the class's check lines
    const char* initLine;                 // the export's Init line, before the HRESULT text
};

// Each export wants its own Itf**, so the call goes through a typed local and the result is
// widened to IUnknown. A null out is passed on as null. *out is written only for a non-null
// object, so a caller's marker value survives a refusal.
template <class Itf, int (*Export)(ITSResult*, Itf**)>
int CallAs(ITSResult* r, IUnknown** out) {
    Itf* p = nullptr;
    int rc = Export(r, out ? &p : nullptr);
    if (out && p) *out = p;
    return rc;
}

// The cast back is valid only for a pointer that CallAs made with the same Itf. It also expects no
// record at index 0 or -1, so use it on empty lists only.
template <class Itf>
int CountOf(IUnknown* p) {
    Itf* typed = static_cast<Itf*>(p);
    EXPECT_EQ(nullptr, typed->GetRecord(0));
    EXPECT_EQ(nullptr, typed->GetRecord(-1));
    return typed->GetCount();
}

// The export's name is turned into text for the trace, and CountOf is bound to the same interface
// as CallAs, which keeps its cast valid.
#define LIST(E, Itf, sub, cls, line) \
    {#E, sub, CallAs<Itf, E>, QV_IIDOF(Itf), CountOf<Itf>, cls, line}
// The nullptr leaves count empty. That is how the empty-answer test knows that the class must
// refuse an answer without records.
#define ONE(E, Itf, sub, cls, line) \
    {#E, sub, CallAs<Itf, E>, QV_IIDOF(Itf), nullptr, cls, line}

// Built once and shared by the tests. The line texts are compared literally and often differ from
// the export's name or class: QVPResult_HKQueryHisOrder logs CResultHolding, and some lines have
// "()" after the export while others do not. Copy the logged spelling when adding a row and do not
// derive it.
const std::vector<ExportCase>& Exports() {
    static const std::vector<ExportCase> v = {
        LIST(QVPResult_HKBankBalanceWithCache, ITSResultHKBankBalanceWithCache, 28, "CResultBankBalanceWithCacheHK",
             "QVPResult_HKBankBalanceWithCache CResultHKBankBalanceWithCache::Init() Fail. "),
        ONE(QVPResult_HKCancelPreOrderDel, ITSResultHKOrder, 23, "CResultHKOrder",
            "QVPResult_HKCancelPreOrderDel() CResultHKOrder::Init() Fail. "),
        ONE(QVPResult_HKChangeOrder, ITSResultHKOrder, 2, "CResultHKOrder",
            "QVPResult_HKChangeOrder() CResultHKOrder::Init() Fail. "),
        LIST(QVPResult_HKDelMultiOrder, ITSResultHKMultiOrder, 11, "CResultHKMultiOrder",
             "QVPResult_HKDelMultiOrder() CResultHKMultiOrder::Init() Fail. "),
        LIST(QVPResult_HKNewMultiOrder, ITSResultHKMultiOrder, 10, "CResultHKMultiOrder",
             "QVPResult_HKNewMultiOrder() CResultHKMultiOrder::Init() Fail. "),
        ONE(QVPResult_HKNewOrder, ITSResultHKOrder, 1, "CResultHKOrder",
            "QVPResult_HKNewOrder() CResultHKOrder::Init() Fail. "),
        LIST(QVPResult_HKPayMoney, ITSResultPayMoneyHK, 27, "CResultHKPayMoney",
             "QVPResult_HKPayMoney() CResultPayMoney::Init() Fail. "),
        ONE(QVPResult_HKQueryBank, ITSResultHKQueryBank, 14, "CResultHKQueryBank",
            "QVPResult_HKQueryBank CResultHKQueryBank::Init() Fail. "),
        LIST(QVPResult_HKQueryBankBalance, ITSResultHKQueryBankBalance, 19, "CResultHKQueryBankBalance",
             "QVPResult_HKQueryBankRemain CResultHKQueryBankRemain::Init() Fail. "),
        LIST(QVPResult_HKQueryCurrencyRate, ITSResultHKQueryCurrencyRate, 26, "CResultHKQueryCurrencyRate",
             "QVPResult_HKQueryCurrencyRate() CResultHkQueryCurrencyRate::Init() Fail. "),
        LIST(QVPResult_HKQueryHisMatch, ITSResultHKHisMatch, 9, "CResultHKHisMatch",
             "QVPResult_HKQueryHisMatch() CResultHKHisMatch::Init() Fail. "),
        LIST(QVPResult_HKQueryHisOrder, ITSResultHKHisOrder, 8, "CResultHKHisOrder",
             "QVPResult_HKQueryHisOrder() CResultHolding::Init() Fail. "),
        LIST(QVPResult_HKQueryHistWithdraw, ITSResultHKQueryHistWithdraw, 17, "CResultHKQueryHistWithdraw",
             "QVPResult_HKQueryHistWithdraw CResultHKQueryHistWithdraw::Init() Fail. "),
        LIST(QVPResult_HKQueryHolding, ITSResultHKHolding, 7, "CResultHKHolding",
             "QVPResult_HKQueryHolding() CResultHolding::Init() Fail. "),
        LIST(QVPResult_HKQueryMatch, ITSResultHKQueryMatch, 5, "CResultHKQueryMatch",
             "QVPResult_HKQueryMatch() CResultQueryMatch::Init() Fail. "),
        LIST(QVPResult_HKQueryMergeOrder, ITSResultHKQueryOrder, 24, "CResultHKQueryOrder",
             "QVPResult_HKQueryMergeOrder() CResultHkQueryOrder::Init() Fail. "),
        LIST(QVPResult_HKQueryOrder, ITSResultHKQueryOrder, 24, "CResultHKQueryOrder",
             "QVPResult_HKQueryOrder() CResultHkQueryOrder::Init() Fail. "),
        LIST(QVPResult_HKQueryTrans, ITSResultHKQueryTrans, 6, "CResultHKQueryTrans",
             "QVPResult_QueryTransaction_HK() CQueryTransaction::Init() Fail. "),
        LIST(QVPResult_HKQueryWithdraw, ITSResultHKQueryWithdraw, 18, "CResultHKQueryWithdraw",
             "QVPResult_HKQueryWithdraw CResultHKQueryWithdraw::Init() Fail. "),
        ONE(QVPResult_HKWithdraw, ITSResultHKWithdraw, 15, "CResultHKWithdraw",
            "QVPResult_HKWithdraw CResultHKWithdraw::Init() Fail. "),
        ONE(QVPResult_HKWithdrawCancel, ITSResultHKWithdrawCancel, 16, "CResultHKWithdrawCancel",
            "QVPResult_HKWithdrawCancel CResultHKWithdraw::Init() Fail. "),
        LIST(QVPResult_QueryHKMyHolding, ITSResultHKMyHolding, 25, "CResultMyHoldingHK",
             "QVPResult_HKQueryMyHolding() CResultHKMyHolding::Init() Fail. "),
    };
    return v;
}

// The export's line ends with the text of S_OK even when Init has refused the answer, so the
// expected lines are completed with it.
std::string Hr0() { return (const char*)HResultText(S_OK); }

TEST_F(ForeignResultTest, EveryExportRefusesAFailedCodeAForeignPairAndNullArguments) {
    // Ties the table to the number of exports, so that a row dropped by mistake is noticed.
    ASSERT_EQ(22u, Exports().size());
    for (const ExportCase& c : Exports()) {
        SCOPED_TRACE(c.name);
        // A marker that is never dereferenced; it only shows whether a refused call replaced the
        // caller's pointer.
        IUnknown* keep = reinterpret_cast<IUnknown*>(0x7);
        // The answer carries code 1 together with a record, so it is the code and not an empty
        // list that causes the refusal.
        ITSResult* failed = Result(5, c.subCmd, Answer({{{0, "20240105"}}}, 1));
        EXPECT_EQ(0, c.call(failed, &keep));
        // The class logs its reason first and the export adds its own line after it.
        EXPECT_EQ((Texts{std::string("8:") + c.className + "::Init() Result was failed.",
                         std::string("8:") + c.initLine + Hr0()}),
                  Lines());
        // (5, 3) has no typed result; (2, subCmd) is another group.
        for (auto [cmd, sub] : {std::pair{5, 3}, std::pair{2, c.subCmd}}) {
            // Empties the capture so that just the two lines of this pair are compared.
            QZLogClearCapture();
            // The answer has code 0, which leaves the command pair as the only reason to refuse
            // it.
            ITSResult* foreign = Result(cmd, sub, Answer({}));
            EXPECT_EQ(0, c.call(foreign, &keep));
            EXPECT_EQ((Texts{std::string("8:") + c.className + "::Init() Invalid CmdID.",
                             std::string("8:") + c.initLine + Hr0()}),
                      Lines());
        }
        QZLogClearCapture();
        // Null arguments are refused without a line. The second call passes the failed result with
        // a null out and still logs nothing, so the arguments are checked before the result is
        // looked at.
        EXPECT_EQ(0, c.call(nullptr, &keep));
        EXPECT_EQ(0, c.call(failed, nullptr));
        EXPECT_TRUE(Lines().empty());
        // CallAs copies only non-null pointers, so the marker is intact if none of the refused
        // calls produced an object.
        EXPECT_EQ(reinterpret_cast<IUnknown*>(0x7), keep);
    }
}

// An answer without records: the lists are empty, the one-record classes
// refuse it.
TEST_F(ForeignResultTest, AnEmptyAnswerGivesAnEmptyListOrARefusal) {
    for (const ExportCase& c : Exports()) {
        SCOPED_TRACE(c.name);
        QZLogClearCapture();
        ITSResult* empty = Result(5, c.subCmd, Answer({}));
        IUnknown* out = nullptr;
        // count is set for the list exports alone. They succeed on an empty answer and give a list
        // of length 0.
        if (c.count) {
            ASSERT_EQ(1, c.call(empty, &out));
            EXPECT_EQ(0, c.count(out));
            Texts lines;
            // The bank balance is the one list that also looks for a summary. It logs that none
            // was found but still succeeds, and the line names another class than the row does.
            if (c.subCmd == 19) lines = {"8:CResultQueryCredit::Init() GetSummary. fail"};
            EXPECT_EQ(lines, Lines());
            // The object answers IUnknown and its own IID, nothing else.
            IUnknown* again = nullptr;
            // A successful query adds a reference, which the Release below gives back; otherwise
            // the final count could not reach 0.
            EXPECT_EQ(S_OK, out->QueryInterface(c.iid, (void**)&again));
            EXPECT_EQ(out, again);
            again->Release();
            EXPECT_EQ(S_OK, out->QueryInterface(QV_IIDOF(IUnknown), (void**)&again));
            again->Release();
            // again still holds the pointer from the previous query, so the null check below shows
            // that a failed query clears the output.
            EXPECT_EQ(E_NOINTERFACE, out->QueryInterface(QV_IIDOF(ITSResult), (void**)&again));
            EXPECT_EQ(nullptr, again);
            // The references from both queries have been returned, so the one from the export must
            // be the last.
            EXPECT_EQ(0u, out->Release());
        } else {
            // A one-record class has nothing to show without a record, so it refuses and no object
            // comes out.
            EXPECT_EQ(0, c.call(empty, &out));
            EXPECT_EQ(nullptr, out);
            EXPECT_EQ((Texts{std::string("8:") + c.className + "::Init() RecordCount < 1.",
                             std::string("8:") + c.initLine + Hr0()}),
                      Lines());
        }
    }
    ClearResults();  // the generic results too: no object is left
    // The lock count covers the generic results as well, so they must be cleared before it can be
    // expected to be 0.
    EXPECT_EQ(0, QvModuleLockCount());
}

TEST_F(ForeignResultTest, ANewOrderAnswerFitsEveryOrderAcknowledgementButNotTheOrderList) {
    // A new-order answer (5, 1) with two records, given below to the export for changed orders.
    ITSResult* r = Result(5, 1, Answer({{{0, "20240105"}, {1, "one"}, {2, "two"}, {3, "1"}}, {{1, "second"}}}));
    Ref<ITSResultHKOrder> ack;
    ASSERT_EQ(1, QVPResult_HKChangeOrder(r, &ack));
    EXPECT_STREQ("one", ack->GetRecord()->szText2);  // the first record only, read as a new order
    // The answer's own sub-command decides how fields are read, not the export: F3 became a flag,
    // while in a change answer it would be a text.
    EXPECT_EQ(1, ack->GetRecord()->bFlag);
    ITSResultHKQueryOrder* list = nullptr;
    // The order list does not take an acknowledgement's command pair, so the same answer is
    // refused here.
    EXPECT_EQ(0, QVPResult_HKQueryOrder(r, &list));
    EXPECT_EQ((Texts{"8:CResultHKQueryOrder::Init() Invalid CmdID.",
                     "8:QVPResult_HKQueryOrder() CResultHkQueryOrder::Init() Fail.  hr=00000000 "}),
              Lines());
    // One reference came from the export, so AddRef reports 2 and Release goes back to 1, which
    // ack still holds.
    EXPECT_EQ(2u, ack->AddRef());
    EXPECT_EQ(1u, ack->Release());
}

// The withdrawal acknowledgement carries the IID of the futures withdrawal
// result, defined once for both.
TEST_F(ForeignResultTest, TheWithdrawalSharesItsIIDWithTheFuturesWithdrawal) {
    constexpr IID shared = ParseGuid("4d2ae9a0-deca-4e39-a8d3-3569fddf8f16");
    EXPECT_TRUE(IID_ITSResultHKWithdraw == shared);
    // The GUID is available both as text and as a constant, and the two must stay equal.
    EXPECT_TRUE(ParseGuid(QVP_IID_WITHDRAW) == shared);
    // The cancel result has the same record layout but must keep an IID of its own.
    EXPECT_FALSE(IID_ITSResultHKWithdrawCancel == shared);
    // The second record is there to be ignored, as this class keeps only the first.
    ITSResult* r = Result(5, 15, Answer({{{0, "W1"}, {1, "1000.5"}}, {{0, "W2"}}}));
    Ref<ITSResultHKWithdraw> w;
    ASSERT_EQ(1, QVPResult_HKWithdraw(r, &w));
    EXPECT_STREQ("W1", w->GetRecord()->szF0);
    EXPECT_EQ(1000.5, w->GetRecord()->dF1);
    ITSResultHKWithdraw* again = nullptr;
    // Asking by the shared IID must give the very same pointer, not just a successful result.
    EXPECT_EQ(S_OK, w->QueryInterface(shared, (void**)&again));
    EXPECT_EQ(w.get(), again);
    again->Release();
}

TEST_F(ForeignResultTest, MultiOrderItemsKeepRefusedOrdersWithTheirTexts) {
    // F0 "0" or no F0 marks an accepted order; "00" and " 0" are refusals, so the text is compared
    // exactly. Refused items stay in the list with their error texts. Record 2 is accepted but has
    // no F5, so it is dropped, and the five records give four items.
    ITSResult* r = Result(5, 10,
                          Answer({{{0, "0"}, {3, "1"}, {4, "a"}, {5, "b"}},
                                  {{0, "00"}, {1, "E1"}, {2, "refused"}, {5, "x"}},
                                  {{0, "0"}, {4, "no F5"}},
                                  {{0, " 0"}},
                                  {{3, "0"}, {5, "c"}, {6, "20240105"}, {7, "9"}}}));
    Ref<ITSResultHKMultiOrder> m;
    ASSERT_EQ(1, QVPResult_HKNewMultiOrder(r, &m));
    // The logged index is the position in the answer. After the drop the list closes up, so item 2
    // of the list is record 3 of the answer.
    EXPECT_EQ(Texts{"8:CResultHKMultiOrder::Init() ParseRecord fail. [2]"}, Lines());
    ASSERT_EQ(4, m->GetCount());
    const int ok[] = {1, 0, 0, 1};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ok[i], m->IsOK(i)) << i;
    EXPECT_STREQ("a", m->GetRecord(0)->szText1);
    // Record and error texts exclude each other: an accepted item has no code or message, and a
    // refused one has no record.
    EXPECT_EQ(nullptr, m->GetErrCode(0));
    EXPECT_EQ(nullptr, m->GetErrMsg(0));
    EXPECT_EQ(nullptr, m->GetRecord(1));
    EXPECT_STREQ("E1", m->GetErrCode(1));
    EXPECT_STREQ("refused", m->GetErrMsg(1));
    EXPECT_STREQ("", m->GetErrCode(2));  // an empty F1: empty, not NULL
    // The last record has no F0 and is still treated as accepted, with its date and number
    // converted.
    EXPECT_EQ(20240105, m->GetRecord(3)->nDate);
    EXPECT_EQ(9, m->GetRecord(3)->nValue);
    EXPECT_EQ(0, m->GetRecord(3)->bFlag);
    // One index below the range and one equal to the count: both must give 0 or nullptr.
    for (int i : {-1, 4}) {
        EXPECT_EQ(0, m->IsOK(i));
        EXPECT_EQ(nullptr, m->GetRecord(i));
        EXPECT_EQ(nullptr, m->GetErrCode(i));
    }
}

// A change item is kept only if F3 and F5 are present and F6 passes as a date. The flag's text
// itself may be anything.
TEST_F(ForeignResultTest, ChangeItemsNeedTheFlagTheTextAndADate) {
    struct Item {
        Fields f;
        bool kept;
        int flag;
    };
    // The first three are kept: "1x" sets the flag, while "0" and "Y" leave it 0. The other four
    // fail by month 13, by no F6, by no F3 and by no F5.
    const Item items[] = {
        {{{3, "1x"}, {5, "k"}, {6, "20240105"}}, true, 1},
        {{{3, "0"}, {5, "k"}, {6, "20240230"}}, true, 0},  // rolls into March: a date
        {{{3, "Y"}, {5, "k"}, {6, "20240105"}}, true, 0},
        {{{3, "1"}, {5, "k"}, {6, "20241301"}}, false, 0},
        {{{3, "1"}, {5, "k"}}, false, 0},
        {{{5, "k"}, {6, "20240105"}}, false, 0},
        {{{3, "1"}, {6, "20240105"}}, false, 0},
    };
    for (const Item& it : items) {
        SCOPED_TRACE(Attributes(it.f));
        QZLogClearCapture();
        ITSResult* r = Result(5, 11, Answer({it.f}));
        Ref<ITSResultHKMultiOrder> m;
        // The export succeeds even when its only item is dropped; the loss shows in the count and
        // the log line.
        ASSERT_EQ(1, QVPResult_HKDelMultiOrder(r, &m));
        ASSERT_EQ(it.kept ? 1 : 0, m->GetCount());
        if (it.kept) {
            EXPECT_EQ(it.flag, m->GetRecord(0)->bFlag);
        } else {
            EXPECT_EQ(Texts{"8:CResultHKMultiOrder::Init() ParseRecord fail. [0]"}, Lines());
        }
    }
}

// Record 0 of a list export; the object is kept alive by the fixture's list.
template <class Itf, int (*Export)(ITSResult*, Itf**)>
const void* First(ITSResult* r, std::vector<Ref<Itf>>& keep) {
    // The slot is added before the call so that the export writes straight into a Ref owned by the
    // caller. The object then outlives this function and the returned record pointer stays usable.
    // A refusal leaves an empty slot behind.
    keep.emplace_back();
    if (!Export(r, &keep.back())) return nullptr;
    return keep.back()->GetRecord(0);
}

// Copying the bytes reads the member by its offset, without needing the record's type or an
// aligned, typed pointer.
int IntAt(const void* rec, int offset) {
    int v;
    memcpy(&v, static_cast<const char*>(rec) + offset, sizeof v);
    return v;
}

TEST_F(ForeignResultTest, SymbolsKeepTheirWholeTextAndTheSuffixAfterTheLastDot) {
    // The suffix is what follows the last dot, so A.B.US gives US, while a dot in first place
    // gives none. It is cut to six characters. The long symbol is cut to 19, yet its suffix is
    // still JP, so the suffix is taken from the whole text and not from the stored one.
    struct Case {
        const char* f2;
        const char* symbol;
        const char* suffix;
    } cases[] = {
        {"HK00700", "00700.HK", "HK"},  // converted first
        {"0700.HK", "0700.HK", "HK"},
        {"A.B.US", "A.B.US", "US"},
        {".HK", ".HK", ""},
        {"0700", "0700", ""},
        {"X.ABCDEFGH", "X.ABCDEFGH", "ABCDEF"},
        {"ABCDEFGHIJKLMNOPQRSTU.JP", "ABCDEFGHIJKLMNOPQRS", "JP"},
    };
    // Declared outside the loop so that each object lives on while its record is read.
    std::vector<Ref<ITSResultHKQueryMatch>> keep;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.f2);
        // F0 and F2 are the least a match needs; without a valid date or a symbol the record would
        // be dropped.
        ITSResult* r = Result(5, 5, Answer({{{0, "20240105"}, {2, c.f2}}}));
        auto* rec =
            static_cast<const QVP_HK_QUERYMATCH_REC*>(First<ITSResultHKQueryMatch, QVPResult_HKQueryMatch>(r, keep));
        ASSERT_NE(nullptr, rec);
        EXPECT_STREQ(c.symbol, rec->szStockID);
        EXPECT_STREQ(c.suffix, rec->szIDSuffix);
    }
}

// One field's text and the int member it gives, through each converter.
TEST_F(ForeignResultTest, FlagSensesAndTheOrderTypeMap) {
    // The senses differ by record. F14 "1" gives 0 in the order list and the history but 1 in a
    // match, and "01" does not count as "1". F24 gives 2 for "3" and 1 for the other texts here.
    // For F4, "0" becomes 10 and "4" becomes 14, while 5, 7 and -1 become 17. A number too large
    // for an int stops at 2147483647.
    struct Case {
        const char* what;
        int subCmd;
        int field;
        const char* text;
        int offset;
        int expect;
    } cases[] = {
        {"history bF14", 8, 14, "1", 0x084, 0},   {"history bF14", 8, 14, "0", 0x084, 1},
        {"history bF14", 8, 14, "01", 0x084, 1},  {"history bF14", 8, 14, "", 0x084, 1},
        {"match bF14", 5, 14, "2", 0x160, 0},     {"match bF14", 5, 14, "1", 0x160, 1},
        {"list nF19", 24, 19, "1", 0x368, 1},     {"list nF19", 24, 19, "2", 0x368, 0},
        {"list nF19", 24, 19, "x", 0x368, 0},     {"list nF24", 24, 24, "3", 0x2DC, 2},
        {"list nF24", 24, 24, "0", 0x2DC, 1},     {"list nF24", 24, 24, "-1", 0x2DC, 1},
        {"list nF24", 24, 24, "", 0x2DC, 1},      {"list bF14", 24, 14, "1", 0x068, 0},
        {"list OT", 24, 4, "0", 0x020, 10},       {"list OT", 24, 4, "4", 0x020, 14},
        {"list OT", 24, 4, "5", 0x020, 17},       {"list OT", 24, 4, "-1", 0x020, 17},
        {"match OT", 5, 4, "2", 0x054, 12},       {"match OT", 5, 4, "7", 0x054, 17},
        {"list nF1 huge", 24, 1, "99999999999", 0x004, 2147483647},
    };
    // First needs a list of Refs of its own interface type, hence one vector for each kind of
    // record.
    std::vector<Ref<ITSResultHKQueryOrder>> orders;
    std::vector<Ref<ITSResultHKQueryMatch>> matches;
    std::vector<Ref<ITSResultHKHisOrder>> history;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " '" + c.text + "'");
        // When a map is built from a list, the first entry with a key wins. A case on field 0 or 2
        // would therefore silently test the default text instead of its own.
        ITSResult* r = Result(5, c.subCmd, Answer({{{0, "20240105"}, {2, "0700.HK"}, {c.field, c.text}}}));
        // Any sub-command other than 24 and 5 ends up at the history export, so a case for a
        // further kind needs its own branch.
        const void* rec = c.subCmd == 24 ? First<ITSResultHKQueryOrder, QVPResult_HKQueryMergeOrder>(r, orders)
                          : c.subCmd == 5 ? First<ITSResultHKQueryMatch, QVPResult_HKQueryMatch>(r, matches)
                                          : First<ITSResultHKHisOrder, QVPResult_HKQueryHisOrder>(r, history);
        ASSERT_NE(nullptr, rec);
        EXPECT_EQ(c.expect, IntAt(rec, c.offset));
    }
    // Only the single letter counts, in either case; YES is not accepted as a yes.
    struct Y {
        const char* text;
        int expect;
    } ys[] = {{"Y", 1}, {"y", 1}, {"N", 0}, {"YES", 0}, {"", 0}};
    std::vector<Ref<ITSResultHKQueryWithdraw>> keep;
    for (const Y& y : ys) {
        // F3 must hold a valid date, or the withdrawal would be dropped before its flag could be
        // read.
        ITSResult* r = Result(5, 18, Answer({{{3, "20240105"}, {11, y.text}}}));
        auto* rec = static_cast<const QVP_HK_QUERYWITHDRAW_REC*>(
            First<ITSResultHKQueryWithdraw, QVPResult_HKQueryWithdraw>(r, keep));
        ASSERT_NE(nullptr, rec);
        EXPECT_EQ(y.expect, rec->bF11) << y.text;
    }
}

TEST_F(ForeignResultTest, AnF11OfExactlyZeroTakesF22) {
    // The test is on the converted number, not on the text: an empty F11 and "abc" convert to 0,
    // and -0.0 compares equal to 0, so these take 22.5 from F22. A nonzero value such as -2 is
    // kept, negative or not.
    struct Case {
        const char* f11;
        double expect;
    } cases[] = {{"0", 22.5}, {"0.0", 22.5}, {"", 22.5}, {"-0.0", 22.5}, {"abc", 22.5}, {"1.5", 1.5}, {"-2", -2}};
    std::vector<Ref<ITSResultHKQueryTrans>> keep;
    for (const Case& c : cases) {
        // Both dates and the symbol are needed for the transaction to be kept at all.
        ITSResult* r =
            Result(5, 6, Answer({{{3, "20240105"}, {4, "20240106"}, {5, "X.Y"}, {11, c.f11}, {22, "22.5"}}}));
        auto* rec =
            static_cast<const QVP_HK_QUERYTRANS_REC*>(First<ITSResultHKQueryTrans, QVPResult_HKQueryTrans>(r, keep));
        ASSERT_NE(nullptr, rec);
        // Exact comparison is sound here because 22.5, 1.5 and -2 have exact binary forms.
        EXPECT_EQ(c.expect, rec->dF11) << c.f11;
        EXPECT_STREQ("X.Y", rec->szStockID);  // no suffix member: the dot stays
    }
}

// Records a list drops, each with its line; the others stay in answer order.
TEST_F(ForeignResultTest, RefusedRecordsAreDroppedWithTheirLine) {
    // bad is the record to be dropped, and line is the logged text without its "8:" prefix.
    struct Case {
        const char* what;
        int subCmd;
        std::function<int(ITSResult*)> count;
        Fields bad;
        const char* line;
    };
    // Makes a counting function for any list export. The typed null pointer is never followed; it
    // only carries the interface type. A refused export gives -1, which cannot be confused with an
    // empty list, and the object is released before the count is returned.
    auto count = [](auto exportFn, auto* typed) {
        return [exportFn, typed](ITSResult* r) {
            decltype(typed) out = nullptr;
            if (!exportFn(r, &out)) return -1;
            int n = out->GetCount();
            out->Release();
            return n;
        };
    };
    const Fields order = {{0, "20240105"}, {2, "0700.HK"}};
    // Takes the fields by value, so the shared base record is not changed. A null text removes the
    // field, which differs from setting it to an empty one.
    auto with = [](Fields f, int n, const char* t) {
        if (t)
            f[n] = t;
        else
            f.erase(n);
        return f;
    };
    const Fields trans = {{3, "20240105"}, {4, "20240105"}, {5, "S"}};
    // The first date, 4315207401, is 20240105 plus 2 to the power of 32. Cut to 32 bits it would
    // look valid, so the case fails if the range is checked after narrowing. The transaction rows
    // expect the class name CResultQueryMatch, as it is logged. The index is 1 throughout, since
    // the bad record is sent second.
    const Case cases[] = {
        {"past-32-bit date", 24, count(QVPResult_HKQueryOrder, (ITSResultHKQueryOrder*)nullptr),
         with(order, 0, "4315207401"), "CResultHKQueryOrder::Init() ParseRecord fail. [1]"},
        {"month 13", 24, count(QVPResult_HKQueryOrder, (ITSResultHKQueryOrder*)nullptr), with(order, 0, "20241301"),
         "CResultHKQueryOrder::Init() ParseRecord fail. [1]"},
        {"date 0", 5, count(QVPResult_HKQueryMatch, (ITSResultHKQueryMatch*)nullptr), with(order, 0, "0"),
         "CResultHKQueryMatch::Init() ParseRecord fail. [1]"},
        {"no symbol", 8, count(QVPResult_HKQueryHisOrder, (ITSResultHKHisOrder*)nullptr), with(order, 2, nullptr),
         "CResultHKHisOrder::Init() ParseRecord fail. [1]"},
        {"no second date", 9, count(QVPResult_HKQueryHisMatch, (ITSResultHKHisMatch*)nullptr), order,
         "CResultHKHisMatch::Init() ParseRecord fail. [1]"},
        {"empty holding symbol", 7, count(QVPResult_HKQueryHolding, (ITSResultHKHolding*)nullptr),
         {{0, ""}, {1, "5"}}, "CResultHKHolding::Init() ParseRecord fail. [1]"},
        {"short list symbol in F1", 25, count(QVPResult_QueryHKMyHolding, (ITSResultHKMyHolding*)nullptr),
         {{0, "0700.HK"}}, "CResultMyHoldingHK::Init() ParseRecord fail. [1]"},
        {"transaction second date", 6, count(QVPResult_HKQueryTrans, (ITSResultHKQueryTrans*)nullptr),
         with(trans, 4, "20240132"), "CResultQueryMatch::Init() ParseRecord fail. [1]"},
        {"transaction symbol", 6, count(QVPResult_HKQueryTrans, (ITSResultHKQueryTrans*)nullptr),
         with(trans, 5, ""), "CResultQueryMatch::Init() ParseRecord fail. [1]"},
        {"payment date", 27, count(QVPResult_HKPayMoney, (ITSResultPayMoneyHK*)nullptr), {{0, ""}},
         "CResultHKPayMoney::Init() ParseRecord fail. [1]"},
        {"rate date", 26, count(QVPResult_HKQueryCurrencyRate, (ITSResultHKQueryCurrencyRate*)nullptr),
         {{6, "0"}}, "CResultHKQueryCurrencyRate::Init() ParseRecord fail. [1]"},
        {"withdrawal date", 18, count(QVPResult_HKQueryWithdraw, (ITSResultHKQueryWithdraw*)nullptr), {{3, ""}},
         "CResultHKQueryWithdraw::Init() ParseRecord fail. [1]"},
        {"past withdrawal second date", 17,
         count(QVPResult_HKQueryHistWithdraw, (ITSResultHKQueryHistWithdraw*)nullptr), {{3, "20240105"}, {9, "1"}},
         "CResultHKQueryHistWithdraw::Init() ParseRecord fail. [1]"},
    };
    // A good record of each kind, before and after the bad one.
    auto good = [&](int sub) -> Fields {
        // The smallest record each sub-command keeps. The default serves the order list, the match
        // and the history, while the match history also needs its second date in F12.
        switch (sub) {
        case 9: return with(order, 12, "20240105");
        case 7: return {{0, "0700.HK"}};
        case 25: return {{1, "0700.HK"}};
        case 6: return trans;
        case 27: return {{0, "20240105"}};
        case 26: return {{6, "20240105"}};
        case 18: return {{3, "20240105"}};
        case 17: return {{3, "20240105"}, {9, "20240105"}};
        default: return order;
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The bad record stands between two good ones, so a count of 2 shows that reading goes on
        // after a refusal.
        ITSResult* r = Result(5, c.subCmd, Answer({good(c.subCmd), c.bad, good(c.subCmd)}));
        EXPECT_EQ(2, c.count(r));
        EXPECT_EQ(Texts{std::string("8:") + c.line}, Lines());
    }
    // A match record that ends after its symbol stays; its other members are 0.
    ITSResult* r = Result(5, 5, Answer({order}));
    // The record holds nothing but F0 and F2.
    EXPECT_EQ(1, count(QVPResult_HKQueryMatch, (ITSResultHKQueryMatch*)nullptr)(r));
}

TEST_F(ForeignResultTest, LongTextsAreCutAtTheirMemberWithoutSplittingACharacter) {
    // Thirty letters and a two-byte character make 32 bytes, but the member has room for 31 and a
    // terminator. A plain cut would keep half of the character, so all of it must go, leaving the
    // 30 letters.
    const std::string a30(30, 'a');
    ITSResult* r = Result(5, 16, Answer({{{0, a30 + "\xC3\xA9"}, {1, "not a number"}}}));
    Ref<ITSResultHKWithdrawCancel> w;
    ASSERT_EQ(1, QVPResult_HKWithdrawCancel(r, &w));
    EXPECT_EQ(a30, w->GetRecord()->szF0);
    // Text that is no number is stored as 0 and does not cause a refusal.
    EXPECT_EQ(0.0, w->GetRecord()->dF1);

    ITSResult* q = Result(
        5, 24,
        Answer({{{0, "20240105"}, {2, "0700.HK"}, {15, std::string(300, 'x')}, {31, "ABCDE"}, {21, "123456789"}}}));
    Ref<ITSResultHKQueryOrder> list;
    ASSERT_EQ(1, QVPResult_HKQueryMergeOrder(q, &list));
    // The limits follow the member widths less one byte for the terminator: 256 keeps 255
    // characters, 4 keeps ABC and 9 keeps eight digits.
    EXPECT_EQ(std::string(255, 'x'), list->GetRecord(0)->szF15);
    EXPECT_STREQ("ABC", list->GetRecord(0)->szF31);
    EXPECT_STREQ("12345678", list->GetRecord(0)->szF21);
}

TEST_F(ForeignResultTest, BankBalanceWithoutASummaryKeepsItsRecords) {
    // No summary is sent, and F5 of the first record is no number. Neither may cost a record.
    ITSResult* r = Result(5, 19, Answer({{{0, "B1"}, {5, "x"}, {21, "1.25"}}, {{0, "B2"}}}));
    Ref<ITSResultHKQueryBankBalance> b;
    ASSERT_EQ(1, QVPResult_HKQueryBankBalance(r, &b));
    EXPECT_EQ(Texts{"8:CResultQueryCredit::Init() GetSummary. fail"}, Lines());
    ASSERT_EQ(2, b->GetCount());
    EXPECT_STREQ("B2", b->GetRecord(1)->szF0);
    EXPECT_EQ(0.0, b->GetRecord(0)->dF5);
    EXPECT_EQ(1.25, b->GetRecord(0)->dF21);
    // Without a summary the getter still returns a record, filled with zeros, so callers need no
    // null check in this case.
    const QVP_HK_BANKBALANCE_SUM* s = b->GetSummary();
    ASSERT_NE(nullptr, s);
    const QVP_HK_BANKBALANCE_SUM zero{};
    EXPECT_EQ(0, memcmp(s, &zero, sizeof zero));

    // Summary texts are cut in the same way as those of records: 300 characters become 255.
    Fields summary = {{1, std::string(300, 's')}};
    ITSResult* r2 = Result(5, 19, Answer({}, 0, &summary));
    Ref<ITSResultHKQueryBankBalance> b2;
    ASSERT_EQ(1, QVPResult_HKQueryBankBalance(r2, &b2));
    EXPECT_EQ(std::string(255, 's'), b2->GetSummary()->szF1);
}

TEST_F(ForeignResultTest, OneRecordClassesReadOnlyTheFirstRecord) {
    // F4 is sent only in the second record, so an empty szF4 shows that nothing of that record was
    // merged into the first.
    ITSResult* r = Result(5, 14, Answer({{{0, "first"}, {5, "f5"}}, {{0, "second"}, {4, "x"}}}));
    Ref<ITSResultHKQueryBank> bank;
    ASSERT_EQ(1, QVPResult_HKQueryBank(r, &bank));
    EXPECT_STREQ("first", bank->GetRecord()->szF0);
    EXPECT_STREQ("", bank->GetRecord()->szF4);
    EXPECT_STREQ("f5", bank->GetRecord()->szF5);
}

}  // namespace
