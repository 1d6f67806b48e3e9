// The service export frame's runners and field-table engine.
#include "core/model/ServiceFrame.h"

#include <cstring>

#include "core/model/FieldText.h"
#include "core/model/SymbolID.h"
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

double DoubleAt(const void* record, size_t offset) {
    double v;
    memcpy(&v, static_cast<const char*>(record) + offset, sizeof v);
    return v;
}

void SetText(ITSParam* list, const QvParamRow& row, const char* text) {
    if (row.ex)
        list->SetExParam(row.index, text);
    else
        list->SetParam(row.index, text);
}

// FALSE only for a Symbol row whose failure ends the export (its line logged).
bool SetOne(ITSParam* list, const QvParamRow& row, const void* record) {
    char num[16];
    switch (row.kind) {
    case QvParamKind::Double: {
        const char* format = row.altFormat && IntAt(record, row.flagOffset) != 0 ? row.altFormat : row.format;
        CString t;  // grows: "%.3f" of a huge price is long
        t.Format(format, DoubleAt(record, row.offset));
        SetText(list, row, t);
        break;
    }
    case QvParamKind::IntMap:
        QvSnprintf(num, sizeof num, "%d", row.map(IntAt(record, row.offset)));
        SetText(list, row, num);
        break;
    case QvParamKind::IntText:
        SetText(list, row, row.mapText(IntAt(record, row.offset)));
        break;
    case QvParamKind::Const:
        SetText(list, row, row.text);
        break;
    case QvParamKind::Equal:
        SetText(list, row, IntAt(record, row.offset) == IntAt(record, row.offset2) ? "1" : "0");
        break;
    case QvParamKind::CopyP: {
        const char* p = list->GetParam(row.from);
        SetText(list, row, p ? p : "");
        break;
    }
    case QvParamKind::Symbol: {
        CString symbol;
        if (!ConvertID_ZRToTrade(BoundedText(record, row), symbol) &&
            row.symbolRule == QvSymbolRule::FailUnlessFlag && IntAt(record, row.flagOffset) == 0) {
            g_Log(CQZLog::Error).Write("%s", row.text ? row.text : "");
            return false;
        }
        SetText(list, row, symbol);
        break;
    }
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
    return true;
}

// Steps 6 and 7 for one record: counts, rows, hook.
bool FillList(const QvRequestSpec& spec, ITSParam* list, const void* record) {
    list->SetCount(spec.pickCount && record ? spec.pickCount(record) : spec.count);
    if (spec.exCount > 0) list->SetExCount(spec.exCount);
    if (!record) return true;
    for (int i = 0; i < spec.rowCount; ++i)
        if (!SetOne(list, spec.rows[i], record)) return false;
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
        if (spec.useCacheOffset >= 0) refs.request->SetUseCache(IntAt(record, (size_t)spec.useCacheOffset));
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
            if (spec.setParamLine)
                QvLogResultLine(spec.setParamLine, hr);
            else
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

// A converted text into its member; FALSE only for a number that does not read.
BOOL StoreText(void* record, const QvRecordField& row, const char* text) {
    char* p = static_cast<char*>(record) + row.offset;
    switch (row.conv) {
    case QvConv::Text: {
        // Cut on a character boundary: a double-byte character is never split.
        size_t n = QvAnsiCapLength(text, strlen(text), (size_t)row.width - 1);
        memcpy(p, text, n);
        memset(p + n, 0, (size_t)row.width - n);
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
    }
    return TRUE;
}

}  // namespace

void QvApplyXmlFields(const QvXmlNode& node, void* record, const QvXmlField* rows, int count) {
    for (int i = 0; i < count; ++i) {
        const QvXmlField& r = rows[i];
        char* p = static_cast<char*>(record) + r.offset;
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
        default: {
            CString text;
            BOOL found = r.attribute ? GetAttrStr(node, r.name, text) : GetNodeText(node, r.name, text);
            if (r.conv == QvConv::FlagY || r.conv == QvConv::FirstY) {
                StoreInt(record, r.offset, (found && (r.conv == QvConv::FlagY ? EqualsYAnyCase(text)
                                                                              : (!text.IsEmpty() && text[0] == 'Y')))
                                               ? 1
                                               : 0);
            } else if (found) {
                QvRecordField f{0, r.offset, r.width, r.conv};
                StoreText(record, f, text);
            }
            break;
        }
        }
    }
}

BOOL QvApplyRecordFields(ITSResultRecord* record, void* out, const QvRecordField* rows, int count) {
    for (int i = 0; i < count; ++i) {
        const char* text = record->GetField(rows[i].field);
        if (!text && !rows[i].optional) return FALSE;
        if (!text) text = "";
        if (!StoreText(out, rows[i], text)) return FALSE;
    }
    return TRUE;
}
