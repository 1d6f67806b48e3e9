// The two account-page results: the text of the last "Data" element, whatever
// the answer's code and pair, and the one refusal (an Info text that does not
// load).
#include <functional>
#include <string>

#include "account2/Account2Kit.h"

using namespace acc2;

namespace {

// Either page service behind one signature.
struct PageService {
    // The class and export names go into the expected log lines; the sub-command is the service's
    // own, used together with command 1. run leaves both outputs alone when the export fails.
    const char* className;
    const char* exportName;
    int subCmd;
    std::function<int(ITSResult*, IUnknown**, QVP_HTM_REC**)> run;
};

const PageService kServices[] = {
    {"CResultAccountStatusHtm", "QVPResult_AccountStatusHtm", 10,
     [](ITSResult* r, IUnknown** obj, QVP_HTM_REC** rec) {
         ITSResultAccountStatusHtm* t = nullptr;
         if (!QVPResult_AccountStatusHtm(r, &t)) return 0;
         *rec = t->GetHtm();
         *obj = t;
         // The object's reference passes to the caller, who must release it. The record belongs to
         // the object and is dead after the last release.
         return 1;
     }},
    {"CResultQueryAccountHtm", "QVPResult_QueryAccountHtm", 11,
     [](ITSResult* r, IUnknown** obj, QVP_HTM_REC** rec) {
         ITSResultQueryAccountHtm* t = nullptr;
         if (!QVPResult_QueryAccountHtm(r, &t)) return 0;
         *rec = t->GetHtm();
         *obj = t;
         return 1;
     }},
};

class ResultAccountHtm : public Account2Test {};

TEST_F(ResultAccountHtm, PageIsTheTextOfTheLastDataElement) {
    struct Case {
        const char* name;
        std::string xml;
        int cmd, subCmd;  // 0: the service's own pair
        const char* page;  // NULL: no page
    };
    // With two Data elements the first is ignored, and the second yields its text across the
    // nested element: se, co and nd join to "second". A missing Data gives a null page, while an
    // empty one gives an empty string.
    const Case cases[] = {
        {"CDATA page", Fixture("htm_cdata.xml"), 0, 0,
         "<html><body><p class=\"a\">Account &amp; status</p></body></html>"},
        {"two Data elements", InfoAnswer("<Info><Data>first</Data><Data>se<b>co</b>nd</Data></Info>"), 0, 0,
         "second"},
        {"no Data", InfoAnswer("<Info><Other>x</Other></Info>"), 0, 0, nullptr},
        {"failure code", InfoAnswer("<Info><Data>kept</Data></Info>", 9), 0, 0, "kept"},
        {"other pair", InfoAnswer("<Info><Data>any pair</Data></Info>"), 2, 16, "any pair"},
        {"empty Data", InfoAnswer("<Info><Data/></Info>"), 0, 0, ""},
    };
    for (const PageService& s : kServices) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(s.className) + " " + c.name);
            // A cmd of 0 selects the service's own pair, (1, 10) or (1, 11); the "other pair" case
            // passes (2, 16) and must still be read.
            ITSResult* r = Result(c.cmd ? c.cmd : 1, c.cmd ? c.subCmd : s.subCmd, c.xml);
            IUnknown* obj = nullptr;
            QVP_HTM_REC* rec = nullptr;
            ASSERT_EQ(1, s.run(r, &obj, &rec));
            ASSERT_NE(nullptr, rec);
            if (c.page) {
                ASSERT_NE(nullptr, rec->pszHtm);
                EXPECT_STREQ(c.page, rec->pszHtm);
            } else {
                EXPECT_EQ(nullptr, rec->pszHtm);
            }
            // The page is the object's own copy: it outlives the generic result.
            ClearResults();
            if (c.page) {
                EXPECT_STREQ(c.page, rec->pszHtm);
            }
            // A result of 0 shows that the export handed over the sole reference; rec must not be
            // used from here on.
            EXPECT_EQ(0u, obj->Release());
            EXPECT_TRUE(Lines().empty());
        }
    }
}

TEST_F(ResultAccountHtm, InfoThatDoesNotLoadFailsTheExport) {
    for (const PageService& s : kServices) {
        // Neither answer has an Info element. The second also has code 3 yet gives the same lines,
        // so the code plays no part in the refusal.
        for (const char* xml : {"<Result Code='0'/>", "<Result Code='3'><Data/></Result>"}) {
            SCOPED_TRACE(std::string(s.className) + " " + xml);
            ITSResult* r = Result(1, s.subCmd, xml);
            IUnknown* obj = nullptr;
            QVP_HTM_REC* rec = nullptr;
            EXPECT_EQ(0, s.run(r, &obj, &rec));
            EXPECT_EQ(nullptr, obj);
            // The class reports the cause first, then the export follows with its own line.
            const std::vector<std::string> expected = {
                std::string("8:") + s.className + "::Init() Load Info fail.",
                std::string("8:") + s.exportName + "() " + s.className + "::Init() Fail.  hr=00000000 "};
            EXPECT_EQ(expected, Lines());
        }
    }
}

}  // namespace
