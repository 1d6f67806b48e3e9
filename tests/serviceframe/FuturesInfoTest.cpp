// The frame's node-text converter, Info rows into one embedded record, the
// ParseRecord line without an index, and the block of detail rows a record
// hook reads, on test classes.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "core/model/ServiceFrame.h"
#include "futures_results2/FuturesKit.h"

namespace {

using qvfut2::Lines;
using Strings = std::vector<std::string>;

// pszText points into strText, so it is good only while strText lives and stays unchanged.
struct TextRec {
    int nMark;
    const char* pszText;
    CString strText;
};

class FuturesInfoFrame : public qvfut2::FuturesTest {
protected:
    // The document object ends with this call, so the returned node has to keep its tree alive by
    // itself.
    QvXmlNode Root(const char* xml) {
        CXmlDoc doc;
        EXPECT_TRUE(doc.LoadXML(xml));
        return doc.m_pRoot;
    }
};

TEST_F(FuturesInfoFrame, NodeTextIsTheWholeTextOfTheNode) {
    // The path "." takes the node itself, while "Nope" asks for a child that does not exist.
    const QvXmlField rows[] = {QV_XNODE_TEXT(".", TextRec, pszText, strText)};
    const QvXmlField missing[] = {QV_XNODE_TEXT("Nope", TextRec, pszText, strText)};
    QvXmlNode root = Root("<Info><Data>a<b>b<i>c</i></b>d</Data><Data/></Info>");
    QvXmlNodeList data = root.SelectNodes("/Info/Data");
    ASSERT_EQ(data.GetLength(), 2);

    // One record goes through all three steps, so each step also shows what it does to the values
    // left by the one before.
    TextRec rec{};
    ASSERT_TRUE(QvApplyXmlFields(data.GetItem(0), &rec, rows, 1));
    EXPECT_STREQ(rec.pszText, "abcd");
    EXPECT_EQ(rec.pszText, (const char*)rec.strText);
    // A second text replaces the first; an empty node is an empty text.
    ASSERT_TRUE(QvApplyXmlFields(data.GetItem(1), &rec, rows, 1));
    EXPECT_STREQ(rec.pszText, "");
    // New text may move the string's buffer, so the pointer has to be set again with each text.
    EXPECT_EQ(rec.pszText, (const char*)rec.strText);
    // A node that is not there fails and leaves the record as it was.
    EXPECT_FALSE(QvApplyXmlFields(data.GetItem(0), &rec, missing, 1));
    EXPECT_STREQ(rec.pszText, "");
}

// Mark is required: a Data node without it fails as a whole, and its text is not taken either.
const QvXmlField kMarkedText[] = {
    {"Mark", true, offsetof(TextRec, nMark), 4, QvConv::Int, true},
    QV_XNODE_TEXT(".", TextRec, pszText, strText),
};

// With both checks off, neither the result code nor the command pair can refuse the answer, and no
// pair table is needed.
const QvResultTraits kLastInfo = {.className = "CTestLastInfo",
                                  .kind = QvPayload::Single,
                                  .checkCode = false,
                                  .checkPair = false,
                                  .info = QvInfoForm::Only,
                                  .infoRows = "/Info/Data",
                                  .nodeFields = kMarkedText,
                                  .nodeFieldCount = QV_ROWS(kMarkedText)};

// Every row is written into the same record, so the last good one wins. An Info without rows
// succeeds and leaves the record alone; an empty Info text cannot be loaded and fails.
TEST_F(FuturesInfoFrame, InfoRowsIntoOneRecordKeepTheLast) {
    const struct {
        const char* info;
        int ok;
        int mark;
        const char* text;  // nullptr: pszText stays NULL
        Strings lines;
    } cases[] = {
        {"<Info><Data Mark='1'>a</Data><Data Mark='2'>b</Data></Info>", 1, 2, "b", {}},
        // The last row fails: the record keeps the row before.
        {"<Info><Data Mark='1'>a</Data><Data>b</Data></Info>", 1, 1, "a",
         {"CTestLastInfo::Init() ParseNodeRecord fail. [1]"}},
        {"<Info/>", 1, 0, nullptr, {}},
        {"", 0, 0, nullptr, {"CTestLastInfo::Init() Load Info fail."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.info);
        // No answer record: a Single class with Info rows needs none.
        ITSResult* r = Result(77, qvres2::Answer({}, c.info), 9);
        TextRec rec{};
        QZLogClearCapture();
        EXPECT_EQ(QvResultInit(kLastInfo, r, nullptr, rec), c.ok);
        EXPECT_EQ(rec.nMark, c.mark);
        if (c.text) {
            EXPECT_STREQ(rec.pszText, c.text);
        } else {
            EXPECT_FALSE(rec.pszText);
        }
        EXPECT_EQ(Lines(), c.lines);
    }
}

struct Row {
    int nF0;
    char szF1[8];
};
const QvRecordField kRowFields[] = {QV_FIELD_WITH(0, Row, nF0, Int), QV_FIELD_WITH(1, Row, szF1, Text)};

// Reads record 0 of the answer through the test result and its block.
struct Block {
    // The starting values differ from what a finished read leaves: a count still at -1 would mean
    // that the reader never set it.
    BOOL ok = FALSE;
    int count = -1;
    std::vector<Row> rows;
    bool isNull = false;
    Strings lines;
    int live = 0;
};
// Passing -1 for failDetail or detailCount leaves that part of the test result unaltered. The
// results are gathered into a plain struct because the block and the wrapper end with this call.
Block ReadBlock(ITSResult* inner, int failDetail, int detailCount) {
    qvfut2::TestResult r(inner);
    r.failDetail = failDetail;
    r.detailCount = detailCount;
    Block b;
    ITSResultRecord* rec = nullptr;
    if (!r.GetRecord(0, &rec)) return b;
    std::unique_ptr<Row[]> block;
    QZLogClearCapture();
    b.ok = QvReadDetailBlock("CTestBlock", rec, kRowFields, QV_ROWS(kRowFields), block, b.count);
    b.lines = Lines();
    b.isNull = !block;
    // Copies the rows out, since the block is freed on return.
    for (int i = 0; block && i < b.count; ++i) b.rows.push_back(block[(size_t)i]);
    rec->Release();
    // Read after the record is released, so 0 means that nothing handed out is still held.
    b.live = r.live;
    return b;
}

TEST_F(FuturesInfoFrame, DetailRowsIntoOneBlock) {
    ITSResult* three = Result(1, "<Result><Data><Records><Record F0='x'><Detail F0='1' F1='a'/>"
                                 "<Detail F0='2' F1='b'/><Detail F0='3' F1='toolongtext'/></Record>"
                                 "</Records></Data></Result>");
    Block b = ReadBlock(three, -1, -1);
    EXPECT_TRUE(b.ok);
    ASSERT_EQ(b.count, 3);
    EXPECT_EQ(b.rows[0].nF0, 1);
    EXPECT_STREQ(b.rows[1].szF1, "b");
    // Eight bytes keep seven letters of toolongtext.
    EXPECT_STREQ(b.rows[2].szF1, "toolong");
    EXPECT_TRUE(b.lines.empty());
    EXPECT_EQ(b.live, 0);

    // A row that cannot be fetched stays zero and counts.
    b = ReadBlock(three, 1, -1);
    EXPECT_TRUE(b.ok);
    ASSERT_EQ(b.count, 3);
    // Unlike the list of detail rows, the block keeps a place for the failed row, so the third row
    // stays at index 2 and the count at 3.
    EXPECT_EQ(b.rows[1].nF0, 0);
    EXPECT_STREQ(b.rows[1].szF1, "");
    EXPECT_EQ(b.rows[2].nF0, 3);
    EXPECT_EQ(b.lines, (Strings{"CTestBlock::Init() GetDetail fail. [1]"}));
    EXPECT_EQ(b.live, 0);

    // No rows: no block.
    b = ReadBlock(Result(1, qvres2::Answer({"F0='x'"})), -1, -1);
    EXPECT_TRUE(b.ok);
    EXPECT_EQ(b.count, 0);
    EXPECT_TRUE(b.isNull);

    // A count whose block passes 4 GiB is refused before anything is allocated.
    b = ReadBlock(three, -1, INT_MAX);
    // A Row takes 12 bytes, and INT_MAX of them come to 25769803764, far beyond 32 bits. The count
    // is set back to 0 so that a caller does not walk a missing block.
    EXPECT_FALSE(b.ok);
    EXPECT_EQ(b.count, 0);
    EXPECT_TRUE(b.isNull);
    EXPECT_TRUE(b.lines.empty());
}

// The limit is the largest 32-bit number, 4294967295. 28256363 rows of 152 bytes stay 119 below it
// and one more row passes it; INT_MAX rows of 2 bytes miss it by one. A negative count and a row
// size of 0 are refused as well.
TEST_F(FuturesInfoFrame, BlockBytesAreCountedIn32Bits) {
    const struct {
        int count;
        size_t rowSize;
        bool ok;
        uint64_t bytes;
    } cases[] = {
        {0, 152, true, 0},
        {3, 152, true, 456},
        {28256363, 152, true, 4294967176ull},  // the last count below 4 GiB
        {28256364, 152, false, 0},
        {INT_MAX, 1, true, (uint64_t)INT_MAX},
        {INT_MAX, 2, true, 2ull * INT_MAX},
        {INT_MAX, 3, false, 0},
        {-1, 152, false, 0},
        {1, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " x " + std::to_string(c.rowSize));
        // A marker: a refused count must leave the output at 7.
        size_t bytes = 7;
        EXPECT_EQ(QvDetailBlockBytes(c.count, c.rowSize, bytes), c.ok);
        EXPECT_EQ((uint64_t)bytes, c.ok ? c.bytes : 7u);
    }
}

// A list class whose ParseRecord line carries no index.
struct ListRec {
    char szF0[8];
};
// nonEmpty makes the middle record, F0='', the one that fails.
const QvRecordField kListFields[] = {QV_FIELD_WITH(0, ListRec, szF0, Text, .nonEmpty = true)};
const QvCmdPair kListPair[] = {{9, 77}};

TEST_F(FuturesInfoFrame, TheParseRecordLineWithOrWithoutItsIndex) {
    // The setting changes the text of the line only: either way the middle record is dropped and
    // the other two are kept.
    for (bool indexed : {true, false}) {
        SCOPED_TRACE(indexed);
        QvResultTraits t = {.className = "CTestParseLine", .pairs = kListPair, .pairCount = 1,
                            .parseIndexed = indexed, .fields = kListFields, .fieldCount = QV_ROWS(kListFields)};
        std::vector<std::unique_ptr<ListRec>> records;
        QZLogClearCapture();
        EXPECT_TRUE(QvResultInit(t, Result(77, qvres2::Answer({"F0='a'", "F0=''", "F0='c'"}), 9), nullptr, records));
        EXPECT_EQ(records.size(), 2u);
        EXPECT_EQ(Lines(), (Strings{indexed ? "CTestParseLine::Init() ParseRecord fail. [1]"
                                            : "CTestParseLine::Init() ParseRecord fail."}));
    }
}

}  // namespace
