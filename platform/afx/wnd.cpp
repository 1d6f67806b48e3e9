// CWnd (message routing to the virtual WindowProc), CWinApp, CCriticalSection,
// CSingleLock and the module state.
#include <mutex>
#include <new>
#include <unordered_map>

#include "platform/afx/afx.h"

// Ties window handles to CWnd objects so that messages reach a virtual WindowProc. CreateEx leaves
// the object in t_creating; QvAfxWndProc takes it at the first message, enters it in the permanent
// map and later finds it there by handle. A window whose class has its own procedure is bound
// after creation instead, and Default forwards to that saved procedure. WM_NCDESTROY or the
// destructor removes the entry. One mutex guards both maps and is not held while WindowProc runs.
LRESULT CALLBACK QvAfxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

namespace {

const char kDefaultClass[] = "QvAfxWnd";

struct WndMaps {
    std::mutex mu;
    std::unordered_map<HWND, CWnd*> permanent;
    std::unordered_map<HWND, CWnd*> temporary;
};

// Never destroyed: static CWnd objects may be torn down after this file's statics.
WndMaps& Maps() {
    static WndMaps* m = new WndMaps;
    return *m;
}

// The CWnd whose window is being created on this thread: it binds to the
// handle at the first message, before WM_NCCREATE returns.
thread_local CWnd* t_creating = nullptr;

bool RegisterDefaultClass() {
    // Runs once per process and keeps its result, a failure included. A class that already exists
    // counts as success.
    static const bool ok = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = QvAfxWndProc;
        wc.lpszClassName = kDefaultClass;
        return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
    }();
    return ok;
}

void Bind(HWND hwnd, CWnd* wnd) {
    std::lock_guard<std::mutex> lk(Maps().mu);
    Maps().permanent[hwnd] = wnd;
}

void Unbind(HWND hwnd, CWnd* wnd) {
    std::lock_guard<std::mutex> lk(Maps().mu);
    auto it = Maps().permanent.find(hwnd);
    // The owner is compared too, so an entry that now belongs to another object under the same
    // handle stays.
    if (it != Maps().permanent.end() && it->second == wnd) Maps().permanent.erase(it);
}

}  // namespace

LRESULT CALLBACK QvAfxWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    CWnd* wnd = CWnd::FromHandlePermanent(hwnd);
    if (!wnd && t_creating) {
        wnd = t_creating;
        // Cleared before WindowProc runs, so a window created inside a handler is not bound to
        // this object; CreateEx also reads the null as "already bound".
        t_creating = nullptr;
        wnd->m_hWnd = hwnd;
        Bind(hwnd, wnd);
    }
    if (!wnd) return DefWindowProcA(hwnd, msg, wParam, lParam);
    LRESULT r = wnd->WindowProc(msg, wParam, lParam);
    if (msg == WM_NCDESTROY) {
        Unbind(hwnd, wnd);
        if (wnd->m_hWnd == hwnd) wnd->m_hWnd = nullptr;
        // Comes last, with the handle unbound and m_hWnd cleared; wnd is not touched afterwards,
        // so an override may delete the object.
        wnd->PostNcDestroy();
    }
    return r;
}

CWnd::CWnd() : m_hWnd(nullptr), m_temporary(false), m_pfnSuper(nullptr) {}

CWnd::~CWnd() {
    if (m_temporary) return;
    // Copied because WM_NCDESTROY clears m_hWnd during DestroyWindow, while Unbind still needs the
    // handle.
    HWND h = m_hWnd;
    // Fails from another thread than the window's; the window then stays with
    // the default processing, never reaching this object again.
    if (h) ::DestroyWindow(h);
    if (h) Unbind(h, this);
    m_hWnd = nullptr;
}

BOOL CWnd::Create(LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
                  void*) {
    return CreateEx(0, className, windowName, style, rect, parent, id, nullptr);
}

BOOL CWnd::CreateEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, LPVOID param) {
    if (m_hWnd && ::IsWindow(m_hWnd)) return FALSE;
    m_hWnd = nullptr;
    if (!className) {
        if (!RegisterDefaultClass()) return FALSE;
        className = kDefaultClass;
    }
    HWND parentHwnd = parent ? parent->m_hWnd : nullptr;
    // For a child window this parameter carries the control id; for other styles id is ignored and
    // no menu is passed.
    HMENU menu = (style & WS_CHILD) ? (HMENU)(uintptr_t)id : nullptr;
    // Creation can nest when a window procedure creates another CWnd, so the outer pending object
    // is saved here and put back afterwards.
    CWnd* outer = t_creating;
    t_creating = this;
    // The API wants a size, not corners: left 10, right 110 gives width 100.
    HWND h = ::CreateWindowExA(exStyle, className, windowName, style, rect.left, rect.top,
                               rect.right - rect.left, rect.bottom - rect.top, parentHwnd, menu, nullptr, param);
    bool boundEarly = t_creating == nullptr;
    t_creating = outer;
    if (!h) {
        m_hWnd = nullptr;
        return FALSE;
    }
    if (!boundEarly) {
        // A class of its own procedure: route through this object from now on.
        m_hWnd = h;
        // Bound before the procedure is swapped, since QvAfxWndProc finds the object only through
        // the map.
        Bind(h, this);
        m_pfnSuper = (WNDPROC)::SetWindowLongPtrA(h, GWLP_WNDPROC, (LONG_PTR)QvAfxWndProc);
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd) return FALSE;
    return ::DestroyWindow(m_hWnd);
}

BOOL CWnd::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam) { return ::PostMessageA(m_hWnd, msg, wParam, lParam); }

LRESULT CWnd::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageA(m_hWnd, msg, wParam, lParam);
}

CWnd* CWnd::FromHandlePermanent(HWND hwnd) {
    if (!hwnd) return nullptr;
    std::lock_guard<std::mutex> lk(Maps().mu);
    auto it = Maps().permanent.find(hwnd);
    return it == Maps().permanent.end() ? nullptr : it->second;
}

CWnd* CWnd::FromHandle(HWND hwnd) {
    if (!hwnd || !::IsWindow(hwnd)) return nullptr;
    // Must precede the lock below: FromHandlePermanent takes the same mutex, which is not
    // recursive.
    if (CWnd* p = FromHandlePermanent(hwnd)) return p;
    std::lock_guard<std::mutex> lk(Maps().mu);
    auto& temp = Maps().temporary;
    // Wrappers of windows that are gone are dropped here.
    for (auto it = temp.begin(); it != temp.end();) {
        if (!::IsWindow(it->first)) {
            // Deleting under the lock cannot deadlock: the destructor returns at once for a
            // temporary wrapper and never reaches Unbind.
            delete it->second;
            it = temp.erase(it);
        } else {
            ++it;
        }
    }
    auto it = temp.find(hwnd);
    if (it != temp.end()) return it->second;
    CWnd* w = new (std::nothrow) CWnd();
    if (!w) return nullptr;
    w->m_hWnd = hwnd;
    w->m_temporary = true;
    temp.emplace(hwnd, w);
    return w;
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) { return Default(message, wParam, lParam); }

LRESULT CWnd::Default(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper) return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

// ---- Application --------------------------------------------------------------

CWinApp::CWinApp(LPCSTR appName) : m_pszAppName(appName) {}
CWinApp::~CWinApp() = default;
BOOL CWinApp::InitInstance() { return TRUE; }
int CWinApp::ExitInstance() { return 0; }

// ---- Locks ----------------------------------------------------------------------

CCriticalSection::CCriticalSection() {
    // After a throw here the destructor does not run, so DeleteCriticalSection never gets an
    // uninitialised section.
    if (!::InitializeCriticalSectionAndSpinCount(&m_sect, 0)) throw std::bad_alloc();
}

CCriticalSection::~CCriticalSection() { ::DeleteCriticalSection(&m_sect); }

// ---- Module state ---------------------------------------------------------------

AFX_MODULE_STATE* AfxGetStaticModuleState() {
    static AFX_MODULE_STATE state;
    return &state;
}
