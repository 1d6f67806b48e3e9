/*
 * Maps the numbered fields of order list answers to record members and merges single updates into
 * a fetched stock order list. A traits row joins the command pairs, the field table and any extra
 * parsing for one list class, and that class's Init hands the row to the result frame together
 * with the records to fill. Later updates to the stock order list go through SetRecord, which
 * decides what counts as the same order and leaves the overwrite or insert to QvMergeRecord. The
 * I-order and SA lists take their updates in the header's template, so only their tables are here.
 */
#include "stock/ResultOrderLists.h"

#include <string>

#include "core/frame/Log.h"
#include "core/model/CodeMaps.h"
#include "platform/codepage/codepage.h"

namespace {

// Stays defined past the field table because kOrderKeys below also takes an offset in the same
// record.
#define ORD QVP_QUERYORDER_REC
// The first number is the field's place in the answer, not the row's place in the table. Field 1
// is used twice: the first rows map it to nTT, and the last row maps the same text to nTTSubKind.
// The szStockID row passes the offset of nTT because the symbol conversion depends on it, so keep
// the nTT row ahead of it.
const QvRecordField kOrderFields[] = {
    QV_FIELD_WITH(0, ORD, nTDate, Date),
    QV_FIELD_WITH(1, ORD, nTT, Map, .map = MapOrderCondBack),
    QV_FIELD_WITH(2, ORD, szStockID, SymbolByTT, .nonEmpty = true, .arg = (int)offsetof(ORD, nTT)),
    QV_FIELD_WITH(3, ORD, nF3, Int),
    QV_FIELD_WITH(4, ORD, nF4, Int),
    QV_FIELD_WITH(5, ORD, nF5, Int),
    QV_FIELD_WITH(6, ORD, dPrice, Double),
    QV_FIELD_WITH(7, ORD, nVol, Int),
    QV_FIELD_WITH(8, ORD, szOrderNo, Text),
    QV_FIELD_WITH(9, ORD, nF9, Above0, .arg = 2, .arg2 = 1),
    QV_FIELD_WITH(10, ORD, nVolMatch, Int),
    QV_FIELD_WITH(11, ORD, nVorCancel, Int),
    QV_FIELD_WITH(12, ORD, nF12, Int),
    QV_FIELD_WITH(13, ORD, nF13, Int),
    QV_FIELD_WITH(14, ORD, nF14, Int),
    QV_FIELD_WITH(15, ORD, bF15, TextIs, .arg = 0, .arg2 = 1, .text = "1"),
    QV_FIELD_WITH(16, ORD, szStatusDesc, Text),
    QV_FIELD_WITH(17, ORD, szF17, Text),
    QV_FIELD_WITH(18, ORD, szF18, Text),
    QV_FIELD_WITH(19, ORD, szF19, Text),
    QV_FIELD_WITH(20, ORD, szOID, Text),
    QV_FIELD_WITH(21, ORD, szF21, Text),
    QV_FIELD_WITH(22, ORD, nF22, Int),
    QV_FIELD_WITH(23, ORD, nF23, Int),
    QV_FIELD_WITH(24, ORD, dF24, Double),
    QV_FIELD_WITH(25, ORD, nF25, Int),
    QV_FIELD_WITH(26, ORD, nF26, Int),
    QV_FIELD_WITH(27, ORD, szF27, Text),
    QV_FIELD_WITH(28, ORD, szF28, Text),
    QV_FIELD_WITH(29, ORD, dF29, Double),
    QV_FIELD_WITH(30, ORD, szF30, TextIfSet),
    QV_FIELD_WITH(31, ORD, nF31, Int),
    QV_FIELD_WITH(32, ORD, nF32, Int),
    QV_FIELD_WITH(33, ORD, nF33, Int),
    QV_FIELD_WITH(1, ORD, nTTSubKind, Map, .map = MapTFXOrderKind),
};
// Symbol as converted, no second symbol, order number F8, OID F20.
const QvFilterKey kOrderKeys[4] = {{2, QvConv::SymbolByTT, (int)offsetof(ORD, nTT)}, {}, {8}, {20}};
#undef ORD

#define IO QVP_QUERYIORDER_REC
// Fields 29, 31 and 32 have no row because each packs several values; kIOrderCompounds names their
// targets. Field 8 is not stored. As in the stock order table, nTT comes before the symbol that is
// converted by it.
const QvRecordField kIOrderFields[] = {
    QV_FIELD_WITH(0, IO, nTDate, Date),
    QV_FIELD_WITH(1, IO, nTT, Map, .map = MapOrderCondBack),
    QV_FIELD_WITH(2, IO, szStockID, SymbolByTT, .nonEmpty = true, .arg = (int)offsetof(IO, nTT)),
    QV_FIELD_WITH(3, IO, nF3, Int),
    QV_FIELD_WITH(4, IO, nF4, Int),
    QV_FIELD_WITH(5, IO, nF5, Int),
    QV_FIELD_WITH(6, IO, dF6, Double),
    QV_FIELD_WITH(7, IO, nF7, Int),
    QV_FIELD_WITH(9, IO, nF9, Date),
    QV_FIELD_WITH(10, IO, nF10, Int),
    QV_FIELD_WITH(11, IO, nF11, Int),
    QV_FIELD_WITH(12, IO, nF12, Int),
    QV_FIELD_WITH(13, IO, nF13, Int),
    QV_FIELD_WITH(14, IO, nF14, Int),
    QV_FIELD_WITH(15, IO, bF15, TextIs, .arg = 0, .arg2 = 1, .text = "1"),
    QV_FIELD_WITH(16, IO, szF16, Text),
    QV_FIELD_WITH(17, IO, szF17, Text),
    QV_FIELD_WITH(18, IO, szF18, Text),
    QV_FIELD_WITH(19, IO, szF19, Text),
    QV_FIELD_WITH(20, IO, szF20, Text),
    QV_FIELD_WITH(21, IO, szF21, Text),
    QV_FIELD_WITH(22, IO, nF22, Int),
    QV_FIELD_WITH(23, IO, nF23, Int),
    QV_FIELD_WITH(24, IO, dF24, Double),
    QV_FIELD_WITH(25, IO, nF25, Int),
    QV_FIELD_WITH(26, IO, nF26, Int),
    QV_FIELD_WITH(27, IO, szF27, Text),
    QV_FIELD_WITH(28, IO, szF28, Text),
    QV_FIELD_WITH(30, IO, bF30, Above0, .arg = 1, .arg2 = 0),
    QV_FIELD_WITH(33, IO, nF33, Int),
    QV_FIELD_WITH(34, IO, nF34, Int),
    QV_FIELD_WITH(35, IO, szF35, Text),
    QV_FIELD_WITH(36, IO, nF36, Date),
    QV_FIELD_WITH(37, IO, nF37, Int),
    QV_FIELD_WITH(38, IO, nF38, Int),
    QV_FIELD_WITH(39, IO, nF39, Int),
};
#undef IO

// F29 "hh:mm:ss;hh:mm:ss", F31 one or two "code|price" pairs, F32 "a|b".
#define IO QVP_QUERYIORDER_REC
// The field numbers say which texts to split and the offsets say where the parts go. Each price
// pair has its own use member, since field 31 may hold one pair or two. The address of this object
// is a template argument of the parse hook below, so it must stay a namespace-scope object.
// Offsets carry no type: when a member changes type in the record, check the hook as well.
const QvCompoundFields kIOrderCompounds = {
    .timeField = 29, .time1 = offsetof(IO, nF29First), .time2 = offsetof(IO, nF29Second),
    .priceField = 31, .priceUse1 = offsetof(IO, bF31First), .priceCode1 = offsetof(IO, nF31First),
    .price1 = offsetof(IO, dF31First), .priceUse2 = offsetof(IO, bF31Second), .priceCode2 = offsetof(IO, nF31Second),
    .price2 = offsetof(IO, dF31Second),
    .pairField = 32, .pairUse = offsetof(IO, bF32), .pairA = offsetof(IO, nF32First), .pairB = offsetof(IO, nF32Second),
};
#undef IO

#define SA QVP_QUERYSAORDER_REC
// The symbol sits at field 10 here and nTT at field 7, so the offset in .arg, not a fixed field
// number, links the two. nF5 and nF23 use DateOrZero where nF1 and nF3 use Date.
const QvRecordField kSAOrderFields[] = {
    QV_FIELD_WITH(0, SA, szF0, Text),
    QV_FIELD_WITH(1, SA, nF1, Date),
    QV_FIELD_WITH(2, SA, szF2, Text),
    QV_FIELD_WITH(3, SA, nF3, Date),
    QV_FIELD_WITH(4, SA, nF4, Int),
    QV_FIELD_WITH(5, SA, nF5, DateOrZero),
    QV_FIELD_WITH(6, SA, nF6, Int),
    QV_FIELD_WITH(7, SA, nTT, Map, .map = MapOrderCondBack),
    QV_FIELD_WITH(8, SA, nF8, Int),
    QV_FIELD_WITH(9, SA, nF9, Int),
    QV_FIELD_WITH(10, SA, szStockID, SymbolByTT, .nonEmpty = true, .arg = (int)offsetof(SA, nTT)),
    QV_FIELD_WITH(11, SA, nF11, Int),
    QV_FIELD_WITH(12, SA, dF12, Double),
    QV_FIELD_WITH(13, SA, nF13, Int),
    QV_FIELD_WITH(14, SA, nF14, Int),
    QV_FIELD_WITH(15, SA, nF15, Int),
    QV_FIELD_WITH(16, SA, dF16, Double),
    QV_FIELD_WITH(17, SA, szF17, Text),
    QV_FIELD_WITH(18, SA, szF18, Text),
    QV_FIELD_WITH(19, SA, nF19, Int),
    QV_FIELD_WITH(20, SA, szF20, Text),
    QV_FIELD_WITH(21, SA, nF21, Int),
    QV_FIELD_WITH(22, SA, szF22, Text),
    QV_FIELD_WITH(23, SA, nF23, DateOrZero),
    QV_FIELD_WITH(24, SA, nF24, Int),
    QV_FIELD_WITH(25, SA, nF25, Int),
    QV_FIELD_WITH(26, SA, szF26, Text),
    QV_FIELD_WITH(27, SA, nF27, Int),
    QV_FIELD_WITH(28, SA, nF28, Int),
    QV_FIELD_WITH(29, SA, nF29, Int),
    QV_FIELD_WITH(30, SA, szF30, Text),
    QV_FIELD_WITH(31, SA, szF31, Text),
};
#undef SA

// Command and subcommand of the answers a list class takes. One class can serve several requests:
// 2/29 and 2/30 below are the numbers QVPRequest_QueryIOrder and QVPRequest_QueryIAll send.
const QvCmdPair kOrderPairs[] = {{2, 3}, {2, 11}, {2, 46}};
const QvCmdPair kIOrderPairs[] = {{2, 29}, {2, 30}};
const QvCmdPair kSAOrderPairs[] = {{2, 58}};

// The combo marker as the library's ANSI code page writes it.
std::string ComboMarker() {
    // The bytes are written as escapes so the text does not depend on the encoding of the source
    // file. The sizeof less 1 leaves out the terminating zero.
    static const char kUtf8[] = "Combo(\xe9\x9c\x9c\xe7\xbf\xbc)";
    return QvUtf8ToAnsi(kUtf8, sizeof kUtf8 - 1);
}

// Toward zero, and 0 for a value no int holds (a host record may carry any bits).
int PriceAsInt(double d) { return d > -2147483649.0 && d < 2147483648.0 ? (int)d : 0; }

// The text members are fixed arrays, so each is copied with its measured length into a CString
// before %s reads it. Those temporaries live until the whole Write statement ends, which keeps
// their pointers valid. The price is printed with %d and so passes through PriceAsInt: 12.75 shows
// as 12, and a NaN fails both comparisons and shows as 0.
void TraceOrder(const char* which, const QVP_QUERYORDER_REC& r, double price) {
    g_Log(CQZLog::Trace)
        .Write("DebugLog::STK SetRecord() %s Order, TDate=[%d] StockID=[%s] OrderNo=[%s] OID=[%s] StatusDesc=[%s] "
               "Vol=[%d] Price=[%d]",
               which, r.nTDate, CString(r.szStockID, (int)QvMemberLength(r.szStockID)).GetString(),
               CString(r.szOrderNo, (int)QvMemberLength(r.szOrderNo)).GetString(),
               CString(r.szOID, (int)QvMemberLength(r.szOID)).GetString(),
               CString(r.szStatusDesc, (int)QvMemberLength(r.szStatusDesc)).GetString(), r.nVol, PriceAsInt(price));
}

// A null old means no listed record matched. Otherwise old points at the listed record, so this
// has to run before the overwrite for the Old line to show the previous values.
void TraceMerge(const QVP_QUERYORDER_REC& u, const QVP_QUERYORDER_REC* old) {
    if (old) {
        g_Log(CQZLog::Trace).Write("DebugLog::STK SetRecord() Order Update.");
        TraceOrder("Old", *old, old->dF24);
    } else {
        g_Log(CQZLog::Trace).Write("DebugLog::STK SetRecord() Not Found, Add New Order.");
    }
    TraceOrder("New", u, u.dPrice);
}

}  // namespace

// The class name can come from the class because CResultQueryOrder defines it as a constant of its
// own. This is also the one row here with filterKeys, matching the m_filter that the class passes
// in Init.
const QvResultTraits kResultQueryOrderTraits = {.className = CResultQueryOrder::kClassName,
                                                .pairs = kOrderPairs,
                                                .pairCount = QV_ROWS(kOrderPairs),
                                                .createText = "OrderRecord",
                                                .fields = kOrderFields,
                                                .fieldCount = QV_ROWS(kOrderFields),
                                                .filterKeys = kOrderKeys};
// The name is a literal because the class takes its kClassName from this row; reading it from the
// class would be circular. The parse hook supplies the packed fields that the table leaves out.
const QvResultTraits kResultQueryIOrderTraits = {.className = "CResultQueryIOrder",
                                                 .pairs = kIOrderPairs,
                                                 .pairCount = QV_ROWS(kIOrderPairs),
                                                 .createText = "OrderRecord",
                                                 .fields = kIOrderFields,
                                                 .fieldCount = QV_ROWS(kIOrderFields),
                                                 .parse = QvCompoundFieldsHook<&kIOrderCompounds>};
const QvResultTraits kResultQuerySAOrderTraits = {.className = "CResultQuerySAOrder",
                                                  .pairs = kSAOrderPairs,
                                                  .pairCount = QV_ROWS(kSAOrderPairs),
                                                  .createText = "OrderRecord",
                                                  .fields = kSAOrderFields,
                                                  .fieldCount = QV_ROWS(kSAOrderFields)};

// Returns the index that holds the update, or -1. *pAdded is cleared before anything can fail, so
// a caller that gets -1 also reads 0 there. Both SetRecordByKeys and SetRecordByKey end here and
// ignore their index arguments.
int CResultQueryOrder::SetRecord(const QVP_QUERYORDER_REC* pRec, int* pAdded) {
    if (pAdded) *pAdded = 0;
    if (!pRec) return -1;
    const QVP_QUERYORDER_REC& u = *pRec;
    bool combo = false;
    try {
        // Worked out once, because match may run for many records. Building the marker allocates
        // and can throw; that ends in -1 before the list has been touched.
        combo = QvTextIs(u.szF18, ComboMarker().c_str());
    } catch (...) {
        return -1;
    }
    // A date of 0 on either side matches any date, while two different non-zero dates never match.
    // Outside combos an equal, non-empty OID is enough. For a combo it is not, so the order number
    // and symbol decide. The listed order number may also equal the update's OID: a record listed
    // as "A17" matches an update with order number "B02" and OID "A17" if the symbols agree. The
    // QvTextSet tests keep two empty texts from counting as equal.
    auto match = [&u, combo](const QVP_QUERYORDER_REC& old) {
        if (u.nTDate != 0 && old.nTDate != 0 && u.nTDate != old.nTDate) return false;
        if (!combo && QvTextSet(old.szOID) && QvSameText(old.szOID, u.szOID)) return true;
        if (!QvTextSet(old.szOrderNo)) return false;
        return (QvSameText(old.szOrderNo, u.szOrderNo) || QvSameText(old.szOrderNo, u.szOID)) &&
               QvSameText(old.szStockID, u.szStockID);
    };
    // A trace that cannot be written (no memory) does not stop the merge.
    auto trace = [&u](const QVP_QUERYORDER_REC* old) noexcept {
        // The lambda is noexcept, so an exception that left it would end the process.
        try {
            TraceMerge(u, old);
        } catch (...) {
        }
    };
    // match and trace capture the update by reference, which is sound because both are used only
    // during this call.
    return QvMergeRecord<&QVP_QUERYORDER_REC::nF13, &QVP_QUERYORDER_REC::nF14>(m_records, pRec, pAdded, match, trace);
}
