/*
 * Turns a configuration document and a server-information text into fixed-size structs, capped
 * texts and two kept XML fragments, then hands out copies of them. Init has to run before the
 * getters, which otherwise give the constructor's defaults. The TSInitData and Extra fragments are
 * not taken apart up front: each lookup loads its fragment into a document of its own and selects
 * one node. Nothing here writes a member after Init, so the getters take no lock.
 */
#include "core/model/TSConfig.h"

#include <cstring>
#include <exception>

#include "core/frame/Log.h"
#include "platform/codepage/codepage.h"

namespace {

// Copies at most cap bytes of text without splitting a character; dest holds cap + 1.
void CopyCapped(char* dest, size_t cap, const char* text, size_t length) {
    // With cap 4 and a text of one single-byte and two double-byte characters (5 bytes), n is 3,
    // since a fourth byte would be half a character.
    size_t n = QvAnsiCapLength(text, length, cap);
    memcpy(dest, text, n);
    dest[n] = '\0';
}

void CopyCapped(char* dest, size_t cap, const CString& text) {
    CopyCapped(dest, cap, text, (size_t)text.GetLength());
}

}  // namespace

// The braces fill the interface structs by position, so reordering the fields of such a struct
// would move these defaults to other settings.
CTSConfig::CTSConfig()
    : m_nLoginType(0),
      m_nServiceMask(0),
      m_broker{},
      m_stock{1, 1, 0, 1},
      m_future{1, 0, 1},
      m_option{1, 0, 0, 1},
      m_hk{1, 0, 0, 1},
      m_texts{},
      m_server{},
      m_nSupportZRUS(1) {}

BOOL CTSConfig::Init(const char* configXml, const char* serverInfo, int serviceMask) {
    // Stored before any parsing because the section parsers read it. It decides only whether a
    // missing section is logged, not whether a present one is read.
    m_nServiceMask = serviceMask;
    if (!configXml || !*configXml) return FALSE;
    try {
        CXmlDoc doc;
        if (!doc.LoadXML(configXml)) {
            g_Log(CQZLog::Error).Write("CTSConfig::Init() LoadXML fail.");
            return FALSE;
        }
        // Text 2 asks for a node a Config document never has; kept as the
        // trading-object library may one day hand such a document.
        if (!GetNodeBuf(doc.m_pRoot, "/Data/ServerTime", m_texts[2], kTextSize - 1))
            g_Log(CQZLog::Error).Write("CTSConfig::ParseBrokerInfo() GetAttr URL fail.");

        // The paths used below are absolute, so they start at the document's root even though they
        // are run from this node.
        QvXmlNode config = doc.m_pRoot.SelectSingleNode("/Config");
        if (!config) return FALSE;
        if (!GetAttrBuf(config, "Name", m_texts[3], 255))
            g_Log(CQZLog::Warning).Write("CTSConfig Config-Node get Broker-Title attribute fail.");

        ParseBrokerInfo(config);
        ParseGroupDoc(config);
        ParseBranchInfo(config);
        GetNodeInt(config, "/Config/Login/@Type", m_nLoginType);
        ParseStockConfig(config);
        ParseFutureConfig(config);
        ParseOptionConfig(config);
        ParseHKConfig(config);
        // The fragment is kept with its enclosing element, because LookUp later selects a path
        // that begins with /TSInitData. Without the node the string stays empty and lookups fail.
        if (QvXmlNode n = config.SelectSingleNode("/Config/TSInitData")) m_strTSInitData = n.GetXml();
        if (QvXmlNode n = config.SelectSingleNode("/Config/Extra")) m_strExtra = n.GetXml();
        ParseServerInfo(serverInfo);
        GetNodeInt(config, "/Config/SupportZRUS", m_nSupportZRUS);
        return TRUE;
    } catch (...) {
        return FALSE;
    }
}

BOOL CTSConfig::ParseBrokerNode(const QvXmlNode& node, QVP_BROKER_INFO& info, bool withType) {
    if (!GetAttrBuf(node, "ID", info.szID, sizeof info.szID - 1)) {
        g_Log(CQZLog::Error).Write("CTSConfig::ParseBrokerNode() GetAttr ID fail.");
        return FALSE;
    }
    if (!GetAttrBuf(node, "Name", info.szName, sizeof info.szName - 1))
        g_Log(CQZLog::Error).Write("CTSConfig::ParseBrokerNode() GetAttr Name fail.");
    if (withType && !GetAttrBuf(node, "Type", info.szType, sizeof info.szType - 1)) {
        // A missing Type is stored as a lone line feed, which differs from the empty text of an
        // untouched record.
        info.szType[0] = '\n';
        info.szType[1] = '\0';
        g_Log(CQZLog::Error).Write("CTSConfig::ParseBrokerNode() GetAttr Type fail.");
    }
    return TRUE;
}

void CTSConfig::ParseBrokerInfo(const QvXmlNode& root) {
    QvXmlNode broker = root.SelectSingleNode("/Config/Broker");
    if (!broker) {
        g_Log(CQZLog::Error).Write("CTSConfig::ParseBrokerInfo() selectSingleNode fail.");
        return;
    }
    if (!GetNodeBuf(root, "/Config/Web", m_texts[0], kTextSize - 1))
        g_Log(CQZLog::Error).Write("CTSConfig::ParseBrokerInfo() GetAttr URL fail.");
    ParseBrokerNode(broker, m_broker, false);
}

void CTSConfig::ParseGroupDoc(const QvXmlNode& root) {
    if (QvXmlNode n = root.SelectSingleNode("/Config/GroupDoc")) CopyCapped(m_texts[1], kTextSize - 1, n.GetXml());
}

// A std::exception ends here and leaves the branch list as it was, while the rest of the
// configuration is still parsed. Other exceptions reach the catch in Init and fail it.
void CTSConfig::ParseBranchInfo(const QvXmlNode& root) {
    try {
        QvXmlNodeList nodes = root.SelectNodes("/Config/Broker/Branch");
        int count = nodes.GetLength();
        if (count <= 0) return;
        // Filled on the side and swapped in at the end, so a throw half-way leaves no partial
        // list.
        std::vector<QVP_BROKER_INFO> branches((size_t)count, QVP_BROKER_INFO{});
        // The result is ignored: a branch without an ID keeps its place, so indexes follow the
        // document and the count equals the number of Branch nodes.
        for (int i = 0; i < count; ++i) ParseBrokerNode(nodes.GetItem(i), branches[i], true);
        m_branches.swap(branches);
    } catch (const std::exception&) {
        g_Log(CQZLog::Error).Write("CTSConfig::ParseBranchInfo() exception occurs. %s", HResultText(E_OUTOFMEMORY));
    }
}

namespace {

struct IntField {
    const char* name;
    int* out;
};

// A missing section keeps the defaults; it is worth a line only for a
// market the host said it trades.
void ParseSection(const QvXmlNode& root, const char* path, bool logMissing, const char* missingLine,
                  std::initializer_list<IntField> fields) {
    QvXmlNode section = root.SelectSingleNode(path);
    if (!section) {
        if (logMissing) g_Log(CQZLog::Error).Write("%s", missingLine);
        return;
    }
    for (const IntField& f : fields) GetNodeInt(section, f.name, *f.out);
}

}  // namespace

// With mask 0x5, for example, a missing Stock or Option section is logged, as 0x5 & 0x1 and 0x5 &
// 0x4 are non-zero, while a missing Future or HKStock section passes without a line.
void CTSConfig::ParseStockConfig(const QvXmlNode& root) {
    ParseSection(root, "/Config/Stock", (m_nServiceMask & 0x1) != 0,
                 "CTSConfig::ParseStockConfig() Missing Stock node.",
                 {{"OrderConfirm", &m_stock.nOrderConfirm},
                  {"CreditType", &m_stock.nCreditType},
                  {"PreOrder", &m_stock.nPreOrder},
                  {"ShowPwd", &m_stock.nShowPwd}});
}

void CTSConfig::ParseFutureConfig(const QvXmlNode& root) {
    ParseSection(root, "/Config/Future", (m_nServiceMask & 0x2) != 0,
                 "CTSConfig::ParseFutureConfig() Missing Future node.",
                 {{"OrderConfirm", &m_future.nOrderConfirm},
                  {"PreOrder", &m_future.nPreOrder},
                  {"ShowPwd", &m_future.nShowPwd}});
}

void CTSConfig::ParseOptionConfig(const QvXmlNode& root) {
    ParseSection(root, "/Config/Option", (m_nServiceMask & 0x4) != 0,
                 "CTSConfig::ParseOptionConfig() Missing Option node.",
                 {{"OrderConfirm", &m_option.nOrderConfirm},
                  {"AutoOffset", &m_option.nAutoOffset},
                  {"PreOrder", &m_option.nPreOrder},
                  {"ShowPwd", &m_option.nShowPwd}});
}

// The mask bit here is 0x10, not the 0x8 that the run 1, 2, 4 suggests.
void CTSConfig::ParseHKConfig(const QvXmlNode& root) {
    ParseSection(root, "/Config/HKStock", (m_nServiceMask & 0x10) != 0,
                 "CTSConfig::ParseHKConfig() Missing HK node.",
                 {{"OrderConfirm", &m_hk.nOrderConfirm},
                  {"PreOrder", &m_hk.nPreOrder},
                  {"MarketPrice", &m_hk.nMarketPrice},
                  {"ShowPwd", &m_hk.nShowPwd}});
}

// Splits at the first slash only: "a/b/c" gives part 1 "a" and part 2 "b/c". A text without a
// slash leaves both parts empty.
void CTSConfig::ParseServerInfo(const char* serverInfo) {
    if (!serverInfo) return;
    const char* slash = strchr(serverInfo, '/');
    if (!slash) return;
    CopyCapped(m_server.szPart1, sizeof m_server.szPart1 - 1, serverInfo, (size_t)(slash - serverInfo));
    CopyCapped(m_server.szPart2, sizeof m_server.szPart2 - 1, slash + 1, strlen(slash + 1));
}

// ---- getters ----

int CTSConfig::GetLoginType() { return m_nLoginType; }

void CTSConfig::GetBrokerInfo(QVP_BROKER_INFO* info) {
    if (info) *info = m_broker;
}

// The caller picks the text by setting nType before the call. A number outside 0 to 3 or an empty
// text leaves szURL untouched, so clear it first to notice that.
void CTSConfig::GetURL(QVP_URL_INFO* info) {
    if (!info || info->nType < 0 || info->nType > 3) return;
    const char* text = m_texts[info->nType];
    if (!*text) return;
    size_t n = strnlen(text, kTextSize - 1);
    memcpy(info->szURL, text, n);
    info->szURL[n] = '\0';
}

int CTSConfig::GetBranchCount() { return (int)m_branches.size(); }

BOOL CTSConfig::GetBranch(int index, QVP_BROKER_INFO* info) {
    if (!info || index < 0 || index >= (int)m_branches.size()) return FALSE;
    *info = m_branches[index];
    return TRUE;
}

void CTSConfig::GetStockConfig(QVP_STOCK_CONFIG* config) {
    if (config) *config = m_stock;
}

void CTSConfig::GetFutureConfig(QVP_FUTURE_CONFIG* config) {
    if (config) *config = m_future;
}

void CTSConfig::GetOptionConfig(QVP_OPTION_CONFIG* config) {
    if (config) *config = m_option;
}

void CTSConfig::GetHKConfig(QVP_HK_CONFIG* config) {
    if (config) *config = m_hk;
}

void CTSConfig::GetServerInfo(QVP_SERVER_INFO* info) {
    if (info) *info = m_server;
}

int CTSConfig::GetSupportZRUS() { return m_nSupportZRUS; }

// Gives no status: on failure *value keeps what it held, so the caller should set it to null
// first. On success the caller owns the BSTR and frees it with SysFreeString.
void CTSConfig::LookUp(const CString& section, const char* root, const char* op, const char* name, BSTR* value) {
    if (!name) return;
    try {
        CXmlDoc doc;
        if (section.IsEmpty() || !doc.LoadXML(section)) {
            g_Log(CQZLog::Error).Write("CTSConfig::%s() LoadXML fail.", op);
            return;
        }
        CString path;
        // Root Extra and name A/B give /Extra/A/B, so a name can reach nested nodes too.
        path.Format("/%s/%s", root, name);
        // A name that is no valid path selects nothing, as a missing node does.
        QvXmlNode node = doc.m_pRoot.SelectSingleNode(path);
        if (!node) {
            g_Log(CQZLog::Error).Write("CTSConfig::%s() LoadSingleNode [%s] fail.", op, (const char*)path);
            return;
        }
        // Tested only after the lookup, so a call without an output still logs a missing node.
        if (!value) return;
        BSTR text = node.GetXml().AllocSysString();
        if (text) *value = text;
    } catch (...) {
    }
}

void CTSConfig::GetTSInitData(const char* name, BSTR* value) {
    LookUp(m_strTSInitData, "TSInitData", "GetTSInitData", name, value);
}

void CTSConfig::GetExtraInfo(const char* name, BSTR* value) { LookUp(m_strExtra, "Extra", "GetExtraInfo", name, value); }
