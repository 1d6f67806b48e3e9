// Feeds arbitrary answer text to the result exports, in the UTF-8 and the
// CP950 ANSI code page, and reads back everything each result hands out.
//
// The first input byte picks a row of kTargets (modulo its size); the rest is
// the answer. Row 0 is the generic result of QVPCreateResult alone; every
// other row builds the generic result for its command pair, turns it into its
// typed result through its export and reads everything the typed interface
// offers. Each later result export joins by one row of kTargets: its command
// pair and a reader that runs the export and walks its interface.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ITSResult.h"
#include "QVPAccountServices.h"
#include "QVPLogin.h"
#include "core/model/XmlDoc.h"
#include "platform/codepage/codepage.h"
#include "platform/com/com.h"
#include "platform/virud/QZLog.h"

namespace {

volatile size_t g_sink;

void Touch(const char* text) {
    if (text) g_sink = g_sink + strlen(text);
}

// Every byte of a record handed out, so a short one shows under the sanitizer.
template <class R>
void TouchRecord(const R* r) {
    if (!r) return;
    const unsigned char* b = reinterpret_cast<const unsigned char*>(r);
    size_t sum = 0;
    for (size_t i = 0; i < sizeof(R); ++i) sum += b[i];
    g_sink = g_sink + sum;
}

void TouchBstr(BSTR b) {
    if (!b) return;
    g_sink = g_sink + SysStringLen(b);
    SysFreeString(b);
}

// Field numbers beyond the usual run, and the edges.
const int kOddFields[] = {-1, 63, 64, 100, 255, 256, 257, 1000, 65536, 2147483647};

template <class R>
void ReadFields(R* r) {
    for (int f = 0; f < 40; ++f) {
        Touch(r->GetField(f));
        g_sink = g_sink + (size_t)r->GetFieldInt(f);
    }
    for (int f : kOddFields) {
        Touch(r->GetField(f));
        g_sink = g_sink + (size_t)r->GetFieldInt(f);
    }
}

void ReadRecord(ITSResultRecord* rec) {
    ReadFields(rec);
    int details = rec->GetDetailCount();
    for (int d = -1; d <= details; ++d) {
        ITSResultRecordDetail* row = nullptr;
        if (rec->GetDetail(d, &row)) {
            if (!row || d < 0 || d >= details) abort();
            ReadFields(row);
            row->Release();
        } else if (d >= 0 && d < details) {
            abort();  // a listed row must be there
        }
    }
    rec->GetDetail(0, nullptr);
}

void ReadAll(ITSResult* r) {
    int cmd = 0, sub = 0;
    r->GetCmd(&cmd, &sub);
    r->GetCmd(nullptr, nullptr);
    g_sink = g_sink + (size_t)r->GetCode() + (size_t)r->IsClientError();
    for (const char* t : {r->GetErrCode(), r->GetErrDesc(), r->GetServerTime(), r->GetInfo(), r->GetTSID(), r->GetXML()})
        Touch(t);
    // The Info text must load again as a document of its own. (Under a
    // double-byte page a character it lacks turns into '?', which may break a
    // name, as on the real platform; UTF-8 loses nothing.)
    if (*r->GetInfo() && GetACP() == CP_UTF8) {
        CXmlDoc info;
        if (!info.LoadXML(r->GetInfo()) || info.NodeName() != "Info") abort();
    }
    ITSResultRecord* summary = nullptr;
    if (r->GetSummary(&summary)) {
        ReadRecord(summary);
        summary->Release();
    }
    int count = r->GetRecordCount();
    for (int i = -1; i <= count; ++i) {
        ITSResultRecord* rec = nullptr;
        if (r->GetRecord(i, &rec)) {
            ReadRecord(rec);
            rec->Release();
        }
    }
    int blocks = r->GetOrderBlockCount();
    for (int b = -1; b <= blocks; ++b) {
        int type = 0;
        r->GetOrderBlockType(b, &type);
        int n = r->GetOrderBlockRecordCount(b);
        for (int i = -1; i <= n; ++i) {
            ITSResultRecord* rec = nullptr;
            if (r->GetOrderBlockRecord(b, i, &rec)) {
                ReadRecord(rec);
                rec->Release();
            }
        }
    }
}

// The generic result, cleared and read again; a record taken before Clear
// must outlive both the clear and the result.
void ReadGeneric(ITSResult* r) {
    ITSResultRecord* kept = nullptr;
    ReadAll(r);
    r->GetRecord(0, &kept);
    r->Clear();
    if (r->GetRecordCount() != 0) abort();
    ReadAll(r);
    if (kept) {
        ReadRecord(kept);
        kept->Release();
    }
}

// Runs the typed export; a typed result that is made is read by `read` and
// released. The export must leave the out pointer alone when it refuses.
template <class I, class Read>
void WithTyped(int (*make)(ITSResult*, I**), ITSResult* generic, Read read) {
    I* const untouched = reinterpret_cast<I*>(0x1);
    I* typed = untouched;
    if (!make(generic, &typed)) {
        if (typed != untouched) abort();
        return;
    }
    if (!typed || typed == untouched) abort();
    read(typed);
    typed->Release();
}

// A list of count records by index: each index inside the count gives one,
// the indexes around it give NULL.
template <class I>
void ReadIndexed(I* r) {
    int count = r->GetCount();
    for (int i = -1; i <= count; ++i) {
        auto* rec = r->GetRecord(i);
        if ((i >= 0 && i < count) != (rec != nullptr)) abort();
        TouchRecord(rec);
    }
}

// A trade-date map walked from its start to the end; a walk must end.
template <class Start, class Next>
void WalkMap(Start start, Next next) {
    POSITION pos = start();
    for (int steps = 0; pos; ++steps) {
        if (steps > 100000) abort();
        int key = 0;
        TouchRecord(next(pos, &key));
    }
    POSITION none = nullptr;
    if (next(none, nullptr)) abort();
}

void WalkStringMap(const CMapStringToString* map) {
    if (!map) return;
    POSITION pos = map->GetStartPosition();
    int steps = 0;
    while (pos) {
        CString key, value;
        map->GetNextAssoc(pos, key, value);
        Touch(key);
        Touch(value);
        if (++steps > map->GetCount()) abort();
    }
}

void ReadLogin(ITSResultLogin* r) {
    g_sink = g_sink + (size_t)r->GetCode() + (size_t)r->GetServerTime() + (size_t)r->IsTest();
    for (const char* t : {r->GetErrCode(), r->GetErrDesc(), r->GetUID(), r->GetDispUID(), r->GetAuthKey(),
                          r->GetF01(), r->GetDataXML(), r->GetBirthdayFlag()})
        Touch(t);
    TouchRecord(r->GetNolAccInfo());
    for (int type = -1; type <= 3; ++type) {
        int count = -1;
        AuthItem* items = r->GetAuthInfo(type, &count);
        if (items) {
            if (count < 0) abort();
            for (int i = 0; i < count; ++i) TouchRecord(&items[i]);
        }
        r->GetAuthInfo(type, nullptr);
    }
    int accounts = r->GetAccountCount();
    for (int i = -1; i <= accounts; ++i) TouchRecord(r->GetAccount(i));
    // By CA type first; GetCACount switches to list indexes for good.
    for (int type = -1; type <= 8; ++type) TouchRecord(r->GetCAInfo(type));
    int cas = r->GetCACount();
    for (int i = -1; i <= cas; ++i) TouchRecord(r->GetCAInfo(i));
    BSTR b = nullptr;
    TouchBstr(r->GetExtra(&b));
    b = nullptr;
    TouchBstr(r->GetUserExtra(&b));
    b = nullptr;
    TouchBstr(r->GetTradeExtra(&b));
    if (r->GetExtra(nullptr) || r->GetUserExtra(nullptr) || r->GetTradeExtra(nullptr)) abort();
    WalkMap([&] { return r->GetTDateStartPosition(); },
            [&](POSITION& p, int* key) { return r->GetNextTDate(p, key); });
    WalkStringMap(r->GetHelpPathMap());
    WalkStringMap(r->GetServerV2Map());
}

void ReadChangePwd(ITSResultChangePwd* r) {
    g_sink = g_sink + (size_t)r->GetCode();
    Touch(r->GetErrCode());
    Touch(r->GetErrDesc());
}

void ReadTDate(ITSResultTDate* r) {
    g_sink = g_sink + (size_t)r->GetServerTime();
    WalkMap([&] { return r->GetTDateStartPosition(); },
            [&](POSITION& p, int* key) { return r->GetNextTDate(p, key); });
    WalkMap([&] { return r->GetTradeDateStartPosition(); },
            [&](POSITION& p, int* key) { return r->GetNextTradeDate(p, key); });
}

void ReadCASignCheck(ITSResultCASignCheck* r) {
    g_sink = g_sink + (size_t)r->GetCode();
    Touch(r->GetMsg());
}

void ReadCAStatusCheck(ITSResultCAStatusCheck* r) {
    for (int type = -1; type <= 8; ++type) TouchRecord(r->GetCAInfo(type));
}

template <class I>
void ReadHtm(I* r) {
    QVP_HTM_REC* htm = r->GetHtm();
    if (htm) Touch(htm->pszHtm);
}

struct Target {
    int cmd, subCmd;
    void (*read)(ITSResult* generic);
};

const Target kTargets[] = {
    {2, 16, ReadGeneric},
    {1, 3, [](ITSResult* g) { WithTyped(QVPResult_Login, g, ReadLogin); }},
    {1, 6, [](ITSResult* g) { WithTyped(QVPResult_Login, g, ReadLogin); }},
    {1, 5, [](ITSResult* g) { WithTyped(QVPResult_ChangePwd, g, ReadChangePwd); }},
    {1, 2, [](ITSResult* g) { WithTyped(QVPResult_TDate, g, ReadTDate); }},
    {1, 8, [](ITSResult* g) { WithTyped(QVPResult_CASignCheck, g, ReadCASignCheck); }},
    {1, 9, [](ITSResult* g) { WithTyped(QVPResult_CAStatusCheck, g, ReadCAStatusCheck); }},
    {1, 10, [](ITSResult* g) { WithTyped(QVPResult_AccountStatusHtm, g, ReadHtm<ITSResultAccountStatusHtm>); }},
    {1, 11, [](ITSResult* g) { WithTyped(QVPResult_QueryAccountHtm, g, ReadHtm<ITSResultQueryAccountHtm>); }},
    {3, 1, [](ITSResult* g) { WithTyped(QVPResult_PurchaseQuery, g, ReadIndexed<ITSResultPurchaseQuery>); }},
    {3, 2, [](ITSResult* g) { WithTyped(QVPResult_PurchaseCancel, g, ReadIndexed<ITSResultPurchaseCancel>); }},
    {3, 3, [](ITSResult* g) { WithTyped(QVPResult_PurchaseOrder, g, ReadIndexed<ITSResultPurchaseOrder>); }},
    {3, 4, [](ITSResult* g) { WithTyped(QVPResult_PurchaseList, g, ReadIndexed<ITSResultPurchaseList>); }},
};

void RunOnce(const Target& target, const std::string& text) {
    ITSResult* r = nullptr;
    if (!QVPCreateResult(target.cmd, target.subCmd, text.c_str(), &r)) return;
    target.read(r);
    r->Release();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Target& target = kTargets[data[0] % (sizeof kTargets / sizeof kTargets[0])];
    // The answer crosses as a C string: it ends at the first NUL.
    std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    LONG locks = QvModuleLockCount();
    for (UINT cp : {CP_UTF8, 950u}) {
        if (!QvSetACP(cp)) continue;
        RunOnce(target, text);
    }
    QvSetACP(CP_UTF8);
    if (QvModuleLockCount() != locks) abort();  // a result, record or row left alive
    QZLogClearCapture();
    return 0;
}
