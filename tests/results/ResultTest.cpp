// The generic result, its records and detail rows, and QVPCreateResult.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "ITSResult.h"
#include "core/frame/Log.h"
#include "core/model/TSResult.h"
#include "core/model/TSResultRecord.h"
#include "host/HostKit.h"
#include "host/XmlTextAsRead.h"
#include "platform/codepage/codepage.h"
#include "platform/com/com.h"
#include "host/ComRef.h"

namespace {

// Gives each captured log line as its level, a colon and its text, such as "8:CTSResult::Init()
// LoadXML fail. ". Tests compare the whole list, so an extra line fails them just as a missing one
// does.
std::vector<std::string> LoggedLines() {
    std::vector<std::string> lines;
    for (const QZLogLine& l : QZLogCaptured()) lines.push_back(std::to_string(l.level) + ":" + l.text);
    return lines;
}

using qvhost::Ref;

// The fixture checks at TearDown that no COM object is left alive.
class ResultTest : public qvhost::HostTest {
protected:
    // The capture is emptied after the base class has set itself up, so lines logged by that step
    // do not reach a test.
    void SetUp() override {
        HostTest::SetUp();
        QZLogClearCapture();
    }
    // The member would otherwise live until the fixture itself is destroyed, which is after the
    // base class has looked for objects still alive.
    void TearDown() override {
        m_result.reset();
        HostTest::TearDown();
    }
    // The result stays owned by m_result and the returned pointer carries no reference of its own,
    // so a test must not release it. If creation fails, the tests stop at their ASSERT_TRUE on the
    // pointer.
    ITSResult* Make(const char* xml, int cmd = 2, int subCmd = 16) {
        EXPECT_EQ(1, QVPCreateResult(cmd, subCmd, xml, &m_result)) << xml;
        return m_result.p;
    }
    Ref<ITSResult> m_result;
};

TEST_F(ResultTest, BareResultWithCode) {
    ITSResult* r = Make("<Result Code='-5'/>");
    ASSERT_TRUE(r);
    EXPECT_EQ(-5, r->GetCode());
    // Parts that the answer lacks read as empty texts, not as null, so callers can use them
    // without a test.
    for (const char* text : {r->GetErrCode(), r->GetErrDesc(), r->GetServerTime(), r->GetInfo(), r->GetTSID()})
        EXPECT_STREQ("", text);
    EXPECT_FALSE(r->IsClientError());
    EXPECT_EQ(0, r->GetRecordCount());
    // A missing summary is reported by FALSE and leaves the pointer empty; a null out pointer is
    // answered with FALSE as well.
    Ref<ITSResultRecord> summary;
    EXPECT_FALSE(r->GetSummary(&summary));
    EXPECT_FALSE(summary);
    EXPECT_FALSE(r->GetSummary(nullptr));
    // The text comes back exactly as given, with its single quotes.
    EXPECT_STREQ("<Result Code='-5'/>", r->GetXML());
    int cmd = 0, sub = 0;
    r->GetCmd(&cmd, &sub);
    EXPECT_EQ(2, cmd);
    EXPECT_EQ(16, sub);
    // Both out pointers are optional.
    r->GetCmd(nullptr, nullptr);
    // Absent parts are normal, so none of the calls above may log.
    EXPECT_TRUE(LoggedLines().empty());
}

TEST_F(ResultTest, CodeTexts) {
    // The attribute is given whole, so the empty entry stands for a Result without any Code.
    struct Case {
        const char* attr;
        int code;
    } cases[] = {{"Code=' 12 '", 12}, {"Code='12a'", 0}, {"Code='x'", 0}, {"Code='-7'", -7}, {"Code=''", 0},
                 {"", 0},             {"Code='+3'", 3},  {"Code='1-2'", 1}};
    // The code is read by other rules than record fields. Code='12a' counts as 0, whereas a field
    // holding ' 42x' gives 42 in the records test further down.
    for (const Case& c : cases) {
        std::string xml = std::string("<Result ") + c.attr + "/>";
        Ref<ITSResult> r;
        ASSERT_EQ(1, QVPCreateResult(1, 1, xml.c_str(), &r)) << xml;
        EXPECT_EQ(c.code, r->GetCode()) << xml;
    }
    // Another root element: nothing under /Result is read.
    Ref<ITSResult> other;
    ASSERT_EQ(1, QVPCreateResult(1, 1, "<Answer Code='4'><Data><Records><Record F0='a'/></Records></Data></Answer>",
                                 &other));
    EXPECT_EQ(0, other->GetCode());
    EXPECT_EQ(0, other->GetRecordCount());
}

TEST_F(ResultTest, ErrorBlock) {
    // The description joins the text of nested elements, so "bad <b>input</b>" reads as "bad
    // input". Values given as attributes of Error are not taken, the first of two Error blocks
    // counts, and an Error below Data is not looked at.
    struct Case {
        const char* error;
        const char* errCode;
        const char* desc;
        BOOL client;
    } cases[] = {
        {"<Error><ErrCode>E01</ErrCode><Desc>bad <b>input</b></Desc><ClientError> 1 </ClientError></Error>", "E01",
         "bad input", TRUE},
        {"<Error ErrCode='E01' Desc='x' ClientError='1'/>", "", "", FALSE},
        {"<Error><ClientError>x</ClientError><Desc/></Error>", "", "", FALSE},
        {"<Error><ErrCode>E1</ErrCode></Error><Error><ErrCode>E2</ErrCode></Error>", "E1", "", FALSE},
        {"<Data><Error><ErrCode>E9</ErrCode></Error></Data>", "", "", FALSE},
    };
    for (const Case& c : cases) {
        std::string xml = std::string("<Result Code='1'>") + c.error + "</Result>";
        Ref<ITSResult> r;
        ASSERT_EQ(1, QVPCreateResult(1, 1, xml.c_str(), &r)) << xml;
        EXPECT_STREQ(c.errCode, r->GetErrCode()) << xml;
        EXPECT_STREQ(c.desc, r->GetErrDesc()) << xml;
        EXPECT_EQ(c.client, r->IsClientError()) << xml;
        // The code comes from the root attribute and stays 1 whatever the error block holds.
        EXPECT_EQ(1, r->GetCode());
    }
}

TEST_F(ResultTest, ServerTimeAndInfo) {
    ITSResult* r = Make(
        "<Result Code='0'><Data><ServerTime>20250102 <x>10:11:12</x></ServerTime>"
        "<Info Ver='2'><Data Code='0'><Trade UID='u1'><Account ID='A&amp;1'/></Trade></Data><!-- c --></Info>"
        "</Data></Result>");
    ASSERT_TRUE(r);
    // The text of the nested element is joined in, as with the error description.
    EXPECT_STREQ("20250102 10:11:12", r->GetServerTime());
    std::string info = r->GetInfo();
    // The info is handed out as XML that starts with the Info element itself, not just with its
    // content.
    EXPECT_EQ(0u, info.find("<Info")) << info;
    // The info is parsed again and compared by meaning, because quotes and spacing may be written
    // differently from the source.
    CXmlDoc doc;
    ASSERT_TRUE(doc.LoadXML(r->GetInfo())) << info;
    EXPECT_EQ(CString("Info"), doc.NodeName());
    CString id;
    // The source has "A&amp;1": the info has to carry the ampersand in escaped form for this
    // second reading to give "A&1".
    EXPECT_TRUE(GetNodeText(doc.m_pRoot, "/Info/Data/Trade/Account/@ID", id));
    EXPECT_EQ(CString("A&1"), id);
    int code = -1;
    EXPECT_TRUE(GetAttrInt(doc.m_pRoot.SelectSingleNode("/Info/Data"), "Code", code));
    EXPECT_EQ(0, code);
}

TEST_F(ResultTest, RecordsAndDetailsInDocumentOrder) {
    // The answer mixes real records with things to pass over: a Note among the records, an element
    // between detail rows, a Detail inside a Detail, and a second Records list.
    ITSResult* r = Make(
        "<Result Code='0'><Data>"
        "<Summary F0='S' F1=' 42x'><Detail F0='sd'/></Summary>"
        "<Records>"
        "<Record F0='A' F2='7' F3='' F10='ten' F1x='no'><F0>child</F0>"
        "<Detail F0='d0'><Detail F0='nested'/></Detail><Other/><Detail F0='d1' F1='-3'/><Detail F0='d2'/></Record>"
        "<Note F0='not a record'/>"
        "<Record F0='x42' F1='2147483648' F2='-99999999999'/>"
        "</Records>"
        "<Records><Record F0='second list'/></Records>"
        "</Data></Result>");
    ASSERT_TRUE(r);
    // Only the two Record elements of the first list count.
    ASSERT_EQ(2, r->GetRecordCount());

    Ref<ITSResultRecord> summary;
    ASSERT_TRUE(r->GetSummary(&summary));
    EXPECT_STREQ("S", summary->GetField(0));
    // The leading blank is skipped and reading stops at the "x", so " 42x" gives 42.
    EXPECT_EQ(42, summary->GetFieldInt(1));
    EXPECT_EQ(1, summary->GetDetailCount());

    Ref<ITSResultRecord> rec;
    ASSERT_TRUE(r->GetRecord(0, &rec));
    EXPECT_STREQ("A", rec->GetField(0));
    // A missing field is null while F3='' is an empty text. The attribute F1x does not count as
    // field 1, and neither does the F0 child element replace the F0 attribute.
    EXPECT_EQ(nullptr, rec->GetField(1));
    EXPECT_EQ(0, rec->GetFieldInt(1));
    EXPECT_EQ(7, rec->GetFieldInt(2));
    EXPECT_STREQ("", rec->GetField(3));
    EXPECT_STREQ("ten", rec->GetField(10));
    EXPECT_EQ(nullptr, rec->GetField(-1));
    EXPECT_EQ(nullptr, rec->GetField(4));
    // A second call has to return the same pointer, so one taken earlier is not replaced by asking
    // again.
    const char* first = rec->GetField(0);
    EXPECT_EQ(first, rec->GetField(0));

    // The nested Detail is not counted, and the Other element leaves no gap in the numbering.
    ASSERT_EQ(3, rec->GetDetailCount());
    const char* rows[] = {"d0", "d1", "d2"};
    for (int i = 0; i < 3; ++i) {
        Ref<ITSResultRecordDetail> d;
        ASSERT_TRUE(rec->GetDetail(i, &d));
        EXPECT_STREQ(rows[i], d->GetField(0));
        EXPECT_EQ(d->GetField(0), d->GetField(0));
    }
    Ref<ITSResultRecordDetail> d;
    ASSERT_TRUE(rec->GetDetail(1, &d));
    EXPECT_EQ(-3, d->GetFieldInt(1));
    EXPECT_EQ(nullptr, d->GetField(2));
    EXPECT_EQ(nullptr, d->GetField(-1));
    // This marker is never dereferenced; it only shows that a failing call leaves the out pointer
    // alone. A plain pointer is used because a Ref would try to release it.
    ITSResultRecordDetail* untouched = reinterpret_cast<ITSResultRecordDetail*>(0x1);
    EXPECT_FALSE(rec->GetDetail(3, &untouched));
    EXPECT_FALSE(rec->GetDetail(-1, &untouched));
    EXPECT_EQ(reinterpret_cast<ITSResultRecordDetail*>(0x1), untouched);
    EXPECT_FALSE(rec->GetDetail(0, nullptr));

    Ref<ITSResultRecord> second;
    ASSERT_TRUE(r->GetRecord(1, &second));
    // "x42" has no leading digits and gives 0. Numbers too big for an int stop at its limits:
    // 2147483648 gives 2147483647.
    EXPECT_EQ(0, second->GetFieldInt(0));
    EXPECT_EQ(2147483647, second->GetFieldInt(1));
    // The lowest int is written as a difference because 2147483648 does not fit an int as a
    // literal.
    EXPECT_EQ(-2147483647 - 1, second->GetFieldInt(2));
    EXPECT_EQ(0, second->GetDetailCount());

    ITSResultRecord* keep = reinterpret_cast<ITSResultRecord*>(0x1);
    EXPECT_FALSE(r->GetRecord(2, &keep));
    EXPECT_FALSE(r->GetRecord(-1, &keep));
    EXPECT_EQ(reinterpret_cast<ITSResultRecord*>(0x1), keep);
    EXPECT_FALSE(r->GetRecord(0, nullptr));
    EXPECT_TRUE(LoggedLines().empty());
}

TEST_F(ResultTest, ManyDetailRowsKeepTheirOrder) {
    std::string rec = "<Record F0='r'>";
    // Each row carries its own index as text, so a row in the wrong place is named by the failure.
    for (int d = 0; d < 9; ++d) rec += "<Detail F0='d" + std::to_string(d) + "'/>";
    rec += "</Record>";
    ITSResult* r = Make(("<Result><Data><Records>" + rec + "</Records></Data></Result>").c_str());
    ASSERT_TRUE(r);
    Ref<ITSResultRecord> record;
    ASSERT_TRUE(r->GetRecord(0, &record));
    ASSERT_EQ(9, record->GetDetailCount());
    for (int d = 0; d < 9; ++d) {
        Ref<ITSResultRecordDetail> row;
        ASSERT_TRUE(record->GetDetail(d, &row)) << d;
        EXPECT_EQ("d" + std::to_string(d), row->GetField(0)) << d;
    }
    Ref<ITSResultRecordDetail> none;
    // With nine rows, index 9 is the first one past the end.
    EXPECT_FALSE(record->GetDetail(9, &none));
}

TEST_F(ResultTest, FieldsBeyondTheUsualRun) {
    // Records keep 32 places and rows 8 in the object; past that a table of
    // their own, and past 255 a sorted list.
    std::string rec = "<Record";
    // F0 to F49 go past the 32 places inside the record and so reach into the table.
    for (int f = 0; f < 50; ++f) rec += " F" + std::to_string(f) + "='v" + std::to_string(f) + "'";
    // F100 still belongs to the table, while F999 and the two huge numbers go to the sorted list.
    // F2147483648 is one more than an int can hold, so no index can ask for it.
    rec += " F100='h' F999='x' F2000000000='far' F2147483647='max' F2147483648='over' F01='lead'>"
           "<Detail F9='nine' F3='three' F300='s'/></Record>";
    ITSResult* r = Make(("<Result><Data><Records>" + rec + "</Records></Data></Result>").c_str());
    ASSERT_TRUE(r);
    Ref<ITSResultRecord> record;
    ASSERT_TRUE(r->GetRecord(0, &record));
    for (int f = 0; f < 50; ++f) EXPECT_EQ("v" + std::to_string(f), record->GetField(f)) << f;
    EXPECT_STREQ("h", record->GetField(100));
    EXPECT_STREQ("x", record->GetField(999));
    EXPECT_STREQ("far", record->GetField(2000000000));
    EXPECT_STREQ("max", record->GetField(2147483647));
    EXPECT_EQ(record->GetField(2000000000), record->GetField(2000000000));
    // 50 is a gap inside the table, between F49 and F100; 1000 is a gap in the sorted list,
    // between 999 and 2000000000.
    EXPECT_EQ(nullptr, record->GetField(50));
    EXPECT_EQ(nullptr, record->GetField(1000));
    EXPECT_STREQ("v1", record->GetField(1));  // F01 is not F1
    Ref<ITSResultRecordDetail> row;
    ASSERT_TRUE(record->GetDetail(0, &row));
    // The row's attributes are out of order and fall into three storages: F3 inside the row, F9 in
    // the table and F300 in the list. F8 is a gap next to F9.
    EXPECT_STREQ("nine", row->GetField(9));
    EXPECT_STREQ("three", row->GetField(3));
    EXPECT_STREQ("s", row->GetField(300));
    EXPECT_EQ(nullptr, row->GetField(8));

    // The same in the short form.
    Ref<ITSResult> small;
    ASSERT_EQ(1, QVPCreateResult(1, 1, "<Result><Data><Records><Record F1='a' F02='c'/></Records></Data></Result>",
                                 &small));
    Ref<ITSResultRecord> s;
    ASSERT_TRUE(small->GetRecord(0, &s));
    EXPECT_STREQ("a", s->GetField(1));
    // F02 is not field 2, just as F01 above is not field 1.
    EXPECT_EQ(nullptr, s->GetField(2));

    // A repeated attribute name makes the answer no document, as the platform's parser has it.
    ITSResult* repeated = nullptr;
    EXPECT_EQ(0, QVPCreateResult(1, 1, "<Result><Data><Records><Record F1='a' F1='b'/></Records></Data></Result>",
                                 &repeated));
    // If the call succeeds against expectation, the object is still given back, so the test
    // reports one failure and not a leak as well.
    if (repeated) repeated->Release();
}

// The records check their own elements for repeated names as they bind
// them; the rest of the answer is checked at load. Either way the whole
// answer is refused, and a result keeps the last good answer.
TEST_F(ResultTest, ARepeatedAttributeNameAnywhereRefusesTheAnswer) {
    // The repeats sit in different places: on the root, in Error, Info, Summary and Records, in
    // records and their rows, in unknown elements, and both next to each other and with other
    // names between.
    const char* refused[] = {
        "<Result Code='1' Code='2'/>",
        "<Result><Error><Desc a='1' a='2'/></Error></Result>",
        "<Result><Data><Info><X a='1' b='2' a='3'/></Info></Data></Result>",
        "<Result><Data><Summary F0='a' F0='b'/></Data></Result>",
        "<Result><Data><Summary><Detail F1='a' F1='b'/></Summary></Data></Result>",
        "<Result><Data><Records x='1' x='2'><Record F0='a'/></Records></Data></Result>",
        "<Result><Data><Records><Other F0='a' F0='b'/><Record F0='a'/></Records></Data></Result>",
        "<Result><Data><Records><Record F0='a'/><Record F0='a' F1='b' F2='c' F1='d'/></Records></Data></Result>",
        "<Result><Data><Records><Record F2='a' F1='b' F2='c'/></Records></Data></Result>",
        "<Result><Data><Records><Record X='1' F0='a' X='2'/></Records></Data></Result>",
        "<Result><Data><Records><Record><Detail F0='a'/><Detail F0='a' F0='b'/></Record></Records></Data></Result>",
        "<Result><Data><Records><Record><Detail><Detail F0='a' F0='b'/></Detail></Record></Records></Data></Result>",
        "<Result><Data><Records><Record><Note n='1' n='2'/></Record></Records></Data></Result>",
        "<Result><Data><Records><Other><Record F0='a' F0='b'/></Other><Record F0='a'/></Records></Data></Result>",
        // Not the records' own subtrees: the second Data and the second Records are checked at load.
        "<Result><Data/><Data><Records><Record F0='a' F0='b'/></Records></Data></Result>",
        "<Result><Data><Records/><Records><Record F0='a' F0='b'/></Records></Data></Result>",
    };
    CComObject<CTSResult>* obj = nullptr;
    ASSERT_EQ(S_OK, CComObject<CTSResult>::CreateInstance(&obj));
    // CreateInstance gives an object with a reference count of zero, so the test takes its own
    // reference here and frees the object with the Release at the end.
    obj->AddRef();
    for (const char* answer : refused) {
        // A comment among the records has them built into the tree (see
        // below): on either road the answer is refused.
        std::string inTree = answer;
        // "<Records>" is 9 characters long, so the comment lands directly behind the tag. An
        // answer without exactly that tag stays as it is and is simply tried twice.
        if (size_t at = inTree.find("<Records>"); at != std::string::npos) inTree.insert(at + 9, "<!---->");
        for (const std::string& xml : {std::string(answer), inTree}) {
            // A good answer is loaded before each attempt, so the state checked below cannot stem
            // from an earlier round.
            ASSERT_TRUE(obj->Init(1, 1, "<Result Code='9'><Data><Records><Record F0='k'/></Records></Data></Result>"));
            // Cleared between the two calls, so that only the refusal's own log line is compared.
            QZLogClearCapture();
            EXPECT_FALSE(obj->Init(2, 2, xml.c_str())) << xml;
            EXPECT_EQ(std::vector<std::string>{"8:CTSResult::Init() LoadXML fail. "}, LoggedLines()) << xml;
            // The code and the record of the good answer are still there, which shows that nothing
            // of the refused one was taken over.
            EXPECT_EQ(9, obj->GetCode()) << xml;
            Ref<ITSResultRecord> kept;
            ASSERT_TRUE(obj->GetRecord(0, &kept)) << xml;
            EXPECT_STREQ("k", kept->GetField(0)) << xml;
        }
    }
    obj->Release();

    // Out of their usual order, names that differ are all read.
    ITSResult* r = Make("<Result><Data><Records><Record F2='a' F1='b' X='x' F10='c' F01='d'/></Records></Data></Result>");
    ASSERT_TRUE(r);
    Ref<ITSResultRecord> rec;
    ASSERT_TRUE(r->GetRecord(0, &rec));
    EXPECT_STREQ("a", rec->GetField(2));
    EXPECT_STREQ("b", rec->GetField(1));
    EXPECT_STREQ("c", rec->GetField(10));
}

TEST_F(ResultTest, PartsUnderDataAreTheFirstInDocumentOrder) {
    // The three parts are looked up separately, each across all the Data elements. The first Data
    // gives the server time, the second the summary and the records, and the summary of the third
    // comes too late.
    ITSResult* r = Make("<Result><Data><ServerTime>t1</ServerTime></Data><Data><ServerTime>t2</ServerTime>"
                        "<Summary F0='s'/><Records><Record F0='a'/></Records></Data>"
                        "<Data><Summary F0='later'/></Data></Result>");
    ASSERT_TRUE(r);
    EXPECT_STREQ("t1", r->GetServerTime());
    Ref<ITSResultRecord> summary;
    ASSERT_TRUE(r->GetSummary(&summary));
    EXPECT_STREQ("s", summary->GetField(0));
    EXPECT_EQ(1, r->GetRecordCount());
    Ref<ITSResult> other;
    ASSERT_EQ(1, QVPCreateResult(1, 1, "<Other><Data><Records><Record F0='a'/></Records></Data></Other>", &other));
    // A root other than Result gives no records, though the rest of the path matches.
    EXPECT_EQ(0, other->GetRecordCount());
}

TEST_F(ResultTest, RecordsOutliveTheirResult) {
    Ref<ITSResultRecord> rec;
    Ref<ITSResultRecordDetail> detail;
    {
        Ref<ITSResult> r;
        ASSERT_EQ(1, QVPCreateResult(1, 1,
                                     "<Result><Data><Records><Record F0='kept' F1='5'><Detail F0='row'/></Record>"
                                     "</Records></Data></Result>",
                                     &r));
        ASSERT_TRUE(r->GetRecord(0, &rec));
        ASSERT_TRUE(rec->GetDetail(0, &detail));
        rec->GetField(0);  // cached before the result goes
    }
    EXPECT_STREQ("kept", rec->GetField(0));
    EXPECT_EQ(5, rec->GetFieldInt(1));  // read only now, from the document the record keeps
    // The row has to last without its record as well, so it cannot depend on the record for its
    // text.
    rec.reset();
    EXPECT_STREQ("row", detail->GetField(0));
}

// Records and rows of a large answer share storage blocks; each kept one
// outlives the result and everything else, whichever thread lets it go.
class ResultConcurrencyTest : public ResultTest {};

TEST_F(ResultConcurrencyTest, RecordsOfALargeAnswerOutliveTheResultOnAnyThread) {
    std::string xml = "<Result><Data><Summary F0='s'/><Records>";
    for (int i = 0; i < 3000; ++i)
        xml += "<Record F0='r" + std::to_string(i) + "'><Detail F0='d" + std::to_string(i) + "'/></Record>";
    xml += "</Records></Data></Result>";
    // The picks include both ends and the middle of the answer, so the kept records are likely to
    // lie in different blocks.
    const int kept[] = {0, 1, 777, 1500, 2999};
    // Raw pointers are kept because the test decides itself on which thread each reference is
    // given back.
    std::vector<ITSResultRecord*> records;
    std::vector<ITSResultRecordDetail*> rows;
    {
        Ref<ITSResult> r;
        ASSERT_EQ(1, QVPCreateResult(1, 1, xml.c_str(), &r));
        ASSERT_EQ(3000, r->GetRecordCount());
        for (int i : kept) {
            ITSResultRecord* rec = nullptr;
            ASSERT_TRUE(r->GetRecord(i, &rec));
            ITSResultRecordDetail* row = nullptr;
            ASSERT_TRUE(rec->GetDetail(0, &row));
            records.push_back(rec);
            rows.push_back(row);
        }
    }
    // The result is gone by now, and the texts have to be readable from what the records and rows
    // hold.
    for (size_t k = 0; k < records.size(); ++k) {
        EXPECT_EQ("r" + std::to_string(kept[k]), records[k]->GetField(0));
        EXPECT_EQ("d" + std::to_string(kept[k]), rows[k]->GetField(0));
    }
    // Records go on two threads at once, then their rows.
    std::thread worker([&] {
        // This thread releases entries 0, 2 and 4 while the main thread releases 1 and 3, so two
        // threads let go of parts of one answer at the same time.
        for (size_t k = 0; k < records.size(); k += 2) records[k]->Release();
    });
    for (size_t k = 1; k < records.size(); k += 2) records[k]->Release();
    worker.join();
    std::thread([&] {
        // A count of 0 shows that the row's last reference was the test's own and that the
        // released records left none behind. The rows go on yet another thread than the one that
        // fetched them.
        for (ITSResultRecordDetail* row : rows) EXPECT_EQ(0u, row->Release());
    }).join();
}

TEST_F(ResultTest, ClearReleasesRecordsAndKeepsTheRest) {
    ITSResult* r = Make(
        "<Result Code='3'><Error><ErrCode>E</ErrCode></Error><Data><ServerTime>t</ServerTime><Summary F0='s'/>"
        "<Records><Record F0='a'/><Record F0='b'/></Records></Data></Result>");
    ASSERT_TRUE(r);
    // Taken before the Clear to show that dropping the records only gives back the result's own
    // references.
    Ref<ITSResultRecord> held;
    ASSERT_TRUE(r->GetRecord(1, &held));
    r->Clear();
    EXPECT_EQ(0, r->GetRecordCount());
    Ref<ITSResultRecord> none;
    // After the Clear the summary is gone too, and asking for it or for a record fails as if the
    // answer had none.
    EXPECT_FALSE(r->GetSummary(&none));
    EXPECT_FALSE(r->GetRecord(0, &none));
    EXPECT_EQ(3, r->GetCode());
    EXPECT_STREQ("E", r->GetErrCode());
    EXPECT_STREQ("t", r->GetServerTime());
    EXPECT_STREQ("b", held->GetField(0));
    // A second Clear finds nothing to release and has to do no harm.
    r->Clear();
}

TEST_F(ResultTest, NoOrderBlocksOnAPlainResult) {
    // The answer does contain an order block, but this result type reports none.
    ITSResult* r = Make("<Result><Data><OrderBlocks><OrderBlock id='1' mk='S'><Record F0='a'/></OrderBlock>"
                        "</OrderBlocks></Data></Result>");
    ASSERT_TRUE(r);
    EXPECT_EQ(0, r->GetOrderBlockCount());
    // The marker 99 has to survive, as the call does not write a type for a block that is not
    // there.
    int type = 99;
    r->GetOrderBlockType(0, &type);
    EXPECT_EQ(99, type);
    EXPECT_EQ(0, r->GetOrderBlockRecordCount(0));
    ITSResultRecord* out = reinterpret_cast<ITSResultRecord*>(0x1);
    EXPECT_FALSE(r->GetOrderBlockRecord(0, 0, &out));
    EXPECT_EQ(reinterpret_cast<ITSResultRecord*>(0x1), out);
}

TEST_F(ResultTest, InitAndCreateFailures) {
    ITSResult* out = reinterpret_cast<ITSResult*>(0x1);
    // A null out pointer is refused without a log line: three calls are made here, and only two
    // lines are expected below.
    EXPECT_EQ(0, QVPCreateResult(1, 1, "<Result/>", nullptr));
    EXPECT_EQ(0, QVPCreateResult(1, 1, "", &out));
    EXPECT_EQ(0, QVPCreateResult(1, 1, nullptr, &out));
    // The hr is 00000000 because creating the object worked; it was Init that refused the empty
    // text.
    std::vector<std::string> expected = {"8:QVPCreateResult() CTSResult::Init() Fail.  hr=00000000 ",
                                         "8:QVPCreateResult() CTSResult::Init() Fail.  hr=00000000 "};
    EXPECT_EQ(expected, LoggedLines());

    QZLogClearCapture();
    EXPECT_EQ(0, QVPCreateResult(1, 1, "abc", &out));
    // A text that is not XML logs twice, first from Init itself and then from the creating
    // function.
    expected = {"8:CTSResult::Init() LoadXML fail. ", "8:QVPCreateResult() CTSResult::Init() Fail.  hr=00000000 "};
    EXPECT_EQ(expected, LoggedLines());

    QZLogClearCapture();
    // Now the object itself cannot be created, so the hr in the line is 8007000E, the code for out
    // of memory, and Init is never reached.
    QvFailNextComAllocations(1);
    EXPECT_EQ(0, QVPCreateResult(1, 1, "<Result/>", &out));
    QvFailNextComAllocations(0);
    expected = {"8:QVPCreateResult() create CTSResult Fail.  hr=8007000E "};
    EXPECT_EQ(expected, LoggedLines());
    // None of the failing calls above has touched the out pointer.
    EXPECT_EQ(reinterpret_cast<ITSResult*>(0x1), out);
}

TEST_F(ResultTest, InitDirectlyOnTheObject) {
    CComObject<CTSResult>* obj = nullptr;
    ASSERT_EQ(S_OK, CComObject<CTSResult>::CreateInstance(&obj));
    obj->AddRef();
    // An empty text is refused by Init without a line of its own, unlike a text that fails to
    // load.
    EXPECT_FALSE(obj->Init(1, 1, ""));
    EXPECT_TRUE(LoggedLines().empty());

    // A record that cannot be created is logged and skipped; the rest keep their order.
    QvFailNextComAllocations(1);
    ASSERT_TRUE(obj->Init(4, 7, "<Result><Data><Records><Record F0='a'/><Record F0='b'/><Record F0='c'/></Records>"
                                "</Data></Result>"));
    QvFailNextComAllocations(0);
    std::vector<std::string> expected = {"8:CTSResult::ParseRecords() Create record fail."};
    EXPECT_EQ(expected, LoggedLines());
    ASSERT_EQ(2, obj->GetRecordCount());
    Ref<ITSResultRecord> rec;
    ASSERT_TRUE(obj->GetRecord(0, &rec));
    EXPECT_STREQ("b", rec->GetField(0));

    // The TSID does not come from the answer but is set on its own, and reads as empty until then.
    obj->SetTSID("TS01");
    EXPECT_STREQ("TS01", obj->GetTSID());
    obj->Release();
}

TEST_F(ResultTest, AnAnswerHeldAsAStringIsKeptWithoutACopy) {
    CComObject<CTSResult>* obj = nullptr;
    ASSERT_EQ(S_OK, CComObject<CTSResult>::CreateInstance(&obj));
    obj->AddRef();
    const CString answer("<Result Code='3'><Data><Records><Record F0='a'/></Records></Data></Result>");
    ASSERT_TRUE(obj->InitKept(2, 5, answer));
    // The pointers are compared, not the texts: the result has to share the buffer of the string
    // it was given.
    EXPECT_EQ(answer.GetString(), obj->GetXML());
    EXPECT_EQ(3, obj->GetCode());
    int cmd = 0, sub = 0;
    obj->GetCmd(&cmd, &sub);
    EXPECT_EQ(2, cmd);
    EXPECT_EQ(5, sub);

    // As through Init, the answer ends at its first NUL, and an empty one is refused.
    CString withNul;
    // The buffer gets 40 characters, of which the first 19 are then overwritten by the 18
    // characters of the answer and its NUL. That leaves 21 letters behind the NUL that must not be
    // read.
    char* p = withNul.GetBufferSetLength(40);
    memset(p, 'x', 40);
    memcpy(p, "<Result Code='4'/>", 19);
    // The length is given explicitly, because without it the string would be cut at the first NUL
    // and the case would be lost.
    withNul.ReleaseBuffer(40);
    ASSERT_EQ(40, withNul.GetLength());
    ASSERT_TRUE(obj->InitKept(1, 1, withNul));
    EXPECT_STREQ("<Result Code='4'/>", obj->GetXML());
    EXPECT_EQ(4, obj->GetCode());
    EXPECT_FALSE(obj->InitKept(1, 1, CString()));
    // The refused empty string has left the code of the answer before it.
    EXPECT_EQ(4, obj->GetCode());
    obj->Release();
}

TEST_F(ResultTest, InitAgainReadsEachPartAfresh) {
    CComObject<CTSResult>* obj = nullptr;
    ASSERT_EQ(S_OK, CComObject<CTSResult>::CreateInstance(&obj));
    obj->AddRef();
    ASSERT_TRUE(obj->Init(1, 2, "<Result Code='5'><Error><ErrCode>E</ErrCode><Desc>D</Desc><ClientError>1</ClientError>"
                                "</Error><Data><ServerTime>t</ServerTime><Info/><Summary F0='s'/>"
                                "<Records><Record F0='a'/></Records></Data></Result>"));
    // The texts, the code, the summary and the records are read again; the
    // client-error mark only where the new answer has one.
    ASSERT_TRUE(obj->Init(3, 4, "<Result/>"));
    EXPECT_EQ(0, obj->GetCode());
    for (const char* text : {obj->GetErrCode(), obj->GetErrDesc(), obj->GetServerTime(), obj->GetInfo()})
        EXPECT_STREQ("", text);
    // The new answer has no Error block, so the mark from the first answer stays, while the texts
    // beside it have become empty.
    EXPECT_TRUE(obj->IsClientError());
    Ref<ITSResultRecord> none;
    EXPECT_FALSE(obj->GetSummary(&none));
    EXPECT_EQ(0, obj->GetRecordCount());
    // An explicit 0 does take the mark away.
    ASSERT_TRUE(obj->Init(3, 4, "<Result><Error><ClientError>0</ClientError></Error></Result>"));
    EXPECT_FALSE(obj->IsClientError());

    // A text that does not load: the command pair and the text are already
    // taken, everything else stays as the last good answer left it.
    ASSERT_TRUE(obj->Init(1, 1, "<Result Code='9'><Data><Records><Record F0='k'/></Records></Data></Result>"));
    QZLogClearCapture();
    EXPECT_FALSE(obj->Init(6, 7, "abc"));
    std::vector<std::string> expected = {"8:CTSResult::Init() LoadXML fail. "};
    EXPECT_EQ(expected, LoggedLines());
    // The pair and the text now belong to the refused answer while the code and the record belong
    // to the one before, so after a failed Init the parts no longer describe a single answer.
    int cmd = 0, sub = 0;
    obj->GetCmd(&cmd, &sub);
    EXPECT_EQ(6, cmd);
    EXPECT_EQ(7, sub);
    EXPECT_STREQ("abc", obj->GetXML());
    EXPECT_EQ(9, obj->GetCode());
    ASSERT_EQ(1, obj->GetRecordCount());
    obj->Release();
}

// The kept answer may itself be given again, loading or not.
TEST_F(ResultTest, InitFromItsOwnKeptAnswer) {
    CComObject<CTSResult>* obj = nullptr;
    ASSERT_EQ(S_OK, CComObject<CTSResult>::CreateInstance(&obj));
    obj->AddRef();
    const char good[] = "<Result Code='3'><Data><Records><Record F0='a&amp;b'/></Records></Data></Result>";
    ASSERT_TRUE(obj->Init(1, 1, good));
    // The argument points into the text the object itself keeps, so Init must not let go of the
    // old text before it has taken the new one.
    ASSERT_TRUE(obj->Init(2, 2, obj->GetXML()));
    EXPECT_STREQ(good, obj->GetXML());
    Ref<ITSResultRecord> rec;
    ASSERT_TRUE(obj->GetRecord(0, &rec));
    // Reading the same text again must not unescape it twice: the source has "a&amp;b", the field
    // "a&b".
    EXPECT_STREQ("a&b", rec->GetField(0));
    ASSERT_FALSE(obj->Init(3, 3, "<Result><Data><Records><Record F0='a' F0='b'/></Records></Data></Result>"));
    // Copied, because the next Init may replace the buffer this pointer leads to.
    std::string refused = obj->GetXML();
    EXPECT_FALSE(obj->Init(4, 4, obj->GetXML()));
    EXPECT_EQ(refused, obj->GetXML());
    // Both refusals keep the code of the last good answer, while the kept text is that of the
    // refused one.
    EXPECT_EQ(3, obj->GetCode());
    obj->Release();
}

// A long answer is kept as given however far its reading got: read apart,
// given up near its end, not loading at all, or read from another ANSI page.
TEST_F(ResultTest, ALongAnswerIsKeptAsGiven) {
    std::string records;
    // Past a megabyte, the length is found as the answer is read.
    for (int i = 0; i < 30000; ++i) records += "<Record F0='" + std::to_string(i) + "' F1='abcdefghij'/>";
    const std::string head = "<Result Code='1'><Data><Records>", tail = "</Records></Data></Result>";
    // The third case lacks the closing Result tag and so does not load, which leaves a fresh
    // object with no records. The last case cuts the list before record 100, which leaves records
    // 0 to 99.
    struct Case {
        // Only a label that names the case in a failure.
        const char* what;
        UINT page;
        std::string xml;
        bool loads;
        int records;
    } cases[] = {
        {"read apart", CP_UTF8, head + records + tail, true, 30000},
        {"given up near the end", CP_UTF8, head + records + "<Record F0='a&amp;b'/>" + tail, true, 30001},
        {"cut short", CP_UTF8, head + records + "</Records></Data>", false, 0},
        {"another page", 950, head + records + "<Record F0='\xA5\x78'/>" + tail, true, 30001},
        {"short, measured first", CP_UTF8, head + records.substr(0, records.find("<Record F0='100'")) + tail, true, 100},
    };
    // The code page is shared by the whole process, so it is put back at the end of the test.
    const UINT saved = GetACP();
    for (const Case& c : cases) {
        ASSERT_TRUE(QvSetACP(c.page)) << c.what;
        CComObject<CTSResult>* obj = nullptr;
        ASSERT_EQ(S_OK, CComObject<CTSResult>::CreateInstance(&obj));
        obj->AddRef();
        // Init answers a BOOL, which the comparison turns into a bool to match the table.
        EXPECT_EQ(c.loads, obj->Init(1, 1, c.xml.c_str()) != FALSE) << c.what;
        // Asked for from two threads at once, the text is joined once.
        const char* seen[2] = {};
        // The two threads write to different places of the array, and the join comes before either
        // is read.
        std::thread other([&] { seen[1] = obj->GetXML(); });
        seen[0] = obj->GetXML();
        other.join();
        // The text is compared by content here, and it also has to be complete for the answer that
        // did not load.
        EXPECT_EQ(c.xml, seen[0]) << c.what;
        // These are pointer comparisons: both threads and a later call have to get one and the
        // same buffer, not equal copies.
        EXPECT_EQ(seen[0], seen[1]) << c.what;
        EXPECT_EQ(seen[0], obj->GetXML()) << c.what;
        EXPECT_EQ(c.records, obj->GetRecordCount()) << c.what;
        obj->Release();
    }

    // A long answer's scan for characters past ASCII runs in blocks of 4 KB:
    // a character reference split across two still counts.
    ASSERT_TRUE(QvSetACP(950));
    std::string prefix = head + records + "<Record F0='";
    // The padding brings the length to 4095 past a multiple of 4096. With a remainder of 100, for
    // example, 3995 letters are added. The ampersand that follows is then the last byte of a block
    // and "#22823;" starts the next.
    prefix.append((4095 - prefix.size() % 4096) % 4096, 'x');
    ASSERT_EQ(4095u, prefix.size() % 4096);
    const std::string split = prefix + "&#22823;'/>" + tail;
    Ref<ITSResult> r;
    ASSERT_EQ(1, QVPCreateResult(1, 1, split.c_str(), &r));
    ASSERT_EQ(30001, r->GetRecordCount());
    Ref<ITSResultRecord> last;
    ASSERT_TRUE(r->GetRecord(30000, &last));
    const std::string value = last->GetField(0);
    // On page 950 the referenced character is the two bytes A4 6A. Only the end is compared, as
    // the padding letters come before it in the same field.
    EXPECT_EQ("\xA4\x6A", value.substr(value.size() - 2));
    // The kept text still has the reference as written, not the character it stands for.
    EXPECT_EQ(split, r->GetXML());
    QvSetACP(saved);
}

TEST_F(ResultTest, DetailCreationFailureIsLoggedAndSkipped) {
    CComObject<CTSResultRecord>* rec = nullptr;
    ASSERT_EQ(S_OK, CComObject<CTSResultRecord>::CreateInstance(&rec));
    rec->AddRef();
    CXmlDoc doc;
    ASSERT_TRUE(doc.LoadXML("<Record F0='r'><Detail F0='a'/><Detail F0='b'/></Record>"));
    // The first row, "a", cannot be created. The record still initialises, "b" takes index 0, and
    // the record's own field is read as usual.
    QvFailNextComAllocations(1);
    EXPECT_TRUE(rec->Init(doc.m_pRoot));
    QvFailNextComAllocations(0);
    std::vector<std::string> expected = {"8:CTSResultRecord::ParseDetail() Create detail fail."};
    EXPECT_EQ(expected, LoggedLines());
    ASSERT_EQ(1, rec->GetDetailCount());
    Ref<ITSResultRecordDetail> d;
    ASSERT_TRUE(rec->GetDetail(0, &d));
    EXPECT_STREQ("b", d->GetField(0));
    EXPECT_STREQ("r", rec->GetField(0));
    rec->Release();
}

TEST_F(ResultTest, QueryInterfaceAnswersItsOwnInterfaces) {
    ITSResult* r = Make("<Result><Data><Records><Record F0='a'><Detail/></Record></Records></Data></Result>");
    ASSERT_TRUE(r);
    void* p = reinterpret_cast<void*>(0x1);
    // A refused interface sets the pointer to null, unlike the Get calls of the result, which
    // leave it as it was.
    EXPECT_EQ(E_NOINTERFACE, r->QueryInterface(IID_ITSResultRecord, &p));
    EXPECT_EQ(nullptr, p);
    Ref<IUnknown> unk;
    ASSERT_EQ(S_OK, r->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unk)));
    Ref<ITSResultRecord> rec;
    ASSERT_TRUE(r->GetRecord(0, &rec));
    Ref<ITSResultRecord> again;
    // A granted interface comes with a reference, which the Ref gives back at the end of the test.
    ASSERT_EQ(S_OK, rec->QueryInterface(IID_ITSResultRecord, reinterpret_cast<void**>(&again)));
    Ref<ITSResultRecordDetail> d;
    ASSERT_TRUE(rec->GetDetail(0, &d));
    Ref<ITSResultRecordDetail> d2;
    ASSERT_EQ(S_OK, d->QueryInterface(IID_ITSResultRecordDetail, reinterpret_cast<void**>(&d2)));
}

TEST_F(ResultTest, MultibyteFieldsReadBackUnchanged) {
    // Kept so that the process-wide code page can be restored after the loop.
    UINT saved = GetACP();
    struct Page {
        UINT cp;
        // The value is written in the bytes of its page. On page 950 the second byte of a
        // character can lie in the ASCII range, like the 5C at the end here, so characters must
        // not be read byte by byte.
        std::string value;
    } pages[] = {{CP_UTF8, "\xE5\x8F\xB0\xE7\xA9\x8D\xE9\x9B\xBB"}, {950, "\xA5\x78\xBF\x6E\xB9\x71\xB3\x5C"}};
    for (const Page& p : pages) {
        ASSERT_TRUE(QvSetACP(p.cp)) << p.cp;
        // The same value goes into an element text, an attribute of the info, a record field and a
        // detail field, which are then read by different calls.
        std::string xml = "<Result><Error><Desc>" + p.value + "</Desc></Error><Data><Info><D v='" + p.value +
                          "'/></Info><Records><Record F0='" + p.value + "'><Detail F1='" + p.value +
                          "'/></Record></Records></Data></Result>";
        Ref<ITSResult> r;
        ASSERT_EQ(1, QVPCreateResult(1, 1, xml.c_str(), &r)) << p.cp;
        EXPECT_EQ(p.value, r->GetErrDesc()) << p.cp;
        // The exact form of the info, with double quotes in place of the source's single ones, is
        // compared only where this constant says so.
        if (kXmlTextAsRead) {
            EXPECT_EQ("<Info><D v=\"" + p.value + "\"/></Info>", r->GetInfo()) << p.cp;
        }
        Ref<ITSResultRecord> rec;
        ASSERT_TRUE(r->GetRecord(0, &rec));
        EXPECT_EQ(p.value, rec->GetField(0)) << p.cp;
        Ref<ITSResultRecordDetail> d;
        ASSERT_TRUE(rec->GetDetail(0, &d));
        EXPECT_EQ(p.value, d->GetField(1)) << p.cp;
        // The kept answer has to match byte for byte on either page.
        EXPECT_EQ(xml, r->GetXML());
    }
    QvSetACP(saved);
}

}  // namespace

namespace {

// What a result holds, as text, to compare two reads of one answer.
std::string Dump(ITSResult* r) {
    // The indexes include an invalid one, both sides of the record's 32 places, both sides of the
    // 50 fields in a run, and numbers far beyond the table.
    const int fields[] = {-1, 0, 1, 2, 3, 9, 10, 31, 32, 49, 50, 100, 300, 999, 2000000000, 2147483647};
    // A missing field is put as a dash and an empty one as two quotes, so the two stay distinct in
    // the comparison.
    auto put = [&](std::string& out, const char* v) { out += v ? "'" + std::string(v) + "'" : std::string("-"); };
    std::string out = std::to_string(r->GetCode()) + "/" + std::to_string(r->GetRecordCount());
    for (int i = 0; i < r->GetRecordCount(); ++i) {
        Ref<ITSResultRecord> rec;
        // A failed read ends the text with a note, so it shows in the comparison instead of being
        // passed over.
        if (!r->GetRecord(i, &rec)) return out + " no record";
        out += "\n";
        for (int f : fields) put(out, rec->GetField(f));
        for (int d = 0; d < rec->GetDetailCount(); ++d) {
            Ref<ITSResultRecordDetail> row;
            if (!rec->GetDetail(d, &row)) return out + " no row";
            out += " |";
            for (int f : fields) put(out, row->GetField(f));
        }
    }
    return out;
}

// A comment in the records' content makes the loader build them into the
// tree: the same records come out of either road (refusals are above).
TEST_F(ResultTest, RecordsReadStraightFromTheTextReadAsFromTheTree) {
    std::string wide = "<Record";
    // The same wide record as in the field test above, so the in-object places, the table and the
    // sorted list are all filled by both ways of reading.
    for (int f = 0; f < 50; ++f) wide += " F" + std::to_string(f) + "='v" + std::to_string(f) + "'";
    wide += " F100='h' F999='x' F2000000000='far' F2147483647='max' F2147483648='over' F01='lead'>"
            "<Detail F9='nine' F3='three' F300='s'/></Record>";
    std::string rows = "<Record F0='r'>";
    for (int d = 0; d < 9; ++d) rows += "<Detail F0='d" + std::to_string(d) + "'/>";
    rows += "</Record>";
    const std::string bodies[] = {
        "",
        "<Record F0='A' F2='7' F3='' F10='ten' F1x='no'><F0/><Detail F0='d0'><Detail F0='nested'/></Detail>"
        "<Other/><Detail F0='d1' F1='-3'/><Detail F0='d2'/></Record>\n\t<Note F0='not a record'/>"
        "<Record F0=\"x'42\" F1='2147483648' F2 = '-99999999999'/>",
        "<Record F2='a' F1='b' X='x' F10='c' F01='d'/><Record F0='\xE5\x8F\xB0'/>",
        wide,
        rows,
    };
    CComObject<CTSResult>* obj = nullptr;
    ASSERT_EQ(S_OK, CComObject<CTSResult>::CreateInstance(&obj));
    obj->AddRef();
    // Wraps the records in a full answer, loads it into the shared object and gives back all that
    // can be seen of it, log lines included. The second Data carries a record that must not appear
    // from either way of reading.
    auto read = [&](const std::string& records) {
        const std::string xml = "<Result Code='3'><Data><ServerTime>t</ServerTime><Records n='1'>" + records +
                                "</Records></Data><Data><Records><Record F0='later'/></Records></Data></Result>";
        // Emptied so that the returned text holds only the lines of this one load.
        QZLogClearCapture();
        const bool ok = obj->Init(1, 1, xml.c_str());
        std::string out = (ok ? Dump(obj) : std::string("refused")) + "\n";
        for (const std::string& line : LoggedLines()) out += line + "\n";
        // Drops the records, so the next load starts with none left over from this one.
        obj->Clear();
        return out;
    };
    // The appended comment sends the first reading through the tree, and the plain body may be
    // read straight from the text. Both have to give the same description.
    for (const std::string& body : bodies) EXPECT_EQ(read(body + "<!-- in the tree -->"), read(body)) << body;
    obj->Release();
}

}  // namespace
