// What the foreign-stock exports add to the frame. Requests: a price with a
// second format on a flag, an int to a text, an equality flag, an Ex copy of
// a written P text, symbol rows that convert an empty symbol too. Results:
// the foreign symbol with its suffix, a constant, record lines under a name
// of their own.
#include <cstring>
#include <string>
#include <vector>

#include "account2/Account2Kit.h"
#include "core/model/CodeMaps.h"
#include "core/model/ServiceFrame.h"
#include "request/RequestTestUtil.h"

using acc2::Lines;
using acc2::Params;
using namespace qvreq;

namespace {

// nFlag picks the price format or excuses a symbol, nA and nB feed the map and equality rows, and
// nCache is read through useCacheAt.
struct RowRecord {
    int nFlag;
    int nA;
    int nB;
    char szSym[12];
    double dPrice;
    int nCache;
};

// Changes every value but 0, so the mapped text differs from the raw int: 3 gives 6 and -4 gives
// -8.
int Twice(int v) { return v * 2; }

// The first number is the place in the P list or, for the QV_EX rows, in the Ex list. The copies
// repeat written text, not the member: Ex 0 equals P4, and Ex 1 equals P0 in whichever format the
// flag chose.
const QvParamRow kRows[] = {
    QV_PARAM_PRICE(0, RowRecord, dPrice, "%.3f", "%.6f", nFlag),
    QV_PARAM_MAP(1, RowRecord, nA, Twice),
    QV_PARAM_CONST(2, "k"),
    QV_PARAM_EQUAL(3, RowRecord, nA, nB),
    QvConvertEmpty(QV_PARAM_SYMBOL(4, RowRecord, szSym, QvSymbolRule::HostText, nullptr)),
    QV_EX_COPY(0, 4),
    QV_EX_COPY(1, 0),
    QV_EX_MAPTEXT(2, RowRecord, nB, HKMarketCode),
};

// count and exCount have to agree with the rows: P0 to P4 and Ex 0 to 2, eight rows together.
const QvRequestSpec kSpec = {
    .name = "QVPRequest_Rows",
    .cmd = 5,
    .subCmd = 5,
    .count = 5,
    .exCount = 3,
    .rows = kRows,
    .rowCount = QV_ROWS(kRows),
    .useCacheAt = (int)offsetof(RowRecord, nCache),
};

// The line names another request than kStrict does, so the test can tell that the row's own text
// is logged.
const QvParamRow kStrictRows[] = {
    QvConvertEmpty(QV_PARAM_SYMBOL_FLAG(0, RowRecord, szSym, nFlag, "QVPRequest_Other() ConvertID_ZRToTrade Fail.")),
};

const QvRequestSpec kStrict = {
    .name = "QVPRequest_Strict",
    .cmd = 5,
    .subCmd = 10,
    .count = 1,
    .rows = kStrictRows,
    .rowCount = QV_ROWS(kStrictRows),
};

// sym is copied unchecked into twelve bytes, so it may have eleven characters at most. The cache
// value is 2 so that it can be recognised in the sent XML.
RowRecord Record(int flag, const char* sym, double price = 12.5, int a = 3, int b = 3) {
    RowRecord r;
    memset(&r, 0, sizeof r);
    r.nFlag = flag;
    r.nA = a;
    r.nB = b;
    strcpy(r.szSym, sym);
    r.dPrice = price;
    r.nCache = 2;
    return r;
}

// Returns a marker entry when there is no list, so that case cannot pass for an empty one. The
// list is released before returning.
std::vector<std::string> ExParams(ITSRequest* request) {
    ITSParam* list = nullptr;
    if (!request->GetParam(&list) || !list) return {"<no list>"};
    std::vector<std::string> out;
    for (int i = 0; i < list->GetExCount(); ++i) out.push_back(list->GetExParam(i));
    list->Release();
    return out;
}

class ForeignRows : public RequestTest {};

// In the second case flag 7 selects six decimals, 3 and 6 are unequal and give 0, and market 6
// gives SG. In the third, -0.0004 rounds to -0.000 and keeps its sign, and market 4 has no code
// and gives an empty text.
TEST_F(ForeignRows, EachKindWritesItsText) {
    struct Case {
        RowRecord rec;
        std::vector<std::string> p, ex;
    } cases[] = {
        {Record(0, "00700.HK"), {"12.500", "6", "k", "1", "HK00700"}, {"HK00700", "12.500", "GB"}},
        {Record(7, "00700.HK", 12.5, 3, 6), {"12.500000", "6", "k", "0", "HK00700"}, {"HK00700", "12.500000", "SG"}},
        // Not convertible: the host's text; an empty symbol goes through the
        // conversion too and comes back empty.
        {Record(0, "XX.HK", -0.0004, -4, 4), {"-0.000", "-8", "k", "0", "XX.HK"}, {"XX.HK", "-0.000", ""}},
        {Record(0, "", 12.5, 0, 0), {"12.500", "0", "k", "1", ""}, {"", "12.500", "HK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p[4]);
        ITSRequest* r = nullptr;
        ASSERT_EQ(1, QvRunRequest(kSpec, ts_, &r, &c.rec));
        EXPECT_EQ(c.p, Params(r));
        EXPECT_EQ(c.ex, ExParams(r));
        // Emptied first so that LastRequest can only be the one GetData sends next.
        Scenario().ClearRequests();
        ASSERT_EQ(S_OK, r->GetData());
        EXPECT_NE(std::string::npos, Scenario().LastRequest()->xml.find("UseCache='2' ExecDelayTime='0'"));
        r->Release();
    }
    EXPECT_TRUE(Lines().empty());
}

// The text has 31 digits before the point, 35 characters in all, and shows the double nearest to
// 1e30; a short fixed buffer would cut it.
TEST_F(ForeignRows, AHugePriceIsWrittenWhole) {
    RowRecord rec = Record(0, "00700.HK", 1e30);
    ITSRequest* r = nullptr;
    ASSERT_EQ(1, QvRunRequest(kSpec, ts_, &r, &rec));
    EXPECT_EQ("1000000000000000019884624838656.000", Params(r)[0]);
    r->Release();
}

// An empty symbol is converted too: refused, it fails a strict row whose flag
// is not set.
TEST_F(ForeignRows, StrictSymbolFailsUnlessTheFlagIsSet) {
    ITSRequest* keep = reinterpret_cast<ITSRequest*>(0x1);
    // The first item converts, so the failure must come from the second, and it takes the whole
    // request with it: keep stays untouched.
    RowRecord items[2] = {Record(0, "00700.HK"), Record(0, "")};
    EXPECT_EQ(0, QvRunRequestItems(kStrict, ts_, &keep, 2, items, sizeof(RowRecord)));
    EXPECT_EQ(keep, reinterpret_cast<ITSRequest*>(0x1));
    EXPECT_EQ(std::vector<std::string>{"8:QVPRequest_Other() ConvertID_ZRToTrade Fail."}, Lines());

    QZLogClearCapture();
    // With the flag set the same empty symbol is accepted and written as an empty text, without a
    // line.
    items[1].nFlag = 1;
    ITSRequest* r = nullptr;
    ASSERT_EQ(1, QvRunRequestItems(kStrict, ts_, &r, 2, items, sizeof(RowRecord)));
    ITSParamArray* array = nullptr;
    ASSERT_TRUE(r->GetParamArray(&array));
    ITSParam* second = nullptr;
    ASSERT_TRUE(array->GetTSParam(1, &second));
    EXPECT_STREQ("", second->GetParam(0));
    second->Release();
    array->Release();
    r->Release();
    EXPECT_TRUE(Lines().empty());
}

// Room for seven characters of the symbol and three of the suffix, each with its terminator.
struct SymRec {
    int nKind;
    char szID[8];
    char szSuffix[4];
};

// nKind reads no attribute and is 199 in each record. The second row fills two members from the
// one attribute F1.
const QvRecordField kSymFields[] = {
    QV_FIELD_CONST(SymRec, nKind, 199),
    QV_FIELD_FOREIGN_ID(1, SymRec, szID, szSuffix),
};
const QvCmdPair kSymPairs[] = {{5, 5}};
// The two names differ on purpose: lines about a record use recordLogName, the line about a wrong
// pair uses className.
const QvResultTraits kSymTraits = {.className = "CResultSym",
                                   .recordLogName = "CResultOther",
                                   .pairs = kSymPairs,
                                   .pairCount = 1,
                                   .fields = kSymFields,
                                   .fieldCount = QV_ROWS(kSymFields)};

class ForeignFields : public acc2::Account2Test {};

TEST_F(ForeignFields, ForeignSymbolSuffixConstantAndRecordLineName) {
    // The symbol is cut to its member; the suffix comes from the whole
    // converted text and is cut to its own.
    ITSResult* r = Result(5, 5,
                          "<Result Code='0'><Data><Records><Record F1='HK00700'/><Record F1='ABCDEFGHIJ.WXYZ'/>"
                          "<Record F1=''/><Record F1='.Q'/><Record F0='x'/></Records></Data></Result>");
    std::vector<std::unique_ptr<SymRec>> recs;
    EXPECT_TRUE(QvResultInit(kSymTraits, r, nullptr, recs));
    // Five records come in. The third has an empty F1 and the fifth has none, so both are dropped;
    // their lines give the places in the answer, 2 and 4, and the list closes up, so recs[2] is
    // the fourth record.
    ASSERT_EQ(3u, recs.size());
    EXPECT_EQ(199, recs[0]->nKind);
    // HK00700 converts to 00700.HK, eight characters, and loses the last one here. Taken from the
    // cut text the suffix would be H, not HK.
    EXPECT_STREQ("00700.H", recs[0]->szID);
    EXPECT_STREQ("HK", recs[0]->szSuffix);
    EXPECT_STREQ("ABCDEFG", recs[1]->szID);
    EXPECT_STREQ("WXY", recs[1]->szSuffix);
    EXPECT_STREQ(".Q", recs[2]->szID);
    // A dot in first place yields no suffix, although the symbol keeps it.
    EXPECT_STREQ("", recs[2]->szSuffix);
    EXPECT_EQ((std::vector<std::string>{"8:CResultOther::Init() ParseRecord fail. [2]",
                                        "8:CResultOther::Init() ParseRecord fail. [4]"}),
              Lines());
    QZLogClearCapture();
    ITSResult* wrong = Result(5, 6, "<Result Code='0'><Data><Records/></Data></Result>");
    EXPECT_FALSE(QvResultInit(kSymTraits, wrong, nullptr, recs));
    EXPECT_EQ(std::vector<std::string>{"8:CResultSym::Init() Invalid CmdID."}, Lines());
}

}  // namespace
