// Quotas and trade dates.
#include "stock/Result2Fields.h"
#include "stock/Result2Lists.h"

namespace {

using QU = QVP_QUOTA_REC;
// The record form of a quota; kQuotaRow fills the same members from the Info form, so a new member
// belongs in both tables. The dates are read as plain numbers without a date test, and nDBFlag and
// nMark are read as flags in spite of their prefix. szUpdateTime is not among these fields: it is
// set by QuotaStamp for Info rows.
const QvRecordField kQuotaFields[] = {
    QV2_SYMBOL(0, QU),              QV2_TEXT(1, QU, szStockName),   QV2_TEXT(2, QU, szQty1),
    QV2_TEXT(3, QU, szMarge1),      QV2_TEXT(4, QU, szQty2),        QV2_TEXT(5, QU, szMarge2),
    QV2_INT(6, QU, nLastDate),      QV2_INT(7, QU, nTDate),         QV2_FLAG(8, QU, bStop1),
    QV2_FLAG(9, QU, bStop2),        QV2_INT(10, QU, nDate1),        QV2_INT(11, QU, nDate2),
    QV2_TEXT(12, QU, szReason),     QV2_INT(13, QU, nPayStopBDate), QV2_INT(14, QU, nPayStopEDate),
    QV2_FLAG(15, QU, nDBFlag),      QV2_FLAG(16, QU, nMark),        QV2_TEXT(17, QU, szWarnMsg),
};
// The attribute lastDate starts with a small letter, unlike the others, and must stay so because
// XML names are case-sensitive. StockID is required; the other attributes may be missing.
const QvXmlField kQuotaRow[] = {
    QV2_XSYMBOL("StockID", QU),             QV2_XTEXT("StockName", QU, szStockName),
    QV2_XTEXT("Qty1", QU, szQty1),          QV2_XTEXT("Marge1", QU, szMarge1),
    QV2_XTEXT("Qty2", QU, szQty2),          QV2_XTEXT("Marge2", QU, szMarge2),
    QV2_XINT("lastDate", QU, nLastDate),    QV2_XINT("TDate", QU, nTDate),
    QV2_XFLAG("Stop1", QU, bStop1),         QV2_XFLAG("Stop2", QU, bStop2),
    QV2_XINT("Date1", QU, nDate1),          QV2_XINT("Date2", QU, nDate2),
    QV2_XTEXT("Reason", QU, szReason),      QV2_XINT("PayStopBDate", QU, nPayStopBDate),
    QV2_XINT("PayStopEDate", QU, nPayStopEDate), QV2_XFLAG("DBFlag", QU, nDBFlag),
    QV2_XFLAG("Mark", QU, nMark),           QV2_XTEXT("WarnMsg", QU, szWarnMsg),
};

// Every row carries the time stamp of the first Data element.
BOOL QuotaStamp(const void*, const QvXmlNode& root, const QvXmlNode&, void* out) {
    // The search starts at the root and not at the row, so rows under a second Data element get
    // the first one's stamp too.
    QvXmlNode data = root.SelectSingleNode("/Info/Data");
    // The cast holds because this hook is named in kResultQuota alone, whose records are
    // QVP_QUOTA_REC.
    QU& rec = *static_cast<QU*>(out);
    // One byte less than the buffer is passed, to leave room for the closing zero. Without a Data
    // element the stamp stays as it was, and the row is still accepted.
    if (!data.IsNull()) GetAttrBuf(data, "UpdateTime", rec.szUpdateTime, (int)sizeof rec.szUpdateTime - 1);
    return TRUE;
}

using RQ = QVP_RTQUOTA_REC;
// An empty symbol fails the record; positions 10 to 12 are flags, and the rest are optional
// numbers and texts.
const QvRecordField kRtQuotaFields[] = {
    QV2_SYMBOL(0, RQ),    QV2_TEXT(1, RQ, szStockName), QV2_INT(2, RQ, nF2),  QV2_INT(3, RQ, nF3),
    QV2_INT(4, RQ, nF4),  QV2_INT(5, RQ, nF5),  QV2_INT(6, RQ, nF6),   QV2_INT(7, RQ, nF7),
    QV2_INT(8, RQ, nF8),  QV2_INT(9, RQ, nF9),  QV2_FLAG(10, RQ, bF10), QV2_FLAG(11, RQ, bF11),
    QV2_FLAG(12, RQ, bF12), QV2_INT(13, RQ, nF13), QV2_INT(14, RQ, nF14), QV2_TEXT(15, RQ, szF15),
};

using ET = QVP_ETDATE_REC;
// With no symbol and no tested date among the fields, a short row is filled up with zeros and
// empty texts.
const QvRecordField kETDateFields[] = {
    QV2_INT(0, ET, nF0),   QV2_INT(1, ET, nF1),   QV2_INT(2, ET, nF2),   QV2_INT(3, ET, nF3),
    QV2_INT(4, ET, nF4),   QV2_INT(5, ET, nF5),   QV2_INT(6, ET, nF6),   QV2_TEXT(7, ET, szF7),
    QV2_TEXT(8, ET, szF8), QV2_INT(9, ET, nF9),   QV2_INT(10, ET, nF10), QV2_INT(11, ET, nF11),
    QV2_TEXT(12, ET, szF12),
};

// For quotas this pair is checked in the record form alone, as pairInRecordsOnly in kResultQuota
// sets.
QV2_PAIR(kQuotaPair, 20);
QV2_PAIR(kRtQuotaPair, 52);
QV2_PAIR(kETDatePair, 61);

}  // namespace

// The Info form of a quota answer is read whatever its pair.
const QvResultTraits kResultQuota = {
    .className = "CResultQuota", .pairs = kQuotaPair, .pairCount = 1, QV2_STOP_ON_FETCH,
    .fields = kQuotaFields, .fieldCount = QV_ROWS(kQuotaFields), .info = QvInfoForm::ElseRecords,
    .pairInRecordsOnly = true, .infoRows = "/Info/Data/Row", .nodeFields = kQuotaRow,
    .nodeFieldCount = QV_ROWS(kQuotaRow), .parseNode = QuotaStamp,
};
const QvResultTraits kResultRtQuota = {
    .className = "CResultRtQuota", .pairs = kRtQuotaPair, .pairCount = 1, .createText = "QVP_RTQUOTA_REC",
    .fields = kRtQuotaFields, .fieldCount = QV_ROWS(kRtQuotaFields),
};
const QvResultTraits kResultETDate = {
    .className = "CResultETDate", .pairs = kETDatePair, .pairCount = 1,
    .fields = kETDateFields, .fieldCount = QV_ROWS(kETDateFields),
};
