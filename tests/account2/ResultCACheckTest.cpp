// The CA sign-check and status-check results: the answer row, the CA records
// by type, the widths of their texts and the refusals.
#include <string>

#include "account2/Account2Kit.h"

using namespace acc2;

namespace {

// Wraps one Row built from attrs in the Info and Data elements a good answer has; more is placed
// after that Row, for further siblings.
std::string Row(const std::string& attrs, const std::string& more = "") {
    return InfoAnswer("<Info><Data><Row " + attrs + "/>" + more + "</Data></Info>");
}

class ResultCASignCheck : public Account2Test {};

TEST_F(ResultCASignCheck, FirstRowGivesCodeAndMessage) {
    struct Case {
        const char* name;
        std::string xml;
        int code;
        std::string msg;
    };
    const std::string longMsg(300, 'm');
    // 254 bytes then a two-byte character: the cut at 255 keeps it out whole.
    const std::string wide = std::string(254, 'w') + "\xC3\xA9" + "tail";
    // A missing Msg is an empty text. In the last case 254 letters fit, but the two-byte character
    // would take bytes 255 and 256; keeping half of it would leave broken UTF-8, so the message
    // ends at 254.
    const Case cases[] = {
        {"no Msg, second row unread", Row("Code='0'", "<Row Code='5' Msg='second'/>"), 0, ""},
        {"negative code", Row("Code='-3' Msg='bad &amp; worse'"), -3, "bad & worse"},
        {"300 bytes", Row("Code='1' Msg='" + longMsg + "'"), 1, std::string(255, 'm')},
        {"character at the cut", Row("Code='1' Msg='" + wide + "'"), 1, std::string(254, 'w')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ITSResult* r = Result(1, 8, c.xml);
        Ref<ITSResultCASignCheck> typed;
        ASSERT_EQ(1, QVPResult_CASignCheck(r, &typed));
        EXPECT_EQ(c.code, typed->GetCode());
        EXPECT_EQ(c.msg, std::string(typed->GetMsg()));
        EXPECT_TRUE(Lines().empty());
    }
}

TEST_F(ResultCASignCheck, RefusedAnswersWriteTheClassLineThenTheExportLine) {
    struct Case {
        const char* name;
        std::string xml;
        int subCmd;
        std::vector<std::string> lines;
    };
    // Whatever the class refused, the export closes with this line, so it ends each expected list.
    const std::string initFail = "8:QVPResult_CASignCheck CResultCASignCheck::Init() Fail.  hr=00000000 ";
    // Each answer has one thing wrong. A bad Code leaves three lines, from ParseResult, Init and
    // the export; the other refusals stop in Init and leave two. Code must be a number to its end:
    // "1x" is refused, while the CAStatus text "-3x" further down is read as -3.
    const Case cases[] = {
        {"failure code", InfoAnswer("<Info><Data><Row Code='0'/></Data></Info>", 3), 8,
         {"8:CResultCASignCheck::Init() Result was failed.", initFail}},
        {"status-check pair", Row("Code='0'"), 9, {"8:CResultCASignCheck::Init() Invalid CmdID.", initFail}},
        {"Info without Row", "<Result Code='0'><Data><Info></Info></Data></Result>", 8,
         {"8:CResultCASignCheck::Init() Load Info no data node.", initFail}},
        {"no Info", "<Result Code='0'/>", 8, {"8:CResultCASignCheck::Init() Load Info fail.", initFail}},
        {"no Code", Row("Msg='x'"), 8,
         {"8:CResultCASignCheck::ParseResult() Get Code fail.", "8:CResultCASignCheck::Init() ParseResult fail.",
          initFail}},
        {"Code no number", Row("Code='1x'"), 8,
         {"8:CResultCASignCheck::ParseResult() Get Code fail.", "8:CResultCASignCheck::Init() ParseResult fail.",
          initFail}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ITSResult* r = Result(1, c.subCmd, c.xml);
        ITSResultCASignCheck* sentinel = (ITSResultCASignCheck*)0x5a5a;
        ITSResultCASignCheck* out = sentinel;
        // Read after the generic result is made, so a difference can come only from the export: an
        // object it made and then refused must be gone again.
        const LONG locks = QvModuleLockCount();
        EXPECT_EQ(0, QVPResult_CASignCheck(r, &out));
        EXPECT_EQ(sentinel, out);
        EXPECT_EQ(locks, QvModuleLockCount());
        EXPECT_EQ(c.lines, Lines());
    }
}

class ResultCAStatusCheck : public Account2Test {};

TEST_F(ResultCAStatusCheck, EachTypeFromItsFirstCAElement) {
    ITSResult* r = Result(1, 9, Fixture("castatus.xml"));
    Ref<ITSResultCAStatusCheck> typed;
    ASSERT_EQ(1, QVPResult_CAStatusCheck(r, &typed));
    EXPECT_TRUE(Lines().empty());

    // Null stands for a type without a record as well as for numbers outside 1 to 3.
    EXPECT_EQ(nullptr, typed->GetCAInfo(1));
    EXPECT_EQ(nullptr, typed->GetCAInfo(4));  // shares type 1's place
    EXPECT_EQ(nullptr, typed->GetCAInfo(0));
    EXPECT_EQ(nullptr, typed->GetCAInfo(-1));

    // The test uses this pointer while typed is alive and does not free it.
    CAInfo* two = typed->GetCAInfo(2);
    ASSERT_NE(nullptr, two);
    EXPECT_EQ(2, two->nType);
    EXPECT_EQ(1, two->bVerifyCA);
    EXPECT_STREQ("{0000-clsid}", two->szCLSID);
    EXPECT_STREQ("init&param", two->szInitParam);
    EXPECT_STREQ("ca-id-2", two->szCAID);
    EXPECT_STREQ("ca-key-2", two->szCAKey);
    EXPECT_STREQ("message two", two->szMessage);
    EXPECT_STREQ("sign-2", two->szInitSignString);
    EXPECT_EQ(2, two->nCAStatus);
    EXPECT_STREQ("KIND2", two->szCAKind);
    EXPECT_STREQ("", two->szSSID);
    EXPECT_EQ(0, two->nCAFlag);

    CAInfo* three = typed->GetCAInfo(3);
    ASSERT_NE(nullptr, three);
    EXPECT_STREQ("ca-id-3", three->szCAID);  // the first of the two
    EXPECT_STREQ("", three->szCLSID);
    EXPECT_EQ(-1, three->nCAStatus);  // empty
    EXPECT_EQ(1, three->bVerifyCA);
}

TEST_F(ResultCAStatusCheck, StatusTextsAndWidths) {
    struct Case {
        const char* name;
        std::string children;
        int status;
    };
    // Without any text the status is -1. Otherwise the leading number counts: blanks are skipped,
    // the sign is kept and reading stops at the first other character, so "  -3x" gives -3. A text
    // without digits gives 0, not -1.
    const Case cases[] = {
        {"missing", "", -1},        {"empty", "<CAStatus/>", -1},      {"two", "<CAStatus>2</CAStatus>", 2},
        {"sign and blanks", "<CAStatus>  -3x</CAStatus>", -3},          {"no digits", "<CAStatus>x</CAStatus>", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ITSResult* r = Result(1, 9, InfoAnswer("<Info><Data><CA Type='1'>" + c.children + "</CA></Data></Info>"));
        Ref<ITSResultCAStatusCheck> typed;
        ASSERT_EQ(1, QVPResult_CAStatusCheck(r, &typed));
        ASSERT_NE(nullptr, typed->GetCAInfo(1));
        EXPECT_EQ(c.status, typed->GetCAInfo(1)->nCAStatus);
    }

    // Every text is cut to its width minus one and ends inside its field.
    auto child = [](const char* name, size_t n) {
        return "<" + std::string(name) + ">" + std::string(n, 'x') + "</" + name + ">";
    };
    // Each text is longer than its field. Widths of 128, 256, 512, 256, 512, 256 and 32 bytes,
    // less one for the NUL, give the lengths checked below; CLSID, for example, goes from 200
    // letters to 127.
    ITSResult* r = Result(1, 9,
                          InfoAnswer("<Info><Data><CA Type='3'>" + child("CLSID", 200) + child("InitParam", 300) +
                                     child("CAID", 600) + child("CAKey", 300) + child("Message", 600) +
                                     child("InitSignString", 300) + child("CAKind", 40) + "</CA></Data></Info>"));
    Ref<ITSResultCAStatusCheck> typed;
    ASSERT_EQ(1, QVPResult_CAStatusCheck(r, &typed));
    CAInfo* ca = typed->GetCAInfo(3);
    ASSERT_NE(nullptr, ca);
    // strlen stops at the field's own NUL; a field filled to the brim without one would give a
    // larger length, as the count would run on past its end.
    EXPECT_EQ(127u, strlen(ca->szCLSID));
    EXPECT_EQ(255u, strlen(ca->szInitParam));
    EXPECT_EQ(511u, strlen(ca->szCAID));
    EXPECT_EQ(255u, strlen(ca->szCAKey));
    EXPECT_EQ(511u, strlen(ca->szMessage));
    EXPECT_EQ(255u, strlen(ca->szInitSignString));
    EXPECT_EQ(31u, strlen(ca->szCAKind));
    // No CAStatus was sent, so -1 here also shows that the long texts did not spill over the
    // number.
    EXPECT_EQ(-1, ca->nCAStatus);
}

TEST_F(ResultCAStatusCheck, RefusedAnswers) {
    const std::string initFail = "8:QVPResult_CAStatusCheck CResultCAStatusCheck::Init() Fail.  hr=00000000 ";
    struct Case {
        const char* name;
        std::string xml;
        int subCmd;
        const char* line;
    };
    // The failure code here is negative, where the sign check used 3: both count as failed. An
    // empty Data is enough for the first two answers, since the end of this test shows it is
    // accepted; their refusal thus comes from the code or the pair.
    const Case cases[] = {
        {"failure code", InfoAnswer("<Info><Data/></Info>", -1), 9, "8:CResultCAStatusCheck::Init() Result was failed."},
        {"sign-check pair", InfoAnswer("<Info><Data/></Info>"), 8, "8:CResultCAStatusCheck::Init() Invalid CmdID."},
        {"no Info", "<Result Code='0'/>", 9, "8:CResultCAStatusCheck::Init() Load Info fail."},
        {"no Data", InfoAnswer("<Info><Row/></Info>"), 9, "8:CResultCAStatusCheck::Init() Load Info no data node."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ITSResult* r = Result(1, c.subCmd, c.xml);
        ITSResultCAStatusCheck* sentinel = (ITSResultCAStatusCheck*)0x5a5a;
        ITSResultCAStatusCheck* out = sentinel;
        EXPECT_EQ(0, QVPResult_CAStatusCheck(r, &out));
        EXPECT_EQ(sentinel, out);
        EXPECT_EQ((std::vector<std::string>{c.line, initFail}), Lines());
    }
    // An empty Data element is an answer without CA settings.
    ITSResult* r = Result(1, 9, InfoAnswer("<Info><Data/></Info>"));
    Ref<ITSResultCAStatusCheck> typed;
    ASSERT_EQ(1, QVPResult_CAStatusCheck(r, &typed));
    // Success can come with no entries, so callers have to expect null for types 1 to 3 even after
    // the export returned 1.
    for (int type = 1; type <= 3; ++type) EXPECT_EQ(nullptr, typed->GetCAInfo(type));
}

}  // namespace
