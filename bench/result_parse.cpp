// Building a generic result from an answer and reading every field of every
// record, against a raw pugixml parse and walk of the same text, in turn with
// it.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// A raw pugixml parse of the text and a walk of every value; false when the
// parse fails.
bool RawParse(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8))
        return false;
    size_t sum = 0;
    pugi::xml_node data = doc.child("Result").child("Data");
    sum += strlen(data.child("ServerTime").child_value());
    for (pugi::xml_node rec : data.child("Records").children("Record")) {
        for (pugi::xml_attribute a : rec.attributes()) sum += strlen(a.value());
        for (pugi::xml_node d : rec.children("Detail"))
            for (pugi::xml_attribute a : d.attributes()) sum += strlen(a.value());
    }
    benchmark::DoNotOptimize(sum);
    return true;
}

// A generic result made from the text and every field of it read; false when
// it cannot be made.
bool ResultParse(const std::string& xml) {
    ITSResult* result = nullptr;
    if (!QVPCreateResult(2, 16, xml.c_str(), &result)) return false;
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
    return true;
}

// Seconds for `times` runs of `parse` on the text (-1 when one fails).
double Timed(bool (*parse)(const std::string&), const std::string& xml, int times) {
    return SecondsOf([&] {
        for (int i = 0; i < times; ++i)
            if (!parse(xml)) return false;
        return true;
    });
}

// The result and the raw parse in every iteration (see InTurn). The time is
// the result's; the counters give the raw parse's and the ratio of the two
// for the repetition.
void BM_ResultAgainstRaw(benchmark::State& state) {
    const std::string& xml = Answer((int)state.range(0), (int)state.range(1));
    InTurn turns;
    turns.Run(state, [&] { return Timed(ResultParse, xml, 1); }, [&] { return Timed(RawParse, xml, 1); });
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)xml.size());
    turns.Report(state, "raw_us", 1e6, false);
}

// Linearity, each side in the same iteration: one answer of 100 000 records
// against 100 answers of 1 000, for the result and for the raw parse.
void BM_Linearity(benchmark::State& state) {
    const std::string& big = Answer(100000, (int)state.range(0));
    const std::string& small = Answer(1000, (int)state.range(0));
    double oursBig = 0, oursSmall = 0, rawBig = 0, rawSmall = 0;
    for (auto _ : state) {
        const double times[] = {Timed(ResultParse, big, 1), Timed(ResultParse, small, 100), Timed(RawParse, big, 1),
                                Timed(RawParse, small, 100)};
        if (*std::min_element(std::begin(times), std::end(times)) < 0) {
            state.SkipWithError("a parse failed");
            break;
        }
        state.SetIterationTime(times[0] + times[1]);
        oursBig += times[0];
        oursSmall += times[1];
        rawBig += times[2];
        rawSmall += times[3];
    }
    state.counters["result"] = benchmark::Counter(oursSmall > 0 ? 100 * oursBig / oursSmall : 0);
    state.counters["raw"] = benchmark::Counter(rawSmall > 0 ? 100 * rawBig / rawSmall : 0);
}

// Args: records, one record in how many has detail rows.
BENCHMARK(BM_ResultAgainstRaw)
    ->ArgsProduct({{10, 1000, 100000}, {1, 10}})
    ->ArgNames({"records", "detailEvery"})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Linearity)->Arg(1)->Arg(10)->ArgName("detailEvery")->UseManualTime()->Unit(benchmark::kMillisecond);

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

void PrintRatios(const MedianReporter& reporter) {
    for (const char* every : {"1", "10"}) {
        for (const char* n : {"10", "1000", "100000"}) {
            double ratio = reporter.Counter(
                std::string("BM_ResultAgainstRaw/records:") + n + "/detailEvery:" + every + "/manual_time", "ratio");
            if (ratio > 0)
                printf("records %-6s details on 1 in %-2s  result / raw parse and walk: %.2fx\n", n, every, ratio);
        }
        const std::string lin = std::string("BM_Linearity/detailEvery:") + every + "/manual_time";
        double ours = reporter.Counter(lin, "result"), raw = reporter.Counter(lin, "raw");
        if (ours > 0)
            printf("details on 1 in %-2s  100000 / 1000 records: result %.1fx, raw %.1fx (linear is 100x)\n", every,
                   ours, raw);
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
    MedianReporter reporter;
    RunRepeated(argc, argv, reporter);
    printf("%s heap; medians of the repetitions' ratios\n", cold ? "cold" : "warm");
    PrintRatios(reporter);
    for (int every : {1, 10})
        for (int n : {1000, 100000}) PrintMemory(n, every);
    benchmark::Shutdown();
    CoUninitialize();
    return 0;
}
