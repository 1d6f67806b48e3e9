// COM subset: IUnknown, GUIDs, HRESULTs, BSTR, per-thread COM initialisation,
// and the ATL-style object templates (CComObjectRootEx, CComObject, COM maps).
//
// Contract:
//  - CComObject<T>::CreateInstance(pp): E_POINTER for a null pp; E_OUTOFMEMORY
//    when allocation fails; HRESULT_FROM_WIN32(error) when the object's lock
//    cannot be initialised; otherwise S_OK with the new object's count at 0 (the
//    creator adds the first reference). When T::FinalConstruct fails the object
//    is destroyed and its HRESULT returned.
//  - Release brings the count down atomically and destroys the object at 0,
//    after T::FinalRelease.
//  - QueryInterface answers IUnknown and each interface of T's COM map, adding a
//    reference; any other IID gives E_NOINTERFACE with *ppv set to NULL; a null
//    ppv gives E_POINTER.
//  - Every live CComObject holds one module lock; QvModuleLockCount() reads the
//    process-wide count, so tests can prove nothing leaked.
//  - BSTR is a length-prefixed, NUL-terminated char16_t string.
//  - CoInitializeEx/CoUninitialize keep a per-thread count; QvIsComInitialized()
//    tells whether the calling thread has initialised COM.
#pragma once

#include <climits>
#include <initializer_list>
#include <cstring>
#include <new>

#include "platform/win32/win32.h"

// HRESULT values.
#define S_OK ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define E_NOTIMPL ((HRESULT)0x80004001)
#define E_NOINTERFACE ((HRESULT)0x80004002)
#define E_POINTER ((HRESULT)0x80004003)
#define E_ABORT ((HRESULT)0x80004004)
#define E_FAIL ((HRESULT)0x80004005)
#define E_UNEXPECTED ((HRESULT)0x8000FFFF)
#define E_OUTOFMEMORY ((HRESULT)0x8007000E)
#define E_INVALIDARG ((HRESULT)0x80070057)
#define CO_E_NOTINITIALIZED ((HRESULT)0x800401F0)
#define RPC_E_CHANGED_MODE ((HRESULT)0x80010106)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

constexpr HRESULT HRESULT_FROM_WIN32(DWORD x) {
    return (HRESULT)(x) <= 0 ? (HRESULT)(x) : (HRESULT)(((x)&0x0000FFFFu) | 0x80070000u);
}

#define COINIT_MULTITHREADED 0x0
#define COINIT_APARTMENTTHREADED 0x2

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
typedef GUID IID;
typedef GUID CLSID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;

constexpr bool operator==(const GUID& a, const GUID& b) {
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3) return false;
    for (int i = 0; i < 8; ++i)
        if (a.Data4[i] != b.Data4[i]) return false;
    return true;
}
inline BOOL IsEqualGUID(const GUID& a, const GUID& b) { return a == b; }
#define IsEqualIID IsEqualGUID

namespace qvcom_detail {
constexpr unsigned HexDigit(char c) {
    return (c >= '0' && c <= '9')   ? unsigned(c - '0')
           : (c >= 'a' && c <= 'f') ? unsigned(c - 'a' + 10)
           : (c >= 'A' && c <= 'F') ? unsigned(c - 'A' + 10)
                                    : throw "bad hex digit in GUID";
}
constexpr unsigned long long Hex(const char* s, int n) {
    unsigned long long v = 0;
    for (int i = 0; i < n; ++i) v = (v << 4) | HexDigit(s[i]);
    return v;
}
}  // namespace qvcom_detail

// Parses the registry text "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", with or
// without braces; a malformed text fails to compile where used in a constant.
constexpr GUID ParseGuid(const char* s) {
    if (s[0] == '{') ++s;
    for (int dash : {8, 13, 18, 23})
        if (s[dash] != '-') throw "bad GUID text";
    GUID g{};
    g.Data1 = (DWORD)qvcom_detail::Hex(s, 8);
    g.Data2 = (WORD)qvcom_detail::Hex(s + 9, 4);
    g.Data3 = (WORD)qvcom_detail::Hex(s + 14, 4);
    g.Data4[0] = (BYTE)qvcom_detail::Hex(s + 19, 2);
    g.Data4[1] = (BYTE)qvcom_detail::Hex(s + 21, 2);
    for (int i = 0; i < 6; ++i) g.Data4[2 + i] = (BYTE)qvcom_detail::Hex(s + 24 + 2 * i, 2);
    return g;
}

// The IID of an interface type, given by QV_DEFINE_IID next to the interface,
// in the interface's own namespace (found there by argument-dependent lookup,
// so interfaces in any namespace work). An interface without one does not
// compile in QV_IIDOF; it never falls back to its base's IID.
template <class I>
struct QvIidTag {};
#define QV_DEFINE_IID(I, text)                                    \
    constexpr GUID QvIidLookup(QvIidTag<I>) { return ParseGuid(text); } \
    inline constexpr IID IID_##I = ParseGuid(text)
#define QV_IIDOF(I) (QvIidLookup(QvIidTag<I>{}))
template <class I>
struct QvIid {
    static constexpr GUID value = QV_IIDOF(I);
};

struct IUnknown {
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) = 0;
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG STDMETHODCALLTYPE Release() = 0;
};
QV_DEFINE_IID(IUnknown, "00000000-0000-0000-C000-000000000046");

// BSTR.
typedef WCHAR OLECHAR;
typedef OLECHAR* BSTR;
BSTR SysAllocString(const OLECHAR* text);
BSTR SysAllocStringLen(const OLECHAR* text, UINT length);
UINT SysStringLen(BSTR text);
void SysFreeString(BSTR text);

// COM initialisation, per thread.
HRESULT CoInitializeEx(LPVOID reserved, DWORD coInit);
HRESULT CoInitialize(LPVOID reserved);
void CoUninitialize(void);
BOOL QvIsComInitialized(void);

// The module lock count (live COM objects and explicit locks).
LONG QvModuleLock(void);
LONG QvModuleUnlock(void);
LONG QvModuleLockCount(void);
// Test hook: the next `count` CComObject allocations fail as out of memory.
void QvFailNextComAllocations(int count);
bool QvTakeComAllocationFailure(void);

// ATL-style threading model and object root.
struct CComMultiThreadModel {};
struct CComSingleThreadModel {};

template <class ThreadModel>
class CComObjectRootEx {
public:
    CComObjectRootEx() : m_dwRef(0), m_lockReady(false) {}
    ~CComObjectRootEx() {
        if (m_lockReady) DeleteCriticalSection(&m_cs);
    }
    CComObjectRootEx(const CComObjectRootEx&) = delete;
    CComObjectRootEx& operator=(const CComObjectRootEx&) = delete;

    // Initialises the object's lock; may fail as on the real platform.
    HRESULT _AtlInitialConstruct() {
        if (!InitializeCriticalSectionAndSpinCount(&m_cs, 0)) {
            DWORD e = GetLastError();
            return HRESULT_FROM_WIN32(e ? e : ERROR_NOT_ENOUGH_MEMORY);
        }
        m_lockReady = true;
        return S_OK;
    }
    HRESULT FinalConstruct() { return S_OK; }
    void FinalRelease() {}

    ULONG InternalAddRef() { return (ULONG)InterlockedIncrement(&m_dwRef); }
    ULONG InternalRelease() { return (ULONG)InterlockedDecrement(&m_dwRef); }
    // No-ops on an object whose lock never came up: only its destruction after a
    // failed creation (FinalRelease still runs then, as in ATL) can get there.
    void Lock() {
        if (m_lockReady) EnterCriticalSection(&m_cs);
    }
    void Unlock() {
        if (m_lockReady) LeaveCriticalSection(&m_cs);
    }

protected:
    volatile LONG m_dwRef;

private:
    CRITICAL_SECTION m_cs;
    bool m_lockReady;
};

// The COM map: declares which interfaces T answers in QueryInterface.
//   BEGIN_COM_MAP(CMyObject)
//     COM_INTERFACE_ENTRY(IMyInterface)
//   END_COM_MAP()
#define BEGIN_COM_MAP(x)                                                   \
public:                                                                    \
    HRESULT _InternalQueryInterface(REFIID qv_iid, void** qv_ppv) {        \
        if (!qv_ppv) return E_POINTER;                                     \
        *qv_ppv = nullptr;                                                 \
        IUnknown* qv_first = nullptr;

#define COM_INTERFACE_ENTRY(I)                                             \
    {                                                                      \
        I* qv_p = static_cast<I*>(this);                                   \
        if (!qv_first) qv_first = static_cast<IUnknown*>(qv_p);            \
        if (qv_iid == QV_IIDOF(I)) {                                       \
            *qv_ppv = qv_p;                                                \
            qv_p->AddRef();                                                \
            return S_OK;                                                   \
        }                                                                  \
    }

#define END_COM_MAP()                                                      \
    if (qv_first && qv_iid == QV_IIDOF(IUnknown)) {                        \
        *qv_ppv = qv_first;                                                \
        qv_first->AddRef();                                                \
        return S_OK;                                                       \
    }                                                                      \
    return E_NOINTERFACE;                                                  \
    }

template <class T>
class CComObject : public T {
public:
    CComObject() { QvModuleLock(); }
    virtual ~CComObject() {
        // Guards against re-entry if FinalRelease touches the count.
        this->m_dwRef = -(LONG)(INT32_MAX / 2);
        this->FinalRelease();
        QvModuleUnlock();
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
        return this->_InternalQueryInterface(riid, ppv);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return this->InternalAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override {
        ULONG n = this->InternalRelease();
        if (n == 0) delete this;
        return n;
    }

    static HRESULT CreateInstance(CComObject<T>** pp) {
        if (!pp) return E_POINTER;
        *pp = nullptr;
        if (QvTakeComAllocationFailure()) return E_OUTOFMEMORY;
        CComObject<T>* p = new (std::nothrow) CComObject<T>();
        if (!p) return E_OUTOFMEMORY;
        HRESULT hr = p->_AtlInitialConstruct();
        if (SUCCEEDED(hr)) hr = p->FinalConstruct();
        if (FAILED(hr)) {
            delete p;
            return hr;
        }
        *pp = p;
        return S_OK;
    }
};

