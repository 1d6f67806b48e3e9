/*
 * Appends formatted lines to a file named after the current day. Write formats the message and
 * takes the time first, then holds m_lock while it builds the path, opens, locks, appends and
 * closes. As no file stays open, the change of day needs no special step. The setters do not take
 * m_lock, so call them before other threads start to write.
 */
#include "core/model/DailyLogFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/time/qvtime.h"

namespace {

const char* LevelName(int level) {
    switch (level) {
        case 1: return "Error";
        case 2: return "Warning";
        case 3: return "Info";
        case 4: return "Debug";
        default: return "Unknown";
    }
}

// Parents come first: "/a/b" makes "/a", then "/a/b". The test cut > 0 ends the recursion at a
// leading separator or a name without one.
void CreateFolderRecursive(const CString& path) {
    if (path.IsEmpty()) return;
    int cut = path.ReverseFind('/');
    if (cut > 0) CreateFolderRecursive(path.Left(cut));
    mkdir(path, 0755);
}

}  // namespace

void CreateFolderPath(const char* path) {
    if (!path) return;
    CString folder(path);
    // One pass can leave new pairs, as "////" becomes "//", so it repeats until nothing is
    // replaced.
    while (folder.Replace("//", "/") > 0) {
    }
    CreateFolderRecursive(folder);
}

void CDailyLogFile::SetFolder(const char* folder) {
    m_strFolder = folder ? folder : "";
    // An empty folder stays empty: a bare separator would put the files at
    // the root.
    if (m_strFolder.IsEmpty()) return;
    CreateFolderPath(m_strFolder);
    m_strFolder += '/';
}

void CDailyLogFile::SetPrefix(const char* prefix) { m_strPrefix = prefix ? prefix : ""; }

void CDailyLogFile::SetCategory(const char* category) { m_strCategory = category ? category : ""; }

void CDailyLogFile::Write(int level, const char* format, ...) {
    if (!format) return;
    // One byte beyond the 1024 characters for the NUL.
    char message[1024 + 1];
    va_list args;
    va_start(args, format);
    int n = QvVsnprintf(message, sizeof message, format, args);
    va_end(args);
    if (n < 0 || n > 1024) return;

    struct tm now;
    if (!QvLocalTime(QvNow(), &now)) return;
    char clock[16], date[16];
    QvSnprintf(clock, sizeof clock, "%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
    QvSnprintf(date, sizeof date, "%04d%02d%02d", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);

    CSingleLock lock(&m_lock, TRUE);
    CString line;
    line.Format("%-8s %s %-8s %s\r\n", (LPCSTR)m_strCategory, clock, LevelName(level), message);
    CString path;
    path.Format("%s%s%s.log", (LPCSTR)m_strFolder, (LPCSTR)m_strPrefix, date);

    int fd = open(path, O_RDWR | O_CLOEXEC);
    if (fd < 0) fd = open(path, O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    // Exclusive sharing: a file another writer holds is not waited for.
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // The end is sought after the lock is held; sought earlier, it could be out of date and
        // another writer's line be overwritten.
        if (lseek(fd, 0, SEEK_END) >= 0) {
            const char* p = line;
            size_t left = static_cast<size_t>(line.GetLength());
            while (left > 0) {
                // write may take just part of the line, so the loop goes on with the rest.
                ssize_t w = ::write(fd, p, left);
                if (w <= 0) break;  // the line is lost, as the file error is
                p += w;
                left -= static_cast<size_t>(w);
            }
        }
        flock(fd, LOCK_UN);
    }
    close(fd);
}
