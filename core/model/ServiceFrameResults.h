// The result-class half of the frame: a traits row per class drives one Init
// for the four payload kinds, the filter form of the result export and the
// synchronous getter runner.
// Included by ServiceFrame.h; include that one.
//
// How to add a result class
// -------------------------
//   static const QvCmdPair kXPairs[] = {{2, 3}, {2, 11}};
//   static const QvRecordField kXFields[] = {
//       QV_FIELD_WITH(0, QVP_X_REC, nTDate, Date),
//       QV_FIELD_WITH(2, QVP_X_REC, szStockID, SymbolByTT, .nonEmpty = true,
//                     .arg = (int)offsetof(QVP_X_REC, nTT)),
//   };
//   const QvResultTraits kX = {
//       .className = "CResultX", .pairs = kXPairs, .pairCount = QV_ROWS(kXPairs),
//       .createText = "OrderRecord", .fields = kXFields, .fieldCount = QV_ROWS(kXFields),
//   };
// and an Init of one line: `return QvResultInit(kX, result, this, m_records, m_filter);`
// (a single-record class passes its embedded record). Compound fields go in
// the `parse` hook, which runs after the field table and sees the object.
// A class with a summary names its fields in `summaryFields` and passes its
// summary record (and, for QvSummaryMissing::ByQueryType, Init's query type
// or mode) after the filter; `summaryAt`, `summaryFatal` and `summaryParse`
// say where the step runs, whether it ends Init and what it adds. A class
// whose rows come from the Info element sets `info`, `infoRows` and a
// QvXmlField table in `nodeFields` (a single-record class with them keeps
// the last row; QV_XNODE_TEXT takes a node's whole text). A list record whose
// Detail rows hang from it as one block reads them in its `parse` hook with
// QvReadDetailBlock. A row stated in another file gets its field table with
// QvWithFields. A detail class sets `kind =
// QvPayload::Detail`: `fields` (and `parse`) fill the order part of its
// record, `orderSize` bytes at offset 0, from answer record 0, and
// `detailFields` fill each Detail row's members. A synchronous getter is a
// QvGetterSpec row run by QvRunGetter (ServiceFrame.h and the end of this file).
#pragma once

#include <memory>
#include <new>
#include <type_traits>
#include <vector>

#include "QVPFilter.h"
#include "core/model/ServiceFrame.h"

enum class QvPayload {
    List,    // owned records in answer order (frame steps L1-L7)
    Single,  // one embedded record from answer record 0 (S1-S6)
    Items,   // as List, of items built by their constructors (texts inside), never zeroed
    Detail,  // one record per Detail row of answer record 0, each a copy of the order part then the row
};

// One key of the filter test, read from the answer record's raw text (before
// any cut to a member's width). field -1 gives the empty text; conv
// SymbolByTT converts it as the symbol member is converted (arg: offset of
// the trade-type member of the parsed record), SymbolFuture as a futures
// symbol.
struct QvFilterKey {
    int field = -1;
    QvConv conv = QvConv::Text;
    int arg = 0;
};

// Where a list class reads its records: the answer's records only, or rows of
// the Info element, always or when the Info text is not empty.
enum class QvInfoForm {
    None,
    Only,         // the Info rows; the answer's records are never read
    ElseRecords,  // the Info rows when the Info text is not empty, else the records
};

// ---- summary step: where it runs, what a missing summary means ----
enum class QvSummaryAt {
    BeforeRecords,  // after the pair check, before the records are freed and read
    AfterRecords,   // once the records are read
};
enum class QvSummaryMissing {
    Fails,        // "GetSummary. fail"
    ByQueryType,  // Init's query type (or mode) 0 or 1: "ParseSummary fail"; any other value goes on with
                  // the summary record as it was
};

// What a class states against the frame. Lines are the class name followed
// by "::Init() " and the frame's texts.
struct QvResultTraits {
    const char* className = "";
    // The name on the record lines (GetRecord, create, ParseRecord) when a
    // class writes them under another name than its check lines.
    const char* recordLogName = nullptr;
    const QvCmdPair* pairs = nullptr;
    int pairCount = 0;
    QvPayload kind = QvPayload::List;
    bool checkCode = true;            // false: the result code is not looked at
    bool checkPair = true;            // false: the command pair is not looked at
    const char* createText = "Record";  // "::Init() create <createText> fail."
    const char* createLine = nullptr;   // set: the create line's whole tail, for a class that words it apart
    bool createIndexed = false;       // the create line carries " [%d]"
    bool parseIndexed = true;         // list: the ParseRecord line carries " [%d]"
    bool stopOnGetRecord = false;     // list: a failed GetRecord ends Init with FALSE
    bool getRecordIndexed = true;     // list: the GetRecord line carries " [%d]"
    bool needRecords = false;         // list: no record gives "RecordCount < 1." and FALSE
    const QvRecordField* fields = nullptr;
    int fieldCount = 0;
    // Optional: after the field table, with the object (`self`), the answer
    // record and the record being filled; FALSE fails the record.
    BOOL (*parse)(const void* self, ITSResultRecord* record, void* out) = nullptr;
    // Filter classes: four keys (symbol, second symbol, order number, OID).
    const QvFilterKey* filterKeys = nullptr;
    // Optional summary step, before the records: the answer's summary record
    // through these fields into the object's summary; a missing summary
    // ("GetSummary. fail") or a failed one ("ParseSummary fail") ends Init.
    const QvRecordField* summaryFields = nullptr;
    int summaryFieldCount = 0;
    QvSummaryAt summaryAt = QvSummaryAt::BeforeRecords;
    bool summaryFatal = true;  // false: the line is written and Init goes on
    QvSummaryMissing summaryMissing = QvSummaryMissing::Fails;
    // Optional: after the summary fields, with the object, the summary record
    // and the record being filled; FALSE fails the summary.
    BOOL (*summaryParse)(const void* self, ITSResultRecord* record, void* summary) = nullptr;
    // Info rows: each node that `infoRows` selects (absolute, on the Info
    // document) becomes a record through `nodeFields` and `parseNode`; one
    // that fails is dropped with "ParseNodeRecord fail. [%d]". A Single
    // class with Info rows (QvInfoForm::Only) reads every row into its one
    // record, so the last row's values stay; a row that fails leaves what
    // the rows before stored (a table of one text field stores nothing then).
    // It reads no answer record and needs none.
    QvInfoForm info = QvInfoForm::None;
    bool infoRequired = false;       // Only: an empty Info text is "Invalid XML Format." and FALSE
    bool pairInRecordsOnly = false;  // ElseRecords: the pair is tested only when the records are read
    const char* infoRows = nullptr;
    const QvXmlField* nodeFields = nullptr;
    int nodeFieldCount = 0;
    // Optional: after the node's fields, with the object, the Info element
    // and the row; FALSE fails the record.
    BOOL (*parseNode)(const void* self, const QvXmlNode& root, const QvXmlNode& row, void* out) = nullptr;
    // Detail payload: `fields` and `parse` fill the order part (the first
    // `orderSize` bytes of the record) from answer record 0; each Detail row
    // then fills its own members through `detailFields`.
    const QvRecordField* detailFields = nullptr;
    int detailFieldCount = 0;
    size_t orderSize = 0;
};

// A traits row completed where its record's table lives: the row that states
// a class's pairs and options, with that field table.
inline QvResultTraits QvWithFields(QvResultTraits t, const QvRecordField* fields, int count) {
    t.fields = fields;
    t.fieldCount = count;
    return t;
}

// Typed adapter for the parse hook: a static member
//   static BOOL ParseMore(const CResultX& self, ITSResultRecord* r, QVP_X_REC& rec);
// becomes `.parse = QvParseHookOf<CResultX, QVP_X_REC, &CResultX::ParseMore>`.
template <class Self, class Rec, BOOL (*F)(const Self&, ITSResultRecord*, Rec&)>
BOOL QvParseHookOf(const void* self, ITSResultRecord* record, void* out) {
    return F(*static_cast<const Self*>(self), record, *static_cast<Rec*>(out));
}

// The parse hook of a record whose compound fields `C` describes:
//   .parse = QvCompoundFieldsHook<&kXCompounds>
template <const QvCompoundFields* C>
BOOL QvCompoundFieldsHook(const void*, ITSResultRecord* record, void* out) {
    return QvApplyCompoundFields(*C, record, out);
}

// The filter an object of a filter class is given before Init; read only
// while Init runs, never copied or freed.
class QvResultFilter {
public:
    void SetFilter(const QVP_FILTER_INFO* filter) { m_filter = filter; }

protected:
    const QVP_FILTER_INFO* m_filter = nullptr;
};

// Steps 1 to 3 (and S4 or the list's record count check): TRUE to go on.
BOOL QvResultCheck(const QvResultTraits& t, ITSResult* result);
// One record: fields, hook, then the filter test on raw texts. FALSE drops it.
BOOL QvResultParse(const QvResultTraits& t, const void* self, ITSResultRecord* record, void* out,
                   const QVP_FILTER_INFO* filter);
// The frame's lines for a record of the list loop.
void QvResultRecordLine(const QvResultTraits& t, const char* tail, bool indexed, int index);
// The summary step into `summary`: FALSE after its line. `queryType` is
// Init's query type, read only by QvSummaryMissing::ByQueryType.
BOOL QvResultSummary(const QvResultTraits& t, ITSResult* result, const void* self, void* summary, int queryType);
enum class QvInfoChoice { Fail, Rows, Records };
// Which body a class with Info rows runs; Fail after its line.
QvInfoChoice QvResultInfoChoice(const QvResultTraits& t, ITSResult* result);
// One Info row: fields, then the hook. FALSE drops it.
BOOL QvResultParseNode(const QvResultTraits& t, const void* self, const QvXmlNode& root, const QvXmlNode& row,
                       void* out);
// The Info body of a Single class: every row into `record`. FALSE only when
// the Info text does not load.
BOOL QvResultInfoLast(const QvResultTraits& t, ITSResult* result, const void* self, void* record);
// The allocation line of the record at `index`.
void QvResultCreateLine(const QvResultTraits& t, int index);
// The bytes of a block of `count` rows of `rowSize`: false when the count is
// negative or the size passes what 32 bits count (the check is the same on
// every build).
bool QvDetailBlockBytes(int count, size_t rowSize, size_t& bytes);

// ---- a block of detail rows inside a record ----
// For a record hook: every Detail row of `record` into one contiguous block
// of zeroed rows, each through `rows`, in row order. A row whose GetDetail
// fails stays zero, still counted, with "<class>::Init() GetDetail fail.
// [%d]"; every row fetched is released. No rows: `block` NULL and `count` 0.
// FALSE, with nothing allocated, when the block cannot be (an impossible size
// included); the block, made with new[], belongs to the caller.
template <class Row>
BOOL QvReadDetailBlock(const char* className, ITSResultRecord* record, const QvRecordField* rows, int rowCount,
                       std::unique_ptr<Row[]>& block, int& count) {
    static_assert(std::is_trivial_v<Row>, "detail rows are plain host rows");
    block.reset();
    count = 0;
    const int n = record->GetDetailCount();
    if (n <= 0) return TRUE;
    size_t bytes = 0;
    if (!QvDetailBlockBytes(n, sizeof(Row), bytes)) return FALSE;
    std::unique_ptr<Row[]> rowsBlock(new (std::nothrow) Row[(size_t)n]());
    if (!rowsBlock) return FALSE;
    for (int j = 0; j < n; ++j) {
        ITSResultRecordDetail* row = nullptr;
        if (!record->GetDetail(j, &row) || !row) {
            if (row) row->Release();
            QvLogClassIndexLine(className, "::Init() GetDetail fail. [%d]", j);
            continue;
        }
        QvApplyRecordFields(row, &rowsBlock[(size_t)j], rows, rowCount);
        row->Release();
    }
    block = std::move(rowsBlock);
    count = n;
    return TRUE;
}

template <class Rec>
Rec* QvNewResultRecord() {
    Rec* rec = new (std::nothrow) Rec();
    // A plain record is zeroed, padding too; an item with texts was built by
    // its constructor and is never wiped.
    if constexpr (std::is_trivial_v<Rec>)
        if (rec) memset(static_cast<void*>(rec), 0, sizeof(Rec));
    return rec;
}

// The Info body: the rows of the Info element, each into a new record
// appended in document order. FALSE only when the Info text does not load.
template <class Rec>
BOOL QvResultInfoRows(const QvResultTraits& t, ITSResult* result, const void* self,
                      std::vector<std::unique_ptr<Rec>>& records) {
    records.clear();
    QvXmlNode root;
    if (!QvLoadInfoRoot(result, t.className, root)) return FALSE;
    const QvXmlNodeList rows = root.SelectNodes(t.infoRows ? t.infoRows : "");
    const int n = rows.GetLength();
    for (int i = 0; i < n; ++i) {
        std::unique_ptr<Rec> item(QvNewResultRecord<Rec>());
        if (!item) {
            QvResultCreateLine(t, i);
            continue;
        }
        if (!QvResultParseNode(t, self, root, rows.GetItem(i), item.get())) {
            QvResultRecordLine(t, "::Init() ParseNodeRecord fail.", true, i);
            continue;
        }
        records.push_back(std::move(item));
    }
    return TRUE;
}

// The answer's records, each into a new record appended in answer order.
template <class Rec>
BOOL QvResultRecordRows(const QvResultTraits& t, ITSResult* result, const void* self,
                        std::vector<std::unique_ptr<Rec>>& records, const QVP_FILTER_INFO* filter) {
    records.clear();
    const int n = result->GetRecordCount();
    for (int i = 0; i < n; ++i) {
        ITSResultRecord* rec = nullptr;
        if (!result->GetRecord(i, &rec) || !rec) {
            if (rec) rec->Release();
            QvResultRecordLine(t, "::Init() GetRecord fail.", t.getRecordIndexed, i);
            if (t.stopOnGetRecord) return FALSE;
            continue;
        }
        std::unique_ptr<Rec> item(QvNewResultRecord<Rec>());
        if (!item) {
            QvResultCreateLine(t, i);
            rec->Release();
            continue;
        }
        BOOL ok = QvResultParse(t, self, rec, item.get(), filter);
        rec->Release();
        if (!ok) {
            // A filter class drops silently while its filter is set.
            if (!filter) QvResultRecordLine(t, "::Init() ParseRecord fail.", t.parseIndexed, i);
            continue;
        }
        records.push_back(std::move(item));
    }
    return TRUE;
}

// ---- detail-row body ----
// Only answer record 0 is read: its order fills a zeroed work record, and
// every Detail row becomes a new record holding a copy of that order part
// and the row's members, in row order. No rows, or no record, is an empty
// list and TRUE. Every record and row fetched is released on every path.
template <class Rec>
BOOL QvResultDetailRows(const QvResultTraits& t, ITSResult* result, const void* self,
                        std::vector<std::unique_ptr<Rec>>& records) {
    records.clear();
    if (result->GetRecordCount() <= 0) return TRUE;
    ITSResultRecord* rec = nullptr;
    if (!result->GetRecord(0, &rec) || !rec) {
        if (rec) rec->Release();
        QvLogClassLine(t.className, "::Init() GetRecord fail.");
        return FALSE;
    }
    std::unique_ptr<ITSResultRecord, void (*)(ITSResultRecord*)> order(rec, [](ITSResultRecord* r) { r->Release(); });
    Rec work;
    memset(static_cast<void*>(&work), 0, sizeof work);
    if (!QvResultParse(t, self, rec, &work, nullptr)) {
        QvLogClassLine(t.className, "::Init() ParseRecord fail.");
        return FALSE;
    }
    const size_t orderSize = t.orderSize < sizeof(Rec) ? t.orderSize : sizeof(Rec);
    const int n = rec->GetDetailCount();
    for (int i = 0; i < n; ++i) {
        ITSResultRecordDetail* row = nullptr;
        if (!rec->GetDetail(i, &row) || !row) {
            if (row) row->Release();
            QvLogClassIndexLine(t.className, "::Init() GetDetail fail. [%d]", i);
            continue;
        }
        std::unique_ptr<Rec> item(QvNewResultRecord<Rec>());
        if (!item) {
            row->Release();  // a row skipped for want of memory is released too
            CString tail;
            tail.Format("::Init() create %s fail.", t.createText);
            QvLogClassLine(t.className, tail);
            continue;
        }
        memcpy(static_cast<void*>(item.get()), &work, orderSize);
        QvApplyRecordFields(row, item.get(), t.detailFields, t.detailFieldCount);
        row->Release();
        records.push_back(std::move(item));
    }
    return TRUE;
}

// List, items and detail rows: frees what the object held, then parses every
// answer record (or Info row, or Detail row) into a new record appended in
// answer order. A class with a summary passes its summary record and, for
// QvSummaryMissing::ByQueryType, Init's query type.
template <class Rec>
BOOL QvResultInit(const QvResultTraits& t, ITSResult* result, const void* self,
                  std::vector<std::unique_ptr<Rec>>& records, const QVP_FILTER_INFO* filter = nullptr,
                  void* summary = nullptr, int queryType = 0) {
    if (!QvResultCheck(t, result)) return FALSE;
    // Detail records are plain host records; item lists never take this path.
    if constexpr (std::is_trivial_v<Rec>)
        if (t.kind == QvPayload::Detail) return QvResultDetailRows(t, result, self, records);
    const bool summaryBefore = t.summaryFields && t.summaryAt == QvSummaryAt::BeforeRecords;
    if (summaryBefore && !QvResultSummary(t, result, self, summary, queryType) && t.summaryFatal) {
        records.clear();
        return FALSE;
    }
    QvInfoChoice form = QvInfoChoice::Records;
    if (t.info != QvInfoForm::None) {
        form = QvResultInfoChoice(t, result);
        if (form == QvInfoChoice::Fail) return FALSE;
    }
    BOOL ok = form == QvInfoChoice::Rows ? QvResultInfoRows(t, result, self, records)
                                         : QvResultRecordRows(t, result, self, records, filter);
    if (!ok) return FALSE;
    const bool summaryAfter = t.summaryFields && t.summaryAt == QvSummaryAt::AfterRecords;
    if (summaryAfter && !QvResultSummary(t, result, self, summary, queryType) && t.summaryFatal) {
        records.clear();
        return FALSE;
    }
    return TRUE;
}

// Single record: answer record 0 into the embedded record; a failed parse is
// not logged (the export writes its own line). With Info rows: every row
// into the embedded record.
template <class Rec>
BOOL QvResultInit(const QvResultTraits& t, ITSResult* result, const void* self, Rec& record) {
    if (!QvResultCheck(t, result)) return FALSE;
    if (t.info != QvInfoForm::None) return QvResultInfoLast(t, result, self, &record);
    ITSResultRecord* rec = nullptr;
    if (!result->GetRecord(0, &rec) || !rec) {
        if (rec) rec->Release();
        QvLogClassLine(t.recordLogName ? t.recordLogName : t.className, "::Init() GetRecord fail.");
        return FALSE;
    }
    BOOL ok = QvResultParse(t, self, rec, &record, nullptr);
    rec->Release();
    return ok;
}

// Filter form of the result export: the filter (may be NULL) is stored in the
// object before its Init.
template <class TClass, class TItf>
int QvRunResultExport(const char* exportName, ITSResult* result, TItf** out, const QVP_FILTER_INFO* filter,
                      const QvResultLines* lines = nullptr) {
    return QvRunResultExportWith<TClass, TItf>(exportName, result, out, lines, [filter](TClass& object) {
        if (filter) object.SetFilter(filter);
    });
}

// ---- synchronous getter runner ----
// The getter's request is fetched (QvGetterFetch), then TClass is created, a
// filter class given the host's filter, and its Init run with the generic
// result and, when it takes one, the record's int at spec.initArgAt. On
// success TItf goes out with one reference; on every path the generic result
// is released and nothing else outlives the call.
template <class TClass, class TItf>
int QvRunGetter(const QvGetterSpec& spec, ITSObject* ts, const QVP_ACCOUNT_INFO* account, const void* record,
                TItf** out, const QVP_FILTER_INFO* filter = nullptr) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!ts || !record || !out) return 0;
    const char* name = spec.request.name;
    try {
        ITSResult* result = QvGetterFetch(spec, ts, account, record);
        if (!result) return 0;
        std::unique_ptr<ITSResult, void (*)(ITSResult*)> held(result, [](ITSResult* r) { r->Release(); });
        return QvCreateResultObject<TClass, TItf>(
            name, out,
            [&](TClass& object) {
                if constexpr (std::is_base_of_v<QvResultFilter, TClass>)
                    if (filter) object.SetFilter(filter);
                if constexpr (requires(TClass& c) { c.Init(result, 0); }) {
                    int arg = 0;
                    if (spec.initArgAt >= 0) memcpy(&arg, static_cast<const char*>(record) + spec.initArgAt, sizeof arg);
                    return object.Init(result, arg);
                } else {
                    return object.Init(result);
                }
            },
            [&](HRESULT hr) { QvLogResultCreateFail(name, TClass::kClassName, hr); },
            [&](HRESULT hr) { QvLogResultInitFail(name, TClass::kClassName, hr); });
    } catch (...) {
        QvLogExportException(name);
        return 0;
    }
}

// One export row of a result-export table: the export's name, the class it
// creates and the interface it hands out; the filter form passes the host's
// QVP_FILTER_INFO (may be NULL) to the object before its Init.
#define QV_RESULT_ROW(name, cls, itf) \
    int name(ITSResult* result, itf** out) { return QvRunResultExport<cls, itf>(#name, result, out); }
// The row of an export whose creation and Init lines are its own, written
// whole.
#define QV_RESULT_LINES_ROW(name, cls, itf, createFail, initFail)           \
    int name(ITSResult* result, itf** out) {                                \
        static const QvResultLines lines = {createFail, initFail};          \
        return QvRunResultExport<cls, itf>(#name, result, out, &lines);     \
    }
#define QV_RESULT_FILTER_ROW(name, cls, itf)                           \
    int name(ITSResult* result, itf** out, QVP_FILTER_INFO* filter) {  \
        return QvRunResultExport<cls, itf>(#name, result, out, filter); \
    }
