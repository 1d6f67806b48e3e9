// The service export frame's runners and field-table engine.
#include "core/model/ServiceFrame.h"

#include <cstdint>
#include <cstring>

#include "core/model/FieldText.h"
#include "core/model/MatchRecordKeys.h"
#include "core/model/PairTexts.h"
#include "core/model/SymbolID.h"
#include "core/model/TextSplit.h"
#include "core/model/Validators.h"
#include "platform/codepage/codepage.h"
#include "platform/time/qvtime.h"

namespace {

// The export's own references, released on every way out.
struct RequestRefs {
    // Null means nothing is held, so the destructor can run after any step. The creating calls
    // write straight into these members, and their failure paths set them back to null so that
    // nothing is released that was not properly handed over.
    ITSRequest* request = nullptr;
    ITSParam* list = nullptr;
    ITSParamArray* array = nullptr;
    ~RequestRefs() {
        if (list) list->Release();
        if (array) array->Release();
        if (request) request->Release();
    }
};

// Rows describe members by byte offset from the start of the host's record. The engine therefore
// needs no record type, but an offset must belong to the very struct that `record` points to.
const char* At(const void* record, size_t offset) { return static_cast<const char*>(record) + offset; }

// Stops at the first zero byte or after `width` bytes, whichever comes first. A member filled to
// its last byte has no terminator: with width 4 and the bytes "ABCD" the result is those four
// characters, and the member behind it is not read.
CString BoundedText(const void* record, size_t offset, int width) {
    const char* p = At(record, offset);
    return CString(p, (int)strnlen(p, (size_t)width));
}

// Copies the bytes instead of casting the pointer, so the offset needs no int alignment and no
// aliasing rule is broken. The same holds for DoubleAt and StoreInt.
int IntAt(const void* record, size_t offset) {
    int v;
    memcpy(&v, At(record, offset), sizeof v);
    return v;
}

double DoubleAt(const void* record, size_t offset) {
    double v;
    memcpy(&v, At(record, offset), sizeof v);
    return v;
}

void Line(const char* name, const char* tail) { g_Log(CQZLog::Error).Write("%s() %s", name, tail); }

void LineHr(const char* name, const char* tail, HRESULT hr) {
    g_Log(CQZLog::Error).Write("%s() %s %s", name, tail, HResultText(hr));
}

// Null means the spec has no wording of its own for the step and the caller falls back to the
// common form. With two entries for one step the first is used.
const char* OwnLine(const QvRequestSpec& spec, QvStep step) {
    for (int i = 0; i < spec.lineCount; ++i)
        if (spec.lines[i].step == step) return spec.lines[i].line;
    return nullptr;
}

// A frame step's failure line: the member's own, or "<export>() <tail>".
void StepLine(const QvRequestSpec& spec, QvStep step, const char* tail) {
    if (const char* own = OwnLine(spec, step))
        g_Log(CQZLog::Error).Write("%s", own);
    else
        Line(spec.name, tail);
}

// Unlike StepLine, the member's own line still gets the HRESULT text behind it. Only the leading
// "<export>() <tail>" part is replaced.
void StepLineHr(const QvRequestSpec& spec, QvStep step, const char* tail, HRESULT hr) {
    if (const char* own = OwnLine(spec, step))
        QvLogResultLine(own, hr);
    else
        LineHr(spec.name, tail, hr);
}

// Puts one text in its place (P or Ex).
void Put(ITSParam* list, const QvParamRow& row, const char* text) {
    if (row.ex)
        list->SetExParam(row.index, text);
    else
        list->SetParam(row.index, text);
}

// The symbol in the trading form, or false after the row's line.
bool SymbolText(const QvParamRow& row, const void* record, CString& out) {
    // `out` already holds the host's text before the conversion is tried. The rules that tolerate
    // a failed conversion rely on that and just return true.
    out = BoundedText(record, row.offset, row.width);
    if (out.IsEmpty() && !row.convertEmpty) return true;  // never reaches the ID library
    // A separate target keeps `out` intact when the conversion fails; converting in place could
    // lose the host text that HostText hands on.
    CString converted;
    if (ConvertID_ZRToTrade(out, converted)) {
        out = converted;
        return true;
    }
    switch ((QvSymbolRule)row.variant) {
    case QvSymbolRule::HostText:
        return true;
    case QvSymbolRule::StrictUnlessFlag:
        // The flag is the int at offset2, and any nonzero value lets the unconverted text through.
        // With zero the row is as strict as Strict: the line is written and the record refused.
        if (IntAt(record, row.offset2) != 0) return true;
        break;
    case QvSymbolRule::Strict:
        break;
    }
    // The row's text is the whole line here. No export name is put before it, which differs from
    // the refusals of Text and OrderKey rows.
    g_Log(CQZLog::Error).Write("%s", row.text ? row.text : "");
    return false;
}

// The order key, or false after "<export>() <tail>" for two empty keys.
bool OrderKeyText(const QvParamRow& row, const void* record, const char* name, CString& out) {
    CString oid = BoundedText(record, row.offset, row.width);
    CString orderNo = BoundedText(record, row.offset2, row.width2);
    // History puts the order number first, the other styles put the oid first. With oid "A7" and
    // order number "15", History gives "1,15" and Plain gives "0,A7". Two empty keys are no
    // refusal here: the text is just empty.
    if ((QvKeyStyle)row.variant == QvKeyStyle::History) {
        if (!orderNo.IsEmpty())
            out.Format("1,%s", (const char*)orderNo);
        else if (!oid.IsEmpty())
            out.Format("0,%s", (const char*)oid);
        else
            out.Empty();
        return true;
    }
    // Only a row with a text refuses two empty keys. Without one the code goes on with the empty
    // oid, and Plain then yields "0,".
    if (oid.IsEmpty() && orderNo.IsEmpty() && row.text) {
        Line(name, row.text);
        return false;
    }
    // The prefix tells which key follows: 1 for the order number, 0 for the oid. The number is
    // used only when the oid is empty, so prefix and key must be chosen together from this one
    // flag.
    const bool byNumber = oid.IsEmpty() && !orderNo.IsEmpty();
    const CString& key = byNumber ? orderNo : oid;
    if ((QvKeyStyle)row.variant == QvKeyStyle::Plain) {
        out.Format("%d,%s", byNumber ? 1 : 0, (const char*)key);
        return true;
    }
    // Read only after Plain has returned, so a Plain row need not give offset3. Dated appends the
    // date even when it is 0, as in "1,15-0"; the remaining style drops the suffix then and gives
    // "1,15". With date 20240102 both give "1,15-20240102".
    const int date = IntAt(record, row.offset3);
    if ((QvKeyStyle)row.variant == QvKeyStyle::Dated)
        out.Format("%d,%s-%d", byNumber ? 1 : 0, (const char*)key, date);
    else if (date != 0)
        out.Format("%d,%s-%d", byNumber ? 1 : 0, (const char*)key, date);
    else
        out.Format("%d,%s", byNumber ? 1 : 0, (const char*)key);
    return true;
}

// One row; false when the row refuses the record (its line is written).
bool SetOne(ITSParam* list, const QvParamRow& row, const void* record, const char* name) {
    // Shared by the int cases. A plain int needs at most 11 characters and a terminator; IntFormat
    // rows bring their own format, and for them the size passed to QvSnprintf is the bound.
    char num[64];
    switch (row.kind) {
    case QvParamKind::Int:
    case QvParamKind::Flag: {
        int v = IntAt(record, row.offset);
        // The first branch that applies decides: a flag becomes 0 or 1, then `text` replaces the
        // one matching value, then `elseText` replaces all others, then `map` converts. With value
        // 2, text "B" and neither elseText nor map, 2 is sent as "B" and 3 as the number 3.
        if (row.kind == QvParamKind::Flag) {
            v = v != 0 ? 1 : 0;
        } else if (row.text && v == row.value) {
            Put(list, row, row.text);
            break;
        } else if (row.text && row.elseText) {
            Put(list, row, row.elseText);
            break;
        } else if (row.map) {
            v = row.map(v);
        }
        // Ex places are filled with text, so the number is printed first; a P place takes the int
        // directly.
        if (row.ex) {
            QvSnprintf(num, sizeof num, "%d", v);
            list->SetExParam(row.index, num);
        } else {
            list->SetParamInt(row.index, v);
        }
        break;
    }
    case QvParamKind::Text: {
        CString t = BoundedText(record, row.offset, row.width);
        // On a Text row `text` is the tail of the refusal line and also the switch for it. A row
        // without it sends an empty member as an empty text.
        if (row.text && t.IsEmpty()) {
            Line(name, row.text);
            return false;
        }
        Put(list, row, t);
        break;
    }
    case QvParamKind::OpenText:
        // No width is applied: the text is read up to its zero byte wherever that lies. Such a row
        // fits only a member that is sure to be terminated; otherwise use Text.
        Put(list, row, At(record, row.offset));
        break;
    case QvParamKind::Char: {
        char c = *At(record, row.offset);
        if (row.ex) {
            // Made into a one-character string for the Ex place. A zero character therefore
            // arrives there as an empty text.
            char s[2] = {c, 0};
            list->SetExParam(row.index, s);
        } else {
            list->SetParamChar(row.index, c);
        }
        break;
    }
    case QvParamKind::Double: {
        // `text2` is the alternative format, taken when the int at offset2 is nonzero. offset2 is
        // not read unless `text2` is given, so simple rows can leave it out. Either format must
        // take exactly one double.
        const char* format = row.text2 && IntAt(record, row.offset2) != 0 ? row.text2 : row.text;
        CString t;  // grows: a huge price in "%.3f" is longer than any fixed buffer
        t.Format(format, DoubleAt(record, row.offset));
        Put(list, row, t);
        break;
    }
    case QvParamKind::IntFormat:
        // For this kind width2 is not a width but the number of ints the format takes. With 2 the
        // format must have two int places, filled from offset and offset2 in that order; with any
        // other value it must have one.
        if (row.width2 == 2)
            QvSnprintf(num, sizeof num, row.text, IntAt(record, row.offset), IntAt(record, row.offset2));
        else
            QvSnprintf(num, sizeof num, row.text, IntAt(record, row.offset));
        Put(list, row, num);
        break;
    case QvParamKind::Const:
        Put(list, row, row.text ? row.text : "");
        break;
    case QvParamKind::Symbol: {
        CString t;
        if (!SymbolText(row, record, t)) return false;
        Put(list, row, t);
        break;
    }
    case QvParamKind::OrderKey: {
        CString t;
        if (!OrderKeyText(row, record, name, t)) return false;
        Put(list, row, t);
        break;
    }
    case QvParamKind::IntText:
        // mapText is called without a null test, so a row of this kind has to supply it.
        Put(list, row, row.mapText(IntAt(record, row.offset)));
        break;
    case QvParamKind::Equal:
        Put(list, row, IntAt(record, row.offset) == IntAt(record, row.offset2) ? "1" : "0");
        break;
    case QvParamKind::CopyP: {
        // Reads back from the list being built, so the row that fills P place `value` must stand
        // earlier in the table. Moving the copy before its source would copy whatever the list
        // held until then. The target may be a P or an Ex place.
        const char* p = list->GetParam(row.value);
        Put(list, row, p ? p : "");
        break;
    }
    }
    return true;
}

// Steps 6 and 7 for one record: counts, rows, hook. Without a record only
// the fixed rows run.
bool FillList(const QvRequestSpec& spec, ITSParam* list, const void* record) {
    // The counts are set before any place is filled. pickCount lets the size depend on the record;
    // without a record the spec's fixed count is used, since there is nothing to pick from.
    list->SetCount(spec.pickCount && record ? spec.pickCount(record) : spec.count);
    if (spec.exCount > 0) list->SetExCount(spec.exCount);
    for (int i = 0; i < spec.rowCount; ++i) {
        const QvParamRow& row = spec.rows[i];
        // The other kinds read the record, and so may a `when` test. Only constants without a
        // condition can run on a null record.
        if (!record && (row.kind != QvParamKind::Const || row.when)) continue;
        // A skipped row leaves its place untouched, so several rows may name the same place with
        // conditions that exclude each other.
        if (row.when && !row.when(record)) continue;
        if (!SetOne(list, row, record, spec.name)) return false;
    }
    if (record && spec.fill) {
        // The hook comes after the whole table, so it can replace what a row has set. When it
        // returns false the record is refused just as by a row; the writer carries the export name
        // for its line.
        QvParamWriter w(list, spec.name);
        if (!spec.fill(record, w)) return false;
    }
    return true;
}

// The request settings taken after the rows and before the list is attached;
// their results are not looked at.
void ApplySettings(const QvRequestSpec& spec, ITSRequest* request, const void* record) {
    // Offset 0 is a legal place for the setting, so a negative value, not zero, means that the
    // spec has none.
    if (spec.useCacheAt >= 0 && record) request->SetUseCache(IntAt(record, (size_t)spec.useCacheAt));
    if (spec.execDelay >= 0) request->SetExecDelayTime(spec.execDelay);
    // Applied after the fixed delay, so with both given the record's value is the last one set.
    if (spec.execDelayAt >= 0 && record) request->SetExecDelayTime(IntAt(record, (size_t)spec.execDelayAt));
}

bool NewRequest(const QvRequestSpec& spec, ITSObject* ts, const void* record, RequestRefs& refs) {
    // The record may choose the sub command. For a call without a record, or a spec without a
    // picker, the fixed one is used.
    int sub = spec.pickSubCmd && record ? spec.pickSubCmd(record) : spec.subCmd;
    HRESULT hr = ts->NewRequest(spec.cmd, sub, &refs.request);
    // Success without an object is treated as a failure too, and E_POINTER then stands in the line
    // because the call's own HRESULT would read as success. Clearing the member keeps ~RequestRefs
    // from releasing a pointer left by a failed call.
    if (FAILED(hr) || !refs.request) {
        refs.request = nullptr;
        StepLineHr(spec, QvStep::NewRequest, "NewRequest Fail.", FAILED(hr) ? hr : E_POINTER);
        return false;
    }
    return true;
}

bool SetList(const QvRequestSpec& spec, RequestRefs& refs) {
    HRESULT hr = refs.request->SetParam(refs.list);
    if (FAILED(hr)) {
        StepLineHr(spec, QvStep::SetParam, "SetParam Fail.", hr);
        return false;
    }
    return true;
}

// The caller gets a reference of its own, because refs drops the frame's when the runner returns.
// The out pointer is written only here, as the last step, so on a refusal it still holds what the
// caller had put there.
int HandOut(RequestRefs& refs, ITSRequest** out) {
    refs.request->AddRef();
    *out = refs.request;
    return 1;
}

// Leaves either a usable list in refs or null there and a line in the log; later steps use
// refs.list without testing it again.
bool CreateList(const QvRequestSpec& spec, RequestRefs& refs) {
    if (!QVPCreateTSParam(&refs.list) || !refs.list) {
        refs.list = nullptr;
        StepLine(spec, QvStep::CreateParam, "QVPCreateTSParam Fail.");
        return false;
    }
    return true;
}

}  // namespace

// Returns false in every case, so a fill hook can write its line and refuse the record in a single
// return statement.
bool QvParamWriter::Fail(const char* tail) {
    Line(m_name, tail);
    return false;
}

// The record is checked before anything is created. Then the request and the list are made, the
// rows filled, the settings applied, the list attached and the request handed out. Each step
// writes its own failure line, so the runner only returns 0. Null arguments return 0 without a
// line.
int QvRunRequest(const QvRequestSpec& spec, ITSObject* ts, ITSRequest** out, const void* record) {
    // Switches MFC to this module's state until the function returns. It has to come before any
    // MFC use in an entry point that is called from outside the DLL.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!ts || !out || !record) return 0;
    // An exception is turned into a log line and 0 and does not reach the caller. refs lives
    // inside the block, so its references are released during unwinding, before the handler runs.
    try {
        if (spec.check && !spec.check(record)) {
            Line(spec.name, spec.checkLine ? spec.checkLine : "");
            return 0;
        }
        RequestRefs refs;
        if (!NewRequest(spec, ts, record, refs)) return 0;
        if (!CreateList(spec, refs)) return 0;
        if (!FillList(spec, refs.list, record)) return 0;
        ApplySettings(spec, refs.request, record);
        if (!SetList(spec, refs)) return 0;
        return HandOut(refs, out);
    } catch (...) {
        QvLogExportException(spec.name);
        return 0;
    }
}

// The null record passed down turns off all that depends on one: the pickers, the settings read
// from an offset, the conditional rows and the fill hook. A spec without emptyList gets a request
// to which no list is attached.
int QvRunRequestNoRecord(const QvRequestSpec& spec, ITSObject* ts, ITSRequest** out) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!ts || !out) return 0;
    try {
        RequestRefs refs;
        if (!NewRequest(spec, ts, nullptr, refs)) return 0;
        if (spec.emptyList) {
            if (!CreateList(spec, refs)) return 0;
            // The result can be ignored: without a record only Const rows run and the hook is
            // skipped, and neither path can refuse.
            FillList(spec, refs.list, nullptr);
        }
        ApplySettings(spec, refs.request, nullptr);
        if (spec.emptyList && !SetList(spec, refs)) return 0;
        return HandOut(refs, out);
    } catch (...) {
        QvLogExportException(spec.name);
        return 0;
    }
}

namespace {

// The check loop of both item forms: every record is checked before
// anything is created; the first to fail is named by its index.
bool CheckItems(const QvRequestSpec& spec, int count, const char* base, size_t stride) {
    // A spec without a check accepts all items, and the loop is not entered.
    if (!spec.check) return true;
    for (int i = 0; i < count; ++i) {
        if (!spec.check(base + (size_t)i * stride)) {
            CString tail;
            // For items checkLine is a format that takes the zero-based index, while QvRunRequest
            // writes the same field as plain text. A spec used here needs one int place in it:
            // "item[%d] invalid" for the third record gives "item[2] invalid".
            tail.Format(spec.checkLine ? spec.checkLine : "[%d]", i);
            Line(spec.name, tail);
            return false;
        }
    }
    return true;
}

// A new array in refs.array with one list per record, filled by the rows.
bool FillArray(const QvRequestSpec& spec, RequestRefs& refs, int count, const char* base, size_t stride) {
    if (!QVPCreateTSParamArray(&refs.array) || !refs.array) {
        refs.array = nullptr;
        StepLine(spec, QvStep::CreateArray, "QVPCreateTSParamArray Fail.");
        return false;
    }
    // The array gets its size first, and then the lists are fetched from it by index and filled in
    // place. They are not created one by one with QVPCreateTSParam.
    refs.array->SetCount(count);
    for (int i = 0; i < count; ++i) {
        ITSParam* item = nullptr;
        BOOL got = refs.array->GetTSParam(i, &item);
        if (!got || !item) {
            if (item) item->Release();  // a list handed back with the refusal is still ours
            StepLine(spec, QvStep::GetTSParam, "GetTSParam Fail.");
            return false;
        }
        // Records lie `stride` bytes apart: with a stride of 200 the third one starts 400 bytes
        // after `base`. The stride must be the caller's record size, since no type is known here.
        bool ok = FillList(spec, item, base + (size_t)i * stride);
        // Our reference goes back before `ok` is looked at, so a refused record and a filled one
        // share the same release. The array itself stays in refs.
        item->Release();
        if (!ok) return false;
    }
    return true;
}

}  // namespace

int QvRunRequestItems(const QvRequestSpec& spec, ITSObject* ts, ITSRequest** out, int count, const void* first,
                      size_t stride) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // The test for less than 1 stands beside minItems because a spec may leave that at 0. The
    // first record is used below without further tests, so there must be one.
    if (!ts || !out || !first || count < spec.minItems || count < 1) return 0;
    try {
        const char* base = static_cast<const char*>(first);
        if (!CheckItems(spec, count, base, stride)) return 0;
        RequestRefs refs;
        // There is one request for all items, so its sub command comes from the first record
        // alone. The settings read from an offset further down follow the same rule.
        if (!NewRequest(spec, ts, first, refs)) return 0;
        if (!FillArray(spec, refs, count, base, stride)) return 0;
        ApplySettings(spec, refs.request, first);
        HRESULT hr = refs.request->SetParamArray(refs.array);
        if (FAILED(hr)) {
            StepLineHr(spec, QvStep::SetParamArray, "SetParamArray Fail.", hr);
            return 0;
        }
        return HandOut(refs, out);
    } catch (...) {
        QvLogExportException(spec.name);
        return 0;
    }
}

// Adds one block of items to a request the caller already has. Nothing is created but the array,
// no settings are applied and no request is handed out. The result 1 means that both the account
// and the array of the block were accepted.
int QvRunRequestBlock(const QvRequestSpec& spec, ITSObject* ts, ITSRequest* request, int count, const void* first,
                      size_t stride, QVP_ACCOUNT_INFO* account, int block) {
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    if (!ts || !request || !first || !account || count < spec.minItems || count < 1) return 0;
    try {
        // The caller's record keeps the market whatever follows.
        account->nType = spec.blockMarket;
        const char* base = static_cast<const char*>(first);
        if (!CheckItems(spec, count, base, stride)) return 0;
        RequestRefs refs;
        // refs releases its request on every way out. Without this extra reference that release
        // would use up the caller's own.
        request->AddRef();
        refs.request = request;
        if (!FillArray(spec, refs, count, base, stride)) return 0;
        // The account goes first: the request cannot hand back the array a
        // block held, so a refused account after a stored array would leave
        // the new orders under the block's former account. Once the account
        // step has created the block, the library's request cannot refuse
        // the array.
        HRESULT hr = request->SetAccountInfoX(block, account);
        if (FAILED(hr)) {
            StepLineHr(spec, QvStep::SetAccountInfoX, "SetAccountInfoX Fail.", hr);
            return 0;
        }
        hr = request->SetParamArrayX(block, refs.array);
        if (FAILED(hr)) {
            StepLineHr(spec, QvStep::SetParamArrayX, "SetParamArrayX Fail.", hr);
            return 0;
        }
        return 1;
    } catch (...) {
        QvLogExportException(spec.name);
        return 0;
    }
}

// ---- synchronous getters ----

ITSResult* QvGetterFetch(const QvGetterSpec& g, ITSObject* ts, const QVP_ACCOUNT_INFO* account,
                         const void* record) {
    // There is no try block here: an exception passes to the caller once refs has been released.
    // `ts` is used without a null test, so the caller has to check it. A null record is allowed
    // and leaves only the fixed rows to fill the list.
    const QvRequestSpec& spec = g.request;
    RequestRefs refs;
    if (!NewRequest(spec, ts, record, refs)) return nullptr;
    // A NULL account is the request's to refuse, with its HRESULT in the line.
    HRESULT hr = refs.request->SetAccountInfo(account);
    if (FAILED(hr)) {
        StepLineHr(spec, QvStep::SetAccountInfo, "SetAccountInfo Fail.", hr);
        return nullptr;
    }
    if (!CreateList(spec, refs)) return nullptr;
    if (!FillList(spec, refs.list, record)) return nullptr;
    ApplySettings(spec, refs.request, record);
    if (!SetList(spec, refs)) return nullptr;
    // The result may be asked for only after the list is attached and GetData has succeeded. Each
    // earlier failure returns null, with the line of its own step in the log.
    hr = refs.request->GetData();
    if (FAILED(hr)) {
        StepLineHr(spec, QvStep::GetData, "GetData Fail.", hr);
        return nullptr;
    }
    ITSResult* result = nullptr;
    // The call can refuse and still hand back an object. That object is released here, since the
    // caller sees only null.
    if (!refs.request->GetResult(&result) || !result) {
        if (result) result->Release();
        StepLine(spec, QvStep::GetResult, "GetResult Fail.");
        return nullptr;
    }
    // A result with a nonzero code is released and reported as null, so a caller that gets a
    // pointer need not test the code again. It owns that one reference and must release it.
    const int code = result->GetCode();
    if (code != 0) {
        g_Log(CQZLog::Error).Write("%s() Error ResultCode=%d", spec.name, code);
        result->Release();
        return nullptr;
    }
    return result;
}

// ---- result exports ----

void QvLogResultCreateFail(const char* exportName, const char* className, HRESULT hr) {
    g_Log(CQZLog::Error).Write("%s() create %s Fail. %s", exportName, className, HResultText(hr));
}

void QvLogResultInitFail(const char* exportName, const char* className, HRESULT hr) {
    g_Log(CQZLog::Error).Write("%s() %s::Init() Fail. %s", exportName, className, HResultText(hr));
}

// The two parts are joined without a space, so the line has to end with whatever separator it
// wants before the HRESULT text.
void QvLogResultLine(const char* line, HRESULT hr) { g_Log(CQZLog::Error).Write("%s%s", line, HResultText(hr)); }

// Called from the catch blocks of the runners. An exception thrown by the logging itself would
// leave the export from there, so it is swallowed, and at worst the line is lost.
void QvLogExportException(const char* exportName) {
    try {
        g_Log(CQZLog::Error).Write("%s() exception.", exportName);
    } catch (...) {
    }
}

// ---- typed result classes ----

void QvLogClassLine(const char* className, const char* tail) {
    // Name and tail are joined as they are, which is why the tails begin with "::Init()".
    g_Log(CQZLog::Error).Write("%s%s", className, tail);
}

// The tail is a format with one int place. Only the tail goes through Format; the class name is
// added afterwards as plain text.
void QvLogClassIndexLine(const char* className, const char* tail, int index) {
    CString t;
    t.Format(tail, index);
    QvLogClassLine(className, t);
}

// A null result is refused without a line. The code is looked at before the pair, so a failed
// result is logged as failed whatever command it carries. One matching pair is enough, and an
// empty list of pairs refuses every result.
BOOL QvCheckResult(ITSResult* result, const char* className, std::initializer_list<QvCmdPair> pairs,
                   const char* codeTail, const char* cmdTail) {
    if (!result) return FALSE;
    if (result->GetCode() != 0) {
        QvLogClassLine(className, codeTail);
        return FALSE;
    }
    // Start values keep the comparison defined even if GetCmd should write nothing.
    int cmd = 0, sub = 0;
    result->GetCmd(&cmd, &sub);
    for (const QvCmdPair& p : pairs)
        if (p.cmd == cmd && p.subCmd == sub) return TRUE;
    QvLogClassLine(className, cmdTail);
    return FALSE;
}

// A missing info text is loaded as an empty one, so it takes the same path as a text that does not
// parse. `root` is assigned only on success, after both tests.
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
    // Searched into a local first, so the caller's `node` keeps its value when nothing is found.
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

// The text must be exactly one character long: "Y" and "y" count, "Yes" or "Y " do not.
bool EqualsYAnyCase(const CString& s) { return s.GetLength() == 1 && (s[0] == 'Y' || s[0] == 'y'); }

void StoreInt(void* record, size_t offset, int v) { memcpy(static_cast<char*>(record) + offset, &v, sizeof v); }

// `width` is the full size of the member and must be at least 1. At most width - 1 bytes of text
// go in and the rest is zeroed, so the member is terminated in every case. With width 8 the cap is
// 7 bytes, or 6 when the seventh would be the first half of a double-byte character.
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
    case QvConv::TextIfSet:
        // An empty text leaves the member as it is, so a value set earlier survives. Plain Text
        // would clear it.
        if (row.conv == QvConv::TextIfSet && !*text) return TRUE;
        // `arg` matters only when it is tighter than the member itself. With width 20, arg 6 and a
        // text of 4 bytes, bytes 0 to 3 are copied, 4 to 6 zeroed, and 7 to 19 left alone.
        if (row.arg > 0 && row.arg < row.width - 1) {
            // The cap is a prefix of the member; the bytes behind it stay as they were.
            size_t n = QvAnsiCapLength(text, strlen(text), (size_t)row.arg);
            memcpy(p, text, n);
            memset(p + n, 0, (size_t)row.arg + 1 - n);
            return TRUE;
        }
        StoreCapped(p, row.width, text);
        return TRUE;
    case QvConv::SymbolFuture:
        StoreCapped(p, row.width, ConvertID_TradeToZR_Future(CString(text)));
        return TRUE;
    case QvConv::SymbolByTT: {
        CString id(text);
        // `arg` is the offset of an int in the same record, and the value 9 there selects the
        // other converter. The row that fills that int must come earlier in the table, otherwise
        // the choice is made from the member's former value.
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
    case QvConv::Date:
    case QvConv::DateOrZero: {
        // Clamped, so a value past 32 bits never wraps round into a valid date.
        int v = LeadingInt(text);
        BOOL ok = CheckDate(v);
        // Here the two date kinds part: Date refuses the whole record for a value that CheckDate
        // rejects, DateOrZero stores 0 instead and goes on.
        if (!ok && row.conv == QvConv::Date) return FALSE;
        StoreInt(record, row.offset, ok ? v : 0);
        return TRUE;
    }
    case QvConv::FirstChar:
        // The test for a zero first character keeps an empty text from matching a row whose `arg`
        // is 0.
        StoreInt(record, row.offset, text[0] != 0 && text[0] == (char)row.arg ? 1 : 0);
        return TRUE;
    case QvConv::TextIs:
        // Stores one of two row values, not the text: with arg 1 and arg2 2 a match gives 1 and
        // anything else 2. A row without a comparison text gives arg2.
        StoreInt(record, row.offset, row.text && strcmp(text, row.text) == 0 ? row.arg : row.arg2);
        return TRUE;
    case QvConv::IntIs:
        StoreInt(record, row.offset, LeadingInt(text) == row.arg ? 1 : 0);
        return TRUE;
    case QvConv::Above0:
        StoreInt(record, row.offset, LeadingInt(text) > 0 ? row.arg : row.arg2);
        return TRUE;
    case QvConv::Map:
        // Without a map the number is stored unchanged. MapOrFail below differs: there a missing
        // map or a negative result refuses the record.
        StoreInt(record, row.offset, row.map ? row.map(LeadingInt(text)) : LeadingInt(text));
        return TRUE;
    case QvConv::SymbolForeign: {
        // Kept in a local because `whole` and `dot` point into its buffer.
        CString zr = ConvertID_TradeToZR_Foreign(CString(text));
        StoreCapped(p, row.width, zr);
        const char* whole = zr;
        const char* dot = strrchr(whole, '.');
        // The part after the last dot also goes into a second member, at offset `arg` with size
        // `arg2`: "ABC.XY" stores "XY" there, while the first member keeps the whole text. With no
        // dot, or only a leading one, the second member is left untouched.
        if (row.arg2 > 0 && dot && dot > whole) StoreCapped(static_cast<char*>(record) + row.arg, row.arg2, dot + 1);
        return TRUE;
    }
    case QvConv::Const:
        // The field's text plays no part, yet ApplyFields still tests it first. A row for a field
        // that may be absent has to be marked optional.
        StoreInt(record, row.offset, row.arg);
        return TRUE;
    case QvConv::SymbolStock:
        StoreCapped(p, row.width, ConvertID_TradeToZR_Stock(CString(text)));
        return TRUE;
    case QvConv::SymbolHolding: {
        CString id(text);
        CString zr;
        // Chooses like SymbolByTT, with the same need for an earlier row to fill the int at `arg`.
        // The difference is the second try below: a stock conversion that gives no dot is passed
        // on to the other converter.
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
        // Only the exact text "0" or an empty one gives 1; "00" gives 0, as the text is compared
        // and not its number.
        StoreInt(record, row.offset, text[0] == 0 || strcmp(text, "0") == 0 ? 1 : 0);
        return TRUE;
    case QvConv::ExactY: {
        int v = strcmp(text, "Y") == 0 ? 1 : 0;
        // Width 1 marks a member of a single byte. Storing an int there would overwrite the three
        // bytes behind it.
        if (row.width == 1)
            *p = (char)v;
        else
            StoreInt(record, row.offset, v);
        return TRUE;
    }
    case QvConv::CharOrBlank:
        *p = text[0] ? text[0] : ' ';
        return TRUE;
    case QvConv::NodeText:
        return FALSE;  // an XML node's text; a record field has none
    }
    return TRUE;
}

}  // namespace

// Rows are applied in order and the first refusal stops the loop. Members filled before it keep
// their new values, so after FALSE the record is only partly filled.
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
        // A required value must be present and also not empty. Rows that are not required go on,
        // and what a missing value means is then up to the converter.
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
            // Starts from the member's present value and writes it back afterwards. If the getter
            // leaves `v` alone, the member keeps its default.
            memcpy(&v, p, sizeof v);
            if (r.attribute)
                GetAttrInt(node, r.name, v);
            else
                GetNodeInt(node, r.name, v);
            memcpy(p, &v, sizeof v);
            break;
        }
        case QvConv::NodeText: {
            // This kind needs its value even when the row is not marked required.
            if (!found) return FALSE;
            // The record holds a live CString there; the pointer member shows its characters.
            CString& owned = *reinterpret_cast<CString*>(p);
            // The pointer is taken after the assignment, since assigning may give the string a new
            // buffer. It is stored at offset `arg` and stays good only while that CString is
            // neither changed nor destroyed, so a bytewise copy of the record would still point at
            // the original's characters.
            owned = text;
            const char* chars = owned;
            memcpy(static_cast<char*>(record) + r.arg, &chars, sizeof chars);
            break;
        }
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

namespace {

// Records and their Detail rows read their fields alike.
template <class Source>
BOOL ApplyFields(Source* source, void* out, const QvRecordField* rows, int count) {
    // Table order counts, because some converters read a member that an earlier row has stored. A
    // failure stops at once and leaves the rows before it applied.
    for (int i = 0; i < count; ++i) {
        const char* text = source->GetField(rows[i].field);
        // A null field is a missing one and refuses the record unless the row is optional, when it
        // reads as empty. The nonEmpty test comes after that, so a row marked both optional and
        // nonEmpty still refuses a missing field.
        if (!text && !rows[i].optional) return FALSE;
        if (!text) text = "";
        if (rows[i].nonEmpty && !*text) return FALSE;
        if (!StoreText(out, rows[i], text)) return FALSE;
    }
    return TRUE;
}

}  // namespace

BOOL QvApplyRecordFields(ITSResultRecord* record, void* out, const QvRecordField* rows, int count) {
    return ApplyFields(record, out, rows, count);
}

BOOL QvApplyRecordFields(ITSResultRecordDetail* row, void* out, const QvRecordField* rows, int count) {
    return ApplyFields(row, out, rows, count);
}

namespace {

CString FieldOrEmpty(ITSResultRecord* record, int i) {
    const char* t = record->GetField(i);
    return CString(t ? t : "");
}

}  // namespace

// Takes apart fields that each hold several values, which the one-field rows cannot do. A missing
// field is read as an empty text, and no path returns FALSE.
BOOL QvApplyCompoundFields(const QvCompoundFields& c, ITSResultRecord* record, void* out) {
    auto storeDouble = [out](size_t offset, double v) { memcpy(static_cast<char*>(out) + offset, &v, sizeof v); };
    std::vector<CString> times;
    SplitString(FieldOrEmpty(record, c.timeField), times, ';');
    // Both times are stored only when the text splits into exactly two parts, as "9:30;15:00"
    // does. Otherwise both members keep what they had, unlike the prices and the pair below, which
    // are written in every case.
    if (times.size() == 2) {
        StoreInt(out, c.time1, (int)ParseColonField(times[0]));
        StoreInt(out, c.time2, (int)ParseColonField(times[1]));
    }
    PricePairBlock pairs = ParsePricePairs(FieldOrEmpty(record, c.priceField));
    StoreInt(out, c.priceUse1, pairs.first.bUse ? 1 : 0);
    StoreInt(out, c.priceCode1, pairs.first.nValue);
    storeDouble(c.price1, pairs.first.dValue);
    StoreInt(out, c.priceUse2, pairs.second.bUse ? 1 : 0);
    StoreInt(out, c.priceCode2, pairs.second.nValue);
    storeDouble(c.price2, pairs.second.dValue);
    IntPairItem pair = ParseIntPair(FieldOrEmpty(record, c.pairField));
    StoreInt(out, c.pairUse, pair.bUse ? 1 : 0);
    StoreInt(out, c.pairA, pair.nValue1);
    StoreInt(out, c.pairB, pair.nValue2);
    return TRUE;
}

BOOL QvParseOrderItem(ITSResultRecord* record, const QvOrderItemForm& form, void* head, int& status,
                      CString& errCode, CString& errMsg) {
    if (!record) return FALSE;
    const char* f0 = record->GetField(0);
    // A missing field 0, an empty one and "0" all mean accepted and give status 1; any other text
    // is a refusal.
    status = !f0 || !*f0 || strcmp(f0, "0") == 0 ? 1 : 0;
    // For a refused item fields 1 and 2 are the error texts and `head` is not touched. Returning
    // TRUE is right here: the item was parsed, and CResultItemList shows its error texts and holds
    // back its record.
    if (!status) {
        errCode = FieldOrEmpty(record, 1);
        errMsg = FieldOrEmpty(record, 2);
        return TRUE;
    }
    if (!QvApplyRecordFields(record, head, form.head, form.headCount)) return FALSE;
    // For such forms field 8 has the last word and only 1 counts as accepted. An item with "0" in
    // field 0 and "2" in field 8 gets its head filled, but ends with status 0 and the texts of
    // fields 9 and 10.
    if (form.statusFromF8) {
        status = QvAtoi(FieldOrEmpty(record, 8)) == 1 ? 1 : 0;
        errCode = FieldOrEmpty(record, 9);
        errMsg = FieldOrEmpty(record, 10);
    }
    return TRUE;
}

// ---- result classes driven by traits ----

namespace {

// The key is built from the record's own text, not from the parsed member, so it is not cut to the
// member's width. A negative field number marks an unused key and gives an empty text.
CString FilterKeyText(const QvFilterKey& key, ITSResultRecord* record, const void* parsed) {
    if (key.field < 0) return CString();
    const char* text = record->GetField(key.field);
    CString raw(text ? text : "");
    if (key.conv == QvConv::SymbolFuture) return ConvertID_TradeToZR_Future(raw);
    if (key.conv != QvConv::SymbolByTT) return raw;
    // Looks at the parsed record to choose the converter, so the field table must have been
    // applied before.
    return IntAt(parsed, (size_t)key.arg) == 9 ? ConvertID_TradeToZR_StockAlt(raw) : ConvertID_TradeToZR_Stock(raw);
}

}  // namespace

void QvResultRecordLine(const QvResultTraits& t, const char* tail, bool indexed, int index) {
    const char* name = t.recordLogName ? t.recordLogName : t.className;
    if (!indexed) {
        QvLogClassLine(name, tail);
        return;
    }
    CString line(tail);
    // The joined text becomes a format, so an indexed tail must hold no percent sign of its own.
    // The tail "::Init() create X fail." with index 3 ends in "fail. [3]".
    line += " [%d]";
    QvLogClassIndexLine(name, line, index);
}

// Tests the code first, then the pair, then the record count, and logs the first that fails. The
// traits can switch off the code and pair tests; a null result is refused without a line.
BOOL QvResultCheck(const QvResultTraits& t, ITSResult* result) {
    if (!result) return FALSE;
    if (t.checkCode && result->GetCode() != 0) {
        QvLogClassLine(t.className, "::Init() Result was failed.");
        return FALSE;
    }
    int cmd = 0, sub = 0;
    result->GetCmd(&cmd, &sub);
    // The pair need not match when the traits skip the test, or when they ask for it only on
    // record results and this result has its rows in the info text.
    bool known = !t.checkPair || (t.pairInRecordsOnly && QvResultInfoChoice(t, result) == QvInfoChoice::Rows);
    for (int i = 0; i < t.pairCount && !known; ++i) known = t.pairs[i].cmd == cmd && t.pairs[i].subCmd == sub;
    if (!known) {
        QvLogClassLine(t.className, "::Init() Invalid CmdID.");
        return FALSE;
    }
    // A single result without an info form is read from a record, so it needs at least one. A list
    // may be empty unless its traits set needRecords.
    const bool single = t.kind == QvPayload::Single && t.info == QvInfoForm::None;
    if ((single || t.needRecords) && result->GetRecordCount() < 1) {
        QvLogClassLine(t.className, "::Init() RecordCount < 1.");
        return FALSE;
    }
    return TRUE;
}

// FALSE stands for a record that does not parse and also for one the filter leaves out; the return
// value does not tell them apart. The filter comes last because its keys may depend on parsed
// members.
BOOL QvResultParse(const QvResultTraits& t, const void* self, ITSResultRecord* record, void* out,
                   const QVP_FILTER_INFO* filter) {
    if (!record || !out) return FALSE;
    if (!QvApplyRecordFields(record, out, t.fields, t.fieldCount)) return FALSE;
    if (t.parse && !t.parse(self, record, out)) return FALSE;
    if (!t.filterKeys || !filter) return TRUE;
    // Four entries are read without a count, so a filterKeys table must have at least four; unused
    // ones carry a negative field.
    const QvFilterKey* k = t.filterKeys;
    return MatchRecordKeys(filter, FilterKeyText(k[0], record, out), FilterKeyText(k[1], record, out),
                           FilterKeyText(k[2], record, out), FilterKeyText(k[3], record, out));
}

BOOL QvResultSummary(const QvResultTraits& t, ITSResult* result, const void* self, void* summary, int queryType) {
    ITSResultRecord* rec = nullptr;
    if (!result->GetSummary(&rec) || !rec) {
        if (rec) rec->Release();
        // With ByQueryType only query types 0 and 1 insist on a summary. For the other types a
        // missing one is accepted, and `summary` stays as the caller set it.
        if (t.summaryMissing == QvSummaryMissing::ByQueryType) {
            if (queryType != 0 && queryType != 1) return TRUE;
            QvLogClassLine(t.className, "::Init() ParseSummary fail");
            return FALSE;
        }
        QvLogClassLine(t.className, "::Init() GetSummary. fail");
        return FALSE;
    }
    // A null `summary` counts as a parse failure. The hook runs only after the table has
    // succeeded, so it can rely on the members filled by it.
    BOOL ok = summary && QvApplyRecordFields(rec, summary, t.summaryFields, t.summaryFieldCount);
    if (ok && t.summaryParse) ok = t.summaryParse(self, rec, summary);
    rec->Release();
    if (!ok) QvLogClassLine(t.className, "::Init() ParseSummary fail");
    return ok;
}

// With ElseRecords an empty info text sends the caller to the records, and infoRequired is not
// looked at. For the other forms an empty text is a failure only if required. The failure line is
// written here, so each call on such a result logs it again.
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

// The table fills the row's own values first, then the hook may add to them. It also gets the
// root, for values that lie outside the row.
BOOL QvResultParseNode(const QvResultTraits& t, const void* self, const QvXmlNode& root, const QvXmlNode& row,
                       void* out) {
    if (row.IsNull() || !out) return FALSE;
    if (!QvApplyXmlFields(row, out, t.nodeFields, t.nodeFieldCount)) return FALSE;
    return !t.parseNode || t.parseNode(self, root, row, out);
}

// All rows are parsed into the same record, so later rows write over earlier ones. A row that
// fails is logged with its index and skipped, and the result is TRUE even if no row was found.
// Only an info text that is missing though required, or cannot be loaded, gives FALSE.
BOOL QvResultInfoLast(const QvResultTraits& t, ITSResult* result, const void* self, void* record) {
    if (QvResultInfoChoice(t, result) == QvInfoChoice::Fail) return FALSE;
    QvXmlNode root;
    if (!QvLoadInfoRoot(result, t.className, root)) return FALSE;
    const QvXmlNodeList rows = root.SelectNodes(t.infoRows ? t.infoRows : "");
    const int n = rows.GetLength();
    for (int i = 0; i < n; ++i)
        if (!QvResultParseNode(t, self, root, rows.GetItem(i), record))
            QvResultRecordLine(t, "::Init() ParseNodeRecord fail.", true, i);
    return TRUE;
}

// createLine is taken as the complete tail and wins over createText, which is only the word put
// into the common form. The index shows up only when the traits ask for it.
void QvResultCreateLine(const QvResultTraits& t, int index) {
    CString tail;
    if (t.createLine)
        tail = t.createLine;
    else
        tail.Format("::Init() create %s fail.", t.createText);
    QvResultRecordLine(t, tail, t.createIndexed, index);
}

bool QvDetailBlockBytes(int count, size_t rowSize, size_t& bytes) {
    // Counted in 32 bits, as the host's records address their blocks: a block
    // past 4 GiB is refused on every build, never allocated.
    if (count < 0 || rowSize == 0) return false;
    // Multiplied in 64 bits so that the limit is tested on the true product. 3,000,000 rows of
    // 2,000 bytes make 6,000,000,000, which is above 4,294,967,295 and refused, where 32-bit
    // arithmetic would have wrapped to a smaller size.
    const uint64_t total = (uint64_t)(uint32_t)count * (uint64_t)rowSize;
    if (total > UINT32_MAX || total > SIZE_MAX) return false;
    // Written only on success. A count of 0 succeeds with 0 bytes, so the caller has to expect an
    // empty block.
    bytes = (size_t)total;
    return true;
}
