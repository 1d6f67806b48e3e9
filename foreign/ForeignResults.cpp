// The 18 foreign-stock result classes as traits rows of the result frame, and
// the 22 result exports. A class's lines carry the name its traits give, which
// is not always its own; the export lines are given whole.
#include <cstring>

#include "QVPForeignResults.h"
#include "core/model/CodeMaps.h"
#include "core/model/ResultRecordList.h"
#include "core/model/ServiceFrame.h"
#include "platform/time/qvtime.h"

namespace {

// Every field of these answers may be missing: it reads as an empty text.
#define F(n, R, m, c, ...) QV_FIELD_WITH(n, R, m, c, __VA_ARGS__)
// Turns the answer's market code into the host's OT with MapHKMarketBack; the requests send OT
// through MapHKMarket. A market added to one map needs its entry in the other, or orders and their
// answers would disagree.
#define F_OT(n, R, m) QV_FIELD_WITH(n, R, m, Map, .map = MapHKMarketBack)
// The two senses of a 0/1 flag read from a text.
#define F_IS1(n, R, m) QV_FIELD_WITH(n, R, m, IntIs, .arg = 1)
// Gives 0 for the text "1" and 1 for other texts. A missing field reads as empty and so gives 1,
// while F_IS1 gives 0 for it. Swapping the two macros therefore changes the result for missing
// fields as well.
#define F_NOT1(n, R, m) QV_FIELD_WITH(n, R, m, TextIs, .arg = 0, .arg2 = 1, .text = "1")

// A class with one embedded record, zeroed here and filled from answer
// record 0 by its traits row (CResultHKOrder picks one of two by SubCmd).
template <class Itf, class Rec, const QvResultTraits& T>
class CResultHKOne : public CComObjectRootEx<CComMultiThreadModel>, public Itf {
public:
    // ATL's interface map: QueryInterface answers for Itf and IUnknown. A class derived from this
    // one inherits the map, which is why CResultHKOrder writes none of its own.
    BEGIN_COM_MAP(CResultHKOne)
    COM_INTERFACE_ENTRY(Itf)
    END_COM_MAP()
    static inline const char* const kClassName = T.className;
    // Members that no row fills keep this zero, for example bFlag after a change order. Clearing
    // by memset is right for plain data alone, so Rec must not gain a member with a constructor of
    // its own, such as a string class.
    CResultHKOne() { memset(static_cast<void*>(&m_record), 0, sizeof m_record); }
    // Hands out the address of the member, not a copy and not a counted reference. It is never
    // null, but it is valid just as long as the host holds the result object. Before Init it shows
    // zeros.
    Rec* STDMETHODCALLTYPE GetRecord() override { return &m_record; }
    // The traits T are a template argument, so each instantiation is bound to one table of pairs
    // and fields. This Init is not virtual: a derived class that needs another table hides it, and
    // must then be initialised through its own type.
    BOOL Init(ITSResult* result) { return QvResultInit(T, result, this, m_record); }

protected:
    // Protected, not private, because CResultHKOrder passes it to QvResultInit from its own Init.
    Rec m_record;
};

// Starts from 0 and ignores what GetCmd returns, so a null result, or a GetCmd that leaves its
// arguments alone, yields 0. That matches neither 2 nor 11, the numbers the callers test, so they
// then go on with their new-order table.
int SubCmdOf(ITSResult* result) {
    int cmd = 0, sub = 0;
    if (result) result->GetCmd(&cmd, &sub);
    return sub;
}

// ---- order acknowledgements ----

using OR = QVP_HK_ORDER_REC;

// The command pairs this class takes: new order, change and pre-order deletion, as sent by
// kNewOrder, kChangeOrder and kCancelPreOrderDel. Both order traits carry the full list, so the
// choice between them in Init decides the fields and not which answers are accepted.
const QvCmdPair kOrderPairs[] = {{5, 1}, {5, 2}, {5, 23}};

// New order and pre-order deletion.
const QvRecordField kOrderNewFields[] = {
    F(0, OR, nDate, Int),
    F(1, OR, szText2, Text),
    F(2, OR, szText1, Text),
    F(3, OR, bFlag, FirstChar, .arg = '1'),
    F(4, OR, nValue, Int),
    QV_FIELD_CONST(OR, bOK, 1),
};

// Change: F0 is stored as it reads, no date test.
const QvRecordField kOrderChangeFields[] = {
    F(0, OR, nDate, Int),
    F(1, OR, szText2, Text),
    F(2, OR, szText3, Text),
    F(3, OR, szText1, Text),
    F(4, OR, nValue, Int),
    QV_FIELD_CONST(OR, bOK, 1),
};

// The two traits differ in their rows alone. A change answer has one more text at field 2, which
// moves szText1 from 2 to 3, and it has no row for bFlag, which is read from field 3 in the
// new-order form. Reading one form with the other's rows would put texts into the wrong members.
constexpr QvResultTraits OrderTraits(const QvRecordField* fields, int count) {
    return QvResultTraits{.className = "CResultHKOrder",
                          .pairs = kOrderPairs,
                          .pairCount = QV_ROWS(kOrderPairs),
                          .kind = QvPayload::Single,
                          .fields = fields,
                          .fieldCount = count};
}
// Used twice: as the template argument of CResultHKOrder's base, where it supplies the class name,
// and in that class's Init for each SubCmd other than 2.
const QvResultTraits kOrderNew = OrderTraits(kOrderNewFields, QV_ROWS(kOrderNewFields));
const QvResultTraits kOrderChange = OrderTraits(kOrderChangeFields, QV_ROWS(kOrderChangeFields));

class CResultHKOrder : public CResultHKOne<ITSResultHKOrder, OR, kOrderNew> {
public:
    // Hides the base's Init, which would read a change answer with the new-order rows. The result
    // exports name CResultHKOrder itself, so they reach this one.
    BOOL Init(ITSResult* result) {
        // SubCmd 2 takes the change rows; 1 and 23 take the new-order rows. Another number also
        // lands on kOrderNew, whose pairs do not list it.
        return QvResultInit(SubCmdOf(result) == 2 ? kOrderChange : kOrderNew, result, this, m_record);
    }
};

// Multi-order items. A refused item keeps the server's code and text and no
// acknowledgement; an accepted one is parsed into its head.
using MR = QVP_HK_MULTIORDER_REC;

// Rows begin at field 3; the item's status, code and text are separate arguments of
// QvParseOrderItem. The order differs from the single acknowledgement: the flag comes first and
// the date is at field 6. No row sets bOK here, unlike in the single-order tables.
const QvRecordField kItemNewFields[] = {
    F(3, OR, bFlag, FirstChar, .arg = '1'),
    F(4, OR, szText1, Text),
    F(5, OR, szText2, Text, .nonEmpty = true),
    F(6, OR, nDate, Int),
    F(7, OR, nValue, Int),
};

// Compared with a new item, szText3 is added at field 7, which moves nValue from 7 to 8. The date
// uses the Date kind here and Int in the new-item table, so the two tables do not treat field 6
// alike.
const QvRecordField kItemChangeFields[] = {
    F(3, OR, bFlag, FirstChar, .nonEmpty = true, .arg = '1'),
    F(4, OR, szText1, Text),
    F(5, OR, szText2, Text, .nonEmpty = true),
    F(6, OR, nDate, Date),
    F(7, OR, szText3, Text),
    F(8, OR, nValue, Int),
};

// The parse hook is a plain function pointer, so the rows cannot be passed at run time. Making
// them template arguments gives each item form a function of its own with the right signature. The
// first argument of the hook is not used.
template <const QvRecordField* Rows, int N>
BOOL ParseItem(const void*, ITSResultRecord* record, void* out) {
    // One constant per instantiation, holding that instantiation's rows and their number. It does
    // not change after it is set up, so parsing one record leaves nothing behind for the next.
    static const QvOrderItemForm kForm = {Rows, N, false};
    // The hook receives an untyped pointer. The cast holds because MultiTraits is used with
    // CResultHKMultiOrder, whose list consists of MR items; using this hook in traits for another
    // record type would write over foreign memory.
    MR& item = *static_cast<MR*>(out);
    // Both outcomes go through this one call: the acknowledgement goes to item.order, and the
    // status, code and text go to members beside it. A host should therefore look at nStatus
    // before it relies on the order part.
    return QvParseOrderItem(record, kForm, &item.order, item.nStatus, item.strErrCode, item.strErrMsg);
}

const QvCmdPair kMultiPairs[] = {{5, 10}, {5, 11}};

// No fields are set: with the Items kind the work is left to the parse hook. A row table added to
// these traits would be a second way to fill the same item.
constexpr QvResultTraits MultiTraits(BOOL (*parse)(const void*, ITSResultRecord*, void*)) {
    return QvResultTraits{.className = "CResultHKMultiOrder",
                          .pairs = kMultiPairs,
                          .pairCount = QV_ROWS(kMultiPairs),
                          .kind = QvPayload::Items,
                          .createText = "Order",
                          .parse = parse};
}
// The count is taken from the same array as the rows, five here and six for the change form, so
// adding a row cannot leave it behind. The arrays must stay at namespace scope, since a template
// argument needs an object with static storage.
const QvResultTraits kMultiNew = MultiTraits(ParseItem<kItemNewFields, QV_ROWS(kItemNewFields)>);
const QvResultTraits kMultiChange = MultiTraits(ParseItem<kItemChangeFields, QV_ROWS(kItemChangeFields)>);

// The two member pointers tell the list base where in an item the acknowledgement and the status
// lie. Renaming or moving those members of MR has to be followed here and in ParseItem.
class CResultHKMultiOrder
    : public CResultItemList<ITSResultHKMultiOrder, MR, QVP_HK_ORDER_REC, &MR::order, &MR::nStatus> {
public:
    BEGIN_COM_MAP(CResultHKMultiOrder)
    COM_INTERFACE_ENTRY(ITSResultHKMultiOrder)
    END_COM_MAP()
    static constexpr const char* kClassName = "CResultHKMultiOrder";
    // SubCmd 11, multi-deletion, takes the change rows; 10 takes the new-order rows. Each item in
    // an answer is read in the same form, since the choice is made once for the whole result.
    BOOL Init(ITSResult* result) {
        return QvResultInit(SubCmdOf(result) == 11 ? kMultiChange : kMultiNew, result, this, m_records);
    }
};

// ---- order list, matches, history ----

using QO = QVP_HK_QUERYORDER_REC;
// The one pair taken is 5/24, the command sent by kQueryMergeOrder. Two result exports,
// HKQueryMergeOrder and HKQueryOrder, create this class, so both expect that pair.
const QvCmdPair kQueryOrderPairs[] = {{5, 24}};
// Field 2 feeds two members, the symbol and its suffix. Fields 14 and 19 are flags of opposite
// sense: "1" gives bF14 = 0 but nF19 = 1. Field 24 is turned into 2 for a number above zero and 1
// otherwise, so nF24 is not the number the server sent.
const QvRecordField kQueryOrderFields[] = {
    F(0, QO, nDate, Date),
    F(1, QO, nF1, Int),
    QV_FIELD_FOREIGN_ID(2, QO, szStockID, szIDSuffix),
    F(3, QO, nF3, Int),
    F_OT(4, QO, OT),
    F(5, QO, nF5, Int),
    F(6, QO, dF6, Double),
    F(7, QO, nF7, Int),
    F(8, QO, szF8, Text),
    F(9, QO, nF9, Int),
    F(10, QO, nF10, Int),
    F(11, QO, nF11, Int),
    F(12, QO, nF12, Int),
    F(13, QO, nF13, Int),
    F_NOT1(14, QO, bF14),
    F(15, QO, szF15, Text),
    F(16, QO, szF16, Text),
    F(17, QO, szF17, Text),
    F(18, QO, szF18, Text),
    F_IS1(19, QO, nF19),
    F(20, QO, szF20, Text),
    F(21, QO, szF21, Text),
    F(22, QO, szF22, Text),
    F(23, QO, dF23, Double),
    F(24, QO, nF24, Above0, .arg = 2, .arg2 = 1),
    F(25, QO, szF25, Text),
    F(26, QO, dF26, Double),
    F(27, QO, dF27, Double),
    F(28, QO, nF28, Int),
    F(29, QO, szF29, Text),
    F(30, QO, szF30, Text),
    F(31, QO, szF31, TextIfSet),
};
// No kind is given, as in the other list traits, so the default of QvResultTraits applies; the
// one-record classes set Single. pairCount is a literal 1 here, so a second pair added to the
// array would go unseen until it is raised.
const QvResultTraits kQueryOrder = {.className = "CResultHKQueryOrder",
                                    .pairs = kQueryOrderPairs,
                                    .pairCount = 1,
                                    .createText = "OrderRecord",
                                    .fields = kQueryOrderFields,
                                    .fieldCount = QV_ROWS(kQueryOrderFields)};
using CResultHKQueryOrder = CResultListOf<ITSResultHKQueryOrder, QO, kQueryOrder>;

using QM = QVP_HK_QUERYMATCH_REC;
const QvCmdPair kQueryMatchPairs[] = {{5, 5}};
// The first five fields match the order list, and then the layouts part: field 5 is a double here
// and an integer there. Field 14 is also read the other way round: "1" gives 1 in a match and 0 in
// an order.
const QvRecordField kQueryMatchFields[] = {
    F(0, QM, nDate, Date),
    F(1, QM, nF1, Int),
    QV_FIELD_FOREIGN_ID(2, QM, szStockID, szIDSuffix),
    F(3, QM, nF3, Int),
    F_OT(4, QM, OT),
    F(5, QM, dF5, Double),
    F(6, QM, nF6, Int),
    F(7, QM, dF7, Double),
    F(8, QM, szF8, Text),
    F(9, QM, nF9, Int),
    F(10, QM, nF10, Int),
    F(11, QM, nF11, Int),
    F(12, QM, dF12, Double),
    F(13, QM, szF13, Text),
    F_IS1(14, QM, bF14),
    F(15, QM, szF15, Text),
    F(16, QM, szF16, Text),
    F(17, QM, nF17, Int),
    F(18, QM, nF18, Int),
    F(19, QM, nF19, Int),
    F(20, QM, szF20, Text),
    F(21, QM, szF21, Text),
    F(22, QM, szF22, Text),
    F(23, QM, szF23, Text),
};
const QvResultTraits kQueryMatch = {.className = "CResultHKQueryMatch",
                                    .pairs = kQueryMatchPairs,
                                    .pairCount = 1,
                                    .createText = "QVP_QUERYMATCH_RECORD",
                                    .fields = kQueryMatchFields,
                                    .fieldCount = QV_ROWS(kQueryMatchFields)};
using CResultHKQueryMatch = CResultListOf<ITSResultHKQueryMatch, QM, kQueryMatch>;

using HO = QVP_HK_HISORDER_REC;
const QvCmdPair kHisOrderPairs[] = {{5, 8}};
// Fields 0 to 10 are read as in the current order list, and from field 11 on the two differ, so
// the tables stay separate. Field 14 keeps the reversed sense of that list, while field 16 is a
// direct flag: "1" in both gives bF14 = 0 and bF16 = 1.
const QvRecordField kHisOrderFields[] = {
    F(0, HO, nDate, Date),
    F(1, HO, nF1, Int),
    QV_FIELD_FOREIGN_ID(2, HO, szStockID, szIDSuffix),
    F(3, HO, nF3, Int),
    F_OT(4, HO, OT),
    F(5, HO, nF5, Int),
    F(6, HO, dF6, Double),
    F(7, HO, nF7, Int),
    F(8, HO, szF8, Text),
    F(9, HO, nF9, Int),
    F(10, HO, nF10, Int),
    F(11, HO, szF11, Text),
    F(12, HO, nF12, Int),
    F(13, HO, nF13, Int),
    F_NOT1(14, HO, bF14),
    F(15, HO, szF15, Text),
    F_IS1(16, HO, bF16),
    F(17, HO, szF17, Text),
    F(18, HO, szF18, Text),
    F(19, HO, szF19, Text),
    F(20, HO, szF20, Text),
    F(21, HO, szF21, Text),
    F(22, HO, szF22, Text),
};
// createText is "Holding" in several list traits, this one among them, so that word alone does not
// tell which class a line comes from; the class name does.
const QvResultTraits kHisOrder = {.className = "CResultHKHisOrder",
                                  .pairs = kHisOrderPairs,
                                  .pairCount = 1,
                                  .createText = "Holding",
                                  .fields = kHisOrderFields,
                                  .fieldCount = QV_ROWS(kHisOrderFields)};
using CResultHKHisOrder = CResultListOf<ITSResultHKHisOrder, HO, kHisOrder>;

using HM = QVP_HK_HISMATCH_REC;
const QvCmdPair kHisMatchPairs[] = {{5, 9}};
// Fields 0 to 7 are read as in the current match list. From field 8 on the kinds differ: an
// integer where that list has a text, then a direct flag at 9. Field 12 is a second date, kept
// apart from the one in field 0.
const QvRecordField kHisMatchFields[] = {
    F(0, HM, nDate, Date),
    F(1, HM, nF1, Int),
    QV_FIELD_FOREIGN_ID(2, HM, szStockID, szIDSuffix),
    F(3, HM, nF3, Int),
    F_OT(4, HM, OT),
    F(5, HM, dF5, Double),
    F(6, HM, nF6, Int),
    F(7, HM, dF7, Double),
    F(8, HM, nF8, Int),
    F_IS1(9, HM, bF9),
    F(10, HM, szF10, Text),
    F(11, HM, szF11, Text),
    F(12, HM, nDate2, Date),
    F(13, HM, nF13, Int),
    F(14, HM, nF14, Int),
    F(15, HM, szF15, Text),
};
const QvResultTraits kHisMatch = {.className = "CResultHKHisMatch",
                                  .pairs = kHisMatchPairs,
                                  .pairCount = 1,
                                  .createText = "Holding",
                                  .fields = kHisMatchFields,
                                  .fieldCount = QV_ROWS(kHisMatchFields)};
using CResultHKHisMatch = CResultListOf<ITSResultHKHisMatch, HM, kHisMatch>;

// ---- holdings ----

using HD = QVP_HK_HOLDING_REC;
const QvCmdPair kHoldingPairs[] = {{5, 7}};
// The symbol is at field 0 here, not at 2 as in the order and match lists. There is no row for
// field 9; in that place nKind gets the constant 199, whatever the server sends. The constant
// counts as a row, which makes 14 in all.
const QvRecordField kHoldingFields[] = {
    QV_FIELD_FOREIGN_ID(0, HD, szStockID, szIDSuffix),
    F(1, HD, nF1, Int),
    F(2, HD, nF2, Int),
    F(3, HD, nF3, Int),
    F(4, HD, nF4, Int),
    F(5, HD, nF5, Int),
    F(6, HD, nF6, Int),
    F(7, HD, szF7, Text),
    F(8, HD, szF8, Text),
    QV_FIELD_CONST(HD, nKind, 199),
    F(10, HD, nF10, Int),
    F(11, HD, szF11, Text),
    F(12, HD, dF12, Double),
    F(13, HD, dF13, Double),
};
const QvResultTraits kHolding = {.className = "CResultHKHolding",
                                 .pairs = kHoldingPairs,
                                 .pairCount = 1,
                                 .createText = "Holding",
                                 .fields = kHoldingFields,
                                 .fieldCount = QV_ROWS(kHoldingFields)};
using CResultHKHolding = CResultListOf<ITSResultHKHolding, HD, kHolding>;

using MH = QVP_HK_MYHOLDING_REC;
const QvCmdPair kMyHoldingPairs[] = {{5, 25}};
// nKind is the same constant 199 as in kHoldingFields, and field 0 of the answer is not read. The
// ONLY form of the symbol row names no suffix member, so the suffix is not handed to the host for
// these records.
const QvRecordField kMyHoldingFields[] = {
    QV_FIELD_CONST(MH, nKind, 199),
    QV_FIELD_FOREIGN_ID_ONLY(1, MH, szStockID),
    F(2, MH, szF2, Text),
};
// The className differs from the alias CResultHKMyHolding, so a search for the alias finds the
// code but not the class's log lines.
const QvResultTraits kMyHolding = {.className = "CResultMyHoldingHK",
                                   .pairs = kMyHoldingPairs,
                                   .pairCount = 1,
                                   .createText = "Holding",
                                   .fields = kMyHoldingFields,
                                   .fieldCount = QV_ROWS(kMyHoldingFields)};
using CResultHKMyHolding = CResultListOf<ITSResultHKMyHolding, MH, kMyHolding>;

// ---- money, banks, currencies ----

using BC = QVP_HK_BANKBALANCECACHE_REC;
const QvCmdPair kBankCachePairs[] = {{5, 28}};
// Two texts followed by six doubles, with each field in the member of the same number. This layout
// belongs to 5/28 and has nothing in common with the longer one of 5/19 beyond its first two
// texts.
const QvRecordField kBankCacheFields[] = {
    F(0, BC, szF0, Text),  F(1, BC, szF1, Text),  F(2, BC, dF2, Double), F(3, BC, dF3, Double),
    F(4, BC, dF4, Double), F(5, BC, dF5, Double), F(6, BC, dF6, Double), F(7, BC, dF7, Double),
};
const QvResultTraits kBankCache = {.className = "CResultBankBalanceWithCacheHK",
                                   .pairs = kBankCachePairs,
                                   .pairCount = 1,
                                   .createText = "Holding",
                                   .fields = kBankCacheFields,
                                   .fieldCount = QV_ROWS(kBankCacheFields)};
using CResultBankBalanceWithCacheHK = CResultListOf<ITSResultHKBankBalanceWithCache, BC, kBankCache>;

// F3 and F4 share the record's one pair of doubles with F21 and F22; the pair
// carries F21 and F22 (see QVP_HK_BANKBALANCE_REC).
using BB = QVP_HK_BANKBALANCE_REC;
const QvCmdPair kBankBalancePairs[] = {{5, 19}};
// There are 22 rows for fields 0 to 23, since 3 and 4 are left out. Adding rows for them on the
// shared doubles would make two fields compete for one member, and the host would no longer know
// which value it sees.
const QvRecordField kBankBalanceFields[] = {
    F(0, BB, szF0, Text),    F(1, BB, szF1, Text),    F(2, BB, szF2, Text),    F(5, BB, dF5, Double),
    F(6, BB, dF6, Double),   F(7, BB, nF7, Int),      F(8, BB, nF8, Int),      F(9, BB, nF9, Int),
    F(10, BB, nF10, Int),    F(11, BB, dF11, Double), F(12, BB, dF12, Double), F(13, BB, dF13, Double),
    F(14, BB, dF14, Double), F(15, BB, dF15, Double), F(16, BB, dF16, Double), F(17, BB, dF17, Double),
    F(18, BB, dF18, Double), F(19, BB, dF19, Double), F(20, BB, dF20, Double), F(21, BB, dF21, Double),
    F(22, BB, dF22, Double), F(23, BB, szF23, Text),
};
// Describes the list part alone. The summary has its own rows and is read by the class's Init, so
// a summary field added to this table would be looked for in each list record instead.
const QvResultTraits kBankBalance = {.className = "CResultHKQueryBankBalance",
                                     .pairs = kBankBalancePairs,
                                     .pairCount = 1,
                                     .createText = "Holding",
                                     .fields = kBankBalanceFields,
                                     .fieldCount = QV_ROWS(kBankBalanceFields)};

using BS = QVP_HK_BANKBALANCE_SUM;
// Read from the answer's summary record, not from its list records, so the field numbers start
// again at 0. F0 here and F0 in kBankBalanceFields are different values.
const QvRecordField kBankSummaryFields[] = {
    F(0, BS, szF0, Text), F(1, BS, szF1, Text), F(2, BS, szF2, Text), F(3, BS, szF3, Text),
    F(4, BS, szF4, Text), F(5, BS, szF5, Text), F(6, BS, szF6, Text),
};

// The list, then the answer's summary; a missing summary is logged and the
// answer still taken.
class CResultHKQueryBankBalance : public CResultRecordList<ITSResultHKQueryBankBalance, BB> {
public:
    BEGIN_COM_MAP(CResultHKQueryBankBalance)
    COM_INTERFACE_ENTRY(ITSResultHKQueryBankBalance)
    END_COM_MAP()
    static constexpr const char* kClassName = "CResultHKQueryBankBalance";
    // The zeros are what the host sees when the answer has no summary, since Init still succeeds
    // then. Without this, GetSummary would show whatever was in memory.
    CResultHKQueryBankBalance() { memset(static_cast<void*>(&m_summary), 0, sizeof m_summary); }
    BOOL Init(ITSResult* result) {
        // The list comes first and decides alone whether Init fails. The return on failure also
        // keeps the code below from using a result that was not accepted.
        if (!QvResultInit(kBankBalance, result, this, m_records)) return FALSE;
        // Starts as null so that a GetSummary that fails without touching it can be told from one
        // that did hand out a record.
        ITSResultRecord* summary = nullptr;
        // Both the return value and the pointer are tested: a call that reports success but gives
        // no record counts as a missing summary, and nothing is read through a null pointer.
        if (!result->GetSummary(&summary) || !summary) {
            // Covers a call that reports failure and yet sets the pointer; the reference would
            // otherwise leak.
            if (summary) summary->Release();
            QvLogClassLine("CResultQueryCredit", "::Init() GetSummary. fail");
            // The balances are already in m_records and remain usable, so the host gets the list
            // with a zeroed summary.
            return TRUE;
        }
        QvApplyRecordFields(summary, &m_summary, kBankSummaryFields, QV_ROWS(kBankSummaryFields));
        // Gives back the reference obtained from GetSummary. It must come after the fields are
        // applied, because the record may be gone once it is released.
        summary->Release();
        return TRUE;
    }
    // Points into this object and is never null, so a null test cannot tell the host whether a
    // summary arrived; a missing one shows as empty texts. The pointer ends with the object's last
    // reference.
    QVP_HK_BANKBALANCE_SUM* STDMETHODCALLTYPE GetSummary() override { return &m_summary; }

private:
    QVP_HK_BANKBALANCE_SUM m_summary;
};

using BK = QVP_HK_BANK_REC;
const QvCmdPair kBankPairs[] = {{5, 14}};
// Six texts in members of the same number. The class holds a single record, so an answer with
// several banks would need a list class and not more rows.
const QvRecordField kBankFields[] = {
    F(0, BK, szF0, Text), F(1, BK, szF1, Text), F(2, BK, szF2, Text),
    F(3, BK, szF3, Text), F(4, BK, szF4, Text), F(5, BK, szF5, Text),
};
// recordLogName is a second name beside className, used by these traits and by kTrans. Renaming
// the class therefore involves one text here and not the other.
const QvResultTraits kBank = {.className = "CResultHKQueryBank",
                              .recordLogName = "CResultOrder",
                              .pairs = kBankPairs,
                              .pairCount = 1,
                              .kind = QvPayload::Single,
                              .fields = kBankFields,
                              .fieldCount = QV_ROWS(kBankFields)};
using CResultHKQueryBank = CResultHKOne<ITSResultHKQueryBank, BK, kBank>;

using PM = QVP_HK_PAYMONEY_REC;
const QvCmdPair kPayMoneyPairs[] = {{5, 27}};
// The first field goes through the Date kind and not Int, unlike the date of a single-order
// acknowledgement. This class is a list, so the host gets its records by index even when the
// answer holds one.
const QvRecordField kPayMoneyFields[] = {
    F(0, PM, nDate, Date),
    F(1, PM, dF1, Double),
    F(2, PM, szF2, Text),
};
const QvResultTraits kPayMoney = {.className = "CResultHKPayMoney",
                                  .pairs = kPayMoneyPairs,
                                  .pairCount = 1,
                                  .createText = "Record",
                                  .fields = kPayMoneyFields,
                                  .fieldCount = QV_ROWS(kPayMoneyFields)};
using CResultHKPayMoney = CResultListOf<ITSResultPayMoneyHK, PM, kPayMoney>;

using CR = QVP_HK_CURRENCYRATE_REC;
const QvCmdPair kRatePairs[] = {{5, 26}};
// The date stands near the end, at field 6, after two texts and four doubles. Member numbers
// follow the field numbers, apart from nDate.
const QvRecordField kRateFields[] = {
    F(0, CR, szF0, Text),  F(1, CR, szF1, Text),  F(2, CR, dF2, Double), F(3, CR, dF3, Double),
    F(4, CR, dF4, Double), F(5, CR, dF5, Double), F(6, CR, nDate, Date), F(7, CR, nF7, Int),
};
const QvResultTraits kRate = {.className = "CResultHKQueryCurrencyRate",
                              .pairs = kRatePairs,
                              .pairCount = 1,
                              .createText = "OrderRecord",
                              .fields = kRateFields,
                              .fieldCount = QV_ROWS(kRateFields)};
using CResultHKQueryCurrencyRate = CResultListOf<ITSResultHKQueryCurrencyRate, CR, kRate>;

using QT = QVP_HK_QUERYTRANS_REC;
const QvCmdPair kTransPairs[] = {{5, 6}};
// Field 22 has no row, because it has no member of its own: ParseTransMore reads it when dF11 is
// zero. Fields 3 and 4 are both dates, and the symbol row names no suffix member.
const QvRecordField kTransFields[] = {
    F(0, QT, szF0, Text),
    F(1, QT, szF1, Text),
    F(2, QT, szF2, Text),
    F(3, QT, nDate, Date),
    F(4, QT, nDate2, Date),
    QV_FIELD_FOREIGN_ID_ONLY(5, QT, szStockID),
    F(6, QT, nF6, Int),
    F(7, QT, nF7, Int),
    F(8, QT, dF8, Double),
    F(9, QT, dF9, Double),
    F(10, QT, szF10, Text),
    F(11, QT, dF11, Double),
    F(12, QT, dF12, Double),
    F(13, QT, dF13, Double),
    F(14, QT, dF14, Double),
    F(15, QT, dF15, Double),
    F(16, QT, dF16, Double),
    F(17, QT, dF17, Double),
    F(18, QT, dF18, Double),
    F(19, QT, dF19, Double),
    F(20, QT, szF20, Text),
    F(21, QT, nF21, Int),
    F(23, QT, szF23, Text),
    F(24, QT, szF24, Text),
};
// F22 stands in for an F11 that reads exactly 0.0 (-0.0 too).
BOOL ParseTransMore(const void*, ITSResultRecord* record, void* out) {
    // The cast relies on kTrans being used with QT lists. dF11 must already hold field 11 at this
    // point, so this step has to run after the field rows.
    QT& rec = *static_cast<QT*>(out);
    // An exact comparison, so small amounts are kept. With F11 "0.00" and F22 "35.5", dF11 becomes
    // 35.5; with F11 "0.01" it stays 0.01 and F22 is not read.
    if (rec.dF11 == 0.0) {
        const char* f22 = record->GetField(22);
        // GetField can give null for a missing field, and the test turns that into an empty text
        // before the conversion sees it.
        rec.dF11 = QvAtof(f22 ? f22 : "");
    }
    // TRUE whatever field 22 holds: this step adjusts a record and does not turn one down.
    return TRUE;
}
// The one set of traits here with both field rows and a parse hook. The multi-order hook fills a
// whole item by itself, while this one depends on the rows and corrects a single member after
// them.
const QvResultTraits kTrans = {.className = "CResultHKQueryTrans",
                               .recordLogName = "CResultQueryMatch",
                               .pairs = kTransPairs,
                               .pairCount = 1,
                               .createText = "QVP_QUERYTRANSACTION_RECORD",
                               .fields = kTransFields,
                               .fieldCount = QV_ROWS(kTransFields),
                               .parse = ParseTransMore};
using CResultHKQueryTrans = CResultListOf<ITSResultHKQueryTrans, QT, kTrans>;

// ---- withdrawals ----

using WR = QVP_HK_WITHDRAW_REC;
// Shared by withdrawal and its cancellation, whose answers have the same two fields. A field added
// for one is read for the other too, and both use the record type WR.
const QvRecordField kWithdrawFields[] = {
    F(0, WR, szF0, Text),
    F(1, WR, dF1, Double),
};
const QvCmdPair kWithdrawPairs[] = {{5, 15}};
// Kept apart from kWithdrawPairs so that each class takes its own answer alone: 5/15 for a
// withdrawal, 5/16 for a cancellation. The records look the same, so nothing but the command tells
// them apart.
const QvCmdPair kWithdrawCancelPairs[] = {{5, 16}};
const QvResultTraits kWithdraw = {.className = "CResultHKWithdraw",
                                  .pairs = kWithdrawPairs,
                                  .pairCount = 1,
                                  .kind = QvPayload::Single,
                                  .fields = kWithdrawFields,
                                  .fieldCount = QV_ROWS(kWithdrawFields)};
// Differs from kWithdraw in name and pairs. Two sets of traits are needed because CResultHKOne
// takes its traits as a template argument, and the two classes also offer different interfaces.
const QvResultTraits kWithdrawCancel = {.className = "CResultHKWithdrawCancel",
                                        .pairs = kWithdrawCancelPairs,
                                        .pairCount = 1,
                                        .kind = QvPayload::Single,
                                        .fields = kWithdrawFields,
                                        .fieldCount = QV_ROWS(kWithdrawFields)};
using CResultHKWithdraw = CResultHKOne<ITSResultHKWithdraw, WR, kWithdraw>;
using CResultHKWithdrawCancel = CResultHKOne<ITSResultHKWithdrawCancel, WR, kWithdrawCancel>;

using QW = QVP_HK_QUERYWITHDRAW_REC;
const QvCmdPair kQueryWithdrawPairs[] = {{5, 18}};
// Thirteen fields for the answer to the query without a record. The flag in field 11 uses the
// FlagY kind and not F_IS1, so it goes by a letter where other flags here go by "1".
const QvRecordField kQueryWithdrawFields[] = {
    F(0, QW, szF0, Text), F(1, QW, szF1, Text),   F(2, QW, nF2, Int),      F(3, QW, nDate, Date),
    F(4, QW, nF4, Int),   F(5, QW, szF5, Text),   F(6, QW, dF6, Double),   F(7, QW, nF7, Int),
    F(8, QW, nF8, Int),   F(9, QW, nF9, Int),     F(10, QW, szF10, Text),  F(11, QW, bF11, FlagY),
    F(12, QW, szF12, Text),
};
const QvResultTraits kQueryWithdraw = {.className = "CResultHKQueryWithdraw",
                                       .pairs = kQueryWithdrawPairs,
                                       .pairCount = 1,
                                       .createText = "Holding",
                                       .fields = kQueryWithdrawFields,
                                       .fieldCount = QV_ROWS(kQueryWithdrawFields)};
using CResultHKQueryWithdraw = CResultListOf<ITSResultHKQueryWithdraw, QW, kQueryWithdraw>;

using HW = QVP_HK_HISWITHDRAW_REC;
const QvCmdPair kHisWithdrawPairs[] = {{5, 17}};
// Fields 0 to 7 are read as in kQueryWithdrawFields. After that, field 8 is a text and 9 a date,
// where the other answer has integers, and the record ends at field 10, so it has no counterpart
// to bF11.
const QvRecordField kHisWithdrawFields[] = {
    F(0, HW, szF0, Text), F(1, HW, szF1, Text), F(2, HW, nF2, Int),     F(3, HW, nDate, Date),
    F(4, HW, nF4, Int),   F(5, HW, szF5, Text), F(6, HW, dF6, Double),  F(7, HW, nF7, Int),
    F(8, HW, szF8, Text), F(9, HW, nDate2, Date), F(10, HW, szF10, Text),
};
// Takes 5/17, the history request, while kQueryWithdraw takes 5/18. The numbers are close and the
// first eight fields agree, so a mix-up would look plausible at first; the pair is what keeps the
// two apart.
const QvResultTraits kHisWithdraw = {.className = "CResultHKQueryHistWithdraw",
                                     .pairs = kHisWithdrawPairs,
                                     .pairCount = 1,
                                     .createText = "Holding",
                                     .fields = kHisWithdrawFields,
                                     .fieldCount = QV_ROWS(kHisWithdrawFields)};
using CResultHKQueryHistWithdraw = CResultListOf<ITSResultHKQueryHistWithdraw, HW, kHisWithdraw>;

}  // namespace

// ---- exports: each writes its own creation and Init lines ----

QV_RESULT_LINES_ROW(QVPResult_HKBankBalanceWithCache, CResultBankBalanceWithCacheHK, ITSResultHKBankBalanceWithCache,
                    "QVPResult_HKBankBalanceWithCache create CResultHKBankBalanceWithCache Fail. ",
                    "QVPResult_HKBankBalanceWithCache CResultHKBankBalanceWithCache::Init() Fail. ")
QV_RESULT_LINES_ROW(QVPResult_HKCancelPreOrderDel, CResultHKOrder, ITSResultHKOrder,
                    "QVPResult_HKCancelPreOrderDel() create CResultHKOrder Fail. ",
                    "QVPResult_HKCancelPreOrderDel() CResultHKOrder::Init() Fail. ")
QV_RESULT_LINES_ROW(QVPResult_HKChangeOrder, CResultHKOrder, ITSResultHKOrder,
                    "QVPResult_HKChangeOrder() create CResultHKOrder Fail. ",
                    "QVPResult_HKChangeOrder() CResultHKOrder::Init() Fail. ")
QV_RESULT_LINES_ROW(QVPResult_HKDelMultiOrder, CResultHKMultiOrder, ITSResultHKMultiOrder,
                    "QVPResult_HKDelMultiOrder() create CResultHKMultiOrder Fail. ",
                    "QVPResult_HKDelMultiOrder() CResultHKMultiOrder::Init() Fail. ")
QV_RESULT_LINES_ROW(QVPResult_HKNewMultiOrder, CResultHKMultiOrder, ITSResultHKMultiOrder,
                    "QVPResult_HKNewMultiOrder() create CResultHKMultiOrder Fail. ",
                    "QVPResult_HKNewMultiOrder() CResultHKMultiOrder::Init() Fail. ")
QV_RESULT_LINES_ROW(QVPResult_HKNewOrder, CResultHKOrder, ITSResultHKOrder,
                    "QVPResult_HKNewOrder() create CResultHKOrder Fail. ",
                    "QVPResult_HKNewOrder() CResultHKOrder::Init() Fail. ")
QV_RESULT_LINES_ROW(QVPResult_HKPayMoney, CResultHKPayMoney, ITSResultPayMoneyHK,
                    "QVPResult_HKPayMoney() create CResultPayMoney Fail. ",
                    "QVPResult_HKPayMoney() CResultPayMoney::Init() Fail. ")
QV_RESULT_LINES_ROW(QVPResult_HKQueryBank, CResultHKQueryBank, ITSResultHKQueryBank,
                    "QVPResult_HKQueryBank create CResultHKQueryBank Fail. ",
                    "QVPResult_HKQueryBank CResultHKQueryBank::Init() Fail. ")
QV_RESULT_LINES_ROW(QVPResult_HKQueryBankBalance, CResultHKQueryBankBalance, ITSResultHKQueryBankBalance,
                    "QVPResult_HKQueryBankRemain create CResultHKQueryBankRemain Fail. ",
                    "QVPResult_HKQueryBankRemain CResultHKQueryBankRemain::Init() Fail. ")
QV_RESULT_LINES_ROW(QVPResult_HKQueryCurrencyRate, CResultHKQueryCurrencyRate, ITSResultHKQueryCurrencyRate,
                    "QVPResult_HKQueryCurrencyRate() create CResultHKQueryCurrencyRate Fail. ",
                    "QVPResult_HKQueryCurrencyRate() CResultHkQueryCurrencyRate::Init() Fail. ")
QV_RESULT_LINES_ROW(QVPResult_HKQueryHisMatch, CResultHKHisMatch, ITSResultHKHisMatch,
                    "QVPResult_HKQueryHisMatch() create CResultHKHisMatch Fail. ",
                    "QVPResult_HKQueryHisMatch() CResultHKHisMatch::Init() Fail. ")
QV_RESULT_LINES_ROW(QVPResult_HKQueryHisOrder, CResultHKHisOrder, ITSResultHKHisOrder,
                    "QVPResult_HKQueryHisOrder() create CResultHolding Fail. ",
                    "QVPResult_HKQueryHisOrder() CResultHolding::Init() Fail. ")
QV_RESULT_LINES_ROW(QVPResult_HKQueryHistWithdraw, CResultHKQueryHistWithdraw, ITSResultHKQueryHistWithdraw,
                    "QVPResult_HKQueryHistWithdraw create CResultHKQueryHistWithdraw Fail. ",
                    "QVPResult_HKQueryHistWithdraw CResultHKQueryHistWithdraw::Init() Fail. ")
QV_RESULT_LINES_ROW(QVPResult_HKQueryHolding, CResultHKHolding, ITSResultHKHolding,
                    "QVPResult_HKQueryHolding() create CResultHolding Fail. ",
                    "QVPResult_HKQueryHolding() CResultHolding::Init() Fail. ")
QV_RESULT_LINES_ROW(QVPResult_HKQueryMatch, CResultHKQueryMatch, ITSResultHKQueryMatch,
                    "QVPResult_HKQueryMatch() create CResultHKQueryMatch Fail. ",
                    "QVPResult_HKQueryMatch() CResultQueryMatch::Init() Fail. ")
QV_RESULT_LINES_ROW(QVPResult_HKQueryMergeOrder, CResultHKQueryOrder, ITSResultHKQueryOrder,
                    "QVPResult_HKQueryMergeOrder() create CResultHKQueryOrder Fail. ",
                    "QVPResult_HKQueryMergeOrder() CResultHkQueryOrder::Init() Fail. ")
QV_RESULT_LINES_ROW(QVPResult_HKQueryOrder, CResultHKQueryOrder, ITSResultHKQueryOrder,
                    "QVPResult_HKQueryOrder() create CResultHKQueryOrder Fail. ",
                    "QVPResult_HKQueryOrder() CResultHkQueryOrder::Init() Fail. ")
QV_RESULT_LINES_ROW(QVPResult_HKQueryTrans, CResultHKQueryTrans, ITSResultHKQueryTrans,
                    "QVPResult_QueryTransaction_HK() create CQueryTransaction Fail. ",
                    "QVPResult_QueryTransaction_HK() CQueryTransaction::Init() Fail. ")
QV_RESULT_LINES_ROW(QVPResult_HKQueryWithdraw, CResultHKQueryWithdraw, ITSResultHKQueryWithdraw,
                    "QVPResult_HKQueryWithdraw create CResultHKQueryWithdraw Fail. ",
                    "QVPResult_HKQueryWithdraw CResultHKQueryWithdraw::Init() Fail. ")
QV_RESULT_LINES_ROW(QVPResult_HKWithdraw, CResultHKWithdraw, ITSResultHKWithdraw,
                    "QVPResult_HKWithdraw create CResultHKWithdraw Fail. ",
                    "QVPResult_HKWithdraw CResultHKWithdraw::Init() Fail. ")
QV_RESULT_LINES_ROW(QVPResult_HKWithdrawCancel, CResultHKWithdrawCancel, ITSResultHKWithdrawCancel,
                    "QVPResult_HKWithdrawCancel create CResultHKWithdraw Fail. ",
                    "QVPResult_HKWithdrawCancel CResultHKWithdraw::Init() Fail. ")
QV_RESULT_LINES_ROW(QVPResult_QueryHKMyHolding, CResultHKMyHolding, ITSResultHKMyHolding,
                    "QVPResult_HKQueryMyHolding() create CResultHKMyHolding Fail. ",
                    "QVPResult_HKQueryMyHolding() CResultHKMyHolding::Init() Fail. ")
