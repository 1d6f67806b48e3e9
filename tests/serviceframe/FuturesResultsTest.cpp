// The frame additions the futures results brought: the futures symbol, a
// capped text below its member's width, an unchecked pair, the futures symbol
// as a filter key, and the item list over named members. On test classes.
#include <cstring>
#include <string>
#include <vector>

#include "ITSResult.h"
#include "core/model/ResultRecordList.h"
#include "core/model/ServiceFrame.h"
#include "frame/FrameTestUtil.h"
#include "platform/zererez/ZERerez.h"

using qvframe::Joined;

namespace {

// Wraps the records in a Result document and parses it. The caller owns the one reference and must
// Release it; a refused document gives nullptr, which the tests below do not expect.
ITSResult* MakeResult(int cmd, int sub, const std::string& records, int code = 0) {
    std::string xml =
        "<Result Code='" + std::to_string(code) + "'><Data><Records>" + records + "</Records></Data></Result>";
    ITSResult* r = nullptr;
    return QVPCreateResult(cmd, sub, xml.c_str(), &r) ? r : nullptr;
}

struct FutRec {
    char szSymbol[20];
    char szShort[5];
    char szText[8];
};

class FuturesFrame : public qvframe::FrameTest {};

TEST_F(FuturesFrame, FuturesSymbolAndCappedTexts) {
    const std::string long30(30, 'Z');
    // Each row is applied alone to a fresh record. The 30 Z's come back as 19 because szSymbol has
    // 20 bytes and the last holds the NUL. A .arg of 3 caps szShort at three characters although
    // the member has room for four.
    const struct {
        QvRecordField row;
        const char* text;
        std::string want;  // the member's bytes up to its width
    } cases[] = {
        {QV_FIELD_WITH(0, FutRec, szSymbol, SymbolFuture), "TXFA4", "TXF202401.TF"},
        {QV_FIELD_WITH(0, FutRec, szSymbol, SymbolFuture), "2330", "2330"},  // a stock symbol: kept
        {QV_FIELD_WITH(0, FutRec, szSymbol, SymbolFuture), "", ""},
        {QV_FIELD_WITH(0, FutRec, szSymbol, SymbolFuture), long30.c_str(), long30.substr(0, 19)},
        {QV_FIELD_WITH(0, FutRec, szShort, TextIfSet, .arg = 3), "ABCDE", std::string("ABC\0", 4) + "x"},
        {QV_FIELD_WITH(0, FutRec, szShort, TextIfSet, .arg = 3), "", "oldxx"},
        {QV_FIELD_WITH(0, FutRec, szShort, Text, .arg = 3), "A", std::string("A\0\0\0", 4) + "x"},
        {QV_FIELD_WITH(0, FutRec, szText, Text, .arg = 9), "ABCDEFGHIJ", "ABCDEFG"},  // never past the member
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ITSResult* r = MakeResult(4, 1, std::string("<Record F0='") + c.text + "'/>");
        ITSResultRecord* rec = nullptr;
        ASSERT_TRUE(r->GetRecord(0, &rec));
        FutRec out{};
        // The old bytes show how far a store reaches. "ABCDE" capped at 3 writes "ABC" and a NUL,
        // so the fifth byte is still 'x'. Text with "A" zeroes the rest of those four bytes, while
        // TextIfSet with an empty field leaves all five as they were.
        memcpy(out.szShort, "oldxx", 5);
        ASSERT_TRUE(QvApplyRecordFields(rec, &out, &c.row, 1));
        const char* member = reinterpret_cast<const char*>(&out) + c.row.offset;
        // Compared by length and not as a C string, because some expected values hold NULs in the
        // middle.
        EXPECT_EQ(std::string(member, c.want.size()), c.want);
        rec->Release();
        r->Release();
    }
}

struct ITestFut : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual FutRec* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITestFut, "3c0a1c55-0000-4000-8000-00000000f001");

const QvRecordField kFutFields[] = {QV_FIELD_WITH(0, FutRec, szSymbol, SymbolFuture)};
// The first key slot is the one that szStockID is matched against, and it converts field 0 the
// same way as the record row does.
const QvFilterKey kFutKeys[4] = {{0, QvConv::SymbolFuture}, {}, {}, {}};
// With both checks off no pair list is needed, and neither the result's code nor its command pair
// can make Init fail.
const QvResultTraits kUncheckedTraits = {.className = "CTestUnchecked",
                                         .checkCode = false,
                                         .checkPair = false,
                                         .fields = kFutFields,
                                         .fieldCount = 1,
                                         .filterKeys = kFutKeys};

class CTestUnchecked : public CResultRecordList<ITestFut, FutRec>, public QvResultFilter {
public:
    BEGIN_COM_MAP(CTestUnchecked)
    COM_INTERFACE_ENTRY(ITestFut)
    END_COM_MAP()
    static constexpr const char* kClassName = "CTestUnchecked";
    BOOL Init(ITSResult* result) { return QvResultInit(kUncheckedTraits, result, this, m_records, m_filter); }
};

TEST_F(FuturesFrame, UncheckedPairAndCodeAndTheFuturesFilterKey) {
    // Code 5 and the pair 9/99 would each be grounds for refusal if the traits asked for the
    // checks.
    ITSResult* r = MakeResult(9, 99, "<Record F0='TXFA4'/><Record F0='MXFA4'/>", 5);
    ITestFut* list = nullptr;
    // The inner parentheses keep the comma between the template arguments from splitting the
    // macro's arguments.
    ASSERT_EQ((QvRunResultExport<CTestUnchecked, ITestFut>("QVPResult_Test", r, &list)), 1) << Joined();
    EXPECT_EQ(list->GetCount(), 2);
    list->Release();
    QVP_FILTER_INFO f{};
    strcpy(f.szStockID, "MXF202401.TF");
    ASSERT_EQ((QvRunResultExport<CTestUnchecked, ITestFut>("QVPResult_Test", r, &list, &f)), 1);
    ASSERT_EQ(list->GetCount(), 1);
    EXPECT_STREQ(list->GetRecord(0)->szSymbol, "MXF202401.TF");
    list->Release();
    strcpy(f.szStockID, "MXFA4");  // the trading form is not what the filter sees
    // A filter that matches no row still gives a successful export with an empty list.
    ASSERT_EQ((QvRunResultExport<CTestUnchecked, ITestFut>("QVPResult_Test", r, &list, &f)), 1);
    EXPECT_EQ(list->GetCount(), 0);
    list->Release();
    r->Release();
}

// The list reaches the record and the state through member pointers, so these two may have any
// name and position.
struct NamedItem {
    FutRec rec{};
    int nState = 0;
    CString strErrCode;
    CString strErrMsg;
};
struct ITestNamedItems : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual int STDMETHODCALLTYPE IsOK(int i) = 0;
    virtual const char* STDMETHODCALLTYPE GetErrCode(int i) = 0;
    virtual const char* STDMETHODCALLTYPE GetErrMsg(int i) = 0;
    virtual FutRec* STDMETHODCALLTYPE GetRecord(int i) = 0;
};
QV_DEFINE_IID(ITestNamedItems, "3c0a1c55-0000-4000-8000-00000000f002");

// Returns TRUE for a bad record too: the item stays in the list with state 0 and error code "E",
// and does not count as a parse failure.
BOOL ParseNamed(const void*, ITSResultRecord* record, void* out) {
    NamedItem& item = *static_cast<NamedItem*>(out);
    const char* t = record->GetField(0);
    item.nState = t && strcmp(t, "ok") == 0;
    item.strErrCode = item.nState ? "" : "E";
    // Filled for both states, so the null that GetRecord(1) returns comes from the state and not
    // from an empty record.
    strcpy(item.rec.szText, "head");
    return TRUE;
}
const QvCmdPair kNamedPairs[] = {{4, 10}};
const QvResultTraits kNamedTraits = {
    .className = "CTestNamed", .pairs = kNamedPairs, .pairCount = 1, .kind = QvPayload::Items, .parse = ParseNamed};
class CTestNamed : public CResultItemList<ITestNamedItems, NamedItem, FutRec, &NamedItem::rec, &NamedItem::nState> {
public:
    BEGIN_COM_MAP(CTestNamed)
    COM_INTERFACE_ENTRY(ITestNamedItems)
    END_COM_MAP()
    static constexpr const char* kClassName = "CTestNamed";
    BOOL Init(ITSResult* result) { return QvResultInit(kNamedTraits, result, this, m_records); }
};

TEST_F(FuturesFrame, ItemListOverNamedMembers) {
    ITSResult* r = MakeResult(4, 10, "<Record F0='ok'/><Record F0='no'/>");
    ITestNamedItems* items = nullptr;
    ASSERT_EQ((QvRunResultExport<CTestNamed, ITestNamedItems>("QVPResult_Test", r, &items)), 1);
    EXPECT_EQ(items->IsOK(0), 1);
    EXPECT_STREQ(items->GetRecord(0)->szText, "head");
    // An item that is OK reports a null error code, although its strErrCode holds an empty string.
    EXPECT_EQ(items->GetErrCode(0), nullptr);
    EXPECT_EQ(items->IsOK(1), 0);
    EXPECT_EQ(items->GetRecord(1), nullptr);
    EXPECT_STREQ(items->GetErrCode(1), "E");
    // Index 2 is one past the two items and reads as not OK.
    EXPECT_EQ(items->IsOK(2), 0);
    EXPECT_EQ(items->Release(), 0u);
    r->Release();
}

}  // namespace
