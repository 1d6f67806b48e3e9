// The typed list results of the stock trade, holding, gain, money, credit,
// caveat, quota and trade-date services. Each class is its traits row (pair,
// record fields, lines, fetch policy, extra steps) run by the frame's one
// Init; parsed once by Init, read-only afterwards.
#pragma once

#include "QVPStockResultRecords2.h"
#include "QVPStockResults.h"
#include "core/model/ResultRecordList.h"

// A list with the summary record the answer carries before its records.
template <class Itf, class Rec, class Sum, const QvResultTraits& T>
class CResultSummaryListOf : public CResultRecordList<Itf, Rec> {
public:
    // Inside the template its bare name means the current instantiation, which keeps commas of
    // template arguments out of the macro. QueryInterface finds what is listed here, so a further
    // interface needs an entry of its own.
    BEGIN_COM_MAP(CResultSummaryListOf)
    COM_INTERFACE_ENTRY(Itf)
    END_COM_MAP()
    static inline const char* const kClassName = T.className;
    // Points into this object: the caller must not free it and may use it only while holding a
    // reference to the list. It is not NULL, even before Init.
    Sum* STDMETHODCALLTYPE GetSummary() override { return &m_summary; }
    // The nullptr stands where a filter would go; this list has none. The this-> is needed because
    // m_records belongs to a base class that depends on the template arguments and would not be
    // found by its bare name.
    BOOL Init(ITSResult* result) { return QvResultInit(T, result, this, this->m_records, nullptr, &m_summary); }

private:
    // Starts out zeroed, so a summary asked for before Init reads as zeros and empty texts.
    Sum m_summary{};
};

// A const at namespace scope is private to its source file unless declared extern first. The files
// that define these rows must therefore include this header, or the other files fail to link. The
// declarations also have to stand above the aliases, which take the rows as template arguments by
// reference.
extern const QvResultTraits kResultQueryTrans, kResultRtTrans;
extern const QvResultTraits kResultHolding, kResultMyHolding, kResultPositionList, kResultIavg;
extern const QvResultTraits kResultGains, kResultUnGains, kResultUnGainsDetail;
extern const QvResultTraits kResultBankBalance, kResultBankBalance2, kResultTransMoney, kResultTransMoney2,
    kResultTransMoney3, kResultPayMoney;
// The first two rows name a summary table and so go with CResultSummaryListOf; the other two have
// none and use the plain list.
extern const QvResultTraits kResultQueryCredit, kResultQueryCredit2, kResultCreditLimit, kResultTransPress;
extern const QvResultTraits kResultCaveator, kResultCaveatorGroup;
extern const QvResultTraits kResultQuota, kResultRtQuota, kResultETDate;

using CResultQueryTrans = CResultListOf<ITSResultQueryTrans, QVP_QUERYTRANSACTION_RECORD, kResultQueryTrans>;
using CResultRtTrans = CResultListOf<ITSResultRtTrans, QVP_RTTRANS_REC, kResultRtTrans>;
using CResultHolding = CResultListOf<ITSResultHolding, QVP_HOLDING_REC, kResultHolding>;
using CResultMyHolding = CResultListOf<ITSResultMyHolding, QVP_MYHOLDING_REC, kResultMyHolding>;
using CResultPositionList = CResultListOf<ITSResultPositionList, QVP_POSITIONLIST_REC, kResultPositionList>;
using CResultIavg = CResultListOf<ITSResultIavg, QVP_IAVG_REC, kResultIavg>;
using CResultGains = CResultListOf<ITSResultGains, QVP_GAINS_REC, kResultGains>;
using CResultUnGains = CResultListOf<ITSResultUnGains, QVP_UNGAINS_REC, kResultUnGains>;
using CResultUnGainsDetail = CResultListOf<ITSResultUnGainsDetail, QVP_UNGAINS_DETAIL_REC, kResultUnGainsDetail>;
using CResultBankBalance = CResultListOf<ITSResultBankBalance, QVP_BANKBALANCE_REC, kResultBankBalance>;
using CResultBankBalance2 = CResultListOf<ITSResultBankBalance2, QVP_BANKBALANCE2_REC, kResultBankBalance2>;
using CResultTransMoney = CResultListOf<ITSResultTransMoney, QVP_TRANSMONEY_REC, kResultTransMoney>;
using CResultTransMoney2 = CResultListOf<ITSResultTransMoney2, QVP_TRANSMONEY2_REC, kResultTransMoney2>;
using CResultTransMoney3 = CResultListOf<ITSResultTransMoney3, QVP_TRANSMONEY3_REC, kResultTransMoney3>;
using CResultPayMoney = CResultListOf<ITSResultPayMoney, QVP_PAYMONEY_REC, kResultPayMoney>;
using CResultQueryCredit = CResultSummaryListOf<ITSResultQueryCredit, QVP_QUERYCREDIT_RECORD,
                                                QVP_QUERYCREDIT_SUMMARY, kResultQueryCredit>;
using CResultQueryCredit2 = CResultSummaryListOf<ITSResultQueryCredit2, QVP_QUERYCREDIT2_REC,
                                                 QVP_QUERYCREDIT_SUMMARY, kResultQueryCredit2>;
using CResultCreditLimit = CResultListOf<ITSResultCreditLimit, QVP_CREDITLIMIT_REC, kResultCreditLimit>;
using CResultTransPress = CResultListOf<ITSResultTransPress, QVP_CREDITLIMIT_REC, kResultTransPress>;
using CResultCaveator = CResultListOf<ITSResultCaveator, QVP_CAVEATOR_REC, kResultCaveator>;
using CResultCaveatorGroup = CResultListOf<ITSResultCaveatorGroup, QVP_CAVEATORGROUP_REC, kResultCaveatorGroup>;
using CResultQuota = CResultListOf<ITSResultQuota, QVP_QUOTA_REC, kResultQuota>;
using CResultRtQuota = CResultListOf<ITSResultRtQuota, QVP_RTQUOTA_REC, kResultRtQuota>;
using CResultETDate = CResultListOf<ITSResultETDate, QVP_ETDATE_REC, kResultETDate>;
