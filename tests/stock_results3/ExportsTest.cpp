// The twelve result exports of the details, histories and match lists: null
// arguments, a failed code, another pair and an empty answer, over one table.
#include <string>
#include <vector>

#include "Stock3Kit.h"

using namespace qvstock3;

namespace {

// Runs twelve result exports through the same refusals and through an empty answer, and checks the
// return, the count and the exact log lines. Call and CallFiltered hide the differing interface
// types and the extra filter argument behind one signature, so that kRows can list every export
// with its class and commands. Both release the list before returning, and only the count
// survives, with -1 when no list came back. The test compares the module lock count before and
// after the whole table, so an object left behind by any row shows up at the end.
template <class Itf, int (*Export)(ITSResult*, Itf**)>
int Call(ITSResult* r, bool nullOut, int* count) {
    Itf* p = nullptr;
    int ok = Export(r, nullOut ? nullptr : &p);
    *count = p ? p->GetCount() : -1;
    if (p) p->Release();
    return ok;
}
template <class Itf, int (*Export)(ITSResult*, Itf**, QVP_FILTER_INFO*)>
int CallFiltered(ITSResult* r, bool nullOut, int* count) {
    // A zeroed filter has empty keys and so holds nothing back; it stands in for a real one just
    // to fill the argument.
    QVP_FILTER_INFO f{};
    Itf* p = nullptr;
    int ok = Export(r, nullOut ? nullptr : &p, &f);
    *count = p ? p->GetCount() : -1;
    if (p) p->Release();
    return ok;
}

struct ExportRow {
    const char* exp;
    const char* cls;
    // The first entry also serves the null-output and failed-code checks, so the list must not be
    // empty.
    std::vector<int> subs;  // every accepted SubCmd of command group 2
    int (*call)(ITSResult*, bool, int*);
};

// The first two exports share a class and its commands. Their class log lines are equal, and only
// the line naming the export tells them apart.
const ExportRow kRows[] = {
    {"QVPResult_QueryOrderDetail", "CResultQueryOrderDetail", {14, 15, 47, 48},
     Call<ITSResultQueryOrderDetail, QVPResult_QueryOrderDetail>},
    {"QVPResult_QueryOrderDetailByTDate", "CResultQueryOrderDetail", {14, 15, 47, 48},
     Call<ITSResultQueryOrderDetail, QVPResult_QueryOrderDetailByTDate>},
    {"QVPResult_QueryHisOrderDetail", "CResultQueryHisOrderDetail", {34},
     Call<ITSResultQueryHisOrderDetail, QVPResult_QueryHisOrderDetail>},
    {"QVPResult_QuerySAOrderDetail", "CResultQuerySAOrderDetail", {57},
     Call<ITSResultQuerySAOrderDetail, QVPResult_QuerySAOrderDetail>},
    {"QVPResult_QuerySAHisOrderDetail", "CResultQuerySAHisOrderDetail", {59},
     Call<ITSResultQuerySAHisOrderDetail, QVPResult_QuerySAHisOrderDetail>},
    {"QVPResult_QuerySAHisOrder", "CResultQuerySAHisOrder", {60},
     Call<ITSResultQuerySAHisOrder, QVPResult_QuerySAHisOrder>},
    {"QVPResult_QueryHisOrder", "CResultHisOrder", {8}, Call<ITSResultHisOrder, QVPResult_QueryHisOrder>},
    {"QVPResult_QueryHisOrder2", "CResultHisOrder2", {33},
     CallFiltered<ITSResultHisOrder2, QVPResult_QueryHisOrder2>},
    {"QVPResult_QueryMatch", "CResultQueryMatch", {4}, CallFiltered<ITSResultQueryMatch, QVPResult_QueryMatch>},
    {"QVPResult_QueryMatchSum", "CResultQueryMatchSum", {53},
     Call<ITSResultQueryMatchSum, QVPResult_QueryMatchSum>},
    {"QVPResult_QueryHisMatch", "CResultHisMatch", {9}, CallFiltered<ITSResultHisMatch, QVPResult_QueryHisMatch>},
    {"QVPResult_QueryHisMatch2", "CResultHisMatch2", {42},
     CallFiltered<ITSResultHisMatch2, QVPResult_QueryHisMatch2>},
};

class Exports : public Stock3Test {};

TEST_F(Exports, RefusalsAndEmptyAnswers) {
    const LONG locks = QvModuleLockCount();
    for (const ExportRow& e : kRows) {
        SCOPED_TRACE(e.exp);
        // The second line of a refusal, written under the export's name after the class has logged
        // its own reason.
        const std::string initFail = std::string("8:") + e.exp + "() " + e.cls + "::Init() Fail.  hr=00000000 ";
        int count = 0;
        QZLogClearCapture();
        EXPECT_EQ(e.call(nullptr, false, &count), 0);
        ITSResult* ok = Answer(2, e.subs[0], {});
        // The answer is a good one, so the 0 comes from the missing output pointer alone. Neither
        // of the two null cases may log.
        EXPECT_EQ(e.call(ok, true, &count), 0);
        EXPECT_TRUE(Lines().empty());
        for (int sub : e.subs) {
            ITSResult* r = Answer(2, sub, {});
            // An empty answer is a success with an empty list, for every command the class
            // accepts.
            EXPECT_EQ(e.call(r, false, &count), 1) << sub;
            EXPECT_EQ(count, 0);
            r->Release();
        }
        EXPECT_TRUE(Lines().empty());
        // The last argument makes the answer carry a failed code; its pair is still valid, so the
        // log names the failure and not the command.
        ITSResult* failed = Answer(2, e.subs[0], {}, 1);
        EXPECT_EQ(e.call(failed, false, &count), 0);
        EXPECT_EQ(Lines(), (std::vector<std::string>{std::string("8:") + e.cls + "::Init() Result was failed.", initFail}));
        // Without this the two lines of the failed answer would be counted with those of the next
        // check.
        QZLogClearCapture();
        // Command 3 appears in no row of the table, so it is a foreign pair for each class.
        ITSResult* other = Answer(2, 3, {});
        EXPECT_EQ(e.call(other, false, &count), 0);
        EXPECT_EQ(Lines(), (std::vector<std::string>{std::string("8:") + e.cls + "::Init() Invalid CmdID.", initFail}));
        for (ITSResult* r : {ok, failed, other}) r->Release();
    }
    EXPECT_EQ(QvModuleLockCount(), locks);
}

}  // namespace
