// A CA plug-in that loads and hands out its interface, but whose CASign
// throws; GetLastError reports a fixed error.
#include <stdexcept>

#include "CAPluginBase.h"

namespace {

class CThrowingPlugin final : public qvca::PluginBase<CThrowingPlugin> {
public:
    BOOL InitCA(const char*, const char*) override { return TRUE; }
    BOOL CASign(const char*, const char*, const char*, ITSRequest*, char**, char**, char**) override {
        throw std::runtime_error("CASign failed in the plug-in");
    }
    BOOL CAVerify(const char*, const char*) override { return FALSE; }
    BOOL GetCertInfo(const char*, CString*) override { return FALSE; }
    BOOL GetLastError(CString* text, int* code) override {
        if (text) *text = "CASign throws";
        if (code) *code = -99;
        return TRUE;
    }
};

}  // namespace

QV_CA_EXPORT BOOL GetCAPlugin(ICAPlugin** plugin) {
    if (!plugin) return FALSE;
    *plugin = new (std::nothrow) CThrowingPlugin;
    return *plugin != nullptr;
}
