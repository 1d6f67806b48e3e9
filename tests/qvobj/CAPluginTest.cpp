// The CA plug-ins in <libdir>/CADLL, loaded the way the library loads them.
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <string>

#include "platform/ca/CAPluginBase.h"
#include "host/StubObjects.h"

namespace {

// Loads the CA plug-ins from the CADLL directory beside the test binary and drives them through
// their exported functions. The sample plug-in is tested through a fixture that resets the
// library's state, obtains one plug-in object, and afterwards checks that releasing it leaves no
// live objects. A fake request supplies the text, CASign turns it into message, signature and
// sequence strings, and the sample's extra exports tell the test what the plug-in saw. The last
// test loads the deliberately faulty plug-ins, each of which must go wrong in its own way.
std::string PluginPath(const char* file) {
    char exe[PATH_MAX] = {};
    // readlink adds no terminator, so the length it returns bounds the string.
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string dir = n > 0 ? std::string(exe, (size_t)n) : std::string();
    // If there is no slash, npos + 1 wraps to 0 and the directory is empty, which leaves a path
    // relative to the working directory.
    dir = dir.substr(0, dir.rfind('/') + 1);
    return dir + "CADLL/" + file;
}

// Going through void* lets the result be cast to whatever function pointer type is asked for. A
// symbol that is not found stays null, which callers must check.
template <class F>
F Proc(HMODULE m, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(m, name)));
}

// A request that hands out a fixed text to be signed, or none.
class FakeRequest : public qvhost::StubRequest {
public:
    // Only the pointer is kept, so the text must outlive the request. A null text makes
    // GetCASignString refuse.
    explicit FakeRequest(const char* text) : m_text(text) {}
    int handedOut = 0;
    BOOL STDMETHODCALLTYPE GetCASignString(char** out) override {
        if (!out || !m_text) return FALSE;
        *out = qvca::NewText(m_text);
        ++handedOut;
        return TRUE;
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // The counts are constants because the requests live on the stack; a Release by the plug-in
    // must not delete them.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

private:
    const char* m_text;
};

struct Sample {
    // Members are initialised in declaration order, so lib has to stay first: all the lookups
    // below use it.
    HMODULE lib = LoadLibraryA(PluginPath(QV_CA_PREFIX "CASample" QV_CA_SUFFIX).c_str());
    PFN_GetCAPlugin get = Proc<PFN_GetCAPlugin>(lib, QV_CA_PLUGIN_ENTRY);
    int (*lastText)(char*, int) = Proc<int (*)(char*, int)>(lib, "CASampleLastText");
    int (*lastSigner)(char*, int) = Proc<int (*)(char*, int)>(lib, "CASampleLastSignerID");
    int (*signature)(const char*, const char*, const char*, const char*, char*, int) =
        Proc<int (*)(const char*, const char*, const char*, const char*, char*, int)>(lib, "CASampleSignature");
    void (*setFail)(int, const char*) = Proc<void (*)(int, const char*)>(lib, "CASampleSetFail");
    void (*reset)() = Proc<void (*)()>(lib, "CASampleReset");
    int (*live)() = Proc<int (*)()>(lib, "CASampleLiveObjects");
};

class CAPluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(nullptr, s.lib) << PluginPath(QV_CA_PREFIX "CASample" QV_CA_SUFFIX);
        ASSERT_TRUE(s.get && s.lastText && s.lastSigner && s.signature && s.setFail && s.reset && s.live);
        // Last text, sequence number and forced failure belong to the library and not to the
        // object, so they would carry over from an earlier test.
        s.reset();
        ASSERT_TRUE(s.get(&plugin));
        ASSERT_NE(nullptr, plugin);
    }
    void TearDown() override {
        if (plugin) {
            // Zero means the fixture held the last reference. A test that takes another one must
            // release it itself.
            EXPECT_EQ(0u, plugin->Release());
        }
        EXPECT_EQ(0, s.live());
        s.reset();
    }
    Sample s;
    ICAPlugin* plugin = nullptr;
};

TEST_F(CAPluginTest, SampleSignsTheRequestTextDeterministically) {
    FakeRequest req("UID1,TID1;UID2,TID2:p0,p1");
    char *msg = nullptr, *sig = nullptr, *seq = nullptr;
    ASSERT_TRUE(plugin->CASign("A123", "secret", "KIND", &req, &msg, &sig, &seq));
    EXPECT_EQ(1, req.handedOut);
    EXPECT_STREQ("UID1,TID1;UID2,TID2:p0,p1", msg);
    char want[64];
    // The expected signature comes from the library's own export with the same four inputs, so
    // this test need not know its format.
    s.signature("A123", "secret", "KIND", "UID1,TID1;UID2,TID2:p0,p1", want, sizeof want);
    EXPECT_STREQ(want, sig);
    // The sequence starts at 000001 because SetUp has just reset the library; the second signing
    // below gets 000002.
    EXPECT_STREQ("000001", seq);
    char last[64];
    EXPECT_EQ(25, s.lastText(last, sizeof last));
    EXPECT_STREQ("UID1,TID1;UID2,TID2:p0,p1", last);
    EXPECT_EQ(4, s.lastSigner(last, sizeof last));
    EXPECT_STREQ("A123", last);
    // The return value is the full length, 25, even though five bytes hold only "UID1" and the
    // NUL.
    EXPECT_EQ(25, s.lastText(last, 5));  // cut, still NUL-terminated
    EXPECT_STREQ("UID1", last);
    EXPECT_TRUE(plugin->CAVerify(msg, sig));
    EXPECT_FALSE(plugin->CAVerify(msg, "SIG-0"));

    // Another key gives another signature; the same inputs the same one.
    char *msg2, *sig2, *seq2;
    ASSERT_TRUE(plugin->CASign("A123", "other", "KIND", &req, &msg2, &sig2, &seq2));
    EXPECT_STRNE(sig, sig2);
    EXPECT_STREQ("000002", seq2);
    // The strings handed out by CASign belong to the caller, who frees them with delete[].
    delete[] msg;
    delete[] sig;
    delete[] seq;
    delete[] msg2;
    delete[] sig2;
    delete[] seq2;

    CString text;
    int code = 0;
    EXPECT_FALSE(plugin->GetLastError(&text, &code));
}

TEST_F(CAPluginTest, SampleFailuresReportThroughGetLastError) {
    struct {
        const char* requestText;
        const char* signer;
        int failCode;
        int wantCode;
    } cases[] = {
        {nullptr, "A123", 0, -4},  // the request has nothing to sign
        {"t", "", 0, -2},
        {"t", "A123", -77, -77},  // failure set by the test
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.wantCode);
        // A code of 0 leaves the sample to fail by itself, on the missing text or the empty
        // signer. Only the last row forces the failure.
        s.setFail(c.failCode, c.failCode ? "refused by test" : nullptr);
        FakeRequest req(c.requestText);
        // Non-null placeholders show that a failed CASign sets all three outputs to null, so a
        // caller has nothing to free.
        char *msg = (char*)"x", *sig = (char*)"x", *seq = (char*)"x";
        EXPECT_FALSE(plugin->CASign(c.signer, "k", "KIND", &req, &msg, &sig, &seq));
        EXPECT_EQ(nullptr, msg);
        EXPECT_EQ(nullptr, sig);
        EXPECT_EQ(nullptr, seq);
        CString text;
        int code = 0;
        EXPECT_TRUE(plugin->GetLastError(&text, &code));
        EXPECT_EQ(c.wantCode, code);
        EXPECT_FALSE(text.IsEmpty());
    }
    // All three signings failed after the reset, so there is no last text, and -1 tells that apart
    // from an empty one.
    EXPECT_EQ(-1, s.lastText(nullptr, 0));
}

TEST_F(CAPluginTest, SampleAnswersOnlyIUnknown) {
    void* p = nullptr;
    EXPECT_EQ(S_OK, plugin->QueryInterface(IID_IUnknown, &p));
    EXPECT_EQ(static_cast<IUnknown*>(plugin), p);
    // QueryInterface added a reference; dropping it leaves the fixture's own.
    EXPECT_EQ(1u, plugin->Release());
    EXPECT_EQ(E_NOINTERFACE, plugin->QueryInterface(ParseGuid("11111111-2222-3333-4444-555555555555"), &p));
    // p still held the pointer from the first query, so null shows that a refused interface clears
    // the output.
    EXPECT_EQ(nullptr, p);
    CString info;
    EXPECT_TRUE(plugin->GetCertInfo("A123", &info));
    EXPECT_GE(info.Find("A123"), 0);
}

TEST(CAPluginFaults, TheFaultyPluginsFailAsNamed) {
    HMODULE zero = LoadLibraryA(PluginPath(QV_CA_PREFIX "CAReturnsZero" QV_CA_SUFFIX).c_str());
    ASSERT_NE(nullptr, zero);
    auto getZero = Proc<PFN_GetCAPlugin>(zero, QV_CA_PLUGIN_ENTRY);
    ASSERT_NE(nullptr, getZero);
    // The marker is never dereferenced. It shows that this plug-in returns false without touching
    // the output, so the pointer means nothing after a false result.
    ICAPlugin* p = reinterpret_cast<ICAPlugin*>(0x1);
    EXPECT_FALSE(getZero(&p));
    EXPECT_EQ(reinterpret_cast<ICAPlugin*>(0x1), p);
    FreeLibrary(zero);

    HMODULE none = LoadLibraryA(PluginPath(QV_CA_PREFIX "CANoEntry" QV_CA_SUFFIX).c_str());
    ASSERT_NE(nullptr, none);
    // The library itself loads; only the lookup of the entry point fails.
    EXPECT_EQ(nullptr, GetProcAddress(none, QV_CA_PLUGIN_ENTRY));
    FreeLibrary(none);

    HMODULE thr = LoadLibraryA(PluginPath(QV_CA_PREFIX "CAThrows" QV_CA_SUFFIX).c_str());
    ASSERT_NE(nullptr, thr);
    auto getThr = Proc<PFN_GetCAPlugin>(thr, QV_CA_PLUGIN_ENTRY);
    ASSERT_NE(nullptr, getThr);
    ASSERT_TRUE(getThr(&p));
    FakeRequest req("t");
    char *msg = nullptr, *sig = nullptr, *seq = nullptr;
    // The exception leaves the plug-in and reaches the caller, so whoever calls CASign must be
    // ready to catch it.
    EXPECT_ANY_THROW(p->CASign("A", "k", "K", &req, &msg, &sig, &seq));
    // The object outlives its own exception and still has to be released.
    EXPECT_EQ(0u, p->Release());
}

}  // namespace
