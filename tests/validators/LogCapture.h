// The main log's lines that a check wrote, as (level, text) pairs.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/virud/QZLog.h"

using LogLines = std::vector<std::pair<int, std::string>>;

inline LogLines CapturedLines(const char* startingWith) {
    LogLines lines;
    for (const QZLogLine& l : QZLogCaptured()) {
        if (l.text.rfind(startingWith, 0) == 0) lines.emplace_back(l.level, l.text);
    }
    return lines;
}
