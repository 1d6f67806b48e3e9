// The account status and account query page exports: rows of the service
// frame.
#include "QVPAccountServices.h"
#include "account/ResultAccountHtm.h"
#include "core/model/ServiceFrame.h"

namespace {

// Parameter 0 is the whole request: this one row fills it, which is why the spec below has a count
// of 1 and no fill hook.
const QvParamRow kStatusRows[] = {QV_PARAM_CHAR(0, QVP_AccountStatusHtm_INFO, cArg)};
const QvParamRow kQueryRows[] = {QV_PARAM_CHAR(0, QVP_QueryAccountHtm_INFO, cArg)};

// Sent as the pair (1, 10). The rows and the record passed to QvRunRequest must belong to the same
// type, since the row names a field of QVP_AccountStatusHtm_INFO.
const QvRequestSpec kStatus = {
    .name = "QVPRequest_AccountStatusHtm",
    .cmd = 1,
    .subCmd = 10,
    .count = 1,
    .rows = kStatusRows,
    .rowCount = QV_ROWS(kStatusRows),
};

// Twin of kStatus with sub-command 11. It keeps its own row table because the row is tied to its
// own record type, although both records call the field cArg.
const QvRequestSpec kQuery = {
    .name = "QVPRequest_QueryAccountHtm",
    .cmd = 1,
    .subCmd = 11,
    .count = 1,
    .rows = kQueryRows,
    .rowCount = QV_ROWS(kQueryRows),
};

}  // namespace

int QVPRequest_AccountStatusHtm(ITSObject* ts, ITSRequest** out, QVP_AccountStatusHtm_INFO* info) {
    return QvRunRequest(kStatus, ts, out, info);
}

int QVPRequest_QueryAccountHtm(ITSObject* ts, ITSRequest** out, QVP_QueryAccountHtm_INFO* info) {
    return QvRunRequest(kQuery, ts, out, info);
}

// The class built and the interface handed out are the two template arguments, so a new page
// export needs its own pair.
int QVPResult_AccountStatusHtm(ITSResult* result, ITSResultAccountStatusHtm** out) {
    return QvRunResultExport<CResultAccountStatusHtm, ITSResultAccountStatusHtm>("QVPResult_AccountStatusHtm", result,
                                                                                 out);
}

int QVPResult_QueryAccountHtm(ITSResult* result, ITSResultQueryAccountHtm** out) {
    return QvRunResultExport<CResultQueryAccountHtm, ITSResultQueryAccountHtm>("QVPResult_QueryAccountHtm", result,
                                                                               out);
}
