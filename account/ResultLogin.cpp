// CResultLogin: the login answer's parser and getters, and QVPResult_Login.
#include "account/ResultLogin.h"

#include <cstring>

#include "QVPLogin.h"
#include "account/CAFields.h"
#include "core/frame/Log.h"
#include "core/frame/QVProxy2App.h"
#include "core/model/CodeMaps.h"
#include "core/model/DateParsers.h"
#include "core/model/ServiceFrame.h"
#include "core/model/TextSplit.h"
#include "platform/codepage/codepage.h"
#include "platform/time/qvtime.h"

namespace {

// The line goes through "%s" so that a percent sign in it is not taken as a format.
void LogError(const char* line) { g_Log(CQZLog::Error).Write("%s", line); }

// A text into a char[N] field, cut to N - 1 bytes on a character boundary.
template <size_t N>
void CopyCut(char (&field)[N], const char* text) {
    // The length is at most N - 1, so the memset below writes at least one zero and the field is
    // terminated. For char[8], "abc" gives 3 bytes and 5 zeros, and a ten-letter ASCII text gives
    // 7 bytes and 1 zero.
    size_t n = QvAnsiCapLength(text, strlen(text), N - 1);
    memcpy(field, text, n);
    memset(field + n, 0, N - n);
}

// Ignores case, so "y" counts too. The IsTest and Valid checks do not use this and want a capital
// Y.
bool EqualsY(const CString& s) { return s.CompareNoCase("Y") == 0; }

// The XML of the child element `name` into out; false (out unchanged) when missing.
bool ChildXml(const QvXmlNode& parent, const char* name, CString& out) {
    QvXmlNode child = parent.SelectSingleNode(name);
    if (child.IsNull()) return false;
    out = child.GetXml();
    return true;
}

// Applied to accounts without an error, once their ID has been read.
const QvXmlField kAccountRows[] = {
    QV_XATTR("SFID", AccInfo, szSFID, Text),
    QV_XATTR("Master", AccInfo, szMaster, Text),
    QV_XATTR("DispID", AccInfo, szDispID, Text),
    QV_XATTR("Key", AccInfo, szKey, Text),
    QV_XATTR("MsgKey", AccInfo, szMsgKey, Text),
    QV_XATTR("ChangePassword", AccInfo, nChangePassword, Int),
    QV_XATTR("ACCFlag", AccInfo, nACCFlag, Int),
};

// Credit and IOrder are child elements while SettleType is an attribute of the account itself,
// hence the two macros.
const QvXmlField kAccountLaterRows[] = {
    QV_XNODE("Credit", AccInfo, nCredit, Int),
    QV_XNODE("IOrder", AccInfo, nIOrder, Int),
    QV_XATTR("SettleType", AccInfo, nSettleType, Int),
};

// The paths reach attributes of the MsgServer child. Its IP and Port are not listed because they
// hold lists that ParseAccount has to split first.
const QvXmlField kAccountMsgRows[] = {
    QV_XNODE("MsgServer/@MsgID", AccInfo, szMsgID, Text),
    QV_XNODE("MsgServer/@Name", AccInfo, szMsgServerName, Text),
};

// The CA texts (QvApplyCATexts) follow these.
const QvXmlField kCARows[] = {
    QV_XATTR("SSID", CAInfo, szSSID, Text),
    QV_XNODE("VerifyCA", CAInfo, bVerifyCA, FlagY),
};

// RTPort is not among the rows: ParseNolAccInfo reads it as text and stores it as a number.
const QvXmlField kNolAccRows[] = {
    QV_XNODE("Exch", NolAccInfo, szExch, Text),
    QV_XNODE("News", NolAccInfo, szNews, Text),
    QV_XNODE("App", NolAccInfo, szApp, Text),
    QV_XNODE("LastAuthTime", NolAccInfo, szLastAuthTime, Text),
    QV_XNODE("VXKey", NolAccInfo, szVXKey, Text),
    QV_XNODE("SessionKey", NolAccInfo, szSessionKey, Text),
    QV_XNODE("HTMLServer", NolAccInfo, szHTMLServer, Text),
    QV_XNODE("DBServer", NolAccInfo, szDBServer, Text),
    QV_XNODE("RTServer", NolAccInfo, szRTServer, Text),
    QV_XNODE("RTServerPull", NolAccInfo, szRTServerPull, Text),
    QV_XNODE("DefExch", NolAccInfo, szDefExch, Text),
    QV_XNODE("DefExchPush", NolAccInfo, szDefExchPush, Text),
    QV_XNODE("SysMsgSeq", NolAccInfo, szSysMsgSeq, Text),
    QV_XNODE("UserIDFull", NolAccInfo, szUserIDFull, Text),
    QV_XNODE("ServerTime", NolAccInfo, szServerTime, Text),
    QV_XNODE("AutoLogoutTime", NolAccInfo, szAutoLogoutTime, Text),
    QV_XNODE("ExchPeriod", NolAccInfo, szExchPeriod, Text),
    QV_XNODE("ExchKey", NolAccInfo, szExchKey, Text),
    QV_XNODE("ExchKeyTitle", NolAccInfo, szExchKeyTitle, Text),
};

// The paths are relative to the Offline element, not to Data.
const QvXmlField kOfflineRows[] = {
    QV_XNODE("StartTime", NolAccInfo, szOfflineStart, Text),
    QV_XNODE("EndTime", NolAccInfo, szOfflineEnd, Text),
    QV_XNODE("Desc", NolAccInfo, szOfflineDesc, Text),
};

// A missing attribute here does not drop the item, in contrast to the four that ParseExchInfo
// reads itself.
const QvXmlField kExchOptionalRows[] = {
    QV_XATTR("Substitute", AuthItem, szSubstitute, Text),
    QV_XATTR("ExchTitle", AuthItem, szExchTitle, Text),
    QV_XATTR("RealExch", AuthItem, szRealExch, Text),
    QV_XATTR("US_RT_SIGN", AuthItem, szUS_RT_SIGN, Text),
};

// One trading date to look up in the TSE group: where it is found, the key it is stored under and
// the kind written to its record.
struct TDateRow {
    uint16_t key;
    const char* xpath;
    // Becomes nKind: 1 for the Type S rows except TT 6, which gets 0, and 2 for the Type F rows.
    // The HK dates use 3.
    int kind;
};
// The key repeats the TT value of the path. Type must match as well, so a service with TT 3 but
// Type S is not picked up by any row.
const TDateRow kTDateRows[] = {
    {0, "Service[@Type='S' and @TT='0']", 1}, {1, "Service[@Type='S' and @TT='1']", 1},
    {2, "Service[@Type='S' and @TT='2']", 1}, {3, "Service[@Type='F' and @TT='3']", 2},
    {4, "Service[@Type='F' and @TT='4']", 2}, {5, "Service[@Type='S' and @TT='5']", 1},
    {6, "Service[@Type='S' and @TT='6']", 0},
};

// Each name is both the child element to read and the key of its value in m_mapServerV2.
const char* const kServerV2Names[] = {"RTDetectTime", "HTMLServerV2", "DBServerV2",      "RTServerV2",
                                      "RTServerPullV2", "RTPortV2",   "ServerGroup", "ServerGroupName"};

}  // namespace

// The code starts at 1 so that an object not yet parsed does not read as a success. The zeroed CA
// blocks have nType 0, which GetCAInfo relies on to tell that a block is empty.
CResultLogin::CResultLogin() : m_bTSForm(0), m_nCode(1), m_bTest(0), m_nCAListMode(0), m_tServerTime(0) {
    memset(&m_nolAccInfo, 0, sizeof m_nolAccInfo);
    memset(m_caBlocks, 0, sizeof m_caBlocks);
}

BOOL CResultLogin::Init(ITSResult* result) {
    // Both sub-commands that kLogin can pick are accepted: 3 for the normal form and 6 when the
    // record's bTS is set.
    if (!QvCheckResult(result, kClassName, {{1, 3}, {1, 6}})) return FALSE;
    int cmd = 0, sub = 0;
    result->GetCmd(&cmd, &sub);
    const char* tsID = result->GetTSID();
    // A null id becomes an empty text. ParseAccount uses it later, so it must be stored before
    // parsing starts.
    m_strTSID = tsID ? tsID : "";
    // Must be set before ParseResult, which skips parts of the answer by it. The getters for those
    // parts return null by the same flag.
    m_bTSForm = sub == 6 ? 1 : 0;
    QvXmlNode data;
    if (!QvLoadInfoNode(result, kClassName, "/Info/Data", data)) return FALSE;
    return ParseResult(data);
}

// Reads the code first, since it decides what else is looked for. TRUE means that the answer was
// understood, not that the login was accepted: a refusal also returns TRUE, with its error texts
// filled in.
BOOL CResultLogin::ParseResult(const QvXmlNode& data) {
    if (!GetAttrInt(data, "Code", m_nCode)) {
        LogError("CResultLogin::ParseResult() Get Code fail.");
        return FALSE;
    }
    if (m_nCode != 0) {
        g_Log(CQZLog::Trace).Write("CResultLogin::ParseResult() Code is not ZERO.");
        GetNodeText(data, "Error/ErrCode", m_strErrCode);
        GetNodeText(data, "Error/Desc", m_strErrDesc);
        // The offline texts are read on this path alone; an accepted login does not touch them
        // after the constructor has zeroed them.
        ParseOffline(data);
        // For this one code the whole Data element is kept as XML, next to the error texts.
        if (m_nCode == 17) m_strDataXML = data.GetXml();
        return TRUE;
    }
    // The TS form goes without the account information and authorisation blocks, but still needs
    // the server time and the Trade element below.
    if (!m_bTSForm) {
        ParseNolAccInfo(data);
        ParseAuthInfo(data);
    }
    // The time is required: a text that ParseDateTime15 rejects fails the whole result, even with
    // a code of 0.
    if (!ParseServerTime(data)) return FALSE;
    if (!ParseTradeInfo(data)) {
        LogError("CResultLogin::ParseResult() ParseTradeInfo fail.");
        return FALSE;
    }
    // The two extras are optional, so their return values are not checked.
    ParseExtra(data);
    ParseUserExtra(data);
    return TRUE;
}

BOOL CResultLogin::ParseServerTime(const QvXmlNode& data) {
    // Whether the node was found is not tested; the outcome rests on what ParseDateTime15 makes of
    // the stored text.
    GetNodeText(data, "ServerTime", m_strServerTime);
    return ParseDateTime15(m_strServerTime, &m_tServerTime);
}

BOOL CResultLogin::ParseNolAccInfo(const QvXmlNode& data) {
    // Clears the record up to, but not including, szOfflineStart, so the offline texts belong to
    // ParseOffline. This depends on the member order of NolAccInfo: a field placed after
    // szOfflineStart is not cleared here.
    memset(&m_nolAccInfo, 0, offsetof(NolAccInfo, szOfflineStart));
    m_mapHelpPath.RemoveAll();
    m_mapServerV2.RemoveAll();
    QvApplyXmlFields(data, &m_nolAccInfo, kNolAccRows, QV_ROWS(kNolAccRows));
    char port[64] = {0};
    // The limit of 63 keeps the last byte of the buffer for the terminating zero.
    GetNodeBuf(data, "RTPort", port, 63);
    m_nolAccInfo.nRTPort = QvAtoi(port);
    ParseHelpWebPath(data);
    ParseServerV2(data);
    return TRUE;
}

// Without HelpSite the map stays empty. The FALSE is not acted on by ParseNolAccInfo, so the login
// itself goes on.
BOOL CResultLogin::ParseHelpWebPath(const QvXmlNode& data) {
    QvXmlNode site = data.SelectSingleNode("HelpSite");
    if (site.IsNull()) {
        LogError("CResultLogin::ParseHelpWebPath() missing HelpSite node.");
        return FALSE;
    }
    QvXmlNodeList apps = site.SelectNodes("App");
    for (int i = 0; i < apps.GetLength(); ++i) {
        QvXmlNode app = apps.GetItem(i);
        CString id, help;
        // An entry needs both attributes. A repeated ID replaces the earlier help path, so the
        // last one counts.
        if (GetAttrStr(app, "ID", id) && GetAttrStr(app, "Help", help)) m_mapHelpPath.SetAt(id, help);
    }
    return TRUE;
}

BOOL CResultLogin::ParseServerV2(const QvXmlNode& data) {
    for (const char* name : kServerV2Names) {
        CString text;
        // Missing and empty elements are left out alike, so a key found in the map has a text
        // behind it.
        if (GetNodeText(data, name, text) && !text.IsEmpty()) m_mapServerV2.SetAt(name, text);
    }
    return TRUE;
}

BOOL CResultLogin::ParseAuthInfo(const QvXmlNode& data) {
    // The type numbers are the ones GetAuthInfo takes: 0 for exchanges, 1 for news and 2 for
    // applications.
    static const struct {
        const char* element;
        int type;
        const char* item;
    } kRows[] = {{"ExchAuth", 0, "Exch"}, {"NewsAuth", 1, "News"}, {"AppAuth", 2, "App"}};
    m_authBlocks.clear();
    for (const auto& row : kRows) {
        QvXmlNode element = data.SelectSingleNode(row.element);
        // No element means no block, and GetAuthInfo then returns null for that type.
        if (element.IsNull()) continue;
        if (AuthBlock* block = ParseAuthBlock(row.type, element, row.item))
            m_authBlocks.emplace_back(block);
    }
    return TRUE;
}

// Builds one block and gives up ownership on return; ParseAuthInfo puts the pointer straight into
// its owning list. The unique_ptr covers the time until then.
CResultLogin::AuthBlock* CResultLogin::ParseAuthBlock(int type, const QvXmlNode& element, const char* itemName) {
    std::unique_ptr<AuthBlock> block(new AuthBlock);
    block->nType = type;
    QvXmlNodeList items = element.SelectNodes(itemName);
    int n = items.GetLength();
    if (n <= 0) return block.release();
    // Sized for all n items and zeroed by the trailing parentheses, though fewer may be kept.
    block->pItems = new AuthItem[(size_t)n]();
    int kept = 0;
    for (int i = 0; i < n; ++i) {
        // The slot follows the kept count, not i, so there are no gaps. With five items of which
        // the third is unreadable, items 1, 2, 4 and 5 land in slots 0 to 3 and nCount is 4.
        AuthItem& slot = block->pItems[kept];
        if (ParseExchInfo(items.GetItem(i), slot))
            ++kept;
        else
            memset(&slot, 0, sizeof slot);  // reused by the next item: no half-read leftovers
    }
    block->nCount = kept;
    return block.release();
}

// ID, StartDate, EndDate and Valid are required. Returning FALSE may leave the slot partly filled,
// and ParseAuthBlock wipes it in that case.
BOOL CResultLogin::ParseExchInfo(const QvXmlNode& item, AuthItem& record) {
    char valid[32] = {0};
    if (!GetAttrBuf(item, "ID", record.szID, sizeof record.szID - 1)) return FALSE;
    if (!GetAttrBuf(item, "StartDate", record.szStartDate, sizeof record.szStartDate - 1)) return FALSE;
    if (!GetAttrBuf(item, "EndDate", record.szEndDate, sizeof record.szEndDate - 1)) return FALSE;
    if (!GetAttrBuf(item, "Valid", valid, sizeof valid - 1)) return FALSE;
    // Looks at the first character alone and minds case: "Y" and "Yes" give 1, "y" gives 0.
    record.bValid = valid[0] == 'Y' ? 1 : 0;
    QvApplyXmlFields(item, &record, kExchOptionalRows, QV_ROWS(kExchOptionalRows));
    return TRUE;
}

// Requires the Trade element and its UID; the other attributes are optional. The accounts and the
// UID are emptied first, so a failure leaves none from before.
BOOL CResultLogin::ParseTradeInfo(const QvXmlNode& data) {
    m_strUID.Empty();
    m_accounts.clear();
    QvXmlNode trade = data.SelectSingleNode("Trade");
    if (trade.IsNull()) {
        LogError("CResultLogin::ParseTradeInfo() missing Trade node.");
        return FALSE;
    }
    if (!GetAttrStr(trade, "UID", m_strUID)) {
        LogError("CResultLogin::ParseTradeInfo() missing UID attribute.");
        return FALSE;
    }
    // These attributes have to be read before the accounts, because ParseAccount copies the UID
    // and turns F01, CustomAuth, PasteAuth and DiverseAuth into flags of every account it
    // completes.
    GetAttrStr(trade, "DispUID", m_strDispUID);
    GetAttrStr(trade, "AuthKey", m_strAuthKey);
    GetAttrStr(trade, "BirthdayFlag", m_strBirthdayFlag);
    GetAttrStr(trade, "F01", m_strF01);
    GetAttrStr(trade, "CustomAuth", m_strCustomAuth);
    GetAttrStr(trade, "PasteAuth", m_strPasteAuth);
    GetAttrStr(trade, "DiverseAuth", m_strDiverseAuth);
    CString isTest;
    GetAttrStr(trade, "IsTest", isTest);
    // A test login ends here with success: its accounts, trading dates, trade extra and CA
    // elements are not read.
    if (isTest == "Y") {
        m_bTest = 1;
        return TRUE;
    }
    // Our DOM gives an empty list, never a failed selection, for no Account.
    QvXmlNodeList accounts = trade.SelectNodes("Account");
    for (int i = 0; i < accounts.GetLength(); ++i) {
        AccInfo* acc = ParseAccount(accounts.GetItem(i));
        // An account that cannot be read is dropped without failing the login, so an index into
        // m_accounts need not match the element's position.
        if (!acc) continue;
        // Done here rather than in ParseAccount so that accounts returned early with an error
        // carry the user ids too.
        CopyCut(acc->szUID, m_strUID);
        CopyCut(acc->szDispUID, m_strDispUID);
        m_accounts.emplace_back(acc);
    }
    // TDate also governs what follows it: without this element neither TradeExtra nor the CA
    // elements are read, and the CA list stays empty.
    QvXmlNode tdate = trade.SelectSingleNode("TDate");
    if (!tdate.IsNull()) {
        ParseTDateGroups(tdate);
        ParseTradeExtra(trade);
        ParseCAInfo(trade);
    }
    return TRUE;
}

// Gives null when Type is missing, or when ID is missing on an account without an error. Otherwise
// the caller owns the returned record.
AccInfo* CResultLogin::ParseAccount(const QvXmlNode& account) {
    std::unique_ptr<AccInfo> acc(new AccInfo);
    // Zeroed at once, because an early return hands the record out with most fields not yet read.
    memset(acc.get(), 0, sizeof(AccInfo));
    if (!GetAttrInt(account, "Type", acc->nType)) {
        LogError("CResultLogin::ParseAccount() missing Type attribute.");
        return nullptr;
    }
    GetAttrBuf(account, "SSID", acc->szSSID, sizeof acc->szSSID - 1);
    CString withdraw;
    // The conditional applies to the whole "and", so a missing attribute gives 0 just as any text
    // other than Y does.
    acc->bWithdrawApply = GetAttrStr(account, "WithdrawApply", withdraw) && EqualsY(withdraw) ? 1 : 0;
    GetNodeInt(account, "Error/ErrCode", acc->nErrCode);
    GetNodeBuf(account, "Error/Desc", acc->szErrDesc, sizeof acc->szErrDesc - 1);
    // Either an error code or an error text marks the account as failed. It is still returned, so
    // the host can show the reason, but it needs no ID and its servers are not passed to the
    // application.
    if (acc->nErrCode != 0 || acc->szErrDesc[0] != '\0') return acc.release();

    if (!GetAttrBuf(account, "ID", acc->szID, sizeof acc->szID - 1)) {
        LogError("CResultLogin::ParseAccount() missing ID attribute.");
        return nullptr;
    }
    QvApplyXmlFields(account, acc.get(), kAccountRows, QV_ROWS(kAccountRows));
    // Set just for accounts without an error, while szUID is filled by ParseTradeInfo for both
    // sorts.
    CopyCut(acc->szUID2, m_strUID);
    QvApplyXmlFields(account, acc.get(), kAccountLaterRows, QV_ROWS(kAccountLaterRows));

    CString ip, port, stock, stockTrade, hk, hkTrade;
    GetNodeText(account, "MsgServer/@IP", ip);
    GetNodeText(account, "MsgServer/@Port", port);
    GetNodeText(account, "PortalServer/StockServer", stock);
    GetNodeText(account, "PortalServer/StockServerForTrade", stockTrade);
    GetNodeText(account, "PortalServer/HKStockServer", hk);
    GetNodeText(account, "PortalServer/HKStockServerForTrade", hkTrade);
    // The address and port texts are passed on whole, before they are split, under the session and
    // account ids. Without an application object the step is skipped and the record is still
    // completed.
    if (CCQVApp* qv = theApp.GetQVApp())
        qv->tsSetMultiServer(m_strTSID, acc->szID, ip, port, stock, stockTrade, hk, hkTrade);

    // The record has room for one address and one port, so the first of each list is taken: "a;b"
    // with "1;2" gives a and 1. When either list has no entry both fields stay zero.
    std::vector<CString> ips, ports;
    SplitString(ip, ips, ';');
    SplitString(port, ports, ';');
    if (!ips.empty() && !ports.empty()) {
        CopyCut(acc->szMsgServerIP, ips[0]);
        acc->nMsgServerPort = QvAtoi(ports[0]);
    }
    QvApplyXmlFields(account, acc.get(), kAccountMsgRows, QV_ROWS(kAccountMsgRows));

    // These come from the Trade element, not from the account, so the accounts of one answer share
    // the same values.
    acc->bF01 = EqualsY(m_strF01) ? 1 : 0;
    acc->bCustomAuth = EqualsY(m_strCustomAuth) ? 1 : 0;
    acc->bPasteAuth = EqualsY(m_strPasteAuth) ? 1 : 0;
    // Three states, ignoring case: Y gives 1, S gives 2, and anything else, including a missing
    // attribute, gives 0.
    acc->nDiverseAuth = EqualsY(m_strDiverseAuth) ? 1 : (m_strDiverseAuth.CompareNoCase("S") == 0 ? 2 : 0);
    return acc.release();
}

// Either group may be absent; the other is still read.
BOOL CResultLogin::ParseTDateGroups(const QvXmlNode& tdate) {
    QvXmlNode tse = tdate.SelectSingleNode("Group[@Type='TSE']");
    if (!tse.IsNull()) ParseTDate(tse);
    QvXmlNode hk = tdate.SelectSingleNode("Group[@Type='HK']");
    if (!hk.IsNull()) ParseHKTDate(hk);
    return TRUE;
}

BOOL CResultLogin::ParseTDate(const QvXmlNode& group) {
    // Searches by row instead of walking the services, so services that match no row are ignored
    // and the first match of each path is used.
    for (const TDateRow& row : kTDateRows) {
        QvXmlNode service = group.SelectSingleNode(row.xpath);
        if (service.IsNull()) continue;
        AddTDate(service, row.key, row.kind, (int)row.key);
    }
    return TRUE;
}

BOOL CResultLogin::ParseHKTDate(const QvXmlNode& group) {
    QvXmlNodeList services = group.SelectNodes("Service");
    for (int i = 0; i < services.GetLength(); ++i) {
        QvXmlNode service = services.GetItem(i);
        int tt = -1;
        GetAttrIntDef(service, "TT", tt, -1);
        // Without a TT there is no key to store the date under, so the service is passed over
        // without a log line.
        if (tt == -1) continue;
        // Adding 100 keeps these keys apart from the TSE keys 0 to 6: TT 0 is stored under 100.
        // The number logged on failure is the service's position, not its key.
        AddTDate(service, (WORD)(tt + 100), 3, i);
    }
    return TRUE;
}

// Stores a date only after all of its fields have been read; a failed one is logged and freed by
// the unique_ptr, so the map holds no half-read record.
void CResultLogin::AddTDate(const QvXmlNode& service, WORD key, int kind, int logIndex) {
    std::unique_ptr<QVP_TDATE_REC> rec(new QVP_TDATE_REC());
    if (!ParseService(service, *rec)) {
        // One line serves both groups: the number is the key for a TSE date and the list position
        // for an HK date.
        g_Log(CQZLog::Error).Write("CResultLogin::ParseResult() ParseTDate fail. [%d]", logIndex);
        return;
    }
    rec->nKind = kind;
    m_tdates.SetAt(key, std::move(rec));
}

// All six children are required, and the first that is missing or unreadable ends the parse.
BOOL CResultLogin::ParseService(const QvXmlNode& service, QVP_TDATE_REC& record) {
    CString text;
    // The text is parsed only if its node was read. That order matters because one variable serves
    // all the date fields and may still hold the previous one.
    if (!GetNodeText(service, "TDate", text) || !ParseYYYYMMDD(text, &record.nTDate)) return FALSE;
    if (!GetNodeInt(service, "State", record.nState)) return FALSE;
    if (!GetNodeText(service, "TimeNext", text) || !ParseDateTime15(text, &record.tTimeNext)) return FALSE;
    if (!GetNodeText(service, "TDateNext", text) || !ParseYYYYMMDD(text, &record.nTDateNext)) return FALSE;
    if (!GetNodeInt(service, "StateNext", record.nStateNext)) return FALSE;
    if (!GetNodeText(service, "TDateLast", text) || !ParseYYYYMMDD(text, &record.nTDateLast)) return FALSE;
    return TRUE;
}


// A missing element is accepted without a warning, unlike Extra and UserExtra.
BOOL CResultLogin::ParseTradeExtra(const QvXmlNode& trade) {
    ChildXml(trade, "TradeExtra", m_strTradeExtraXML);
    return TRUE;
}

// Fills two stores: m_caBlocks gets the first element of each type and m_caList every readable
// one, ordered by type. Two elements of type 1 and one of type 3 fill blocks 0 and 2 and give a
// list of three.
BOOL CResultLogin::ParseCAInfo(const QvXmlNode& trade) {
    m_caList.clear();
    for (int t = 1; t <= 3; ++t) {
        char xpath[32];
        QvSnprintf(xpath, sizeof xpath, "CA[@Type='%d']", t);
        QvXmlNode first = trade.SelectSingleNode(xpath);
        if (!first.IsNull()) ParseCA(first, m_caBlocks[t - 1]);
        QvXmlNodeList all = trade.SelectNodes(xpath);
        for (int i = 0; i < all.GetLength(); ++i) {
            // The first element of a type is parsed again into a record of its own, so the list
            // and the blocks share no memory. ParseCA zeroes the new record before use.
            std::unique_ptr<CAInfo> ca(new CAInfo);
            if (ParseCA(all.GetItem(i), *ca)) m_caList.push_back(std::move(ca));
        }
    }
    return TRUE;
}

BOOL CResultLogin::ParseCA(const QvXmlNode& ca, CAInfo& record) {
    // Comes first so that fields with no matching child end up empty instead of keeping what the
    // memory held.
    memset(&record, 0, sizeof record);
    if (!GetAttrInt(ca, "Type", record.nType)) {
        LogError("CResultLogin::ParseCA() missing Type attribute.");
        return FALSE;
    }
    QvApplyXmlFields(ca, &record, kCARows, QV_ROWS(kCARows));
    QvApplyCATexts(ca, &record);
    record.nCAStatus = QvReadCAStatus(ca);
    GetNodeBuf(ca, "CAKind", record.szCAKind, sizeof record.szCAKind - 1);
    CString flag;
    // A missing or empty flag counts as 0, whereas the status two steps above uses -1 for that.
    record.nCAFlag = GetNodeText(ca, "CAFlag", flag) && !flag.IsEmpty() ? QvAtoi(flag) : 0;
    return TRUE;
}

// The element is optional: its absence costs a warning and the stored text stays as it was.
BOOL CResultLogin::ParseExtra(const QvXmlNode& data) {
    if (!ChildXml(data, "Extra", m_strExtraXML))
        g_Log(CQZLog::Warning).Write("CResultLogin::ParseExtra() missing Extra node.");
    return TRUE;
}

BOOL CResultLogin::ParseUserExtra(const QvXmlNode& data) {
    if (!ChildXml(data, "UserExtra", m_strUserExtraXML))
        g_Log(CQZLog::Warning).Write("CResultLogin::ParseUserExtra() missing UserExtra node.");
    return TRUE;
}

BOOL CResultLogin::ParseOffline(const QvXmlNode& data) {
    // Clears just the three texts that ParseNolAccInfo's partial memset leaves alone, so an answer
    // without an Offline element leaves them empty.
    memset(m_nolAccInfo.szOfflineStart, 0, sizeof m_nolAccInfo.szOfflineStart);
    memset(m_nolAccInfo.szOfflineEnd, 0, sizeof m_nolAccInfo.szOfflineEnd);
    memset(m_nolAccInfo.szOfflineDesc, 0, sizeof m_nolAccInfo.szOfflineDesc);
    QvXmlNode offline = data.SelectSingleNode("Offline");
    if (!offline.IsNull()) QvApplyXmlFields(offline, &m_nolAccInfo, kOfflineRows, QV_ROWS(kOfflineRows));
    return TRUE;
}

// ---- getters ----

const NolAccInfo* CResultLogin::GetNolAccInfo() { return m_bTSForm ? nullptr : &m_nolAccInfo; }

const CMapStringToString* CResultLogin::GetHelpPathMap() { return m_bTSForm ? nullptr : &m_mapHelpPath; }

const CMapStringToString* CResultLogin::GetServerV2Map() { return m_bTSForm ? nullptr : &m_mapServerV2; }

AuthItem* CResultLogin::GetAuthInfo(int type, int* count) {
    // When null is returned, *count is not written, so the caller must test the pointer before
    // using the count.
    if (!count || m_bTSForm) return nullptr;
    for (const auto& block : m_authBlocks) {
        // The array still belongs to the block inside this object; the caller must not free it or
        // use it after releasing the result.
        if (block->nType == type) {
            *count = block->nCount;
            return block->pItems;
        }
    }
    return nullptr;
}

// The index counts the accounts that were kept. The record stays owned by the list.
AccInfo* CResultLogin::GetAccount(int index) {
    if (index < 0 || index >= (int)m_accounts.size()) return nullptr;
    return m_accounts[(size_t)index].get();
}

// Has a lasting side effect: after the first call GetCAInfo takes its argument as a list index,
// and no method here switches it back.
int CResultLogin::GetCACount() {
    m_nCAListMode = 1;
    return (int)m_caList.size();
}

// The meaning of the argument depends on whether GetCACount was called. Before it, 1 asks for the
// CA of type 1; after it, 1 is the second entry of the list.
CAInfo* CResultLogin::GetCAInfo(int typeOrIndex) {
    if (m_nCAListMode == 1) {
        if (typeOrIndex < 0 || typeOrIndex >= (int)m_caList.size()) return nullptr;
        return m_caList[(size_t)typeOrIndex].get();
    }
    int block = MapCATypeIndex(typeOrIndex);
    if (block < 0 || block > 2) return nullptr;
    // An unfilled block has nType 0 and so does not match the type asked for; null then means that
    // the answer had no such CA.
    if (m_caBlocks[block].nType != typeOrIndex) return nullptr;
    return &m_caBlocks[block];
}

// The return value and *out are the same string, to be freed once by the caller. With a null out
// nothing is allocated, since nobody would receive the string through it.
BSTR CResultLogin::CopyOut(const CString& text, BSTR* out) {
    if (!out) return nullptr;
    BSTR copy = text.AllocSysString();
    *out = copy;
    return copy;
}

POSITION CResultLogin::GetTDateStartPosition() { return m_tdates.GetStartPosition(); }

// The position is advanced in place, starting from GetTDateStartPosition. The keys are 0 to 6 for
// TSE dates and TT + 100 for HK dates.
QVP_TDATE_REC* CResultLogin::GetNextTDate(POSITION& position, int* key) { return m_tdates.GetNext(position, key); }

int QVPResult_Login(ITSResult* result, ITSResultLogin** out) {
    return QvRunResultExport<CResultLogin, ITSResultLogin>("QVPResult_Login", result, out);
}
