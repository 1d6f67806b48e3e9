// The synchronous futures getters: open interest, or one order with its
// matches, in one blocking call. The request and its generic answer live only
// for the call; on success the host owns the typed result with one
// reference. Host records (and the filter) are read in place during the call
// and never kept.
#pragma once

#include "QVPlatform.h"

#include "ITSObject.h"
#include "QVPAccountInfo.h"
#include "QVPExport.h"
#include "QVPFilter.h"
#include "QVPFuturesRecords.h"
#include "QVPFuturesResults.h"

QVP_EXPORT int QVPGet_TFXQueryOI(ITSObject* ts, QVP_ACCOUNT_INFO* account, QVP_TFX_QUERYOI_INFO* info,
                                 ITSResultTFXQueryOI** out, QVP_FILTER_INFO* filter);
QVP_EXPORT int QVPGet_TFXQueryOrderMatch(ITSObject* ts, QVP_ACCOUNT_INFO* account, QVP_TFX_QUERYOID_INFO* info,
                                         ITSResultTFXQueryOrderMatch** out);
QVP_EXPORT int QVPGet_TFXQueryOrderMatch2(ITSObject* ts, QVP_ACCOUNT_INFO* account, QVP_TFX_QUERYORDERNO_INFO* info,
                                          ITSResultTFXQueryOrderMatch** out);
