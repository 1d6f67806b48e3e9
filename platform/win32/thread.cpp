// Thread identity, the per-thread last error, and time.
#include <chrono>
#include <thread>

#include <sys/syscall.h>
#include <unistd.h>

#include "platform/win32/win32.h"

namespace {
thread_local DWORD t_lastError = 0;
// The kernel's thread id: unique among live threads and readable in a debugger.
thread_local DWORD t_threadId = 0;
}  // namespace

DWORD GetCurrentThreadId(void) {
    if (t_threadId == 0) t_threadId = (DWORD)syscall(SYS_gettid);
    return t_threadId;
}

DWORD GetCurrentProcessId(void) { return (DWORD)getpid(); }

DWORD GetLastError(void) { return t_lastError; }

void SetLastError(DWORD error) { t_lastError = error; }

void Sleep(DWORD milliseconds) {
    if (milliseconds == 0) {
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

DWORD GetTickCount(void) {
    using namespace std::chrono;
    return (DWORD)duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
