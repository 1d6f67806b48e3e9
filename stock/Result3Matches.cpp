// The match lists (day, summary, past days), the merge of the day's list and
// the order with its matches.
#include "core/frame/Log.h"
#include "core/model/CodeMaps.h"
#include "stock/Result3Classes.h"
#include "stock/ResultOrderLists.h"

namespace {

#define QM QVP_QUERYMATCH_RECORD
// F19 stands last: the order with its matches reads every row but that one.
const QvRecordField kMatchFields[] = {
    QV_FIELD_WITH(0, QM, nTDate, Date),
    QV_FIELD_WITH(1, QM, nTT, Map, .map = MapOrderCondBack),
    QV_FIELD_WITH(2, QM, szStockID, SymbolByTT, .nonEmpty = true, .arg = (int)offsetof(QM, nTT)),
    QV_FIELD_WITH(3, QM, nF3, Int),
    QV_FIELD_WITH(4, QM, nF4, Int),
    QV_FIELD_WITH(5, QM, dF5, Double),
    QV_FIELD_WITH(6, QM, nF6, Int),
    QV_FIELD_WITH(7, QM, dF7, Double),
    QV_FIELD_WITH(8, QM, szOrderNo, Text),
    QV_FIELD_WITH(9, QM, nF9, Int),
    QV_FIELD_WITH(10, QM, nF10, Int),
    QV_FIELD_WITH(11, QM, dF11, Double),
    QV_FIELD_WITH(12, QM, nF12, Int),
    QV_FIELD_WITH(13, QM, szF13, Text),
    QV_FIELD_WITH(14, QM, szOID, Text),
    QV_FIELD_WITH(15, QM, szF15, Text),
    QV_FIELD_WITH(16, QM, szStockName, Text),
    QV_FIELD_WITH(17, QM, szF17, Text),
    QV_FIELD_WITH(18, QM, szF18, TextIfSet),
    QV_FIELD_WITH(1, QM, nTTSubKind, Map, .map = MapTFXOrderKind),
    QV_FIELD_WITH(19, QM, nF19, Int),
};
// Symbol as converted, no second symbol, order number F8, OID F14.
const QvFilterKey kMatchKeys[4] = {{2, QvConv::SymbolByTT, (int)offsetof(QM, nTT)}, {}, {8}, {14}};
#undef QM

#define MS QVP_QUERYMATCHSUM_RECORD
const QvRecordField kMatchSumFields[] = {
    QV_FIELD_WITH(0, MS, szF0, Text),
    QV_FIELD_WITH(1, MS, szF1, Text),
    QV_FIELD_WITH(2, MS, szF2, Text),
    QV_FIELD_WITH(3, MS, szF3, Text),
    QV_FIELD_WITH(4, MS, nF4, Int),
    QV_FIELD_WITH(5, MS, nF5, Int),
    QV_FIELD_WITH(6, MS, nTT, Map, .map = MapOrderCondBack),
    QV_FIELD_WITH(7, MS, nF7, Int),
    QV_FIELD_WITH(8, MS, nF8, Int),
    QV_FIELD_WITH(9, MS, szStockID, SymbolByTT, .nonEmpty = true, .arg = (int)offsetof(MS, nTT)),
    QV_FIELD_WITH(10, MS, szStockName, Text),
    QV_FIELD_WITH(11, MS, dF11, Double),
    QV_FIELD_WITH(12, MS, nF12, Int),
    QV_FIELD_WITH(13, MS, dF13, Double),
    QV_FIELD_WITH(14, MS, nF14, Int),
    QV_FIELD_WITH(15, MS, nTDate, Date),
    QV_FIELD_WITH(16, MS, nF16, Int),
    QV_FIELD_WITH(17, MS, szF17, TextIfSet),
    QV_FIELD_WITH(18, MS, szF18, Text),
    QV_FIELD_WITH(19, MS, dF19, Double),
};
#undef MS

// The two past-match records differ only in nF15, which the first holds.
#define QV_HISMATCH_ROWS(R)                                                                              \
    QV_FIELD_WITH(0, R, nTDate, Date), QV_FIELD_WITH(1, R, nTT, Map, .map = MapOrderCondBack),           \
        QV_FIELD_WITH(2, R, szStockID, SymbolByTT, .nonEmpty = true, .arg = (int)offsetof(R, nTT)),       \
        QV_FIELD_WITH(3, R, nF3, Int), QV_FIELD_WITH(4, R, nF4, Int), QV_FIELD_WITH(5, R, dF5, Double),    \
        QV_FIELD_WITH(6, R, nF6, Int), QV_FIELD_WITH(7, R, dF7, Double), QV_FIELD_WITH(8, R, nF8, Int),    \
        QV_FIELD_WITH(9, R, szF9, Text), QV_FIELD_WITH(10, R, szF10, TextIfSet),                          \
        QV_FIELD_WITH(11, R, szF11, Text), QV_FIELD_WITH(12, R, szOID, Text),                             \
        QV_FIELD_WITH(13, R, szOrderNo, Text), QV_FIELD_WITH(14, R, szF14, Text)
const QvRecordField kHisMatchFields[] = {QV_HISMATCH_ROWS(QVP_HISMATCH_REC),
                                         QV_FIELD_WITH(15, QVP_HISMATCH_REC, nF15, Int)};
const QvRecordField kHisMatch2Fields[] = {QV_HISMATCH_ROWS(QVP_HISMATCH2_REC)};
#undef QV_HISMATCH_ROWS
// Symbol as converted, no second symbol, order number F13, OID F12.
const QvFilterKey kHisMatchKeys[4] = {{2, QvConv::SymbolByTT, (int)offsetof(QVP_HISMATCH_REC, nTT)}, {}, {13}, {12}};
const QvFilterKey kHisMatch2Keys[4] = {
    {2, QvConv::SymbolByTT, (int)offsetof(QVP_HISMATCH2_REC, nTT)}, {}, {13}, {12}};

// The order of the order with its matches: the order list's table, then F34,
// then the two trace lines.
const QvRecordField kSummaryF34[] = {QV_FIELD_WITH(34, QVP_QUERYORDER_REC, nF34, Int)};

CString Within(const char* member, size_t width) { return CString(member, (int)strnlen(member, width)); }

BOOL ParseOrderSummary(const void*, ITSResultRecord* record, void* out) {
    QVP_QUERYORDER_REC& r = *static_cast<QVP_QUERYORDER_REC*>(out);
    if (!QvApplyRecordFields(record, &r, kSummaryF34, QV_ROWS(kSummaryF34))) return FALSE;
    g_Log(CQZLog::Trace).Write("DebugLog::STK ParseSummary() OrderInfo.");
    g_Log(CQZLog::Trace)
        .Write("DebugLog::STK ParseSummary() OrderInfo, TDate=[%d] StockID=[%s] OrderNo=[%s] OID=[%s] "
               "StatusDesc=[%s] Vol=[%d] VolMatch=[%d] VorCancel=[%d]",
               r.nTDate, Within(r.szStockID, sizeof r.szStockID).GetString(),
               Within(r.szOrderNo, sizeof r.szOrderNo).GetString(), Within(r.szOID, sizeof r.szOID).GetString(),
               Within(r.szStatusDesc, sizeof r.szStatusDesc).GetString(), r.nVol, r.nVolMatch, r.nVorCancel);
    return TRUE;
}

// Whole texts of two members of one width, each read within it (a host
// record may fill one without a NUL). Inline: the merge runs it on every
// listed record.
template <size_t N>
inline bool SameWithin(const char (&a)[N], const char (&b)[N]) {
    for (size_t i = 0; i < N; ++i) {
        if (a[i] != b[i]) return false;
        if (a[i] == 0) return true;
    }
    return true;
}

const QvCmdPair kMatchPairs[] = {{2, 4}};
const QvCmdPair kMatchSumPairs[] = {{2, 53}};
const QvCmdPair kHisMatchPairs[] = {{2, 9}};
const QvCmdPair kHisMatch2Pairs[] = {{2, 42}};
const QvCmdPair kOrderMatchPairs[] = {{2, 16}, {2, 17}};

}  // namespace

const QvResultTraits kResultQueryMatch = {
    .className = "CResultQueryMatch", .pairs = kMatchPairs, .pairCount = QV_ROWS(kMatchPairs),
    .createText = "QVP_QUERYMATCH_RECORD", .fields = kMatchFields, .fieldCount = QV_ROWS(kMatchFields),
    .filterKeys = kMatchKeys};
const QvResultTraits kResultQueryMatchSum = {
    .className = "CResultQueryMatchSum", .pairs = kMatchSumPairs, .pairCount = QV_ROWS(kMatchSumPairs),
    .createText = "QVP_QUERYMATCHSUM_RECORD", .fields = kMatchSumFields, .fieldCount = QV_ROWS(kMatchSumFields)};
const QvResultTraits kResultHisMatch = {.className = "CResultHisMatch", .pairs = kHisMatchPairs,
                                        .pairCount = QV_ROWS(kHisMatchPairs), .fields = kHisMatchFields,
                                        .fieldCount = QV_ROWS(kHisMatchFields), .filterKeys = kHisMatchKeys};
const QvResultTraits kResultHisMatch2 = {.className = "CResultHisMatch2", .pairs = kHisMatch2Pairs,
                                         .pairCount = QV_ROWS(kHisMatch2Pairs), .fields = kHisMatch2Fields,
                                         .fieldCount = QV_ROWS(kHisMatch2Fields), .filterKeys = kHisMatch2Keys};
// The matches without F19 and without a filter; the order from the summary.
const QvResultTraits kResultQueryOrderMatch = {
    .className = CResultQueryOrderMatch::kClassName, .pairs = kOrderMatchPairs,
    .pairCount = QV_ROWS(kOrderMatchPairs), .createText = "QVP_QUERYMATCH_RECORD", .fields = kMatchFields,
    .fieldCount = QV_ROWS(kMatchFields) - 1, .summaryFields = kResultQueryOrderTraits.fields,
    .summaryFieldCount = kResultQueryOrderTraits.fieldCount, .summaryMissing = QvSummaryMissing::ByQueryType,
    .summaryParse = ParseOrderSummary};

int CResultQueryMatch::SetRecord(const QVP_QUERYMATCH_RECORD* pRec, int* pAdded) {
    if (pAdded) *pAdded = 0;
    if (!pRec || !QvTextSet(pRec->szOrderNo)) return -1;
    const QVP_QUERYMATCH_RECORD& u = *pRec;
    // The order number first: it tells most records apart.
    auto match = [&u](const QVP_QUERYMATCH_RECORD& old) {
        return SameWithin(old.szOrderNo, u.szOrderNo) && SameWithin(old.szStockID, u.szStockID) &&
               SameWithin(old.szF15, u.szF15);
    };
    return QvMergeRecord<&QVP_QUERYMATCH_RECORD::nF9, &QVP_QUERYMATCH_RECORD::nF10>(
        m_records, pRec, pAdded, match, [](const QVP_QUERYMATCH_RECORD*) {});
}

BOOL CResultQueryOrderMatch::Init(ITSResult* result, int nType) {
    // The server time is kept as soon as the code is known good, before the pair check.
    if (result && result->GetCode() == 0) m_strServerTime = result->GetServerTime();
    return QvResultInit(kResultQueryOrderMatch, result, this, m_records, nullptr, &m_OrderInfo, nType);
}
