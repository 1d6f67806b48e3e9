// Building a generic result from an answer and reading every field of every
// record, against a raw pugixml parse and walk of the same text.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "ITSResult.h"
#include "MedianReporter.h"
#include "platform/codepage/codepage.h"
#include "platform/com/com.h"

namespace {

constexpr int kFields = 30;
constexpr int kDetails = 3;
constexpr int kDetailFields = 6;

// Two shapes: every record with three detail rows, or one record in ten.
// Every record's text is the same length whatever its index, so that time per
// record and time per byte scale alike from 1 000 records to 100 000.
std::string MakeAnswer(int records, int detailEvery) {
    std::string xml = "<Result Code='0'><Error><ErrCode>0</ErrCode><Desc>OK</Desc></Error><Data>"
                      "<ServerTime>20250102 101112</ServerTime><Summary F0='S' F1='2' F2='123.45'/><Records>";
    char buf[64];
    for (int r = 0; r < records; ++r) {
        xml += "<Record";
        for (int f = 0; f < kFields; ++f) {
            snprintf(buf, sizeof buf, " F%d=\"%07d.%02d\"", f, (r * 7 + f) % 10000000, f);
            xml += buf;
        }
        xml += ">";
        for (int d = 0; r % detailEvery == 0 && d < kDetails; ++d) {
            xml += "<Detail";
            for (int f = 0; f < kDetailFields; ++f) {
                snprintf(buf, sizeof buf, " F%d=\"D%d\"", f, d * 10 + f);
                xml += buf;
            }
            xml += "/>";
        }
        xml += "</Record>";
    }
    xml += "</Records></Data></Result>";
    return xml;
}

const std::string& Answer(int records, int detailEvery) {
    static std::map<std::pair<int, int>, std::string> cache;
    auto key = std::make_pair(records, detailEvery);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, MakeAnswer(records, detailEvery)).first;
    return it->second;
}

void BM_RawPugixml(benchmark::State& state) {
    const std::string& xml = Answer((int)state.range(0), (int)state.range(1));
    for (auto _ : state) {
        pugi::xml_document doc;
        if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8))
            state.SkipWithError("parse failed");
        size_t sum = 0;
        pugi::xml_node data = doc.child("Result").child("Data");
        sum += strlen(data.child("ServerTime").child_value());
        for (pugi::xml_node rec : data.child("Records").children("Record")) {
            for (pugi::xml_attribute a : rec.attributes()) sum += strlen(a.value());
            for (pugi::xml_node d : rec.children("Detail"))
                for (pugi::xml_attribute a : d.attributes()) sum += strlen(a.value());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)xml.size());
}

void BM_CreateResult(benchmark::State& state) {
    const std::string& xml = Answer((int)state.range(0), (int)state.range(1));
    for (auto _ : state) {
        ITSResult* result = nullptr;
        if (!QVPCreateResult(2, 16, xml.c_str(), &result)) {
            state.SkipWithError("QVPCreateResult failed");
            break;
        }
        size_t sum = strlen(result->GetServerTime());
        int count = result->GetRecordCount();
        for (int i = 0; i < count; ++i) {
            ITSResultRecord* rec = nullptr;
            result->GetRecord(i, &rec);
            for (int f = 0; f < kFields; ++f) sum += strlen(rec->GetField(f));
            int details = rec->GetDetailCount();
            for (int d = 0; d < details; ++d) {
                ITSResultRecordDetail* row = nullptr;
                rec->GetDetail(d, &row);
                for (int f = 0; f < kDetailFields; ++f) sum += strlen(row->GetField(f));
                row->Release();
            }
            rec->Release();
        }
        result->Release();
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)xml.size());
}

// Args: records, one record in how many has detail rows.
#define QV_SHAPES                                                                         \
    ArgsProduct({{10, 1000, 100000}, {1, 10}})->ArgNames({"records", "detailEvery"})      \
        ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
BENCHMARK(BM_RawPugixml)->QV_SHAPES->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreateResult)->QV_SHAPES->Unit(benchmark::kMicrosecond);

// Heap bytes in use, as the allocator counts them.
size_t HeapInUse() { return mallinfo2().uordblks; }

// The heap a parsed answer holds per record while it is kept: a generic
// result (with everything it keeps: its records, their texts and its copy
// of the answer) against pugixml's DOM of the same text (its own copy
// included).
void PrintMemory(int records, int detailEvery) {
    const std::string& xml = Answer(records, detailEvery);
    size_t before = HeapInUse();
    double dom = 0, ours = 0;
    {
        pugi::xml_document doc;
        doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
        dom = (double)(HeapInUse() - before) / records;
    }
    before = HeapInUse();
    ITSResult* result = nullptr;
    if (QVPCreateResult(2, 16, xml.c_str(), &result)) {
        ours = (double)(HeapInUse() - before) / records;
        result->Release();
    }
    if (dom > 0 && ours > 0)
        printf("records %-6d details on 1 in %-2d  heap per record: result %.0f B, pugixml DOM %.0f B: %.2fx\n", records,
               detailEvery, ours, dom, ours / dom);
}

// The medians, and each benchmark's fastest repetition beside them: on a
// shared machine load elsewhere only ever adds time, so the ratios of the
// minimums show what the medians may hide.
class MedianAndMinReporter : public MedianReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (!r.error_occurred && r.run_type == Run::RT_Aggregate && r.aggregate_name == "min")
                m_min[r.run_name.str()] = r.GetAdjustedRealTime();
        MedianReporter::ReportRuns(runs);
    }
    double Min(const std::string& name) const {
        auto it = m_min.find(name);
        return it == m_min.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> m_min;
};

void PrintRatios(const char* title, const std::function<double(const std::string&)>& t) {
    printf("%s\n", title);
    for (const char* every : {"1", "10"}) {
        for (const char* n : {"10", "1000", "100000"}) {
            std::string args = std::string("/records:") + n + "/detailEvery:" + every;
            double raw = t("BM_RawPugixml" + args), ours = t("BM_CreateResult" + args);
            if (raw > 0 && ours > 0)
                printf("records %-6s details on 1 in %-2s  result / raw parse and walk: %.2fx\n", n, every, ours / raw);
        }
        double small = t(std::string("BM_CreateResult/records:1000/detailEvery:") + every);
        double big = t(std::string("BM_CreateResult/records:100000/detailEvery:") + every);
        double rawSmall = t(std::string("BM_RawPugixml/records:1000/detailEvery:") + every);
        double rawBig = t(std::string("BM_RawPugixml/records:100000/detailEvery:") + every);
        if (small > 0 && big > 0)
            printf("details on 1 in %-2s  100000 / 1000 records: result %.1fx, raw %.1fx (linear is 100x)\n", every,
                   big / small, rawSmall > 0 ? rawBig / rawSmall : 0.0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool cold = !WarmHeapUnlessCold(argc, argv);
    // "--acp=N" reads the answers in ANSI page N, as a host whose page is not
    // UTF-8 does.
    if (const char* acp = TakeBenchFlag(argc, argv, "--acp")) {
        const UINT page = (UINT)std::strtoul(acp, nullptr, 10);
        if (!QvSetACP(page)) {
            std::fprintf(stderr, "bench: code page %u is not available\n", page);
            return 1;
        }
        std::printf("answers read in ANSI page %u\n", page);
    }
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    MedianAndMinReporter reporter;
    RunRepeated(argc, argv, reporter);
    PrintRatios(cold ? "cold heap; ratios of medians" : "warm heap; ratios of medians",
                [&](const std::string& name) { return reporter.Time(name); });
    PrintRatios("the same, ratios of the fastest repetitions",
                [&](const std::string& name) { return reporter.Min(name); });
    for (int every : {1, 10})
        for (int n : {1000, 100000}) PrintMemory(n, every);
    benchmark::Shutdown();
    CoUninitialize();
    return 0;
}
