// Answers built through QVPCreateResult and log lookups for the stock result
// tests.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "QVProxy2.h"
#include "frame/FrameTestUtil.h"

namespace qvstock {

using Fields = std::map<int, std::string>;

// Turns field maps into result XML, lets QVPCreateResult parse it, and reads back the captured log
// texts. Field texts are inserted unescaped, so they must not hold quotes or markup.
inline std::string Rec(const Fields& fields) {
    std::string s = "<Record";
    for (const auto& [i, text] : fields) s += " F" + std::to_string(i) + "='" + text + "'";
    return s + "/>";
}

// Returns null if QVPCreateResult reports failure; otherwise the caller must release the answer.
// Records keep their vector order, which the indexes in log lines rely on.
inline ITSResult* Answer(int cmd, int sub, const std::vector<Fields>& records, int code = 0) {
    std::string xml = "<Result Code='" + std::to_string(code) + "'><Data><Records>";
    for (const Fields& f : records) xml += Rec(f);
    xml += "</Records></Data></Result>";
    ITSResult* r = nullptr;
    return QVPCreateResult(cmd, sub, xml.c_str(), &r) ? r : nullptr;
}

inline std::vector<std::string> LineTexts() {
    std::vector<std::string> out;
    for (const QZLogLine& l : qvframe::MainLogLines()) out.push_back(l.text);
    return out;
}

class StockResultTest : public qvframe::FrameTest {};

}  // namespace qvstock
