// The service export frame's runners and field-table engine.
#include "core/model/ServiceFrame.h"

#include <cstring>

#include "core/model/FieldText.h"
#include "core/model/MatchRecordKeys.h"
#include "core/model/SymbolID.h"
#include "core/model/Validators.h"
#include "platform/codepage/codepage.h"
#include "platform/time/qvtime.h"

namespace {

// The export's own references, released on every way out.
struct RequestRefs {
    ITSRequest* request = nullptr;
    ITSParam* list = nullptr;
    ITSParamArray* array = nullptr;
    ~RequestRefs() {
        if (list) list->Release();
        if (array) array->Release();
        if (request) request->Release();
    }
};

CString BoundedText(const void* record, const QvParamRow& row) {
    const char* p = static_cast<const char*>(record) + row.offset;
    return CString(p, (int)strnlen(p, (size_t)row.width));
}

int IntAt(const void* record, size_t offset) {
    int v;
    memcpy(&v, static_cast<const char*>(record) + offset, sizeof v);
    return v;
}

void SetOne(ITSParam* list, const QvParamRow& row, const void* record) {
    char num[16];
    switch (row.kind) {
    case QvParamKind::Int:
    case QvParamKind::Flag: {
        int v = IntAt(record, row.offset);
        if (row.kind == QvParamKind::Flag) v = v != 0 ? 1 : 0;
        if (row.ex) {
            QvSnprintf(num, sizeof num, "%d", v);
            list->SetExParam(row.index, num);
        } else {
            list->SetParamInt(row.index, v);
        }
        break;
    }
    case QvParamKind::Text: {
        CString t = BoundedText(record, row);
        if (row.ex)
            list->SetExParam(row.index, t);
        else
            list->SetParam(row.index, t);
        break;
    }
    case QvParamKind::Char: {
        char c = static_cast<const char*>(record)[row.offset];
        if (row.ex) {
            char s[2] = {c, 0};
            list->SetExParam(row.index, s);
        } else {
            list->SetParamChar(row.index, c);
        }
        break;
    }
    }
}

// Steps 6 and 7 for one record: counts, rows, hook.
bool FillList(const QvRequestSpec& spec, ITSParam* list, const void* record) {
    list->SetCount(spec.pickCount && record ? spec.pickCount(record) : spec.count);
    if (spec.exCount > 0) list->SetExCount(spec.exCount);
    if (!record) return true;
    for (int i = 0; i < spec.rowCount; ++i) SetOne(list, spec.rows[i], record);
    if (spec.fill) {
        QvParamWriter w(list, spec.name);
        if (!spec.fill(record, w)) return false;
    }
    return true;
}

void Line(const char* name, const char* tail) { g_Log(CQZLog::Error).Write("%s() %s", name, tail); }

void LineHr(const char* name, const char* tail, HRESULT hr) {
    g_Log(CQZLog::Error).Write("%s() %s %s", name, tail, HResultText(hr));
}

bool NewRequest(const QvRequestSpec& spec, ITSObject* ts, const void* record, RequestRefs& refs) {
    int sub = spec.pickSubCmd && record ? spec.pickSubCmd(record) : spec.subCmd;
    HRESULT hr = ts->NewRequest(spec.cmd, sub, &refs.request);
    if (FAILED(hr) || !refs.request) {
        refs.request = nullptr;
        LineHr(spec.name, "NewRequest Fail.", FAILED(hr) ? hr : E_POINTER);
        return false;
    }
    return true;
}

bool SetList(const QvRequestSpec& spec, RequestRefs& refs) {
    HRESULT hr = refs.request->SetParam(refs.list);
    if (FAILED(hr)) {
        if (spec.setParamLine)
            QvLogResultLine(spec.setParamLine, hr);
        else
            LineHr(spec.name, "SetParam Fail.", hr);
        return false;
    }
    return true;
}

int HandOut(RequestRefs& refs, ITSRequest** out) {
    refs.request->AddRef();
    *out = refs.request;
    return 1;
}

bool CreateList(const QvRequestSpec& spec, RequestRefs& refs) {
    if (!QVPCreateTSParam(&refs.list) || !refs.list) {
        refs.list = nullptr;
        Line(spec.name, "QVPCreateTSParam Fail.");
        return false;
    }
    return true;
}

}  // namespace

void QvParamWriter::ExInt(int index, int value) {
    char num[16];
    QvSnprintf(num, sizeof num, "%d", value);
    m_list->SetExParam(index, num);
}

bool QvParamWriter::Fail(const char* tail) {
    Line(m_name, tail);
    return false;
}

int QvRunRequest(const QvRequestSpec& spec, ITSObject* ts, ITSRequest** out, const void* record) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!ts || !out || !record) return 0;
    try {
        if (spec.check && !spec.check(record)) {
            Line(spec.name, spec.checkLine ? spec.checkLine : "");
            return 0;
        }
        RequestRefs refs;
        if (!NewRequest(spec, ts, record, refs)) return 0;
        if (!CreateList(spec, refs)) return 0;
        if (!FillList(spec, refs.list, record)) return 0;
        if (!SetList(spec, refs)) return 0;
        return HandOut(refs, out);
    } catch (...) {
        QvLogExportException(spec.name);
        return 0;
    }
}

int QvRunRequestNoRecord(const QvRequestSpec& spec, ITSObject* ts, ITSRequest** out) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!ts || !out) return 0;
    try {
        RequestRefs refs;
        if (!NewRequest(spec, ts, nullptr, refs)) return 0;
        if (spec.emptyList) {
            if (!CreateList(spec, refs)) return 0;
            FillList(spec, refs.list, nullptr);
            if (!SetList(spec, refs)) return 0;
        }
        return HandOut(refs, out);
    } catch (...) {
        QvLogExportException(spec.name);
        return 0;
    }
}

int QvRunRequestItems(const QvRequestSpec& spec, ITSObject* ts, ITSRequest** out, int count, const void* first,
                      size_t stride) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!ts || !out || !first || count < spec.minItems || count < 0) return 0;
    try {
        const char* base = static_cast<const char*>(first);
        if (spec.check) {
            for (int i = 0; i < count; ++i) {
                if (!spec.check(base + (size_t)i * stride)) {
                    CString tail;
                    tail.Format(spec.checkLine ? spec.checkLine : "[%d]", i);
                    Line(spec.name, tail);
                    return 0;
                }
            }
        }
        RequestRefs refs;
        if (!NewRequest(spec, ts, first, refs)) return 0;
        if (!QVPCreateTSParamArray(&refs.array) || !refs.array) {
            refs.array = nullptr;
            Line(spec.name, "QVPCreateTSParamArray Fail.");
            return 0;
        }
        refs.array->SetCount(count);
        for (int i = 0; i < count; ++i) {
            ITSParam* item = nullptr;
            if (!refs.array->GetTSParam(i, &item) || !item) {
                Line(spec.name, "GetTSParam Fail.");
                return 0;
            }
            bool ok = FillList(spec, item, base + (size_t)i * stride);
            item->Release();
            if (!ok) return 0;
        }
        HRESULT hr = refs.request->SetParamArray(refs.array);
        if (FAILED(hr)) {
            LineHr(spec.name, "SetParamArray Fail.", hr);
            return 0;
        }
        return HandOut(refs, out);
    } catch (...) {
        QvLogExportException(spec.name);
        return 0;
    }
}

// ---- result exports ----

void QvLogResultCreateFail(const char* exportName, const char* className, HRESULT hr) {
    g_Log(CQZLog::Error).Write("%s() create %s Fail. %s", exportName, className, HResultText(hr));
}

void QvLogResultInitFail(const char* exportName, const char* className, HRESULT hr) {
    g_Log(CQZLog::Error).Write("%s() %s::Init() Fail. %s", exportName, className, HResultText(hr));
}

void QvLogResultLine(const char* line, HRESULT hr) { g_Log(CQZLog::Error).Write("%s%s", line, HResultText(hr)); }

void QvLogExportException(const char* exportName) {
    try {
        g_Log(CQZLog::Error).Write("%s() exception.", exportName);
    } catch (...) {
    }
}

// ---- typed result classes ----

void QvLogClassLine(const char* className, const char* tail) {
    g_Log(CQZLog::Error).Write("%s%s", className, tail);
}

void QvLogClassIndexLine(const char* className, const char* tail, int index) {
    CString t;
    t.Format(tail, index);
    QvLogClassLine(className, t);
}

BOOL QvCheckResult(ITSResult* result, const char* className, std::initializer_list<QvCmdPair> pairs,
                   const char* codeTail, const char* cmdTail) {
    if (!result) return FALSE;
    if (result->GetCode() != 0) {
        QvLogClassLine(className, codeTail);
        return FALSE;
    }
    int cmd = 0, sub = 0;
    result->GetCmd(&cmd, &sub);
    for (const QvCmdPair& p : pairs)
        if (p.cmd == cmd && p.subCmd == sub) return TRUE;
    QvLogClassLine(className, cmdTail);
    return FALSE;
}

BOOL QvLoadInfoRoot(ITSResult* result, const char* className, QvXmlNode& root) {
    CXmlDoc doc;
    const char* info = result->GetInfo();
    if (!doc.LoadXML(info ? info : "")) {
        QvLogClassLine(className, "::Init() Load Info fail.");
        return FALSE;
    }
    if (doc.m_pRoot.IsNull()) {
        QvLogClassLine(className, "::Init() Load Info return null node.");
        return FALSE;
    }
    root = doc.m_pRoot;
    return TRUE;
}

BOOL QvLoadInfoNode(ITSResult* result, const char* className, const char* xpath, QvXmlNode& node) {
    QvXmlNode root;
    if (!QvLoadInfoRoot(result, className, root)) return FALSE;
    QvXmlNode found = root.SelectSingleNode(xpath);
    if (found.IsNull()) {
        QvLogClassLine(className, "::Init() Load Info no data node.");
        return FALSE;
    }
    node = found;
    return TRUE;
}

namespace {

int LeadingInt(const char* s) { return QvAtoi(s); }

bool EqualsYAnyCase(const CString& s) { return s.GetLength() == 1 && (s[0] == 'Y' || s[0] == 'y'); }

void StoreInt(void* record, size_t offset, int v) { memcpy(static_cast<char*>(record) + offset, &v, sizeof v); }

void StoreCapped(char* p, int width, const char* text) {
    // Cut on a character boundary: a double-byte character is never split.
    size_t n = QvAnsiCapLength(text, strlen(text), (size_t)width - 1);
    memcpy(p, text, n);
    memset(p + n, 0, (size_t)width - n);
}

// A converted text into its member; FALSE when the converter refuses it (a
// date CheckDate rejects), which fails the record.
BOOL StoreText(void* record, const QvRecordField& row, const char* text) {
    char* p = static_cast<char*>(record) + row.offset;
    switch (row.conv) {
    case QvConv::Text:
        StoreCapped(p, row.width, text);
        return TRUE;
    case QvConv::TextIfSet:
        if (*text) StoreCapped(p, row.width, text);
        return TRUE;
    case QvConv::SymbolByTT: {
        CString id(text);
        CString zr = IntAt(record, (size_t)row.arg) == 9 ? ConvertID_TradeToZR_StockAlt(id) : ConvertID_TradeToZR_Stock(id);
        StoreCapped(p, row.width, zr);
        return TRUE;
    }
    case QvConv::Int:
    case QvConv::LeadInt:
        StoreInt(record, row.offset, LeadingInt(text));
        return TRUE;
    case QvConv::Double: {
        double d = QvAtof(text);
        memcpy(p, &d, sizeof d);
        return TRUE;
    }
    case QvConv::FlagY:
        StoreInt(record, row.offset, EqualsYAnyCase(CString(text)) ? 1 : 0);
        return TRUE;
    case QvConv::FirstY:
        StoreInt(record, row.offset, text[0] == 'Y' ? 1 : 0);
        return TRUE;
    case QvConv::Date:
    case QvConv::DateOrZero: {
        // Clamped, so a value past 32 bits never wraps round into a valid date.
        int v = LeadingInt(text);
        BOOL ok = CheckDate(v);
        if (!ok && row.conv == QvConv::Date) return FALSE;
        StoreInt(record, row.offset, ok ? v : 0);
        return TRUE;
    }
    case QvConv::FirstChar:
        StoreInt(record, row.offset, text[0] != 0 && text[0] == (char)row.arg ? 1 : 0);
        return TRUE;
    case QvConv::TextIs:
        StoreInt(record, row.offset, row.text && strcmp(text, row.text) == 0 ? row.arg : row.arg2);
        return TRUE;
    case QvConv::IntIs:
        StoreInt(record, row.offset, LeadingInt(text) == row.arg ? 1 : 0);
        return TRUE;
    case QvConv::Above0:
        StoreInt(record, row.offset, LeadingInt(text) > 0 ? row.arg : row.arg2);
        return TRUE;
    case QvConv::Map:
        StoreInt(record, row.offset, row.map ? row.map(LeadingInt(text)) : LeadingInt(text));
        return TRUE;
    case QvConv::SymbolStock:
        StoreCapped(p, row.width, ConvertID_TradeToZR_Stock(CString(text)));
        return TRUE;
    case QvConv::SymbolHolding: {
        CString id(text);
        CString zr;
        if (IntAt(record, (size_t)row.arg) == 9) {
            zr = ConvertID_TradeToZR_StockAlt(id);
        } else {
            zr = ConvertID_TradeToZR_Stock(id);
            if (zr.Find('.') < 0) zr = ConvertID_TradeToZR_StockAlt(zr);
        }
        StoreCapped(p, row.width, zr);
        return TRUE;
    }
    case QvConv::MapOrFail: {
        int v = row.map ? row.map(LeadingInt(text)) : -1;
        if (v < 0) return FALSE;
        StoreInt(record, row.offset, v);
        return TRUE;
    }
    case QvConv::ZeroOrEmpty:
        StoreInt(record, row.offset, text[0] == 0 || strcmp(text, "0") == 0 ? 1 : 0);
        return TRUE;
    case QvConv::ExactY: {
        int v = strcmp(text, "Y") == 0 ? 1 : 0;
        if (row.width == 1)
            *p = (char)v;
        else
            StoreInt(record, row.offset, v);
        return TRUE;
    }
    case QvConv::CharOrBlank:
        *p = text[0] ? text[0] : ' ';
        return TRUE;
    }
    return TRUE;
}

}  // namespace

BOOL QvApplyXmlFields(const QvXmlNode& node, void* record, const QvXmlField* rows, int count) {
    for (int i = 0; i < count; ++i) {
        const QvXmlField& r = rows[i];
        char* p = static_cast<char*>(record) + r.offset;
        // Text and Int read their value themselves; the text is needed only
        // for the required test or another converter.
        const bool own = r.conv == QvConv::Text || r.conv == QvConv::Int;
        CString text;
        BOOL found = FALSE;
        if (!own || r.required)
            found = r.attribute ? GetAttrStr(node, r.name, text) : GetNodeText(node, r.name, text);
        if (r.required && (!found || text.IsEmpty())) return FALSE;
        switch (r.conv) {
        case QvConv::Text:
            if (r.attribute)
                GetAttrBuf(node, r.name, p, r.width - 1);
            else
                GetNodeBuf(node, r.name, p, r.width - 1);
            break;
        case QvConv::Int: {
            int v;
            memcpy(&v, p, sizeof v);
            if (r.attribute)
                GetAttrInt(node, r.name, v);
            else
                GetNodeInt(node, r.name, v);
            memcpy(p, &v, sizeof v);
            break;
        }
        case QvConv::FlagY:
        case QvConv::FirstY:
            StoreInt(record, r.offset, (found && (r.conv == QvConv::FlagY ? EqualsYAnyCase(text)
                                                                          : (!text.IsEmpty() && text[0] == 'Y')))
                                           ? 1
                                           : 0);
            break;
        default: {
            // A missing value reads as an empty text. Converters that take an
            // argument are for record fields only.
            QvRecordField f{0, r.offset, r.width, r.conv};
            if (!StoreText(record, f, found ? (const char*)text : "")) return FALSE;
            break;
        }
        }
    }
    return TRUE;
}

BOOL QvApplyRecordFields(ITSResultRecord* record, void* out, const QvRecordField* rows, int count) {
    for (int i = 0; i < count; ++i) {
        const char* text = record->GetField(rows[i].field);
        if (!text && !rows[i].optional) return FALSE;
        if (!text) text = "";
        if (rows[i].nonEmpty && !*text) return FALSE;
        if (!StoreText(out, rows[i], text)) return FALSE;
    }
    return TRUE;
}

// ---- result classes driven by traits ----

namespace {

CString FilterKeyText(const QvFilterKey& key, ITSResultRecord* record, const void* parsed) {
    if (key.field < 0) return CString();
    const char* text = record->GetField(key.field);
    CString raw(text ? text : "");
    if (key.conv != QvConv::SymbolByTT) return raw;
    return IntAt(parsed, (size_t)key.arg) == 9 ? ConvertID_TradeToZR_StockAlt(raw) : ConvertID_TradeToZR_Stock(raw);
}

}  // namespace

void QvResultRecordLine(const QvResultTraits& t, const char* tail, bool indexed, int index) {
    if (!indexed) {
        QvLogClassLine(t.className, tail);
        return;
    }
    CString line(tail);
    line += " [%d]";
    QvLogClassIndexLine(t.className, line, index);
}

BOOL QvResultCheck(const QvResultTraits& t, ITSResult* result) {
    if (!result) return FALSE;
    if (t.checkCode && result->GetCode() != 0) {
        QvLogClassLine(t.className, "::Init() Result was failed.");
        return FALSE;
    }
    int cmd = 0, sub = 0;
    result->GetCmd(&cmd, &sub);
    bool known = t.pairInRecordsOnly && QvResultInfoChoice(t, result) == QvInfoChoice::Rows;
    for (int i = 0; i < t.pairCount && !known; ++i) known = t.pairs[i].cmd == cmd && t.pairs[i].subCmd == sub;
    if (!known) {
        QvLogClassLine(t.className, "::Init() Invalid CmdID.");
        return FALSE;
    }
    if ((t.kind == QvPayload::Single || t.needRecords) && result->GetRecordCount() < 1) {
        QvLogClassLine(t.className, "::Init() RecordCount < 1.");
        return FALSE;
    }
    return TRUE;
}

BOOL QvResultParse(const QvResultTraits& t, const void* self, ITSResultRecord* record, void* out,
                   const QVP_FILTER_INFO* filter) {
    if (!record || !out) return FALSE;
    if (!QvApplyRecordFields(record, out, t.fields, t.fieldCount)) return FALSE;
    if (t.parse && !t.parse(self, record, out)) return FALSE;
    if (!t.filterKeys || !filter) return TRUE;
    const QvFilterKey* k = t.filterKeys;
    return MatchRecordKeys(filter, FilterKeyText(k[0], record, out), FilterKeyText(k[1], record, out),
                           FilterKeyText(k[2], record, out), FilterKeyText(k[3], record, out));
}

BOOL QvResultSummary(const QvResultTraits& t, ITSResult* result, void* summary) {
    ITSResultRecord* rec = nullptr;
    if (!result->GetSummary(&rec) || !rec) {
        if (rec) rec->Release();
        QvLogClassLine(t.className, "::Init() GetSummary. fail");
        return FALSE;
    }
    BOOL ok = summary && QvApplyRecordFields(rec, summary, t.summaryFields, t.summaryFieldCount);
    rec->Release();
    if (!ok) QvLogClassLine(t.className, "::Init() ParseSummary fail");
    return ok;
}

QvInfoChoice QvResultInfoChoice(const QvResultTraits& t, ITSResult* result) {
    const char* info = result->GetInfo();
    const bool empty = !info || !*info;
    if (t.info == QvInfoForm::ElseRecords) return empty ? QvInfoChoice::Records : QvInfoChoice::Rows;
    if (empty && t.infoRequired) {
        QvLogClassLine(t.className, "::Init() Invalid XML Format.");
        return QvInfoChoice::Fail;
    }
    return QvInfoChoice::Rows;
}

BOOL QvResultParseNode(const QvResultTraits& t, const void* self, const QvXmlNode& root, const QvXmlNode& row,
                       void* out) {
    if (row.IsNull() || !out) return FALSE;
    if (!QvApplyXmlFields(row, out, t.nodeFields, t.nodeFieldCount)) return FALSE;
    return !t.parseNode || t.parseNode(self, root, row, out);
}
