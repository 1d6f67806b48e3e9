// Answer-record attribute texts with a distinct value in every field, the
// texts of the main-log lines and the line of a failed Init: shared by the
// list-result tests of several markets.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/virud/QZLog.h"

namespace qvframe {

// The attributes F0 .. F<n-1>, each value(i) unless `own` gives it (an entry
// of nullptr leaves the attribute out).
inline std::string NumberedFields(int n, const std::map<int, const char*>& own, std::string (*value)(int)) {
    std::string s;
    for (int i = 0; i < n; ++i) {
        auto it = own.find(i);
        if (it != own.end() && !it->second) continue;
        std::string v = it != own.end() ? it->second : value(i);
        s += (s.empty() ? "F" : " F") + std::to_string(i) + "='" + v + "'";
    }
    return s;
}

// Main-log lines.
inline std::vector<std::string> MainLogTexts() {
    std::vector<std::string> out;
    for (const QZLogLine& l : QZLogCaptured())
        if (l.log != "TS") out.push_back(l.text);
    return out;
}

// The export's line after a failed Init (the creation's HRESULT was S_OK).
inline std::string InitFailLine(const std::string& exp, const std::string& cls) {
    return exp + "() " + cls + "::Init() Fail.  hr=00000000 ";
}

}  // namespace qvframe
