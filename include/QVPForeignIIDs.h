// The identifiers of the foreign-stock typed result interfaces, in registry
// form: QV_DEFINE_IID(ITSResultX, QVP_IID_ITSResultX) beside each interface.
#pragma once

#include "QVPWithdrawIID.h"

// These texts name the foreign-stock result interfaces, and each is bound to its interface type by
// QV_DEFINE_IID in QVPForeignResults.h. A host and the library agree on an interface only through
// this value, so a text must stay as it is once hosts are built against it; an interface whose
// methods change needs a new one.
#define QVP_IID_ITSResultHKBankBalanceWithCache "bdce67fb-101d-471b-b749-3f4059863f2e"
#define QVP_IID_ITSResultHKHisMatch "e2af6c02-0f90-49d0-aa3e-5fdf06efff38"
#define QVP_IID_ITSResultHKHisOrder "2273304d-5945-4173-a33c-73d4978478ea"
#define QVP_IID_ITSResultHKHolding "c12f8435-28b8-471c-afb6-cd6c7b069d2a"
#define QVP_IID_ITSResultHKMultiOrder "379b29dd-3223-4ff1-8b0e-515f1bc67b63"
#define QVP_IID_ITSResultHKMyHolding "3b1b7915-9420-4658-90d6-1c8df4c85643"
#define QVP_IID_ITSResultHKOrder "9ec9a273-b42a-4bc5-9849-0ae23a14f599"
#define QVP_IID_ITSResultPayMoneyHK "64ffb107-7d67-46e9-80b0-2671b6fa919f"
#define QVP_IID_ITSResultHKQueryBank "0d2251aa-dc3d-48c2-bddb-462113705ce9"
#define QVP_IID_ITSResultHKQueryBankBalance "5cc4c78b-3cbf-48e0-a924-273d8dd960ff"
#define QVP_IID_ITSResultHKQueryCurrencyRate "a9cb3c72-8f65-4f49-be85-f869e425fe71"
#define QVP_IID_ITSResultHKQueryHistWithdraw "c9538fb1-ceea-469e-85ff-5e1b7f7c7912"
#define QVP_IID_ITSResultHKQueryMatch "9f4a863d-a966-4f1d-948a-8526c7f3ab4a"
#define QVP_IID_ITSResultHKQueryOrder "6d862adc-a841-4aa7-ad5d-589418abcd60"
#define QVP_IID_ITSResultHKQueryTrans "568bd9bf-1cdc-4ebf-a407-6acb9c06295c"
#define QVP_IID_ITSResultHKQueryWithdraw "49ab306c-c518-4e09-b022-a9b8890d8e3c"
// The one entry that is not spelled out here: it takes its value from QVPWithdrawIID.h, so a
// change there also changes this interface's identity.
#define QVP_IID_ITSResultHKWithdraw QVP_IID_WITHDRAW
#define QVP_IID_ITSResultHKWithdrawCancel "e5838552-15a0-4059-aded-277797d5c3eb"
