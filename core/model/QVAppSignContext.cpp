/*
 * Answers from the CCQVApp, or with empty texts when it is null; GetLotSize stays empty until
 * OpenLotSizes has succeeded.
 */
#include "core/model/QVAppSignContext.h"

#include "platform/qvobj/QVObj.h"

CString CQVAppSignContext::GetLocalIP() { return m_pApp ? m_pApp->GetLocalIP() : CString(); }

BOOL CQVAppSignContext::OpenLotSizes() {
    m_pLotSize = m_pApp ? m_pApp->GetLotSizeObj() : nullptr;
    return m_pLotSize ? TRUE : FALSE;
}

CString CQVAppSignContext::GetLotSize(const CString& symbol) {
    return m_pLotSize ? m_pLotSize->GetLotSize(symbol) : CString();
}
