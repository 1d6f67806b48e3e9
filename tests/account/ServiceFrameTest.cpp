// The frame's own forms that the login exports do not use: the item-list and
// no-record runners and the record-body engine, with a test descriptor.
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ServiceFrame.h"
#include "request/RequestTestUtil.h"

using qvframe::Joined;
using qvframe::MainLogLines;
using namespace qvreq;

namespace {

// dPrice has no parameter row, so it is not sent; it does widen the stride between items. szCode
// may fill its 8 bytes with no terminator.
struct TestItem {
    int nQty;
    char szCode[8];
    double dPrice;
};

BOOL CheckItem(const TestItem* r) { return r->nQty > 0; }

// Runs per item to add what the row table does not cover, here parameter 2. Returning the outcome
// of Fail refuses the whole request and supplies the text logged after the request name.
bool FillItem(const TestItem& r, QvParamWriter& w) {
    if (r.szCode[0] == '?') return w.Fail("bad code.");
    w.Text(2, "fixed");
    return true;
}

const QvParamRow kItemRows[] = {QV_PARAM_INT(0, TestItem, nQty), QV_PARAM_TEXT(1, TestItem, szCode)};

// Two rows plus the hook's parameter make up the count of 3. A rejected item is reported through
// checkLine, whose %d takes the zero-based item index.
const QvRequestSpec kItems = {
    .name = "QVPRequest_TestItems",
    .cmd = 2,
    .subCmd = 10,
    .count = 3,
    .rows = kItemRows,
    .rowCount = QV_ROWS(kItemRows),
    .fill = QvFillOf<TestItem, FillItem>,
    .check = QvCheckOf<TestItem, CheckItem>,
    .checkLine = "Item Info incorrect. [%d]",
    .minItems = 1,
};

const QvRequestSpec kEmpty = {.name = "QVPRequest_TestEmpty", .cmd = 3, .subCmd = 1, .emptyList = true};

class ServiceFrame : public RequestTest {};

TEST_F(ServiceFrame, ItemListFormFillsOneListPerItem) {
    TestItem items[2] = {{5, "2330", 0}, {7, "", 0}};
    // Copies exactly the field width, so reading the code must stop at 8 bytes. The expected P1 of
    // the second item is "2317xxxx" with nothing from dPrice after it.
    memcpy(items[1].szCode, "2317xxxx", 8);  // fills its width, no NUL
    ITSRequest* r = nullptr;
    ASSERT_EQ(QvRunRequestItems(kItems, ts_, &r, 2, items, sizeof(TestItem)), 1) << Joined();
    // Drops earlier requests so that LastRequest below can be nothing but the one sent by GetData.
    Scenario().ClearRequests();
    ASSERT_TRUE(SUCCEEDED(r->GetData()));
    EXPECT_EQ(Scenario().LastRequest()->xml,
              "<Request Cmd='2' SubCmd='10' UseCache='0' ExecDelayTime='0'><ParametersArray Count='2'>"
              "<Parameters Count='3' ExCount='0'><P0>5</P0><P1>2330</P1><P2>fixed</P2></Parameters>"
              "<Parameters Count='3' ExCount='0'><P0>7</P0><P1>2317xxxx</P1><P2>fixed</P2></Parameters>"
              "</ParametersArray></Request>");
    EXPECT_EQ(RefCount(r), 1u);
    r->Release();
}

TEST_F(ServiceFrame, ItemListRefusals) {
    // Each case picks a slice by offset and count. Item 1 fails CheckItem with quantity 0; item 2
    // passes it with quantity 1 and is then refused by FillItem for its '?'.
    TestItem items[3] = {{5, "A", 0}, {0, "B", 0}, {1, "?", 0}};
    const struct {
        const char* name;
        int offset, count;
        const char* line;  // nullptr: no line
    } cases[] = {
        {"no items", 0, 0, nullptr},
        {"negative count", 0, -1, nullptr},
        {"second item fails its check", 0, 2, "QVPRequest_TestItems() Item Info incorrect. [1]"},
        {"hook refuses a field", 2, 1, "QVPRequest_TestItems() bad code."},
    };
    const LONG locks = QvModuleLockCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QZLogClearCapture();
        ITSRequest* r = reinterpret_cast<ITSRequest*>(0x99);
        EXPECT_EQ(QvRunRequestItems(kItems, ts_, &r, c.count, items + c.offset, sizeof(TestItem)), 0);
        // Refusals leave the caller's pointer as it was, and the lock count below shows that no
        // request object stays behind.
        EXPECT_EQ(r, reinterpret_cast<ITSRequest*>(0x99));
        std::vector<QZLogLine> lines = MainLogLines();
        if (c.line) {
            ASSERT_EQ(lines.size(), 1u) << Joined();
            EXPECT_EQ(lines[0].text, c.line);
        } else {
            EXPECT_TRUE(lines.empty()) << Joined();
        }
        EXPECT_EQ(QvModuleLockCount(), locks);
    }
}

// With no record the Parameters element is still sent, with count 0 and without the
// ParametersArray wrapper of the item form. A null session or a null out address returns 0.
TEST_F(ServiceFrame, NoRecordFormSendsAnEmptyList) {
    ITSRequest* r = nullptr;
    ASSERT_EQ(QvRunRequestNoRecord(kEmpty, ts_, &r), 1);
    Scenario().ClearRequests();
    ASSERT_TRUE(SUCCEEDED(r->GetData()));
    EXPECT_EQ(Scenario().LastRequest()->xml,
              "<Request Cmd='3' SubCmd='1' UseCache='0' ExecDelayTime='0'><Parameters Count='0' ExCount='0'>"
              "</Parameters></Request>");
    r->Release();
    EXPECT_EQ(QvRunRequestNoRecord(kEmpty, nullptr, &r), 0);
    EXPECT_EQ(QvRunRequestNoRecord(kEmpty, ts_, nullptr), 0);
}

struct TestRec {
    char szName[4];
    int nValue;
    double dPrice;
    int bFlag;
};

// The first number selects the attribute: 0 reads F0, 1 reads F1 and so on. The last argument
// chooses the conversion.
const QvRecordField kRecFields[] = {
    QV_FIELD(0, TestRec, szName, Text),
    QV_FIELD(1, TestRec, nValue, Int),
    QV_FIELD(2, TestRec, dPrice, Double),
    QV_FIELD(3, TestRec, bFlag, FlagY),
};

TEST_F(ServiceFrame, RecordBodyFillsRecordsFromTheFieldTable) {
    ITSResult* result = nullptr;
    ASSERT_EQ(QVPCreateResult(2, 16,
                              "<Result Code='0'><Data><Records>"
                              "<Record F0='ABCDEF' F1='12' F2='3.25' F3='y'/>"
                              "<Record F0='X' F2='1' F3='N'/>"
                              "<Record F0='Z' F1='-4' F2='0.5' F3='N'/>"
                              "</Records></Data></Result>",
                              &result),
              1);
    QZLogClearCapture();
    // One matching pair in the list is enough; here the second one fits the 2/16 result.
    ASSERT_TRUE(QvCheckResult(result, "CResultTest", {{2, 17}, {2, 16}}));
    std::vector<std::unique_ptr<TestRec>> recs;
    EXPECT_TRUE(QvParseRecords(result, "CResultTest", "TestRec", kRecFields, QV_ROWS(kRecFields), recs));
    // The middle record lacks F2 and is dropped, yet the parse still returns true. recs[1] is thus
    // the third record of the answer, while the logged [1] is the dropped record's position there.
    ASSERT_EQ(recs.size(), 2u);
    // "ABCDEF" is cut to three characters plus the terminator of the 4-byte field.
    EXPECT_STREQ(recs[0]->szName, "ABC");
    EXPECT_EQ(recs[0]->nValue, 12);
    EXPECT_DOUBLE_EQ(recs[0]->dPrice, 3.25);
    // This flag takes a lower-case y as set, unlike the login's IsTest.
    EXPECT_EQ(recs[0]->bFlag, 1);
    EXPECT_EQ(recs[1]->nValue, -4);
    EXPECT_EQ(recs[1]->bFlag, 0);
    std::vector<QZLogLine> lines = MainLogLines();
    ASSERT_EQ(lines.size(), 1u) << Joined();
    EXPECT_EQ(lines[0].text, "CResultTest::Init() ParseRecord fail. [1]");

    QZLogClearCapture();
    EXPECT_FALSE(QvCheckResult(result, "CResultTest", {{2, 1}}));
    EXPECT_EQ(MainLogLines().at(0).text, "CResultTest::Init() Invalid CmdID.");
    EXPECT_FALSE(QvCheckResult(nullptr, "CResultTest", {{2, 16}}));
    result->Release();
}

}  // namespace
