// The contact-person result.
#include <string>

#include "StockResultTestUtil.h"

using namespace qvstock;

namespace {

// Checks how QVPResult_ContactPerson turns an answer with command 2 and sub-command 51 into a
// record list, and how it refuses other answers. Each test builds an answer, clears the log
// capture, runs the export, then compares the return value, the log lines and the records. The
// list and the answer are released separately.
class ContactPerson : public StockResultTest {};

TEST_F(ContactPerson, RecordsAreCutToTheirFieldsAndEmptyFirstTextsDropped) {
    ITSResult* r = Answer(2, 51,
                          {{{0, std::string(40, 'a')}, {1, std::string(40, 'b')}, {2, std::string(25, 'c')},
                            {3, std::string(300, 'd')}, {4, "unread"}},
                           {{0, ""}, {1, "x"}},
                           {{1, "no F0"}},
                           {{0, "P"}}});
    ITSResultContactPerson* p = nullptr;
    QZLogClearCapture();
    ASSERT_EQ(QVPResult_ContactPerson(r, &p), 1);
    // The logged numbers are zero-based places in the answer, not in the list. Records 1 and 2 are
    // dropped, so "P", fourth in the answer, becomes GetRecord(1).
    EXPECT_EQ(LineTexts(), (std::vector<std::string>{"CResultContactPerson::Init() ParseRecord fail. [1]",
                                                     "CResultContactPerson::Init() ParseRecord fail. [2]"}));
    ASSERT_EQ(p->GetCount(), 2);
    const QVP_CONTACTPERSON_REC* rec = p->GetRecord(0);
    EXPECT_EQ(std::string(rec->szText1), std::string(31, 'a'));
    EXPECT_EQ(std::string(rec->szText2), std::string(31, 'b'));
    EXPECT_EQ(std::string(rec->szText3), std::string(20, 'c'));
    EXPECT_EQ(std::string(rec->szText4), std::string(200, 'd'));
    EXPECT_STREQ(p->GetRecord(1)->szText1, "P");
    EXPECT_STREQ(p->GetRecord(1)->szText4, "");
    EXPECT_EQ(p->GetRecord(-1), nullptr);
    EXPECT_EQ(p->GetRecord(2), nullptr);
    p->Release();
    r->Release();
}

// The first case breaks both rules, with sub-command 50 and Code 1, and just the failed result is
// logged, so Code is tested before the command pair. The last case shows that an answer without
// records still gives a list, with count 0.
TEST_F(ContactPerson, CodeBeforePair) {
    const struct {
        int sub, code;
        int ok;
        std::vector<std::string> lines;
    } cases[] = {
        {50, 1, 0,
         {"CResultContactPerson::Init() Result was failed.",
          "QVPResult_ContactPerson() CResultContactPerson::Init() Fail.  hr=00000000 "}},
        {50, 0, 0,
         {"CResultContactPerson::Init() Invalid CmdID.",
          "QVPResult_ContactPerson() CResultContactPerson::Init() Fail.  hr=00000000 "}},
        {51, 0, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sub * 10 + c.code);
        ITSResult* r = Answer(2, c.sub, {}, c.code);
        ITSResultContactPerson* p = nullptr;
        QZLogClearCapture();
        EXPECT_EQ(QVPResult_ContactPerson(r, &p), c.ok);
        EXPECT_EQ(LineTexts(), c.lines);
        if (p) {
            EXPECT_EQ(p->GetCount(), 0);
            p->Release();
        }
        r->Release();
    }
}

}  // namespace
