// Feeds arbitrary text to QVPCreateResult, in the UTF-8 and the CP950 ANSI
// code page, and reads back everything the result hands out.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ITSResult.h"
#include "core/model/XmlDoc.h"
#include "platform/codepage/codepage.h"
#include "platform/com/com.h"
#include "platform/virud/QZLog.h"

namespace {

volatile size_t g_sink;

void Touch(const char* text) {
    if (text) g_sink = g_sink + strlen(text);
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

void RunOnce(const std::string& text) {
    ITSResult* r = nullptr;
    // A record taken before Clear must outlive both the clear and the result.
    ITSResultRecord* kept = nullptr;
    if (QVPCreateResult(2, 16, text.c_str(), &r)) {
        ReadAll(r);
        r->GetRecord(0, &kept);
        r->Clear();
        if (r->GetRecordCount() != 0) abort();
        ReadAll(r);
        r->Release();
    }
    if (kept) {
        ReadRecord(kept);
        kept->Release();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The answer crosses as a C string: it ends at the first NUL.
    std::string text(reinterpret_cast<const char*>(data), size);
    LONG locks = QvModuleLockCount();
    for (UINT cp : {CP_UTF8, 950u}) {
        if (!QvSetACP(cp)) continue;
        RunOnce(text);
    }
    QvSetACP(CP_UTF8);
    if (QvModuleLockCount() != locks) abort();  // a result, record or row left alive
    QZLogClearCapture();
    return 0;
}
