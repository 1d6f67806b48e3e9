// Loading the converter from parameter lists, the one-call builds that the
// requests use, and the mended faults: a failed digest, a field too long for
// the formatter, host texts filling their whole width.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/crypto/QvMD5.h"
#include "tests/signstrings/SignTestKit.h"

namespace {

struct FakeParam {
    std::vector<const char*> p, ex;
    int releases = 0;
    int GetCount() { return (int)p.size(); }
    const char* GetParam(int i) { return p[i]; }
    int GetExCount() { return (int)ex.size(); }
    const char* GetExParam(int i) { return ex[i]; }
    unsigned Release() { return (unsigned)++releases; }
};

struct FakeParamArray {
    int count = 1;
    bool callSucceeds = true;
    FakeParam* item = nullptr;
    int asked = -1;
    int GetCount() { return count; }
    BOOL GetTSParam(int index, FakeParam** out) {
        asked = index;
        if (!callSucceeds) return FALSE;
        *out = item;
        return TRUE;
    }
};

std::vector<std::string> Texts(const std::vector<CString>& v) {
    std::vector<std::string> out;
    for (const CString& s : v) out.emplace_back(s.GetString());
    return out;
}

TEST(SignLoad, LoadListsReadsBothListsSkippingNullTexts) {
    FakeParam param{{"a", nullptr, "c"}, {"x", "y"}};
    CParamConverter conv;
    EXPECT_TRUE(conv.SetMode(3));
    EXPECT_TRUE(conv.LoadLists(&param));
    EXPECT_EQ(Texts(conv.m_arrParam), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(Texts(conv.m_arrEx), (std::vector<std::string>{"x", "y"}));

    CParamConverter idle;  // mode 0 loads nothing
    EXPECT_TRUE(idle.LoadLists(&param));
    EXPECT_TRUE(idle.m_arrParam.empty());
    EXPECT_FALSE(idle.LoadLists(static_cast<FakeParam*>(nullptr)));
    EXPECT_FALSE(idle.LoadLists(nullptr));
}

TEST(SignLoad, LoadLists2TakesOneItem) {
    FakeParam item{{"F001-777", "p1"}, {"e0"}};
    FakeParamArray array;
    array.item = &item;
    CParamConverter conv;
    conv.SetMode(1);
    EXPECT_TRUE(conv.LoadLists2(&array, 2));
    EXPECT_EQ(array.asked, 2);
    EXPECT_EQ(Texts(conv.m_arrParam), (std::vector<std::string>{"F001-777", "p1"}));
    EXPECT_EQ(item.releases, 1);

    CParamConverter none;
    none.SetMode(1);
    FakeParamArray empty;
    empty.count = 0;
    EXPECT_FALSE(none.LoadLists2(&empty, 0));
    FakeParamArray nullItem;
    EXPECT_FALSE(none.LoadLists2(&nullItem, 0));
    FakeParamArray failing;
    failing.callSucceeds = false;
    EXPECT_TRUE(none.LoadLists2(&failing, 0));  // the call failed: nothing loaded
    EXPECT_TRUE(none.m_arrParam.empty());
    EXPECT_FALSE(none.LoadLists2(static_cast<FakeParamArray*>(nullptr), 0));

    CParamConverter idle;
    EXPECT_TRUE(idle.LoadLists2(&empty, 0));  // mode 0: nothing asked
}

TEST(SignBuild, PlainRequestBuild) {
    FakeSignContext ctx;
    QVP_ACCOUNT_INFO account = Account();
    FakeParam param{{"p0", "p1", "p2", "1", "2330", "1000", "0", "5"}, {}};
    CString text("old");
    EXPECT_TRUE(CParamConverter::BuildSignText(&ctx, 3, &param, 2, 1, account, text));
    EXPECT_STREQ(text, "I,9A95,0012345,2330,B,1000,5");

    // No form for the pair: success with an empty text.
    text = "old";
    EXPECT_TRUE(CParamConverter::BuildSignText(&ctx, 2, &param, 2, 1, account, text));
    EXPECT_STREQ(text, "");

    // A missing position: failure, the text to be signed stays.
    FakeParam shortList{{"p0", "p1"}, {}};
    text = "old";
    EXPECT_FALSE(CParamConverter::BuildSignText(&ctx, 3, &shortList, 2, 1, account, text));
    EXPECT_STREQ(text, "old");

    // The creator comes from the account record.
    FakeParam hk{{}, {"e0", "e1", "e2", "e3"}};
    EXPECT_TRUE(CParamConverter::BuildSignText(&ctx, 2, &hk, 5, 1, account, text));
    EXPECT_STREQ(text, "creator1;e3;e0;e2;e1");
}

TEST(SignBuild, CrossMarketItemBuild) {
    FakeSignContext ctx;
    FakeParam item{{"F001-777", "p1", "p2", "p3", "p4", "p5", "p6", "p7", "p8", "0"}, {"5"}};
    FakeParamArray array;
    array.item = &item;
    CString text("old");
    EXPECT_TRUE(CParamConverter::BuildSignTextItem(&ctx, 1, &array, 0, 6, 2, "blockCreator", text));
    EXPECT_STREQ(text, ("|777|p4|0|D|f|10.1.2.3|" + std::string(kIdentDigest) + "|blockCreator|NO|").c_str());
    FakeParam shortItem{{"F001-777"}, {"5"}};
    array.item = &shortItem;
    text = "old";
    EXPECT_FALSE(CParamConverter::BuildSignTextItem(&ctx, 1, &array, 0, 6, 2, "blockCreator", text));
    EXPECT_STREQ(text, "old");
}

// A digest that cannot be computed fails the build; nothing is signed with
// an empty digest in its place.
TEST(SignBuild, FailedDigestFailsTheBuild) {
    FakeSignContext ctx;
    QVP_ACCOUNT_INFO account = Account();
    QvSetMD5Failure(0x80090020u);
    ConvertOutcome r = RunConvert(&ctx, 1, 4, 13, Ps(3), {}, &account);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.text, "unchanged");
    EXPECT_EQ(r.error, CParamConverter::DigestFailed);

    FakeParam param{{"p0", "p1", "p2"}, {}};
    CString text("old");
    EXPECT_FALSE(CParamConverter::BuildSignText(&ctx, 1, &param, 4, 13, account, text));
    EXPECT_STREQ(text, "old");

    // The one bar form without a digest is unaffected.
    r = RunConvert(&ctx, 1, 4, 48, Ps(14, {{11, "0"}}), {}, &account);
    EXPECT_TRUE(r.ok);
    QvSetMD5Failure(0);
    r = RunConvert(&ctx, 1, 4, 13, Ps(3), {}, &account);
    EXPECT_TRUE(r.ok);
}

// A field longer than the formatter's area fails the build instead of being
// left out of the text.
TEST(SignBuild, FieldTooLongFailsTheBuild) {
    FakeSignContext ctx;
    QVP_ACCOUNT_INFO account = Account();
    const std::string fits(CParamConverter::kPieceArea - 1, 'x');  // with its separator: the whole area
    const std::string tooLong(CParamConverter::kPieceArea, 'x');
    ConvertOutcome r = RunConvert(&ctx, 3, 2, 1, Ps(8, {{3, "1"}, {4, fits.c_str()}, {6, "0"}}), {}, &account);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.text, "I,9A95,0012345," + fits + ",B,p5,p7");
    r = RunConvert(&ctx, 3, 2, 1, Ps(8, {{3, "1"}, {4, tooLong.c_str()}, {6, "0"}}), {}, &account);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.text, "unchanged");
    EXPECT_EQ(r.error, CParamConverter::PieceTooLong);

    // The first field of a joined form has no separator: the whole area is its own.
    r = RunConvert(&ctx, 2, 5, 1, {}, List({"a", "b", "c", "d"}), nullptr, std::string(2048, 'c').c_str());
    EXPECT_TRUE(r.ok);
    r = RunConvert(&ctx, 2, 5, 1, {}, List({"a", "b", "c", "d"}), nullptr, std::string(2049, 'c').c_str());
    EXPECT_FALSE(r.ok);
    // Bar forms write a bar before every field.
    r = RunConvert(&ctx, 1, 4, 13, Ps(3), {}, &account, fits.c_str());
    EXPECT_TRUE(r.ok);
    r = RunConvert(&ctx, 1, 4, 13, Ps(3), {}, &account, tooLong.c_str());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, CParamConverter::PieceTooLong);

    FakeParam param{{"p0", "p1", "p2", "1", tooLong.c_str(), "p5", "0", "p7"}, {}};
    CString text("old");
    EXPECT_FALSE(CParamConverter::BuildSignText(&ctx, 3, &param, 2, 1, account, text));
    EXPECT_STREQ(text, "old");
}

// Account texts that fill their whole width are read within it.
TEST(SignBuild, AccountTextsReadWithinTheirWidth) {
    FakeSignContext ctx;
    QVP_ACCOUNT_INFO account = Account();
    memset(account.szTradeID, 'A', sizeof account.szTradeID);
    strcpy(account.szTradeKey, "KEY");
    memset(account.szUID, 'U', sizeof account.szUID);
    memset(account.szCreater, 'C', sizeof account.szCreater);
    const std::string id(32, 'A'), uid(256, 'U'), creator(256, 'C');
    ConvertOutcome r = RunConvert(&ctx, 3, 4, 13, Ps(2), {}, &account);
    EXPECT_EQ(r.text, uid + "+" + id + "+p0+p1");
    FakeParam hk{{}, {"e0", "e1", "e2", "e3"}};
    CString text;
    EXPECT_TRUE(CParamConverter::BuildSignText(&ctx, 2, &hk, 5, 1, account, text));
    EXPECT_EQ(std::string(text.GetString()), creator + ";e3;e0;e2;e1");
}

TEST(SignBuild, ContextIsAskedOnlyByTheFormsThatNeedIt) {
    FakeSignContext ctx;
    QVP_ACCOUNT_INFO account = Account();
    RunConvert(&ctx, 3, 2, 1, Ps(8), {}, &account);
    EXPECT_EQ(ctx.opens, 0);
    RunConvert(&ctx, 1, 4, 1, Ps(11, {{2, "TXO17000A4"}, {9, ""}}), List({"e0", "TXO"}), &account);
    EXPECT_EQ(ctx.opens, 1);
}

}  // namespace
