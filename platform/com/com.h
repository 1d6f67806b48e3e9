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

#ifdef _WIN32
// The real platform's COM: IUnknown, GUID, HRESULTs, BSTR and CoInitializeEx.
#include <objbase.h>
#include <oleauto.h>
#else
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
#endif  // _WIN32

// The GUID parser and QV_DEFINE_IID, shared with the hosts' header.
#include "QVPIid.h"

#ifdef _WIN32
// The platform's IUnknown is in the global namespace, where this finds it.
constexpr GUID QvIidLookup(QvIidTag<IUnknown>) { return ParseGuid("00000000-0000-0000-C000-000000000046"); }

// The layer's texts are char16_t; the platform's OLECHAR is wchar_t of the
// same width and coding.
inline BSTR SysAllocString(const char16_t* text) { return ::SysAllocString(reinterpret_cast<const OLECHAR*>(text)); }
inline BSTR SysAllocString(std::nullptr_t) { return nullptr; }
inline BSTR SysAllocStringLen(const char16_t* text, UINT length) {
    return ::SysAllocStringLen(reinterpret_cast<const OLECHAR*>(text), length);
}
inline BSTR SysAllocStringLen(std::nullptr_t, UINT length) {
    return ::SysAllocStringLen(static_cast<const OLECHAR*>(nullptr), length);
}

BOOL QvIsComInitialized(void);
#else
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
#endif  // _WIN32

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

