#include "core/model/TSResult.h"

#include <climits>
#include <cstring>

#include "core/frame/Log.h"
#include "core/model/RecordArena.h"
#include "core/model/TSResultRecord.h"

CTSResult::CTSResult() : m_nCmd(0), m_nSubCmd(0), m_nCode(0), m_nClientError(0), m_pSummary(nullptr) {}

void CTSResult::FinalRelease() { Clear(); }

void CTSResult::SetTSID(const char* tsID) { m_strTSID = tsID ? tsID : ""; }

void STDMETHODCALLTYPE CTSResult::GetCmd(int* cmd, int* subCmd) {
    if (cmd) *cmd = m_nCmd;
    if (subCmd) *subCmd = m_nSubCmd;
}

int STDMETHODCALLTYPE CTSResult::GetCode() { return m_nCode; }
const char* STDMETHODCALLTYPE CTSResult::GetErrCode() { return m_strErrCode; }
const char* STDMETHODCALLTYPE CTSResult::GetErrDesc() { return m_strDesc; }
const char* STDMETHODCALLTYPE CTSResult::GetServerTime() { return m_strServerTime; }
BOOL STDMETHODCALLTYPE CTSResult::IsClientError() { return m_nClientError != 0; }
const char* STDMETHODCALLTYPE CTSResult::GetInfo() { return m_strInfo; }
const char* STDMETHODCALLTYPE CTSResult::GetTSID() { return m_strTSID; }
const char* STDMETHODCALLTYPE CTSResult::GetXML() { return m_strXML; }

BOOL STDMETHODCALLTYPE CTSResult::GetSummary(ITSResultRecord** out) {
    if (!out) return FALSE;
    *out = nullptr;
    if (!m_pSummary) return FALSE;
    m_pSummary->AddRef();
    *out = m_pSummary;
    return TRUE;
}

int STDMETHODCALLTYPE CTSResult::GetRecordCount() { return (int)m_records.size(); }

BOOL STDMETHODCALLTYPE CTSResult::GetRecord(int index, ITSResultRecord** out) {
    if (index < 0 || index >= (int)m_records.size() || !out) return FALSE;
    *out = nullptr;
    ITSResultRecord* r = m_records[index];
    if (!r) return FALSE;
    r->AddRef();
    *out = r;
    return TRUE;
}

int STDMETHODCALLTYPE CTSResult::GetOrderBlockCount() { return 0; }
void STDMETHODCALLTYPE CTSResult::GetOrderBlockType(int, int*) {}
int STDMETHODCALLTYPE CTSResult::GetOrderBlockRecordCount(int) { return 0; }
BOOL STDMETHODCALLTYPE CTSResult::GetOrderBlockRecord(int, int, ITSResultRecord**) { return FALSE; }

void STDMETHODCALLTYPE CTSResult::Clear() {
    if (m_pSummary) {
        m_pSummary->Release();
        m_pSummary = nullptr;
    }
    for (ITSResultRecord* r : m_records) r->Release();
    m_records.clear();
}

void CTSResult::ParseMore(const CXmlDoc&) {}

ITSResultRecord* CTSResult::NewRecord(QvXmlNode element, const char* createFail) {
    CComObject<CTSResultRecord>* record = nullptr;
    HRESULT hr = CComObject<CTSResultRecord>::CreateInstance(&record);
    if (FAILED(hr)) {
        if (createFail) g_Log(CQZLog::Error).Write("%s", createFail);
        return nullptr;
    }
    record->AddRef();
    if (!record->Init(std::move(element))) {
        g_Log(CQZLog::Error).Write("CTSResult::ParseRecords() Init record fail.");
        record->Release();
        return nullptr;
    }
    return record;
}

void CTSResult::ParseRecords(const QvXmlNode& records) {
    QvXmlNode next;
    for (QvXmlNode element = records.FirstChildElement("Record"); element; element = std::move(next)) {
        next = element.NextSiblingElement("Record");
        ITSResultRecord* r = NewRecord(std::move(element), "CTSResult::ParseRecords() Create record fail.");
        if (!r) continue;
        try {
            m_records.push_back(r);
        } catch (...) {
            r->Release();
            throw;
        }
    }
}

BOOL STDMETHODCALLTYPE CTSResult::Init(int cmd, int subCmd, const char* xml) {
    if (!xml || !*xml) return FALSE;
    try {
        m_nCmd = cmd;
        m_nSubCmd = subCmd;
        size_t length = strlen(xml);
        // A text is an int long everywhere in the library; a longer one cannot be kept whole.
        if (length > (size_t)INT_MAX) {
            g_Log(CQZLog::Error).Write("CTSResult::Init() LoadXML fail. ");
            return FALSE;
        }
        m_strXML = CString(xml, (int)length);

        CXmlDoc doc;
        if (!doc.LoadXML(xml, length)) {
            g_Log(CQZLog::Error).Write("CTSResult::Init() LoadXML fail. ");
            return FALSE;
        }
        const QvXmlNode& root = doc.m_pRoot;

        m_nCode = 0;
        GetNodeInt(root, "/Result/@Code", m_nCode);

        m_strErrCode.Empty();
        m_strDesc.Empty();
        QvXmlNode error = root.SelectSingleNode("/Result/Error");
        if (error) {
            GetNodeText(error, "ErrCode", m_strErrCode);
            GetNodeText(error, "Desc", m_strDesc);
            GetNodeInt(error, "ClientError", m_nClientError);
        }

        m_strServerTime.Empty();
        QvXmlNode data = root.SelectSingleNode("/Result/Data");
        if (data) GetNodeText(data, "ServerTime", m_strServerTime);

        m_strInfo.Empty();
        QvXmlNode info = root.SelectSingleNode("/Result/Data/Info");
        if (info) m_strInfo = info.GetXml();

        CRecordArena::Scope arena;
        if (m_pSummary) {
            m_pSummary->Release();
            m_pSummary = nullptr;
        }
        QvXmlNode summary = root.SelectSingleNode("/Result/Data/Summary");
        if (summary) m_pSummary = NewRecord(std::move(summary), nullptr);

        for (ITSResultRecord* r : m_records) r->Release();
        m_records.clear();
        QvXmlNode records = root.SelectSingleNode("/Result/Data/Records");
        if (records) ParseRecords(records);

        ParseMore(doc);
        return TRUE;
    } catch (...) {
        // Out of memory part-way: nothing half-built is handed out.
        Clear();
        return FALSE;
    }
}

int QVPCreateResult(int cmd, int subCmd, const char* xml, ITSResult** out) {
    if (!out) return 0;
    try {
        CComObject<CTSResult>* result = nullptr;
        HRESULT hr = CComObject<CTSResult>::CreateInstance(&result);
        if (FAILED(hr)) {
            g_Log(CQZLog::Error).Write("QVPCreateResult() create CTSResult Fail. %s", HResultText(hr));
            return 0;
        }
        result->AddRef();
        if (!result->Init(cmd, subCmd, xml)) {
            g_Log(CQZLog::Error).Write("QVPCreateResult() CTSResult::Init() Fail. %s", HResultText(hr));
            result->Release();
            return 0;
        }
        *out = result;
        return 1;
    } catch (...) {
        return 0;
    }
}
