// The CA sign-check and status-check exports: rows of the service frame.
#include "QVPAccountServices.h"
#include "account/ResultCACheck.h"
#include "core/model/ServiceFrame.h"

namespace {

// Parameter 1 is left out on purpose: FillSignCheck writes it, and one row plus one hook text make
// up the count of 2.
const QvParamRow kSignCheckRows[] = {QV_PARAM_TEXT(0, QVP_CASIGNCHECK, szArg0)};

// The second text is open-ended: the host's record ends with it.
bool FillSignCheck(const QVP_CASIGNCHECK& r, QvParamWriter& w) {
    // Takes the index that the rows skip. Nothing in the record is refused here, so the hook
    // reports success on every call.
    w.Text(1, r.szArg1);
    return true;
}

// CResultCASignCheck::Init accepts just the pair (1, 8), so a change of cmd or subCmd here must be
// made there too, or the answers are turned away.
const QvRequestSpec kSignCheck = {
    .name = "QVPRequest_CASignCheck",
    .cmd = 1,
    .subCmd = 8,
    .count = 2,
    .rows = kSignCheckRows,
    .rowCount = QV_ROWS(kSignCheckRows),
    .fill = QvFillOf<QVP_CASIGNCHECK, FillSignCheck>,
};

const QvParamRow kStatusCheckRows[] = {
    QV_PARAM_TEXT(0, QVP_CASTATUSCHECK, szArg0),
    QV_PARAM_INT(1, QVP_CASTATUSCHECK, nArg1),
};

// Both parameters come from rows, so there is no hook. The pair (1, 9) is the one
// CResultCAStatusCheck::Init checks for.
const QvRequestSpec kStatusCheck = {
    .name = "QVPRequest_CAStatusCheck",
    .cmd = 1,
    .subCmd = 9,
    .count = 2,
    .rows = kStatusCheckRows,
    .rowCount = QV_ROWS(kStatusCheckRows),
};

// These two result exports write no "()" after their names.
const QvResultLines kSignCheckLines = {"QVPResult_CASignCheck create CResultCASignCheck Fail. ",
                                       "QVPResult_CASignCheck CResultCASignCheck::Init() Fail. "};
// The order counts: first the line for a failed create, then the line for a failed Init.
const QvResultLines kStatusCheckLines = {"QVPResult_CAStatusCheck create CResultCAStatusCheck Fail. ",
                                         "QVPResult_CAStatusCheck CResultCAStatusCheck::Init() Fail. "};

}  // namespace

int QVPRequest_CASignCheck(ITSObject* ts, ITSRequest** out, QVP_CASIGNCHECK* info) {
    return QvRunRequest(kSignCheck, ts, out, info);
}

int QVPRequest_CAStatusCheck(ITSObject* ts, ITSRequest** out, QVP_CASTATUSCHECK* info) {
    return QvRunRequest(kStatusCheck, ts, out, info);
}

// The lines go in by address; they are constants at namespace scope and so outlive the call.
int QVPResult_CASignCheck(ITSResult* result, ITSResultCASignCheck** out) {
    return QvRunResultExport<CResultCASignCheck, ITSResultCASignCheck>("QVPResult_CASignCheck", result, out,
                                                                       &kSignCheckLines);
}

int QVPResult_CAStatusCheck(ITSResult* result, ITSResultCAStatusCheck** out) {
    return QvRunResultExport<CResultCAStatusCheck, ITSResultCAStatusCheck>("QVPResult_CAStatusCheck", result, out,
                                                                           &kStatusCheckLines);
}
