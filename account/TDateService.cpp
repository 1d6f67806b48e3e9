// QVPRequest_TDate and QVPResult_TDate: rows of the service frame.
#include "QVPAccountServices.h"
#include "account/ResultTDate.h"
#include "core/model/ServiceFrame.h"

namespace {

// rowCount follows this table through QV_ROWS, while count in the spec is written by hand.
const QvParamRow kTDateRows[] = {QV_PARAM_INT(0, QVP_TDATE_Param, nArg)};

// The pair (1, 2) has to match the one CResultTDate::Init accepts, or the answer is refused there.
const QvRequestSpec kTDate = {
    .name = "QVPRequest_TDate",
    .cmd = 1,
    .subCmd = 2,
    .count = 1,
    .rows = kTDateRows,
    .rowCount = QV_ROWS(kTDateRows),
};

}  // namespace

int QVPRequest_TDate(ITSObject* ts, ITSRequest** out, QVP_TDATE_Param* info) {
    return QvRunRequest(kTDate, ts, out, info);
}

int QVPResult_TDate(ITSResult* result, ITSResultTDate** out) {
    return QvRunResultExport<CResultTDate, ITSResultTDate>("QVPResult_TDate", result, out);
}
