#include "core/model/TSResult.h"

#include <climits>
#include <cstring>
#include <optional>
#include <utility>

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
const char* STDMETHODCALLTYPE CTSResult::GetXML() {
    std::lock_guard<std::mutex> lock(m_xmlLock);
    if (m_xmlPieces) {
        try {
            CString whole;
            char* p = whole.GetBufferSetLength((int)m_xmlPieces->length);
            for (size_t i = 0; i < m_xmlPieces->blocks.size(); ++i) {
                memcpy(p, m_xmlPieces->blocks[i].get(), m_xmlPieces->sizes[i]);
                p += m_xmlPieces->sizes[i];
            }
            whole.ReleaseBuffer((int)m_xmlPieces->length);
            m_strXML = whole;
            m_xmlPieces.reset();
        } catch (...) {
            return "";  // no memory to join it now; the pieces stay
        }
    }
    return m_strXML;
}

void CTSResult::Keep(CString xml, std::unique_ptr<QvXmlTextPieces> pieces) {
    std::lock_guard<std::mutex> lock(m_xmlLock);
    m_strXML = xml;
    m_xmlPieces = std::move(pieces);
}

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

namespace {

const char kRecordCreateFail[] = "CTSResult::ParseRecords() Create record fail.";

}  // namespace

ITSResultRecord* CTSResult::NewRecord(const QvXmlNode& element, const char* createFail, bool* repeated) {
    CTSResultRecord* record = NewResultObject<CTSResultRecord>(createFail);
    if (!record) {
        // Skipped, but what it repeats still counts.
        if (repeated && element.RepeatsAttribute(true)) *repeated = true;
        return nullptr;
    }
    if (!record->Bind(element) && repeated) *repeated = true;
    return record;
}

namespace {

// Records made by one Init until they are handed over; released if the
// answer is refused or memory runs out part-way.
struct MadeRecords {
    ITSResultRecord* summary = nullptr;
    std::vector<ITSResultRecord*> records;
    ~MadeRecords() {
        if (summary) summary->Release();
        for (ITSResultRecord* r : records) r->Release();
    }
};

// What "/Result/Data/<name>" selects from the document element `root`: the
// first such element in document order. Walked by hand, as every answer
// goes through it.
QvXmlNode FirstInData(const QvXmlNode& root, const char* name) {
    if (!root.NameIs("Result")) return QvXmlNode();
    for (QvXmlNode data = root.FirstChildElement("Data"); data; data = data.NextSiblingElement("Data"))
        if (QvXmlNode found = data.FirstChildElement(name)) return found;
    return QvXmlNode();
}

// The subtrees that Init checks itself for repeated attribute names, in the
// pass that binds their fields; the loader checks all else.
const char kRecordsPath[] = "/Result/Data/Records";
const char* const kBoundHere[] = {"/Result/Data/Summary", kRecordsPath, nullptr};

// The records read by the loader straight from the answer's text, as
// ParseRecords reads them from the tree: each Record child with its Detail
// rows, every other element only checked for a repeated name.
class RecordReader final : public QvXmlContentReader {
public:
    ~RecordReader() { Drop(); }

    void Begin(const QvXmlTextHold& hold) override {
        m_key = hold.Key();
        m_arena.emplace(hold.Share());
    }

    bool Element(int depth, const char* name, const QvXmlAttrView* attrs, int count) override {
        try {
            bool ok = true;
            if (depth == 1) {
                m_record = nullptr;
                if (strcmp(name, "Record") == 0) {
                    CTSResultRecord* record = Bound<CTSResultRecord>(kRecordCreateFail, attrs, count, ok);
                    if (record && !Keep(record)) return false;
                    m_record = record;
                    return ok;
                }
            } else if (depth == 2 && m_record && strcmp(name, "Detail") == 0) {
                CTSResultRecordDetail* detail = Bound<CTSResultRecordDetail>(kDetailCreateFail, attrs, count, ok);
                if (detail) m_record->AddDetail(detail);
                return ok;
            }
            if (QvXmlNamesRepeat(attrs, count)) repeated = true;
            return true;
        } catch (...) {
            return false;  // no memory: the loader reads the whole text instead
        }
    }

    // The reading is over: no more records come from its storage.
    void Close() { m_arena.reset(); }
    void Drop() {
        m_record = nullptr;
        for (ITSResultRecord* r : records) r->Release();
        records.clear();
    }

    std::vector<ITSResultRecord*> records;
    std::vector<const char*> failures;  // lines to log, in document order
    bool repeated = false;

private:
    // A record or row made and bound. What cannot be made is skipped, as on
    // the tree's road (NULL, `ok` set), its line logged once the records are
    // taken; NULL with `ok` cleared gives the reading up.
    template <class T>
    T* Bound(const char* createFail, const QvXmlAttrView* attrs, int count, bool& ok) {
        ok = true;
        T* object = NewResultObject<T>(nullptr);
        if (!object) {
            failures.push_back(createFail);
            if (QvXmlNamesRepeat(attrs, count)) repeated = true;
            return nullptr;
        }
        const int bound = object->BindRead(attrs, count, m_key);
        if (bound < 0) {
            object->Release();
            ok = false;
            return nullptr;
        }
        if (bound == 0) repeated = true;
        return object;
    }

    bool Keep(CTSResultRecord* record) {
        try {
            if (records.empty()) records.reserve(16);  // a small answer's list without growing it step by step
            records.push_back(record);
            return true;
        } catch (...) {
            record->Release();
            return false;
        }
    }

    std::optional<CRecordArena::Scope> m_arena;
    const void* m_key = nullptr;
    CTSResultRecord* m_record = nullptr;  // the last record read, for its rows
};

}  // namespace

void CTSResult::ParseRecords(const QvXmlNode& records, std::vector<ITSResultRecord*>& out, bool& repeated) {
    if (records.RepeatsAttribute(false)) repeated = true;
    QvXmlNode element = records.FirstChildElement();
    if (element) out.reserve(16);  // a small answer's list without growing it step by step
    for (; element; element.ToNextSiblingElement()) {
        if (!element.NameIs("Record")) {
            if (element.RepeatsAttribute(true)) repeated = true;
            continue;
        }
        ITSResultRecord* r = NewRecord(element, kRecordCreateFail, &repeated);
        if (!r) continue;
        try {
            out.push_back(r);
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
        // An answer that fits the processor's cache is measured first and
        // kept in one piece. A longer one is not: measuring it is one more
        // pass over memory, so its length is found, and the answer copied,
        // as it is read.
        constexpr size_t kMeasured = 1024 * 1024;
        const size_t measured = strnlen(xml, kMeasured);
        if (measured < kMeasured || !QvIsComInitialized()) {
            const size_t length = measured < kMeasured ? measured : strlen(xml);
            return Load(xml, length, nullptr);
        }
        return Load(xml, kQvXmlToNul, nullptr);
    } catch (...) {
        Clear();
        return FALSE;
    }
}

BOOL CTSResult::InitKept(int cmd, int subCmd, const CString& xml) {
    // The answer ends at its first NUL, as for Init.
    if (xml.IsEmpty() || strlen(xml) != (size_t)xml.GetLength()) return Init(cmd, subCmd, xml);
    m_nCmd = cmd;
    m_nSubCmd = subCmd;
    return Load(xml.GetString(), (size_t)xml.GetLength(), &xml);
}

BOOL CTSResult::Load(const char* text, size_t length, const CString* held) {
    try {
        // A text is an int long everywhere in the library; a longer one cannot be kept whole.
        auto tooLong = [](size_t n) {
            if (n <= (size_t)INT_MAX) return false;
            g_Log(CQZLog::Error).Write("CTSResult::Init() LoadXML fail. ");
            return true;
        };
        if (length != kQvXmlToNul && tooLong(length)) return FALSE;
        // As CXmlDoc::LoadXML, but with the records' subtrees left to the
        // binding below, and the records read without a tree where the
        // loader can. The text is kept whether it loads or not.
        CXmlDoc doc;
        RecordReader reader;
        bool cut = false;
        CString xml;
        std::unique_ptr<QvXmlTextPieces> pieces;
        char* copyTo = nullptr;
        if (held)
            xml = *held;
        else if (length == kQvXmlToNul)
            pieces = std::make_unique<QvXmlTextPieces>();
        else
            copyTo = xml.GetBufferSetLength((int)length);
        bool loaded = false;
        if (QvIsComInitialized())
            loaded = QvXmlLoadTextCut(text, length, &doc.m_pRoot, kBoundHere, kRecordsPath, &reader, &cut, copyTo,
                                      pieces.get());
        else if (copyTo)
            memcpy(copyTo, text, length);
        if (copyTo) xml.ReleaseBuffer((int)length);
        reader.Close();
        if (!cut) reader.Drop();
        if (pieces) {
            if (!pieces->whole) throw std::bad_alloc();
            if (tooLong(pieces->length)) return FALSE;
        }
        Keep(xml, std::move(pieces));
        if (!loaded) {
            g_Log(CQZLog::Error).Write("CTSResult::Init() LoadXML fail. ");
            return FALSE;
        }
        const QvXmlNode& root = doc.m_pRoot;

        // Everything is read aside first: an answer refused part-way (a
        // record that repeats an attribute name) leaves the result as the
        // last good answer left it, as a text that does not load does.
        int code = 0;
        GetNodeInt(root, "/Result/@Code", code);

        CString errCode, desc;
        int clientError = m_nClientError;
        const bool isResult = root.NameIs("Result");
        QvXmlNode error = isResult ? root.FirstChildElement("Error") : QvXmlNode();
        // A child's text as GetNodeText reads it ("ErrCode" selects the first
        // child element of that name), without going through a path.
        auto childText = [](const QvXmlNode& parent, const char* name, CString& out) {
            if (QvXmlNode child = parent.FirstChildElement(name)) child.GetText(out);
        };
        if (error) {
            childText(error, "ErrCode", errCode);
            childText(error, "Desc", desc);
            GetNodeInt(error, "ClientError", clientError);
        }

        CString serverTime;
        QvXmlNode data = isResult ? root.FirstChildElement("Data") : QvXmlNode();
        if (data) childText(data, "ServerTime", serverTime);

        CString info;
        QvXmlNode infoNode = FirstInData(root, "Info");
        if (infoNode) info = infoNode.GetXml();

        // The records' storage keeps the answer's texts, so each record
        // needs no hold of its own; the tree goes once this call ends.
        CRecordArena::Scope arena(root.TextHold().Share());
        MadeRecords made;
        bool repeated = false;
        QvXmlNode summary = FirstInData(root, "Summary");
        if (summary) made.summary = NewRecord(summary, nullptr, &repeated);
        QvXmlNode records = FirstInData(root, "Records");
        if (records && cut) {
            for (const char* line : reader.failures) g_Log(CQZLog::Error).Write("%s", line);
            if (records.RepeatsAttribute(false) || reader.repeated) repeated = true;
            made.records.swap(reader.records);
        } else if (records) {
            ParseRecords(records, made.records, repeated);
        }
        if (repeated) {
            g_Log(CQZLog::Error).Write("CTSResult::Init() LoadXML fail. ");
            return FALSE;
        }

        m_nCode = code;
        m_strErrCode = errCode;
        m_strDesc = desc;
        m_nClientError = clientError;
        m_strServerTime = serverTime;
        m_strInfo = info;
        CTSResult::Clear();  // the plain parts only: a derived result's own stay
        m_pSummary = std::exchange(made.summary, nullptr);
        m_records.swap(made.records);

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
