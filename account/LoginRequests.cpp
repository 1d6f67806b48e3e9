// QVPRequest_Login, QVPRequest_Logout and QVPRequest_ChangePwd: descriptor
// rows of the request frame; the hooks add the identity checks, the branch
// prefix ("szBID-") that a type of 1 or 2 asks for, and each record's last
// text, which is open (read up to its NUL, whatever the host's width).
#include "QVPLogin.h"
#include "core/model/FieldText.h"
#include "core/model/ServiceFrame.h"

namespace {

// The branch prefix, or false after logging "missing BID.".
template <class R>
bool BranchPrefix(const R& r, QvParamWriter& w, CString& prefix) {
    prefix.Empty();
    if (r.nType != 1 && r.nType != 2) return true;
    if (FieldEmpty(r.szBID)) return w.Fail("missing BID.");
    prefix = FieldText(r.szBID) + "-";
    return true;
}

bool FillLogin(const QVP_LOGIN_INFO& r, QvParamWriter& w) {
    if (FieldEmpty(r.szID)) return w.Fail("missing ID.");
    w.Text(1, FieldText(r.szID));
    CString prefix;
    if (!BranchPrefix(r, w, prefix)) return false;
    w.Text(2, prefix + FieldText(r.szP2));
    w.Text(9, r.szP9);
    return true;
}

// The identity goes after the prefix in P1 (logout and password change).
template <class R>
bool FillPrefixedID(const R& r, QvParamWriter& w) {
    if (FieldEmpty(r.szID)) return w.Fail("missing ID.");
    CString prefix;
    if (!BranchPrefix(r, w, prefix)) return false;
    w.Text(1, prefix + FieldText(r.szID));
    return true;
}

const QvParamRow kLoginRows[] = {
    QV_PARAM_INT(0, QVP_LOGIN_INFO, nType),  QV_PARAM_TEXT(3, QVP_LOGIN_INFO, szP3),
    QV_PARAM_INT(4, QVP_LOGIN_INFO, nP4),    QV_PARAM_INT(5, QVP_LOGIN_INFO, nP5),
    QV_PARAM_TEXT(6, QVP_LOGIN_INFO, szP6),  QV_PARAM_TEXT(7, QVP_LOGIN_INFO, szP7),
    QV_PARAM_TEXT(8, QVP_LOGIN_INFO, szP8),
    QV_EX_FLAG(0, QVP_LOGIN_INFO, nEx0),
};

const QvRequestSpec kLogin = {
    .name = "QVPRequest_Login",
    .cmd = 1,
    .subCmd = 3,
    .count = 10,
    .exCount = 1,
    .rows = kLoginRows,
    .rowCount = QV_ROWS(kLoginRows),
    .fill = QvFillOf<QVP_LOGIN_INFO, FillLogin>,
    .pickSubCmd = QvPickOf<QVP_LOGIN_INFO, [](const QVP_LOGIN_INFO& r) { return r.bTS != 0 ? 6 : 3; }>,
};

// The platform form sends szP2 as well.
const QvParamRow kLogoutRows[] = {QV_PARAM_INT(0, QVP_LOGOUT_INFO, nType)};

bool FillLogout(const QVP_LOGOUT_INFO& r, QvParamWriter& w) {
    if (!FillPrefixedID(r, w)) return false;
    if (r.bTS == 0) w.Text(2, r.szP2);
    return true;
}

const QvRequestSpec kLogout = {
    .name = "QVPRequest_Logout",
    .cmd = 1,
    .subCmd = 4,
    .count = 3,
    .rows = kLogoutRows,
    .rowCount = QV_ROWS(kLogoutRows),
    .fill = QvFillOf<QVP_LOGOUT_INFO, FillLogout>,
    .pickSubCmd = QvPickOf<QVP_LOGOUT_INFO, [](const QVP_LOGOUT_INFO& r) { return r.bTS != 0 ? 7 : 4; }>,
    .pickCount = QvPickOf<QVP_LOGOUT_INFO, [](const QVP_LOGOUT_INFO& r) { return r.bTS != 0 ? 2 : 3; }>,
};

const QvParamRow kChangePwdRows[] = {
    QV_PARAM_INT(0, QVP_CHANGEPWD_INFO, nType),
    QV_PARAM_TEXT(2, QVP_CHANGEPWD_INFO, szP2),
};

bool FillChangePwd(const QVP_CHANGEPWD_INFO& r, QvParamWriter& w) {
    if (!FillPrefixedID(r, w)) return false;
    w.Text(3, r.szP3);
    return true;
}

const QvRequestSpec kChangePwd = {
    .name = "QVPRequest_ChangePwd",
    .cmd = 1,
    .subCmd = 5,
    .count = 4,
    .rows = kChangePwdRows,
    .rowCount = QV_ROWS(kChangePwdRows),
    .fill = QvFillOf<QVP_CHANGEPWD_INFO, FillChangePwd>,
};

}  // namespace

int QVPRequest_Login(ITSObject* ts, ITSRequest** out, QVP_LOGIN_INFO* info) {
    return QvRunRequest(kLogin, ts, out, info);
}

int QVPRequest_Logout(ITSObject* ts, ITSRequest** out, QVP_LOGOUT_INFO* info) {
    return QvRunRequest(kLogout, ts, out, info);
}

int QVPRequest_ChangePwd(ITSObject* ts, ITSRequest** out, QVP_CHANGEPWD_INFO* info) {
    return QvRunRequest(kChangePwd, ts, out, info);
}
