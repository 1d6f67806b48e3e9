// Records of the trading-object library that cross this library untouched:
// the host fills or reads them, QVProxy2 only passes their pointers on.
// They hold no pointer, so their sizes and offsets are fixed on every target.
#pragma once

#include <cstddef>

#include "QVPlatform.h"

// One trading account (4224 bytes). Texts are NUL-terminated.
struct AccInfo {
    int nType;                   // 0x0000
    char szID[32];               // 0x0004
    char szKey[512];             // 0x0024
    char szDispID[256];          // 0x0224
    char szSFID[32];             // 0x0324
    char szUID[256];             // 0x0344
    char szDispUID[256];         // 0x0444
    char szMaster[2];            // 0x0544
    BYTE byReserved1[258];       // 0x0546
    int nChangePassword;         // 0x0648
    int nCredit;                 // 0x064C
    char szMsgServerIP[512];     // 0x0650
    int nMsgServerPort;          // 0x0850
    char szMsgID[128];           // 0x0854
    char szMsgKey[128];          // 0x08D4
    char szMsgServerName[256];   // 0x0954
    int nACCFlag;                // 0x0A54
    char szUID2[256];            // 0x0A58
    int nIOrder;                 // 0x0B58
    char szSSID[256];            // 0x0B5C
    int nErrCode;                // 0x0C5C
    char szErrDesc[1025];        // 0x0C60
    BYTE byReserved2[3];         // 0x1061
    int bWithdrawApply;          // 0x1064
    BYTE byReserved3[4];         // 0x1068
    int nSettleType;             // 0x106C
    int bF01;                    // 0x1070
    int bCustomAuth;             // 0x1074
    int nDiverseAuth;            // 0x1078
    int bPasteAuth;              // 0x107C
};
static_assert(sizeof(AccInfo) == 4224);
static_assert(offsetof(AccInfo, nType) == 0x0000);
static_assert(offsetof(AccInfo, szID) == 0x0004);
static_assert(offsetof(AccInfo, szKey) == 0x0024);
static_assert(offsetof(AccInfo, szDispID) == 0x0224);
static_assert(offsetof(AccInfo, szSFID) == 0x0324);
static_assert(offsetof(AccInfo, szUID) == 0x0344);
static_assert(offsetof(AccInfo, szDispUID) == 0x0444);
static_assert(offsetof(AccInfo, szMaster) == 0x0544);
static_assert(offsetof(AccInfo, byReserved1) == 0x0546);
static_assert(offsetof(AccInfo, nChangePassword) == 0x0648);
static_assert(offsetof(AccInfo, nCredit) == 0x064C);
static_assert(offsetof(AccInfo, szMsgServerIP) == 0x0650);
static_assert(offsetof(AccInfo, nMsgServerPort) == 0x0850);
static_assert(offsetof(AccInfo, szMsgID) == 0x0854);
static_assert(offsetof(AccInfo, szMsgKey) == 0x08D4);
static_assert(offsetof(AccInfo, szMsgServerName) == 0x0954);
static_assert(offsetof(AccInfo, nACCFlag) == 0x0A54);
static_assert(offsetof(AccInfo, szUID2) == 0x0A58);
static_assert(offsetof(AccInfo, nIOrder) == 0x0B58);
static_assert(offsetof(AccInfo, szSSID) == 0x0B5C);
static_assert(offsetof(AccInfo, nErrCode) == 0x0C5C);
static_assert(offsetof(AccInfo, szErrDesc) == 0x0C60);
static_assert(offsetof(AccInfo, byReserved2) == 0x1061);
static_assert(offsetof(AccInfo, bWithdrawApply) == 0x1064);
static_assert(offsetof(AccInfo, byReserved3) == 0x1068);
static_assert(offsetof(AccInfo, nSettleType) == 0x106C);
static_assert(offsetof(AccInfo, bF01) == 0x1070);
static_assert(offsetof(AccInfo, bCustomAuth) == 0x1074);
static_assert(offsetof(AccInfo, nDiverseAuth) == 0x1078);
static_assert(offsetof(AccInfo, bPasteAuth) == 0x107C);

// One CA (certificate) setting (2224 bytes). Texts are NUL-terminated.
struct CAInfo {
    int nType;                   // 0x000
    int bVerifyCA;               // 0x004
    char szCLSID[128];           // 0x008
    char szInitParam[256];       // 0x088
    char szCAID[512];            // 0x188
    char szCAKey[256];           // 0x388
    char szMessage[512];         // 0x488
    char szInitSignString[256];  // 0x688
    int nCAStatus;               // 0x788
    char szSSID[255];            // 0x78C
    char szCAKind[32];           // 0x88B
    BYTE byReserved;             // 0x8AB
    int nCAFlag;                 // 0x8AC
};
static_assert(sizeof(CAInfo) == 2224);
static_assert(offsetof(CAInfo, nType) == 0x000);
static_assert(offsetof(CAInfo, bVerifyCA) == 0x004);
static_assert(offsetof(CAInfo, szCLSID) == 0x008);
static_assert(offsetof(CAInfo, szInitParam) == 0x088);
static_assert(offsetof(CAInfo, szCAID) == 0x188);
static_assert(offsetof(CAInfo, szCAKey) == 0x388);
static_assert(offsetof(CAInfo, szMessage) == 0x488);
static_assert(offsetof(CAInfo, szInitSignString) == 0x688);
static_assert(offsetof(CAInfo, nCAStatus) == 0x788);
static_assert(offsetof(CAInfo, szSSID) == 0x78C);
static_assert(offsetof(CAInfo, szCAKind) == 0x88B);
static_assert(offsetof(CAInfo, byReserved) == 0x8AB);
static_assert(offsetof(CAInfo, nCAFlag) == 0x8AC);

// The session's login identity as the trading-object library keeps it. Its
// layout belongs to that library alone (QVProxy2 never reads a field), so this
// one is ours: a kind and the two user texts, NUL-terminated.
struct LoginInfo {
    int nType;                   // 0
    char szUID[256];             // 4
    char szDispUID[256];         // 260
    int nFlags;                  // 516
};
static_assert(sizeof(LoginInfo) == 520);
static_assert(offsetof(LoginInfo, szUID) == 4);
static_assert(offsetof(LoginInfo, szDispUID) == 260);
static_assert(offsetof(LoginInfo, nFlags) == 516);
