// The request frame's choice rows, Ex rows of any kind, the dateless order
// key and ExecDelayTime from a record field, through the captured document.
#include <cstring>
#include <string>

#include "core/model/CodeMaps.h"
#include "core/model/ServiceFrame.h"
#include "request/RequestTestUtil.h"

namespace {

struct ChoiceRec {
    int nFlag;
    int nKind;
    char szSym[20];
    char szOID[8];
    char szNo[8];
    int nDelay;
    int bUseCache;
};

// P and Ex parameters are numbered apart, so index 0 to 2 occurs in both groups. INT_OR writes its
// text when the member equals the given number and the mapped value otherwise: kind 8 gives an
// empty P1, kind 6 gives 1, kind 9 gives -1. Ex2 maps the same member without that exception, so
// kind 8 gives 0 there.
const QvParamRow kChoiceRows[] = {
    QV_PARAM_CHOICE(0, ChoiceRec, nFlag, 1, "B", "S"),
    QV_PARAM_INT_OR(1, ChoiceRec, nKind, 8, "", MapOrderKind),
    QV_PARAM_KEY(2, ChoiceRec, szOID, szNo),
    QV_EX_CHOICE(0, ChoiceRec, nFlag, 1, "YES", "NO"),
    QvEx(QV_PARAM_SYMBOL(1, ChoiceRec, szSym, QvSymbolRule::HostText, nullptr)),
    QvEx(QV_PARAM_MAP(2, ChoiceRec, nKind, MapOrderKind)),
};

// The two offsets tell the frame where in the caller's record to read UseCache and ExecDelayTime,
// so the delay can differ per call.
const QvRequestSpec kChoiceSpec = {
    .name = "QVPRequest_Choice",
    .cmd = 4,
    .subCmd = 7,
    .count = 3,
    .exCount = 3,
    .rows = kChoiceRows,
    .rowCount = QV_ROWS(kChoiceRows),
    .useCacheAt = offsetof(ChoiceRec, bUseCache),
    .execDelayAt = offsetof(ChoiceRec, nDelay),
};

// Zeroed first, then filled with strcpy: oid and no may have at most seven characters.
ChoiceRec Rec(int flag, int kind, const char* sym, const char* oid, const char* no, int delay) {
    ChoiceRec r;
    memset(&r, 0, sizeof r);
    r.nFlag = flag;
    r.nKind = kind;
    strcpy(r.szSym, sym);
    strcpy(r.szOID, oid);
    strcpy(r.szNo, no);
    r.nDelay = delay;
    r.bUseCache = 1;
    return r;
}

class FuturesRows : public qvreq::RequestTest {};

TEST_F(FuturesRows, ChoicesExRowsDatelessKeysAndDelayFromTheRecord) {
    const struct {
        const char* name;
        ChoiceRec rec;
        const char* params;  // the Parameters element's children
        int delay;
    } cases[] = {
        {"the chosen value, OID first", Rec(1, 8, "TXF202401.TF", "A1", "N1", 250),
         "<P0>B</P0><P1></P1><P2>0,A1</P2><Ex0>YES</Ex0><Ex1>TXFA4</Ex1><Ex2>0</Ex2>", 250},
        {"any other value, order number", Rec(2, 6, "ZZZ", "", "N1", 0),
         "<P0>S</P0><P1>1</P1><P2>1,N1</P2><Ex0>NO</Ex0><Ex1>ZZZ</Ex1><Ex2>1</Ex2>", 0},
        {"zero, no key", Rec(0, 9, "", "", "", -5),
         "<P0>S</P0><P1>-1</P1><P2>0,</P2><Ex0>NO</Ex0><Ex1></Ex1><Ex2>-1</Ex2>", -5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ITSRequest* r = nullptr;
        ASSERT_EQ(QvRunRequest(kChoiceSpec, ts_, &r, &c.rec), 1);
        // Cleared so that LastRequest can only be the document sent by the GetData below.
        Scenario().ClearRequests();
        ASSERT_EQ(r->GetData(), S_OK);
        ASSERT_TRUE(Scenario().LastRequest().has_value());
        // The whole document is compared, so attribute order counts, and a delay of -5 is expected
        // to go out unchanged.
        EXPECT_EQ(Scenario().LastRequest()->xml, "<Request Cmd='4' SubCmd='7' UseCache='1' ExecDelayTime='" +
                                                     std::to_string(c.delay) +
                                                     "'><Parameters Count='3' ExCount='3'>" + c.params +
                                                     "</Parameters></Request>");
        r->Release();
    }
    EXPECT_TRUE(qvframe::MainLogLines().empty()) << qvframe::Joined();
}

}  // namespace
