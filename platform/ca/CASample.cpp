// The sample CA plug-in: signs by deriving a deterministic text from the
// signer and the text obtained from the request. It keeps the last signed
// text, signer ID and CA kind (never the key) for tests, through the
// CASample* functions.
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

#include "CAPluginBase.h"
#include "ITSRequest.h"

namespace {

struct SampleState {
    std::mutex mu;
    bool haveLast = false;
    std::string lastText, lastSignerID, lastCAKind;
    int failCode = 0;  // non-zero: CASign fails with this code and failText
    std::string failText;
    int seq = 0;
    int live = 0;
};

SampleState& State() {
    static SampleState* s = new SampleState;  // outlives every plug-in object
    return *s;
}

// FNV-1a over the parts, each followed by a separator byte.
std::string Signature(const char* signerID, const char* signerKey, const char* caKind, const std::string& text) {
    unsigned long long h = 1469598103934665603ull;
    auto mix = [&](const char* s) {
        for (; s && *s; ++s) h = (h ^ (unsigned char)*s) * 1099511628211ull;
        h = (h ^ 0x1Fu) * 1099511628211ull;
    };
    mix(signerID);
    mix(signerKey);
    mix(caKind);
    mix(text.c_str());
    char buf[40];
    snprintf(buf, sizeof buf, "SIG-%016llX", h);
    return buf;
}

int CopyOut(const std::string& s, char* buf, int size) {
    if (buf && size > 0) {
        size_t n = s.size() < (size_t)size - 1 ? s.size() : (size_t)size - 1;
        memcpy(buf, s.data(), n);
        buf[n] = '\0';
    }
    return (int)s.size();
}

class CSamplePlugin final : public qvca::PluginBase<CSamplePlugin> {
public:
    CSamplePlugin() {
        std::lock_guard<std::mutex> lk(State().mu);
        ++State().live;
    }
    ~CSamplePlugin() {
        std::lock_guard<std::mutex> lk(State().mu);
        --State().live;
    }

    BOOL InitCA(const char*, const char*) override { return TRUE; }

    BOOL CASign(const char* signerID, const char* signerKey, const char* caKind, ITSRequest* request, char** message,
                char** signature, char** seqNo) override {
        if (!message || !signature || !seqNo) return SetError(-1, "CASign: null out argument");
        *message = *signature = *seqNo = nullptr;
        {
            std::lock_guard<std::mutex> lk(State().mu);
            if (State().failCode) return SetErrorLocked(State().failCode, State().failText);
        }
        if (!signerID || !*signerID) return SetError(-2, "CASign: no signer");
        if (!request) return SetError(-3, "CASign: no request");
        char* raw = nullptr;
        if (!request->GetCASignString(&raw) || !raw) return SetError(-4, "CASign: nothing to sign");
        std::string text(raw);
        delete[] raw;

        std::string sig = Signature(signerID, signerKey, caKind, text);
        char seqText[16];
        {
            std::lock_guard<std::mutex> lk(State().mu);
            SampleState& st = State();
            st.haveLast = true;
            st.lastText = text;
            st.lastSignerID = signerID;
            st.lastCAKind = caKind ? caKind : "";
            snprintf(seqText, sizeof seqText, "%06d", ++st.seq);
            m_signed[text] = sig;
        }
        *message = qvca::NewText(text.c_str());
        *signature = qvca::NewText(sig.c_str());
        *seqNo = qvca::NewText(seqText);
        if (!*message || !*signature || !*seqNo) {
            delete[] *message;
            delete[] *signature;
            delete[] *seqNo;
            *message = *signature = *seqNo = nullptr;
            return SetError(-5, "CASign: out of memory");
        }
        return TRUE;
    }

    BOOL CAVerify(const char* message, const char* signature) override {
        if (!message || !signature) return FALSE;
        std::lock_guard<std::mutex> lk(State().mu);
        auto it = m_signed.find(message);
        return it != m_signed.end() && it->second == signature;
    }

    BOOL GetCertInfo(const char* signerID, CString* info) override {
        if (!signerID || !*signerID || !info) return FALSE;
        info->Format("CN=%s, O=Sample CA", signerID);
        return TRUE;
    }

    BOOL GetLastError(CString* text, int* code) override {
        std::lock_guard<std::mutex> lk(State().mu);
        if (!m_errCode) return FALSE;
        if (text) *text = m_errText.c_str();
        if (code) *code = m_errCode;
        return TRUE;
    }

private:
    BOOL SetError(int code, const std::string& text) {
        std::lock_guard<std::mutex> lk(State().mu);
        return SetErrorLocked(code, text);
    }
    BOOL SetErrorLocked(int code, const std::string& text) {
        m_errCode = code;
        m_errText = text;
        return FALSE;
    }

    int m_errCode = 0;
    std::string m_errText;
    std::map<std::string, std::string> m_signed;
};

}  // namespace

QV_CA_EXPORT BOOL GetCAPlugin(ICAPlugin** plugin) {
    if (!plugin) return FALSE;
    *plugin = new (std::nothrow) CSamplePlugin;
    return *plugin != nullptr;
}

// Test hooks. The Last* functions copy the text into buf (cut to size - 1,
// NUL-terminated) and return its full length, or -1 when nothing was signed.
QV_CA_EXPORT int CASampleLastText(char* buf, int size) {
    std::lock_guard<std::mutex> lk(State().mu);
    return State().haveLast ? CopyOut(State().lastText, buf, size) : -1;
}
QV_CA_EXPORT int CASampleLastSignerID(char* buf, int size) {
    std::lock_guard<std::mutex> lk(State().mu);
    return State().haveLast ? CopyOut(State().lastSignerID, buf, size) : -1;
}
QV_CA_EXPORT int CASampleLastCAKind(char* buf, int size) {
    std::lock_guard<std::mutex> lk(State().mu);
    return State().haveLast ? CopyOut(State().lastCAKind, buf, size) : -1;
}
// The signature CASign gives for these inputs; returns its length.
QV_CA_EXPORT int CASampleSignature(const char* signerID, const char* signerKey, const char* caKind, const char* text,
                                   char* buf, int size) {
    return CopyOut(Signature(signerID, signerKey, caKind, text ? text : ""), buf, size);
}
// code non-zero: every CASign fails, GetLastError then gives (text, code);
// code 0 signs again.
QV_CA_EXPORT void CASampleSetFail(int code, const char* text) {
    std::lock_guard<std::mutex> lk(State().mu);
    State().failCode = code;
    State().failText = text ? text : "";
}
// Forgets the last text and the failure; restarts the sequence numbers.
QV_CA_EXPORT void CASampleReset() {
    std::lock_guard<std::mutex> lk(State().mu);
    SampleState& st = State();
    st.haveLast = false;
    st.lastText.clear();
    st.lastSignerID.clear();
    st.lastCAKind.clear();
    st.failCode = 0;
    st.failText.clear();
    st.seq = 0;
}
// Plug-in objects alive now.
QV_CA_EXPORT int CASampleLiveObjects() {
    std::lock_guard<std::mutex> lk(State().mu);
    return State().live;
}
