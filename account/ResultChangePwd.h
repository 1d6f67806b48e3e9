// The typed result of a password change (1, 5): its code and, when refused,
// the error code and text of the answer's Info/Data element.
#pragma once

#include "ITSResultLogin.h"
#include "core/model/XmlDoc.h"
#include "platform/afx/afx.h"
#include "platform/com/com.h"

class CResultChangePwd : public CComObjectRootEx<CComMultiThreadModel>, public ITSResultChangePwd {
public:
    static constexpr const char* kClassName = "CResultChangePwd";

    BEGIN_COM_MAP(CResultChangePwd)
    COM_INTERFACE_ENTRY(ITSResultChangePwd)
    END_COM_MAP()

    // Run once, by QVPResult_ChangePwd, on the caller's thread.
    BOOL Init(ITSResult* result);

    int STDMETHODCALLTYPE GetCode() override { return m_nCode; }
    const char* STDMETHODCALLTYPE GetErrCode() override { return m_strErrCode; }
    const char* STDMETHODCALLTYPE GetErrDesc() override { return m_strErrDesc; }

private:
    BOOL ParseResult(const QvXmlNode& data);

    int m_nCode = 1;
    CString m_strErrCode;
    CString m_strErrDesc;
};
