// The service export frame: one runner for every request export, one template
// for every result export, and the field-table engine the typed result classes
// parse with.
//
// How to add an export
// --------------------
// Request export (QVPRequest_X taking a QVP_X_INFO):
//   1. Declare it in its include/ header with QVP_EXPORT.
//   2. Write a descriptor row (designated initialisers, in member order) and,
//      only if a field needs more than a plain copy, a fill hook:
//        static const QvParamRow kXRows[] = {
//            QV_PARAM_INT(0, QVP_X_INFO, nType),
//            QV_PARAM_TEXT(1, QVP_X_INFO, szID),
//        };
//        static const QvRequestSpec kX = {
//            .name = "QVPRequest_X", .cmd = 1, .subCmd = 5, .count = 2,
//            .rows = kXRows, .rowCount = QV_ROWS(kXRows),
//            .fill = QvFillOf<QVP_X_INFO, FillX>,  // optional
//        };
//      Optional members: pickSubCmd / pickCount (a pair or count chosen by the
//      record), check + checkLine (a record check before anything is created),
//      minItems (item-list form, 1 unless set), emptyList (no-record form),
//      blockMarket (block form: the market written into the account's nType),
//      useCacheAt (SetUseCache from a record field, after the rows),
//      execDelay (SetExecDelayTime with a constant), execDelayAt (with a
//      record field), lines (QV_LINES: a member's own whole line for a frame
//      step, QvStepLine).
//      Row kinds besides INT, FLAG, TEXT, CHAR and the EX_ forms:
//        QV_PARAM_MAP(i, R, f, MapOrderCond)      "%d" of a code map
//        QV_PARAM_INT_OR(i, R, f, 4, "x", map)    4 as "x", else "%d" (mapped
//                                                  when map is not nullptr)
//        QV_PARAM_INT_EMPTY0(i, R, f)             0 as "", else "%d"
//        QV_PARAM_CHOICE(i, R, f, 1, "YES", "NO") 1 as "YES", else "NO"
//        QV_PARAM_DOUBLE(i, R, f, "%.4f")         a double through its format
//        QV_PARAM_INTF(i, R, f, "%06d")           one int through a format
//        QV_PARAM_INTF2(i, R, f, g, "%06d;%06d")  two ints through a format
//        QV_PARAM_CONST(i, "0")                   a fixed text; also runs in
//                                                  the no-record form
//        QV_PARAM_TEXT_REQ(i, R, f, "sIOID is empty.")  empty fails the export
//        QV_PARAM_OPEN(i, R, f)                   an open char[] text at the
//                                                  record's end, up to its NUL
//        QV_PARAM_SYMBOL(i, R, f, QvSymbolRule::Strict, "<whole line>")
//        QV_PARAM_SYMBOL_FLAG(i, R, f, nIDFlag, "<whole line>")
//                                                  a symbol in the trading form;
//                                                  empty goes out unconverted
//        QV_PARAM_ORDERKEY(i, R, szOID, szOrderNo, nDate, QvKeyStyle::Dated,
//                          "OID, OrderNo Fail.")  "0,A1-20240105" and the like
//        QV_PARAM_HISKEY(i, R, szOID, szOrderNo)  "1,00123", "0,A1" or ""
//        QV_PARAM_KEY(i, R, szOID, szOrderNo)     "0,A1", "1,00123" or "0,"
//        QV_PARAM_PRICE(i, R, f, "%.3f", "%.6f", nIDFlag)
//                                                  the second format when the flag is set
//        QV_EX_MAPTEXT(i, R, f, HKMarketCode)     an int to a text
//        QV_PARAM_EQUAL(i, R, nQty2, nQty3)       "1" when the two are equal, else "0"
//        QV_EX_COPY(i, p)                         the text P p was given (after that row)
//        QvConvertEmpty(QV_PARAM_SYMBOL...(...))  the symbol row converting an empty
//                                                  symbol too
//      QvEx(row) puts any row in the Ex list.
//      Any row runs only when a predicate holds with
//        QvWhen(QvIntIs<&R::TT, 9>, row), QvWhen(QvWhenOf<R, Pred>, row).
//      Rows run in table order; a row that refuses (TEXT_REQ, SYMBOL,
//      ORDERKEY) logs its line and the export gives 0 with nothing handed out.
//   3. The body is one line:
//        int QVPRequest_X(ITSObject* ts, ITSRequest** out, QVP_X_INFO* rec) {
//            return QvRunRequest(kX, ts, out, rec);
//        }
//      (QvRunRequestNoRecord, QvRunRequestItems for the other two forms;
//      QvRunRequestBlock fills one order block of the host's cross-market
//      request with the item rows, SetAccountInfoX and SetParamArrayX.)
//   A hook gets the record and a QvParamWriter; it sets parameters and, for a
//   field check that fails, returns w.Fail("missing ID.") (logged after the
//   export's name). Rows run first, then the hook.
//
// Result export (QVPResult_X giving ITSResultX): one row of a result-export
// table,
//   QV_RESULT_ROW(QVPResult_X, CResultX, ITSResultX)
//   (QV_RESULT_FILTER_ROW for a filter export, which passes its
//   QVP_FILTER_INFO* on; the class then derives QvResultFilter). A member
//   with its own creation and Init lines calls QvRunResultExport itself with
//   a QvResultLines. CResultX derives
//   CComObjectRootEx<CComMultiThreadModel> and ITSResultX (or a base of
//   core/model/ResultRecordList.h), has a COM map,
//   `static constexpr const char* kClassName = "CResultX";` and
//   `BOOL Init(ITSResult*)`. A record or item class's Init is one call of
//   QvResultInit with its traits row (ServiceFrameResults.h); Info-body
//   classes start with QvCheckResult, then QvLoadInfoNode plus their own
//   ParseResult, which reads the Info elements with QvApplyXmlFields tables.
//
// Every line is written at level 8 on the main log, the export's or class's
// name first. No host text is logged. No exception leaves the runners.
#pragma once

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

#include "ITSObject.h"
#include "ITSParam.h"
#include "ITSRequest.h"
#include "ITSResult.h"
#include "core/frame/Log.h"
#include "core/model/XmlDoc.h"
#include "platform/afx/afx.h"
#include "platform/com/com.h"

// ---- request exports ----

enum class QvParamKind {
    Int,        // "%d" of an int field, through `map` when one is given; the raw
                // value `value` gives the text `text` instead, when `text` is set
    Flag,       // "%d" of (int field != 0)
    Text,       // a char[width] field, read within its width; `text`: the tail of
                // the line that refuses an empty field
    OpenText,   // an open char[] field at the end of a record, read up to its NUL
    Char,       // one char field, SetParamChar
    Double,     // a double field through the printf format `text` (C locale)
    IntFormat,  // one int field, or two (offset2), through the printf format `text`
    Const,      // the fixed text `text`; needs no record
    Symbol,     // a platform-form symbol converted to the trading form (QvSymbolRule)
    OrderKey,   // an order key chosen from two texts (QvKeyStyle)
    IntText,    // the text mapText(int field)
    Equal,      // "1" when the int fields at offset and offset2 are equal, else "0"
    CopyP,      // the text of P `value` as already written (rows run in order)
};

// What a symbol row does with a symbol the ID library refuses. An empty
// symbol is never converted: it goes out empty.
enum class QvSymbolRule {
    Strict,          // the export fails with the row's line
    StrictUnlessFlag,  // fails unless the int field at offset2 is non-zero; then the host's text
    HostText,        // the host's text, no line
};

// An order named by a tag and a key text: tag 0 with the first text (OID),
// tag 1 with the second (order number).
enum class QvKeyStyle {
    Dated,    // "%d,%s-%d" with the date at offset3, also when it is 0
    ByDate,   // "%d,%s", then "-%d" of the date at offset3 unless it is 0
    History,  // "1,%s" of the order number, else "0,%s" of the OID, else empty
    Plain,    // "%d,%s" without a date; two empty keys give "0," unless `tail` refuses them
};

// One parameter (or Ex value) filled from a record field, or a fixed text.
// Members past `ex` belong to the kinds that use them (see QvParamKind).
struct QvParamRow {
    int index;
    QvParamKind kind;
    size_t offset;
    int width;  // Text, Symbol, OrderKey: the (first) field's width in bytes
    bool ex;    // an Ex value instead of a P value
    const char* text = nullptr;
    int value = 0;
    int (*map)(int) = nullptr;
    size_t offset2 = 0;  // IntFormat: the second int; Symbol: the flag; OrderKey: the order number
    int width2 = 0;      // IntFormat: 2 when there is a second int; OrderKey: the order number's width
    size_t offset3 = 0;  // OrderKey: the date
    int variant = 0;     // Symbol: QvSymbolRule; OrderKey: QvKeyStyle
    bool (*when)(const void* record) = nullptr;  // the row runs only when this holds
    const char* text2 = nullptr;     // Double: the format used when the int at offset2 is not 0
    CString (*mapText)(int) = nullptr;  // IntText
    bool convertEmpty = false;       // Symbol: an empty symbol goes through the conversion too
    const char* elseText = nullptr;  // Int with `text`: every other value gives this text, not "%d"
};

#define QV_ROWS(rows) ((int)(sizeof(rows) / sizeof((rows)[0])))
#define QV_PARAM_INT(i, R, f) QvParamRow{(i), QvParamKind::Int, offsetof(R, f), 0, false}
#define QV_PARAM_FLAG(i, R, f) QvParamRow{(i), QvParamKind::Flag, offsetof(R, f), 0, false}
#define QV_PARAM_TEXT(i, R, f) QvParamRow{(i), QvParamKind::Text, offsetof(R, f), (int)sizeof(R::f), false}
#define QV_PARAM_CHAR(i, R, f) QvParamRow{(i), QvParamKind::Char, offsetof(R, f), 0, false}
#define QV_EX_INT(i, R, f) QvParamRow{(i), QvParamKind::Int, offsetof(R, f), 0, true}
#define QV_EX_FLAG(i, R, f) QvParamRow{(i), QvParamKind::Flag, offsetof(R, f), 0, true}
#define QV_EX_TEXT(i, R, f) QvParamRow{(i), QvParamKind::Text, offsetof(R, f), (int)sizeof(R::f), true}
// An int through a code map ("%d" of map(value)).
#define QV_PARAM_MAP(i, R, f, mapFn) \
    QvParamRow{(i), QvParamKind::Int, offsetof(R, f), 0, false, nullptr, 0, (mapFn)}
// An int whose raw value v goes out as the text t; other values "%d", through
// mapFn when it is not nullptr: ("x" for 4), ("" for 0).
#define QV_PARAM_INT_OR(i, R, f, v, t, mapFn) \
    QvParamRow{(i), QvParamKind::Int, offsetof(R, f), 0, false, (t), (v), (mapFn)}
#define QV_PARAM_INT_EMPTY0(i, R, f) QV_PARAM_INT_OR(i, R, f, 0, "", nullptr)
// A text chosen by an int's value: t for the value v, other for every other
// value ("YES" for 1, else "NO"; "B" for 1, else "S").
#define QV_PARAM_CHOICE(i, R, f, v, t, other)                                                         \
    QvParamRow{.index = (i), .kind = QvParamKind::Int, .offset = offsetof(R, f), .width = 0, .ex = false, \
               .text = (t), .value = (v), .elseText = (other)}
#define QV_EX_CHOICE(i, R, f, v, t, other)                                                           \
    QvParamRow{.index = (i), .kind = QvParamKind::Int, .offset = offsetof(R, f), .width = 0, .ex = true, \
               .text = (t), .value = (v), .elseText = (other)}
// A double through its printf format: "%.4f", "%.2f", "%f".
#define QV_PARAM_DOUBLE(i, R, f, fmt) QvParamRow{(i), QvParamKind::Double, offsetof(R, f), 0, false, (fmt)}
// One or two ints through a printf format: "%06d", "%06d;%06d".
#define QV_PARAM_INTF(i, R, f, fmt) QvParamRow{(i), QvParamKind::IntFormat, offsetof(R, f), 0, false, (fmt)}
#define QV_PARAM_INTF2(i, R, f, f2, fmt)                                                                   \
    QvParamRow{(i),      QvParamKind::IntFormat, offsetof(R, f), 0, false, (fmt), 0, nullptr, offsetof(R, f2), \
               2}
#define QV_PARAM_CONST(i, t) QvParamRow{(i), QvParamKind::Const, 0, 0, false, (t)}
// A text that must not be empty: an empty one fails the export with
// "<export>() <tail>".
#define QV_PARAM_TEXT_REQ(i, R, f, tail) \
    QvParamRow{(i), QvParamKind::Text, offsetof(R, f), (int)sizeof(R::f), false, (tail)}
#define QV_PARAM_OPEN(i, R, f) QvParamRow{(i), QvParamKind::OpenText, offsetof(R, f), 0, false}
// A symbol; `line` is the whole line of a refusal that fails the export.
#define QV_PARAM_SYMBOL(i, R, f, rule, line)                                                     \
    QvParamRow{(i), QvParamKind::Symbol, offsetof(R, f), (int)sizeof(R::f), false, (line), 0, nullptr, 0, 0, 0, \
               (int)(rule)}
#define QV_PARAM_SYMBOL_FLAG(i, R, f, flag, line)                                                             \
    QvParamRow{(i), QvParamKind::Symbol, offsetof(R, f), (int)sizeof(R::f), false, (line), 0, nullptr,          \
               offsetof(R, flag), 0, 0, (int)QvSymbolRule::StrictUnlessFlag}
// An order key from the OID and the order number (and the date where the
// style has one). `tail`, when not nullptr, refuses two empty keys with
// "<export>() <tail>"; without it the Dated and ByDate styles send tag 0.
#define QV_PARAM_ORDERKEY(i, R, oid, orderNo, date, style, tail)                                               \
    QvParamRow{(i), QvParamKind::OrderKey, offsetof(R, oid), (int)sizeof(R::oid), false, (tail), 0, nullptr,     \
               offsetof(R, orderNo), (int)sizeof(R::orderNo), offsetof(R, date), (int)(style)}
// "%d,%s" without a date, "0," for two empty keys.
#define QV_PARAM_KEY(i, R, oid, orderNo)                                                                       \
    QvParamRow{(i), QvParamKind::OrderKey, offsetof(R, oid), (int)sizeof(R::oid), false, nullptr, 0, nullptr,    \
               offsetof(R, orderNo), (int)sizeof(R::orderNo), 0, (int)QvKeyStyle::Plain}
#define QV_PARAM_HISKEY(i, R, oid, orderNo)                                                                    \
    QvParamRow{(i), QvParamKind::OrderKey, offsetof(R, oid), (int)sizeof(R::oid), false, nullptr, 0, nullptr,    \
               offsetof(R, orderNo), (int)sizeof(R::orderNo), 0, (int)QvKeyStyle::History}

// A price whose format is `alt` when the int field `flag` is not 0
// ("%.3f", or "%.6f" with nIDFlag).
#define QV_PARAM_PRICE(i, R, f, fmt, alt, flag)                                                            \
    QvParamRow{.index = (i), .kind = QvParamKind::Double, .offset = offsetof(R, f), .width = 0, .ex = false, \
               .text = (fmt), .offset2 = offsetof(R, flag), .text2 = (alt)}
// An Ex int through a map to text (HKMarketCode).
#define QV_EX_MAPTEXT(i, R, f, fn)                                                                           \
    QvParamRow{.index = (i), .kind = QvParamKind::IntText, .offset = offsetof(R, f), .width = 0, .ex = true,  \
               .mapText = (fn)}
// "1" when two int fields are equal, else "0".
#define QV_PARAM_EQUAL(i, R, a, b)                                                                           \
    QvParamRow{.index = (i), .kind = QvParamKind::Equal, .offset = offsetof(R, a), .width = 0, .ex = false,   \
               .offset2 = offsetof(R, b)}
// An Ex value that repeats P p as written (a converted symbol, a formatted
// price); list it after the row that writes P p.
#define QV_EX_COPY(i, p) \
    QvParamRow{.index = (i), .kind = QvParamKind::CopyP, .offset = 0, .width = 0, .ex = true, .value = (p)}

// The symbol row, with an empty symbol converted too (it comes back empty
// unless the ID library knows it), as the foreign-stock exports send it.
constexpr QvParamRow QvConvertEmpty(QvParamRow row) {
    row.convertEmpty = true;
    return row;
}

// The row, run only when `pred` holds for the record (QvWhenOf adapts a
// typed predicate; QvIntIs / QvIntIsNot test one int member).
constexpr QvParamRow QvWhen(bool (*pred)(const void*), QvParamRow row) {
    row.when = pred;
    return row;
}
// The row as an Ex value (a converted symbol in the Ex list, say).
constexpr QvParamRow QvEx(QvParamRow row) {
    row.ex = true;
    return row;
}
template <class R, bool (*F)(const R&)>
bool QvWhenOf(const void* r) {
    return F(*static_cast<const R*>(r));
}
template <class T>
struct QvMemberOf;
template <class C>
struct QvMemberOf<int C::*> {
    using type = C;
};
template <auto M, int V>
bool QvIntIs(const void* r) {
    return static_cast<const typename QvMemberOf<decltype(M)>::type*>(r)->*M == V;
}
template <auto M, int V>
bool QvIntIsNot(const void* r) {
    return !QvIntIs<M, V>(r);
}

// The frame's own steps, for members whose lines are worded apart.
enum class QvStep {
    NewRequest,     // "<export>() NewRequest Fail. %s"
    CreateParam,    // "<export>() QVPCreateTSParam Fail."
    CreateArray,    // "<export>() QVPCreateTSParamArray Fail."
    GetTSParam,     // "<export>() GetTSParam Fail."
    SetParam,       // "<export>() SetParam Fail. %s"
    SetParamArray,  // "<export>() SetParamArray Fail. %s"
    SetParamArrayX,   // block form: "<export>() SetParamArrayX Fail. %s"
    SetAccountInfoX,  // block form: "<export>() SetAccountInfoX Fail. %s"
    // Synchronous getters only:
    SetAccountInfo,  // "<export>() SetAccountInfo Fail. %s"
    GetData,         // "<export>() GetData Fail. %s"
    GetResult,       // "<export>() GetResult Fail."
};
// A member's own line for one step, written whole; the steps with an
// HRESULT have its text appended.
struct QvStepLine {
    QvStep step;
    const char* line;
};

// What a fill hook writes with. Lives for one item of one export call.
class QvParamWriter {
public:
    QvParamWriter(ITSParam* list, const char* exportName) : m_list(list), m_name(exportName) {}
    void Int(int index, int value) { m_list->SetParamInt(index, value); }
    void Text(int index, const char* text) { m_list->SetParam(index, text); }
    void Char(int index, char c) { m_list->SetParamChar(index, c); }
    void Ex(int index, const char* text) { m_list->SetExParam(index, text); }
    // Logs "<export>() <tail>" at level 8 and gives false, for `return w.Fail(...)`.
    bool Fail(const char* tail);

private:
    ITSParam* m_list;
    const char* m_name;
};

// The descriptor of one request export, untyped so that one runner serves all.
struct QvRequestSpec {
    const char* name = "";  // "QVPRequest_X", the first word of every line
    int cmd = 0;
    int subCmd = 0;
    int count = 0;    // SetCount
    int exCount = 0;  // SetExCount when > 0
    const QvParamRow* rows = nullptr;
    int rowCount = 0;
    bool (*fill)(const void* record, QvParamWriter& w) = nullptr;  // optional hook, after the rows
    int (*pickSubCmd)(const void* record) = nullptr;               // optional: SubCmd from the record
    int (*pickCount)(const void* record) = nullptr;                // optional: count from the record
    BOOL (*check)(const void* record) = nullptr;                   // optional record check before creation
    const char* checkLine = nullptr;  // its line after "<export>() "; items: "... [%d]" with the index
    int minItems = 1;                 // item-list form: fewer items give 0 without a line
    int blockMarket = 0;              // block form: 1 stock, 2 futures and options, 3 foreign stock
    bool emptyList = false;           // no-record form: send a parameter list (its Const rows only)
    int useCacheAt = -1;              // >= 0: SetUseCache with the int at this record offset
    int execDelay = -1;               // >= 0: SetExecDelayTime with this value
    int execDelayAt = -1;             // >= 0: SetExecDelayTime with the int at this record offset
    // Optional: the member's own lines for some steps.
    const QvStepLine* lines = nullptr;
    int lineCount = 0;
};
#define QV_LINES(table) .lines = (table), .lineCount = QV_ROWS(table)

// Adapters from typed hooks to the untyped descriptor.
template <class R, bool (*F)(const R&, QvParamWriter&)>
bool QvFillOf(const void* r, QvParamWriter& w) {
    return F(*static_cast<const R*>(r), w);
}
template <class R, int (*F)(const R&)>
int QvPickOf(const void* r) {
    return F(*static_cast<const R*>(r));
}
template <class R, BOOL (*F)(const R*)>
BOOL QvCheckOf(const void* r) {
    return F(static_cast<const R*>(r));
}

// Single-record form. Null arguments give 0 with nothing created or logged.
int QvRunRequest(const QvRequestSpec& spec, ITSObject* ts, ITSRequest** out, const void* record);
// No-record form.
int QvRunRequestNoRecord(const QvRequestSpec& spec, ITSObject* ts, ITSRequest** out);
// Item-list form: `count` records of `stride` bytes from `first`.
int QvRunRequestItems(const QvRequestSpec& spec, ITSObject* ts, ITSRequest** out, int count, const void* first,
                      size_t stride);
// Block form: block `block` of the caller's request gets `count` records of
// `stride` bytes as one parameter array, and a copy of `account`, whose nType
// is set to spec.blockMarket before anything else (also when a check then
// fails). The account is stored before the array, so a refused step never
// leaves the new orders under the block's former account; on the library's
// own request a failed call leaves the block as it was. The request keeps its
// own references; `ts` is only tested for NULL.
int QvRunRequestBlock(const QvRequestSpec& spec, ITSObject* ts, ITSRequest* request, int count, const void* first,
                      size_t stride, QVP_ACCOUNT_INFO* account, int block);

// ---- synchronous getters ----
//
// A getter builds its request as a request export does, attaches the host's
// account, sends it with GetData and hands out a typed result instead of the
// request:
//   static const QvParamRow kXRows[] = {...};   // the P rows, as a request export's
//   static const QvGetterSpec kX = {
//       .request = {.name = "QVPGet_X", .cmd = 2, .subCmd = 16, .count = 3,
//                   .rows = kXRows, .rowCount = QV_ROWS(kXRows)},
//       .initArgAt = offsetof(QVP_X_INFO, nMode),   // Init's second argument
//   };
//   int QVPGet_X(ITSObject* ts, QVP_ACCOUNT_INFO* a, QVP_X_INFO* rec, ITSResultX** out) {
//       return QvRunGetter<CResultX, ITSResultX>(kX, ts, a, rec, out);
//   }
// A filter class gets the host's filter as a sixth argument. Own lines go in
// request.lines (QvStep::SetAccountInfo and the rest), written whole with
// the HRESULT text appended.
struct QvGetterSpec {
    QvRequestSpec request;
    int initArgAt = -1;  // >= 0: the record's int at this offset is the second argument of Init
};

// NewRequest, SetAccountInfo, the list and its rows, SetParam, GetData,
// GetResult and the result code: the generic result with one reference for
// the caller, or NULL after the failing step's line. The request and the list
// are released on every path.
ITSResult* QvGetterFetch(const QvGetterSpec& spec, ITSObject* ts, const QVP_ACCOUNT_INFO* account,
                         const void* record);

// ---- result exports ----

void QvLogResultCreateFail(const char* exportName, const char* className, HRESULT hr);
void QvLogResultInitFail(const char* exportName, const char* className, HRESULT hr);
void QvLogExportException(const char* exportName);

// A member's own creation and Init lines, written whole with the HRESULT text
// appended, for members whose wording departs from the frame's.
struct QvResultLines {
    const char* createFail;
    const char* initFail;
};
void QvLogResultLine(const char* line, HRESULT hr);

// Creates TClass and runs `init` on it (which gives it what it needs and runs
// its Init, FALSE on failure); hands out TItf with one reference. A failed
// creation or Init writes createFail(hr) or initFail(hr), an exception the
// export's exception line; on any failure *out is untouched and nothing
// survives.
template <class TClass, class TItf, class InitFn, class CreateFailFn, class InitFailFn>
int QvCreateResultObject(const char* exportName, TItf** out, InitFn&& init, CreateFailFn&& createFail,
                         InitFailFn&& initFail) {
    CComObject<TClass>* object = nullptr;
    try {
        HRESULT hr = CComObject<TClass>::CreateInstance(&object);
        if (FAILED(hr) || !object) {
            object = nullptr;
            createFail(hr);
            return 0;
        }
        if (!init(static_cast<TClass&>(*object))) {
            initFail(hr);
            delete object;  // no reference was ever handed out
            return 0;
        }
        object->AddRef();
        *out = static_cast<TItf*>(object);
        return 1;
    } catch (...) {
        delete object;
        QvLogExportException(exportName);
        return 0;
    }
}

// The result export: `before` runs on the new object ahead of its Init (the
// filter form stores its filter there); `lines`, when given, replace the
// frame's creation and Init lines.
template <class TClass, class TItf, class Before>
int QvRunResultExportWith(const char* exportName, ITSResult* result, TItf** out, const QvResultLines* lines,
                          Before&& before) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!result || !out) return 0;
    return QvCreateResultObject<TClass, TItf>(
        exportName, out,
        [&](TClass& object) {
            before(object);
            return object.Init(result);
        },
        [&](HRESULT hr) {
            if (lines)
                QvLogResultLine(lines->createFail, hr);
            else
                QvLogResultCreateFail(exportName, TClass::kClassName, hr);
        },
        [&](HRESULT hr) {
            if (lines)
                QvLogResultLine(lines->initFail, hr);
            else
                QvLogResultInitFail(exportName, TClass::kClassName, hr);
        });
}

template <class TClass, class TItf>
int QvRunResultExport(const char* exportName, ITSResult* result, TItf** out, const QvResultLines* lines = nullptr) {
    return QvRunResultExportWith<TClass, TItf>(exportName, result, out, lines, [](TClass&) {});
}

// ---- typed result classes ----

struct QvCmdPair {
    int cmd;
    int subCmd;
};

// Init steps 1 to 3: a null result (FALSE, no line), a code other than 0
// ("<class>::Init() Result was failed."), a pair not in `pairs`
// ("<class>::Init() Invalid CmdID."). Members worded otherwise give their own
// two tails.
BOOL QvCheckResult(ITSResult* result, const char* className, std::initializer_list<QvCmdPair> pairs,
                   const char* codeTail = "::Init() Result was failed.",
                   const char* cmdTail = "::Init() Invalid CmdID.");

// Info body: loads the result's Info text and selects `xpath` on its root,
// logging the class's "Load Info ..." line on failure.
BOOL QvLoadInfoNode(ITSResult* result, const char* className, const char* xpath, QvXmlNode& node);
// The loading half alone, for members that select node lists themselves: the
// Info element, or FALSE after the "Load Info fail." or "Load Info return
// null node." line.
BOOL QvLoadInfoRoot(ITSResult* result, const char* className, QvXmlNode& root);

enum class QvConv {
    Text,        // copied into a char[width] field, at most width - 1 bytes
    Int,         // decimal: a record field as atoi reads it (clamped); an XML value through GetAttrInt or
                 // GetNodeInt, which leave the member when the text is no number
    Double,      // C-locale decimal
    FlagY,       // int 1 when the text equals Y in any case, else 0
    LeadInt,     // int: the leading decimal number of the text (0 when none)
    // Those below that take an argument (arg, arg2, text, map) are for record fields only:
    Date,        // int yyyymmdd that must pass CheckDate, else the record fails
    DateOrZero,  // int yyyymmdd when CheckDate passes it, else 0
    FirstChar,   // int 1 when the first character is (char)arg, else 0
    TextIs,      // int arg when the text is exactly `text`, else arg2
    IntIs,       // int 1 when the number equals arg, else 0
    Above0,      // int arg when the number is above 0, else arg2
    Map,         // int: the number through map
    TextIfSet,   // as Text, but an empty text leaves the member as it was (both: an arg above 0
                 // caps the copy at arg bytes, below the member's width)
    SymbolByTT,  // symbol text in the platform form: the trade-type member at offset arg (read
                 // before, by an earlier row) chooses the conversion; a failed one keeps the text
    SymbolForeign,  // a foreign-stock symbol in the platform form (a failed conversion keeps the
                    // text); when arg2 > 0, the text after its last '.' past the first character
                    // goes to the char[arg2] member at offset arg, taken from the whole converted
                    // text whatever the symbol member could hold
    Const,          // int arg, whatever the answer holds (field -1 reads nothing)
    SymbolStock,    // symbol text in the platform form of the first stock market; a failed
                    // conversion keeps the text
    SymbolHolding,  // symbol text of a holding: trade type 9 (member at offset arg) the second
                    // market; else the first, and when its result has no '.' that result once
                    // more through the second
    MapOrFail,      // int: the number through map; a negative result fails the record
    ZeroOrEmpty,    // int 1 when the text is empty or exactly "0", else 0
    ExactY,         // 1 when the text is exactly "Y", else 0; a one-byte member gets one byte
    CharOrBlank,    // one char: the first byte of the text, a blank when it is empty
    SymbolFuture,   // a futures or options symbol in the platform form, converted also when
                    // empty; a failed conversion keeps the text
    NodeText,       // XML values only: the text of the selected node (the character data of the
                    // node and all its descendants) into a CString member, and the const char*
                    // member at offset arg pointed at its characters; a missing node fails
};

// One field of a generic result record: F<field> into the record member.
// An optional field that is missing reads as an empty text (0 as a number);
// a required one fails the record. A non-empty field fails the record when
// its text is empty or missing, before anything of it is stored.
struct QvRecordField {
    int field;
    size_t offset;
    int width;
    QvConv conv;
    bool optional = false;
    bool nonEmpty = false;
    int arg = 0;                  // the converter's argument (see QvConv)
    int arg2 = 0;                 // its second one
    const char* text = nullptr;   // TextIs: the text compared with
    int (*map)(int) = nullptr;    // Map: the code map
};
#define QV_FIELD(n, R, f, conv) QvRecordField{(n), offsetof(R, f), (int)sizeof(R::f), QvConv::conv}
#define QV_FIELD_OPT(n, R, f, conv) QvRecordField{(n), offsetof(R, f), (int)sizeof(R::f), QvConv::conv, true}
// An optional field with designated extras in member order, for example
//   QV_FIELD_WITH(0, QVP_ORDER_REC, bF0, FirstChar, .nonEmpty = true, .arg = '1')
// A foreign symbol and its suffix member (sfx), or without a suffix.
#define QV_FIELD_FOREIGN_ID(n, R, f, sfx)                                                                  \
    QvRecordField{.field = (n), .offset = offsetof(R, f), .width = (int)sizeof(R::f),                     \
                  .conv = QvConv::SymbolForeign, .optional = true, .nonEmpty = true,                       \
                  .arg = (int)offsetof(R, sfx), .arg2 = (int)sizeof(R::sfx)}
#define QV_FIELD_FOREIGN_ID_ONLY(n, R, f)                                                                  \
    QvRecordField{.field = (n), .offset = offsetof(R, f), .width = (int)sizeof(R::f),                     \
                  .conv = QvConv::SymbolForeign, .optional = true, .nonEmpty = true}
#define QV_FIELD_CONST(R, f, v)                                                                            \
    QvRecordField{.field = -1, .offset = offsetof(R, f), .width = (int)sizeof(R::f), .conv = QvConv::Const, \
                  .optional = true, .arg = (v)}
#define QV_FIELD_WITH(n, R, f, c, ...)                                                                   \
    QvRecordField{.field = (n), .offset = offsetof(R, f), .width = (int)sizeof(R::f), .conv = QvConv::c, \
                  .optional = true, __VA_ARGS__}

// One value of an Info element: an attribute of the element, or the text of a
// node selected by an XPath relative to it, into a record member. A required
// value that is missing or empty fails the record.
struct QvXmlField {
    const char* name;
    bool attribute;
    size_t offset;
    int width;
    QvConv conv;
    bool required = false;
    int arg = 0;  // NodeText: the offset of the member pointed at the text
};
#define QV_XATTR(name, R, f, conv) QvXmlField{(name), true, offsetof(R, f), (int)sizeof(R::f), QvConv::conv}
#define QV_XNODE(name, R, f, conv) QvXmlField{(name), false, offsetof(R, f), (int)sizeof(R::f), QvConv::conv}
#define QV_XATTR_REQUIRED(name, R, f, conv) \
    QvXmlField{(name), true, offsetof(R, f), (int)sizeof(R::f), QvConv::conv, true}
// The text of the node that `xpath` selects ("." the row itself) into the
// CString member `str`, with the const char* member `ptr` pointed at it.
#define QV_XNODE_TEXT(xpath, R, ptr, str) \
    QvXmlField{(xpath), false, offsetof(R, str), (int)sizeof(R::str), QvConv::NodeText, false, (int)offsetof(R, ptr)}

// Applies every row. A missing value leaves a Text or Int member as it was;
// every other converter reads it as an empty text (Int reads through
// GetAttrInt, which refuses a number past 32 bits: Info rows use LeadInt,
// which clamps). FALSE when a required value is missing or empty or a
// converter refuses its text; the rows after it are not applied.
BOOL QvApplyXmlFields(const QvXmlNode& node, void* record, const QvXmlField* rows, int count);
// Applies every row; FALSE when a field is missing (the parse of that record fails).
BOOL QvApplyRecordFields(ITSResultRecord* record, void* out, const QvRecordField* rows, int count);
// The same table on one Detail row of a record.
BOOL QvApplyRecordFields(ITSResultRecordDetail* row, void* out, const QvRecordField* rows, int count);

// Three compound fields of an order record that one text fills several
// members from: a time pair "hh:mm:ss;hh:mm:ss" (two int hhmmss, left as
// they were unless there are exactly two pieces), one or two "code|price"
// pairs (each an int used flag, an int code and a double price) and an int
// pair "a|b" (an int used flag and two ints). A missing field reads as "".
struct QvCompoundFields {
    int timeField;
    size_t time1, time2;
    int priceField;
    size_t priceUse1, priceCode1, price1, priceUse2, priceCode2, price2;
    int pairField;
    size_t pairUse, pairA, pairB;
};
// Fills the members of `c` in `out`; always TRUE.
BOOL QvApplyCompoundFields(const QvCompoundFields& c, ITSResultRecord* record, void* out);

// One item of a multi-order answer. F0 empty or exactly "0" is an order the
// server took: `head` fills from the form's rows and, with statusFromF8, F8
// being 1 then decides the status, F9 and F10 the item's texts. A refused
// item keeps F1 and F2 and its head as it was, and is no parse failure.
struct QvOrderItemForm {
    const QvRecordField* head;
    int headCount;
    bool statusFromF8;
};
// FALSE when there is no record or a head row fails.
BOOL QvParseOrderItem(ITSResultRecord* record, const QvOrderItemForm& form, void* head, int& status,
                      CString& errCode, CString& errMsg);

// Record body: empties `records`, then for each record of the result reads
// it, allocates a Rec (a plain one zeroed, an item with texts built by its
// constructor), fills it from `rows` and the optional hook, and
// appends it; each failure logs its line and goes on. Always TRUE.
template <class Rec>
BOOL QvParseRecords(ITSResult* result, const char* className, const char* recordName, const QvRecordField* rows,
                    int rowCount, std::vector<std::unique_ptr<Rec>>& records,
                    BOOL (*hook)(ITSResultRecord*, Rec&) = nullptr);

void QvLogClassLine(const char* className, const char* tail);
void QvLogClassIndexLine(const char* className, const char* tail, int index);

template <class Rec>
BOOL QvParseRecords(ITSResult* result, const char* className, const char* recordName, const QvRecordField* rows,
                    int rowCount, std::vector<std::unique_ptr<Rec>>& records, BOOL (*hook)(ITSResultRecord*, Rec&)) {
    records.clear();
    int n = result->GetRecordCount();
    for (int i = 0; i < n; ++i) {
        ITSResultRecord* rec = nullptr;
        if (!result->GetRecord(i, &rec) || !rec) {
            QvLogClassIndexLine(className, "::Init() GetRecord fail. [%d]", i);
            continue;
        }
        std::unique_ptr<Rec> item(new (std::nothrow) Rec());
        if (!item) {
            CString tail;
            tail.Format("::Init() create %s fail.", recordName);
            QvLogClassLine(className, tail);
            rec->Release();
            continue;
        }
        // A plain record is zeroed, padding too; an item with texts was built by
        // its constructor and is never wiped.
        if constexpr (std::is_trivial_v<Rec>) memset(static_cast<void*>(item.get()), 0, sizeof(Rec));
        BOOL ok = QvApplyRecordFields(rec, item.get(), rows, rowCount);
        if (ok && hook) ok = hook(rec, *item);
        rec->Release();
        if (!ok) {
            QvLogClassIndexLine(className, "::Init() ParseRecord fail. [%d]", i);
            continue;
        }
        records.push_back(std::move(item));
    }
    return TRUE;
}

#include "core/model/ServiceFrameResults.h"
