// Shared by the CA plug-ins: reference counting, the entry point's export
// attribute and new[] text copies.
#pragma once

#include <atomic>
#include <cstring>
#include <new>

#include "ICAPlugin.h"

#define QV_CA_EXPORT extern "C" __attribute__((visibility("default")))

namespace qvca {

// A new[] copy that the receiver frees with delete[].
inline char* NewText(const char* s) {
    size_t n = strlen(s);
    char* p = new (std::nothrow) char[n + 1];
    if (p) memcpy(p, s, n + 1);
    return p;
}

// IUnknown without an IID of its own: QueryInterface answers IUnknown only.
// Objects start with one reference, the one GetCAPlugin hands out.
template <class Derived>
class PluginBase : public ICAPlugin {
public:
    HRESULT QueryInterface(REFIID riid, void** ppv) override {
        if (!ppv) return E_POINTER;
        *ppv = nullptr;
        if (riid != QV_IIDOF(IUnknown)) return E_NOINTERFACE;
        AddRef();
        *ppv = static_cast<IUnknown*>(this);
        return S_OK;
    }
    ULONG AddRef() override { return ++m_ref; }
    ULONG Release() override {
        ULONG n = --m_ref;
        if (n == 0) delete static_cast<Derived*>(this);
        return n;
    }

protected:
    PluginBase() = default;
    ~PluginBase() = default;

private:
    std::atomic<ULONG> m_ref{1};
};

}  // namespace qvca
