// Answers for the futures result tests, built through QVPCreateResult (its
// arguments give the pair), with the symbol table the tests set, and the
// lines of the main and "TS" logs.
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "QVProxy2.h"
#include "frame/FrameTestUtil.h"
#include "platform/zererez/ZERerez.h"

namespace qvfut {

using Fields = std::map<int, std::string>;

inline std::string Attrs(const Fields& fields) {
    std::string s;
    for (const auto& [i, text] : fields) s += " F" + std::to_string(i) + "='" + text + "'";
    return s;
}

// One answer record and its Detail rows.
struct Rec {
    Fields fields;
    std::vector<Fields> rows = {};
};

inline std::string RecordXml(const char* tag, const Rec& r) {
    std::string s = std::string("<") + tag + Attrs(r.fields);
    if (r.rows.empty()) return s + "/>";
    s += ">";
    for (const Fields& row : r.rows) s += "<Detail" + Attrs(row) + "/>";
    return s + "</" + tag + ">";
}

// `summary` nullptr: none. `dataXml` goes first inside Data.
inline ITSResult* Answer(int cmd, int sub, const std::vector<Rec>& records, int code = 0, const Rec* summary = nullptr,
                         const std::string& dataXml = "") {
    std::string xml = "<Result Code='" + std::to_string(code) + "'><Data>" + dataXml;
    if (summary) xml += RecordXml("Summary", *summary);
    xml += "<Records>";
    for (const Rec& r : records) xml += RecordXml("Record", r);
    xml += "</Records></Data></Result>";
    ITSResult* r = nullptr;
    return QVPCreateResult(cmd, sub, xml.c_str(), &r) ? r : nullptr;
}

// Level and text of every main-log line.
inline std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (const QZLogLine& l : qvframe::MainLogLines()) out.push_back(std::to_string(l.level) + ":" + l.text);
    return out;
}
inline std::vector<std::string> TSLines() {
    std::vector<std::string> out;
    for (const QZLogLine& l : QZLogCaptured())
        if (l.log == "TS") out.push_back(std::to_string(l.level) + ":" + l.text);
    return out;
}

template <size_t N>
void SetText(char (&member)[N], const std::string& text) {
    memset(member, 0, N);
    memcpy(member, text.data(), std::min(text.size(), N));
}

inline bool AllZero(const void* p, size_t n) {
    const unsigned char* b = static_cast<const unsigned char*>(p);
    return std::all_of(b, b + n, [](unsigned char c) { return c == 0; });
}

// Futures symbols: trading form -> platform form.
inline const VXIDEntry kSymbols[] = {
    {3, "TXF202401.TF", "TXFA4"}, {3, "MXF202401.TF", "MXFA4"}, {3, "TXO17000A4.TF", "TXO17000A4"}};

class FuturesResultTest : public qvframe::FrameTest {
protected:
    void SetUp() override {
        qvframe::FrameTest::SetUp();
        SetupLogs(nullptr);  // both logs named, so that "TS" lines can be told apart; no files
        ASSERT_EQ(VXSetIDTable(kSymbols, 3), 1);
    }
    void TearDown() override {
        VXResetIDTable();
        qvframe::FrameTest::TearDown();
    }
};

}  // namespace qvfut
