// The result-class traits engine: converters with arguments, the three
// payload kinds, the filter form of the result export and parse hooks that
// see their object, on test classes of their own.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ITSResult.h"
#include "core/model/CodeMaps.h"
#include "core/model/ResultRecordList.h"
#include "core/model/ServiceFrame.h"
#include "frame/FailingRecordResult.h"
#include "frame/FrameTestUtil.h"

using qvframe::FailingRecordResult;
using qvframe::Joined;
using qvframe::MainLogLines;

namespace {

// Runs small result classes through the traits engine: XML text becomes an ITSResult, a traits
// table names the accepted command pairs, the field rows and the filter keys, and the tests
// compare the filled records with the captured log lines. The single-row tests call
// QvApplyRecordFields directly, while the others go through Init or through QvRunResultExport,
// which creates the object, initialises it and hands out a reference. CTestList keeps its traits
// in a changeable static, so a test must assign ListTraits() before it initialises such an object.
// A test releases the results it makes and the interfaces it receives.
struct ConvRec {
    int nTT;
    int nValue;
    char szText[20];
    char szShort[4];
};

// The record text goes into the XML unescaped, so values must not hold quotes or markup
// characters. Returns null when the result can't be created; otherwise the caller owns a reference
// and must release it.
ITSResult* MakeResult(int cmd, int sub, const std::string& records, int code = 0) {
    std::string xml = "<Result Code='" + std::to_string(code) + "'><Data><Records>" + records + "</Records></Data></Result>";
    ITSResult* r = nullptr;
    return QVPCreateResult(cmd, sub, xml.c_str(), &r) ? r : nullptr;
}

class ResultTraits : public qvframe::FrameTest {};

TEST_F(ResultTraits, ConvertersWithArguments) {
    // Differs from each integer expected below, so a row that reports success without writing
    // nValue fails the comparison.
    const int kUnset = -7;  // the member's value before the row runs
    // The two arguments are the results for a match and for anything else: TextIs compares the
    // whole text, so "1" gives 0 while "01" and a missing field give 1, and Above0 turns 5 into 2
    // and -3 into 1. FirstChar looks at the first character alone, so "10" gives 1 and "01" gives
    // 0.
    const struct {
        QvRecordField row;
        // Missing and empty are separate cases: nullptr leaves the attribute out, "" writes F0=''.
        // For the wrapping date, 4315207401 - 4294967296 = 20240105, so a conversion that cut the
        // number to 32 bits would accept it.
        const char* text;  // nullptr: F0 missing
        bool ok;
        // Int clamps instead of wrapping or refusing: 99999999999 must arrive as 2147483647.
        int value;  // int members; texts are checked by `textOut`
        const char* textOut;
    } cases[] = {
        {QV_FIELD_WITH(0, ConvRec, nValue, Date), "20240105", true, 20240105, nullptr},
        {QV_FIELD_WITH(0, ConvRec, nValue, Date), "20230230", true, 20230230, nullptr},  // runs on into March
        {QV_FIELD_WITH(0, ConvRec, nValue, Date), "20241301", false, 0, nullptr},
        {QV_FIELD_WITH(0, ConvRec, nValue, Date), "4315207401", false, 0, nullptr},  // wraps to 20240105 in 32 bits
        {QV_FIELD_WITH(0, ConvRec, nValue, Date), nullptr, false, 0, nullptr},
        {QV_FIELD_WITH(0, ConvRec, nValue, DateOrZero), "0", true, 0, nullptr},
        {QV_FIELD_WITH(0, ConvRec, nValue, DateOrZero), "20240105", true, 20240105, nullptr},
        {QV_FIELD_WITH(0, ConvRec, nValue, FirstChar, .arg = '1'), "10", true, 1, nullptr},
        {QV_FIELD_WITH(0, ConvRec, nValue, FirstChar, .arg = '1'), "01", true, 0, nullptr},
        {QV_FIELD_WITH(0, ConvRec, nValue, FirstChar, .nonEmpty = true, .arg = '1'), "", false, 0, nullptr},
        {QV_FIELD_WITH(0, ConvRec, nValue, FirstChar, .nonEmpty = true, .arg = '1'), nullptr, false, 0, nullptr},
        {QV_FIELD_WITH(0, ConvRec, nValue, TextIs, .arg = 0, .arg2 = 1, .text = "1"), "1", true, 0, nullptr},
        {QV_FIELD_WITH(0, ConvRec, nValue, TextIs, .arg = 0, .arg2 = 1, .text = "1"), "01", true, 1, nullptr},
        {QV_FIELD_WITH(0, ConvRec, nValue, TextIs, .arg = 0, .arg2 = 1, .text = "1"), nullptr, true, 1, nullptr},
        {QV_FIELD_WITH(0, ConvRec, nValue, IntIs, .arg = 1), "1", true, 1, nullptr},
        {QV_FIELD_WITH(0, ConvRec, nValue, IntIs, .arg = 1), "2", true, 0, nullptr},
        {QV_FIELD_WITH(0, ConvRec, nValue, Above0, .arg = 2, .arg2 = 1), "5", true, 2, nullptr},
        {QV_FIELD_WITH(0, ConvRec, nValue, Above0, .arg = 2, .arg2 = 1), "-3", true, 1, nullptr},
        {QV_FIELD_WITH(0, ConvRec, nValue, Above0, .arg = 1, .arg2 = 0), "0", true, 0, nullptr},
        {QV_FIELD_WITH(0, ConvRec, nValue, Map, .map = MapOrderCondBack), "6", true, 9, nullptr},
        {QV_FIELD_WITH(0, ConvRec, nValue, Map, .map = MapOrderCondBack), "3", true, 99, nullptr},
        {QV_FIELD_WITH(0, ConvRec, nValue, Int), "99999999999", true, 2147483647, nullptr},
        {QV_FIELD_WITH(0, ConvRec, szShort, TextIfSet), "", true, kUnset, "old"},
        {QV_FIELD_WITH(0, ConvRec, szShort, TextIfSet), "ABCDE", true, kUnset, "ABC"},
        {QV_FIELD_WITH(0, ConvRec, szText, Text, .nonEmpty = true), "", false, 0, nullptr},
        // The trade-type member read before picks the conversion; 2330 knows both.
        {QV_FIELD_WITH(0, ConvRec, szText, SymbolByTT, .arg = (int)offsetof(ConvRec, nTT)), "2330", true, kUnset,
         "2330.TW"},
        {QV_FIELD_WITH(0, ConvRec, szText, SymbolByTT, .arg = (int)offsetof(ConvRec, nTT)), "0050", true, kUnset,
         "0050.TW"},
        {QV_FIELD_WITH(0, ConvRec, szText, SymbolByTT, .arg = (int)offsetof(ConvRec, nTT)), "9999999", true, kUnset,
         "9999999"},
    };
    for (const auto& c : cases) {
        // Each row runs with trade type 0 and again with 9. Rows other than SymbolByTT must give
        // the same result both times.
        for (int tt : {0, 9}) {
            SCOPED_TRACE(std::string(c.text ? c.text : "(missing)") + " tt " + std::to_string(tt));
            std::string attr;
            if (c.text) attr = std::string(" F0='") + c.text + "'";
            ITSResult* r = MakeResult(2, 1, "<Record" + attr + " F9='x'/>");
            ASSERT_TRUE(r);
            ITSResultRecord* rec = nullptr;
            ASSERT_TRUE(r->GetRecord(0, &rec));
            ConvRec out{};
            // Has to be set before the row is applied, because SymbolByTT finds the trade type in
            // the target record through the offset in .arg.
            out.nTT = tt;
            out.nValue = kUnset;
            // Four bytes are the three letters and the terminator, which fill szShort exactly.
            // TextIfSet must leave "old" in place for an empty field and cut "ABCDE" to "ABC".
            memcpy(out.szShort, "old", 4);
            EXPECT_EQ(QvApplyRecordFields(rec, &out, &c.row, 1), c.ok ? TRUE : FALSE);
            if (c.ok && c.textOut) {
                std::string want = c.textOut;
                // The table holds the forms for trade type 0; for 9 the expected text is adjusted
                // here. "9999999" is known to neither market and stays as it is in both runs.
                if (tt == 9 && want == "2330.TW") want = "2330.TWS";  // the second market's form
                if (tt == 9 && want == "0050.TW") want = "0050";      // unknown there: kept
                // The row's own offset tells which of the two text members it wrote.
                EXPECT_STREQ(c.row.offset == offsetof(ConvRec, szShort) ? out.szShort : out.szText, want.c_str());
            } else if (c.ok) {
                EXPECT_EQ(out.nValue, c.value);
            }
            rec->Release();
            r->Release();
        }
    }
}

// ---- test classes ----

struct ListRec {
    int nTT;
    int nValue;
    char szStockID[20];
    char szOrderNo[32];
};

// The list base implements both methods. An index below zero or past the end gives null.
struct ITestList : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual ListRec* STDMETHODCALLTYPE GetRecord(int i) = 0;
};
QV_DEFINE_IID(ITestList, "0f8a2c9e-1111-4a5b-9c0d-000000000001");

// Command and sub-command are matched together: 4/3 passes, but 2/4 is refused although 2 and 4
// both occur as commands.
const QvCmdPair kListPairs[] = {{2, 3}, {4, 3}};
// Row order matters. The first row maps F0 to nTT ("6" becomes 9), and the symbol row then reads
// nTT to choose the market, so 2317 becomes 2317.TWS. With the two swapped, the symbol would be
// converted before its trade type is known. The nonEmpty flag refuses a record without a symbol.
const QvRecordField kListFields[] = {
    QV_FIELD_WITH(0, ListRec, nTT, Map, .map = MapOrderCondBack),
    QV_FIELD_WITH(1, ListRec, szStockID, SymbolByTT, .nonEmpty = true, .arg = (int)offsetof(ListRec, nTT)),
    QV_FIELD_WITH(2, ListRec, szOrderNo, Text),
    QV_FIELD_WITH(3, ListRec, nValue, Date),
};
// Keys name record fields by number. Field 1 is compared after the symbol conversion, which takes
// the trade type from the record's nTT; field 2 is compared as the raw text, not as the shortened
// copy in szOrderNo.
const QvFilterKey kListKeys[4] = {{1, QvConv::SymbolByTT, (int)offsetof(ListRec, nTT)}, {}, {2}, {}};

class CTestList : public CResultRecordList<ITestList, ListRec>, public QvResultFilter {
public:
    BEGIN_COM_MAP(CTestList)
    COM_INTERFACE_ENTRY(ITestList)
    END_COM_MAP()
    static constexpr const char* kClassName = "CTestList";
    // Shared by all CTestList objects and changed by the tests, so a flag set in one case stays
    // until ListTraits() is assigned again.
    static QvResultTraits s_traits;
    // Taken on entry to Init, which shows whether the export stored the filter before it called
    // Init; a look at m_filter afterwards couldn't tell the order.
    bool filterSeenByInit = false;
    BOOL Init(ITSResult* r) {
        filterSeenByInit = m_filter != nullptr;
        return QvResultInit(s_traits, r, this, m_records, m_filter);
    }
};
QvResultTraits CTestList::s_traits;

// Returns a fresh value with the optional switches left at their defaults, so a test can alter one
// switch without inheriting another test's settings.
QvResultTraits ListTraits() {
    return {.className = "CTestList",
            .pairs = kListPairs,
            .pairCount = QV_ROWS(kListPairs),
            .createText = "OrderRecord",
            .fields = kListFields,
            .fieldCount = QV_ROWS(kListFields),
            .filterKeys = kListKeys};
}

// Records 0 and 1 parse; record 2 has an empty symbol and is refused, which yields the "[2]" in
// the expected lines.
const char* kThree =
    "<Record F0='0' F1='2330' F2='A1' F3='20240105'/>"
    "<Record F0='6' F1='2317' F2='B2' F3='20240106'/>"  // trade type 9: the second market's form
    "<Record F0='0' F1='' F2='C3' F3='20240107'/>";

TEST_F(ResultTraits, ListKindLinesAndStops) {
    const struct {
        const char* name;
        bool stop, indexed, needRecords;
        std::string records;
        // Index at which the wrapped result refuses to hand out its record; -1 lets all fetches
        // through.
        int failAt;
        // The count is checked after a failed Init too: when the fetch of record 1 stops the run,
        // record 0 is already in the list and stays there.
        int ok, count;
        std::vector<std::string> lines;
    } cases[] = {
        {"bad record dropped with its index", false, true, false, kThree, -1, 1, 2,
         {"CTestList::Init() ParseRecord fail. [2]"}},
        {"failed fetch goes on", false, true, false, kThree, 0, 1, 1,
         {"CTestList::Init() GetRecord fail. [0]", "CTestList::Init() ParseRecord fail. [2]"}},
        {"failed fetch stops, the line without index", true, false, false, kThree, 1, 0, 1,
         {"CTestList::Init() GetRecord fail."}},
        {"no records", false, true, false, "", -1, 1, 0, {}},
        {"at least one record", false, true, true, "", -1, 0, 0, {"CTestList::Init() RecordCount < 1."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Start from the defaults in each case, then set the three switches, so nothing carries
        // over from the case before.
        CTestList::s_traits = ListTraits();
        CTestList::s_traits.stopOnGetRecord = c.stop;
        CTestList::s_traits.getRecordIndexed = c.indexed;
        CTestList::s_traits.needRecords = c.needRecords;
        ITSResult* real = MakeResult(2, 3, c.records);
        ASSERT_TRUE(real);
        // The wrapper sits on the stack in front of the real result, which the test still releases
        // itself at the end of the case.
        FailingRecordResult r(real, c.failAt);
        CComObject<CTestList>* obj = nullptr;
        ASSERT_EQ(CComObject<CTestList>::CreateInstance(&obj), S_OK);
        // CreateInstance hands the object over with a reference count of zero; this reference lets
        // the Release below destroy it.
        obj->AddRef();
        QZLogClearCapture();
        EXPECT_EQ(obj->Init(&r), c.ok);
        EXPECT_EQ(obj->GetCount(), c.count);
        std::vector<std::string> got;
        for (const QZLogLine& l : MainLogLines()) got.push_back(l.text);
        EXPECT_EQ(got, c.lines);
        obj->Release();
        real->Release();
    }
}

TEST_F(ResultTraits, ListKindParsesInOrderAndChecksCodeAndPair) {
    CTestList::s_traits = ListTraits();
    ITSResult* r = MakeResult(4, 3, kThree);
    ITestList* list = nullptr;
    // The extra parentheses keep the preprocessor from splitting the macro arguments at the comma
    // between the template arguments.
    ASSERT_EQ((QvRunResultExport<CTestList, ITestList>("QVPResult_Test", r, &list)), 1) << Joined();
    ASSERT_EQ(list->GetCount(), 2);
    EXPECT_STREQ(list->GetRecord(0)->szStockID, "2330.TW");
    EXPECT_STREQ(list->GetRecord(1)->szStockID, "2317.TWS");
    EXPECT_EQ(list->GetRecord(1)->nTT, 9);
    EXPECT_EQ(list->GetRecord(1)->nValue, 20240106);
    EXPECT_EQ(list->GetRecord(2), nullptr);
    EXPECT_EQ(list->GetRecord(-1), nullptr);
    list->Release();
    r->Release();

    // Each row breaks a single condition: a nonzero result code with a valid pair, a wrong
    // sub-command, then a wrong command.
    const struct {
        int cmd, sub, code;
        const char* line;
    } refused[] = {
        {2, 3, 1, "CTestList::Init() Result was failed."},
        {2, 4, 0, "CTestList::Init() Invalid CmdID."},
        {5, 3, 0, "CTestList::Init() Invalid CmdID."},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.line);
        r = MakeResult(c.cmd, c.sub, kThree, c.code);
        QZLogClearCapture();
        // A marker that is never dereferenced: a refused export must leave the caller's pointer
        // alone and not set it to null.
        ITestList* untouched = reinterpret_cast<ITestList*>(0x1234);
        // A living COM object holds a module lock, so an equal count afterwards shows that the
        // refused object was destroyed.
        const LONG locks = QvModuleLockCount();
        EXPECT_EQ((QvRunResultExport<CTestList, ITestList>("QVPResult_Test", r, &untouched)), 0);
        EXPECT_EQ(untouched, reinterpret_cast<ITestList*>(0x1234));
        EXPECT_EQ(QvModuleLockCount(), locks);
        std::vector<QZLogLine> lines = MainLogLines();
        // Init writes the reason first, then the export adds its general failure line.
        ASSERT_EQ(lines.size(), 2u) << Joined();
        EXPECT_EQ(lines[0].text, c.line);
        EXPECT_EQ(lines[1].text, "QVPResult_Test() CTestList::Init() Fail.  hr=00000000 ");
        r->Release();
    }
    // With the check off, a result whose code is 1 is parsed like a successful one.
    CTestList::s_traits.checkCode = false;
    r = MakeResult(2, 3, kThree, 1);
    ASSERT_EQ((QvRunResultExport<CTestList, ITestList>("QVPResult_Test", r, &list)), 1);
    list->Release();
    r->Release();
}

// The given text replaces the usual "name() class::Init() Fail." part, but the hr part is still
// appended: "own init line. " plus " hr=00000000 " gives the two spaces expected below.
QV_RESULT_LINES_ROW(QVPResult_TestOwnLines, CTestList, ITestList, "own create line. ", "own init line. ")

TEST_F(ResultTraits, AnExportRowWithItsOwnLinesWritesThemWhole) {
    CTestList::s_traits = ListTraits();
    // 2/4 is no accepted pair, so the object is created and Init then refuses it; this leads to
    // the init line and not to the create line.
    ITSResult* r = MakeResult(2, 4, kThree);
    QZLogClearCapture();
    ITestList* untouched = reinterpret_cast<ITestList*>(0x1234);
    EXPECT_EQ(QVPResult_TestOwnLines(r, &untouched), 0);
    EXPECT_EQ(untouched, reinterpret_cast<ITestList*>(0x1234));
    std::vector<QZLogLine> lines = MainLogLines();
    ASSERT_EQ(lines.size(), 2u) << Joined();
    EXPECT_EQ(lines[0].text, "CTestList::Init() Invalid CmdID.");
    EXPECT_EQ(lines[1].text, "own init line.  hr=00000000 ");
    r->Release();

    r = MakeResult(2, 3, kThree);
    ITestList* list = nullptr;
    ASSERT_EQ(QVPResult_TestOwnLines(r, &list), 1) << Joined();
    EXPECT_EQ(list->GetCount(), 2);
    list->Release();
    r->Release();
}

TEST_F(ResultTraits, FilterFormStoresTheFilterBeforeInitAndTestsRawTexts) {
    CTestList::s_traits = ListTraits();
    // Longer than szOrderNo, which keeps 31 letters and a terminator. The raw field and the stored
    // text therefore differ, and the test can tell which of them the filter reads.
    std::string longNo(40, 'N');
    std::string records = std::string(kThree) + "<Record F0='0' F1='2330' F2='" + longNo + "' F3='20240108'/>";
    ITSResult* r = MakeResult(2, 3, records);
    // Runs the export with the given filter and returns the order numbers kept. Log lines are
    // appended to the caller's vector, so it has to be cleared between calls.
    auto filtered = [&](const QVP_FILTER_INFO* f, std::vector<std::string>* lines) {
        ITestList* list = nullptr;
        QZLogClearCapture();
        EXPECT_EQ((QvRunResultExport<CTestList, ITestList>("QVPResult_Test", r, &list, f)), 1);
        // The cast is valid because the export was told to create a CTestList.
        EXPECT_EQ(static_cast<CTestList*>(list)->filterSeenByInit, f != nullptr);
        std::vector<std::string> nos;
        for (int i = 0; i < list->GetCount(); ++i) nos.push_back(list->GetRecord(i)->szOrderNo);
        for (const QZLogLine& l : MainLogLines()) lines->push_back(l.text);
        list->Release();
        return nos;
    };
    // All keys are empty, so nothing is filtered out, yet passing it is not the same as passing
    // null: without a filter the bad record is logged, with one it is dropped silently.
    QVP_FILTER_INFO f{};
    std::vector<std::string> lines;
    EXPECT_EQ(filtered(nullptr, &lines), (std::vector<std::string>{"A1", "B2", std::string(31, 'N')}));
    EXPECT_EQ(lines, std::vector<std::string>{"CTestList::Init() ParseRecord fail. [2]"});

    lines.clear();
    EXPECT_EQ(filtered(&f, &lines).size(), 3u);  // every key empty
    EXPECT_TRUE(lines.empty());                   // the bad record goes silently

    const struct {
        const char* stock;
        // Counts only beside a first symbol: "X" next to "2330.TW" leaves nothing, while "2330.TW"
        // here with an empty first symbol keeps all three records.
        const char* stock2;
        std::string orderNo;
        std::vector<std::string> kept;
    } cases[] = {
        {"2330.TW", "", "", {"A1", std::string(31, 'N')}},
        {"2317.TWS", "", "", {"B2"}},  // the converted symbol is the key
        {"2317", "", "", {}},
        {"2330.TW", "X", "", {}},  // a second symbol no stock record has
        {"", "2330.TW", "", {"A1", "B2", std::string(31, 'N')}},
        {"", "", "a1", {}},  // case counts
        {"", "", std::string(31, 'N'), {}},  // the whole 40-byte text is compared
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.stock) + "/" + c.stock2 + "/" + c.orderNo);
        // Zeroed first, since the copies below bring no terminator of their own.
        QVP_FILTER_INFO g{};
        memcpy(g.szStockID, c.stock, strlen(c.stock));
        memcpy(g.szStockID2, c.stock2, strlen(c.stock2));
        memcpy(g.szOrderNo, c.orderNo.data(), c.orderNo.size());
        lines.clear();
        EXPECT_EQ(filtered(&g, &lines), c.kept);
        EXPECT_TRUE(lines.empty());
    }
    // Full-width keys without a terminator are read within their widths.
    QVP_FILTER_INFO full;
    memset(&full, 'Z', sizeof full);
    lines.clear();
    EXPECT_TRUE(filtered(&full, &lines).empty());
    r->Release();
}

// ---- single record and items ----

struct AckRec {
    int nResult;
    int nDate;
    // Holds seven characters and the terminator, so "KEY123456" is stored as "KEY1234".
    char szKey[8];
};

struct ITestAck : public IUnknown {
    virtual AckRec* STDMETHODCALLTYPE GetRecord() = 0;
};
QV_DEFINE_IID(ITestAck, "0f8a2c9e-1111-4a5b-9c0d-000000000002");

const QvCmdPair kAckPairs[] = {{2, 31}, {4, 38}};
// ParseItem reaches the date row as kAckFields + 2, so a row inserted before it would make that
// hook check another field.
const QvRecordField kAckFields[] = {
    QV_FIELD_WITH(0, AckRec, nResult, Int),
    QV_FIELD_WITH(1, AckRec, szKey, Text),
    QV_FIELD_WITH(2, AckRec, nDate, Date),
};

class CTestAck : public CComObjectRootEx<CComMultiThreadModel>, public ITestAck {
public:
    BEGIN_COM_MAP(CTestAck)
    COM_INTERFACE_ENTRY(ITestAck)
    END_COM_MAP()
    static constexpr const char* kClassName = "CTestAck";
    static const QvResultTraits kTraits;
    // Points into the object itself, so the record is valid as long as the object lives.
    AckRec* STDMETHODCALLTYPE GetRecord() override { return &m_rec; }
    BOOL Init(ITSResult* r) { return QvResultInit(kTraits, r, this, m_rec); }
    AckRec m_rec{};
};
const QvResultTraits CTestAck::kTraits = {.className = "CTestAck",
                                          .pairs = kAckPairs,
                                          .pairCount = QV_ROWS(kAckPairs),
                                          .kind = QvPayload::Single,
                                          .fields = kAckFields,
                                          .fieldCount = QV_ROWS(kAckFields)};

TEST_F(ResultTraits, SingleKindReadsRecordZeroOnly) {
    // The first case adds a second record with an unreadable date; Init still succeeds with the
    // values of record 0, so the second is not parsed. Date, unlike DateOrZero, refuses "0", and
    // Init then fails without a line in the main log.
    const struct {
        int sub;
        std::string records;
        int failAt;
        int ok;
        std::vector<std::string> lines;
    } cases[] = {
        {38, "<Record F0='7' F1='KEY123456' F2='20240105'/><Record F0='8' F2='x'/>", -1, 1, {}},
        {31, "", -1, 0, {"CTestAck::Init() RecordCount < 1."}},
        {31, "<Record F0='7' F2='20240105'/>", 0, 0, {"CTestAck::Init() GetRecord fail."}},
        {31, "<Record F0='7' F2='0'/>", -1, 0, {}},  // a refused date is not the class's line
        {32, "<Record F0='7' F2='20240105'/>", -1, 0, {"CTestAck::Init() Invalid CmdID."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.records);
        // Sub-command 38 is accepted with command 4 and 31 with command 2; 2/32 matches no pair.
        ITSResult* real = MakeResult(c.sub == 38 ? 4 : 2, c.sub, c.records);
        FailingRecordResult r(real, c.failAt);
        CComObject<CTestAck>* obj = nullptr;
        ASSERT_EQ(CComObject<CTestAck>::CreateInstance(&obj), S_OK);
        QZLogClearCapture();
        EXPECT_EQ(obj->Init(&r), c.ok);
        std::vector<std::string> got;
        for (const QZLogLine& l : MainLogLines()) got.push_back(l.text);
        EXPECT_EQ(got, c.lines);
        if (c.ok) {
            EXPECT_EQ(obj->m_rec.nResult, 7);
            EXPECT_STREQ(obj->m_rec.szKey, "KEY1234");
            EXPECT_EQ(obj->m_rec.nDate, 20240105);
        }
        // No reference was taken after CreateInstance, so the count is still zero and the object
        // is deleted directly.
        delete obj;
        real->Release();
    }
}

// An item whose texts exist from its constructor on: the engine must build
// it and never wipe it.
struct TestItem {
    AckRec head{};
    int bOK = 0;
    // Shows that the constructor ran and that nothing cleared the item later: the text must come
    // back inside "E-unsetX9".
    CString strErrCode{"unset"};
    CString strErrMsg;
};

// An item that is OK has a record and a null error code; a failed one has error texts and a null
// record. Outside the range IsOK gives 0 and GetErrCode gives null.
struct ITestItems : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual int STDMETHODCALLTYPE IsOK(int i) = 0;
    virtual const char* STDMETHODCALLTYPE GetErrCode(int i) = 0;
    virtual const char* STDMETHODCALLTYPE GetErrMsg(int i) = 0;
    virtual AckRec* STDMETHODCALLTYPE GetRecord(int i) = 0;
};
QV_DEFINE_IID(ITestItems, "0f8a2c9e-1111-4a5b-9c0d-000000000003");

class CTestItems : public CResultItemList<ITestItems, TestItem, AckRec> {
public:
    BEGIN_COM_MAP(CTestItems)
    COM_INTERFACE_ENTRY(ITestItems)
    END_COM_MAP()
    static constexpr const char* kClassName = "CTestItems";
    static const QvResultTraits kTraits;
    const char* m_prefix = "E-";  // read by the hook
    BOOL Init(ITSResult* r) { return QvResultInit(kTraits, r, this, m_records); }
    // Called for each record with the object being initialised, so it can read members such as
    // m_prefix. Returning FALSE drops the item and logs the record's index.
    static BOOL ParseItem(const CTestItems& self, ITSResultRecord* rec, TestItem& item) {
        const char* status = rec->GetField(0);
        // A missing or empty status counts as OK, just like "0"; the null test must come before
        // the text is read.
        item.bOK = !status || !*status || strcmp(status, "0") == 0;
        if (!item.bOK) {
            item.strErrCode = CString(self.m_prefix) + item.strErrCode + rec->GetField(1);
            // Leaves before the date check, because a failed order is kept even without a date;
            // record 1 of the test has none.
            return TRUE;
        }
        return QvApplyRecordFields(rec, &item.head, kAckFields + 2, 1);
    }
};
// Has a parse hook where the other classes have a field table, so ParseItem alone decides what is
// filled and what is refused.
const QvResultTraits CTestItems::kTraits = {
    .className = "CTestItems",
    .pairs = kAckPairs,
    .pairCount = QV_ROWS(kAckPairs),
    .kind = QvPayload::Items,
    .createText = "Order",
    .parse = QvParseHookOf<CTestItems, TestItem, &CTestItems::ParseItem>,
};

TEST_F(ResultTraits, ItemsAreBuiltNotWipedAndHooksSeeTheObject) {
    // Record 2 passes as OK by its empty status but is dropped for day 32; record 3 has no status
    // at all and is kept.
    ITSResult* r = MakeResult(2, 31,
                              "<Record F0='0' F2='20240105'/><Record F0='5' F1='X9'/>"
                              "<Record F0='' F2='20241332'/><Record F2='20240107'/>");
    ITestItems* items = nullptr;
    ASSERT_EQ((QvRunResultExport<CTestItems, ITestItems>("QVPResult_TestItems", r, &items)), 1);
    ASSERT_EQ(items->GetCount(), 3);
    EXPECT_EQ(items->IsOK(0), 1);
    EXPECT_EQ(items->GetErrCode(0), nullptr);
    EXPECT_EQ(items->GetRecord(0)->nDate, 20240105);
    EXPECT_EQ(items->IsOK(1), 0);
    EXPECT_STREQ(items->GetErrCode(1), "E-unsetX9");
    EXPECT_STREQ(items->GetErrMsg(1), "");
    EXPECT_EQ(items->GetRecord(1), nullptr);
    // The list closes up after a drop: index 2 holds record 3. The log line checked below still
    // names the record's own index in the result.
    EXPECT_EQ(items->GetRecord(2)->nDate, 20240107);
    EXPECT_EQ(items->IsOK(3), 0);
    EXPECT_EQ(items->GetErrCode(-1), nullptr);
    EXPECT_EQ(qvframe::CountLines(8, "CTestItems::Init() ParseRecord fail. [2]"), 1);
    items->Release();

    // The field-table engine of the older classes builds such items too.
    std::vector<std::unique_ptr<TestItem>> built;
    // With no field rows there is nothing to refuse, so all four records are built, including the
    // one with the bad date.
    EXPECT_TRUE(QvParseRecords<TestItem>(r, "CTestItems", "Order", nullptr, 0, built));
    ASSERT_EQ(built.size(), 4u);
    EXPECT_STREQ(built[3]->strErrCode, "unset");
    r->Release();
}

}  // namespace
