// The typed result of a login, (1, 3) platform form or (1, 6) trading-system
// form: code and error, server time, identity and flags, the accounts with
// their servers, the CA settings, the authorisations, the data-service block
// with its two maps, the trade dates and three pieces of free-form XML. Built
// once by QVPResult_Login on the host's thread, then only read (GetCACount
// alone switches the CA list mode).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "ITSResultLogin.h"
#include "core/model/WordRecordMap.h"
#include "core/model/XmlDoc.h"
#include "platform/afx/afx.h"
#include "platform/com/com.h"

class CResultLogin : public CComObjectRootEx<CComMultiThreadModel>, public ITSResultLogin {
public:
    static constexpr const char* kClassName = "CResultLogin";

    using AuthItem = ::AuthItem;
    // One authorisation kind; owns its item array.
    struct AuthBlock {
        int nType = 0;  // 0 exchange, 1 news, 2 application
        int nCount = 0;
        AuthItem* pItems = nullptr;
        ~AuthBlock() { delete[] pItems; }
    };
    using CAuthBlockVector = std::vector<std::unique_ptr<AuthBlock>>;
    using CAccVector = std::vector<std::unique_ptr<AccInfo>>;
    using CCAInfoVector = std::vector<std::unique_ptr<CAInfo>>;

    BEGIN_COM_MAP(CResultLogin)
    COM_INTERFACE_ENTRY(ITSResultLogin)
    END_COM_MAP()

    CResultLogin();
    CResultLogin(const CResultLogin&) = delete;
    CResultLogin& operator=(const CResultLogin&) = delete;
    // The final clean-up, before the members go.
    void FinalRelease() { FreeTDates(); }

    BOOL Init(ITSResult* result);

    int STDMETHODCALLTYPE GetCode() override { return m_nCode; }
    int64_t STDMETHODCALLTYPE GetServerTime() override { return m_tServerTime; }
    const char* STDMETHODCALLTYPE GetErrCode() override { return m_strErrCode; }
    const char* STDMETHODCALLTYPE GetErrDesc() override { return m_strErrDesc; }
    const NolAccInfo* STDMETHODCALLTYPE GetNolAccInfo() override;
    AuthItem* STDMETHODCALLTYPE GetAuthInfo(int type, int* count) override;
    const char* STDMETHODCALLTYPE GetUID() override { return m_strUID; }
    const char* STDMETHODCALLTYPE GetDispUID() override { return m_strDispUID; }
    const char* STDMETHODCALLTYPE GetAuthKey() override { return m_strAuthKey; }
    int STDMETHODCALLTYPE GetAccountCount() override { return (int)m_accounts.size(); }
    AccInfo* STDMETHODCALLTYPE GetAccount(int index) override;
    int STDMETHODCALLTYPE GetCACount() override;
    CAInfo* STDMETHODCALLTYPE GetCAInfo(int typeOrIndex) override;
    const char* STDMETHODCALLTYPE GetF01() override { return m_strF01; }
    BSTR STDMETHODCALLTYPE GetExtra(BSTR* out) override { return CopyOut(m_strExtraXML, out); }
    BSTR STDMETHODCALLTYPE GetUserExtra(BSTR* out) override { return CopyOut(m_strUserExtraXML, out); }
    BSTR STDMETHODCALLTYPE GetTradeExtra(BSTR* out) override { return CopyOut(m_strTradeExtraXML, out); }
    const char* STDMETHODCALLTYPE GetDataXML() override { return m_strDataXML; }
    POSITION STDMETHODCALLTYPE GetTDateStartPosition() override;
    QVP_TDATE_REC* STDMETHODCALLTYPE GetNextTDate(POSITION& position, int* key) override;
    int STDMETHODCALLTYPE IsTest() override { return m_bTest; }
    const char* STDMETHODCALLTYPE GetBirthdayFlag() override { return m_strBirthdayFlag; }
    const CMapStringToString* STDMETHODCALLTYPE GetHelpPathMap() override;
    const CMapStringToString* STDMETHODCALLTYPE GetServerV2Map() override;

private:
    BOOL ParseResult(const QvXmlNode& data);
    BOOL ParseNolAccInfo(const QvXmlNode& data);
    BOOL ParseHelpWebPath(const QvXmlNode& data);
    BOOL ParseServerV2(const QvXmlNode& data);
    BOOL ParseAuthInfo(const QvXmlNode& data);
    AuthBlock* ParseAuthBlock(int type, const QvXmlNode& element, const char* itemName);
    BOOL ParseExchInfo(const QvXmlNode& item, AuthItem& record);
    BOOL ParseServerTime(const QvXmlNode& data);
    BOOL ParseTradeInfo(const QvXmlNode& data);
    AccInfo* ParseAccount(const QvXmlNode& account);
    BOOL ParseTDateGroups(const QvXmlNode& tdate);
    BOOL ParseTDate(const QvXmlNode& group);
    BOOL ParseHKTDate(const QvXmlNode& group);
    BOOL ParseService(const QvXmlNode& service, QVP_TDATE_REC& record);
    // Parses one Service into m_tdates under key; a failure logs logIndex.
    void AddTDate(const QvXmlNode& service, WORD key, int kind, int logIndex);
    BOOL ParseTradeExtra(const QvXmlNode& trade);
    BOOL ParseCAInfo(const QvXmlNode& trade);
    BOOL ParseCA(const QvXmlNode& ca, CAInfo& record);
    BOOL ParseExtra(const QvXmlNode& data);
    BOOL ParseUserExtra(const QvXmlNode& data);
    BOOL ParseOffline(const QvXmlNode& data);
    static BSTR CopyOut(const CString& text, BSTR* out);
    void FreeTDates() { m_tdates.RemoveAll(); }

    int m_bTSForm;
    int m_nCode;
    CString m_strErrCode;
    CString m_strErrDesc;
    CString m_strServerTime;
    NolAccInfo m_nolAccInfo;
    CMapStringToString m_mapHelpPath;  // beside the block: its map places stay zero
    CMapStringToString m_mapServerV2;
    CString m_strUID, m_strDispUID, m_strAuthKey;
    CString m_strF01, m_strCustomAuth, m_strPasteAuth, m_strDiverseAuth;
    CString m_strExtraXML, m_strUserExtraXML, m_strTradeExtraXML;
    CString m_strDataXML;
    int m_bTest;
    CString m_strBirthdayFlag;
    CString m_strTSID;
    CAuthBlockVector m_authBlocks;
    CAccVector m_accounts;
    CAInfo m_caBlocks[3];
    CCAInfoVector m_caList;
    int m_nCAListMode;
    int64_t m_tServerTime;
    CWordRecordMap<QVP_TDATE_REC> m_tdates;  // by service key, owned
};
