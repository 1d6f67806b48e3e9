#include "core/model/MatchRecordKeys.h"

#include "core/model/FieldText.h"

BOOL MatchRecordKeys(const QVP_FILTER_INFO* filter, CString stockID, CString stockID2, CString orderNo,
                     CString oid) {
    if (!filter) return TRUE;
    // Each key is read within its width: the host may fill a field to the end.
    if (!FieldEmpty(filter->szStockID)) {
        if (FieldText(filter->szStockID) != stockID) return FALSE;
        if (FieldText(filter->szStockID2) != stockID2) return FALSE;
    }
    if (!FieldEmpty(filter->szOrderNo) && FieldText(filter->szOrderNo) != orderNo) return FALSE;
    if (!FieldEmpty(filter->szOID) && FieldText(filter->szOID) != oid) return FALSE;
    return TRUE;
}
