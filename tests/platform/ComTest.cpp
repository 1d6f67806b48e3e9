// COM: per-thread initialisation, object creation through CComObject, the COM
// map's QueryInterface, reference counts and the module lock count.
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/HostKit.h"

namespace {

struct IQvPlatformThing : public IUnknown {
    virtual int STDMETHODCALLTYPE Value() = 0;
};
// One id is written with braces and the next without, so both spellings go through the macro.
QV_DEFINE_IID(IQvPlatformThing, "{4b1c2e0a-93f1-4c55-8d2e-6a7f0b3c9e11}");

struct IQvPlatformOther : public IUnknown {
    virtual int STDMETHODCALLTYPE Other() = 0;
};
QV_DEFINE_IID(IQvPlatformOther, "5d0e9c6b-2a7e-4f10-b3c1-0e8d7a6f5b42");

constexpr IID kUnknownIid = ParseGuid("9f8e7d6c-5b4a-3928-1706-f5e4d3c2b1a0");

// Counts destroyed objects across the whole suite, so SetUp resets it. It is a plain int, changed
// in FinalRelease and read by the tests once their threads have been joined.
int g_finalReleases = 0;
// What FinalConstruct will return; a test sets it to a failure to make creation stop at that late
// stage.
HRESULT g_finalConstructResult = S_OK;

// Has two interfaces that both derive from IUnknown, which gives the object two IUnknown bases.
// That makes the identity check on IUnknown meaningful.
class CPlatformThing : public CComObjectRootEx<CComMultiThreadModel>,
                       public IQvPlatformThing,
                       public IQvPlatformOther {
public:
    BEGIN_COM_MAP(CPlatformThing)
    COM_INTERFACE_ENTRY(IQvPlatformThing)
    COM_INTERFACE_ENTRY(IQvPlatformOther)
    END_COM_MAP()

    HRESULT FinalConstruct() { return g_finalConstructResult; }
    // Takes the object's lock, as result classes do when they free their records;
    // this must hold up also when the lock never came up.
    void FinalRelease() {
        Lock();
        ++g_finalReleases;
        Unlock();
    }
    int STDMETHODCALLTYPE Value() override { return 42; }
    int STDMETHODCALLTYPE Other() override { return 7; }
};
using Thing = CComObject<CPlatformThing>;

class ComTest : public qvhost::HostTest {
protected:
    void SetUp() override {
        qvhost::HostTest::SetUp();
        g_finalReleases = 0;
        g_finalConstructResult = S_OK;
    }
    // The failure hooks are global, so they are disarmed even if a test stopped before using them
    // up.
    void TearDown() override {
        QvFailNextComAllocations(0);
        QvFailNextCriticalSectionInits(0);
        qvhost::HostTest::TearDown();
    }
};

TEST_F(ComTest, GuidTextParsesWithOrWithoutBraces) {
    constexpr GUID a = ParseGuid("{4b1c2e0a-93f1-4c55-8d2e-6a7f0b3c9e11}");
    EXPECT_EQ(a.Data1, 0x4b1c2e0au);
    EXPECT_EQ(a.Data2, 0x93f1);
    EXPECT_EQ(a.Data3, 0x4c55);
    EXPECT_EQ(a.Data4[0], 0x8d);
    EXPECT_EQ(a.Data4[7], 0x11);
    // The macro and a direct parse of the same text must give equal ids.
    EXPECT_TRUE(a == QV_IIDOF(IQvPlatformThing));
    EXPECT_TRUE(IsEqualIID(IID_IUnknown, ParseGuid("00000000-0000-0000-C000-000000000046")));
}

// One way for creation to fail: arrange sets it up, and expected is the result that has to reach
// the caller.
struct CreateFailureCase {
    const char* what;
    void (*arrange)();
    HRESULT expected;
};

TEST_F(ComTest, CreateInstanceFailuresLeaveNothingBehind) {
    const CreateFailureCase cases[] = {
        {"allocation fails", [] { QvFailNextComAllocations(1); }, E_OUTOFMEMORY},
        {"the lock cannot be initialised", [] { QvFailNextCriticalSectionInits(1); },
         HRESULT_FROM_WIN32(ERROR_NOT_ENOUGH_MEMORY)},
        {"FinalConstruct fails", [] { g_finalConstructResult = E_ABORT; }, E_ABORT},
    };
    const LONG locks = QvModuleLockCount();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        // Starts as a non-null value so that the check below proves the pointer is cleared on
        // failure, in contrast to a pointer that was simply null before.
        Thing* p = reinterpret_cast<Thing*>(0x1);
        EXPECT_EQ(Thing::CreateInstance(&p), c.expected);
        EXPECT_EQ(p, nullptr);
        EXPECT_EQ(QvModuleLockCount(), locks);
        // Unlike the two hooks, this setting does not wear off after one creation, so it is reset
        // before the next case.
        g_finalConstructResult = S_OK;
    }
    EXPECT_EQ(Thing::CreateInstance(nullptr), E_POINTER);
    // A failed lock gives error 8 wrapped as an HRESULT, 80070008, which is not E_OUTOFMEMORY,
    // 8007000E. The table above keeps the two apart.
    EXPECT_EQ(HRESULT_FROM_WIN32(ERROR_NOT_ENOUGH_MEMORY), (HRESULT)0x80070008);

    // Each hook covers only the next creation.
    QvFailNextComAllocations(1);
    Thing* p = nullptr;
    EXPECT_EQ(Thing::CreateInstance(&p), E_OUTOFMEMORY);
    ASSERT_EQ(Thing::CreateInstance(&p), S_OK);
    // A new object has a count of zero, so a lone Release would not balance. Taking a reference
    // first lets the Release bring it back to zero and destroy the object.
    p->AddRef();
    p->Release();
}

TEST_F(ComTest, CreatedObjectStartsAtZeroAndDiesAtZero) {
    const LONG locks = QvModuleLockCount();
    Thing* p = nullptr;
    ASSERT_EQ(Thing::CreateInstance(&p), S_OK);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(QvModuleLockCount(), locks + 1);  // a live object holds the module
    EXPECT_EQ(p->AddRef(), 1u);                 // the creator's reference is the first
    EXPECT_EQ(p->AddRef(), 2u);
    EXPECT_EQ(p->Release(), 1u);
    // Checked between the two releases to show that the first one, which left a reference, did not
    // destroy the object early.
    EXPECT_EQ(g_finalReleases, 0);
    EXPECT_EQ(p->Release(), 0u);
    EXPECT_EQ(g_finalReleases, 1);
    EXPECT_EQ(QvModuleLockCount(), locks);
}

TEST_F(ComTest, QueryInterfaceAnswersTheMapAndIUnknownOnly) {
    Thing* p = nullptr;
    ASSERT_EQ(Thing::CreateInstance(&p), S_OK);
    // This reference keeps the object alive through the loop, and is why the Release of each
    // queried pointer there returns 1.
    p->AddRef();

    struct Case {
        const char* what;
        IID iid;
        HRESULT hr;
    };
    const Case cases[] = {
        {"IUnknown", IID_IUnknown, S_OK},
        {"first interface", IID_IQvPlatformThing, S_OK},
        {"second interface", IID_IQvPlatformOther, S_OK},
        {"unknown", kUnknownIid, E_NOINTERFACE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        void* out = reinterpret_cast<void*>(0x1);
        EXPECT_EQ(p->QueryInterface(c.iid, &out), c.hr);
        if (SUCCEEDED(c.hr)) {
            ASSERT_NE(out, nullptr);
            // Each success added a reference.
            EXPECT_EQ(static_cast<IUnknown*>(out)->Release(), 1u);
        } else {
            EXPECT_EQ(out, nullptr);
        }
    }
    EXPECT_EQ(p->QueryInterface(IID_IUnknown, nullptr), E_POINTER);

    // The interfaces reach the same object; IUnknown is one identity.
    void* thing = nullptr;
    void* other = nullptr;
    void* unk1 = nullptr;
    void* unk2 = nullptr;
    p->QueryInterface(IID_IQvPlatformThing, &thing);
    p->QueryInterface(IID_IQvPlatformOther, &other);
    // The two queries start from different bases. COM requires the same IUnknown pointer from
    // both, since callers compare it to decide whether two interfaces belong to one object.
    static_cast<IQvPlatformOther*>(other)->QueryInterface(IID_IUnknown, &unk1);
    static_cast<IQvPlatformThing*>(thing)->QueryInterface(IID_IUnknown, &unk2);
    EXPECT_EQ(unk1, unk2);
    EXPECT_EQ(static_cast<IQvPlatformThing*>(thing)->Value(), 42);
    EXPECT_EQ(static_cast<IQvPlatformOther*>(other)->Other(), 7);
    // The four queries added one reference each; after this loop the one taken at the start is
    // left, and its release returns 0.
    for (void* q : {thing, other, unk1, unk2}) static_cast<IUnknown*>(q)->Release();
    EXPECT_EQ(p->Release(), 0u);
    EXPECT_EQ(g_finalReleases, 1);
}

TEST_F(ComTest, ModuleLockCountsExplicitLocks) {
    const LONG locks = QvModuleLockCount();
    EXPECT_EQ(QvModuleLock(), locks + 1);
    EXPECT_EQ(QvModuleUnlock(), locks);
}

// Runs on a fresh thread so the fixture's own initialisation does not count.
TEST(ComInitialisation, IsCountedPerThreadAsOnTheRealPlatform) {
    std::vector<HRESULT> r;
    // Each flag starts as the opposite of what is expected, so one that was not set on the thread
    // fails its check.
    BOOL before = TRUE, during = FALSE, afterOne = FALSE, afterAll = TRUE, otherThread = TRUE;
    std::thread([&] {
        before = QvIsComInitialized();
        r.push_back(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        r.push_back(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
        // The refused call does not count, so two CoUninitialize calls are enough to balance the
        // two that succeeded, S_FALSE included.
        r.push_back(CoInitializeEx(nullptr, COINIT_MULTITHREADED));  // another mode: refused
        during = QvIsComInitialized();
        // Asked from a nested thread while this one is initialised, to show that the state is not
        // shared by the process.
        std::thread([&] { otherThread = QvIsComInitialized(); }).join();
        CoUninitialize();
        afterOne = QvIsComInitialized();
        CoUninitialize();
        afterAll = QvIsComInitialized();
        CoUninitialize();  // one too many: harmless
        // Returns S_OK like a first call, so the surplus CoUninitialize did not push the count
        // below zero.
        r.push_back(CoInitialize(nullptr));
        CoUninitialize();
    }).join();
    EXPECT_FALSE(before);
    EXPECT_EQ(r, (std::vector<HRESULT>{S_OK, S_FALSE, RPC_E_CHANGED_MODE, S_OK}));
    EXPECT_TRUE(during);
    EXPECT_FALSE(otherThread);
    EXPECT_TRUE(afterOne);
    EXPECT_FALSE(afterAll);
}

class ComConcurrencyTest : public ComTest {};

TEST_F(ComConcurrencyTest, ReferencesFromManyThreadsBalance) {
    Thing* p = nullptr;
    ASSERT_EQ(Thing::CreateInstance(&p), S_OK);
    // Held for the whole test so that the count cannot reach zero while the threads add and
    // release theirs.
    p->AddRef();
    std::vector<std::thread> ts;
    for (int t = 0; t < 4; ++t)
        ts.emplace_back([p] {
            for (int i = 0; i < 10000; ++i) {
                void* q = nullptr;
                if (p->QueryInterface(IID_IQvPlatformOther, &q) == S_OK) static_cast<IUnknown*>(q)->Release();
                p->AddRef();
                p->Release();
            }
        });
    for (auto& t : ts) t.join();
    // The join comes first, so nothing else touches the object or the counter any more. The
    // Release that follows returns 0 only if the 4 x 10000 rounds, with two pairs in each,
    // cancelled out exactly.
    EXPECT_EQ(g_finalReleases, 0);
    EXPECT_EQ(p->Release(), 0u);
    EXPECT_EQ(g_finalReleases, 1);
}

}  // namespace
