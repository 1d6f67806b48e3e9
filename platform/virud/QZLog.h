// Stand-in for the maker's logging library. Thread-safe; lines go to files
// under the folder given to storage(), and every line is also kept in an
// in-memory capture that tests read.
#pragma once

#include <string>
#include <vector>

#include "platform/afx/afx.h"

class CQZLog {
public:
    enum Lvl { Error = 8, Warning = 16, Trace = 64 };

    CQZLog();
    ~CQZLog();
    CQZLog(const CQZLog&) = delete;
    CQZLog& operator=(const CQZLog&) = delete;

    // Where the lines go: <folder>/<prefix>_<category>_<yyyymmdd>.log when
    // daily, <folder>/<prefix>_<category>.log otherwise. The folder is created
    // when missing; a null or empty folder keeps the lines in the capture only.
    // flush: every line is also synced to disk (lines are always handed to the
    // OS as they are written). Calling it again moves the log.
    void storage(const char* folder, const char* prefix, const char* category, bool daily, bool flush);

    // Opens a line at a level for the calling thread; the next Write or Content
    // on this thread, on this object, writes it. A Write with no open level is
    // written at level 0.
    CQZLog& operator()(Lvl level);
    // A whole line in one call.
    void operator()(Lvl level, const char* text);
    void Write(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Write(const CString& line);
    void Content(const CString& text, const CString& message);

    struct Impl;

private:
    Impl* m_impl;
};

// The capture: the latest lines of every CQZLog in this process, in order
// (bounded: only the most recent QZLogCaptureLimit lines are kept).
struct QZLogLine {
    std::string log;   // the prefix given to storage(), "" before it
    int level;
    std::string text;  // for Content: the message, then a newline, then the text
};
constexpr size_t QZLogCaptureLimit = 100000;
std::vector<QZLogLine> QZLogCaptured();
void QZLogClearCapture();
