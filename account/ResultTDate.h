// The typed result of the trade-date request (1, 2): the server time, one
// record per trading service and one per trade group of the local exchange.
// Parsed once by Init on the host's thread, read-only afterwards.
#pragma once

#include <cstdint>

#include "QVPAccountServices.h"
#include "core/model/WordRecordMap.h"
#include "core/model/XmlDoc.h"

class CResultTDate : public CComObjectRootEx<CComMultiThreadModel>, public ITSResultTDate {
public:
    BEGIN_COM_MAP(CResultTDate)
    COM_INTERFACE_ENTRY(ITSResultTDate)
    END_COM_MAP()

    static constexpr const char* kClassName = "CResultTDate";

    void FinalRelease() { FreeMaps(); }

    BOOL Init(ITSResult* result);

    int64_t STDMETHODCALLTYPE GetServerTime() override { return m_tServerTime; }
    POSITION STDMETHODCALLTYPE GetTDateStartPosition() override { return m_services.GetStartPosition(); }
    QVP_TDATE_REC* STDMETHODCALLTYPE GetNextTDate(POSITION& position, int* key) override {
        return m_services.GetNext(position, key);
    }
    POSITION STDMETHODCALLTYPE GetTradeDateStartPosition() override { return m_trades.GetStartPosition(); }
    QVP_TRADEDATE_REC* STDMETHODCALLTYPE GetNextTradeDate(POSITION& position, int* key) override {
        return m_trades.GetNext(position, key);
    }

    // The "/Info/TDate" element.
    BOOL ParseResult(const QvXmlNode& node);

private:
    void FreeMaps();
    void ParseTDate(const QvXmlNode& group);
    void ParseTrade(const QvXmlNode& group);
    BOOL ParseHKTDate(const QvXmlNode& group);
    static BOOL ParseService(const QvXmlNode& node, QVP_TDATE_REC* rec);
    static BOOL ParseTradeDate(const QvXmlNode& node, QVP_TRADEDATE_REC* rec);

    int64_t m_tServerTime = 0;
    CWordRecordMap<QVP_TDATE_REC> m_services;
    CWordRecordMap<QVP_TRADEDATE_REC> m_trades;
};
