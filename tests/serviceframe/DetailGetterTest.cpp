// The frame's detail-row body, the summary step's options and the
// synchronous getter runner, on test records and classes of their own.
#include <atomic>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "ITSResult.h"
#include "core/model/ServiceFrame.h"
#include "request/RequestTestUtil.h"

using qvframe::Joined;
using qvframe::MainLogLines;

// Fails the nothrow allocations of one size while armed, so that a test can
// take the frame's out-of-memory paths for its own record type only.
namespace {
// Size in bytes that the nothrow operator new below refuses while g_failCount is above zero; 0
// stands for disarmed. A test sets it right before the call it examines and back to 0 right after.
std::atomic<size_t> g_failSize{0};
// Refusals still to hand out. fetch_sub returns the old value, so with 1 the first matching
// request gets nullptr, while the second sees 0 and goes through. Later matches push the count
// below zero, so arming has to set it afresh.
std::atomic<int> g_failCount{0};
}  // namespace

// Replaces the global nothrow operator new for the whole test program, which is why it stands
// outside the unnamed namespace. Memory it does hand out comes from the ordinary operator new, so
// the ordinary delete fits it.
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    // The size is compared first, so requests of other sizes do not use up the count.
    if (n == g_failSize.load() && g_failCount.fetch_sub(1) > 0) return nullptr;
    // The function is noexcept: a bad_alloc leaving it would end the program, so it is turned into
    // the nullptr that nothrow callers test for.
    try {
        return ::operator new(n);
    } catch (...) {
        return nullptr;
    }
}

namespace {

// The part read once from the record and repeated in each row. szName holds seven characters and
// the terminator.
struct TOrder {
    int nDate;
    char szName[8];
};
// kDetail gives the order part by size only, without an offset, so order has to stay the first
// member.
struct TRow {
    TOrder order;
    int nRow0;
    char szRow1[4];
    char pad[517];  // a size no other allocation of these tests has
};

// Offsets count from TOrder, not TRow. Either field can refuse the record: the date 20241301 has a
// month 13, and nonEmpty turns down F1=''.
const QvRecordField kOrderFields[] = {
    QV_FIELD_WITH(0, TOrder, nDate, Date),
    QV_FIELD_WITH(1, TOrder, szName, Text, .nonEmpty = true),
};
// Numbers start at 0 again because these attributes come from the Detail element, not from the
// Record. Offsets count from the start of TRow, so they lie behind the order part.
const QvRecordField kRowFields[] = {
    QV_FIELD_WITH(0, TRow, nRow0, Int),
    QV_FIELD_WITH(1, TRow, szRow1, Text),
};
// The command and subcommand kDetail accepts; an answer to 2/15 is refused with the Invalid CmdID
// line.
const QvCmdPair kPairs[] = {{2, 14}};
// fields fills the order part from the record, detailFields the rest from each Detail row.
// createText is the word that turns up in the line for a row without memory, "create OrderRecord
// fail.".
const QvResultTraits kDetail = {.className = "CTestDetail",
                                .pairs = kPairs,
                                .pairCount = 1,
                                .kind = QvPayload::Detail,
                                .createText = "OrderRecord",
                                .fields = kOrderFields,
                                .fieldCount = QV_ROWS(kOrderFields),
                                .detailFields = kRowFields,
                                .detailFieldCount = QV_ROWS(kRowFields),
                                .orderSize = sizeof(TOrder)};

// Wraps data unescaped into a result document and lets the real parser build the answer, so data
// must be well-formed XML. The caller owns the returned reference and has to release it; nullptr
// means the parser refused the text.
ITSResult* MakeResult(int cmd, int sub, const std::string& data, int code = 0) {
    std::string xml = "<Result Code='" + std::to_string(code) + "'><Data>" + data + "</Data></Result>";
    ITSResult* r = nullptr;
    return QVPCreateResult(cmd, sub, xml.c_str(), &r) ? r : nullptr;
}

// Puts the level in front of the text, so an expectation such as "8:CTestDetail::Init() ..."
// checks both at once, and comparing the whole vector also catches extra lines.
std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (const QZLogLine& l : MainLogLines()) out.push_back(std::to_string(l.level) + ":" + l.text);
    return out;
}

class DetailBody : public qvframe::FrameTest {};

// Runs whole answers through QvResultInit and checks how many rows come out. An answer without
// rows or without a record still succeeds with an empty list, while a refused order part fails the
// whole call, even though its rows are good.
TEST_F(DetailBody, OneRecordPerRowOfTheFirstRecord) {
    const std::string order = "F0='20240105' F1='ORDERNAME-LONG'";
    const std::string rows = "<Detail F0='1' F1='abcdef'/><Detail/><Detail F0='3' F1='c'/>";
    const struct {
        const char* what;
        std::string records;
        BOOL ok;
        size_t count;
        std::vector<std::string> lines;
    } cases[] = {
        {"three rows; a second record ignored",
         "<Record " + order + ">" + rows + "</Record><Record F0='20240106' F1='B'><Detail F0='9'/></Record>", TRUE,
         3, {}},
        {"no rows", "<Record " + order + "/>", TRUE, 0, {}},
        {"no record", "", TRUE, 0, {}},
        {"order refused: bad date", "<Record F0='20241301' F1='A'>" + rows + "</Record>", FALSE, 0,
         {"8:CTestDetail::Init() ParseRecord fail."}},
        {"order refused: empty name", "<Record F0='20240105' F1=''>" + rows + "</Record>", FALSE, 0,
         {"8:CTestDetail::Init() ParseRecord fail."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before the answer is built, so a line logged while parsing it would fail the
        // case too.
        QZLogClearCapture();
        ITSResult* r = MakeResult(2, 14, "<Records>" + c.records + "</Records>");
        ASSERT_NE(r, nullptr);
        std::vector<std::unique_ptr<TRow>> records;
        records.emplace_back(new TRow{});  // what the object held before is freed
        EXPECT_EQ(QvResultInit(kDetail, r, nullptr, records), c.ok);
        // The answer goes before the rows are looked at, so their values must be copies and not
        // pointers into it.
        r->Release();
        ASSERT_EQ(records.size(), c.count);
        EXPECT_EQ(Lines(), c.lines);
        // Only the three-row case has contents to compare; the others end at the count and the
        // lines.
        if (c.count != 3) continue;
        // Starts zeroed and gets seven letters of ORDERNAME-LONG, so the eighth byte stays the
        // terminator. memcmp then compares the order part of every row byte for byte, including
        // what follows the text.
        TOrder expected{};
        expected.nDate = 20240105;
        memcpy(expected.szName, "ORDERNA", 7);
        for (const auto& rec : records) {
            EXPECT_EQ(memcmp(&rec->order, &expected, sizeof expected), 0);
            // Nothing writes pad, so zeros here show that each new row starts out cleared.
            for (char b : rec->pad) EXPECT_EQ(b, 0);
        }
        EXPECT_EQ(records[0]->nRow0, 1);
        // Four bytes hold three letters and the terminator: abcdef is cut to abc.
        EXPECT_STREQ(records[0]->szRow1, "abc");
        EXPECT_EQ(records[1]->nRow0, 0);  // a row without attributes
        EXPECT_STREQ(records[1]->szRow1, "");
        EXPECT_EQ(records[2]->nRow0, 3);
    }
}

// The record itself would parse, so only the code or the pair can refuse it. Subcommand 14 is the
// right pair with a failing code 1; subcommand 15 has the good code 0 but the wrong pair. Exactly
// one line is expected each time.
TEST_F(DetailBody, CodeAndPairComeFirst) {
    for (auto [sub, code, line] : {std::tuple{14, 1, "8:CTestDetail::Init() Result was failed."},
                                   std::tuple{15, 0, "8:CTestDetail::Init() Invalid CmdID."}}) {
        QZLogClearCapture();
        ITSResult* r = MakeResult(2, sub, "<Records><Record F0='20240105' F1='A'><Detail/></Record></Records>", code);
        std::vector<std::unique_ptr<TRow>> records;
        EXPECT_FALSE(QvResultInit(kDetail, r, nullptr, records));
        EXPECT_EQ(Lines(), std::vector<std::string>{line});
        r->Release();
    }
}

// Record 0 of a real answer whose row `failRow` is not delivered; or, with
// failRecord, no record 0 at all.
class UndeliveredResult : public ITSResult, public ITSResultRecord {
public:
    // Borrows inner without a reference of its own but keeps one on its record 0, so this object
    // has to be destroyed before inner is released. inner must have a record 0, because the
    // forwarding methods call through m_rec.
    UndeliveredResult(ITSResult* inner, bool failRecord, int failRow)
        : m_inner(inner), m_failRecord(failRecord), m_failRow(failRow) {
        m_inner->GetRecord(0, &m_rec);
    }
    ~UndeliveredResult() {
        if (m_rec) m_rec->Release();
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // Constant counts, as the object lives on the test's stack: callers may pair AddRef and
    // Release as usual, but no Release may delete it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // Forwards the real pair, and GetCode below answers 0, so QvResultInit passes both of its
    // first checks and gets as far as GetRecord.
    void STDMETHODCALLTYPE GetCmd(int* c, int* s) override { m_inner->GetCmd(c, s); }
    int STDMETHODCALLTYPE GetCode() override { return 0; }
    const char* STDMETHODCALLTYPE GetErrCode() override { return ""; }
    const char* STDMETHODCALLTYPE GetErrDesc() override { return ""; }
    const char* STDMETHODCALLTYPE GetServerTime() override { return ""; }
    BOOL STDMETHODCALLTYPE IsClientError() override { return FALSE; }
    const char* STDMETHODCALLTYPE GetInfo() override { return ""; }
    const char* STDMETHODCALLTYPE GetTSID() override { return ""; }
    BOOL STDMETHODCALLTYPE GetSummary(ITSResultRecord**) override { return FALSE; }
    int STDMETHODCALLTYPE GetRecordCount() override { return 1; }
    // Hands itself out as record 0, so that the later GetDetail calls pass through the override
    // that can refuse a row. No reference is taken, since Release does not count.
    BOOL STDMETHODCALLTYPE GetRecord(int i, ITSResultRecord** out) override {
        if (m_failRecord || i != 0 || !out) return FALSE;
        *out = this;
        return TRUE;
    }
    const char* STDMETHODCALLTYPE GetXML() override { return ""; }
    int STDMETHODCALLTYPE GetOrderBlockCount() override { return 0; }
    void STDMETHODCALLTYPE GetOrderBlockType(int, int*) override {}
    int STDMETHODCALLTYPE GetOrderBlockRecordCount(int) override { return 0; }
    BOOL STDMETHODCALLTYPE GetOrderBlockRecord(int, int, ITSResultRecord**) override { return FALSE; }
    void STDMETHODCALLTYPE Clear() override {}
    BOOL STDMETHODCALLTYPE Init(int, int, const char*) override { return FALSE; }
    const char* STDMETHODCALLTYPE GetField(int i) override { return m_rec->GetField(i); }
    int STDMETHODCALLTYPE GetFieldInt(int i) override { return m_rec->GetFieldInt(i); }
    int STDMETHODCALLTYPE GetDetailCount() override { return m_rec->GetDetailCount(); }
    BOOL STDMETHODCALLTYPE GetDetail(int i, ITSResultRecordDetail** out) override {
        // With failRow -1 no row index matches and every row is forwarded.
        return i == m_failRow ? FALSE : m_rec->GetDetail(i, out);
    }

private:
    ITSResult* m_inner;
    ITSResultRecord* m_rec = nullptr;
    bool m_failRecord;
    int m_failRow;
};

// A record that cannot be fetched fails the call; a row that cannot be fetched costs only that
// row. The inner braces end each wrapper, and with it its hold on the record, before r is
// released.
TEST_F(DetailBody, UndeliveredRecordAndRow) {
    ITSResult* r = MakeResult(
        2, 14, "<Records><Record F0='20240105' F1='A'><Detail F0='1'/><Detail F0='2'/><Detail F0='3'/></Record></Records>");
    std::vector<std::unique_ptr<TRow>> records;
    {
        UndeliveredResult noRecord(r, true, -1);
        EXPECT_FALSE(QvResultInit(kDetail, &noRecord, nullptr, records));
        EXPECT_EQ(Lines(), std::vector<std::string>{"8:CTestDetail::Init() GetRecord fail."});
    }
    // Drops the GetRecord line of the first half, so the check below sees the second half alone.
    QZLogClearCapture();
    {
        UndeliveredResult noRow(r, false, 1);
        // Row 1 is refused, so the list closes up: records[1] holds the third row, nRow0 3. The
        // number in the log line is the row's zero-based place in the answer.
        EXPECT_TRUE(QvResultInit(kDetail, &noRow, nullptr, records));
        ASSERT_EQ(records.size(), 2u);
        EXPECT_EQ(records[0]->nRow0, 1);
        EXPECT_EQ(records[1]->nRow0, 3);
        EXPECT_EQ(Lines(), std::vector<std::string>{"8:CTestDetail::Init() GetDetail fail. [1]"});
    }
    r->Release();
}

// A row whose record cannot be had is skipped with its line, and released
// like every other: nothing of the answer outlives it.
TEST_F(DetailBody, ARowWithoutMemoryIsReleasedAndSkipped) {
    // Taken before the answer exists. Being back at this value after the last Release shows that
    // no object of the answer is still held, the skipped row included.
    const LONG locks = QvModuleLockCount();
    ITSResult* r = MakeResult(
        2, 14, "<Records><Record F0='20240105' F1='A'><Detail F0='1'/><Detail F0='2'/><Detail F0='3'/></Record></Records>");
    std::vector<std::unique_ptr<TRow>> records;
    // Matches TRow alone thanks to the odd size of its pad. The count of 1 makes the first row
    // fail and lets the second and third through.
    g_failSize = sizeof(TRow);
    g_failCount = 1;
    // The outcome is kept in a variable so that the allocator is disarmed before any check runs.
    BOOL ok = QvResultInit(kDetail, r, nullptr, records);
    g_failSize = 0;
    EXPECT_TRUE(ok);
    ASSERT_EQ(records.size(), 2u);
    // The first row met the refused allocation, so the list starts with the second.
    EXPECT_EQ(records[0]->nRow0, 2);
    EXPECT_EQ(records[1]->nRow0, 3);
    EXPECT_EQ(Lines(), std::vector<std::string>{"8:CTestDetail::Init() create OrderRecord fail."});
    r->Release();
    EXPECT_EQ(QvModuleLockCount(), locks);
}

// ---- summary step ----

struct TItem {
    int nValue;
};
// nTotal is filled by the field table and nHook by SumHook, which lets the test tell the two steps
// apart.
struct TSum {
    int nTotal;
    int nHook;
};
const QvRecordField kItemFields[] = {QV_FIELD_WITH(0, TItem, nValue, Int)};
// Date is what makes F0='0' a refused summary, while 20240105 passes.
const QvRecordField kSumFields[] = {QV_FIELD_WITH(0, TSum, nTotal, Date)};
// Reads F1, which the field table does not list. A 7 in nHook therefore shows that the hook ran on
// the same summary record and was given the caller's TSum.
BOOL SumHook(const void*, ITSResultRecord* rec, void* out) {
    static_cast<TSum*>(out)->nHook = rec->GetFieldInt(1);
    return TRUE;
}

// Crosses the place of the summary step, whether its failure is fatal, and what a missing summary
// means. With ByQueryType a missing one is accepted for query type 2 but fails for 0 and 1; one
// that is present and bad fails for type 2 as well.
TEST_F(DetailBody, SummaryStepWhereFatalAndByQueryType) {
    const std::string records = "<Records><Record F0='1'/><Record F0='2'/></Records>";
    const std::string good = "<Summary F0='20240105' F1='7'/>";
    const std::string bad = "<Summary F0='0' F1='7'/>";
    // kGet belongs to a summary that is missing under Fails. Under ByQueryType a missing summary
    // is reported with kParse instead.
    const char* kGet = "8:CTestSum::Init() GetSummary. fail";
    const char* kParse = "8:CTestSum::Init() ParseSummary fail";
    const struct {
        const char* what;
        QvSummaryAt at;
        bool fatal;
        QvSummaryMissing missing;
        int queryType;
        std::string summary;
        BOOL ok;
        size_t count;
        int total;
        const char* line;  // nullptr: none
    } cases[] = {
        {"before, parsed", QvSummaryAt::BeforeRecords, true, QvSummaryMissing::Fails, 0, good, TRUE, 2, 20240105,
         nullptr},
        {"before, missing", QvSummaryAt::BeforeRecords, true, QvSummaryMissing::Fails, 0, "", FALSE, 0, 0, kGet},
        {"before, refused", QvSummaryAt::BeforeRecords, true, QvSummaryMissing::Fails, 0, bad, FALSE, 0, 0, kParse},
        {"after, missing, not fatal", QvSummaryAt::AfterRecords, false, QvSummaryMissing::Fails, 0, "", TRUE, 2, 0,
         kGet},
        {"after, refused, fatal", QvSummaryAt::AfterRecords, true, QvSummaryMissing::Fails, 0, bad, FALSE, 0, 0,
         kParse},
        {"query type 0, missing", QvSummaryAt::BeforeRecords, true, QvSummaryMissing::ByQueryType, 0, "", FALSE, 0,
         0, kParse},
        {"query type 1, missing", QvSummaryAt::BeforeRecords, true, QvSummaryMissing::ByQueryType, 1, "", FALSE, 0,
         0, kParse},
        {"query type 2, missing", QvSummaryAt::BeforeRecords, true, QvSummaryMissing::ByQueryType, 2, "", TRUE, 2, 0,
         nullptr},
        {"query type 2, refused", QvSummaryAt::BeforeRecords, true, QvSummaryMissing::ByQueryType, 2, bad, FALSE, 0,
         0, kParse},
        {"query type 0, parsed", QvSummaryAt::BeforeRecords, true, QvSummaryMissing::ByQueryType, 0, good, TRUE, 2,
         20240105, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QZLogClearCapture();
        // Built anew for each case because place, fatality and the missing rule come from the
        // table; the rest stays the same.
        const QvResultTraits t = {.className = "CTestSum",
                                  .pairs = kPairs,
                                  .pairCount = 1,
                                  .fields = kItemFields,
                                  .fieldCount = 1,
                                  .summaryFields = kSumFields,
                                  .summaryFieldCount = 1,
                                  .summaryAt = c.at,
                                  .summaryFatal = c.fatal,
                                  .summaryMissing = c.missing,
                                  .summaryParse = SumHook};
        ITSResult* r = MakeResult(2, 14, c.summary + records);
        std::vector<std::unique_ptr<TItem>> items;
        // An old item that must be gone on every path: successes expect 2 items and failures 0. In
        // the case "after, refused, fatal" the records come before the summary, yet the list must
        // still end empty.
        items.emplace_back(new TItem{5});
        TSum sum{};
        EXPECT_EQ(QvResultInit(t, r, nullptr, items, nullptr, &sum, c.queryType), c.ok);
        r->Release();
        EXPECT_EQ(items.size(), c.count);
        EXPECT_EQ(sum.nTotal, c.total);
        // A total is expected only where the summary parsed, and only there must the hook have
        // run.
        if (c.total) {
            EXPECT_EQ(sum.nHook, 7);
        }
        EXPECT_EQ(Lines(), c.line ? std::vector<std::string>{c.line} : std::vector<std::string>{});
    }
}

// ---- getter runner ----

struct ITestGot : public IUnknown {
    virtual int STDMETHODCALLTYPE GetArg() = 0;
    virtual int STDMETHODCALLTYPE HadFilter() = 0;
};
QV_DEFINE_IID(ITestGot, "5a0c1e9e-7d63-4a8e-9f4c-2b9d9d0c7a11");

// Init takes the record's int; 99 refuses.
class CTestGot : public CComObjectRootEx<CComMultiThreadModel>, public ITestGot {
public:
    BEGIN_COM_MAP(CTestGot)
    COM_INTERFACE_ENTRY(ITestGot)
    END_COM_MAP()
    static constexpr const char* kClassName = "CTestGot";
    // arg is the int found at the spec's initArgAt, here TQuery::nMode. It is stored even when 99
    // refuses.
    BOOL Init(ITSResult* r, int arg) {
        m_arg = arg;
        return r && arg != 99;
    }
    int STDMETHODCALLTYPE GetArg() override { return m_arg; }
    int STDMETHODCALLTYPE HadFilter() override { return 0; }

private:
    // Differs from every mode the tests pass, so a skipped Init would show.
    int m_arg = -1;
};

// Init of one argument; the host's filter is there before it runs.
class CTestFiltered : public CComObjectRootEx<CComMultiThreadModel>, public ITestGot, public QvResultFilter {
public:
    BEGIN_COM_MAP(CTestFiltered)
    COM_INTERFACE_ENTRY(ITestGot)
    END_COM_MAP()
    static constexpr const char* kClassName = "CTestFiltered";
    // Notes the filter during Init. Looking at m_filter later, in HadFilter, would also accept one
    // that was set too late.
    BOOL Init(ITSResult*) {
        m_had = m_filter != nullptr;
        return TRUE;
    }
    int STDMETHODCALLTYPE GetArg() override { return -1; }
    int STDMETHODCALLTYPE HadFilter() override { return m_had ? 1 : 0; }

private:
    bool m_had = false;
};

// nMode is used twice: as parameter P1 and as the argument of Init. szKey may fill all eight bytes
// and then has no terminator.
struct TQuery {
    int nMode;
    char szKey[8];
};
// The row number decides the place in the request, not the order of the members: szKey becomes P0
// although it is declared second.
const QvParamRow kQueryRows[] = {QV_PARAM_TEXT(0, TQuery, szKey), QV_PARAM_INT(1, TQuery, nMode)};
// Replaces the text of one step only; the other steps keep the common wording, such as "GetData
// Fail.". The code is added behind the text's own trailing space, hence two blanks before hr= in
// the expected line.
const QvStepLine kOwnLines[] = {{QvStep::SetAccountInfo, "QVPGet_Test() own account line. "}};
const QvGetterSpec kGetter = {
    .request = {.name = "QVPGet_Test", .cmd = 2, .subCmd = 16, .count = 2, .rows = kQueryRows,
                .rowCount = QV_ROWS(kQueryRows), QV_LINES(kOwnLines)},
    .initArgAt = offsetof(TQuery, nMode),
};

class GetterRunner : public qvreq::RequestTest {};

// Lets the runner stop at one step after the other, from creating the request to Init, and checks
// the return value, the one line, the out pointer and the lock count each time.
TEST_F(GetterRunner, EveryStepAndItsLine) {
    QVP_ACCOUNT_INFO account = qvreq::Account("U1", "T1");
    const LONG locks = QvModuleLockCount();
    const std::string ok = "<Result Code='0'/>";
    const struct {
        const char* what;
        // A full spec per case, so that one of them can name the unknown pair 2/99 and fail before
        // any parameters matter.
        QvGetterSpec spec;
        int mode;
        bool nullAccount;
        std::string answer;
        HRESULT getDataFails;
        int got;
        std::string line;  // "" for none
    } cases[] = {
        {"success", kGetter, 7, false, ok, S_OK, 1, ""},
        {"no such pair", {.request = {.name = "QVPGet_Test", .cmd = 2, .subCmd = 99}}, 7, false, ok, S_OK, 0,
         "8:QVPGet_Test() NewRequest Fail.  hr=80070057 "},
        {"null account", kGetter, 7, true, ok, S_OK, 0, "8:QVPGet_Test() own account line.  hr=80070057 "},
        {"GetData fails", kGetter, 7, false, ok, E_ABORT, 0, "8:QVPGet_Test() GetData Fail.  hr=80004004 "},
        {"no answer", kGetter, 7, false, "not xml", S_OK, 0, "8:QVPGet_Test() GetResult Fail."},
        {"code 5", kGetter, 7, false, "<Result Code='5'/>", S_OK, 0, "8:QVPGet_Test() Error ResultCode=5"},
        {"Init refuses", kGetter, 99, false, ok, S_OK, 0, "8:QVPGet_Test() CTestGot::Init() Fail.  hr=00000000 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Scenario().SetAnswer(2, 16, c.answer);
        // S_OK in the table means that no failure is armed for the case.
        if (c.getDataFails != S_OK) Scenario().SetFailure(QvSim::Op::tsGetData, c.getDataFails, 1);
        QZLogClearCapture();
        TQuery q{c.mode, {'K', 'E', 'Y', '4', '5', '6', '7', '8'}};  // a key that fills its field
        // A marker that is never dereferenced: a failing run must leave the caller's pointer as it
        // was, not set it to null.
        ITestGot* out = reinterpret_cast<ITestGot*>(0x42);
        // The extra parentheses keep the comma between the template arguments from splitting the
        // macro's arguments.
        EXPECT_EQ((QvRunGetter<CTestGot, ITestGot>(c.spec, ts_, c.nullAccount ? nullptr : &account, &q, &out)),
                  c.got);
        std::vector<std::string> lines;
        // Keeps the runner's own lines, which start with the request's name; lines logged under
        // other names do not count here.
        for (const std::string& l : Lines())
            if (l.rfind("8:QVPGet_Test", 0) == 0) lines.push_back(l);
        EXPECT_EQ(lines, c.line.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line});
        if (c.got) {
            EXPECT_EQ(out->GetArg(), 7);
            // The caller holds the one reference, so the Release below destroys the object and the
            // lock count can return to its start.
            EXPECT_EQ(qvreq::RefCount(out), 1u);
            const std::string xml = Scenario().LastRequest()->xml;
            // Eight characters without a terminator must come out as exactly KEY45678, so the text
            // row has to stop at the size of the field.
            EXPECT_NE(xml.find("<Parameters Count='2' ExCount='0'><P0>KEY45678</P0><P1>7</P1></Parameters>"),
                      std::string::npos)
                << xml;
            EXPECT_NE(xml.find("<Account"), std::string::npos) << xml;
            out->Release();
        } else {
            EXPECT_EQ(out, reinterpret_cast<ITestGot*>(0x42));
        }
        // Checked on success and failure alike: whichever step ends the run, the request and the
        // answer must have been let go.
        EXPECT_EQ(QvModuleLockCount(), locks);
    }
}

// A null session, query or out pointer returns 0 silently and sends nothing. That differs from a
// null account, which the test above expects to be logged.
TEST_F(GetterRunner, NullArgumentsAndTheFilter) {
    QVP_ACCOUNT_INFO account = qvreq::Account("U1", "T1");
    TQuery q{0, "K"};
    ITestGot* out = nullptr;
    EXPECT_EQ((QvRunGetter<CTestGot, ITestGot>(kGetter, nullptr, &account, &q, &out)), 0);
    EXPECT_EQ((QvRunGetter<CTestGot, ITestGot>(kGetter, ts_, &account, nullptr, &out)), 0);
    EXPECT_EQ((QvRunGetter<CTestGot, ITestGot>(kGetter, ts_, &account, &q, nullptr)), 0);
    EXPECT_TRUE(Lines().empty()) << Joined();
    EXPECT_FALSE(Scenario().LastRequest().has_value());

    QVP_FILTER_INFO filter{};
    // Both casts give the list one element type. The first pass hands over a filter, the second
    // none, and Init has to see exactly that.
    for (const QVP_FILTER_INFO* f : {(const QVP_FILTER_INFO*)&filter, (const QVP_FILTER_INFO*)nullptr}) {
        ASSERT_EQ((QvRunGetter<CTestFiltered, ITestGot>(kGetter, ts_, &account, &q, &out, f)), 1);
        EXPECT_EQ(out->HadFilter(), f ? 1 : 0);
        out->Release();
    }
}

}  // namespace
