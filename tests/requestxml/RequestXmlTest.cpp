/*
 * Checks the writers that turn request structures into XML text, mostly by comparing whole
 * documents character for character and finally by parsing them back with pugixml. Small helpers
 * build parameter lists, arrays and account records, and Plain and Cross run a writer and return
 * its text. Requests hold raw pointers to these objects, so the variables that own them have to
 * stay alive until the writer has run. The fixture compares the module lock count before and after
 * a test, which turns a forgotten Release into a failure.
 */
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "ITSParam.h"
#include "QVPAccountInfo.h"
#include "core/model/RequestXml.h"
#include "host/ComRef.h"

namespace {

using qvhost::Ref;

// The counts are set before the texts so that the places exist when they are filled, and the P and
// Ex texts are numbered separately from 0. EXPECT is used because gtest's ASSERT macros cannot
// return from a function that has a result.
Ref<ITSParam> Params(std::initializer_list<const char*> p, std::initializer_list<const char*> ex = {}) {
    Ref<ITSParam> r;
    EXPECT_EQ(1, QVPCreateTSParam(&r.p));
    r->SetCount((int)p.size());
    int i = 0;
    for (const char* t : p) r->SetParam(i++, t);
    r->SetExCount((int)ex.size());
    i = 0;
    for (const char* t : ex) r->SetExParam(i++, t);
    return r;
}

// Each item given as its P texts.
Ref<ITSParamArray> Array(std::initializer_list<std::initializer_list<const char*>> items) {
    Ref<ITSParamArray> r;
    EXPECT_EQ(1, QVPCreateTSParamArray(&r.p));
    r->SetCount((int)items.size());
    int i = 0;
    for (auto texts : items) {
        ITSParam* item = nullptr;
        // SetCount has already made the items, so they are filled in place. GetTSParam hands out a
        // reference that has to be given back below, or the fixture's lock count would not return
        // to its start.
        EXPECT_EQ(TRUE, r->GetTSParam(i++, &item));
        item->SetCount((int)texts.size());
        int j = 0;
        for (const char* t : texts) item->SetParam(j++, t);
        item->Release();
    }
    return r;
}

// The record is zeroed first, so the bytes after a short text are zero. Each text has to fit its
// field together with its terminator.
QVP_ACCOUNT_INFO Account(const char* uid, const char* tradeId, const char* key, const char* pw, const char* creater,
                         int type, const char* cid) {
    QVP_ACCOUNT_INFO a;
    std::memset(&a, 0, sizeof a);
    std::strcpy(a.szUID, uid);
    std::strcpy(a.szTradeID, tradeId);
    std::strcpy(a.szTradeKey, key);
    std::strcpy(a.szPassword, pw);
    std::strcpy(a.szCreater, creater);
    a.nType = type;
    std::strcpy(a.szCID, cid);
    return a;
}

std::string Plain(const RequestXmlPlain& in) {
    // The old content shows that the writer replaces the output: if it appended, the result would
    // start with "stale" and no comparison would hold.
    CString out("stale");
    EXPECT_TRUE(WritePlainRequestXml(in, out));
    return (const char*)out;
}

std::string Cross(const RequestXmlCross& in) {
    // Starts from old content for the same reason as in Plain.
    CString out("stale");
    EXPECT_TRUE(WriteCrossRequestXml(in, out));
    return (const char*)out;
}

// What a1_ of the fixture has to look like in a document.
const char kA1[] =
    "<Account><UID>U1</UID><TradeID>T1</TradeID><TradeKey>K1</TradeKey><Password>pw</Password>"
    "<Creater>C1</Creater><Type>0</Type><CID>CID1</CID></Account>";
// What a2_ has to look like: "U<2>" and "p&w" come out escaped, empty texts still get their
// elements, and the negative type is written with its sign.
const char kA2[] =
    "<Account><UID>U&lt;2&gt;</UID><TradeID>T2</TradeID><TradeKey></TradeKey><Password>p&amp;w</Password>"
    "<Creater></Creater><Type>-3</Type><CID></CID></Account>";

class RequestXmlTest : public ::testing::Test {
protected:
    // The count is taken afresh for each test and compared with itself later, so locks that were
    // held before the test do not count against it.
    void SetUp() override { baseline_ = QvModuleLockCount(); }
    // This runs after the test body has returned, when its local Ref variables have already let go
    // of their objects.
    void TearDown() override { EXPECT_EQ(baseline_, QvModuleLockCount()) << "a reference was not given back"; }
    LONG baseline_ = 0;
    QVP_ACCOUNT_INFO a1_ = Account("U1", "T1", "K1", "pw", "C1", 0, "CID1");
    QVP_ACCOUNT_INFO a2_ = Account("U<2>", "T2", "", "p&w", "", -3, "");
};

TEST_F(RequestXmlTest, BareRequest) {
    // Only the pair is set: the defaults are zero for the cache flag and the delay, and the absent
    // parts leave no elements behind.
    RequestXmlPlain in;
    in.nCmd = 2;
    in.nSubCmd = 3;
    EXPECT_EQ("<Request Cmd='2' SubCmd='3' UseCache='0' ExecDelayTime='0'></Request>", Plain(in));
}

TEST_F(RequestXmlTest, ParameterElements) {
    struct Case {
        // Keeps the list alive for the whole table, as the request below receives only the raw
        // pointer.
        Ref<ITSParam> list;
        const char* element;
    };
    // An empty list still gives an element with Count='0'; only a null list leaves it out. List
    // texts are taken as raw text, so "&amp;" is escaped once more and becomes "&amp;amp;".
    Case cases[] = {
        {Params({"0", "A&B"}), "<Parameters Count='2' ExCount='0'><P0>0</P0><P1>A&amp;B</P1></Parameters>"},
        {Params({"x", ""}), "<Parameters Count='2' ExCount='0'><P0>x</P0><P1></P1></Parameters>"},
        {Params({}), "<Parameters Count='0' ExCount='0'></Parameters>"},
        {Params({"\"q\" 'a'", "&amp;", "<t>"}),
         "<Parameters Count='3' ExCount='0'><P0>&quot;q&quot; &apos;a&apos;</P0><P1>&amp;amp;</P1>"
         "<P2>&lt;t&gt;</P2></Parameters>"},
        {Params({"1"}, {"HK", "a<b"}),
         "<Parameters Count='1' ExCount='2'><P0>1</P0><Ex0>HK</Ex0><Ex1>a&lt;b</Ex1></Parameters>"},
        {Params({}, {""}), "<Parameters Count='0' ExCount='1'><Ex0></Ex0></Parameters>"},
    };
    for (Case& c : cases) {
        RequestXmlPlain in;
        in.nCmd = 2;
        in.nSubCmd = 1;
        in.param = c.list.p;
        EXPECT_EQ(std::string("<Request Cmd='2' SubCmd='1' UseCache='0' ExecDelayTime='0'>") + c.element +
                      "</Request>",
                  Plain(in));
        // The builder alone has to give the same element, so the document carries its output
        // unchanged.
        CString element;
        BuildParamsXML(c.list.p, element);
        EXPECT_STREQ(c.element, (const char*)element);
    }
}

TEST_F(RequestXmlTest, FullPlainDocument) {
    const QVP_ACCOUNT_INFO* accounts[] = {&a1_, &a2_};
    auto list = Params({"2330", ""}, {"HK"});
    // The second item starts with no P texts and gets its only Ex text in the block below, since
    // Array fills P texts only.
    auto array = Array({{"B"}, {}});
    {
        ITSParam* item = nullptr;
        ASSERT_EQ(TRUE, array->GetTSParam(1, &item));
        item->SetExCount(1);
        item->SetExParam(0, "e");
        item->Release();
    }
    // The fields are set in another order than they are written: the document has SignerKey and
    // TypeID before CAID.
    TSCABlock ca;
    ca.Message = "m";
    ca.Signature = "s&amp;";  // held escaped: written as it stands
    ca.CAID = "id";
    ca.SignerKey = "k";
    ca.TypeID = "t";
    ca.CAKind = "ck";
    ca.CASeqNo = "1";

    RequestXmlPlain in;
    in.nCmd = 2;
    in.nSubCmd = 10;
    in.nUseCache = 1;
    in.nExecDelayTime = 250;
    in.accounts = accounts;
    in.param = list.p;
    in.paramArray = array.p;
    in.ca = &ca;
    EXPECT_EQ(std::string("<Request Cmd='2' SubCmd='10' UseCache='1' ExecDelayTime='250'>"
                          "<AccountsArray Count='2'>") +
                  kA1 + kA2 +
                  "</AccountsArray>"
                  "<Parameters Count='2' ExCount='1'><P0>2330</P0><P1></P1><Ex0>HK</Ex0></Parameters>"
                  "<ParametersArray Count='2'><Parameters Count='1' ExCount='0'><P0>B</P0></Parameters>"
                  "<Parameters Count='0' ExCount='1'><Ex0>e</Ex0></Parameters></ParametersArray>"
                  "<CA><Message>m</Message><Signature>s&amp;</Signature><SignerKey>k</SignerKey>"
                  "<TypeID>t</TypeID><CAID>id</CAID><CAKind>ck</CAKind><CASeqNo>1</CASeqNo></CA>"
                  "</Request>",
              Plain(in));

    // Without a Message the CA block is not written, whatever else it holds.
    ca.Message.Empty();
    // The other parts are taken away while in.ca still points at the block, so the bare element
    // below shows that the empty Message alone keeps the CA out.
    in.accounts = {};
    in.param = nullptr;
    in.paramArray = nullptr;
    EXPECT_EQ("<Request Cmd='2' SubCmd='10' UseCache='1' ExecDelayTime='250'></Request>", Plain(in));
}

TEST_F(RequestXmlTest, AccountFieldsAreReadWithinTheirWidth) {
    QVP_ACCOUNT_INFO a = Account("", "", "K", "", "", 7, "");
    // All 32 bytes are filled, so a reader that looked for a terminator would run on into the
    // bytes behind the field. The expected text is exactly 32 letters long.
    std::memset(a.szTradeID, 'T', sizeof a.szTradeID);  // no terminator in its width
    // The null entry is neither written nor counted: two pointers give Count='1'.
    const QVP_ACCOUNT_INFO* accounts[] = {&a, nullptr};
    CString out;
    BuildAccountsXML(accounts, out);
    EXPECT_EQ("<AccountsArray Count='1'><Account><UID></UID><TradeID>" + std::string(32, 'T') +
                  "</TradeID><TradeKey>K</TradeKey><Password></Password><Creater></Creater><Type>7</Type>"
                  "<CID></CID></Account></AccountsArray>",
              (const char*)out);
    // No accounts means no element at all, unlike an empty parameter list. The output still holds
    // the previous text here, so it also has to be emptied.
    BuildAccountsXML({}, out);
    EXPECT_STREQ("", (const char*)out);
}

// Lists that cannot give a place, and arrays with an item missing.
struct HoleyParam : ITSParam {
    // This object lives on the test's stack and offers no other interface.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The fixed answers stand for no real count: nothing is freed when a reference is given back,
    // as the stack owns the object.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    // Three P places and two Ex places are promised, but P1 and Ex0 answer null below.
    int STDMETHODCALLTYPE GetCount() override { return 3; }
    void STDMETHODCALLTYPE SetCount(int) override {}
    BOOL STDMETHODCALLTYPE SetParamChar(int, char) override { return FALSE; }
    BOOL STDMETHODCALLTYPE SetParam(int, const char*) override { return FALSE; }
    BOOL STDMETHODCALLTYPE SetParamInt(int, int) override { return FALSE; }
    const char* STDMETHODCALLTYPE GetParam(int i) override { return i == 1 ? nullptr : "v"; }
    int STDMETHODCALLTYPE GetParamInt(int) override { return 0; }
    int STDMETHODCALLTYPE GetExCount() override { return 2; }
    void STDMETHODCALLTYPE SetExCount(int) override {}
    BOOL STDMETHODCALLTYPE SetExParam(int, const char*) override { return FALSE; }
    const char* STDMETHODCALLTYPE GetExParam(int i) override { return i == 0 ? nullptr : "e"; }
};

TEST_F(RequestXmlTest, PlacesThatCannotBeGivenAreLeftOut) {
    HoleyParam holey;
    CString out;
    BuildParamsXML(&holey, out);
    // Count and ExCount stay as the list reports them, and the texts that remain keep their own
    // numbers, so P2 follows P0.
    EXPECT_STREQ("<Parameters Count='3' ExCount='2'><P0>v</P0><P2>v</P2><Ex1>e</Ex1></Parameters>",
                 (const char*)out);

    Ref<ITSParamArray> array;
    ASSERT_EQ(1, QVPCreateTSParamArray(&array.p));
    // The first item that SetCount tries to create fails and the other two succeed. The setting
    // goes back to 0 afterwards so that no later creation is affected.
    QvFailNextComAllocations(1);
    array->SetCount(3);  // place 0 stays empty
    QvFailNextComAllocations(0);
    BuildParamArrayXML(array.p, out);
    // Here the count is that of the items written, 2 for an array of 3, where a parameter list
    // keeps reporting its full count.
    EXPECT_STREQ(
        "<ParametersArray Count='2'><Parameters Count='0' ExCount='0'></Parameters>"
        "<Parameters Count='0' ExCount='0'></Parameters></ParametersArray>",
        (const char*)out);

    // An array without items still gives its element, while a null array gives empty text.
    array->SetCount(0);
    BuildParamArrayXML(array.p, out);
    EXPECT_STREQ("<ParametersArray Count='0'></ParametersArray>", (const char*)out);
    BuildParamArrayXML(nullptr, out);
    EXPECT_STREQ("", (const char*)out);
}

TEST_F(RequestXmlTest, CrossMarketDocumentWithSeveralBlocks) {
    const QVP_ACCOUNT_INFO* accounts[] = {&a1_};
    auto list = Params({"x"});
    auto array0 = Array({{"1"}});
    auto array2 = Array({{"2", "3"}, {"4"}});
    TSCABlock ca0;
    ca0.Message = "m0";
    ca0.Signature = "s0";
    ca0.CAID = "id0";
    // This block has a signature but no Message, so nothing of it may reach the document.
    TSCABlock unsignedCa;
    unsignedCa.Signature = "ignored";

    // The three blocks differ in what they hold: b0 has an account, an array and a CA, b1 has only
    // the CA without a Message, and b2 has no CA.
    RequestXmlOrderBlock b0{&a1_, array0.p, &ca0};
    // Without an account the block still writes an AccountsArray with Count='1' and nothing
    // inside. The null array leaves out the ParametersArray.
    RequestXmlOrderBlock b1{nullptr, nullptr, &unsignedCa};
    RequestXmlOrderBlock b2{&a2_, array2.p, nullptr};
    const RequestXmlOrderBlock* blocks[] = {&b0, &b1, &b2};

    RequestXmlCross in;
    in.nCmd = 6;
    in.nSubCmd = 1;
    in.nUseCache = 1;
    in.nExecDelayTime = 5;
    // The ampersand shows that the attribute value is escaped as element texts are.
    in.api = "MultiOrder&1";
    in.accounts = accounts;
    in.param = list.p;
    in.blocks = blocks;
    EXPECT_EQ(std::string("<Request Cmd='6' SubCmd='1' API='MultiOrder&amp;1' UseCache='1' ExecDelayTime='5'>"
                          "<AccountsArray Count='1'>") +
                  kA1 +
                  "</AccountsArray>"
                  "<Parameters Count='1' ExCount='0'><P0>x</P0></Parameters>"
                  "<OrderBlockArray Count='3'>"
                  "<OrderBlock><AccountsArray Count='1'>" +
                  kA1 +
                  "</AccountsArray><ParametersArray Count='1'><Parameters Count='1' ExCount='0'><P0>1</P0>"
                  "</Parameters></ParametersArray>"
                  "<CA><Message>m0</Message><Signature>s0</Signature><SignerKey></SignerKey><TypeID></TypeID>"
                  "<CAID>id0</CAID><CAKind></CAKind><CASeqNo></CASeqNo></CA></OrderBlock>"
                  "<OrderBlock><AccountsArray Count='1'></AccountsArray></OrderBlock>"
                  "<OrderBlock><AccountsArray Count='1'>" +
                  kA2 +
                  "</AccountsArray><ParametersArray Count='2'>"
                  "<Parameters Count='2' ExCount='0'><P0>2</P0><P1>3</P1></Parameters>"
                  "<Parameters Count='1' ExCount='0'><P0>4</P0></Parameters></ParametersArray></OrderBlock>"
                  "</OrderBlockArray></Request>",
              Cross(in));
}

TEST_F(RequestXmlTest, CrossMarketEdges) {
    auto list = Params({"x"});
    // Every pointer in this block is null, which gives the smallest order block there is.
    RequestXmlOrderBlock b0{};
    RequestXmlCross in;
    in.nCmd = 6;
    in.nSubCmd = 2;
    // The list is present although the first expected documents have no Parameters: it is the
    // missing API text that keeps it out.
    in.param = list.p;

    // No API (null or empty): no Parameters; no blocks: an empty block array.
    for (const char* api : {(const char*)nullptr, ""}) {
        in.api = api;
        EXPECT_EQ("<Request Cmd='6' SubCmd='2' API='' UseCache='0' ExecDelayTime='0'>"
                  "<OrderBlockArray Count='0'></OrderBlockArray></Request>",
                  Cross(in));
    }

    // Blocks under 0 and 2 of a count of 2: only block 0 is written.
    const RequestXmlOrderBlock* blocks[] = {&b0, nullptr};
    // Now the API is there and the list is not, so Parameters are absent for the other reason. The
    // null entry among the two blocks is not counted, which gives Count='1'.
    in.api = "Q";
    in.param = nullptr;
    in.blocks = blocks;
    EXPECT_EQ("<Request Cmd='6' SubCmd='2' API='Q' UseCache='0' ExecDelayTime='0'>"
              "<OrderBlockArray Count='1'><OrderBlock><AccountsArray Count='1'></AccountsArray></OrderBlock>"
              "</OrderBlockArray></Request>",
              Cross(in));
}

// Whatever the caller's texts hold, a parser reads them back unchanged.
TEST_F(RequestXmlTest, TextsReadBackUnchanged) {
    // The samples hold the five characters XML escapes, text that already looks escaped, multibyte
    // characters and the end mark of a CDATA section.
    const char* texts[] = {"<tag attr=\"v\">", "a&b&&", "'single' \"double\"", "&amp;&lt;&#65;",
                           "\xE5\x8F\xB0\xE7\xA9\x8D\xE9\x9B\xBB & <2330>", "]]>", "plain"};
    const int n = (int)std::size(texts);
    Ref<ITSParam> list;
    ASSERT_EQ(1, QVPCreateTSParam(&list.p));
    list->SetCount(n);
    list->SetExCount(n);
    for (int i = 0; i < n; ++i) {
        list->SetParam(i, texts[i]);
        // The Ex texts run backwards: with n = 7, text 0 goes to P0 and to Ex6. A mix-up of the
        // two runs would therefore show at any place but the middle one.
        list->SetExParam(n - 1 - i, texts[i]);
    }
    // Different samples go into the fields, so that a value written under a neighbouring name is
    // noticed.
    QVP_ACCOUNT_INFO acc = Account(texts[0], "T'1", texts[1], texts[2], texts[4], 1, texts[3]);
    const QVP_ACCOUNT_INFO* accounts[] = {&acc};
    RequestXmlOrderBlock block{&acc, nullptr, nullptr};
    const RequestXmlOrderBlock* blocks[] = {&block};

    RequestXmlPlain plain;
    plain.nCmd = 5;
    plain.nSubCmd = 1;
    plain.accounts = accounts;
    plain.param = list.p;
    RequestXmlCross cross;
    cross.nCmd = 6;
    cross.nSubCmd = 3;
    cross.api = texts[2];
    cross.accounts = accounts;
    cross.param = list.p;
    cross.blocks = blocks;

    // Both documents share the layout of Parameters and accounts directly under Request, so one
    // set of checks serves them.
    for (const std::string& doc : {Plain(plain), Cross(cross)}) {
        SCOPED_TRACE(doc);
        pugi::xml_document xml;
        ASSERT_TRUE(xml.load_string(doc.c_str()));
        pugi::xml_node req = xml.child("Request");
        // A missing child comes back from pugixml as a null node whose text reads as empty.
        // Stopping here tells a missing element from an empty value.
        ASSERT_TRUE(req);
        pugi::xml_node params = req.child("Parameters");
        ASSERT_TRUE(params);
        for (int i = 0; i < n; ++i) {
            // The names undo the reversal used when the list was filled, so both lookups expect
            // the same text.
            std::string p = "P" + std::to_string(i), ex = "Ex" + std::to_string(n - 1 - i);
            EXPECT_STREQ(texts[i], params.child(p.c_str()).child_value());
            EXPECT_STREQ(texts[i], params.child(ex.c_str()).child_value());
        }
        pugi::xml_node a = req.child("AccountsArray").child("Account");
        EXPECT_STREQ(texts[0], a.child("UID").child_value());
        EXPECT_STREQ("T'1", a.child("TradeID").child_value());
        EXPECT_STREQ(texts[1], a.child("TradeKey").child_value());
        EXPECT_STREQ(texts[2], a.child("Password").child_value());
        EXPECT_STREQ(texts[4], a.child("Creater").child_value());
        EXPECT_STREQ(texts[3], a.child("CID").child_value());
    }
    // The API attribute and the order blocks exist only in the cross-market document, so they are
    // checked apart from the loop.
    pugi::xml_document xml;
    ASSERT_TRUE(xml.load_string(Cross(cross).c_str()));
    EXPECT_STREQ(texts[2], xml.child("Request").attribute("API").value());
    // A missing step in this chain gives a null node and in the end an empty text, so a wrong
    // layout shows as a mismatch and not as a crash.
    EXPECT_STREQ(texts[0], xml.child("Request")
                               .child("OrderBlockArray")
                               .child("OrderBlock")
                               .child("AccountsArray")
                               .child("Account")
                               .child("UID")
                               .child_value());
}

}  // namespace
