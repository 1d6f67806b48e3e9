// The typed results of the CA sign check (1, 8) and the CA status check
// (1, 9). Parsed once by Init on the host's thread, read-only afterwards.
#pragma once

#include "QVPAccountServices.h"
#include "core/model/XmlDoc.h"

class CResultCASignCheck : public CComObjectRootEx<CComMultiThreadModel>, public ITSResultCASignCheck {
public:
    BEGIN_COM_MAP(CResultCASignCheck)
    COM_INTERFACE_ENTRY(ITSResultCASignCheck)
    END_COM_MAP()

    static constexpr const char* kClassName = "CResultCASignCheck";

    BOOL Init(ITSResult* result);
    // The first "/Info/Data/Row" element.
    BOOL ParseResult(const QvXmlNode& row);

    int STDMETHODCALLTYPE GetCode() override { return m_nCode; }
    const char* STDMETHODCALLTYPE GetMsg() override { return m_szMsg; }

private:
    int m_nCode = -1;
    char m_szMsg[256] = {};
};

class CResultCAStatusCheck : public CComObjectRootEx<CComMultiThreadModel>, public ITSResultCAStatusCheck {
public:
    BEGIN_COM_MAP(CResultCAStatusCheck)
    COM_INTERFACE_ENTRY(ITSResultCAStatusCheck)
    END_COM_MAP()

    static constexpr const char* kClassName = "CResultCAStatusCheck";

    BOOL Init(ITSResult* result);
    // The "/Info/Data" element: the first "CA" of each type 1 to 3.
    BOOL ParseCAInfo(const QvXmlNode& data);

    CAInfo* STDMETHODCALLTYPE GetCAInfo(int type) override;

private:
    static BOOL ParseCA(const QvXmlNode& ca, CAInfo* rec);

    CAInfo m_ca[3] = {};  // CA types 1, 2, 3
};
