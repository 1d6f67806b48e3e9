// The typed results of the login and the password change.
#pragma once

#include "ITSResult.h"
#include "QVObjRecords.h"
#include "QVPAccountIIDs.h"
#include "QVPAccountRecords.h"
#include "QVPExport.h"
#include "QVPStringMap.h"
#include "QVPlatform.h"

// Texts and records handed out belong to the object and live as long as it.
struct ITSResultLogin : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCode() = 0;
    virtual int64_t STDMETHODCALLTYPE GetServerTime() = 0;
    virtual const char* STDMETHODCALLTYPE GetErrCode() = 0;
    virtual const char* STDMETHODCALLTYPE GetErrDesc() = 0;
    // NULL for the trading-system form.
    virtual const NolAccInfo* STDMETHODCALLTYPE GetNolAccInfo() = 0;
    // The items of the block of that type (0 exchange, 1 news, 2 application);
    // NULL with *count unwritten for a null count, the trading-system form or
    // no such block.
    virtual AuthItem* STDMETHODCALLTYPE GetAuthInfo(int type, int* count) = 0;
    virtual const char* STDMETHODCALLTYPE GetUID() = 0;
    virtual const char* STDMETHODCALLTYPE GetDispUID() = 0;
    virtual const char* STDMETHODCALLTYPE GetAuthKey() = 0;
    virtual int STDMETHODCALLTYPE GetAccountCount() = 0;
    virtual AccInfo* STDMETHODCALLTYPE GetAccount(int index) = 0;
    // Also switches GetCAInfo from CA types to list indexes for good.
    virtual int STDMETHODCALLTYPE GetCACount() = 0;
    virtual CAInfo* STDMETHODCALLTYPE GetCAInfo(int typeOrIndex) = 0;
    virtual const char* STDMETHODCALLTYPE GetF01() = 0;
    // A new copy, also stored in *out, that the caller frees with
    // SysFreeString. A null out gives NULL and allocates nothing.
    virtual BSTR STDMETHODCALLTYPE GetExtra(BSTR* out) = 0;
    virtual BSTR STDMETHODCALLTYPE GetUserExtra(BSTR* out) = 0;
    virtual BSTR STDMETHODCALLTYPE GetTradeExtra(BSTR* out) = 0;
    virtual const char* STDMETHODCALLTYPE GetDataXML() = 0;
    // NULL when there are no trade dates.
    virtual POSITION STDMETHODCALLTYPE GetTDateStartPosition() = 0;
    // The record at position, its key in *key (when key is not null), and
    // position moved on (NULL after the last). A null or stale position gives
    // NULL and writes nothing.
    virtual QVP_TDATE_REC* STDMETHODCALLTYPE GetNextTDate(POSITION& position, int* key) = 0;
    virtual int STDMETHODCALLTYPE IsTest() = 0;
    virtual const char* STDMETHODCALLTYPE GetBirthdayFlag() = 0;
    // The two maps of the data-service block (help paths by application ID,
    // V2 servers by name); NULL for the trading-system form.
    virtual const CMapStringToString* STDMETHODCALLTYPE GetHelpPathMap() = 0;
    virtual const CMapStringToString* STDMETHODCALLTYPE GetServerV2Map() = 0;
};
QV_DEFINE_IID(ITSResultLogin, QVP_IID_ITSResultLogin);

struct ITSResultChangePwd : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCode() = 0;
    virtual const char* STDMETHODCALLTYPE GetErrCode() = 0;
    virtual const char* STDMETHODCALLTYPE GetErrDesc() = 0;
};
QV_DEFINE_IID(ITSResultChangePwd, QVP_IID_ITSResultChangePwd);
