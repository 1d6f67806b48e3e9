/*
 * Parses the trade-date answer (1, 2) from XML into a server time and two maps of records. Init
 * checks the result and loads the "/Info/TDate" element; ParseResult then insists on a readable
 * ServerTime before it looks at the groups. The "TSE" group fills m_services under keys 0 to 5 and
 * m_trades under 1 and 2, while the "HK" group adds to m_services under its own TT values shifted
 * by 100. A record enters its map only after all its fields have parsed, so a half-read one is
 * never stored.
 */
#include "account/ResultTDate.h"

#include <memory>

#include "core/frame/Log.h"
#include "core/model/DateParsers.h"
#include "core/model/ServiceFrame.h"

namespace {

// One lookup: the map key, the path tried inside the group, and the nKind the record gets (1 for
// type S, 2 for type F).
struct ServiceRow {
    WORD key;
    const char* xpath;
    int kind;
};

// The local group's services; key 3 is looked up with type "F" only.
const ServiceRow kServiceRows[] = {
    {0, "Service[@Type='S' and @TT='0']", 1}, {1, "Service[@Type='S' and @TT='1']", 1},
    {2, "Service[@Type='S' and @TT='2']", 1}, {3, "Service[@Type='F' and @TT='3']", 2},
    {4, "Service[@Type='F' and @TT='4']", 2}, {5, "Service[@Type='S' and @TT='5']", 1},
};

// Order matters: index + 1 becomes both map key and nKind, so S is 1 and F is 2, as in
// kServiceRows.
const char* const kTradeRows[] = {"Trade[@Type='S']", "Trade[@Type='F']"};

BOOL NodeDate(const QvXmlNode& node, const char* child, int* out) {
    CString text;
    return GetNodeText(node, child, text) && ParseYYYYMMDD(text, out);
}

BOOL NodeTime(const QvXmlNode& node, const char* child, int64_t* out) {
    CString text;
    return GetNodeText(node, child, text) && ParseDateTime15(text, out);
}

}  // namespace

void CResultTDate::FreeMaps() {
    m_services.RemoveAll();
    m_trades.RemoveAll();
}

BOOL CResultTDate::Init(ITSResult* result) {
    if (!QvCheckResult(result, kClassName, {{1, 2}}, "::Init() ResultCode not zero.", "::Init() Invalid command ID."))
        return FALSE;
    QvXmlNode node;
    if (!QvLoadInfoNode(result, kClassName, "/Info/TDate", node)) return FALSE;
    return ParseResult(node);
}

BOOL CResultTDate::ParseResult(const QvXmlNode& node) {
    CString serverTime;
    if (!GetNodeText(node, "ServerTime", serverTime)) {
        g_Log(CQZLog::Error).Write("CResultTDate::ParseResult() missing ServerTime.");
        return FALSE;
    }
    if (!ParseDateTime15(serverTime, &m_tServerTime)) {
        g_Log(CQZLog::Error).Write("CResultTDate::ParseResult() ServerTime incorrect.");
        return FALSE;
    }
    // What the groups hold never fails the result: a service that cannot be
    // read is left out.
    QvXmlNode tse = node.SelectSingleNode("Group[@Type='TSE']");
    if (tse) {
        ParseTDate(tse);
        ParseTrade(tse);
    }
    QvXmlNode hk = node.SelectSingleNode("Group[@Type='HK']");
    if (hk) ParseHKTDate(hk);
    return TRUE;
}

void CResultTDate::ParseTDate(const QvXmlNode& group) {
    for (const ServiceRow& row : kServiceRows) {
        QvXmlNode service = group.SelectSingleNode(row.xpath);
        if (!service) continue;
        auto rec = std::make_unique<QVP_TDATE_REC>();
        if (!ParseService(service, rec.get())) {
            g_Log(CQZLog::Error).Write("CResultTDate::ParseResult() ParseTDate fail. [%d]", (int)row.key);
            continue;
        }
        rec->nKind = row.kind;
        m_services.SetAt(row.key, std::move(rec));
    }
}

void CResultTDate::ParseTrade(const QvXmlNode& group) {
    for (int i = 0; i < 2; ++i) {
        QvXmlNode trade = group.SelectSingleNode(kTradeRows[i]);
        if (!trade) continue;
        auto rec = std::make_unique<QVP_TRADEDATE_REC>();
        // A trade that fails is dropped without a log line, unlike a service.
        if (!ParseTradeDate(trade, rec.get())) continue;
        rec->nKind = i + 1;
        m_trades.SetAt((WORD)(i + 1), std::move(rec));
    }
}

BOOL CResultTDate::ParseHKTDate(const QvXmlNode& group) {
    QvXmlNodeList services = group.SelectNodes("Service");
    const int count = services.GetLength();
    // ParseResult ignores this return value, so an empty group still leaves the whole result
    // valid.
    if (count <= 0) return FALSE;
    for (int i = 0; i < count; ++i) {
        QvXmlNode service = services.GetItem(i);
        if (!service) continue;
        int tt = -1;
        GetAttrIntDef(service, "TT", tt, -1);
        // -1 doubles as "no TT", so a service that states -1 itself is skipped too.
        if (tt == -1) continue;
        auto rec = std::make_unique<QVP_TDATE_REC>();
        if (!ParseService(service, rec.get())) {
            g_Log(CQZLog::Error).Write("CResultTDate::ParseResult() ParseTDate fail. [%d]", i);
            continue;
        }
        // The shift by 100 below keeps these apart from the local keys: TT 3 is stored under 103,
        // not 3.
        rec->nKind = 3;
        // Of several services with one TT the last in document order stays.
        m_services.SetAt((WORD)(tt + 100), std::move(rec));
    }
    return TRUE;
}

// All six children are required and the chain stops at the first failure, leaving rec partly
// filled; callers must then discard it.
BOOL CResultTDate::ParseService(const QvXmlNode& node, QVP_TDATE_REC* rec) {
    return NodeDate(node, "TDate", &rec->nTDate) && GetNodeInt(node, "State", rec->nState) &&
           NodeTime(node, "TimeNext", &rec->tTimeNext) && NodeDate(node, "TDateNext", &rec->nTDateNext) &&
           GetNodeInt(node, "StateNext", rec->nStateNext) && NodeDate(node, "TDateLast", &rec->nTDateLast);
}

BOOL CResultTDate::ParseTradeDate(const QvXmlNode& node, QVP_TRADEDATE_REC* rec) {
    return NodeDate(node, "TradeDate", &rec->nTradeDate) && NodeTime(node, "TimeNext", &rec->tTimeNext);
}
