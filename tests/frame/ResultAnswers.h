// Answers built through QVPCreateResult (its arguments give the pair) from
// records of numbered fields and their Detail rows, the main log's lines with
// their levels, and record-member helpers: shared by the result tests of
// several markets.
#pragma once

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "QVProxy2.h"
#include "frame/FrameTestUtil.h"

namespace qvanswers {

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

// `summary` nullptr: none. `dataXml` goes first inside Data, `dataAttrs` on it.
inline std::string AnswerXml(const std::vector<Rec>& records, int code = 0, const Rec* summary = nullptr,
                             const std::string& dataXml = "", const std::string& dataAttrs = "") {
    std::string xml = "<Result Code='" + std::to_string(code) + "'><Data" + dataAttrs + ">" + dataXml;
    if (summary) xml += RecordXml("Summary", *summary);
    xml += "<Records>";
    for (const Rec& r : records) xml += RecordXml("Record", r);
    return xml + "</Records></Data></Result>";
}

// The result of AnswerXml for the pair, or NULL.
inline ITSResult* Answer(int cmd, int sub, const std::vector<Rec>& records, int code = 0,
                         const Rec* summary = nullptr, const std::string& dataXml = "",
                         const std::string& dataAttrs = "") {
    const std::string xml = AnswerXml(records, code, summary, dataXml, dataAttrs);
    ITSResult* r = nullptr;
    return QVPCreateResult(cmd, sub, xml.c_str(), &r) ? r : nullptr;
}

// "level:text" of every main-log line.
inline std::vector<std::string> LevelLines() {
    std::vector<std::string> out;
    for (const QZLogLine& l : qvframe::MainLogLines()) out.push_back(std::to_string(l.level) + ":" + l.text);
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

}  // namespace qvanswers
