// Modules: the file of the main program and of a library found by address,
// loading a library, looking up an entry point, and refusing bad handles.
#include <climits>
#include <cstring>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "host/HostKit.h"

namespace {

class ModuleTest : public qvhost::HostTest {};

// Gives the expected path independently of the module functions. readlink writes no terminator, so
// the string is built from the returned length; a failure gives an empty string.
std::string SelfExe() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? std::string(buf, (size_t)n) : std::string();
}

// Uses the returned length, so a refused handle, with length 0, gives an empty string.
std::string FileOf(HMODULE m) {
    char buf[MAX_PATH * 4];
    DWORD n = GetModuleFileNameA(m, buf, sizeof buf);
    return std::string(buf, n);
}

// Used only for its address, which lies in the main program and not in a library.
int MainProgramMarker = 0;

TEST_F(ModuleTest, NullAndAnAddressInTheProgramNameTheMainProgram) {
    EXPECT_EQ(FileOf(nullptr), SelfExe());
    HMODULE self = nullptr;
    // With the from-address flag the name argument is read as an address. The other flag takes no
    // reference, so no FreeLibrary is owed for the handle.
    ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                   reinterpret_cast<LPCSTR>(&MainProgramMarker), &self));
    EXPECT_EQ(FileOf(self), SelfExe());
    EXPECT_EQ(FileOf(QvThisModule()), SelfExe());
}

TEST_F(ModuleTest, AnAddressInTheLayerNamesItsLibrary) {
    HMODULE plat = nullptr;
    ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                   reinterpret_cast<LPCSTR>(&GetTickCount), &plat));
    std::string path = FileOf(plat);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    EXPECT_NE(path.find("libqvplat.so"), std::string::npos) << path;
    EXPECT_NE(path, SelfExe());
}

TEST_F(ModuleTest, AShortBufferGetsACutTerminatedPath) {
    const std::string full = SelfExe();
    char buf[8];
    // Filled with a non-zero byte, so that the terminator seen below must have been written by the
    // call.
    memset(buf, 'x', sizeof buf);
    SetLastError(0);
    // A cut path returns the whole buffer size, 8: seven characters of the path and the
    // terminator.
    EXPECT_EQ(GetModuleFileNameA(nullptr, buf, sizeof buf), (DWORD)sizeof buf);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(std::string(buf), full.substr(0, sizeof buf - 1));
    EXPECT_EQ(GetModuleFileNameA(nullptr, buf, 0), 0u);
}

TEST_F(ModuleTest, LoadLookUpAndFree) {
    HMODULE libc = LoadLibraryA("libc.so.6");
    ASSERT_NE(libc, nullptr);
    FARPROC p = GetProcAddress(libc, "strlen");
    ASSERT_NE(p, nullptr);
    // The pointer passes through the generic void (*)() type before it gets the real signature of
    // strlen, which must match for the call to be valid.
    EXPECT_EQ(reinterpret_cast<size_t (*)(const char*)>(reinterpret_cast<void (*)()>(p))("abcd"), 4u);
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(libc, "QvNoSuchEntryPoint"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    EXPECT_NE(FileOf(libc).find("libc.so"), std::string::npos);
    EXPECT_TRUE(FreeLibrary(libc));

    // The layer's own file, loaded by its full path, is the module already there.
    HMODULE plat = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCSTR>(&GetTickCount), &plat);
    // This load takes a reference of its own, given back by the FreeLibrary below; plat never held
    // one.
    HMODULE again = LoadLibraryA(FileOf(plat).c_str());
    EXPECT_EQ(again, plat);
    EXPECT_TRUE(FreeLibrary(again));
}

TEST_F(ModuleTest, MissingLibrariesAndBadHandlesAreRefused) {
    SetLastError(0);
    EXPECT_EQ(LoadLibraryA("/nonexistent/dir/libnothing.so"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(LoadLibraryA(""), nullptr);
    EXPECT_EQ(LoadLibraryA(nullptr), nullptr);

    // The address of a local variable is a readable, non-null pointer that belongs to no module,
    // so the functions must check the handle and not just test it for null.
    int notAModule = 0;
    HMODULE bogus = reinterpret_cast<HMODULE>(&notAModule);
    char buf[64];
    EXPECT_EQ(GetModuleFileNameA(bogus, buf, sizeof buf), 0u);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(GetProcAddress(bogus, "strlen"), nullptr);
    EXPECT_EQ(GetProcAddress(nullptr, "strlen"), nullptr);
    EXPECT_FALSE(FreeLibrary(bogus));
    // Starts as a non-null value to show that a failed lookup clears the output.
    HMODULE out = reinterpret_cast<HMODULE>(0x1);
    EXPECT_FALSE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS, nullptr, &out));
    EXPECT_EQ(out, nullptr);
}

}  // namespace
