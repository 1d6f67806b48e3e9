/*
 * Parses the answer to a password change: the pair (1, 5) is checked, the Data node loaded, and
 * its code read, with the error texts added when the code is not zero.
 */
#include "account/ResultChangePwd.h"

#include "QVPLogin.h"
#include "core/frame/Log.h"
#include "core/model/ServiceFrame.h"

BOOL CResultChangePwd::Init(ITSResult* result) {
    if (!QvCheckResult(result, kClassName, {{1, 5}})) return FALSE;
    QvXmlNode data;
    if (!QvLoadInfoNode(result, kClassName, "/Info/Data", data)) return FALSE;
    return ParseResult(data);
}

BOOL CResultChangePwd::ParseResult(const QvXmlNode& data) {
    if (!GetAttrInt(data, "Code", m_nCode)) {
        g_Log(CQZLog::Error).Write("CResultChangePwd::ParseResult() Get Code fail.");
        return FALSE;
    }
    // A refusal is still a result that parsed, so Init succeeds and the host learns of it through
    // GetCode. The error nodes are optional; their return values are not looked at.
    if (m_nCode != 0) {
        g_Log(CQZLog::Trace).Write("CResultChangePwd::ParseResult() Code is not ZERO.");
        GetNodeText(data, "Error/ErrCode", m_strErrCode);
        GetNodeText(data, "Error/Desc", m_strErrDesc);
    }
    return TRUE;
}

int QVPResult_ChangePwd(ITSResult* result, ITSResultChangePwd** out) {
    return QvRunResultExport<CResultChangePwd, ITSResultChangePwd>("QVPResult_ChangePwd", result, out);
}
