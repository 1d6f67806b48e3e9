// Host records of the login, logout and password-change requests, and the
// records the login result hands out by pointer: the trade-date record, one
// authorisation item and the data-service account block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "QVPlatform.h"

// The width of each record's last text is the host's: it is an open text,
// read up to its NUL, so the host's record must end in one. Every other text
// is read within its width, never past it.

struct QVP_LOGIN_INFO {
    int bTS;              // 0x000 not 0: trading-system form (1, 6); 0: platform form (1, 3)
    int nType;            // 0x004 P0; 1 or 2 put "szBID-" before P2
    char szBID[32];       // 0x008 branch, required when nType is 1 or 2
    char szID[256];       // 0x028 P1, required
    char szP2[256];       // 0x128
    char szP3[256];       // 0x228
    char szP6[512];       // 0x328
    int nP4;              // 0x528
    int nP5;              // 0x52C
    int nEx0;             // 0x530 Ex0: 1 when not 0
    BYTE byReserved[4];   // 0x534
    char szP7[256];       // 0x538
    char szP8[256];       // 0x638
    char szP9[];          // 0x738 open text, read up to its NUL
};
static_assert(offsetof(QVP_LOGIN_INFO, bTS) == 0x000);
static_assert(offsetof(QVP_LOGIN_INFO, nType) == 0x004);
static_assert(offsetof(QVP_LOGIN_INFO, szBID) == 0x008);
static_assert(offsetof(QVP_LOGIN_INFO, szID) == 0x028);
static_assert(offsetof(QVP_LOGIN_INFO, szP2) == 0x128);
static_assert(offsetof(QVP_LOGIN_INFO, szP3) == 0x228);
static_assert(offsetof(QVP_LOGIN_INFO, szP6) == 0x328);
static_assert(offsetof(QVP_LOGIN_INFO, nP4) == 0x528);
static_assert(offsetof(QVP_LOGIN_INFO, nP5) == 0x52C);
static_assert(offsetof(QVP_LOGIN_INFO, nEx0) == 0x530);
static_assert(offsetof(QVP_LOGIN_INFO, byReserved) == 0x534);
static_assert(offsetof(QVP_LOGIN_INFO, szP7) == 0x538);
static_assert(offsetof(QVP_LOGIN_INFO, szP8) == 0x638);
static_assert(offsetof(QVP_LOGIN_INFO, szP9) == 0x738);
static_assert(sizeof(QVP_LOGIN_INFO) == 0x738);

struct QVP_LOGOUT_INFO {
    int bTS;         // 0x000 not 0: (1, 7) with two parameters; 0: (1, 4) with three
    int nType;       // 0x004 P0; 1 or 2 put "szBID-" before P1
    char szBID[32];  // 0x008
    char szID[256];  // 0x028 P1, required
    char szP2[];     // 0x128 P2 of the platform form; open text, read up to its NUL
};
static_assert(offsetof(QVP_LOGOUT_INFO, bTS) == 0x000);
static_assert(offsetof(QVP_LOGOUT_INFO, nType) == 0x004);
static_assert(offsetof(QVP_LOGOUT_INFO, szBID) == 0x008);
static_assert(offsetof(QVP_LOGOUT_INFO, szID) == 0x028);
static_assert(offsetof(QVP_LOGOUT_INFO, szP2) == 0x128);
static_assert(sizeof(QVP_LOGOUT_INFO) == 0x128);

// No form field: its texts lie 4 bytes lower than the other two records'.
struct QVP_CHANGEPWD_INFO {
    int nType;       // 0x000 P0; 1 or 2 put "szBID-" before P1
    char szBID[32];  // 0x004
    char szID[256];  // 0x024 P1, required
    char szP2[256];  // 0x124
    char szP3[];     // 0x224 open text, read up to its NUL
};
static_assert(offsetof(QVP_CHANGEPWD_INFO, nType) == 0x000);
static_assert(offsetof(QVP_CHANGEPWD_INFO, szBID) == 0x004);
static_assert(offsetof(QVP_CHANGEPWD_INFO, szID) == 0x024);
static_assert(offsetof(QVP_CHANGEPWD_INFO, szP2) == 0x124);
static_assert(offsetof(QVP_CHANGEPWD_INFO, szP3) == 0x224);
static_assert(sizeof(QVP_CHANGEPWD_INFO) == 0x224);

// One trading service's trade dates (32 bytes).
struct QVP_TDATE_REC {
    int nTDate;         // 0  YYYYMMDD
    int nState;         // 4
    int64_t tTimeNext;  // 8  seconds since 1970-01-01 00:00:00 UTC
    int nTDateNext;     // 16
    int nStateNext;     // 20
    int nTDateLast;     // 24
    int nKind;          // 28 1 stock, 2 futures, 3 Hong Kong
};
static_assert(sizeof(QVP_TDATE_REC) == 32);
static_assert(offsetof(QVP_TDATE_REC, nTDate) == 0);
static_assert(offsetof(QVP_TDATE_REC, nState) == 4);
static_assert(offsetof(QVP_TDATE_REC, tTimeNext) == 8);
static_assert(offsetof(QVP_TDATE_REC, nTDateNext) == 16);
static_assert(offsetof(QVP_TDATE_REC, nStateNext) == 20);
static_assert(offsetof(QVP_TDATE_REC, nTDateLast) == 24);
static_assert(offsetof(QVP_TDATE_REC, nKind) == 28);

// One exchange, news or application authorisation of the login (420 bytes);
// the login result names it CResultLogin::AuthItem.
struct AuthItem {
    char szID[65];          // 0x000
    char szStartDate[13];   // 0x041
    char szEndDate[13];     // 0x04E
    BYTE byReserved;        // 0x05B
    int bValid;             // 0x05C 1 when Valid starts with an upper-case Y
    char szSubstitute[65];  // 0x060
    char szExchTitle[129];  // 0x0A1
    char szRealExch[65];    // 0x122
    char szUS_RT_SIGN[65];  // 0x163
};
static_assert(sizeof(AuthItem) == 420);
static_assert(offsetof(AuthItem, szID) == 0x000);
static_assert(offsetof(AuthItem, szStartDate) == 0x041);
static_assert(offsetof(AuthItem, szEndDate) == 0x04E);
static_assert(offsetof(AuthItem, byReserved) == 0x05B);
static_assert(offsetof(AuthItem, bValid) == 0x05C);
static_assert(offsetof(AuthItem, szSubstitute) == 0x060);
static_assert(offsetof(AuthItem, szExchTitle) == 0x0A1);
static_assert(offsetof(AuthItem, szRealExch) == 0x122);
static_assert(offsetof(AuthItem, szUS_RT_SIGN) == 0x163);

// The data-service account of the platform-form login (8036 bytes). The two
// map places stay zero here: the maps are held beside the block and read
// through ITSResultLogin::GetHelpPathMap and GetServerV2Map.
struct NolAccInfo {
    char szExch[512];            // 0x0000
    char szNews[512];            // 0x0200
    char szApp[512];             // 0x0400
    char szLastAuthTime[32];     // 0x0600
    char szVXKey[1024];          // 0x0620
    char szSessionKey[256];      // 0x0A20
    char szHTMLServer[512];      // 0x0B20
    char szDBServer[512];        // 0x0D20
    char szRTServer[512];        // 0x0F20
    int nRTPort;                 // 0x1120
    char szRTServerPull[512];    // 0x1124
    char szDefExch[512];         // 0x1324
    char szDefExchPush[512];     // 0x1524
    char szSysMsgSeq[8];         // 0x1724
    char szUserIDFull[128];      // 0x172C
    char szServerTime[32];       // 0x17AC
    char szAutoLogoutTime[32];   // 0x17CC
    char szExchPeriod[512];      // 0x17EC
    char szExchKey[128];         // 0x19EC
    char szExchKeyTitle[128];    // 0x1A6C
    char szOfflineStart[32];     // 0x1AEC
    char szOfflineEnd[32];       // 0x1B0C
    char szOfflineDesc[1024];    // 0x1B2C
    BYTE mapHelpPath[28];        // 0x1F2C zero placeholder
    BYTE mapServerV2[28];        // 0x1F48 zero placeholder
};
static_assert(sizeof(NolAccInfo) == 8036);
static_assert(offsetof(NolAccInfo, szExch) == 0x0000);
static_assert(offsetof(NolAccInfo, szNews) == 0x0200);
static_assert(offsetof(NolAccInfo, szApp) == 0x0400);
static_assert(offsetof(NolAccInfo, szLastAuthTime) == 0x0600);
static_assert(offsetof(NolAccInfo, szVXKey) == 0x0620);
static_assert(offsetof(NolAccInfo, szSessionKey) == 0x0A20);
static_assert(offsetof(NolAccInfo, szHTMLServer) == 0x0B20);
static_assert(offsetof(NolAccInfo, szDBServer) == 0x0D20);
static_assert(offsetof(NolAccInfo, szRTServer) == 0x0F20);
static_assert(offsetof(NolAccInfo, nRTPort) == 0x1120);
static_assert(offsetof(NolAccInfo, szRTServerPull) == 0x1124);
static_assert(offsetof(NolAccInfo, szDefExch) == 0x1324);
static_assert(offsetof(NolAccInfo, szDefExchPush) == 0x1524);
static_assert(offsetof(NolAccInfo, szSysMsgSeq) == 0x1724);
static_assert(offsetof(NolAccInfo, szUserIDFull) == 0x172C);
static_assert(offsetof(NolAccInfo, szServerTime) == 0x17AC);
static_assert(offsetof(NolAccInfo, szAutoLogoutTime) == 0x17CC);
static_assert(offsetof(NolAccInfo, szExchPeriod) == 0x17EC);
static_assert(offsetof(NolAccInfo, szExchKey) == 0x19EC);
static_assert(offsetof(NolAccInfo, szExchKeyTitle) == 0x1A6C);
static_assert(offsetof(NolAccInfo, szOfflineStart) == 0x1AEC);
static_assert(offsetof(NolAccInfo, szOfflineEnd) == 0x1B0C);
static_assert(offsetof(NolAccInfo, szOfflineDesc) == 0x1B2C);
static_assert(offsetof(NolAccInfo, mapHelpPath) == 0x1F2C);
static_assert(offsetof(NolAccInfo, mapServerV2) == 0x1F48);
