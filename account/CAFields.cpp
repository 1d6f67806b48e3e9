/*
 * Copies the text children of a CA element into a CAInfo through one row table, and reads the
 * status apart because it needs a default of its own.
 */
#include "account/CAFields.h"

#include "core/model/ServiceFrame.h"
#include "platform/time/qvtime.h"

namespace {

const QvXmlField kCATexts[] = {
    QV_XNODE("CLSID", CAInfo, szCLSID, Text),
    QV_XNODE("InitParam", CAInfo, szInitParam, Text),
    QV_XNODE("CAID", CAInfo, szCAID, Text),
    QV_XNODE("CAKey", CAInfo, szCAKey, Text),
    QV_XNODE("Message", CAInfo, szMessage, Text),
    QV_XNODE("InitSignString", CAInfo, szInitSignString, Text),
};

}  // namespace

void QvApplyCATexts(const QvXmlNode& ca, CAInfo* rec) { QvApplyXmlFields(ca, rec, kCATexts, QV_ROWS(kCATexts)); }

// A text of "0" gives 0, so -1 keeps an absent status apart from a real zero.
int QvReadCAStatus(const QvXmlNode& ca) {
    CString status;
    return GetNodeText(ca, "CAStatus", status) && !status.IsEmpty() ? QvAtoi(status) : -1;
}
