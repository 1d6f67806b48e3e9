/*
 * Derives the report and privilege descriptors from their base rows, each turned into one that
 * reads the text of the Info element's data nodes.
 */
#include "futures/ResultReports.h"

#include "futures/ResultPositionMoneyTraits.h"

namespace {

const QvXmlField kDataText[] = {QV_XNODE_TEXT(".", QVP_TFX_INFODATA_REC, pszText, strText)};

QvResultTraits InfoData(const QvResultTraits& row, QvPayload kind) {
    // A copy is changed, so the base row keeps its own kind and fields.
    QvResultTraits t = row;
    t.kind = kind;
    t.info = QvInfoForm::Only;
    t.infoRows = "/Info/Data";
    t.nodeFields = kDataText;
    t.nodeFieldCount = QV_ROWS(kDataText);
    return t;
}

}  // namespace

const QvResultTraits kTFXQueryReport = InfoData(kResultTFXQueryReportTraits, QvPayload::List);
const QvResultTraits kTFXQueryReport2 = InfoData(kResultTFXQueryReport2Traits, QvPayload::List);
// Every node replaces the one before.
const QvResultTraits kTFXQueryPrivilege = InfoData(kResultTFXQueryPrivilegeTraits, QvPayload::Single);
