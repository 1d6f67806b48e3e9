// A trading system's configuration, parsed once from the configuration XML
// and the server-information text when the host first asks for it, then
// read-only (any thread may read it).
#pragma once

#include <vector>

#include "ITSConfig.h"
#include "core/model/XmlDoc.h"
#include "platform/afx/afx.h"
#include "platform/com/com.h"

class CTSConfig : public CComObjectRootEx<CComMultiThreadModel>, public ITSConfig {
public:
    BEGIN_COM_MAP(CTSConfig)
    COM_INTERFACE_ENTRY(ITSConfig)
    END_COM_MAP()

    CTSConfig();

    // (configuration XML, server-information text, service mask: 1 stock,
    // 2 futures, 4 options, 0x10 foreign stock). FALSE only for an empty or
    // unreadable text or one without a Config element.
    BOOL Init(const char* configXml, const char* serverInfo, int serviceMask);

    int STDMETHODCALLTYPE GetLoginType() override;
    void STDMETHODCALLTYPE GetBrokerInfo(QVP_BROKER_INFO* info) override;
    void STDMETHODCALLTYPE GetURL(QVP_URL_INFO* info) override;
    int STDMETHODCALLTYPE GetBranchCount() override;
    BOOL STDMETHODCALLTYPE GetBranch(int index, QVP_BROKER_INFO* info) override;
    void STDMETHODCALLTYPE GetStockConfig(QVP_STOCK_CONFIG* config) override;
    void STDMETHODCALLTYPE GetFutureConfig(QVP_FUTURE_CONFIG* config) override;
    void STDMETHODCALLTYPE GetOptionConfig(QVP_OPTION_CONFIG* config) override;
    void STDMETHODCALLTYPE GetHKConfig(QVP_HK_CONFIG* config) override;
    void STDMETHODCALLTYPE GetTSInitData(const char* name, BSTR* value) override;
    void STDMETHODCALLTYPE GetExtraInfo(const char* name, BSTR* value) override;
    void STDMETHODCALLTYPE GetServerInfo(QVP_SERVER_INFO* info) override;
    int STDMETHODCALLTYPE GetSupportZRUS() override;

private:
    enum { kTextSize = 2049 };

    void ParseBrokerInfo(const QvXmlNode& root);
    // FALSE when the ID is missing (the rest is then not read).
    BOOL ParseBrokerNode(const QvXmlNode& node, QVP_BROKER_INFO& info, bool withType);
    void ParseGroupDoc(const QvXmlNode& root);
    void ParseBranchInfo(const QvXmlNode& root);
    void ParseStockConfig(const QvXmlNode& root);
    void ParseFutureConfig(const QvXmlNode& root);
    void ParseOptionConfig(const QvXmlNode& root);
    void ParseHKConfig(const QvXmlNode& root);
    void ParseServerInfo(const char* serverInfo);
    // Looks name up in a kept section; the log names the operation.
    void LookUp(const CString& section, const char* root, const char* op, const char* name, BSTR* value);

    int m_nLoginType;
    int m_nServiceMask;
    QVP_BROKER_INFO m_broker;
    std::vector<QVP_BROKER_INFO> m_branches;
    QVP_STOCK_CONFIG m_stock;
    QVP_FUTURE_CONFIG m_future;
    QVP_OPTION_CONFIG m_option;
    QVP_HK_CONFIG m_hk;
    char m_texts[4][kTextSize];  // 0 Web, 1 GroupDoc, 2 server time, 3 the Config's Name
    CString m_strTSInitData;
    CString m_strExtra;
    QVP_SERVER_INFO m_server;
    int m_nSupportZRUS;
};
