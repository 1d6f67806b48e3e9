/*
 * Checks which names QVPGetCAObject accepts, what it hands out and what it logs, using real shared
 * objects in the CADLL folder under LibraryFolder(). The tests call the export without a QVPInit
 * of their own and judge it by its return value, the out pointer and the captured main-log lines.
 * Loaded() asks the dynamic loader itself, so a test can also tell whether a refused plug-in
 * stayed in the process.
 */
#include <dlfcn.h>

#include <string>

#include "ICAPlugin.h"
#include "frame/FrameTestUtil.h"

using qvframe::CountLines;
using qvframe::Joined;

namespace {

// The parts are joined without a separator, so LibraryFolder() has to end in a slash.
std::string CADir() { return std::string(LibraryFolder()) + "CADLL/"; }

// Whether the process has that plug-in loaded now.
bool Loaded(const std::string& file) {
    // RTLD_NOLOAD yields a handle only if the object is already resident, so asking does not load
    // it. A successful call still adds a reference, which must be closed again or the check itself
    // would keep the plug-in loaded.
    void* h = dlopen((CADir() + file).c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (h) dlclose(h);
    return h != nullptr;
}

class CAPlugins : public qvframe::FrameTest {};

TEST_F(CAPlugins, SampleLoadsAndHandsOutItsInterface) {
    ICAPlugin* plugin = nullptr;
    ASSERT_EQ(QVPGetCAObject("libCASample.so", &plugin), 1) << Joined();
    ASSERT_NE(plugin, nullptr);
    EXPECT_TRUE(Loaded("libCASample.so"));
    IUnknown* unk = nullptr;
    EXPECT_EQ(plugin->QueryInterface(IID_IUnknown, (void**)&unk), S_OK);
    unk->Release();
    plugin->Release();
    EXPECT_EQ(qvframe::MainLogLines().size(), 0u) << Joined();
    // Also without QVPInit: the plug-in folder is the library's own.
    EXPECT_EQ(theApp.GetQVApp(), nullptr);
}

struct FailCase {
    const char* file;
    const char* line;
};

TEST_F(CAPlugins, FailingPluginsAreRefusedWithTheirLineAndFreed) {
    const FailCase cases[] = {
        {"libCAReturnsZero.so", "GetCAObject() fnGetCAPlugin Fail."},
        {"libCANoEntry.so", "GetCAObject() GetProcAddress Fail."},
        {"libNoSuchPlugin.so", "GetCAObject() LoadLibrary Fail."},
    };
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.file);
        QZLogClearCapture();
        // A marker that is not null: finding it unchanged shows that a refused load does not write
        // the out pointer at all.
        ICAPlugin* plugin = (ICAPlugin*)0x1;
        EXPECT_EQ(QVPGetCAObject(c.file, &plugin), 0);
        EXPECT_EQ(plugin, (ICAPlugin*)0x1);
        EXPECT_EQ(CountLines(CQZLog::Error, c.line), 1) << Joined();
        EXPECT_EQ(qvframe::MainLogLines().size(), 1u) << Joined();
        EXPECT_FALSE(Loaded(c.file));
    }
}

TEST_F(CAPlugins, NamesThatCouldLeaveTheFolderAreRefusedBeforeLoading) {
    // Each of these would reach a loadable plug-in if it were passed on.
    const std::string abs = CADir() + "libCAThrows.so";
    const char* names[] = {"../CADLL/libCAThrows.so", "./libCAThrows.so", abs.c_str(), "..\\CADLL\\libCAThrows.so",
                           ".."};
    // If the plug-in is already resident at the start, its presence later says nothing about the
    // refused names, so the check after the loop is skipped then.
    const bool before = Loaded("libCAThrows.so");
    for (const char* name : names) {
        SCOPED_TRACE(name);
        QZLogClearCapture();
        ICAPlugin* plugin = nullptr;
        EXPECT_EQ(QVPGetCAObject(name, &plugin), 0);
        EXPECT_EQ(plugin, nullptr);
        EXPECT_EQ(CountLines(CQZLog::Error, "GetCAObject() LoadLibrary Fail."), 1) << Joined();
    }
    if (!before) {
        EXPECT_FALSE(Loaded("libCAThrows.so"));
    }
    // The same plug-in by its plain name loads.
    ICAPlugin* plugin = nullptr;
    ASSERT_EQ(QVPGetCAObject("libCAThrows.so", &plugin), 1);
    plugin->Release();
}

TEST_F(CAPlugins, EmptyNameOrNullOutIsRefusedSilently) {
    ICAPlugin* plugin = nullptr;
    EXPECT_EQ(QVPGetCAObject("", &plugin), 0);
    EXPECT_EQ(QVPGetCAObject(nullptr, &plugin), 0);
    EXPECT_EQ(QVPGetCAObject("libCASample.so", nullptr), 0);
    EXPECT_EQ(qvframe::MainLogLines().size(), 0u) << Joined();
}

}  // namespace
