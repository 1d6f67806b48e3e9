// A trading system's configuration as the host reads it: broker and
// branches, per-market settings, URLs, server information and two sections
// kept as XML for look-up by name. Integers are 32-bit.
#pragma once

#include <cstddef>

#include "QVPlatform.h"

#pragma pack(push, 1)

// The broker, or one branch. Texts NUL-terminated within their width.
struct QVP_BROKER_INFO {
    char szID[32];    // at most 31 characters
    char szName[256]; // at most 255 characters
    char szType[9];   // branches only, at most 8 characters
};
static_assert(sizeof(QVP_BROKER_INFO) == 297);
static_assert(offsetof(QVP_BROKER_INFO, szID) == 0);
static_assert(offsetof(QVP_BROKER_INFO, szName) == 32);
static_assert(offsetof(QVP_BROKER_INFO, szType) == 288);

struct QVP_STOCK_CONFIG {
    int nOrderConfirm;
    int nCreditType;
    int nPreOrder;
    int nShowPwd;
};
static_assert(sizeof(QVP_STOCK_CONFIG) == 16);

struct QVP_FUTURE_CONFIG {
    int nOrderConfirm;
    int nPreOrder;
    int nShowPwd;
};
static_assert(sizeof(QVP_FUTURE_CONFIG) == 12);

struct QVP_OPTION_CONFIG {
    int nOrderConfirm;
    int nPreOrder;
    int nAutoOffset;
    int nShowPwd;
};
static_assert(sizeof(QVP_OPTION_CONFIG) == 16);

struct QVP_HK_CONFIG {
    int nOrderConfirm;
    int nPreOrder;
    int nMarketPrice;
    int nShowPwd;
};
static_assert(sizeof(QVP_HK_CONFIG) == 16);

// nType (0 to 3) is set by the caller and picks the text.
struct QVP_URL_INFO {
    int nType;
    char szURL[2049];
};
static_assert(sizeof(QVP_URL_INFO) == 2053);
static_assert(offsetof(QVP_URL_INFO, szURL) == 4);

// The server-information text split at its first '/'.
struct QVP_SERVER_INFO {
    char szPart1[32];
    char szPart2[32];
};
static_assert(sizeof(QVP_SERVER_INFO) == 64);
static_assert(offsetof(QVP_SERVER_INFO, szPart2) == 32);

#pragma pack(pop)

// Getters that copy a record do nothing for a null pointer.
struct ITSConfig : public IUnknown {
    virtual int STDMETHODCALLTYPE GetLoginType() = 0;
    virtual void STDMETHODCALLTYPE GetBrokerInfo(QVP_BROKER_INFO* info) = 0;
    // Copies text nType when it is not empty; otherwise leaves the record alone.
    virtual void STDMETHODCALLTYPE GetURL(QVP_URL_INFO* info) = 0;
    virtual int STDMETHODCALLTYPE GetBranchCount() = 0;
    virtual BOOL STDMETHODCALLTYPE GetBranch(int index, QVP_BROKER_INFO* info) = 0;
    virtual void STDMETHODCALLTYPE GetStockConfig(QVP_STOCK_CONFIG* config) = 0;
    virtual void STDMETHODCALLTYPE GetFutureConfig(QVP_FUTURE_CONFIG* config) = 0;
    virtual void STDMETHODCALLTYPE GetOptionConfig(QVP_OPTION_CONFIG* config) = 0;
    virtual void STDMETHODCALLTYPE GetHKConfig(QVP_HK_CONFIG* config) = 0;
    // The XML of the element at path name inside the section, as a new BSTR
    // the caller frees with SysFreeString; *value untouched when not found.
    virtual void STDMETHODCALLTYPE GetTSInitData(const char* name, BSTR* value) = 0;
    virtual void STDMETHODCALLTYPE GetExtraInfo(const char* name, BSTR* value) = 0;
    virtual void STDMETHODCALLTYPE GetServerInfo(QVP_SERVER_INFO* info) = 0;
    virtual int STDMETHODCALLTYPE GetSupportZRUS() = 0;
};
QV_DEFINE_IID(ITSConfig, "93ee4e76-21c4-40fc-9378-1ed72e3bb756");
