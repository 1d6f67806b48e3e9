/*
 * Holds the service names of the command pairs in one table per Cmd, and answers from them both
 * whether a pair is valid and what it is called. A pair is resolved in two steps: Cmd - 1 picks
 * the group in kGroups, then SubCmd - 1 picks the name in that group. Both numbers start at 1, so
 * the position of an entry is its meaning, and moving one renames commands. All the data is
 * constant, so the functions share no changing state.
 */
#include "core/model/CommandNames.h"

#include <iterator>

namespace {

// The numbers beside the names are the SubCmd values, one above the array index. An entry put in
// the middle would shift all that follow it, so new names belong at the end.
const char* const kInfoNames[] = {
    "INFO_INIT",  // 1
    "INFO_TDATE",  // 2
    "INFO_LOGINZR",  // 3
    "INFO_LOGOUTZR",  // 4
    "INFO_CHANGEPWD",  // 5
    "INFO_LOGINTS",  // 6
    "INFO_LOGOUTTS",  // 7
    "INFO_CASIGNCHECK",  // 8
    "INFO_CASTATUSCHECK",  // 9
    "INFO_ACCOUNTSTATUSHTM",  // 10
    "INFO_QUERYACCOUNTHTM",  // 11
};
// Place 51 holds an empty string to keep 52 to 61 at their numbers. The pair (2, 51) still lies
// inside the group, so IsValidRequestCmd accepts it, while RequestCmdName returns an empty text
// for it.
const char* const kStockNames[] = {
    "STOCK_NEW",  // 1
    "STOCK_MODIFY",  // 2
    "STOCK_QUERY_ORDER",  // 3
    "STOCK_QUERY_MATCH",  // 4
    "STOCK_QUERY_TRANS",  // 5
    "STOCK_POSITION",  // 6
    "STOCK_CREDIT",  // 7
    "STOCK_QUERY_HISTORDER",  // 8
    "STOCK_QUERY_HISTMATCH",  // 9
    "STOCK_MULTINEW",  // 10
    "STOCK_QUERYALL",  // 11
    "STOCK_MULTIMODIFYALL",  // 12
    "STOCK_TRANSMONEY",  // 13
    "STOCK_QUERY_ORDERDETAIL",  // 14
    "STOCK_QUERY_ORDERDETAIL2",  // 15
    "STOCK_QUERY_ORDERMATCH",  // 16
    "STOCK_QUERY_ORDERMATCH2",  // 17
    "STOCK_MYPOSITION",  // 18
    "STOCK_BANKBALANCE",  // 19
    "STOCK_QUOTA",  // 20
    "STOCK_CAVEATOR",  // 21
    "STOCK_QUERYTRADE",  // 22
    "STOCK_QUERY_MATCH2",  // 23
    "STOCK_UNGAINS",  // 24
    "STOCK_UNGAINS_DETAIL",  // 25
    "STOCK_GAINS",  // 26
    "STOCK_IAVG",  // 27
    "STOCK_IORDER",  // 28
    "STOCK_QUERY_IORDER",  // 29
    "STOCK_QUERYIALL",  // 30
    "STOCK_IEXE",  // 31
    "STOCK_ICANCEL",  // 32
    "STOCK_QUERY_HISTORDER2",  // 33
    "STOCK_QUERY_HISTORDERDETAIL",  // 34
    "STOCK_IMULTICANCEL",  // 35
    "STOCK_TRANSMONEY2",  // 36
    "STOCK_CREDIT2",  // 37
    "STOCK_CREDITLIMIT",  // 38
    "STOCK_TRANSPRESS",  // 39
    "STOCK_RTTRANS",  // 40
    "STOCK_BANKBALANCE2",  // 41
    "STOCK_QUERY_HISTMATCH2",  // 42
    "STOCK_POSITIONLIST",  // 43
    "STOCK_TRANSMONEY3",  // 44
    "STOCK_PAYMONEY",  // 45
    "STOCK_QUERY_ORDERBYTDATE",  // 46
    "STOCK_QUERY_ORDERDETAILBYTDATE",  // 47
    "STOCK_QUERY_ORDERDETAIL2BYTDATE",  // 48
    "STOCK_CAVEATORGROUP",  // 49
    "STOCK_QUERYTRADE2",  // 50
    "",  // 51
    "STOCK_RTQUOTA",  // 52
    "STOCK_QUERYMATCHSUM",  // 53
    "STOCK_SAORDERSET",  // 54
    "STOCK_SAORDERCANCEL",  // 55
    "STOCK_SAMULTICANCEL",  // 56
    "STOCK_QUERY_SAORDERDETAIL",  // 57
    "STOCK_QUERYSAALL",  // 58
    "STOCK_QUERY_SAHISTORDERDETAIL",  // 59
    "STOCK_QUERY_SAHISTORDER",  // 60
    "STOCK_ETDATE",  // 61
};
const char* const kPurchaseNames[] = {
    "PURCHASE_QUERYUNDERWRITING",  // 1
    "PURCHASE_CANCELUNDERWRITING",  // 2
    "PURCHASE_ORDERUNDERWRITING",  // 3
    "PURCHASE_LISTUNDERWRITING",  // 4
};
const char* const kFutureNames[] = {
    "FUTURE_NEW",  // 1
    "FUTURE_MODIFY",  // 2
    "FUTURE_QUERY_ORDER",  // 3
    "FUTURE_QUERY_MATCH",  // 4
    "FUTURE_QUERY_HISTORDER",  // 5
    "FUTURE_QUERY_HISTMATCH",  // 6
    "FUTURE_OI",  // 7
    "FUTURE_EQUITY",  // 8
    "FUTURE_QUERYWITHDRAW",  // 9
    "FUTURE_MULTINEW",  // 10
    "FUTURE_MULTIMODIFY",  // 11
    "FUTURE_REPORT",  // 12
    "FUTURE_WITHDRAW",  // 13
    "FUTURE_WITHDRAWCANCEL",  // 14
    "FUTURE_QUERYALL",  // 15
    "FUTURE_QUERY_ORDERDETAIL",  // 16
    "FUTURE_QUERY_ORDERDETAIL2",  // 17
    "FUTURE_QUERY_ORDERMATCH",  // 18
    "FUTURE_QUERY_ORDERMATCH2",  // 19
    "FUTURE_CLOSEDOI",  // 20
    "FUTURE_CLOSEDOIDETAIL",  // 21
    "FUTURE_HISPRIVILEGE",  // 22
    "FUTURE_MARGINPRESS",  // 23
    "FUTURE_COVERCALL",  // 24
    "FUTURE_WITHDRAWAMOUNT",  // 25
    "FUTURE_MYOI",  // 26
    "FUTURE_TRANS",  // 27
    "FUTURE_QUERYHISWITHDRAW",  // 28
    "FUTURE_WITHDRAWBANKACCOUNT",  // 29
    "FUTURE_QUERYTRADE",  // 30
    "FUTURE_QUERY_MATCH2",  // 31
    "FUTURE_IORDER",  // 32
    "FUTURE_QUERY_IORDER",  // 33
    "FUTURE_QUERYIALL",  // 34
    "FUTURE_PAYBANKACCOUNT",  // 35
    "FUTURE_QUERY_HISTORDER2",  // 36
    "FUTURE_QUERY_HISTORDERDETAIL",  // 37
    "FUTURE_IEXE",  // 38
    "FUTURE_ICANCEL",  // 39
    "FUTURE_IMULTICANCEL",  // 40
    "FUTURE_QUERY_MARGIN",  // 41
    "FUTURE_REPORT2",  // 42
    "FUTURE_OI2",  // 43
    "FUTURE_QUERY_ORDERBYTDATE",  // 44
    "FUTURE_QUERY_ORDERDETAILBYTDATE",  // 45
    "FUTURE_QUERY_ORDERDETAIL2BYTDATE",  // 46
    "FUTURE_RT_OI",  // 47
    "FUTURE_MODIFY_PRICE",  // 48
    "FUTURE_DEPOSIT",  // 49
    "FUTURE_COMORDER",  // 50
    "FUTURE_POSITIONSUM",  // 51
    "FUTURE_QT_OI",  // 52
    "FUTURE_ALL_OI",  // 53
    "FUTURE_CLOSEDPOS",  // 54
};
// Some names here are in mixed case. They are returned exactly as spelled, so a search of the log
// for them has to match that case.
const char* const kHkNames[] = {
    "HK_NEWORDER",  // 1
    "HK_MODIFYORDER",  // 2
    "HK_QUERYPREORDER",  // 3
    "HK_QUERYORDER",  // 4
    "HK_QUERYMATCH",  // 5
    "HK_QUERYTRANS",  // 6
    "HK_POSITION",  // 7
    "HK_QUERYHISTORDER",  // 8
    "HK_QUERYHISTMATCH",  // 9
    "HK_MULTINEW",  // 10
    "HK_MULTIMODIFY",  // 11
    "HK_CHANGEPREORDER",  // 12
    "HK_DELMULTIPREORDER",  // 13
    "HK_BANKID",  // 14
    "HK_WITHDRAW",  // 15
    "HK_WITHDRAWCANCEL",  // 16
    "HK_QUERYHISWITHDRAW",  // 17
    "HK_QUERYWITHDRAW",  // 18
    "HK_BankBalance",  // 19
    "HK_GetData",  // 20
    "HK_GetDataCancel",  // 21
    "HK_GetDataForceCancel",  // 22
    "HK_CancelPreOrderDel",  // 23
    "HK_QueryMergeOrder",  // 24
    "HK_MYHOLDING",  // 25
    "HK_QueryCurrencyRate",  // 26
    "HK_PAYMONEY",  // 27
    "HK_BankBalanceWithCache",  // 28
};
const char* const kMixNames[] = {
    "MIX_MULTIORDER",  // 1
    "MIX_DELMULTIORDER",  // 2
    "MIX_HKMULTIORDER",  // 3
    "MIX_HKDELMULTIORDER",  // 4
    "MIX_QUERYDATA",  // 5
    "MIX_HKQUERYDATA",  // 6
};

// The tables differ in length and a bare pointer does not know its array's size, so the count
// travels with it. The pointers stay valid because the tables have static storage.
struct CommandGroup {
    const char* const* names;
    int count;
};

// Indexed by Cmd - 1.
const CommandGroup kGroups[] = {
    {kInfoNames, (int)std::size(kInfoNames)},         {kStockNames, (int)std::size(kStockNames)},
    {kPurchaseNames, (int)std::size(kPurchaseNames)}, {kFutureNames, (int)std::size(kFutureNames)},
    {kHkNames, (int)std::size(kHkNames)},             {kMixNames, (int)std::size(kMixNames)},
};
// Must stay equal to the place of kMixNames in kGroups plus one: the two validity checks tell
// plain requests from cross-market ones by this number alone.
constexpr int kMixCmd = 6;

// The array sizes follow from their initialisers, so a name lost or added by accident would
// silently change which SubCmd values are valid. This stops the build instead. It checks the
// counts, not the order; a deliberate addition must raise the number here too.
static_assert(std::size(kInfoNames) == 11 && std::size(kStockNames) == 61 && std::size(kPurchaseNames) == 4 &&
              std::size(kFutureNames) == 54 && std::size(kHkNames) == 28 && std::size(kMixNames) == 6);

// The Cmd range is tested before kGroups is indexed, and the short circuit keeps a Cmd of 0 or 7
// from reading outside it. For example, (3, 4) passes because the third group has 4 names, and (3,
// 5) fails.
bool InGroup(int cmd, int subCmd) {
    return cmd >= 1 && cmd <= (int)std::size(kGroups) && subCmd >= 1 && subCmd <= kGroups[cmd - 1].count;
}

}  // namespace

// Accepts Cmd 1 to 5. No pair passes both this check and IsValidRequestCmdX, since they disagree
// on kMixCmd.
BOOL IsValidRequestCmd(int cmd, int subCmd) { return cmd != kMixCmd && InGroup(cmd, subCmd); }

BOOL IsValidRequestCmdX(int cmd, int subCmd) { return cmd == kMixCmd && InGroup(cmd, subCmd); }

// Covers all six groups, the cross-market one included. (3, 2) reads names[1] of the third group
// and gives "PURCHASE_CANCELUNDERWRITING"; (7, 3) gives "cmd=7 subcmd=3"; (3, 9) matches neither
// branch and leaves the name empty.
CString RequestCmdName(int cmd, int subCmd) {
    CString name;
    if (cmd < 1 || cmd > (int)std::size(kGroups))
        name.Format("cmd=%d subcmd=%d", cmd, subCmd);
    else if (InGroup(cmd, subCmd))
        name = kGroups[cmd - 1].names[subCmd - 1];
    return name;
}
