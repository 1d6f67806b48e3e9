// The CA plug-in contract. A plug-in is a shared library in the "CADLL" folder
// beside QVProxy2 that exports "GetCAPlugin" (C linkage): it writes an
// ICAPlugin pointer through its argument and returns non-zero, or returns 0.
//
// ICAPlugin has no IID; QueryInterface answers only IUnknown. QVProxy2 calls
// only CASign (fifth slot) and GetLastError (eighth slot). Texts crossing
// CASign are arrays from new[]: the receiver frees them with delete[] (the
// request frees message, signature and seqNo; the plug-in frees what
// ITSRequest::GetCASignString hands it).
#pragma once

#include "QVPlatform.h"

struct ITSRequest;

struct ICAPlugin : public IUnknown {
    // Slot 4: prepares the plug-in for one certificate setting (CAInfo's
    // szCLSID and szInitParam).
    virtual BOOL InitCA(const char* clsid, const char* initParam) = 0;
    // Slot 5: signs the request's text for the signer; hands out three new texts.
    virtual BOOL CASign(const char* signerID, const char* signerKey, const char* caKind, ITSRequest* request,
                        char** message, char** signature, char** seqNo) = 0;
    // Slot 6: checks a signature made by CASign.
    virtual BOOL CAVerify(const char* message, const char* signature) = 0;
    // Slot 7: a description of the signer's certificate.
    virtual BOOL GetCertInfo(const char* signerID, CString* info) = 0;
    // Slot 8: the last error of the plug-in.
    virtual BOOL GetLastError(CString* text, int* code) = 0;
};

// The entry point every plug-in exports under this name.
extern "C" {
typedef BOOL (*PFN_GetCAPlugin)(ICAPlugin** plugin);
}
#define QV_CA_PLUGIN_ENTRY "GetCAPlugin"
