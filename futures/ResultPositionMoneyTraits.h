// The rows of the futures open-interest, margin, money, withdrawal, report
// and closed-position classes: command pairs and the frame's options. Their
// field tables and classes come with their records; until then their
// exports give 0 and create nothing.
#pragma once

#include "core/model/ServiceFrame.h"

extern const QvResultTraits kResultTFXCoverCallTraits;
extern const QvResultTraits kResultTFXDepositTraits;
extern const QvResultTraits kResultTFXMarginpressTraits;
extern const QvResultTraits kResultTFXPayBankAccountTraits;
extern const QvResultTraits kResultTFXPositionSumTraits;
extern const QvResultTraits kResultTFXQueryClosedOITraits;
extern const QvResultTraits kResultTFXQueryClosedOIDetailTraits;
extern const QvResultTraits kResultTFXQueryHisWithdrawTraits;
extern const QvResultTraits kResultTFXQueryMarginTraits;
extern const QvResultTraits kResultTFXQueryMyOITraits;
extern const QvResultTraits kResultTFXQueryOITraits;
extern const QvResultTraits kResultTFXQueryOI2Traits;
extern const QvResultTraits kResultTFXQueryPrivilegeTraits;
extern const QvResultTraits kResultTFXQueryReportTraits;
extern const QvResultTraits kResultTFXQueryReport2Traits;
extern const QvResultTraits kResultTFXQueryTransTraits;
extern const QvResultTraits kResultTFXQueryWithdrawTraits;
extern const QvResultTraits kResultTFXWithdrawAmountTraits;
extern const QvResultTraits kResultTFXWithdrawBankAccountTraits;
