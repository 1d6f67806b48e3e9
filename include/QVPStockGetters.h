// The synchronous stock getters: one order with its matches in one blocking
// call. The request and its generic answer live only for the call; on success
// the host owns the typed result with one reference. Host records are read in
// place during the call and never kept.
#pragma once

#include "QVPlatform.h"

#include "ITSObject.h"
#include "QVPAccountInfo.h"
#include "QVPExport.h"
#include "QVPStockRecords.h"
#include "QVPStockResults.h"

QVP_EXPORT int QVPGet_QueryOrderMatch(ITSObject* ts, QVP_ACCOUNT_INFO* account, QVP_QUERYOID_INFO* info,
                                      ITSResultQueryOrderMatch** out);
QVP_EXPORT int QVPGet_QueryOrderMatch2(ITSObject* ts, QVP_ACCOUNT_INFO* account, QVP_QUERYORDERNO_INFO* info,
                                       ITSResultQueryOrderMatch** out);
