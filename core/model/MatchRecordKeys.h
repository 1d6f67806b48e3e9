// The key filter that query results apply to the records of an answer.
#pragma once

#include "QVPFilter.h"
#include "platform/afx/afx.h"

// TRUE for a NULL filter; otherwise every non-empty key of the filter must
// equal the record's value exactly (case-sensitive). A non-empty first symbol
// key also requires the second symbols to be equal, empty ones included.
BOOL MatchRecordKeys(const QVP_FILTER_INFO* filter, CString stockID, CString stockID2, CString orderNo,
                     CString oid);
