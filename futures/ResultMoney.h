// The futures margin, money and withdrawal lists: cover calls, margin press,
// the margin query, deposits, bank accounts, withdrawal amounts,
// transactions and the two withdrawal queries. Each is a traits row (pairs
// and options in ResultPositionMoneyTraits.cpp) with its field table; no
// field but the cover call's symbol is converted.
#pragma once

#include "QVPFuturesResults.h"
#include "futures/ResultHistory.h"

extern const QvResultTraits kTFXCoverCall;
extern const QvResultTraits kTFXMarginpress;
extern const QvResultTraits kTFXQueryMargin;
extern const QvResultTraits kTFXDeposit;
extern const QvResultTraits kTFXPayBankAccount;
extern const QvResultTraits kTFXWithdrawAmount;
extern const QvResultTraits kTFXWithdrawBankAccount;
extern const QvResultTraits kTFXQueryTrans;
extern const QvResultTraits kTFXQueryWithdraw;
extern const QvResultTraits kTFXQueryHisWithdraw;

#define QV_TFX_LIST(cls, itf, rec, traits)                                 \
    class cls : public CResultListOf<itf, rec, traits> {             \
    public:                                                                \
        static constexpr const char* kClassName = #cls;                    \
    };

QV_TFX_LIST(CResultTFXCoverCall, ITSResultTFXCoverCall, QVP_TFX_COVERCALL_REC, kTFXCoverCall)
QV_TFX_LIST(CResultTFXMarginpress, ITSResultTFXMarginpress, QVP_TFX_MARGINPRESS_REC, kTFXMarginpress)
QV_TFX_LIST(CResultTFXQueryMargin, ITSResultTFXQueryMargin, QVP_TFX_QUERYMARGIN_REC, kTFXQueryMargin)
QV_TFX_LIST(CResultTFXDeposit, ITSResultTFXDeposit, QVP_TFX_DEPOSIT_REC, kTFXDeposit)
QV_TFX_LIST(CResultTFXPayBankAccount, ITSResultTFXPayBankAccount, QVP_TFX_PAYBANKACCOUNT_REC, kTFXPayBankAccount)
QV_TFX_LIST(CResultTFXWithdrawAmount, ITSResultTFXWithdrawAmount, QVP_TFX_WITHDRAWAMOUNT_REC, kTFXWithdrawAmount)
QV_TFX_LIST(CResultTFXWithdrawBankAccount, ITSResultTFXWithdrawBankAccount, QVP_TFX_WITHDRAWBANKAMOUNT_REC,
            kTFXWithdrawBankAccount)
QV_TFX_LIST(CResultTFXQueryTrans, ITSResultTFXQueryTrans, QVP_TFX_QUERYTRANS_REC, kTFXQueryTrans)
QV_TFX_LIST(CResultTFXQueryWithdraw, ITSResultTFXQueryWithdraw, QVP_TFX_QUERYWITHDRAW_REC, kTFXQueryWithdraw)
QV_TFX_LIST(CResultTFXQueryHisWithdraw, ITSResultTFXQueryHisWithdraw, QVP_TFX_QUERYHISWITHDRAW_REC,
            kTFXQueryHisWithdraw)
#undef QV_TFX_LIST
