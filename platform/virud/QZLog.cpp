// The logging stand-in. One mutex per log object guards its file; the capture
// has its own mutex, always taken after a log's, so the two never deadlock.
#include "platform/virud/QZLog.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <mutex>

#include "platform/time/qvtime.h"

namespace {

struct Capture {
    std::mutex mu;
    std::deque<QZLogLine> lines;
};

// Never destroyed: logs are written from static destructors of other modules.
Capture& TheCapture() {
    static Capture* capture = new Capture;
    return *capture;
}

void CaptureLine(const std::string& log, int level, const std::string& text) {
    Capture& c = TheCapture();
    std::lock_guard<std::mutex> lock(c.mu);
    // Dropping the oldest line before adding keeps the size from ever passing the limit.
    if (c.lines.size() >= QZLogCaptureLimit) c.lines.pop_front();
    c.lines.push_back(QZLogLine{log, level, text});
}

// The level each thread opened, per log object. Trivially destructible, so a
// log written while the thread (or the process) winds down still works.
struct PendingLevel {
    // 0 marks a free slot, which is also the state every thread starts with.
    uint64_t logId;
    int level;
};
constexpr int kPendingSlots = 16;
thread_local PendingLevel t_pending[kPendingSlots];

// Reuses this log's own slot if it has one, so a log never holds two; otherwise takes the first
// free slot. With all 16 in use, slot 0 is overwritten, and the log that owned it writes its next
// line at level 0.
void SetPending(uint64_t id, int level) {
    PendingLevel* freeSlot = nullptr;
    for (PendingLevel& p : t_pending) {
        if (p.logId == id) {
            p.level = level;
            return;
        }
        if (!freeSlot && p.logId == 0) freeSlot = &p;
    }
    if (!freeSlot) freeSlot = &t_pending[0];
    *freeSlot = PendingLevel{id, level};
}

// Frees the slot as it reads it, so an opened level applies to one line only.
int TakePending(uint64_t id) {
    for (PendingLevel& p : t_pending) {
        if (p.logId == id) {
            p.logId = 0;
            return p.level;
        }
    }
    return 0;
}

// Starts at 1 because 0 means a free slot. Ids are not reused, so a level left pending by a
// destroyed log cannot pass to a new one at the same address.
std::atomic<uint64_t> g_nextId{1};

const char* LevelName(int level) {
    switch (level) {
        case CQZLog::Error: return "ERR";
        case CQZLog::Warning: return "WRN";
        case CQZLog::Trace: return "TRC";
        default: return "---";
    }
}

std::string FormatV(const char* format, va_list args) {
    if (!format) return std::string();
    char small[512];
    va_list copy;
    va_copy(copy, args);
    // Formats from a copy, since a long line needs args a second time. A result of 511 characters
    // still fits with its terminator; 512 goes to the heap buffer.
    int n = QvVsnprintf(small, sizeof small, format, copy);
    va_end(copy);
    // A failed format still leaves a line in the log, with the raw format string to trace it by.
    if (n < 0) return std::string("(format error) ") + format;
    if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
    std::string big(static_cast<size_t>(n) + 1, '\0');
    QvVsnprintf(big.data(), big.size(), format, args);
    big.resize(static_cast<size_t>(n));
    return big;
}

}  // namespace

// Everything but id is guarded by mu; id is constant and is read without it.
struct CQZLog::Impl {
    const uint64_t id = g_nextId.fetch_add(1);
    std::mutex mu;
    std::string name;
    std::string folder;
    std::string category;
    bool daily = true;
    bool flush = false;
    FILE* file = nullptr;
    std::string filePath;    // path of `file`, or of the last open that failed
    bool openFailed = false;

    ~Impl() { CloseFile(); }

    // Clearing filePath makes the next FileFor open the file again, even when the path comes out
    // the same.
    void CloseFile() {
        if (file) fclose(file);
        file = nullptr;
        filePath.clear();
        openFailed = false;
    }

    // The folder must not be empty, since back() needs a character; FileFor checks that first.
    // Without daily, folder "logs", name "app" and category "net" give "logs/app_net.log".
    std::string PathFor(const SYSTEMTIME& now) const {
        std::string path = folder;
        if (path.back() != '/') path += '/';
        path += name;
        path += '_';
        path += category;
        if (daily) {
            char date[16];
            QvSnprintf(date, sizeof date, "_%04u%02u%02u", now.wYear, now.wMonth, now.wDay);
            path += date;
        }
        path += ".log";
        return path;
    }

    // Called with mu held. A file that cannot be opened is tried again only
    // when the path changes (next day, or a new storage()).
    FILE* FileFor(const SYSTEMTIME& now) {
        if (folder.empty()) return nullptr;
        std::string path = PathFor(now);
        // Also the way out after a failed open: the path matches and file is null, so the line
        // goes to the capture alone.
        if (path == filePath) return file;
        CloseFile();
        filePath = path;
        // The error_code overload does not throw; a folder that could not be made shows up as a
        // failed fopen.
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        // Append mode keeps the lines of earlier runs, and "e" closes the descriptor on exec so
        // child programs don't inherit it.
        file = fopen(path.c_str(), "ae");
        openFailed = (file == nullptr);
        return file;
    }

    // The lock is held from reading the clock to the capture, so one log's lines have the same
    // order in its file and in the capture.
    void Emit(int level, const std::string& text) {
        std::lock_guard<std::mutex> lock(mu);
        SYSTEMTIME now;
        GetLocalTime(&now);
        if (FILE* f = FileFor(now)) {
            char head[64];
            QvSnprintf(head, sizeof head, "%04u-%02u-%02u %02u:%02u:%02u.%03u %5u %s ", now.wYear, now.wMonth,
                       now.wDay, now.wHour, now.wMinute, now.wSecond, now.wMilliseconds,
                       static_cast<unsigned>(GetCurrentThreadId()), LevelName(level));
            fputs(head, f);
            // Written by length, so a NUL inside the text does not cut the line short.
            fwrite(text.data(), 1, text.size(), f);
            fputc('\n', f);
            // Must come before fsync, which syncs only what stdio has already handed to the
            // kernel.
            fflush(f);
            if (flush) fsync(fileno(f));
        }
        CaptureLine(name, level, text);
    }
};

CQZLog::CQZLog() : m_impl(new Impl) {}

CQZLog::~CQZLog() {
    delete m_impl;
    m_impl = nullptr;
}

void CQZLog::storage(const char* folder, const char* prefix, const char* category, bool daily, bool flush) {
    if (!m_impl) return;
    std::lock_guard<std::mutex> lock(m_impl->mu);
    // The old file is closed here, but the new one is opened only by the next line written.
    m_impl->CloseFile();
    m_impl->folder = folder ? folder : "";
    m_impl->name = prefix ? prefix : "";
    m_impl->category = category ? category : "";
    m_impl->daily = daily;
    m_impl->flush = flush;
    if (!m_impl->folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(m_impl->folder, ec);
    }
}

// Returning the object lets a Write be chained on. The level waits in this thread's slots, so
// lines from other threads in between cannot take it.
CQZLog& CQZLog::operator()(Lvl level) {
    if (m_impl) SetPending(m_impl->id, level);
    return *this;
}

// Leaves any level opened earlier on this thread pending for the next Write or Content.
void CQZLog::operator()(Lvl level, const char* text) {
    std::string line = text ? text : "";
    if (m_impl)
        m_impl->Emit(level, line);
    else
        CaptureLine("", level, line);
}

void CQZLog::Write(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The text is built before Emit takes the lock, so slow formatting does not hold up other
    // threads.
    std::string line = FormatV(format, args);
    va_end(args);
    if (m_impl)
        m_impl->Emit(TakePending(m_impl->id), line);
    else
        CaptureLine("", 0, line);
}

void CQZLog::Write(const CString& line) {
    std::string text = line.GetString();
    if (m_impl)
        m_impl->Emit(TakePending(m_impl->id), text);
    else
        CaptureLine("", 0, text);
}

// Both parts go out in one Emit, so no other line of this log lands between them, and only the
// message gets the time and level heading.
void CQZLog::Content(const CString& text, const CString& message) {
    std::string line = message.GetString();
    line += '\n';
    line += text.GetString();
    if (m_impl)
        m_impl->Emit(TakePending(m_impl->id), line);
    else
        CaptureLine("", 0, line);
}

// Returns a copy made under the lock, so the caller can walk it while other threads keep logging.
std::vector<QZLogLine> QZLogCaptured() {
    Capture& c = TheCapture();
    std::lock_guard<std::mutex> lock(c.mu);
    return std::vector<QZLogLine>(c.lines.begin(), c.lines.end());
}

void QZLogClearCapture() {
    Capture& c = TheCapture();
    std::lock_guard<std::mutex> lock(c.mu);
    c.lines.clear();
}
