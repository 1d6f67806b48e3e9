// A small writer of daily log files: <folder><prefix><yyyymmdd>.log, one line
// per Write, the file opened and closed for each line. Lines of one writer are
// serialised by its lock; two writers on one file exclude each other through
// an exclusive file lock, and the line whose file is busy is dropped.
#pragma once

#include "platform/afx/afx.h"

class CDailyLogFile {
public:
    // Stores the folder, creates it with its missing parents, and ends it with
    // a separator. A null or empty folder means the current directory.
    void SetFolder(const char* folder);
    void SetPrefix(const char* prefix);
    void SetCategory(const char* category);

    // Level names: 0 "Unknown", 1 "Error", 2 "Warning", 3 "Info", 4 "Debug",
    // any other "Unknown". A message longer than 1024 characters is dropped.
    void Write(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));

    CString m_strFolder;
    CString m_strPrefix;
    CString m_strCategory;
    CCriticalSection m_lock;
};

// Creates a folder and every missing parent; errors (such as an existing
// folder) are ignored. "//" counts as one separator.
void CreateFolderPath(const char* path);
