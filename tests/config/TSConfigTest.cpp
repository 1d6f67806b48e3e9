// The trading system's configuration: every getter, the defaults when nodes
// are missing, the server-information split and the look-ups by name.
#include <fstream>
#include <sstream>

#include "core/model/TSConfig.h"
#include "frame/FrameTestUtil.h"
#include "host/XmlTextAsRead.h"
#include "platform/codepage/codepage.h"

using qvframe::CountLines;
using qvframe::Joined;

namespace {

// A file that cannot be opened gives an empty string, which Init refuses, so the test stops at its
// first ASSERT.
std::string Fixture(const char* name) {
    std::ifstream in(std::string(QV_FIXTURES_DIR) + "/config/" + name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The length comes from the BSTR itself and the string is not freed here; it stays with the
// caller.
std::string Narrow(BSTR b) { return QvUtf16ToAnsi(b, SysStringLen(b)); }

// Holds at most one configuration object at a time. Init replaces it, the tests query it through
// config_, and TearDown drops the last one.
class TSConfigTest : public qvhost::HostTest {
protected:
    void SetUp() override {
        qvhost::HostTest::SetUp();
        // Several tests compare exact line counts, so whatever the base set-up logged has to go
        // first.
        QZLogClearCapture();
    }
    void TearDown() override {
        // The object is released before the base class takes the host environment down.
        if (config_) config_->Release();
        config_ = nullptr;
        qvhost::HostTest::TearDown();
    }
    BOOL Init(const std::string& xml, const char* server = "", int mask = 0) {
        // A fresh object for each document keeps values of an earlier one from passing as
        // defaults.
        if (config_) config_->Release();
        config_ = nullptr;
        EXPECT_EQ(CComObject<CTSConfig>::CreateInstance(&config_), S_OK);
        // CreateInstance hands the object over with a reference count of 0. This adds the
        // fixture's own reference, which the next Init or TearDown releases.
        config_->AddRef();
        return config_->Init(xml.c_str(), server, mask);
    }
    std::string URL(int type) {
        QVP_URL_INFO url;
        memset(&url, 0, sizeof url);
        // The marker text survives when GetURL writes nothing for the type, which tells "not set"
        // from "set to empty".
        strcpy(url.szURL, "untouched");
        url.nType = type;
        config_->GetURL(&url);
        return url.szURL;
    }
    CComObject<CTSConfig>* config_ = nullptr;
};

TEST_F(TSConfigTest, AFullDocumentFillsEveryRecord) {
    ASSERT_TRUE(Init(Fixture("full.xml"), "srv1:7000/srv2:7100/extra", 0x17));
    EXPECT_EQ(config_->GetLoginType(), 2);
    QVP_BROKER_INFO broker;
    // With the record filled with 0x55 first, an empty szType proves that the getter wrote it.
    memset(&broker, 0x55, sizeof broker);
    config_->GetBrokerInfo(&broker);
    EXPECT_STREQ(broker.szID, "9801");
    EXPECT_STREQ(broker.szName, "Full Securities");
    EXPECT_STREQ(broker.szType, "");
    config_->GetBrokerInfo(nullptr);

    // The third branch has no ID but still counts; its record is just left empty.
    ASSERT_EQ(config_->GetBranchCount(), 3);
    QVP_BROKER_INFO b;
    ASSERT_TRUE(config_->GetBranch(0, &b));
    EXPECT_STREQ(b.szID, "B1");
    EXPECT_STREQ(b.szName, "Head");
    EXPECT_STREQ(b.szType, "S");
    // A branch without a Type attribute reads as a newline and not as an empty text, so code that
    // compares types has to expect that value.
    ASSERT_TRUE(config_->GetBranch(1, &b));
    EXPECT_STREQ(b.szType, "\n");  // no Type
    ASSERT_TRUE(config_->GetBranch(2, &b));
    EXPECT_STREQ(b.szID, "");  // no ID: nothing more is read
    EXPECT_STREQ(b.szName, "");
    // One below the first index, one past the last, and a null record are refused.
    EXPECT_FALSE(config_->GetBranch(-1, &b));
    EXPECT_FALSE(config_->GetBranch(3, &b));
    EXPECT_FALSE(config_->GetBranch(0, nullptr));

    QVP_STOCK_CONFIG s;
    config_->GetStockConfig(&s);
    EXPECT_EQ(s.nOrderConfirm, 0);
    EXPECT_EQ(s.nCreditType, 2);
    EXPECT_EQ(s.nPreOrder, 1);
    EXPECT_EQ(s.nShowPwd, 0);
    QVP_FUTURE_CONFIG f;
    config_->GetFutureConfig(&f);
    EXPECT_EQ(f.nOrderConfirm, 0);
    EXPECT_EQ(f.nPreOrder, 1);
    EXPECT_EQ(f.nShowPwd, 1);  // a word keeps the default
    QVP_OPTION_CONFIG o;
    config_->GetOptionConfig(&o);
    EXPECT_EQ(o.nAutoOffset, 1);
    EXPECT_EQ(o.nShowPwd, 0);  // an empty text reads as 0
    QVP_HK_CONFIG h;
    config_->GetHKConfig(&h);
    EXPECT_EQ(h.nMarketPrice, 1);
    EXPECT_EQ(h.nShowPwd, 0);

    EXPECT_EQ(URL(0), "http://web.example/trade");
    if (kXmlTextAsRead) {
        EXPECT_EQ(URL(1), "<GroupDoc><Group ID=\"1\">G</Group></GroupDoc>");
    }
    EXPECT_EQ(URL(2), "untouched");  // no server time in a Config document
    EXPECT_EQ(URL(3), "Full Broker");
    // Types outside the known ones leave the caller's record alone.
    EXPECT_EQ(URL(4), "untouched");
    EXPECT_EQ(URL(-1), "untouched");

    QVP_SERVER_INFO server;
    config_->GetServerInfo(&server);
    EXPECT_STREQ(server.szPart1, "srv1:7000");
    // Only the first slash splits the text, so the second stays inside part 2.
    EXPECT_STREQ(server.szPart2, "srv2:7100/extra");
    EXPECT_EQ(config_->GetSupportZRUS(), 0);

    EXPECT_EQ(CountLines(CQZLog::Error, "CTSConfig::ParseBrokerNode() GetAttr Type fail."), 1) << Joined();
    EXPECT_EQ(CountLines(CQZLog::Error, "CTSConfig::ParseBrokerNode() GetAttr ID fail."), 1) << Joined();
    EXPECT_EQ(CountLines(CQZLog::Error, "CTSConfig::ParseBrokerInfo() GetAttr URL fail."), 1) << Joined();
    // One line each for the missing Type, the missing ID and the missing URL; the total of 3 rules
    // out further messages of any level.
    EXPECT_EQ(qvframe::MainLogLines().size(), 3u) << Joined();
}

TEST_F(TSConfigTest, EveryOptionalNodeMissingKeepsTheDefaults) {
    // The mask chooses which missing nodes are reported, not what the defaults are. With 0 none of
    // the four is logged, with 2 only Future, and with 0x17 all four, while the values checked
    // below are the same each time.
    struct MaskCase {
        int mask;
        std::vector<std::string> lines;
    };
    const MaskCase cases[] = {
        {0, {}},
        {2, {"CTSConfig::ParseFutureConfig() Missing Future node."}},
        {0x17,
         {"CTSConfig::ParseStockConfig() Missing Stock node.", "CTSConfig::ParseFutureConfig() Missing Future node.",
          "CTSConfig::ParseOptionConfig() Missing Option node.", "CTSConfig::ParseHKConfig() Missing HK node."}},
    };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(c.mask);
        QZLogClearCapture();
        ASSERT_TRUE(Init("<Config/>", "no slash here", c.mask));
        QVP_STOCK_CONFIG s;
        config_->GetStockConfig(&s);
        EXPECT_EQ(s.nOrderConfirm, 1);
        EXPECT_EQ(s.nCreditType, 1);
        EXPECT_EQ(s.nPreOrder, 0);
        EXPECT_EQ(s.nShowPwd, 1);
        QVP_FUTURE_CONFIG f;
        config_->GetFutureConfig(&f);
        // The fields are packed as decimal digits, lowest first: 1 + 0 * 10 + 1 * 100 = 101 means
        // confirm on, pre-order off, password shown.
        EXPECT_EQ(f.nOrderConfirm + f.nPreOrder * 10 + f.nShowPwd * 100, 101);
        QVP_OPTION_CONFIG o;
        config_->GetOptionConfig(&o);
        // Four fields packed the same way: confirm 1 and password 1, with the two between them 0,
        // give 1001.
        EXPECT_EQ(o.nOrderConfirm + o.nPreOrder * 10 + o.nAutoOffset * 100 + o.nShowPwd * 1000, 1001);
        QVP_HK_CONFIG h;
        config_->GetHKConfig(&h);
        EXPECT_EQ(h.nOrderConfirm + h.nPreOrder * 10 + h.nMarketPrice * 100 + h.nShowPwd * 1000, 1001);
        EXPECT_EQ(config_->GetLoginType(), 0);
        EXPECT_EQ(config_->GetBranchCount(), 0);
        EXPECT_EQ(config_->GetSupportZRUS(), 1);
        QVP_BROKER_INFO broker;
        memset(&broker, 0x55, sizeof broker);
        config_->GetBrokerInfo(&broker);
        EXPECT_STREQ(broker.szID, "");
        for (int t = 0; t < 4; ++t) EXPECT_EQ(URL(t), "untouched") << t;
        QVP_SERVER_INFO server;
        memset(&server, 0x55, sizeof server);
        config_->GetServerInfo(&server);
        EXPECT_STREQ(server.szPart1, "");
        EXPECT_STREQ(server.szPart2, "");
        // A marker pointer that is only compared, never followed or freed. A failed look-up must
        // leave it as it is.
        BSTR value = (BSTR)0x1;
        config_->GetTSInitData("Mode", &value);
        config_->GetExtraInfo("Note", &value);
        EXPECT_EQ(value, (BSTR)0x1);

        // The lists are compared whole, so the order counts too: broker information first, then
        // Stock, Future, Option and HK as far as the mask reports them, then the two look-ups in
        // the order they were called above.
        std::vector<std::string> expected = {
            "CTSConfig::ParseBrokerInfo() GetAttr URL fail.",
            "CTSConfig::ParseBrokerInfo() selectSingleNode fail.",
        };
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        expected.push_back("CTSConfig::GetTSInitData() LoadXML fail.");
        expected.push_back("CTSConfig::GetExtraInfo() LoadXML fail.");
        std::vector<std::string> got;
        for (const QZLogLine& l : qvframe::MainLogLines()) {
            // Only errors go into the list; the warning about the title is counted separately
            // below.
            if (l.level == CQZLog::Error) got.push_back(l.text);
        }
        EXPECT_EQ(got, expected) << Joined();
        EXPECT_EQ(CountLines(CQZLog::Warning, "CTSConfig Config-Node get Broker-Title attribute fail."), 1);
    }
}

TEST_F(TSConfigTest, UnreadableDocumentsAreRefused) {
    EXPECT_FALSE(Init(""));
    EXPECT_FALSE(Init("not xml"));
    // Two documents were refused but just one such line is expected, so the empty text and the
    // malformed one do not both log it.
    EXPECT_EQ(CountLines(CQZLog::Error, "CTSConfig::Init() LoadXML fail."), 1) << Joined();
    // Well-formed XML is not enough: a Config node below another root is not accepted.
    EXPECT_FALSE(Init("<Other><Config/></Other>"));
    // The fixture's Init takes a std::string and cannot pass a null document, so this case makes
    // and releases its own object.
    CComObject<CTSConfig>* c = nullptr;
    ASSERT_EQ(CComObject<CTSConfig>::CreateInstance(&c), S_OK);
    c->AddRef();
    EXPECT_FALSE(c->Init(nullptr, nullptr, 0));
    c->Release();
}

TEST_F(TSConfigTest, ServerInformationIsSplitAtTheFirstSlashAndCut) {
    struct Case {
        const char* text;
        const char* part1;
        const char* part2;
    };
    const std::string longPart(40, 'x');
    // The case table keeps only the pointer from c_str(), so this string has to outlive the loop.
    // Each of its halves is cut separately.
    const std::string longText = longPart + "/" + longPart;
    const Case cases[] = {
        {"a/b", "a", "b"},
        {"/b", "", "b"},
        {"a/", "a", ""},
        {"a/b/c", "a", "b/c"},
        {"ab", "", ""},
        {longText.c_str(), "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(Init("<Config/>", c.text));
        // The record is not cleared, so the getter itself must terminate both parts, even where
        // the text has no slash.
        QVP_SERVER_INFO server;
        config_->GetServerInfo(&server);
        EXPECT_STREQ(server.szPart1, c.part1);
        EXPECT_STREQ(server.szPart2, c.part2);
    }
    // A null server text is accepted, unlike a null document.
    ASSERT_TRUE(Init("<Config/>", nullptr));
}

TEST_F(TSConfigTest, LookUpsByNameGiveTheNodesXmlOrLogTheirPath) {
    ASSERT_TRUE(Init(Fixture("full.xml")));
    QZLogClearCapture();
    struct Case {
        bool extra;
        const char* name;
        const char* xml;  // nullptr: not found
    };
    // The name is put into the path as it stands. That lets "Group/Item" reach a nested node, and
    // it also means that a name with stray brackets or quotes makes a malformed path, which must
    // end as "not found".
    const Case cases[] = {
        {false, "Mode", "<Mode>live</Mode>"},
        {false, "Group/Item", "<Item>nested</Item>"},
        {true, "Note", "<Note>extra note</Note>"},
        {false, "Missing", nullptr},
        {false, "a[", nullptr},
        {false, "]]/''\"", nullptr},
        {true, "(", nullptr},
        {true, "Note)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the totals below count the lines of this look-up alone.
        QZLogClearCapture();
        BSTR value = (BSTR)0x1;
        if (c.extra)
            config_->GetExtraInfo(c.name, &value);
        else
            config_->GetTSInitData(c.name, &value);
        if (c.xml) {
            ASSERT_NE(value, (BSTR)0x1);
            // The value is the node's whole XML with its tags, not just the text inside.
            EXPECT_EQ(Narrow(value), c.xml);
            // A found value belongs to the caller, who has to free it.
            SysFreeString(value);
            EXPECT_EQ(qvframe::MainLogLines().size(), 0u) << Joined();
        } else {
            EXPECT_EQ(value, (BSTR)0x1);
            std::string line = c.extra ? std::string("CTSConfig::GetExtraInfo() LoadSingleNode [/Extra/") + c.name +
                                             "] fail."
                                       : std::string("CTSConfig::GetTSInitData() LoadSingleNode [/TSInitData/") +
                                             c.name + "] fail.";
            EXPECT_EQ(CountLines(CQZLog::Error, line), 1) << Joined();
            EXPECT_EQ(qvframe::MainLogLines().size(), 1u) << Joined();
        }
    }
    QZLogClearCapture();
    // A call with null arguments returns without even logging a failed path.
    config_->GetTSInitData(nullptr, nullptr);
    EXPECT_EQ(qvframe::MainLogLines().size(), 0u);
}

TEST_F(TSConfigTest, LongTextsAreCutToTheirWidths) {
    std::string name(300, 'N');
    std::string web(3000, 'w');
    // Each text is longer than its field: 300 characters are cut to 255 for the names, 3000 to
    // 2048 for the URL, 40 to 31 for the ID and 12 to 8 for the type.
    ASSERT_TRUE(Init("<Config Name='" + name + "'><Broker ID='" + std::string(40, 'I') + "' Name='" + name +
                     "'><Branch ID='b' Name='n' Type='TYPETYPETYPE'/></Broker><Web>" + web + "</Web></Config>"));
    EXPECT_EQ(URL(3), std::string(255, 'N'));
    EXPECT_EQ(URL(0), std::string(2048, 'w'));
    QVP_BROKER_INFO broker;
    // The record starts uninitialised, so the cut texts must also be terminated by the getter.
    config_->GetBrokerInfo(&broker);
    EXPECT_EQ(std::string(broker.szID), std::string(31, 'I'));
    EXPECT_EQ(std::string(broker.szName), std::string(255, 'N'));
    QVP_BROKER_INFO b;
    ASSERT_TRUE(config_->GetBranch(0, &b));
    EXPECT_STREQ(b.szType, "TYPETYPE");
}

}  // namespace
