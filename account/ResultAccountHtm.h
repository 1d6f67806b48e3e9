// The typed results of the two account pages, (1, 10) and (1, 11): twins that
// differ only in their interface and names. Neither looks at the result code
// or the command pair: any result whose Info text loads is accepted, and the
// page is the text of its last "/Info/Data" element.
#pragma once

#include "QVPAccountServices.h"
#include "core/model/XmlDoc.h"

// Shared by both classes: the interface and the class name in the lines.
template <class Itf, const char* ClassName>
class CResultHtmPage : public CComObjectRootEx<CComMultiThreadModel>, public Itf {
public:
    static constexpr const char* kClassName = ClassName;

    BOOL Init(ITSResult* result);
    BOOL ParseNodeRecord(const QvXmlNode& node, QVP_HTM_REC* rec);

    QVP_HTM_REC* STDMETHODCALLTYPE GetHtm() override { return &m_rec; }

private:
    QVP_HTM_REC m_rec = {nullptr};
    CString m_strHtm;
};

inline constexpr char kAccountStatusHtmName[] = "CResultAccountStatusHtm";
inline constexpr char kQueryAccountHtmName[] = "CResultQueryAccountHtm";

class CResultAccountStatusHtm : public CResultHtmPage<ITSResultAccountStatusHtm, kAccountStatusHtmName> {
public:
    BEGIN_COM_MAP(CResultAccountStatusHtm)
    COM_INTERFACE_ENTRY(ITSResultAccountStatusHtm)
    END_COM_MAP()
};

class CResultQueryAccountHtm : public CResultHtmPage<ITSResultQueryAccountHtm, kQueryAccountHtmName> {
public:
    BEGIN_COM_MAP(CResultQueryAccountHtm)
    COM_INTERFACE_ENTRY(ITSResultQueryAccountHtm)
    END_COM_MAP()
};
