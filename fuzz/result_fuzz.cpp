// Feeds arbitrary answer text to the result exports, in the UTF-8 and the
// CP950 ANSI code page, and reads back everything each result hands out.
//
// The first input byte picks a row of kTargets (modulo its size); the rest is
// the answer, up to its first NUL. Row 0 is the generic result of
// QVPCreateResult alone; every other row builds the generic result for each
// of its command pairs, turns it into its typed result through its export and
// reads everything the typed interface offers. Each later result export joins
// by one row of kTargets: its command pairs, its export and the shape of its
// interface. The bytes after the answer's NUL are what a host would hand in
// besides: the keys of a filter (NUL-separated) and the bytes of an update
// record.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "ITSResult.h"
#include "QVPAccountServices.h"
#include "QVPFilter.h"
#include "QVPForeignResults.h"
#include "QVPFuturesResults.h"
#include "QVPLogin.h"
#include "QVPStockResultRecords.h"
#include "QVPStockResultRecords2.h"
#include "QVPStockResults.h"
#include "core/model/XmlDoc.h"
#include "host/XmlContentNotes.h"
#include "platform/codepage/codepage.h"
#include "platform/com/com.h"
#include "platform/virud/QZLog.h"
#include "platform/xml/xml.h"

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
template <class I, class Make, class Read>
void WithTyped(Make make, ITSResult* generic, Read read) {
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

// What follows the answer's NUL: four NUL-separated filter keys, and the
// leading bytes of an update record built from input.
struct Extra {
    const unsigned char* data = nullptr;
    size_t size = 0;
    std::string keys[4];

    explicit Extra(const std::string& text) {
        size_t nul = text.find('\0');
        if (nul == std::string::npos) return;
        data = reinterpret_cast<const unsigned char*>(text.data()) + nul + 1;
        size = text.size() - nul - 1;
        size_t at = nul + 1;
        for (std::string& key : keys) {
            if (at >= text.size()) break;
            size_t end = text.find('\0', at);
            if (end == std::string::npos) end = text.size();
            key = text.substr(at, end - at);
            at = end + 1;
        }
    }
    // A key as a host gives it: NULL, or a C string.
    const char* Key(int k) const { return keys[k].empty() ? nullptr : keys[k].c_str(); }
};

// A filter of the input's keys, each cut to its field; a key that fills its
// field has no terminator, as a host may hand it in.
std::unique_ptr<QVP_FILTER_INFO> FilterFrom(const Extra& x) {
    auto f = std::make_unique<QVP_FILTER_INFO>();
    memset(f.get(), 0, sizeof *f);
    auto fill = [&x](char* field, size_t width, int k) {
        memcpy(field, x.keys[k].data(), std::min(width, x.keys[k].size()));
    };
    fill(f->szStockID, sizeof f->szStockID, 0);
    fill(f->szStockID2, sizeof f->szStockID2, 1);
    fill(f->szOrderNo, sizeof f->szOrderNo, 2);
    fill(f->szOID, sizeof f->szOID, 3);
    return f;
}

// A host record of the input's extra bytes, zeros past them.
template <class R>
R RecordFrom(const Extra& x) {
    static_assert(std::is_trivially_copyable_v<R>);
    R r;
    memset(static_cast<void*>(&r), 0, sizeof r);
    if (x.size) memcpy(static_cast<void*>(&r), x.data, std::min(sizeof r, x.size));
    return r;
}

// ---- interface shapes: each reads everything its interfaces offer ----

// An older reader that needs only the typed result.
template <auto F>
struct Plain {
    template <class I>
    static void Read(I* r, const Extra&) {
        F(r);
    }
};

// GetCount and GetRecord(i).
struct List {
    template <class I>
    static void Read(I* r, const Extra&) {
        ReadIndexed(r);
    }
};

// A list with the summary the answer carries; the summary is always there.
struct SummaryList {
    template <class I>
    static void Read(I* r, const Extra&) {
        ReadIndexed(r);
        if (!r->GetSummary()) abort();
        TouchRecord(r->GetSummary());
    }
};

// One record that is always there.
struct One {
    template <class I>
    static void Read(I* r, const Extra&) {
        if (!r->GetRecord()) abort();
        TouchRecord(r->GetRecord());
    }
};

// One order acknowledgement with its outcome and texts.
struct OrderAck {
    template <class I>
    static void Read(I* r, const Extra& x) {
        g_sink = g_sink + (size_t)r->IsOK();
        Touch(r->GetErrCode());
        Touch(r->GetErrMsg());
        One::Read(r, x);
    }
};

// Items of a multi acknowledgement: an accepted item hands out its record and
// no texts, a refused one its texts and no record, an index outside nothing.
struct Items {
    template <class I>
    static void Read(I* r, const Extra&) {
        int count = r->GetCount();
        for (int i = -1; i <= count; ++i) {
            int ok = r->IsOK(i);
            const char* code = r->GetErrCode(i);
            const char* msg = r->GetErrMsg(i);
            auto* rec = r->GetRecord(i);
            bool fine = (i < 0 || i >= count) ? !ok && !code && !msg && !rec
                        : ok                  ? rec && !code && !msg
                                              : !rec && code && msg;
            if (!fine) abort();
            Touch(code);
            Touch(msg);
            TouchRecord(rec);
        }
    }
};

// One update of a merging list through `call(record, added)`, which gives an
// index and, where the interface has one, the added flag (else leaves -1). A
// NULL record changes nothing; otherwise the index is -1 with the list as it
// was, or a record that now holds the update byte for byte, and the list grew
// by one exactly when a record was added.
template <class I, class Rec, class Call>
void Update(I* r, const Rec* rec, Call call) {
    Rec before;  // rec may be a listed record that the update overwrites
    if (rec) memcpy(static_cast<void*>(&before), rec, sizeof before);
    int count = r->GetCount();
    int added = -1;
    int at = call(rec, &added);
    int now = r->GetCount();
    bool flagged = added != -1;
    if (flagged && added != 0 && added != 1) abort();
    if (!rec || at == -1) {
        if (at != -1 || now != count || (flagged && added)) abort();
        return;
    }
    if (at < 0 || at >= now) abort();
    if (flagged ? now != count + added : now != count && now != count + 1) abort();
    if (memcmp(r->GetRecord(at), &before, sizeof before) != 0) abort();
}

// The update records: the list's first and last records themselves, one from
// input (twice, so the second may find the first), and NULL.
template <class Rec, class I, class Call>
void UpdateEach(I* r, const Extra& x, Call call) {
    if (r->GetCount() > 0) {
        Update(r, r->GetRecord(0), call);
        Update(r, r->GetRecord(r->GetCount() - 1), call);
    }
    const Rec fromInput = RecordFrom<Rec>(x);
    Update(r, &fromInput, call);
    Update(r, &fromInput, call);
    Update(r, static_cast<const Rec*>(nullptr), call);
    ReadIndexed(r);
}

// The day's matches: SetRecord with and without the added flag.
struct MatchList {
    template <class I>
    static void Read(I* r, const Extra& x) {
        using Rec = std::remove_cv_t<std::remove_pointer_t<decltype(r->GetRecord(0))>>;
        ReadIndexed(r);
        UpdateEach<Rec>(r, x, [r](const Rec* p, int* added) { return r->SetRecord(p, added); });
        UpdateEach<Rec>(r, x, [r](const Rec* p, int*) { return r->SetRecord(p, nullptr); });
    }
};

// The stock order list: both entries, whose leading arguments are not read.
struct OrderList {
    static void Read(ITSResultQueryOrder* r, const Extra& x) {
        using Rec = QVP_QUERYORDER_REC;
        ReadIndexed(r);
        // The interface takes a non-const record it never writes.
        auto own = [](const Rec* p) { return const_cast<Rec*>(p); };
        UpdateEach<Rec>(r, x, [&](const Rec* p, int* added) {
            return r->SetRecordByKeys(-1, 2147483647, own(p), added);
        });
        UpdateEach<Rec>(r, x, [&](const Rec* p, int* added) { return r->SetRecordByKey(7, own(p), added); });
        UpdateEach<Rec>(r, x, [&](const Rec* p, int*) { return r->SetRecordByKey(0, own(p), nullptr); });
    }
};

// The I-order and SA lists: updates by the record's own key (NULL keys) and by
// the input's symbol and order-number keys.
struct KeyedList {
    template <class I>
    static void Read(I* r, const Extra& x) {
        using Rec = std::remove_pointer_t<decltype(r->GetRecord(0))>;
        ReadIndexed(r);
        for (int form = 0; form < 2; ++form) {
            const char* stock = form ? x.Key(0) : nullptr;
            const char* key = form ? x.Key(2) : nullptr;
            auto own = [](const Rec* p) { return const_cast<Rec*>(p); };
            UpdateEach<Rec>(r, x, [&](const Rec* p, int*) { return r->SetRecordByKeys(stock, key, own(p)); });
            UpdateEach<Rec>(r, x, [&](const Rec* p, int*) { return r->SetRecordByKey(key, own(p)); });
        }
    }
};

// The futures order list: both entries, whose leading arguments are not read.
struct TFXOrderList {
    static void Read(ITSResultTFXQueryOrder* r, const Extra& x) {
        using Rec = QVP_TFX_QUERYORDER_REC;
        ReadIndexed(r);
        UpdateEach<Rec>(r, x, [&](const Rec* p, int* added) { return r->UpdateRecord(-1, 0, 1, p, added); });
        UpdateEach<Rec>(r, x, [&](const Rec* p, int* added) { return r->UpdateRecord2(7, p, added); });
        UpdateEach<Rec>(r, x, [&](const Rec* p, int*) { return r->UpdateRecord2(0, p, nullptr); });
    }
};

// The futures odd-lot list: updates by the record's own key (NULL texts) and
// by the input's two symbols and order-number key.
struct TFXKeyedList {
    static void Read(ITSResultTFXQueryIOrder* r, const Extra& x) {
        using Rec = QVP_TFX_QUERYIORDER_REC;
        ReadIndexed(r);
        for (int form = 0; form < 2; ++form) {
            const char* stock = form ? x.Key(0) : nullptr;
            const char* stock2 = form ? x.Key(1) : nullptr;
            const char* key = form ? x.Key(2) : nullptr;
            UpdateEach<Rec>(r, x, [&](const Rec* p, int*) { return r->SetRecord(stock, stock2, key, p); });
            UpdateEach<Rec>(r, x, [&](const Rec* p, int*) { return r->SetRecord2(key, p); });
        }
    }
};

// The futures reports: each record's text as well.
struct Reports {
    template <class I>
    static void Read(I* r, const Extra&) {
        ReadIndexed(r);
        for (int i = 0; i < r->GetCount(); ++i) Touch(r->GetRecord(i)->pszText);
    }
};

// The privilege: one record that is always there, its text NULL until read.
struct Privilege {
    static void Read(ITSResultTFXQueryPrivilege* r, const Extra&) {
        const QVP_TFX_INFODATA_REC* data = r->GetData();
        if (!data) abort();
        TouchRecord(data);
        Touch(data->pszText);
    }
};

// Closed positions: each record shows its block of detail rows, NULL exactly
// when it has none.
struct ClosedPositions {
    static void Read(ITSResultTFXQueryClosedOI* r, const Extra&) {
        ReadIndexed(r);
        for (int i = 0; i < r->GetCount(); ++i) {
            const QVP_TFX_CLOSEDOI_REC* rec = r->GetRecord(i);
            if (rec->nDetailCount < 0 || (rec->nDetailCount > 0) != (rec->pDetail != nullptr)) abort();
            for (int d = 0; d < rec->nDetailCount; ++d) TouchRecord(&rec->pDetail[d]);
        }
    }
};

// ---- rows ----

template <class F>
struct ExportOf;
template <class I>
struct ExportOf<int (*)(ITSResult*, I**)> {
    using Itf = I;
    static constexpr bool filtered = false;
};
template <class I>
struct ExportOf<int (*)(ITSResult*, I**, QVP_FILTER_INFO*)> {
    using Itf = I;
    static constexpr bool filtered = true;
};

// Runs the export and reads its result with Shape. An export with a filter
// runs with NULL and with the input's filter, which is freed as the export
// returns: the filter is read only during the call.
template <auto Make, class Shape>
void Typed(ITSResult* generic, const Extra& x) {
    using E = ExportOf<decltype(Make)>;
    using I = typename E::Itf;
    auto read = [&x](I* typed) { Shape::Read(typed, x); };
    if constexpr (E::filtered) {
        WithTyped<I>([](ITSResult* g, I** out) { return Make(g, out, nullptr); }, generic, read);
        WithTyped<I>(
            [&x](ITSResult* g, I** out) {
                std::unique_ptr<QVP_FILTER_INFO> filter = FilterFrom(x);
                return Make(g, out, filter.get());
            },
            generic, read);
    } else {
        WithTyped<I>(Make, generic, read);
    }
}

struct Pair {
    int cmd, subCmd;
};

// A row's pairs are those its class accepts; each answer is tried under each.
struct Target {
    Pair pairs[4];
    void (*read)(ITSResult* generic, const Extra& x);
};

#define QV_PAIRS_ORDER {{2, 1}, {2, 2}}
#define QV_PAIRS_MULTI {{2, 10}, {2, 12}}
#define QV_PAIRS_QUERYORDER {{2, 3}, {2, 11}, {2, 46}}
#define QV_PAIRS_ORDERDETAIL {{2, 14}, {2, 15}, {2, 47}, {2, 48}}
#define QV_PAIRS_IORDERLIST {{2, 29}, {2, 30}}
#define QV_PAIRS_HKORDER {{5, 1}, {5, 2}, {5, 23}}
#define QV_PAIRS_HKMULTI {{5, 10}, {5, 11}}
#define QV_PAIRS_TFXORDER {{4, 1}, {4, 2}, {4, 48}}
#define QV_PAIRS_TFXMULTI {{4, 10}, {4, 11}}
#define QV_PAIRS_TFXQUERYORDER {{4, 3}, {4, 44}, {4, 15}}
#define QV_PAIRS_TFXORDERDETAIL {{4, 16}, {4, 17}, {4, 45}, {4, 46}}
#define QV_PAIRS_TFXIORDERLIST {{4, 33}, {4, 34}}

// clang-format off
const Target kTargets[] = {
    {{{2, 16}}, [](ITSResult* g, const Extra&) { ReadGeneric(g); }},
    {{{1, 3}}, Typed<QVPResult_Login, Plain<ReadLogin>>},
    {{{1, 6}}, Typed<QVPResult_Login, Plain<ReadLogin>>},
    {{{1, 5}}, Typed<QVPResult_ChangePwd, Plain<ReadChangePwd>>},
    {{{1, 2}}, Typed<QVPResult_TDate, Plain<ReadTDate>>},
    {{{1, 8}}, Typed<QVPResult_CASignCheck, Plain<ReadCASignCheck>>},
    {{{1, 9}}, Typed<QVPResult_CAStatusCheck, Plain<ReadCAStatusCheck>>},
    {{{1, 10}}, Typed<QVPResult_AccountStatusHtm, Plain<ReadHtm<ITSResultAccountStatusHtm>>>},
    {{{1, 11}}, Typed<QVPResult_QueryAccountHtm, Plain<ReadHtm<ITSResultQueryAccountHtm>>>},
    {{{3, 1}}, Typed<QVPResult_PurchaseQuery, List>},
    {{{3, 2}}, Typed<QVPResult_PurchaseCancel, List>},
    {{{3, 3}}, Typed<QVPResult_PurchaseOrder, List>},
    {{{3, 4}}, Typed<QVPResult_PurchaseList, List>},
    // stock (13-66)
    {{{2, 19}}, Typed<QVPResult_BankBalance, List>},
    {{{2, 41}}, Typed<QVPResult_BankBalance2, List>},
    {{{2, 21}}, Typed<QVPResult_Caveator, List>},
    {{{2, 49}}, Typed<QVPResult_CaveatorGroup, List>},
    {QV_PAIRS_ORDER, Typed<QVPResult_ChangeOrder, OrderAck>},
    {{{2, 51}}, Typed<QVPResult_ContactPerson, List>},
    {{{2, 38}}, Typed<QVPResult_CreditLimit, List>},
    {QV_PAIRS_MULTI, Typed<QVPResult_DelMultiOrderAll, Items>},
    {{{2, 61}}, Typed<QVPResult_ETDate, List>},
    {{{2, 26}}, Typed<QVPResult_Gains, List>},
    {{{2, 31}, {4, 38}}, Typed<QVPResult_IExecute, One>},
    {{{2, 35}, {4, 40}}, Typed<QVPResult_IMultiCancelOrder, Items>},
    {{{2, 28}}, Typed<QVPResult_IOrder, One>},
    {{{2, 32}, {4, 39}}, Typed<QVPResult_IOrderCancel, One>},
    {{{2, 27}}, Typed<QVPResult_Iavg, List>},
    {QV_PAIRS_MULTI, Typed<QVPResult_NewMultiOrder, Items>},
    {QV_PAIRS_ORDER, Typed<QVPResult_NewOrder, OrderAck>},
    {{{2, 45}}, Typed<QVPResult_PayMoney, List>},
    {{{2, 43}}, Typed<QVPResult_PositionList, List>},
    {QV_PAIRS_QUERYORDER, Typed<QVPResult_QueryAll, OrderList>},
    {{{2, 7}}, Typed<QVPResult_QueryCredit, SummaryList>},
    {{{2, 37}}, Typed<QVPResult_QueryCredit2, SummaryList>},
    {{{2, 9}}, Typed<QVPResult_QueryHisMatch, List>},
    {{{2, 42}}, Typed<QVPResult_QueryHisMatch2, List>},
    {{{2, 8}}, Typed<QVPResult_QueryHisOrder, List>},
    {{{2, 33}}, Typed<QVPResult_QueryHisOrder2, List>},
    {{{2, 34}}, Typed<QVPResult_QueryHisOrderDetail, List>},
    {{{2, 6}}, Typed<QVPResult_QueryHolding, List>},
    {QV_PAIRS_IORDERLIST, Typed<QVPResult_QueryIAll, KeyedList>},
    {QV_PAIRS_IORDERLIST, Typed<QVPResult_QueryIOrder, KeyedList>},
    {{{2, 4}}, Typed<QVPResult_QueryMatch, MatchList>},
    {{{2, 53}}, Typed<QVPResult_QueryMatchSum, List>},
    {{{2, 18}}, Typed<QVPResult_QueryMyHolding, List>},
    {QV_PAIRS_QUERYORDER, Typed<QVPResult_QueryOrder, OrderList>},
    {QV_PAIRS_QUERYORDER, Typed<QVPResult_QueryOrderByTDate, OrderList>},
    {QV_PAIRS_ORDERDETAIL, Typed<QVPResult_QueryOrderDetail, List>},
    {QV_PAIRS_ORDERDETAIL, Typed<QVPResult_QueryOrderDetailByTDate, List>},
    {{{2, 58}}, Typed<QVPResult_QuerySAAll, KeyedList>},
    {{{2, 60}}, Typed<QVPResult_QuerySAHisOrder, List>},
    {{{2, 59}}, Typed<QVPResult_QuerySAHisOrderDetail, List>},
    {{{2, 57}}, Typed<QVPResult_QuerySAOrderDetail, List>},
    {{{2, 5}}, Typed<QVPResult_QueryTrans, List>},
    {{{2, 20}}, Typed<QVPResult_Quota, List>},
    {{{2, 52}}, Typed<QVPResult_RtQuota, List>},
    {{{2, 40}}, Typed<QVPResult_RtTrans, List>},
    {{{2, 56}}, Typed<QVPResult_SAMultiCancelOrder, Items>},
    {{{2, 55}}, Typed<QVPResult_SAOrderCancel, One>},
    {{{2, 54}}, Typed<QVPResult_SAOrderSet, One>},
    {{{2, 13}}, Typed<QVPResult_TransMoney, List>},
    {{{2, 36}}, Typed<QVPResult_TransMoney2, List>},
    {{{2, 44}}, Typed<QVPResult_TransMoney3, List>},
    {{{2, 39}}, Typed<QVPResult_TransPress, List>},
    {{{2, 24}}, Typed<QVPResult_UnGains, List>},
    {{{2, 25}}, Typed<QVPResult_UnGains_Detail, List>},
    // foreign stock (67-88)
    {{{5, 28}}, Typed<QVPResult_HKBankBalanceWithCache, List>},
    {QV_PAIRS_HKORDER, Typed<QVPResult_HKCancelPreOrderDel, One>},
    {QV_PAIRS_HKORDER, Typed<QVPResult_HKChangeOrder, One>},
    {QV_PAIRS_HKMULTI, Typed<QVPResult_HKDelMultiOrder, Items>},
    {QV_PAIRS_HKMULTI, Typed<QVPResult_HKNewMultiOrder, Items>},
    {QV_PAIRS_HKORDER, Typed<QVPResult_HKNewOrder, One>},
    {{{5, 27}}, Typed<QVPResult_HKPayMoney, List>},
    {{{5, 14}}, Typed<QVPResult_HKQueryBank, One>},
    {{{5, 19}}, Typed<QVPResult_HKQueryBankBalance, SummaryList>},
    {{{5, 26}}, Typed<QVPResult_HKQueryCurrencyRate, List>},
    {{{5, 9}}, Typed<QVPResult_HKQueryHisMatch, List>},
    {{{5, 8}}, Typed<QVPResult_HKQueryHisOrder, List>},
    {{{5, 17}}, Typed<QVPResult_HKQueryHistWithdraw, List>},
    {{{5, 7}}, Typed<QVPResult_HKQueryHolding, List>},
    {{{5, 5}}, Typed<QVPResult_HKQueryMatch, List>},
    {{{5, 24}}, Typed<QVPResult_HKQueryMergeOrder, List>},
    {{{5, 24}}, Typed<QVPResult_HKQueryOrder, List>},
    {{{5, 6}}, Typed<QVPResult_HKQueryTrans, List>},
    {{{5, 18}}, Typed<QVPResult_HKQueryWithdraw, List>},
    {{{5, 15}}, Typed<QVPResult_HKWithdraw, One>},
    {{{5, 16}}, Typed<QVPResult_HKWithdrawCancel, One>},
    {{{5, 25}}, Typed<QVPResult_QueryHKMyHolding, List>},
    // futures (89-133; the privilege class reads any pair, its request's is used)
    {QV_PAIRS_TFXORDER, Typed<QVPResult_TFXChangeOrder, OrderAck>},
    {QV_PAIRS_TFXORDER, Typed<QVPResult_TFXChangeOrderPrice, OrderAck>},
    {{{4, 54}}, Typed<QVPResult_TFXClosedPos, OrderAck>},
    {{{4, 50}}, Typed<QVPResult_TFXComOrder, OrderAck>},
    {{{4, 24}}, Typed<QVPResult_TFXCoverCall, List>},
    {QV_PAIRS_TFXMULTI, Typed<QVPResult_TFXDelMultiOrder, Items>},
    {{{4, 49}}, Typed<QVPResult_TFXDeposit, List>},
    {{{4, 22}}, Typed<QVPResult_TFXHisPrivilege, List>},
    {{{2, 31}, {4, 38}}, Typed<QVPResult_TFXIExecute, One>},
    {{{2, 35}, {4, 40}}, Typed<QVPResult_TFXIMultiCancelOrder, Items>},
    {{{4, 32}}, Typed<QVPResult_TFXIOrder, One>},
    {{{2, 32}, {4, 39}}, Typed<QVPResult_TFXIOrderCancel, One>},
    {{{4, 23}}, Typed<QVPResult_TFXMarginpress, List>},
    {QV_PAIRS_TFXMULTI, Typed<QVPResult_TFXNewMultiOrder, Items>},
    {QV_PAIRS_TFXORDER, Typed<QVPResult_TFXNewOrder, OrderAck>},
    {{{4, 35}}, Typed<QVPResult_TFXPayBankAccount, List>},
    {{{4, 51}}, Typed<QVPResult_TFXPositionSum, List>},
    {QV_PAIRS_TFXQUERYORDER, Typed<QVPResult_TFXQueryAll, TFXOrderList>},
    {{{4, 20}}, Typed<QVPResult_TFXQueryClosedOI, ClosedPositions>},
    {{{4, 21}}, Typed<QVPResult_TFXQueryClosedOIDetail, ClosedPositions>},
    {{{4, 6}}, Typed<QVPResult_TFXQueryHisMatch, List>},
    {{{4, 36}}, Typed<QVPResult_TFXQueryHisOrder2, List>},
    {{{4, 5}}, Typed<QVPResult_TFXQueryHisOrder, List>},
    {{{4, 37}}, Typed<QVPResult_TFXQueryHisOrderDetail, List>},
    {{{4, 28}}, Typed<QVPResult_TFXQueryHisWithdraw, List>},
    {QV_PAIRS_TFXIORDERLIST, Typed<QVPResult_TFXQueryIAll, TFXKeyedList>},
    {QV_PAIRS_TFXIORDERLIST, Typed<QVPResult_TFXQueryIOrder, TFXKeyedList>},
    {{{4, 41}}, Typed<QVPResult_TFXQueryMargin, List>},
    {{{4, 4}}, Typed<QVPResult_TFXQueryMatch, MatchList>},
    {{{4, 26}}, Typed<QVPResult_TFXQueryMyOI, List>},
    {{{4, 43}}, Typed<QVPResult_TFXQueryOI2, List>},
    {{{4, 7}, {4, 47}, {4, 52}}, Typed<QVPResult_TFXQueryOI, List>},
    {QV_PAIRS_TFXQUERYORDER, Typed<QVPResult_TFXQueryOrder, TFXOrderList>},
    {QV_PAIRS_TFXQUERYORDER, Typed<QVPResult_TFXQueryOrderByTDate, TFXOrderList>},
    {QV_PAIRS_TFXORDERDETAIL, Typed<QVPResult_TFXQueryOrderDetail, List>},
    {QV_PAIRS_TFXORDERDETAIL, Typed<QVPResult_TFXQueryOrderDetailByTDate, List>},
    {{{4, 8}}, Typed<QVPResult_TFXQueryPrivilege, Privilege>},
    {{{4, 42}}, Typed<QVPResult_TFXQueryReport2, Reports>},
    {{{4, 12}}, Typed<QVPResult_TFXQueryReport, Reports>},
    {{{4, 27}}, Typed<QVPResult_TFXQueryTrans, List>},
    {{{4, 9}}, Typed<QVPResult_TFXQueryWithdraw, List>},
    {{{4, 13}}, Typed<QVPResult_TFXWithdraw, One>},
    {{{4, 25}}, Typed<QVPResult_TFXWithdrawAmount, List>},
    {{{4, 29}}, Typed<QVPResult_TFXWithdrawBankAccount, List>},
    {{{4, 14}}, Typed<QVPResult_TFXWithdrawCancel, One>},
};
// clang-format on

void RunOnce(const Target& target, const std::string& text, const Extra& x) {
    for (const Pair& pair : target.pairs) {
        if (pair.cmd == 0) break;
        ITSResult* r = nullptr;
        if (!QVPCreateResult(pair.cmd, pair.subCmd, text.c_str(), &r)) continue;
        // The answer is kept as given, up to its first NUL.
        if (strcmp(r->GetXML(), text.c_str()) != 0) abort();
        target.read(r, x);
        r->Release();
    }
}

// The records read straight from the text are the tree's, and a text loads
// alike on either road.
void CheckRecordsReadApart(const std::string& text) {
    static const char path[] = "/Result/Data/Records";
    const char* const checked[] = {path, nullptr};
    const size_t n = strlen(text.c_str());
    QvXmlNode whole, rest;
    const bool loaded = QvXmlLoadText(text.c_str(), n, &whole, checked);
    qvhost::ContentNotes notes;
    bool cut = false;
    if (QvXmlLoadTextCut(text.c_str(), n, &rest, checked, path, &notes, &cut) != loaded) abort();
    if (!cut) return;
    if (!loaded) abort();
    std::string inTree, left;
    qvhost::NoteTree(whole.SelectSingleNode(path), 1, inTree);
    qvhost::NoteTree(rest.SelectSingleNode(path), 1, left);
    if (inTree != notes.seen || !left.empty()) abort();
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
    const Extra x(text);
    LONG locks = QvModuleLockCount();
    for (UINT cp : {CP_UTF8, 950u}) {
        if (!QvSetACP(cp)) continue;
        RunOnce(target, text, x);
        CheckRecordsReadApart(text);
    }
    QvSetACP(CP_UTF8);
    if (QvModuleLockCount() != locks) abort();  // a result, record or row left alive
    QZLogClearCapture();
    return 0;
}
