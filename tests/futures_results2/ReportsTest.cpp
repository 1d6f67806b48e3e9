// The two reports and the privilege: the texts of the Info element's Data
// nodes, whatever the answer's code (and, for the privilege, its pair).
#include <string>
#include <vector>

#include "futures_results2/FuturesKit.h"

namespace qvfut2 {
namespace {

using Strings = std::vector<std::string>;

// Three Data nodes, the second with child elements, and a node of another name.
const char* kInfo = "<Info><Data>one</Data><Data>t<b>w<i>o</i></b>!</Data><Other>x</Other><Data>three</Data></Info>";

// Checks the classes that hand out texts from an XML fragment instead of parsed records. The two
// reports run through a shared table: Texts calls the export and collects the records, and the
// tests compare texts and log lines. The privilege holds one record rather than a list, so
// Privilege turns its result into a string that also shows a refusal or a missing text. The
// reports check the pair but not the code; the privilege checks neither.
class FuturesReports : public FuturesTest {};

struct ReportCase {
    const char* cls;
    const char* exp;
    int sub;
    int (*call)(ITSResult*, Strings&);  // 1 and the texts, or 0
};

template <class Itf>
int Texts(int (*fn)(ITSResult*, Itf**), ITSResult* r, Strings& out) {
    Ref<Itf> p;
    if (!fn(r, &p)) return 0;
    // Both ends are probed whenever an export succeeds, so the cases without Data nodes also cover
    // GetRecord(0) on an empty list.
    EXPECT_FALSE(p->GetRecord(-1));
    EXPECT_FALSE(p->GetRecord(p->GetCount()));
    for (int i = 0; i < p->GetCount(); ++i) {
        const QVP_TFX_INFODATA_REC* rec = p->GetRecord(i);
        // A std::string can't be made from a null pointer, and the marker keeps a null text apart
        // from an empty one.
        out.push_back(rec->pszText ? rec->pszText : "(null)");
    }
    return 1;
}

const ReportCase kReports[] = {
    {"CResultTFXQueryReport", "QVPResult_TFXQueryReport", 12,
     [](ITSResult* r, Strings& out) { return Texts(QVPResult_TFXQueryReport, r, out); }},
    {"CResultTFXQueryReport2", "QVPResult_TFXQueryReport2", 42,
     [](ITSResult* r, Strings& out) { return Texts(QVPResult_TFXQueryReport2, r, out); }},
};

TEST_F(FuturesReports, OneRecordPerDataNodeInDocumentOrder) {
    for (const ReportCase& c : kReports) {
        SCOPED_TRACE(c.cls);
        for (int code : {0, 5}) {
            Strings texts;
            QZLogClearCapture();
            EXPECT_EQ(c.call(Result(c.sub, Answer({}, kInfo, nullptr, code)), texts), 1);
            // Text inside child elements is joined in document order: t, w, o and ! make "two!".
            // The Other node is skipped, and codes 0 and 5 give the same result.
            EXPECT_EQ(texts, (Strings{"one", "two!", "three"}));
            EXPECT_TRUE(Lines().empty());
        }
    }
}

TEST_F(FuturesReports, InfoThatIsMissingMalformedOrWithoutData) {
    // Input that can't be loaded as XML fails the call, while well-formed XML with nothing to
    // collect succeeds with an empty list. A Data node counts only under Info: the one under Other
    // is ignored.
    const struct {
        const char* info;  // nullptr: GetInfo gives NULL
        int ok;
        bool loadFails;
    } cases[] = {
        {"", 0, true},
        {nullptr, 0, true},
        {"<Info><Data>x</Info>", 0, true},
        {"<Info/>", 1, false},
        {"<Info><Row>x</Row></Info>", 1, false},
        {"<Other><Data>x</Data></Other>", 1, false},
    };
    for (const ReportCase& c : kReports) {
        for (const auto& k : cases) {
            SCOPED_TRACE(std::string(c.cls) + " " + (k.info ? k.info : "(null)"));
            qvres2::HostResult r(Result(c.sub, Answer({})));
            // With ownInfo set, info replaces what the wrapped answer would give, NULL included.
            r.ownInfo = true;
            r.info = k.info;
            Strings texts;
            QZLogClearCapture();
            EXPECT_EQ(c.call(&r, texts), k.ok);
            EXPECT_TRUE(texts.empty());
            if (k.loadFails) {
                EXPECT_EQ(Lines(),
                          (Strings{std::string(c.cls) + "::Init() Load Info fail.", InitFailLine(c.exp, c.cls)}));
            } else {
                EXPECT_TRUE(Lines().empty());
            }
        }
    }
}

TEST_F(FuturesReports, AForeignPairIsRefused) {
    for (const ReportCase& c : kReports) {
        SCOPED_TRACE(c.cls);
        // Each report is offered the other's SubCmd first: the same Info is good for both, so the
        // pair is the one thing that can refuse it.
        for (ITSResult* r : {Result(c.sub == 12 ? 42 : 12, Answer({}, kInfo)), Result(c.sub, Answer({}, kInfo), 2)}) {
            Strings texts;
            QZLogClearCapture();
            EXPECT_EQ(c.call(r, texts), 0);
            EXPECT_EQ(Lines(), (Strings{std::string(c.cls) + "::Init() Invalid CmdID.", InitFailLine(c.exp, c.cls)}));
        }
    }
}

// The text of the privilege, or "(null)"; "(refused)" when the export gave 0.
std::string Privilege(ITSResult* r) {
    Ref<ITSResultTFXQueryPrivilege> p;
    if (!QVPResult_TFXQueryPrivilege(r, &p)) return "(refused)";
    const QVP_TFX_INFODATA_REC* rec = p->GetData();
    // A second call must return the same record, not a new one.
    EXPECT_EQ(rec, p->GetData());
    return rec && rec->pszText ? rec->pszText : "(null)";
}

TEST_F(FuturesReports, ThePrivilegeKeepsTheLastNodeOfAnyAnswer) {
    // The pair it is sent as, another group's pair, and a failed code.
    EXPECT_EQ(Privilege(Result(8, Answer({}, kInfo))), "three");
    EXPECT_EQ(Privilege(Result(5, Answer({}, kInfo), 2)), "three");
    EXPECT_EQ(Privilege(Result(8, Answer({}, kInfo, nullptr, 3))), "three");
    // Having no Data node is no failure for the privilege either: the export succeeds and the text
    // is missing.
    EXPECT_EQ(Privilege(Result(8, Answer({}, "<Info/>"))), "(null)");
    EXPECT_TRUE(Lines().empty());
    QZLogClearCapture();
    EXPECT_EQ(Privilege(Result(8, Answer({}))), "(refused)");
    EXPECT_EQ(Lines(), (Strings{"CResultTFXQueryPrivilege::Init() Load Info fail.",
                                InitFailLine("QVPResult_TFXQueryPrivilege", "CResultTFXQueryPrivilege")}));
}

TEST_F(FuturesReports, SlotOrder) {
    using CountFn = int(STDMETHODCALLTYPE*)(void*);
    using RecordFn = const QVP_TFX_INFODATA_REC*(STDMETHODCALLTYPE*)(void*, int);
    using DataFn = const QVP_TFX_INFODATA_REC*(STDMETHODCALLTYPE*)(void*);
    ITSResultTFXQueryReport* report = nullptr;
    ITSResultTFXQueryReport2* report2 = nullptr;
    ASSERT_EQ(QVPResult_TFXQueryReport(Result(12, Answer({}, kInfo)), &report), 1);
    ASSERT_EQ(QVPResult_TFXQueryReport2(Result(42, Answer({}, kInfo)), &report2), 1);
    for (IUnknown* p : {static_cast<IUnknown*>(report), static_cast<IUnknown*>(report2)}) {
        void** slots = *reinterpret_cast<void***>(p);
        EXPECT_EQ(reinterpret_cast<CountFn>(slots[3])(p), 3);
        EXPECT_STREQ(reinterpret_cast<RecordFn>(slots[4])(p, 2)->pszText, "three");
        p->Release();
    }
    ITSResultTFXQueryPrivilege* privilege = nullptr;
    ASSERT_EQ(QVPResult_TFXQueryPrivilege(Result(8, Answer({}, kInfo)), &privilege), 1);
    // With a single record there is no count: slot 3 is GetData itself, which takes no index.
    void** slots = *reinterpret_cast<void***>(privilege);
    EXPECT_STREQ(reinterpret_cast<DataFn>(slots[3])(privilege)->pszText, "three");
    privilege->Release();
}

}  // namespace
}  // namespace qvfut2
