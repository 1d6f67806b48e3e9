// MFC subset: CString, CWnd, the application base, critical sections and the
// module-state guard.
//
// Contract:
//  - CString is exactly one pointer to NUL-terminated narrow (ANSI code page)
//    characters, so it can cross module boundaries; it is implemented once, in
//    libqvplat. Never pass a CString object through "..."; pass
//    (LPCSTR)s or s.GetString().
//  - Format/AppendFormat are printf-style and always use the C locale, whatever
//    locale the host has set.
//  - Positions and lengths are in bytes (chars), as in MFC's narrow CString.
//    Out-of-range arguments are clamped as MFC does (Mid(10) of "abc" is "").
//  - CWnd routes every message of its window to the virtual WindowProc on the
//    window's own thread. With the default class (className NULL) that starts
//    with WM_NCCREATE; a window of another class is routed from the end of
//    Create on, and Default then calls the class's procedure. Deleting a CWnd
//    (on any thread) unbinds it, so its window never reaches a dead object.
//  - CCriticalSection is recursive; CSingleLock unlocks in its destructor.
//  - AFX_MANAGE_STATE is a no-op.
#pragma once

#include <cstdarg>
#include <cstddef>

#include "platform/com/com.h"
#include "platform/win32/win32.h"

#ifdef _WIN32
// CWnd's own PostMessage and SendMessage, as in MFC: the platform's A/W macros
// of those names would rename them.
#undef PostMessage
#undef SendMessage
#endif

class CString {
public:
    CString();
    CString(const char* text);
    CString(const char* text, int length);
    CString(char ch, int repeat = 1);
    CString(const CString& other);
    CString(CString&& other) noexcept;
    ~CString();

    CString& operator=(const CString& other);
    CString& operator=(CString&& other) noexcept;
    CString& operator=(const char* text);
    CString& operator=(char ch);

    CString& operator+=(const CString& other);
    CString& operator+=(const char* text);
    CString& operator+=(char ch);

    operator const char*() const { return m_p; }
    const char* GetString() const { return m_p; }
    int GetLength() const;
    bool IsEmpty() const { return m_p[0] == '\0'; }
    void Empty();
    char GetAt(int index) const;
    void SetAt(int index, char ch);
    char operator[](int index) const { return GetAt(index); }

    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list args);
    void AppendFormatV(const char* format, va_list args);
    void Append(const char* text, int length);

    CString Left(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Right(int count) const;

    int Find(char ch, int start = 0) const;
    int Find(const char* sub, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* chars) const;

    int Replace(char oldCh, char newCh);
    int Replace(const char* oldText, const char* newText);
    int Remove(char ch);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);

    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(char ch);
    CString& TrimLeft(char ch);
    CString& TrimRight(char ch);
    CString& Trim(const char* chars);
    CString& TrimLeft(const char* chars);
    CString& TrimRight(const char* chars);
    CString& MakeLower();
    CString& MakeUpper();

    int Compare(const char* text) const;
    int CompareNoCase(const char* text) const;

    // A buffer of at least minLength chars (plus the NUL); ReleaseBuffer(-1)
    // takes the length up to the first NUL.
    char* GetBuffer(int minLength = 0);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

    // UTF-16 copy through the ANSI code page; the caller frees it with SysFreeString.
    BSTR AllocSysString() const;
    // Sets the text from UTF-16 through the ANSI code page.
    void SetSysString(const OLECHAR* text, int length = -1);

    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, const char* b);
    friend CString operator+(const char* a, const CString& b);
    friend CString operator+(const CString& a, char b);

private:
    char* m_p;
};

bool operator==(const CString& a, const CString& b);
bool operator==(const CString& a, const char* b);
bool operator==(const char* a, const CString& b);
bool operator!=(const CString& a, const CString& b);
bool operator!=(const CString& a, const char* b);
bool operator!=(const char* a, const CString& b);
bool operator<(const CString& a, const CString& b);

static_assert(sizeof(CString) == sizeof(void*), "CString must be one pointer");

typedef CString CStringA;

// Critical section objects.
class CSyncObject {
public:
    virtual ~CSyncObject() = default;
    virtual BOOL Lock(DWORD timeout = INFINITE) = 0;
    virtual BOOL Unlock() = 0;
};

class CCriticalSection : public CSyncObject {
public:
    // Throws std::bad_alloc when the lock cannot be initialised, as MFC throws.
    CCriticalSection();
    ~CCriticalSection() override;
    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;
    // Inline, as every lock and unlock of the library's guards comes here.
    BOOL Lock(DWORD = INFINITE) override {
        ::EnterCriticalSection(&m_sect);
        return TRUE;
    }
    BOOL Unlock() override {
        ::LeaveCriticalSection(&m_sect);
        return TRUE;
    }
    operator CRITICAL_SECTION*() { return &m_sect; }

    CRITICAL_SECTION m_sect;
};

class CSingleLock {
public:
    explicit CSingleLock(CSyncObject* object, BOOL initialLock = FALSE) : m_object(object), m_locked(FALSE) {
        if (initialLock) Lock();
    }
    ~CSingleLock() { Unlock(); }
    CSingleLock(const CSingleLock&) = delete;
    CSingleLock& operator=(const CSingleLock&) = delete;
    // Locking twice through the same CSingleLock takes the object once, so one
    // Unlock (or the destructor) always releases it.
    BOOL Lock(DWORD timeout = INFINITE) {
        if (!m_object) return FALSE;
        if (!m_locked) m_locked = m_object->Lock(timeout);
        return m_locked;
    }
    BOOL Unlock() {
        if (m_object && m_locked) m_locked = !m_object->Unlock();
        return !m_locked;
    }
    BOOL IsLocked() const { return m_locked; }

private:
    CSyncObject* m_object;
    BOOL m_locked;
};

// Windows.
#define AFX_IDW_PANE_FIRST 0xE900

class CWnd {
public:
    CWnd();
    virtual ~CWnd();
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // className NULL: the library's default window class. Runs on, and binds
    // the window to, the calling thread.
    virtual BOOL Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                        UINT id, void* context = nullptr);
    BOOL CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, LPVOID param = nullptr);
    virtual BOOL DestroyWindow();
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return GetSafeHwnd(); }
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

    // A CWnd for a window this library did not create (not owned; lives until
    // the window is destroyed). NULL for a null or dead handle.
    static CWnd* FromHandle(HWND hwnd);
    static CWnd* FromHandlePermanent(HWND hwnd);

    HWND m_hWnd;

protected:
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam);
    virtual void PostNcDestroy() {}

private:
    friend LRESULT CALLBACK QvAfxWndProc(HWND, UINT, WPARAM, LPARAM);
    bool m_temporary;
    // The class procedure of a window of another class, called by Default.
    WNDPROC m_pfnSuper;
};

// The application base. The library calls InitInstance when it loads and
// ExitInstance when it unloads.
class CWinApp {
public:
    explicit CWinApp(LPCSTR appName = nullptr);
    virtual ~CWinApp();
    virtual BOOL InitInstance();
    virtual int ExitInstance();
    const char* m_pszAppName;
};

// Module state: a no-op here.
struct AFX_MODULE_STATE {};
AFX_MODULE_STATE* AfxGetStaticModuleState();
struct AFX_MAINTAIN_STATE2 {
    explicit AFX_MAINTAIN_STATE2(AFX_MODULE_STATE*) {}
};
#define AFX_MANAGE_STATE(p) AFX_MAINTAIN_STATE2 qv_afx_state_guard(p)

#define AFX_EXT_CLASS
