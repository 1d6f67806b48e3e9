// The 45 futures result exports over one table: accepted pairs, neighbours,
// failed codes, answers without records, null arguments, references, and the
// rows whose classes come later.
#include <string>
#include <vector>

#include "FuturesResultKit.h"
#include "platform/com/com.h"

using namespace qvfut;

namespace {

using Call = int (*)(ITSResult*, void**);
// Gives exports with different interface types one signature, so that a single table can hold
// them. The export is a template argument, which makes each instance an ordinary function whose
// address fits Call.
template <class Itf, int (*F)(ITSResult*, Itf**)>
int Plain(ITSResult* r, void** out) {
    return F(r, reinterpret_cast<Itf**>(out));
}
// The same adapter for exports that take a filter as well; it passes null, so the table tests run
// them unfiltered.
template <class Itf, int (*F)(ITSResult*, Itf**, QVP_FILTER_INFO*)>
int Filtered(ITSResult* r, void** out) {
    return F(r, reinterpret_cast<Itf**>(out), nullptr);
}
// Expands to two initialisers, the quoted name and the adapter. Both come from one token, so the
// name expected in a log line cannot drift from the function called.
#define P(name, itf) #name, Plain < itf, name>
#define F(name, itf) #name, Filtered < itf, name>

// Single and List differ on an answer without records: the first refuses it, the second gives an
// empty list. Later rows only have their references checked.
enum Kind { Single, List, Later };
// One export with what it must accept. The tests use the first entry of subs as the sample command
// and start the search for a refused one after the last entry, so subs must not be empty.
struct Row {
    const char* name;
    Call call;
    Kind kind;
    std::vector<int> subs;  // every SubCmd the class accepts under Cmd 4
    // Stays empty for Later rows, which are skipped before an expected line is built from it.
    const char* cls = "";
};

// clang-format off
const Row kRows[] = {
    {P(QVPResult_TFXChangeOrder, ITSResultTFXOrder), Single, {1, 2, 48}, "CResultTFXOrder"},
    {P(QVPResult_TFXChangeOrderPrice, ITSResultTFXOrder), Single, {1, 2, 48}, "CResultTFXOrder"},
    {P(QVPResult_TFXClosedPos, ITSResultTFXClosedPos), Single, {54}, "CResultTFXClosedPos"},
    {P(QVPResult_TFXComOrder, ITSResultTFXComOrder), Single, {50}, "CResultTFXComOrder"},
    {P(QVPResult_TFXCoverCall, ITSResultTFXCoverCall), Later, {24}},
    {P(QVPResult_TFXDelMultiOrder, ITSResultTFXMultiOrder), List, {10, 11}, "CResultTFXMultiOrder"},
    {P(QVPResult_TFXDeposit, ITSResultTFXDeposit), Later, {49}},
    {P(QVPResult_TFXHisPrivilege, ITSResultTFXHisPrivilege), List, {22}, "CResultTFXHisPrivilege"},
    {P(QVPResult_TFXIExecute, ITSResultIExecute), Single, {38}, "CResultIExe"},
    {P(QVPResult_TFXIMultiCancelOrder, ITSResultIMultiCancelOrder), List, {40}, "CResultIMultiCancelOrder"},
    {P(QVPResult_TFXIOrder, ITSResultTFXIOrder), Single, {32}, "CResultTFXIOrder"},
    {P(QVPResult_TFXIOrderCancel, ITSResultIOrderCancel), Single, {39}, "CResultIOrderCancel"},
    {P(QVPResult_TFXMarginpress, ITSResultTFXMarginpress), Later, {23}},
    {P(QVPResult_TFXNewMultiOrder, ITSResultTFXMultiOrder), List, {10, 11}, "CResultTFXMultiOrder"},
    {P(QVPResult_TFXNewOrder, ITSResultTFXOrder), Single, {1, 2, 48}, "CResultTFXOrder"},
    {P(QVPResult_TFXPayBankAccount, ITSResultTFXPayBankAccount), Later, {35}},
    {P(QVPResult_TFXPositionSum, ITSResultTFXPositionSum), Later, {51}},
    {F(QVPResult_TFXQueryAll, ITSResultTFXQueryOrder), List, {3, 15, 44}, "CResultTFXQueryOrder"},
    {P(QVPResult_TFXQueryClosedOI, ITSResultTFXQueryClosedOI), Later, {20}},
    {P(QVPResult_TFXQueryClosedOIDetail, ITSResultTFXQueryClosedOI), Later, {21}},
    {P(QVPResult_TFXQueryHisMatch, ITSResultTFXHisMatch), List, {6}, "CResultTFXHisMatch"},
    {P(QVPResult_TFXQueryHisOrder2, ITSResultTFXHisOrder2), List, {36}, "CResultTFXHisOrder2"},
    {P(QVPResult_TFXQueryHisOrder, ITSResultTFXHisOrder), List, {5}, "CResultTFXHisOrder"},
    {P(QVPResult_TFXQueryHisOrderDetail, ITSResultTFXQueryHisOrderDetail), List, {37}, "CResultTFXQueryHisOrderDetail"},
    {P(QVPResult_TFXQueryHisWithdraw, ITSResultTFXQueryHisWithdraw), Later, {28}},
    {P(QVPResult_TFXQueryIAll, ITSResultTFXQueryIOrder), List, {33, 34}, "CResultTFXQueryIOrder"},
    {P(QVPResult_TFXQueryIOrder, ITSResultTFXQueryIOrder), List, {33, 34}, "CResultTFXQueryIOrder"},
    {P(QVPResult_TFXQueryMargin, ITSResultTFXQueryMargin), Later, {41}},
    {F(QVPResult_TFXQueryMatch, ITSResultTFXQueryMatch), List, {4}, "CResultTFXQueryMatch"},
    {P(QVPResult_TFXQueryMyOI, ITSResultTFXQueryMyOI), Later, {26}},
    {F(QVPResult_TFXQueryOI2, ITSResultTFXQueryOI), Later, {43}},
    {F(QVPResult_TFXQueryOI, ITSResultTFXQueryOI), Later, {7, 47, 52}},
    {P(QVPResult_TFXQueryOrder, ITSResultTFXQueryOrder), List, {3, 15, 44}, "CResultTFXQueryOrder"},
    {P(QVPResult_TFXQueryOrderByTDate, ITSResultTFXQueryOrder), List, {3, 15, 44}, "CResultTFXQueryOrder"},
    {P(QVPResult_TFXQueryOrderDetail, ITSResultTFXQueryOrderDetail), List, {16, 17, 45, 46},
     "CResultTFXQueryOrderDetail"},
    {P(QVPResult_TFXQueryOrderDetailByTDate, ITSResultTFXQueryOrderDetail), List, {16, 17, 45, 46},
     "CResultTFXQueryOrderDetail"},
    {P(QVPResult_TFXQueryPrivilege, ITSResultTFXQueryPrivilege), Later, {8}},
    {P(QVPResult_TFXQueryReport2, ITSResultTFXQueryReport2), Later, {42}},
    {P(QVPResult_TFXQueryReport, ITSResultTFXQueryReport), Later, {12}},
    {P(QVPResult_TFXQueryTrans, ITSResultTFXQueryTrans), Later, {27}},
    {P(QVPResult_TFXQueryWithdraw, ITSResultTFXQueryWithdraw), Later, {9}},
    {P(QVPResult_TFXWithdraw, ITSResultTFXWithdraw), Single, {13}, "CResultTFXWithdraw"},
    {P(QVPResult_TFXWithdrawAmount, ITSResultTFXWithdrawAmount), Later, {25}},
    {P(QVPResult_TFXWithdrawBankAccount, ITSResultTFXWithdrawBankAccount), Later, {29}},
    {P(QVPResult_TFXWithdrawCancel, ITSResultTFXWithdrawCancel), Single, {14}, "CResultTFXWithdrawCancel"},
};
// clang-format on
#undef P
#undef F

// One record every built class parses: dates in F0, F2, F3 and F32, a symbol in F5.
const Rec kAnyRecord{{{0, "20240105"}, {2, "20240105"}, {3, "20240105"}, {5, "TXFA4"}, {32, "20240105"}}};

// Never dereferenced; an out argument still equal to it shows that the export wrote nothing.
void* const kUntouched = reinterpret_cast<void*>(0x42);

bool Accepts(const Row& row, int sub) { return std::find(row.subs.begin(), row.subs.end(), sub) != row.subs.end(); }

class FuturesExports : public FuturesResultTest {};

// Catches a row lost from or added to the table, which the loops below would pass over in silence.
TEST_F(FuturesExports, FortyFiveRows) { EXPECT_EQ(std::size(kRows), 45u); }

TEST_F(FuturesExports, AcceptedPairsGiveOneReferenceAndTheirNeighboursNothing) {
    // Compared again after the last row: an object or answer left alive anywhere in the loop would
    // keep the count above this value.
    const LONG locks = QvModuleLockCount();
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        for (int sub : row.subs) {
            ITSResult* r = Answer(4, sub, {kAnyRecord});
            // Taken after the answer exists, so that only what the export itself creates can move
            // the count away from it.
            const LONG withAnswer = QvModuleLockCount();
            void* out = kUntouched;
            QZLogClearCapture();
            if (row.kind == Later) {
                // Built with the position, money and report results and tested with them
                // (tests/futures_results2): only the references are looked at here.
                if (row.call(r, &out)) static_cast<IUnknown*>(out)->Release();
                EXPECT_EQ(QvModuleLockCount(), withAnswer);
            } else {
                // Must be an ASSERT: after a failure out still holds the marker, and the Release
                // below would call through it.
                ASSERT_EQ(row.call(r, &out), 1) << sub << "\n" << qvframe::Joined();
                // A return of 0 means that the export handed over exactly one reference. The cast
                // from void* works because a COM interface begins with the methods of IUnknown.
                EXPECT_EQ(static_cast<IUnknown*>(out)->Release(), 0u);
            }
            r->Release();
        }
        // Without a class name the two expected lines cannot be built, so these rows stop here.
        if (row.kind == Later) continue;
        // Neighbours: the same SubCmd under Cmd 2, and the next SubCmd not accepted.
        int next = row.subs.back() + 1;
        while (Accepts(row, next)) ++next;
        // For QVPResult_TFXNewOrder, which accepts 1, 2 and 48, the pairs are 2/1 and 4/49. The
        // second belongs to the QVPResult_TFXDeposit row, so a class must also refuse commands
        // that are valid for another one.
        for (auto [cmd, sub] : {std::pair{2, row.subs[0]}, std::pair{4, next}}) {
            ITSResult* r = Answer(cmd, sub, {kAnyRecord});
            void* out = kUntouched;
            QZLogClearCapture();
            EXPECT_EQ(row.call(r, &out), 0) << cmd << "/" << sub;
            EXPECT_EQ(out, kUntouched);
            // Order matters: the class logs its reason first, then the export logs that Init
            // failed.
            EXPECT_EQ(Lines(), (std::vector<std::string>{
                                   std::string("8:") + row.cls + "::Init() Invalid CmdID.",
                                   std::string("8:") + row.name + "() " + row.cls + "::Init() Fail.  hr=00000000 "}));
            r->Release();
        }
    }
    EXPECT_EQ(QvModuleLockCount(), locks);
}

TEST_F(FuturesExports, FailedCodesEmptyAnswersAndNullArguments) {
    const LONG locks = QvModuleLockCount();
    for (const Row& row : kRows) {
        if (row.kind == Later) continue;
        SCOPED_TRACE(row.name);
        const std::string initFail = std::string("8:") + row.name + "() " + row.cls + "::Init() Fail.  hr=00000000 ";
        // The pair and the record are both good, so the result code 1 is the only reason to fail.
        ITSResult* failed = Answer(4, row.subs[0], {kAnyRecord}, 1);
        void* out = kUntouched;
        QZLogClearCapture();
        EXPECT_EQ(row.call(failed, &out), 0);
        EXPECT_EQ(out, kUntouched);
        EXPECT_EQ(Lines(),
                  (std::vector<std::string>{std::string("8:") + row.cls + "::Init() Result was failed.", initFail}));

        // The same accepted pair with code 0 but no records, which separates the two kinds.
        ITSResult* empty = Answer(4, row.subs[0], {});
        QZLogClearCapture();
        // The single record reads index 0 and so needs at least one record; a list has nothing to
        // read and succeeds without a line.
        if (row.kind == Single) {
            EXPECT_EQ(row.call(empty, &out), 0);
            EXPECT_EQ(Lines(),
                      (std::vector<std::string>{std::string("8:") + row.cls + "::Init() RecordCount < 1.", initFail}));
        } else {
            ASSERT_EQ(row.call(empty, &out), 1);
            EXPECT_EQ(Lines(), std::vector<std::string>{});
            EXPECT_EQ(static_cast<IUnknown*>(out)->Release(), 0u);
            // out held the list that was just released; the marker goes back so that the
            // null-argument check below compares a known value.
            out = kUntouched;
        }
        QZLogClearCapture();
        EXPECT_EQ(row.call(nullptr, &out), 0);
        // A failed answer would add a line if it were looked at. The empty log therefore shows
        // that the null out argument is turned away before the answer is examined.
        EXPECT_EQ(row.call(failed, nullptr), 0);
        EXPECT_EQ(out, kUntouched);
        EXPECT_EQ(Lines(), std::vector<std::string>{});
        failed->Release();
        empty->Release();
    }
    // Refused calls must not leave a half-built object behind: the count is back where it began
    // after every row.
    EXPECT_EQ(QvModuleLockCount(), locks);
}

// The shared IIDs: each object answers its own interface for them, and nothing it does not implement.
TEST_F(FuturesExports, SharedIIDs) {
    // Two interfaces under one IID mean that QueryInterface cannot tell them apart. A caller has
    // to know from the export it used which of the two it holds.
    EXPECT_TRUE(IsEqualGUID(IID_ITSResultTFXOrder, IID_ITSResultTFXIOrder));
    EXPECT_TRUE(IsEqualGUID(IID_ITSResultTFXQueryOrder, IID_ITSResultTFXQueryIOrder));
    ITSResult* r = Answer(4, 32, {kAnyRecord});
    ITSResultTFXIOrder* io = nullptr;
    ASSERT_EQ(QVPResult_TFXIOrder(r, &io), 1);
    void* got = nullptr;
    // The order's IID is asked of an odd-lot object, which answers with itself; the result must be
    // used as ITSResultTFXIOrder and not as ITSResultTFXOrder.
    EXPECT_EQ(io->QueryInterface(IID_ITSResultTFXOrder, &got), S_OK);
    EXPECT_EQ(got, io);
    // A successful QueryInterface added a reference, which has to be given back before the final
    // count is checked.
    static_cast<IUnknown*>(got)->Release();
    EXPECT_EQ(io->QueryInterface(IID_ITSResult, &got), E_NOINTERFACE);
    // Reaching 0 shows that the refused query for IID_ITSResult took no reference.
    EXPECT_EQ(io->Release(), 0u);
    r->Release();
}

}  // namespace
