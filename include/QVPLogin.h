// The login, logout and password-change exports. Each gives 1 on success,
// with one reference for the caller in *out, and 0 otherwise (*out untouched).
// The last text of each record is open (QVPAccountRecords.h): it is read up to
// its NUL, so the host's record holds that text and its NUL after the fixed part.
#pragma once

#include "ITSObject.h"
#include "ITSRequest.h"
#include "ITSResultLogin.h"
#include "QVPAccountRecords.h"
#include "QVPExport.h"

QVP_EXPORT int QVPRequest_Login(ITSObject* ts, ITSRequest** out, QVP_LOGIN_INFO* info);
QVP_EXPORT int QVPRequest_Logout(ITSObject* ts, ITSRequest** out, QVP_LOGOUT_INFO* info);
QVP_EXPORT int QVPRequest_ChangePwd(ITSObject* ts, ITSRequest** out, QVP_CHANGEPWD_INFO* info);

QVP_EXPORT int QVPResult_Login(ITSResult* result, ITSResultLogin** out);
QVP_EXPORT int QVPResult_ChangePwd(ITSResult* result, ITSResultChangePwd** out);
