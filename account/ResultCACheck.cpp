/*
 * Turns the answers of the CA sign check and the CA status check into typed results. Each Init
 * first checks the command pair, then loads its node and hands it to the parser. The sign check
 * needs a code to succeed, while the status check succeeds with whatever CA types it finds and
 * leaves the rest to a null from GetCAInfo.
 */
#include "account/ResultCACheck.h"

#include "account/CAFields.h"
#include "core/frame/Log.h"
#include "core/model/CodeMaps.h"
#include "core/model/ServiceFrame.h"
#include "platform/codepage/codepage.h"
#include "platform/time/qvtime.h"

BOOL CResultCASignCheck::Init(ITSResult* result) {
    if (!QvCheckResult(result, kClassName, {{1, 8}})) return FALSE;
    QvXmlNode row;
    if (!QvLoadInfoNode(result, kClassName, "/Info/Data/Row", row)) return FALSE;
    if (!ParseResult(row)) {
        QvLogClassLine(kClassName, "::Init() ParseResult fail.");
        return FALSE;
    }
    return TRUE;
}

BOOL CResultCASignCheck::ParseResult(const QvXmlNode& row) {
    // The code is required and its absence fails Init; the message is optional and becomes an
    // empty text.
    if (!GetAttrInt(row, "Code", m_nCode)) {
        g_Log(CQZLog::Error).Write("CResultCASignCheck::ParseResult() Get Code fail.");
        return FALSE;
    }
    CString msg;
    GetAttrStrDef(row, "Msg", msg, "");
    // Cleared before the capped copy, so the bytes behind a short message are zeros.
    memset(m_szMsg, 0, sizeof m_szMsg);
    QvAnsiCapCopy(m_szMsg, sizeof m_szMsg, msg);
    return TRUE;
}

namespace {

const QvXmlField kCAKind[] = {QV_XNODE("CAKind", CAInfo, szCAKind, Text)};

}  // namespace

BOOL CResultCAStatusCheck::Init(ITSResult* result) {
    if (!QvCheckResult(result, kClassName, {{1, 9}})) return FALSE;
    QvXmlNode data;
    if (!QvLoadInfoNode(result, kClassName, "/Info/Data", data)) return FALSE;
    return ParseCAInfo(data);
}

BOOL CResultCAStatusCheck::ParseCAInfo(const QvXmlNode& data) {
    // Slot i holds type i + 1: for i = 0 the path is "CA[@Type='1']" and the record goes to
    // m_ca[0].
    for (int i = 0; i < 3; ++i) {
        char xpath[32];
        QvSnprintf(xpath, sizeof xpath, "CA[@Type='%d']", i + 1);
        QvXmlNode ca = data.SelectSingleNode(xpath);
        // A type that cannot be read stays absent; the others still count.
        if (ca) ParseCA(ca, &m_ca[i]);
    }
    return TRUE;
}

BOOL CResultCAStatusCheck::ParseCA(const QvXmlNode& ca, CAInfo* rec) {
    if (!GetAttrInt(ca, "Type", rec->nType)) {
        g_Log(CQZLog::Error).Write("CResultCAStatusCheck::ParseCA() missing Type attribute.");
        return FALSE;
    }
    // Set without looking at the element, whereas the login parser reads this flag from a VerifyCA
    // child.
    rec->bVerifyCA = 1;
    QvApplyCATexts(ca, rec);
    rec->nCAStatus = QvReadCAStatus(ca);
    QvApplyXmlFields(ca, rec, kCAKind, QV_ROWS(kCAKind));
    return TRUE;
}

// The type stored in the slot must match the one asked for. The slots start zeroed, so when the
// answer had no type 2 element its slot still has nType 0 and a request for type 2 gives null.
CAInfo* STDMETHODCALLTYPE CResultCAStatusCheck::GetCAInfo(int type) {
    int index = MapCATypeIndex(type);
    if (index < 0 || index > 2) return nullptr;
    return m_ca[index].nType == type ? &m_ca[index] : nullptr;
}
