/*
 * Walks the Data elements of the result's Info root and puts the text of each into the same
 * record, so the last readable one is the page that GetHtm shows.
 */
#include "account/ResultAccountHtm.h"

#include "core/model/ServiceFrame.h"

template <class Itf, const char* ClassName>
BOOL CResultHtmPage<Itf, ClassName>::Init(ITSResult* result) {
    if (!result) return FALSE;
    QvXmlNode root;
    if (!QvLoadInfoRoot(result, kClassName, root)) return FALSE;
    // No list is an answer without a page.
    QvXmlNodeList pages = root.SelectNodes("/Info/Data");
    const int count = pages.GetLength();
    for (int i = 0; i < count; ++i) {
        // An unreadable element is logged with its index and passed over; it neither fails Init
        // nor clears a page read before it.
        if (!ParseNodeRecord(pages.GetItem(i), &m_rec))
            QvLogClassIndexLine(kClassName, "::Init() ParseNodeRecord fail. [%d]", i);
    }
    return TRUE;
}

template <class Itf, const char* ClassName>
BOOL CResultHtmPage<Itf, ClassName>::ParseNodeRecord(const QvXmlNode& node, QVP_HTM_REC* rec) {
    if (!node || !rec) return FALSE;
    CString text;
    if (!node.GetText(text)) return FALSE;
    // The text is copied into the member first because the record holds just a pointer into that
    // buffer. The pointer lasts until m_strHtm changes or the object goes away.
    m_strHtm = text;
    rec->pszHtm = m_strHtm.GetString();
    return TRUE;
}

// The member bodies live in this source file, so each page type must be instantiated here for
// other sources to link against it.
template class CResultHtmPage<ITSResultAccountStatusHtm, kAccountStatusHtmName>;
template class CResultHtmPage<ITSResultQueryAccountHtm, kQueryAccountHtmName>;
