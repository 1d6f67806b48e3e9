// The frame's summary step, Info-row body and the converters the stock lists
// of trades, holdings, credit, caveats and quotas need, on test classes.
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "ITSResult.h"
#include "core/model/ResultRecordList.h"
#include "core/model/ServiceFrame.h"
#include "frame/FrameTestUtil.h"
#include "platform/zererez/ZERerez.h"
#include "stock_results2/HostResult.h"

using qvframe::Joined;
using qvframe::MainLogLines;
using qvres2::Answer;
using qvres2::HostResult;
using qvres2::MakeResult;

namespace {

// Keeps the message text and drops the rest of each captured line, so the expected lines below
// carry no level.
std::vector<std::string> Texts() {
    std::vector<std::string> out;
    for (const QZLogLine& l : MainLogLines()) out.push_back(l.text);
    return out;
}

struct Rec {
    int nTT;
    int nValue;
    char szText[20];
    bool bFlag;
    char cChar;
    char szMark[3];  // after the one-byte members: a wide store would reach it
};

// The -1 is what MapOrFail takes as failure. The values 3 and 0 and a missing field all end there,
// while 1 gives 5 and 2 gives 6.
int MapKind(int v) { return v == 1 ? 5 : v == 2 ? 6 : -1; }

class ResultInfoRows : public qvframe::FrameTest {
protected:
    // The symbol table is shared by the whole process, so it is emptied here to keep its entries
    // out of later tests.
    void TearDown() override {
        VXResetIDTable();
        qvframe::FrameTest::TearDown();
    }
};

TEST_F(ResultInfoRows, RecordConverters) {
    // 2881 is known to the first market only, 1101 to the second only.
    const VXIDEntry ids[] = {{1, "2330.TW", "2330"}, {2, "2330.TWS", "2330"}, {1, "2881.TW", "2881"},
                             {2, "1101.TWS", "1101"}, {1, "ABC", "3008"}, {2, "ABC.TWS", "ABC"}};
    // The 6 must follow the number of entries above.
    ASSERT_EQ(1, VXSetIDTable(ids, 6));
    // Not a result of any converter tested here, so a member that was not written is told apart
    // from one that was set to 0.
    const int kUnset = -7;
    // The holding converter gets the offset of the trade type in .arg and reads it from the output
    // record. The member must therefore be filled before the row is applied.
    const int tt = (int)offsetof(Rec, nTT);
    // The table is traced through the ids above. For "3008" with trade type 0 the first market
    // gives "ABC"; that has no '.', so it goes through the second market and becomes "ABC.TWS".
    // "1101.X" is unknown but has a '.', so it is kept. ZeroOrEmpty compares the exact text: "0",
    // empty and missing give 1, but "00" and " 0" give 0.
    const struct {
        QvRecordField row;
        int nTT;
        const char* text;  // nullptr: F0 missing
        bool ok;
        int value;            // int members
        const char* textOut;  // szText, or nullptr
    } cases[] = {
        {QV_FIELD_WITH(0, Rec, szText, SymbolStock), 9, "2330", true, kUnset, "2330.TW"},
        {QV_FIELD_WITH(0, Rec, szText, SymbolStock), 0, "1101", true, kUnset, "1101"},
        // Holding rule: trade type 9 takes the second market only.
        {QV_FIELD_WITH(0, Rec, szText, SymbolHolding, .arg = tt), 9, "2881", true, kUnset, "2881"},
        {QV_FIELD_WITH(0, Rec, szText, SymbolHolding, .arg = tt), 9, "1101", true, kUnset, "1101.TWS"},
        // Else the first; a result with '.' is kept.
        {QV_FIELD_WITH(0, Rec, szText, SymbolHolding, .arg = tt), 0, "2330", true, kUnset, "2330.TW"},
        // A failed first one: its text, without '.', through the second.
        {QV_FIELD_WITH(0, Rec, szText, SymbolHolding, .arg = tt), 0, "1101", true, kUnset, "1101.TWS"},
        {QV_FIELD_WITH(0, Rec, szText, SymbolHolding, .arg = tt), 0, "9999", true, kUnset, "9999"},
        {QV_FIELD_WITH(0, Rec, szText, SymbolHolding, .arg = tt), 0, "1101.X", true, kUnset, "1101.X"},
        // A first result without '.' is converted once more.
        {QV_FIELD_WITH(0, Rec, szText, SymbolHolding, .arg = tt), 0, "3008", true, kUnset, "ABC.TWS"},
        {QV_FIELD_WITH(0, Rec, nValue, MapOrFail, .map = MapKind), 0, "1", true, 5, nullptr},
        {QV_FIELD_WITH(0, Rec, nValue, MapOrFail, .map = MapKind), 0, "2", true, 6, nullptr},
        {QV_FIELD_WITH(0, Rec, nValue, MapOrFail, .map = MapKind), 0, "3", false, 0, nullptr},
        {QV_FIELD_WITH(0, Rec, nValue, MapOrFail, .map = MapKind), 0, "0", false, 0, nullptr},
        {QV_FIELD_WITH(0, Rec, nValue, MapOrFail, .map = MapKind), 0, nullptr, false, 0, nullptr},
        {QV_FIELD_WITH(0, Rec, nValue, ZeroOrEmpty), 0, "0", true, 1, nullptr},
        {QV_FIELD_WITH(0, Rec, nValue, ZeroOrEmpty), 0, "", true, 1, nullptr},
        {QV_FIELD_WITH(0, Rec, nValue, ZeroOrEmpty), 0, nullptr, true, 1, nullptr},
        {QV_FIELD_WITH(0, Rec, nValue, ZeroOrEmpty), 0, "00", true, 0, nullptr},
        {QV_FIELD_WITH(0, Rec, nValue, ZeroOrEmpty), 0, " 0", true, 0, nullptr},
        {QV_FIELD_WITH(0, Rec, nValue, ZeroOrEmpty), 0, "1", true, 0, nullptr},
        {QV_FIELD_WITH(0, Rec, nValue, ExactY), 0, "Y", true, 1, nullptr},
        {QV_FIELD_WITH(0, Rec, nValue, ExactY), 0, "y", true, 0, nullptr},
        {QV_FIELD_WITH(0, Rec, nValue, ExactY), 0, "YES", true, 0, nullptr},
        {QV_FIELD_WITH(0, Rec, nValue, ExactY), 0, "Y ", true, 0, nullptr},
        {QV_FIELD_WITH(0, Rec, nValue, ExactY), 0, "", true, 0, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text ? c.text : "(missing)") + " tt " + std::to_string(c.nTT));
        std::string attr = c.text ? std::string(" F0='") + c.text + "'" : "";
        // F9 keeps the record present when F0 is left out, so a missing attribute can be tested
        // apart from an empty one.
        ITSResult* r = MakeResult(2, 1, Answer({"F9='x'" + attr}));
        ASSERT_TRUE(r);
        ITSResultRecord* rec = nullptr;
        ASSERT_TRUE(r->GetRecord(0, &rec));
        Rec out{};
        out.nTT = c.nTT;
        out.nValue = kUnset;
        EXPECT_EQ(QvApplyRecordFields(rec, &out, &c.row, 1), c.ok ? TRUE : FALSE);
        // A text row is judged by szText alone and its value column is ignored. After a failed row
        // no member is checked.
        if (c.ok && c.textOut) {
            EXPECT_STREQ(out.szText, c.textOut);
        } else if (c.ok) {
            EXPECT_EQ(out.nValue, c.value);
        }
        rec->Release();
        r->Release();
    }
}

TEST_F(ResultInfoRows, OneByteMembersGetOneByte) {
    const QvRecordField rows[] = {QV_FIELD_OPT(0, Rec, bFlag, ExactY), QV_FIELD_OPT(1, Rec, cChar, CharOrBlank)};
    const struct {
        const char *flag, *chr;
        bool bFlag;
        char cChar;
    } cases[] = {{"Y", "HML", true, 'H'}, {"N", "", false, ' '}, {"YES", nullptr, false, ' '}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flag);
        std::string attrs = std::string("F0='") + c.flag + "'" + (c.chr ? std::string(" F1='") + c.chr + "'" : "");
        ITSResult* r = MakeResult(2, 1, Answer({attrs}));
        ITSResultRecord* rec = nullptr;
        ASSERT_TRUE(r && r->GetRecord(0, &rec));
        Rec out{};
        // The members lie next to each other. A four-byte store to bFlag would overwrite cChar and
        // the first two marks, and one to cChar would overwrite all three marks.
        memset(out.szMark, 'm', sizeof out.szMark);
        EXPECT_TRUE(QvApplyRecordFields(rec, &out, rows, 2));
        EXPECT_EQ(out.bFlag, c.bFlag);
        EXPECT_EQ(out.cChar, c.cChar);
        for (char m : out.szMark) EXPECT_EQ(m, 'm');
        rec->Release();
        r->Release();
    }
}

// ---- test classes ----

struct Sum {
    // Read from the summary's F0, as nF1 is from F1. Both start at zero, so a test can see which
    // of them a failing summary had reached.
    double dF0;
    int nF1;
};

struct ITestInfoList : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual Rec* STDMETHODCALLTYPE GetRecord(int i) = 0;
};
QV_DEFINE_IID(ITestInfoList, "0f8a2c9e-2222-4a5b-9c0d-000000000002");

class CTestInfoList : public CResultRecordList<ITestInfoList, Rec> {
public:
    BEGIN_COM_MAP(CTestInfoList)
    COM_INTERFACE_ENTRY(ITestInfoList)
    END_COM_MAP()
    static constexpr const char* kClassName = "CTestInfoList";
    // Init has no parameter for its traits, so the tests change this shared object before they
    // create a list. Each must assign it as a whole first, or settings from an earlier test
    // remain.
    static QvResultTraits s_traits;
    Sum m_summary{};
    BOOL Init(ITSResult* r) {
        // The summary target is passed only when the traits name summary fields; otherwise the
        // summary step has nothing to fill and gets a null pointer.
        return QvResultInit(s_traits, r, this, m_records, nullptr, s_traits.summaryFields ? &m_summary : nullptr);
    }
};
QvResultTraits CTestInfoList::s_traits;

const QvCmdPair kPair[] = {{2, 21}};
// F0 must be present and not empty, so the record "F1='4'" is dropped with a log line. F1 may be
// missing.
const QvRecordField kFields[] = {
    QV_FIELD_WITH(0, Rec, szText, Text, .nonEmpty = true),
    QV_FIELD_OPT(1, Rec, nValue, Int),
};
// The same members as in the record form, but filled from a Row element's attributes. ID is the
// one attribute whose absence or emptiness drops the row.
const QvXmlField kRow[] = {
    QV_XATTR_REQUIRED("ID", Rec, szText, Text),
    QV_XATTR("Value", Rec, nValue, LeadInt),
    QV_XATTR("Flag", Rec, bFlag, ExactY),
    QV_XATTR("Char", Rec, cChar, CharOrBlank),
    QV_XATTR("Mark", Rec, szMark, Text),
};
// The stamp of the first Data element into every row.
BOOL StampHook(const void*, const QvXmlNode& root, const QvXmlNode&, void* out) {
    Rec& rec = *static_cast<Rec*>(out);
    // The path is absolute and takes the first match in the document, so a row below the second
    // Data element still gets the first one's stamp.
    QvXmlNode data = root.SelectSingleNode("/Info/Data");
    // A document without Data leaves nTT as it is, and the hook still accepts the row.
    if (!data.IsNull()) GetAttrInt(data, "Stamp", rec.nTT);
    return TRUE;
}

// Both sets of fields are filled in, so the form and the answer decide which is used. The row path
// matches every Data element: kInfo gives rows a, c and d although d is in the second one.
QvResultTraits Traits(QvInfoForm form) {
    return {.className = "CTestInfoList", .pairs = kPair, .pairCount = 1, 
            .stopOnGetRecord = true, .getRecordIndexed = false,
            .fields = kFields, .fieldCount = QV_ROWS(kFields), .info = form, .infoRows = "/Info/Data/Row",
            .nodeFields = kRow, .nodeFieldCount = QV_ROWS(kRow), .parseNode = StampHook};
}


// Five rows, of which the second has no ID and the third an empty one; they are logged as [1] and
// [2], counted from zero. 4294967297 is 2^32 + 1 and would become 1 if it were cut to 32 bits.
// "xyz" does not fit szMark with its NUL.
const char* kInfo =
    "<Info><Data Stamp='7'><Row ID='a' Value='4294967297' Flag='Y' Char='HML' Mark='xyz'/>"
    "<Row Value='1'/><Row ID='' Value='2'/><Row ID='c' Value='-99999999999'/></Data>"
    "<Data Stamp='8'><Row ID='d' Value=' 12x'/></Data></Info>";

struct Parsed {
    // Stays -1 when the object could not be created, so this is not mistaken for an Init that
    // returned 0.
    int ok = -1;
    std::vector<std::string> ids, lines;
    std::vector<Rec> recs;
};

Parsed InitWith(ITSResult* r) {
    Parsed run;
    CComObject<CTestInfoList>* obj = nullptr;
    if (CComObject<CTestInfoList>::CreateInstance(&obj) != S_OK) return run;
    // CreateInstance returns the object with a count of zero, so the reference has to be taken
    // before Init can pass the object around.
    obj->AddRef();
    QZLogClearCapture();
    run.ok = obj->Init(r);
    // Read even after a failed Init, to show which rows had been stored by then. Records are
    // copied because the pointers belong to the list, which goes away with the Release below.
    for (int i = 0; i < obj->GetCount(); ++i) {
        run.ids.push_back(obj->GetRecord(i)->szText);
        run.recs.push_back(*obj->GetRecord(i));
    }
    run.lines = Texts();
    obj->Release();
    return run;
}

TEST_F(ResultInfoRows, FormsPairsAndLines) {
    using F = QvInfoForm;
    // The middle record lacks F0 and is dropped. The record form therefore gives r and s with one
    // log line for index 1.
    const std::vector<std::string> kRecords = {"F0='r' F1='3'", "F1='4'", "F0='s'"};
    const std::string kFail = "CTestInfoList::Init() ";
    const struct {
        const char* name;
        F form;
        bool required, pairInRecordsOnly;
        int sub;  // the answer's SubCmd (the class takes 21)
        bool hostInfo;
        const char* info;  // the Info element, or the host's text (NULL included)
        // The index of the record whose fetch fails, or -1 for none. With 2, record 0 is stored,
        // record 1 is logged as unparsable, and the fetch of record 2 ends Init.
        int failAt;
        int ok;
        std::vector<std::string> ids, lines;
    } cases[] = {
        {"Info over records", F::ElseRecords, false, false, 21, false, kInfo, -1, 1, {"a", "c", "d"},
         {kFail + "ParseNodeRecord fail. [1]", kFail + "ParseNodeRecord fail. [2]"}},
        {"empty Info: records", F::ElseRecords, false, false, 21, false, "", -1, 1, {"r", "s"},
         {kFail + "ParseRecord fail. [1]"}},
        {"NULL Info: records", F::ElseRecords, false, false, 21, true, nullptr, -1, 1, {"r", "s"},
         {kFail + "ParseRecord fail. [1]"}},
        // The object, destroyed by the export, holds what was parsed before.
        {"records: a failed fetch ends Init", F::ElseRecords, false, false, 21, false, "", 2, 0, {"r"},
         {kFail + "ParseRecord fail. [1]", kFail + "GetRecord fail."}},
        {"Info only, required", F::Only, true, false, 21, false, "", -1, 0, {}, {kFail + "Invalid XML Format."}},
        {"Info only, required, NULL", F::Only, true, false, 21, true, nullptr, -1, 0, {},
         {kFail + "Invalid XML Format."}},
        {"Info only, not required", F::Only, false, false, 21, false, "", -1, 0, {}, {kFail + "Load Info fail."}},
        {"Info only hides records", F::Only, true, false, 21, false, kInfo, -1, 1, {"a", "c", "d"},
         {kFail + "ParseNodeRecord fail. [1]", kFail + "ParseNodeRecord fail. [2]"}},
        {"Info not well-formed", F::ElseRecords, false, false, 21, true, "<Info><Data>", -1, 0, {},
         {kFail + "Load Info fail."}},
        {"Info without Data", F::ElseRecords, false, false, 21, false, "<Info/>", -1, 1, {}, {}},
        {"Data without Row", F::ElseRecords, false, false, 21, false, "<Info><Data/></Info>", -1, 1, {}, {}},
        {"pair tested before the form", F::ElseRecords, false, false, 5, false, kInfo, -1, 0, {},
         {kFail + "Invalid CmdID."}},
        {"pair not tested in the Info form", F::ElseRecords, false, true, 5, false, kInfo, -1, 1, {"a", "c", "d"},
         {kFail + "ParseNodeRecord fail. [1]", kFail + "ParseNodeRecord fail. [2]"}},
        {"pair tested in the record form", F::ElseRecords, false, true, 5, false, "", -1, 0, {},
         {kFail + "Invalid CmdID."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Rebuilt for each case, so a flag set for one case cannot carry over to the next.
        CTestInfoList::s_traits = Traits(c.form);
        CTestInfoList::s_traits.infoRequired = c.required;
        CTestInfoList::s_traits.pairInRecordsOnly = c.pairInRecordsOnly;
        // When the host supplies the Info text the parsed answer gets an empty one, and the
        // wrapper below returns c.info in its place. This is how a NULL or a broken document
        // reaches Init.
        ITSResult* real = MakeResult(2, c.sub, Answer(kRecords, c.hostInfo ? "" : c.info));
        ASSERT_TRUE(real);
        HostResult r(real);
        r.failAt = c.failAt;
        r.ownInfo = c.hostInfo;
        r.info = c.info;
        Parsed run = InitWith(&r);
        EXPECT_EQ(run.ok, c.ok);
        EXPECT_EQ(run.ids, c.ids);
        EXPECT_EQ(run.lines, c.lines);
        real->Release();
    }
}

TEST_F(ResultInfoRows, RowValuesClampedMissingReadAsEmptyAndTheHookSeesTheDocument) {
    CTestInfoList::s_traits = Traits(QvInfoForm::ElseRecords);
    ITSResult* r = MakeResult(2, 21, Answer({}, kInfo));
    ASSERT_TRUE(r);
    Parsed run = InitWith(r);
    ASSERT_EQ(run.recs.size(), 3u);
    const Rec& a = run.recs[0];
    // Clamped to the nearest limit and not wrapped.
    EXPECT_EQ(a.nValue, INT_MAX);
    EXPECT_TRUE(a.bFlag);
    EXPECT_EQ(a.cChar, 'H');
    EXPECT_STREQ(a.szMark, "xy");
    // Attributes that the row lacks, after a row that had them.
    const Rec& c = run.recs[1];
    // -99999999999 is below the range of int and is clamped at the lower end.
    EXPECT_EQ(c.nValue, INT_MIN);
    EXPECT_FALSE(c.bFlag);
    EXPECT_EQ(c.cChar, ' ');
    EXPECT_STREQ(c.szMark, "");
    // From " 12x": leading blanks are skipped and reading stops at the first character that is no
    // digit.
    EXPECT_EQ(run.recs[2].nValue, 12);
    // The hook's stamp is the first Data element's, for the rows of the second too.
    for (const Rec& rec : run.recs) EXPECT_EQ(rec.nTT, 7);
    r->Release();
}

TEST_F(ResultInfoRows, EntitiesOfAnInfoTextAreNeverResolved) {
    CTestInfoList::s_traits = Traits(QvInfoForm::ElseRecords);
    ITSResult* real = MakeResult(2, 21, Answer({}));
    HostResult r(real);
    r.ownInfo = true;
    // A parser that expanded the entity would give the row the ID INJECTED, which neither branch
    // below accepts.
    r.info = "<!DOCTYPE Info [<!ENTITY e 'INJECTED'>]><Info><Data><Row ID='&e;'/></Data></Info>";
    Parsed run = InitWith(&r);
    // Either the document is refused or the reference stays literal text.
    if (run.ok) {
        EXPECT_EQ(run.ids, std::vector<std::string>{"&e;"});
    } else {
        EXPECT_EQ(run.lines, std::vector<std::string>{"CTestInfoList::Init() Load Info fail."});
    }
    real->Release();
}

TEST_F(ResultInfoRows, SummaryStepComesFirstAndEndsInitWhenItFails) {
    // F0 is optional and F1 is not. A summary with F0='2.5' alone therefore stores 2.5 and then
    // fails at the second row, which is why that case expects dF0 to be set although Init returns
    // 0.
    const QvRecordField kSum[] = {QV_FIELD_OPT(0, Sum, dF0, Double), QV_FIELD(1, Sum, nF1, Int)};
    const struct {
        const char* name;
        const char* summary;  // attribute text, or no summary
        // In both failing cases the answer still holds a good record, so a count of 0 shows that
        // the records were not read after the summary failed.
        int ok;
        double dF0;
        int nF1, count;
        std::vector<std::string> lines;
    } cases[] = {
        {"summary and records", "F0='1.5' F1='7'", 1, 1.5, 7, 1, {}},
        {"no summary", nullptr, 0, 0, 0, 0, {"CTestInfoList::Init() GetSummary. fail"}},
        {"summary that fails", "F0='2.5'", 0, 2.5, 0, 0, {"CTestInfoList::Init() ParseSummary fail"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTestInfoList::s_traits = Traits(QvInfoForm::None);
        // Setting these after Traits turns the summary step on, because Init tests summaryFields.
        // The count below must match the rows of kSum.
        CTestInfoList::s_traits.summaryFields = kSum;
        CTestInfoList::s_traits.summaryFieldCount = 2;
        ITSResult* r = MakeResult(2, 21, Answer({"F0='r'"}, "", c.summary));
        ASSERT_TRUE(r);
        CComObject<CTestInfoList>* obj = nullptr;
        ASSERT_EQ(CComObject<CTestInfoList>::CreateInstance(&obj), S_OK);
        obj->AddRef();
        QZLogClearCapture();
        EXPECT_EQ(obj->Init(r), c.ok);
        EXPECT_EQ(obj->GetCount(), c.count);
        // An exact comparison works here because 1.5 and 2.5 have exact binary values.
        EXPECT_EQ(obj->m_summary.dF0, c.dF0);
        EXPECT_EQ(obj->m_summary.nF1, c.nF1);
        EXPECT_EQ(Texts(), c.lines);
        obj->Release();
        r->Release();
    }
}

}  // namespace
