// The request frame's row kinds, settings and step lines, with test
// descriptors over a test record.
#include <clocale>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "account2/Account2Kit.h"
#include "core/model/CodeMaps.h"
#include "core/model/ServiceFrame.h"
#include "request/RequestTestUtil.h"

using acc2::FakeTS;
using acc2::Lines;
using acc2::Params;

namespace {

struct RowRec {
    int nCode;
    int nTime1;
    int nTime2;
    int nFlag;
    double dPrice;
    char szName[8];
    char szSym[20];
    char szOID[8];
    char szNo[8];
    int nDate;
    int bUseCache;
};

// Two rows share parameter 10 under opposite conditions: selector 9 writes szName, any other value
// writes nFlag. The first three rows read the same member to tell the forms apart. For selector 4
// the plain map gives 0 and both INT_OR rows give "x"; for selector 9 the mapped rows give 5 and
// the row without a map gives the number itself.
const QvParamRow kRows[] = {
    QV_PARAM_MAP(0, RowRec, nCode, MapOrderCond),
    QV_PARAM_INT_OR(1, RowRec, nCode, 4, "x", MapOrderCond),
    QV_PARAM_INT_OR(2, RowRec, nCode, 4, "x", nullptr),
    QV_PARAM_INT_EMPTY0(3, RowRec, nCode),
    QV_PARAM_DOUBLE(4, RowRec, dPrice, "%.4f"),
    QV_PARAM_DOUBLE(5, RowRec, dPrice, "%.2f"),
    QV_PARAM_DOUBLE(6, RowRec, dPrice, "%f"),
    QV_PARAM_INTF(7, RowRec, nTime1, "%06d"),
    QV_PARAM_INTF2(8, RowRec, nTime1, nTime2, "%06d;%06d"),
    QV_PARAM_CONST(9, "0"),
    QvWhen(QvIntIs<&RowRec::nCode, 9>, QV_PARAM_TEXT(10, RowRec, szName)),
    QvWhen(QvIntIsNot<&RowRec::nCode, 9>, QV_PARAM_INT(10, RowRec, nFlag)),
    QV_PARAM_SYMBOL(11, RowRec, szSym, QvSymbolRule::HostText, "unused"),
    QV_PARAM_ORDERKEY(12, RowRec, szOID, szNo, nDate, QvKeyStyle::Dated, nullptr),
    QV_PARAM_ORDERKEY(13, RowRec, szOID, szNo, nDate, QvKeyStyle::ByDate, nullptr),
    QV_PARAM_HISKEY(14, RowRec, szOID, szNo),
};

// The count is 15 for parameters 0 to 14, while the table has 16 rows because parameter 10 has
// two.
const QvRequestSpec kRowSpec = {
    .name = "QVPRequest_Rows",
    .cmd = 2,
    .subCmd = 3,
    .count = 15,
    .rows = kRows,
    .rowCount = QV_ROWS(kRows),
};

// Times are fixed for every case. 93000 has five digits, so the "%06d" rows must pad it to
// "093000".
RowRec Rec(int code, double price, const char* sym, const char* oid, const char* no, int date) {
    RowRec r;
    memset(&r, 0, sizeof r);
    r.nCode = code;
    r.nTime1 = 93000;
    r.nTime2 = 133000;
    r.nFlag = 7;
    r.dPrice = price;
    strcpy(r.szName, "nm");
    strcpy(r.szSym, sym);
    strcpy(r.szOID, oid);
    strcpy(r.szNo, no);
    r.nDate = date;
    return r;
}

class RequestRows : public qvreq::RequestTest {
protected:
    // Copies the parameters out before the request is released. A refusal comes back as a
    // one-element list that cannot equal an expected one, so the comparison fails with a readable
    // text.
    std::vector<std::string> Run(const QvRequestSpec& spec, const void* rec) {
        ITSRequest* r = nullptr;
        if (QvRunRequest(spec, ts_, &r, rec) != 1 || !r) return {"<refused>"};
        std::vector<std::string> p = Params(r);
        r->Release();
        return p;
    }
};

TEST_F(RequestRows, EachKindWritesItsText) {
    // The key rows differ in three ways. With date 0 the Dated style writes "0,A1-0" and ByDate
    // writes "0,A1". With both keys present these two take the OID, but the history row takes the
    // number and gives "1,00123". With neither, Dated gives "0,-0", ByDate gives "0," and the
    // history row gives an empty text.
    const struct {
        const char* name;
        RowRec rec;
        std::vector<std::string> params;
    } cases[] = {
        {"selector 4, OID only, date 0", Rec(4, 12.5, "2330.TW", "A1", "", 0),
         {"0", "x", "x", "4", "12.5000", "12.50", "12.500000", "093000", "093000;133000", "0", "7", "2330", "0,A1-0",
          "0,A1", "0,A1"}},
        {"selector 9, order number only, dated", Rec(9, -2.25, "XYZ", "", "00123", 20240105),
         {"5", "5", "9", "9", "-2.2500", "-2.25", "-2.250000", "093000", "093000;133000", "0", "nm", "XYZ",
          "1,00123-20240105", "1,00123-20240105", "1,00123"}},
        {"selector 3, both keys: OID first, history the number", Rec(3, 0, "", "A1", "00123", 20240105),
         {"-1", "-1", "3", "3", "0.0000", "0.00", "0.000000", "093000", "093000;133000", "0", "7", "", "0,A1-20240105",
          "0,A1-20240105", "1,00123"}},
        {"selector 0, no keys", Rec(0, 1, "2317.TW", "", "", 0),
         {"0", "0", "0", "", "1.0000", "1.00", "1.000000", "093000", "093000;133000", "0", "7", "2317", "0,-0", "0,",
          ""}},
    };
    // The same expected texts hold for both locales: prices must keep the decimal point even where
    // the C library would print a comma.
    for (const char* locale : {"C", "de_DE.utf8"}) {
        if (!setlocale(LC_ALL, locale)) continue;  // the comma-decimal locale may be missing
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(locale) + ": " + c.name);
            EXPECT_EQ(Run(kRowSpec, &c.rec), c.params);
        }
        // The locale is process-wide, so it is put back before other tests run.
        setlocale(LC_ALL, "C");
    }
    EXPECT_TRUE(Lines().empty());
}

// Rows that refuse a record: 0, the out pointer untouched, one line, nothing alive.
struct RefRec {
    // May be full without a NUL, so a reader has to stop at the member's eight bytes.
    char szID[8];
    char szSym[20];
    int nFlag;
    char szOID[8];
    char szNo[8];
    int nDate;
};

const QvParamRow kReqRows[] = {QV_PARAM_CONST(0, "a"), QV_PARAM_TEXT_REQ(1, RefRec, szID, "sID is empty.")};
// The symbol rows carry their complete log line, while the required-text and order-key rows give
// only the part after the request's name, which the frame puts in front.
const QvParamRow kStrictRows[] = {
    QV_PARAM_SYMBOL(0, RefRec, szSym, QvSymbolRule::Strict, "QVPRequest_Ref() Symbol Fail.")};
const QvParamRow kFlagRows[] = {QV_PARAM_SYMBOL_FLAG(0, RefRec, szSym, nFlag, "QVPRequest_Ref() Flag Fail.")};
const QvParamRow kKeyRows[] = {
    QV_PARAM_ORDERKEY(0, RefRec, szOID, szNo, nDate, QvKeyStyle::Dated, "OID, OrderNo Fail.")};

// Serves tables of exactly one row, since count and rowCount are both fixed at 1. kReqSpec has two
// rows and is therefore written out.
constexpr QvRequestSpec RefSpec(const QvParamRow* rows) {
    return {.name = "QVPRequest_Ref", .cmd = 2, .subCmd = 5, .count = 1, .rows = rows, .rowCount = 1};
}
constexpr QvRequestSpec kReqSpec = {.name = "QVPRequest_Ref", .cmd = 2, .subCmd = 5, .count = 2, .rows = kReqRows,
                                    .rowCount = 2};
constexpr QvRequestSpec kStrictSpec = RefSpec(kStrictRows);
constexpr QvRequestSpec kFlagSpec = RefSpec(kFlagRows);
constexpr QvRequestSpec kKeySpec = RefSpec(kKeyRows);

TEST_F(RequestRows, RefusingRowsFailTheExportWithTheirLine) {
    auto rec = [](const char* id, const char* sym, int flag, const char* oid, const char* no) {
        RefRec r;
        memset(&r, 0, sizeof r);
        strcpy(r.szID, id);
        strcpy(r.szSym, sym);
        r.nFlag = flag;
        strcpy(r.szOID, oid);
        strcpy(r.szNo, no);
        r.nDate = 20240105;
        return r;
    };
    const struct {
        const char* name;
        const QvRequestSpec* spec;
        RefRec rec;
        const char* line;  // nullptr: accepted with `params`
        std::vector<std::string> params;
    } cases[] = {
        {"required text empty", &kReqSpec, rec("", "", 0, "", ""), "QVPRequest_Ref() sID is empty.", {}},
        {"required text cut at its width", &kReqSpec, [&] {
             // Fills all eight bytes and leaves no terminator. The expected parameter is the full
             // "ABCDEFGH", not a text that runs on into szSym.
             RefRec r = rec("", "", 0, "", "");
             memcpy(r.szID, "ABCDEFGH", 8);
             return r;
         }(), nullptr, {"a", "ABCDEFGH"}},
        {"strict: refused", &kStrictSpec, rec("", "9999.XX", 1, "", ""), "QVPRequest_Ref() Symbol Fail.", {}},
        {"strict: empty is not converted", &kStrictSpec, rec("", "", 0, "", ""), nullptr, {""}},
        {"strict: converted", &kStrictSpec, rec("", "2330.TW", 0, "", ""), nullptr, {"2330"}},
        {"flag 0: refused", &kFlagSpec, rec("", "9999.XX", 0, "", ""), "QVPRequest_Ref() Flag Fail.", {}},
        {"flag 1: the host's text", &kFlagSpec, rec("", "9999.XX", 1, "", ""), nullptr, {"9999.XX"}},
        {"two empty keys", &kKeySpec, rec("", "", 0, "", ""), "QVPRequest_Ref() OID, OrderNo Fail.", {}},
        {"number only", &kKeySpec, rec("", "", 0, "", "B2"), nullptr, {"1,B2-20240105"}},
    };
    // Taken once before the loop. The count must be back at this value after each case, whether
    // the request was refused or released by the test, or something is still alive.
    const LONG locks = QvModuleLockCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QZLogClearCapture();
        // A marker address that is not dereferenced. A refusal must leave it as it is, not even
        // set it to null.
        ITSRequest* out = reinterpret_cast<ITSRequest*>(0x99);
        int got = QvRunRequest(*c.spec, ts_, &out, &c.rec);
        if (c.line) {
            EXPECT_EQ(got, 0);
            EXPECT_EQ(out, reinterpret_cast<ITSRequest*>(0x99));
            // The comparison with a one-element list also proves that the refusal logs once and
            // not a second time at a later step.
            EXPECT_EQ(Lines(), std::vector<std::string>{std::string("8:") + c.line});
        } else {
            ASSERT_EQ(got, 1);
            EXPECT_EQ(Params(out), c.params);
            EXPECT_TRUE(Lines().empty());
            out->Release();
        }
        EXPECT_EQ(QvModuleLockCount(), locks);
    }
}

// Parameter 0 has no row and is still written, as an empty element. With selector 9 both rows for
// parameter 2 apply and the later one wins, giving 9. Without a record neither contributes, so the
// parameter stays empty.
const QvParamRow kFixedRows[] = {
    QV_PARAM_CONST(1, "0"),
    QvWhen(QvIntIs<&RowRec::nCode, 9>, QV_PARAM_CONST(2, "never without a record")),
    QV_PARAM_INT(2, RowRec, nCode),
};

TEST_F(RequestRows, SettingsAndFixedRowsWithoutARecord) {
    // The cache flag is read from the record through its offset, but the delay is a constant of
    // the descriptor.
    const QvRequestSpec withRecord = {.name = "QVPRequest_Set", .cmd = 2, .subCmd = 6, .count = 3,
                                      .rows = kFixedRows, .rowCount = QV_ROWS(kFixedRows),
                                      .useCacheAt = offsetof(RowRec, bUseCache), .execDelay = 250};
    // Names no offset and no delay, so both attributes are expected to be 0.
    const QvRequestSpec noRecord = {.name = "QVPRequest_Set", .cmd = 2, .subCmd = 39, .count = 3,
                                    .rows = kFixedRows, .rowCount = QV_ROWS(kFixedRows), .emptyList = true};
    RowRec rec = Rec(9, 0, "", "", "", 0);
    // A value other than 0 or 1 shows that the flag is copied as a number: the document must say
    // UseCache='5'.
    rec.bUseCache = 5;
    const struct {
        const char* name;
        // Gives the call with a record and the call without one the same shape, so one loop can
        // check both.
        std::function<int(ITSRequest**)> call;
        std::string doc;
    } cases[] = {
        {"record", [&](ITSRequest** out) { return QvRunRequest(withRecord, ts_, out, &rec); },
         "<Request Cmd='2' SubCmd='6' UseCache='5' ExecDelayTime='250'><Parameters Count='3' ExCount='0'>"
         "<P0></P0><P1>0</P1><P2>9</P2></Parameters></Request>"},
        {"no record", [&](ITSRequest** out) { return QvRunRequestNoRecord(noRecord, ts_, out); },
         "<Request Cmd='2' SubCmd='39' UseCache='0' ExecDelayTime='0'><Parameters Count='3' ExCount='0'>"
         "<P0></P0><P1>0</P1><P2></P2></Parameters></Request>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qvhost::Ref<ITSRequest> r;
        ASSERT_EQ(c.call(&r), 1);
        Scenario().ClearRequests();
        ASSERT_EQ(r->GetData(), S_OK);
        ASSERT_TRUE(Scenario().LastRequest().has_value());
        EXPECT_EQ(Scenario().LastRequest()->xml, c.doc);
    }
}

// The open array adds nothing to sizeof(OpenRec), so the caller must allocate the room for the
// text behind the structure.
struct OpenRec {
    int nArg;
    char szTail[];  // open, read up to its NUL
};
const QvParamRow kOpenRows[] = {QV_PARAM_OPEN(0, OpenRec, szTail)};

TEST_F(RequestRows, AnOpenTextIsReadUpToItsNul) {
    const QvRequestSpec spec = {.name = "QVPRequest_Open", .cmd = 2, .subCmd = 7, .count = 1, .rows = kOpenRows,
                                .rowCount = 1};
    const std::string tail(300, 't');
    // Room for the fixed part, 300 characters and the NUL. The copy below takes tail.size() + 1
    // bytes so that the terminator the reader stops at is included.
    std::vector<char> buf(sizeof(OpenRec) + tail.size() + 1, '\0');
    memcpy(buf.data() + offsetof(OpenRec, szTail), tail.c_str(), tail.size() + 1);
    EXPECT_EQ(Run(spec, buf.data()), std::vector<std::string>{tail});
}

struct ItemRec {
    int nArg;
};
const QvParamRow kItemRows[] = {QV_PARAM_INT(0, ItemRec, nArg)};
// Each text replaces the frame's default line for that step. It ends in a space and the frame adds
// its own before "hr=", which is why the expected lines have two spaces there.
const QvStepLine kOwnLines[] = {
    {QvStep::NewRequest, "Own NewRequest line. "},
    {QvStep::SetParamArray, "Own SetParamArray line. "},
};

TEST_F(RequestRows, ItemFormRefusesFewerThanOneAndHonoursItsOwnLines) {
    const QvRequestSpec plain = {.name = "QVPRequest_Items", .cmd = 2, .subCmd = 56, .count = 1,
                                 .rows = kItemRows, .rowCount = 1};
    // Differs from the plain descriptor in its lines alone, so a different log text can only come
    // from them.
    QvRequestSpec own = plain;
    own.lines = kOwnLines;
    own.lineCount = QV_ROWS(kOwnLines);
    ItemRec items[2] = {{1}, {2}};
    ITSRequest* const sentinel = reinterpret_cast<ITSRequest*>(0x99);

    // Without minItems in the descriptor, 0 and -1 items send nothing.
    for (int n : {0, -1}) {
        // A new fake for each count, so newRequestCalls starts at zero and shows that the refusal
        // comes before any request is made.
        FakeTS fake;
        ITSRequest* out = sentinel;
        EXPECT_EQ(QvRunRequestItems(plain, &fake, &out, n, items, sizeof(ItemRec)), 0);
        EXPECT_EQ(out, sentinel);
        EXPECT_EQ(fake.newRequestCalls, 0);
    }
    EXPECT_TRUE(Lines().empty());

    // The fake request refuses SetParamArray (E_NOTIMPL).
    const struct {
        const QvRequestSpec* spec;
        HRESULT newRequest;
        const char* line;
    } cases[] = {
        {&plain, S_OK, "8:QVPRequest_Items() SetParamArray Fail.  hr=80004001 "},
        {&own, S_OK, "8:Own SetParamArray line.  hr=80004001 "},
        {&own, E_OUTOFMEMORY, "8:Own NewRequest line.  hr=8007000E "},
    };
    const LONG locks = QvModuleLockCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        QZLogClearCapture();
        FakeTS fake;
        // Picks the step that fails. With S_OK the run gets as far as SetParamArray and logs
        // 80004001; with E_OUTOFMEMORY it ends at NewRequest and logs 8007000E.
        fake.newRequestResult = c.newRequest;
        ITSRequest* out = sentinel;
        EXPECT_EQ(QvRunRequestItems(*c.spec, &fake, &out, 2, items, sizeof(ItemRec)), 0);
        EXPECT_EQ(out, sentinel);
        EXPECT_EQ(Lines(), std::vector<std::string>{c.line});
        // One reference is the fake's own. A higher count would mean that the failed export kept
        // the request.
        EXPECT_EQ(fake.request.refs.load(), 1);
        EXPECT_EQ(QvModuleLockCount(), locks);
    }

    // And the array that is sent holds one list per item.
    ITSRequest* r = nullptr;
    // The last argument is the distance in bytes from one item to the next. A wrong size would
    // make the second list read something other than items[1].
    ASSERT_EQ(QvRunRequestItems(plain, ts_, &r, 2, items, sizeof(ItemRec)), 1);
    Scenario().ClearRequests();
    ASSERT_EQ(r->GetData(), S_OK);
    // Searched for as a part of the document, from the array's start up to the second item's
    // value. This fixes the number and order of the lists without repeating the request's
    // attributes.
    EXPECT_NE(Scenario().LastRequest()->xml.find("<ParametersArray Count='2'><Parameters Count='1' ExCount='0'><P0>1"
                                                 "</P0></Parameters><Parameters Count='1' ExCount='0'><P0>2</P0>"),
              std::string::npos);
    r->Release();
}

}  // namespace
