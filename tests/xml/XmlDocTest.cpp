// The XML document wrapper and its node readers, checked from outside.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "core/model/XmlDoc.h"
#include "host/HostKit.h"
#include "host/XmlContentNotes.h"
#include "platform/codepage/codepage.h"
#include "platform/com/com.h"

namespace {

class XmlDocTest : public qvhost::HostTest {
protected:

    // Uses EXPECT because a fatal ASSERT cannot be used in a function that returns a value. After
    // a failed load the test goes on with whatever root m_doc still holds.
    QvXmlNode Load(const char* xml) {
        EXPECT_TRUE(m_doc.LoadXML(xml)) << xml;
        return m_doc.m_pRoot;
    }
    CXmlDoc m_doc;
};

// Restores the ANSI code page however a test ends.
struct AcpScope {
    // Read when the scope object is constructed, so declare the object before calling QvSetACP;
    // otherwise the changed page would be the one restored.
    UINT saved = GetACP();
    ~AcpScope() { QvSetACP(saved); }
};

TEST_F(XmlDocTest, TextsThatAreNotOneDocumentAreRefusedAndKeepThePreviousOne) {
    const char* refused[] = {
        "",          "abc",          "<a/><b/>", "<a/>x",    "x<a/>", "<a>",  "<a></b>",
        "<a b='1'",  "<![CDATA[x]]><a/>", "&amp;<a/>", "<!-- only a comment -->", "<?xml version='1.0'?>",
    };
    // Gives each refusal below something to keep: a failed LoadXML must leave this root in place.
    ASSERT_TRUE(m_doc.LoadXML("<Prev/>"));
    for (const char* text : refused) {
        EXPECT_FALSE(m_doc.LoadXML(text)) << text;
        EXPECT_EQ(CString("Prev"), m_doc.NodeName()) << text;
    }
    EXPECT_FALSE(m_doc.LoadXML(nullptr));
    EXPECT_EQ(CString("Prev"), m_doc.NodeName());

    // White space, a declaration and comments may surround the one root element. The text with the
    // big5 declaration must load like the others.
    const char* accepted[] = {" <a/> \n", "<?xml version='1.0' encoding='big5'?><a/>", "<!-- c --><a/><!-- d -->",
                              "<a>&amp;&lt;&#x41;</a>"};
    for (const char* text : accepted) {
        CXmlDoc doc;
        EXPECT_TRUE(doc.LoadXML(text)) << text;
        EXPECT_EQ(CString("a"), doc.NodeName()) << text;
    }
}

TEST_F(XmlDocTest, LoadFromFileAndMissingFile) {
    CXmlDoc doc;
    ASSERT_TRUE(doc.Load(QV_FIXTURES_DIR "/xml/config.xml"));
    EXPECT_EQ(CString("Config"), doc.NodeName());
    QvXmlNodeList branches = doc.m_pRoot.SelectNodes("/Config/Broker/Branch");
    ASSERT_EQ(2, branches.GetLength());
    CString name;
    EXPECT_TRUE(GetAttrStr(branches.GetItem(1), "Name", name));
    EXPECT_EQ(CString("South"), name);
    // An index outside the list, at either end, yields a null node.
    EXPECT_TRUE(branches.GetItem(2).IsNull());
    EXPECT_TRUE(branches.GetItem(-1).IsNull());

    // A failed Load empties the document, whereas a failed LoadXML keeps the previous one.
    EXPECT_FALSE(doc.Load(QV_FIXTURES_DIR "/xml/no-such-file.xml"));
    EXPECT_TRUE(doc.m_pRoot.IsNull());
    EXPECT_EQ(CString(""), doc.NodeName());
    EXPECT_FALSE(doc.Load(""));
    EXPECT_FALSE(doc.Load(nullptr));
    EXPECT_FALSE(doc.LoadResource(1));
}

TEST_F(XmlDocTest, LoadFailsOnAThreadWithoutCom) {
    // Both start as TRUE, so the checks pass only if the thread really ran and stored a failure.
    BOOL loadXml = TRUE, load = TRUE;
    CXmlDoc doc;
    ASSERT_TRUE(doc.LoadXML("<Prev/>"));
    // COM is initialised per thread and this one never does so. Joining at once makes the plain
    // variables and doc safe to read afterwards, and keeps the expectations on the test's own
    // thread.
    std::thread([&] {
        loadXml = doc.LoadXML("<a/>");
        CXmlDoc other;
        load = other.Load(QV_FIXTURES_DIR "/xml/config.xml");
    }).join();
    EXPECT_FALSE(loadXml);
    EXPECT_FALSE(load);
    EXPECT_EQ(CString("Prev"), doc.NodeName());
}

TEST_F(XmlDocTest, CopiesShareTheDocumentAndNodesOutliveTheWrapper) {
    QvXmlNode b;
    {
        CXmlDoc doc;
        ASSERT_TRUE(doc.LoadXML("<a><b x='1'>text</b></a>"));
        CXmlDoc copy(doc);
        EXPECT_TRUE(copy.m_pRoot == doc.m_pRoot);
        // Closing one wrapper drops only its own hold on the tree; the copy still reads it.
        doc.Close();
        EXPECT_TRUE(doc.m_pRoot.IsNull());
        EXPECT_EQ(CString("a"), copy.NodeName());
        // Both wrappers end with this block, so from here on b alone must keep the tree alive.
        b = copy.m_pRoot.SelectSingleNode("b");
    }
    CString text;
    ASSERT_TRUE(b.GetText(text));
    EXPECT_EQ(CString("text"), text);
    EXPECT_STREQ("1", b.GetAttribute("x"));
    // An absolute path from b still reaches the root, so the whole document survived and not just
    // b's own subtree.
    EXPECT_EQ(CString("a"), b.SelectSingleNode("/a").GetName());
}

TEST_F(XmlDocTest, NodeTextIsTheCharacterDataOfTheNodeAndItsDescendants) {
    // Text is joined in document order: for "a" that is x, then y and z from the nested elements,
    // then the section's literal <w>, giving "xyz<w>". The blanks around 12 are kept, and an empty
    // element succeeds with an empty text.
    QvXmlNode root = Load("<r><a>x<b>y<c>z</c></b><![CDATA[<w>]]></a><e/><s> 12 </s></r>");
    struct Case {
        const char* xpath;
        const char* text;
    } cases[] = {{"a", "xyz<w>"}, {"a/b", "yz"}, {"e", ""}, {"s", " 12 "}, {"/r", "xyz<w> 12 "}, {"//c", "z"}};
    for (const Case& c : cases) {
        CString text("unchanged");
        EXPECT_TRUE(GetNodeText(root, c.xpath, text)) << c.xpath;
        EXPECT_EQ(CString(c.text), text) << c.xpath;
    }
}

TEST_F(XmlDocTest, SelectionsAbsoluteFromAnyNodeRelativeFromTheNode) {
    QvXmlNode root = Load("<Result Code='3'><Data><Record n='1'><Record n='inner'/></Record><Record n='2'/></Data></Result>");
    QvXmlNode data = root.SelectSingleNode("Data");
    QvXmlNode inner = root.SelectSingleNode("Data/Record/Record");
    ASSERT_TRUE(inner);
    // The starting node must make no difference to an absolute path, however deep it lies.
    for (const QvXmlNode& from : {root, data, inner}) {
        CString code;
        EXPECT_TRUE(GetNodeText(from, "/Result/@Code", code));
        EXPECT_EQ(CString("3"), code);
    }
    QvXmlNodeList records = data.SelectNodes("Record");
    ASSERT_EQ(2, records.GetLength());
    EXPECT_STREQ("1", records.GetItem(0).GetAttribute("n"));
    EXPECT_STREQ("2", records.GetItem(1).GetAttribute("n"));
    // A relative name selects children only; the records are grandchildren of the root, so none
    // are found.
    EXPECT_EQ(0, root.SelectNodes("Record").GetLength());
    // The same answers through the XPath engine rather than the plain-path road.
    QvXmlNodeList all = root.SelectNodes("//Record[@n]");
    // Results come in document order, so the nested record stands between its parent and record 2.
    ASSERT_EQ(3, all.GetLength());
    EXPECT_STREQ("inner", all.GetItem(1).GetAttribute("n"));
    // The position counts only the children of Data, so [2] is the record n='2' and not the nested
    // one, which comes second in the document.
    EXPECT_STREQ("2", root.SelectSingleNode("Data/Record[2]").GetAttribute("n"));
    QvXmlNode code = inner.SelectSingleNode("/Result/@Code");
    EXPECT_TRUE(code.IsAttribute());
    EXPECT_FALSE(code.IsElement());
    EXPECT_EQ(nullptr, code.GetAttribute("Code"));  // an attribute is not an element
    EXPECT_EQ(0, code.SelectNodes("Record").GetLength());
}

TEST_F(XmlDocTest, BadXPathSelectsNothing) {
    QvXmlNode root = Load("<a><b>1</b></a>");
    // Besides broken syntax, the list holds expressions such as count(b), 1+1 and 'b' that yield a
    // number or a string. They select no nodes and must fail in the same way.
    const char* bad[] = {"/a[", "b]", "count(b)", "1+1", "@", "///", "b/", "'b'", "b[@]"};
    for (const char* xpath : bad) {
        CString text("unchanged");
        // An arbitrary marker: a failed read must leave the caller's variable as it was.
        int n = 77;
        EXPECT_FALSE(GetNodeText(root, xpath, text)) << xpath;
        EXPECT_FALSE(GetNodeInt(root, xpath, n)) << xpath;
        EXPECT_EQ(CString("unchanged"), text);
        EXPECT_EQ(77, n);
        EXPECT_EQ(0, root.SelectNodes(xpath).GetLength()) << xpath;
    }
    CString text("unchanged");
    EXPECT_FALSE(GetNodeText(root, "", text));
    EXPECT_FALSE(GetNodeText(root, nullptr, text));
    EXPECT_FALSE(GetNodeText(QvXmlNode(), "b", text));
    EXPECT_EQ(CString("unchanged"), text);
}

TEST_F(XmlDocTest, GetNodeIntTable) {
    // The cases show a check on characters, not on form: digits and signs pass in any order, while
    // letters, dots and inner blanks fail. The value is then the leading number, so "1-2" gives 1,
    // and "--3" and "-" give 0. Numbers out of range stop at the int limits. On failure the 99 set
    // beforehand stays.
    struct Case {
        const char* text;
        BOOL ok;
        int value;
    } cases[] = {
        {" 42 ", TRUE, 42},   {"", TRUE, 0},         {"4a", FALSE, 99},      {"1-2", TRUE, 1},
        {"-7", TRUE, -7},     {"+5", TRUE, 5},       {"\t12\r\n", TRUE, 12}, {"1 2", FALSE, 99},
        {"x", FALSE, 99},     {"--3", TRUE, 0},      {"-", TRUE, 0},         {"99999999999", TRUE, 2147483647},
        {"-99999999999", TRUE, -2147483647 - 1},     {"0x10", FALSE, 99},    {"1.5", FALSE, 99},
    };
    for (const Case& c : cases) {
        CXmlDoc doc;
        // Puts the same text into an element and an attribute, as GetNodeInt must treat both
        // alike.
        std::string xml = std::string("<a><n>") + c.text + "</n><m v='" + c.text + "'/></a>";
        ASSERT_TRUE(doc.LoadXML(xml.c_str())) << xml;
        int n = 99, m = 99;
        EXPECT_EQ(c.ok, GetNodeInt(doc.m_pRoot, "n", n)) << "[" << c.text << "]";
        EXPECT_EQ(c.value, n) << "[" << c.text << "]";
        EXPECT_EQ(c.ok, GetNodeInt(doc.m_pRoot, "m/@v", m)) << "[" << c.text << "]";
        EXPECT_EQ(c.value, m) << "[" << c.text << "]";
    }
    int n = 99;
    // The fixture's own document was never loaded, so this reads from a null root.
    EXPECT_FALSE(GetNodeInt(m_doc.m_pRoot, "n", n));
}

TEST_F(XmlDocTest, AttributeReaders) {
    QvXmlNode root = Load("<a empty='' num=' -12 ' bad='12a' big='3000000000' s='text'><child x='1'/></a>");
    CString s("unchanged");
    // An attribute that is present but empty counts as found and replaces the old value; only a
    // missing one leaves it alone.
    EXPECT_TRUE(GetAttrStr(root, "empty", s));
    EXPECT_EQ(CString(""), s);
    s = "unchanged";
    EXPECT_FALSE(GetAttrStr(root, "missing", s));
    EXPECT_FALSE(GetAttrStr(root, "", s));
    EXPECT_FALSE(GetAttrStr(root, nullptr, s));
    EXPECT_FALSE(GetAttrStr(QvXmlNode(), "s", s));
    EXPECT_FALSE(GetAttrStr(root.SelectSingleNode("@s"), "s", s));  // not an element
    EXPECT_FALSE(GetAttrStr(root, "x", s));                         // the child's, not the node's
    EXPECT_EQ(CString("unchanged"), s);

    // GetAttrInt is stricter than GetNodeInt: an empty text and a number too big for an int are
    // refused here, where GetNodeInt gives 0 and the int limit.
    struct Case {
        const char* name;
        BOOL ok;
        int value;
    } ints[] = {{"num", TRUE, -12}, {"bad", FALSE, 5}, {"big", FALSE, 5}, {"empty", FALSE, 5}, {"missing", FALSE, 5}};
    for (const Case& c : ints) {
        int v = 5;
        EXPECT_EQ(c.ok, GetAttrInt(root, c.name, v)) << c.name;
        EXPECT_EQ(c.value, v) << c.name;
        int d = 5;
        // The default replaces the old value on each failure, so d ends as -1 and not as the 5 it
        // held.
        GetAttrIntDef(root, c.name, d, -1);
        EXPECT_EQ(c.ok ? c.value : -1, d) << c.name;
    }
    GetAttrStrDef(root, "missing", s, "def");
    EXPECT_EQ(CString("def"), s);
    GetAttrStrDef(root, "s", s, "def");
    EXPECT_EQ(CString("text"), s);
}

TEST_F(XmlDocTest, BufferReadersCapAndTerminate) {
    std::string forty(40, 'x');
    std::string xml = "<a v='" + forty + "' short='ab'><n>" + forty + "</n></a>";
    QvXmlNode root = Load(xml.c_str());
    char buf[40];
    memset(buf, '#', sizeof buf);
    // The size given is the number of characters, without the terminator, so the buffer needs one
    // byte more. With 31, bytes 0 to 30 hold text, byte 31 the terminator, and byte 32 stays
    // untouched.
    ASSERT_TRUE(GetAttrBuf(root, "v", buf, 31));
    EXPECT_EQ(std::string(31, 'x'), std::string(buf, 31));
    EXPECT_EQ('\0', buf[31]);
    EXPECT_EQ('#', buf[32]);

    memset(buf, '#', sizeof buf);
    ASSERT_TRUE(GetNodeBuf(root, "n", buf, 10));
    EXPECT_EQ(std::string(10, 'x'), std::string(buf, 10));
    EXPECT_EQ('\0', buf[10]);

    memset(buf, '#', sizeof buf);
    ASSERT_TRUE(GetAttrBuf(root, "short", buf, 5));
    // A short value is padded with zeros up to the size plus the terminator: with 5, "ab" and four
    // zeros fill bytes 0 to 5, and byte 6 keeps its '#'.
    EXPECT_EQ(0, memcmp(buf, "ab\0\0\0\0#", 7));

    memset(buf, '#', sizeof buf);
    // A missing source or a negative size must fail before the buffer is touched, so not even an
    // empty string is written.
    EXPECT_FALSE(GetAttrBuf(root, "missing", buf, 5));
    EXPECT_FALSE(GetNodeBuf(root, "missing", buf, 5));
    EXPECT_FALSE(GetAttrBuf(root, "v", buf, -1));
    EXPECT_EQ('#', buf[0]);
    EXPECT_FALSE(GetAttrBuf(root, "v", nullptr, 5));
    EXPECT_FALSE(GetNodeBuf(root, "n", nullptr, 5));
}

TEST_F(XmlDocTest, EntitiesAndDoctypeNeverInject) {
    const char* xml =
        "<!DOCTYPE a [<!ENTITY ext SYSTEM 'file:///etc/hostname'><!ENTITY in '<evil/>'>"
        "<!ENTITY % p SYSTEM 'file:///etc/passwd'> %p;]><a v='&in;'>&ext;&in;</a>";
    // The declarations are skipped and the references stay literal text.
    CXmlDoc doc;
    ASSERT_TRUE(doc.LoadXML(xml));
    CString text;
    ASSERT_TRUE(GetNodeText(doc.m_pRoot, "/a", text));
    EXPECT_EQ(CString("&ext;&in;"), text);
    // The entity "in" stands for markup, so expanding it could have created this element.
    EXPECT_TRUE(doc.m_pRoot.SelectSingleNode("//evil").IsNull());
    EXPECT_STREQ("&in;", doc.m_pRoot.GetAttribute("v"));
}

TEST_F(XmlDocTest, NodeXmlReloadsAsItsOwnDocument) {
    QvXmlNode root = Load("<R><Info k='&quot;1&quot;'><Data a='x &amp; y'>t<i/></Data></Info></R>");
    // GetXml must escape again what loading had resolved, here the quotes and the ampersand, or
    // the result would not load.
    CString xml = root.SelectSingleNode("Info").GetXml();
    CXmlDoc info;
    ASSERT_TRUE(info.LoadXML(xml)) << (const char*)xml;
    EXPECT_EQ(CString("Info"), info.NodeName());
    EXPECT_STREQ("\"1\"", info.m_pRoot.GetAttribute("k"));
    // Info is now the root of its own document, so absolute paths start there and no longer at R.
    EXPECT_STREQ("x & y", info.m_pRoot.SelectSingleNode("/Info/Data").GetAttribute("a"));
    // An attribute serialises as name="value" in double quotes, whichever quotes the source used.
    EXPECT_EQ(CString("k=\"&quot;1&quot;\""), root.SelectSingleNode("Info/@k").GetXml());
}

TEST_F(XmlDocTest, MultibyteTextsReadBackUnchanged) {
    AcpScope scope;
    struct Page {
        UINT cp;
        std::string name, value, text;  // in that page
    };
    Page pages[] = {
        {CP_UTF8, "\xE4\xB8\xAD\xE6\x96\x87", "\xE5\x8F\xB0\xE5\x8C\x97\xE5\xB8\x82", "\xE8\xA8\xB1 ok"},
        // CP950: "中文", "台北市", and a character whose trail byte is a backslash.
        {950, "\xA4\xA4\xA4\xE5", "\xA5\x78\xA5\x5F\xA5\xAB", "\xB3\x5C ok"},
    };
    for (const Page& p : pages) {
        // A page that is not available counts as a failure, but the loop goes on so the other page
        // is still checked.
        if (!QvSetACP(p.cp)) {
            ADD_FAILURE() << "code page " << p.cp << " is not available";
            continue;
        }
        std::string xml = "<" + p.name + " v='" + p.value + "'><t>" + p.text + "</t></" + p.name + ">";
        CXmlDoc doc;
        ASSERT_TRUE(doc.LoadXML(xml.c_str())) << p.cp;
        EXPECT_EQ(CString(p.name.c_str()), doc.NodeName()) << p.cp;
        EXPECT_STREQ(p.value.c_str(), doc.m_pRoot.GetAttribute("v")) << p.cp;
        CString text;
        EXPECT_TRUE(GetNodeText(doc.m_pRoot, "t", text));
        EXPECT_EQ(CString(p.text.c_str()), text) << p.cp;
        // The path itself carries the multibyte name, so it must be read in the same page as the
        // document. The plain path and the // form below are both tried.
        EXPECT_TRUE(GetNodeText(doc.m_pRoot, ("/" + p.name + "/t").c_str(), text)) << p.cp;
        EXPECT_TRUE(GetNodeText(doc.m_pRoot, ("//" + p.name + "/@v").c_str(), text)) << p.cp;
        EXPECT_EQ(CString(p.value.c_str()), text) << p.cp;
        CXmlDoc again;
        ASSERT_TRUE(again.LoadXML(doc.m_pRoot.GetXml())) << p.cp;
        EXPECT_STREQ(p.value.c_str(), again.m_pRoot.GetAttribute("v")) << p.cp;

        // A capped copy never splits a character: 5 bytes of a 6-byte value keep two characters.
        char buf[8];
        memset(buf, '#', sizeof buf);
        ASSERT_TRUE(GetAttrBuf(doc.m_pRoot, "v", buf, 5));
        // The UTF-8 value has three bytes per character, so a cap of 5 has room for one whole
        // character, 3 bytes. In page 950 a character takes two bytes, so two fit, 4 bytes. The
        // terminator at buf[5] is there in both cases.
        size_t kept = p.cp == CP_UTF8 ? 3 : 4;
        EXPECT_EQ(p.value.substr(0, kept), std::string(buf)) << p.cp;
        EXPECT_EQ('\0', buf[5]);
    }
}

// An ASCII text may still stand for characters beyond ASCII through
// character references; read through either accessor, they come out in the
// ANSI page all the same.
TEST_F(XmlDocTest, CharacterReferencesInAnAsciiTextReadInTheAnsiPage) {
    AcpScope scope;
    if (!QvSetACP(950)) {
        ADD_FAILURE() << "code page 950 is not available";
        return;
    }
    // In page 950, U+4E2D is A4 A4, and 25991, which is U+6587, is A4 E5. The first case thus
    // mixes a hexadecimal and a decimal reference in one value.
    struct Case {
        const char* xml;
        const char* value;
    } cases[] = {
        {"<a v='&#x4E2D;&#25991;' w='x'/>", "\xA4\xA4\xA4\xE5"},
        {"<ab v='&#x4E2D;' w='x'/>", "\xA4\xA4"},  // the reference across an eight-byte boundary
        {"<a v='&amp;#' w='x'/>", "&#"},           // an escaped ampersand begins no reference
        {"<a v='plain' w='x'/>", "plain"},
    };
    for (const Case& c : cases) {
        CXmlDoc doc;
        ASSERT_TRUE(doc.LoadXML(c.xml)) << c.xml;
        EXPECT_STREQ(c.value, doc.m_pRoot.GetAttribute("v")) << c.xml;
        // GetAttributes hands out views of name and value, a second way to the same text, so the
        // references must be resolved there too.
        QvXmlAttrView views[4];
        ASSERT_EQ(2, doc.m_pRoot.GetAttributes(views, 4)) << c.xml;
        EXPECT_STREQ("v", views[0].name) << c.xml;
        EXPECT_STREQ(c.value, views[0].value) << c.xml;
        EXPECT_STREQ("x", views[1].value) << c.xml;
    }
}

}  // namespace

namespace {

TEST_F(XmlDocTest, RepeatedAttributeNamesAndTheSubtreesACallerChecks) {
    // Names are compared as text, so F1 and F01 differ. The F names run in order, with gaps,
    // backwards and past the int range, and a repeat need not be next to its first use.
    struct Case {
        std::vector<const char*> names;
        bool repeats;
    } cases[] = {
        {{"F0", "F1", "F2"}, false},      {{"F0", "F5", "F7"}, false},  {{"F1", "F0"}, false},
        {{"F0", "F1", "F0"}, true},       {{"F3", "x", "F3"}, true},    {{"F1", "F01"}, false},
        {{"a", "b", "c", "a"}, true},     {{"F2147483647", "F2147483648", "F2147483648"}, true},
    };
    for (const Case& c : cases) {
        std::vector<QvXmlAttrView> v;
        for (const char* n : c.names) v.push_back({n, ""});
        EXPECT_EQ(c.repeats, QvXmlNamesRepeat(v.data(), (int)v.size())) << c.names.front() << " " << c.names.size();
    }
    std::vector<std::string> many;
    // 7 and 300 share no factor, so i * 7 % 300 takes each value from 0 to 299 once: 300 distinct
    // names out of order. The extra n123 is then the only repeat.
    for (int i = 0; i < 300; ++i) many.push_back("n" + std::to_string(i * 7 % 300));
    many.push_back("n123");
    std::vector<QvXmlAttrView> v;
    // The views point into the strings of many, so that vector must not change while v is in use.
    for (const std::string& n : many) v.push_back({n.c_str(), ""});
    EXPECT_FALSE(QvXmlNamesRepeat(v.data(), 300));
    EXPECT_TRUE(QvXmlNamesRepeat(v.data(), 301));

    const char text[] = "<R a='1'><S><T x='1' x='2'/></S><U y='1' y='2'/></R>";
    QvXmlNode root;
    // The list of paths ends with a null pointer. Repeated names under a listed path do not refuse
    // the text; finding them is left to the caller.
    const char* const onlyS[] = {"/R/S", nullptr};
    EXPECT_FALSE(QvXmlLoadText(text, strlen(text), &root, onlyS));  // U is still checked
#ifndef _WIN32  // the platform's parser refuses such a text whatever the caller checks
    const char* const both[] = {"/R/S", "/R/U", nullptr};
    ASSERT_TRUE(QvXmlLoadText(text, strlen(text), &root, both));
    // With true the check covers the elements below as well. S has no attributes of its own and
    // the repeat is on its child T, so true finds it and false does not. U repeats a name itself,
    // so false is enough there.
    EXPECT_TRUE(root.SelectSingleNode("/R/S").RepeatsAttribute(true));
    EXPECT_FALSE(root.SelectSingleNode("/R/S").RepeatsAttribute(false));
    EXPECT_TRUE(root.SelectSingleNode("/R/U").RepeatsAttribute(false));
#endif
}

TEST_F(XmlDocTest, ATextHoldKeepsTheTextsOnceTheNodesAreGone) {
    const char* value = nullptr;
    QvXmlTextHold hold;
    {
        CXmlDoc doc;
        ASSERT_TRUE(doc.LoadXML("<a v='kept' w='&amp;x'/>"));
        // A raw pointer into the document's text, valid only while something holds that text.
        value = doc.m_pRoot.GetAttribute("w");
        // Must be taken while the node still exists. The equal keys show that the hold is on the
        // very text the node reads from.
        hold = doc.m_pRoot.TextHold();
        EXPECT_EQ(hold.Key(), doc.m_pRoot.TextKey());
    }
    ASSERT_TRUE(hold);
    EXPECT_STREQ("&x", value);
}

}  // namespace

namespace {

// The element walks step over character data, sections and comments, and the
// repeated-name check reaches any depth and no further than the node asked.
TEST_F(XmlDocTest, ElementWalksAndTheRepeatCheckAcrossMixedNodes) {
    QvXmlNode root = Load("<R>t<!--c--><A n='1'/>u<![CDATA[v]]><B k='1' j='2'/><!--d--><A n='2'/>w</R>");
    std::vector<CString> names;
    // ToNextSiblingElement moves e itself and leaves it null after the last element, which ends
    // the loop.
    for (QvXmlNode e = root.FirstChildElement(); e; e.ToNextSiblingElement()) names.push_back(e.GetName());
    EXPECT_EQ((std::vector<CString>{"A", "B", "A"}), names);

    QvXmlNode a = root.FirstChildElement("A");
    ASSERT_TRUE(a.NameIs("A"));
    EXPECT_FALSE(a.NameIs("B"));
    // The named step passes over B to reach the second A, and one step further gives a null node.
    EXPECT_STREQ("2", a.NextSiblingElement("A").GetAttribute("n"));
    EXPECT_FALSE(a.NextSiblingElement("A").NextSiblingElement("A"));
    EXPECT_FALSE(root.FirstChildElement("C"));

    QvXmlNode b = root.FirstChildElement("B");
    QvXmlAttrView attrs[2] = {};
    ASSERT_EQ(2, b.GetAttributes(attrs, 2));
    EXPECT_STREQ("k", attrs[0].name);
    EXPECT_STREQ("1", attrs[0].value);
    EXPECT_STREQ("j", attrs[1].name);
    EXPECT_STREQ("2", attrs[1].value);
    QvXmlAttrView one[1] = {};
    // The return value is the full count even when fewer views fit, so a caller can tell that its
    // array was too small; only the first view is filled.
    EXPECT_EQ(2, b.GetAttributes(one, 1));  // asks for room for both
    EXPECT_STREQ("k", one[0].name);
    // The first A has no child elements, so this asks a null node, which reports no attributes.
    EXPECT_EQ(0, root.FirstChildElement().FirstChildElement().GetAttributes(one, 1));

#ifndef _WIN32  // the platform's parser refuses such texts outright
    const char text[] = "<R><S><A><B><C/></B>x<D><E z='1' z='2'/></D></A></S><T><A><B/></A></T><U y='1' y='1'/></R>";
    const char* const mine[] = {"/R/S", "/R/T", "/R/U", nullptr};
    ASSERT_TRUE(QvXmlLoadText(text, strlen(text), &root, mine));
    // The repeat is on E, three levels below S and after a branch without one, so the search must
    // climb back out of B before it finds it.
    EXPECT_TRUE(root.FirstChildElement("S").RepeatsAttribute(true));
    EXPECT_FALSE(root.FirstChildElement("S").RepeatsAttribute(false));
    EXPECT_FALSE(root.FirstChildElement("T").RepeatsAttribute(true));  // U follows T but is not under it
    EXPECT_TRUE(root.FirstChildElement("U").RepeatsAttribute(true));
#endif
}

}  // namespace

namespace {

#ifdef _WIN32
constexpr bool kReadsApart = false;  // the platform's parser takes a text only whole
#else
constexpr bool kReadsApart = true;
#endif

const char kCutPath[] = "/R/D/L";
// Both loads are given this list, so repeated names inside the content are left to the caller in
// each and their results stay comparable.
const char* const kCutChecked[] = {kCutPath, nullptr};

// Loads `text` both ways; the element at the path is read apart exactly when
// `apart`, and what is read apart is what the whole tree holds there.
void ExpectLoadsAlike(const std::string& text, bool apart, int giveUpAt = -1) {
    // Adds the text to each failure message, as the calls from a loop all share one line.
    SCOPED_TRACE(text);
    QvXmlNode whole, cutRoot;
    // The whole load sets the standard: the cut load must accept and refuse exactly the same
    // texts.
    const bool loaded = QvXmlLoadText(text.data(), text.size(), &whole, kCutChecked);
    qvhost::ContentNotes notes;
    notes.giveUpAt = giveUpAt;
    // Starts as true, so the call must clear it whenever nothing was read apart, refused texts
    // included.
    bool cut = true;
    EXPECT_EQ(loaded, QvXmlLoadTextCut(text.data(), text.size(), &cutRoot, kCutChecked, kCutPath, &notes, &cut));
    EXPECT_EQ(apart && kReadsApart, cut);
    if (!loaded) return;
    std::string inTree;
    qvhost::NoteTree(whole.SelectSingleNode(kCutPath), 1, inTree);
    std::string left;
    qvhost::NoteTree(cutRoot.SelectSingleNode(kCutPath), 1, left);
    if (cut) {
        // Content read apart went to the notes, so the same element in the cut tree must be empty.
        // Otherwise it would be delivered twice.
        EXPECT_EQ(inTree, notes.seen);
        EXPECT_EQ("", left);
        // The notes must hold the same text as the tree, since what they were given points into
        // it.
        EXPECT_EQ(cutRoot.TextKey(), notes.hold.Key());
    } else {
        // Without a cut, the content must be in the tree as if it had been loaded whole.
        EXPECT_EQ(inTree, left);
    }
}

TEST_F(XmlDocTest, ElementContentIsReadApartOnlyWhenPlainAndWhereThePathSelects) {
    // Plain content may still hold '>' and the other kind of quote inside values, blanks around
    // '=', line breaks between tags and nested elements. The second D has an L of its own, but the
    // path's first match is the one to be read apart.
    const char plain[] =
        "<R k='1'><D><I/><L a='1' b=\"x>y\"> <E F0='x' F1=\"y'z\" F2='a\"b'/>\n"
        "\t<E F0='' ><S b = '2'/><S/></E><F/>\r\n</L><M n='after'/></D><D><L><E z='second'/></L></D></R>";
    ExpectLoadsAlike(plain, true);
    // The same text with a reader that stops: the load must still succeed and put the full content
    // into the tree.
    ExpectLoadsAlike(plain, false, 1);  // the reader gives up

    // None of these may be read apart. Some load whole and some are refused, and the helper
    // requires the same outcome from both loads.
    const char* whole[] = {
        // Content that is not plain.
        "<R><D><L><E F0='a&amp;b'/></L></D></R>",
        "<R><D><L><E F0='a&#65;'/></L></D></R>",
        "<R><D><L><E F0='a\tb'/></L></D></R>",
        "<R><D><L><E F0='a\nb'/></L></D></R>",
        "<R><D><L><E F0='a<b'/></L></D></R>",
        "<R><D><L><!-- c --><E/></L></D></R>",
        "<R><D><L><![CDATA[x]]><E/></L></D></R>",
        "<R><D><L><?p x?><E/></L></D></R>",
        "<R><D><L>text<E/></L></D></R>",
        "<R><D><L><E/>&amp;</L></D></R>",
        "<R><D><L><E a='1'b='2'/></L></D></R>",
        "<R><D><L><x:E/></L></D></R>",
        "<R><D><L><E x:a='1'/></L></D></R>",
        "<R><D><L><E a=1/></L></D></R>",
        "<R><D><L><E / ></L></D></R>",
        "<R><D><L><E\xC3\xA9/></L></D></R>",
        // The first such tag is not what the path selects, or has no content.
        "<R><D><I><L><E/></L></I><L><E a='real'/></L></D></R>",
        "<R><!-- <L><E/></L> --><D><L><E/></L></D></R>",
        "<R><D a='<L><E/></L>'><L><E/></L></D></R>",
        "<R><D><L/></D></R>",
        "<R><D><L a='1'/><L><E/></L></D></R>",
        "<R><D/><D><I><L><E/></L></I></D></R>",
        // Not one document either way.
        "<R><D><L><E></F></L></D></R>",
        "<R><D><L><E></L></D></R>",
        "<R><D><L><E/></L></D>",
        "<R><D><L><E/></L></D></R><R/>",
        "<R><D><L><E/></Lx></D></R>",
        "<R><D><L><E/></L></D></Q>",
        "<R><D><L><E/></L><E a='1' a='2'/></D></R>",
    };
    for (const char* text : whole) ExpectLoadsAlike(text, false);

    // A text refused outside the content is refused as a whole; the content's
    // own elements are the caller's to check for repeated names.
    ExpectLoadsAlike("<R><D><L><E/></L></D><Q a='1' a='2'/></R>", false);
    // Here the repeat lies inside the content, so the text loads and is read apart, unlike the one
    // above.
    ExpectLoadsAlike("<R><D><L><E a='1' a='2'/></L></D></R>", true);

    // Nesting has a limit: 40 levels are too deep to be read apart and go into the tree instead.
    std::string deep = "<R><D><L>";
    for (int i = 0; i < 40; ++i) deep += "<E>";
    for (int i = 0; i < 40; ++i) deep += "</E>";
    ExpectLoadsAlike(deep + "</L></D></R>", false);
    // The number of attributes does not stand in the way: 100 on one element are still read apart.
    std::string wide = "<R><D><L><E";
    for (int i = 0; i < 100; ++i) wide += " F" + std::to_string(i) + "='" + std::to_string(i) + "'";
    ExpectLoadsAlike(wide + "/></L></D></R>", true);
}

TEST_F(XmlDocTest, ContentReadApartKeepsItsTextsAndWantsEveryTextAsItStands) {
    qvhost::ContentNotes notes;
    bool cut = false;
    {
        QvXmlNode root;
        const char text[] = "<R><D><L><E v='kept'/></L></D></R>";
        // The root and the source array both end with this block, so the value checked below lives
        // on only through the hold in the notes.
        ASSERT_TRUE(QvXmlLoadTextCut(text, strlen(text), &root, kCutChecked, kCutPath, &notes, &cut));
    }
    // Where a text is only taken whole, the notes receive nothing, so there is only the load
    // itself to check.
    if (kReadsApart) {
        ASSERT_TRUE(cut);
        ASSERT_TRUE(notes.hold);
        EXPECT_STREQ("kept", notes.firstValue);
    }

    // Where the ANSI page is not UTF-8, only an ASCII text reads apart.
    AcpScope acp;
    ASSERT_TRUE(QvSetACP(950));
    ExpectLoadsAlike("<R><D><L><E v='ascii'/></L></D></R>", true);
    ExpectLoadsAlike("<R><D><L><E v='\xA5\x78'/></L></D></R>", false);
    // The content is plain ASCII, but the reference outside it is enough to have the text loaded
    // whole.
    ExpectLoadsAlike("<R><D><L><E v='ascii'/></L></D><Q v='&#65;'/></R>", false);
}

}  // namespace
