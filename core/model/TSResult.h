// The generic result of a request: the answer document parsed into code,
// error block, server time, Info XML, summary record and records. Built on one
// thread, read afterwards; no locks.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "ITSResult.h"
#include "core/model/XmlDoc.h"
#include "platform/afx/afx.h"
#include "platform/com/com.h"

class CTSResult : public CComObjectRootEx<CComMultiThreadModel>, public ITSResult {
public:
    BEGIN_COM_MAP(CTSResult)
    COM_INTERFACE_ENTRY(ITSResult)
    END_COM_MAP()

    CTSResult();
    void FinalRelease();

    // The requests set the trading system's ID after a successful Init.
    void SetTSID(const char* tsID);

    void STDMETHODCALLTYPE GetCmd(int* cmd, int* subCmd) override;
    int STDMETHODCALLTYPE GetCode() override;
    const char* STDMETHODCALLTYPE GetErrCode() override;
    const char* STDMETHODCALLTYPE GetErrDesc() override;
    const char* STDMETHODCALLTYPE GetServerTime() override;
    BOOL STDMETHODCALLTYPE IsClientError() override;
    const char* STDMETHODCALLTYPE GetInfo() override;
    const char* STDMETHODCALLTYPE GetTSID() override;
    BOOL STDMETHODCALLTYPE GetSummary(ITSResultRecord** out) override;
    int STDMETHODCALLTYPE GetRecordCount() override;
    BOOL STDMETHODCALLTYPE GetRecord(int index, ITSResultRecord** out) override;
    const char* STDMETHODCALLTYPE GetXML() override;
    int STDMETHODCALLTYPE GetOrderBlockCount() override;
    void STDMETHODCALLTYPE GetOrderBlockType(int block, int* type) override;
    int STDMETHODCALLTYPE GetOrderBlockRecordCount(int block) override;
    BOOL STDMETHODCALLTYPE GetOrderBlockRecord(int block, int record, ITSResultRecord** out) override;
    void STDMETHODCALLTYPE Clear() override;
    BOOL STDMETHODCALLTYPE Init(int cmd, int subCmd, const char* xml) override;
    // Init of an answer the caller already holds as a CString: the result
    // keeps the text by sharing it rather than by a copy.
    BOOL InitKept(int cmd, int subCmd, const CString& xml);

protected:
    // Called by Init once the plain parts of a loaded answer are read, with
    // the document still loaded, so a derived result can read more of it
    // without parsing the text again. Its outcome does not change Init's.
    virtual void ParseMore(const CXmlDoc& doc);

    // A new record bound to an element, with one reference for the caller;
    // NULL when it cannot be made. createFail is the line logged when the
    // object cannot be created (NULL: logged by no one). *repeated, when
    // given, is set when the element's subtree names an attribute twice.
    static ITSResultRecord* NewRecord(const QvXmlNode& element, const char* createFail, bool* repeated = nullptr);

    int m_nCmd;
    int m_nSubCmd;
    int m_nCode;
    int m_nClientError;
    CString m_strErrCode;
    CString m_strDesc;
    CString m_strInfo;
    CString m_strServerTime;
    ITSResultRecord* m_pSummary;
    std::vector<ITSResultRecord*> m_records;
    CString m_strTSID;

private:
    // Init's work once the command pair is set and the text is whole: of
    // `length` (copied into the kept text as it is read) or, for a long
    // text, kQvXmlToNul (copied in pieces as it is read); or else the
    // caller's own `held` string, kept without a copy.
    BOOL Load(const char* text, size_t length, const CString* held);
    void Keep(CString xml, std::unique_ptr<QvXmlTextPieces> pieces);

    // The answer as given: whole, or in the pieces it was copied into as it
    // was read, joined on the first GetXML (a host seldom asks for a long
    // answer's text).
    std::mutex m_xmlLock;
    CString m_strXML;
    std::unique_ptr<QvXmlTextPieces> m_xmlPieces;
    static void ParseRecords(const QvXmlNode& records, std::vector<ITSResultRecord*>& out, bool& repeated);
};
