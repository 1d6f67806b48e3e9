// Every record type read member by member from one answer that holds a
// distinct value in every field: a field in the wrong member shows at once.
#include "stock_results2/Results2Kit.h"

using namespace qvres2;

namespace {

// Sends one record through an export and checks that answer field i lands in the member meant for
// it. Each case builds a record whose fields hold different values, overrides those that must be a
// real date, symbol, trade type, kind or flag, passes it to First, and compares the members one at
// a time, mostly with the macros N, D, S and SW. Since a field's value carries its own number, two
// swapped members show as two wrong values. The record pointer is good only while the Ref handed
// to First lives, so each Ref is declared ahead of its pointer.
class FieldOrder : public Results2Test {
protected:
    // The first record of the export's answer, kept alive by `hold`.
    template <class Itf>
    auto First(int (*fn)(ITSResult*, Itf**), int sub, const std::string& xml, Ref<Itf>& hold) {
        // The pointer type is taken from the interface's own GetRecord, so callers need not name
        // the record type. It stays null unless the export yields exactly one record.
        decltype(hold->GetRecord(0)) rec = nullptr;
        // EXPECT and not ASSERT, because gtest's fatal checks work only in functions that return
        // void. A failure runs on to the null check, and the caller has to stop on a null pointer
        // itself with ASSERT_TRUE.
        EXPECT_EQ(1, fn(Result(sub, xml), &hold)) << xml;
        // With no record there is nothing to read, and with two the first might still look right,
        // so both leave rec null.
        if (hold && hold->GetCount() == 1) rec = hold->GetRecord(0);
        EXPECT_NE(nullptr, rec);
        EXPECT_TRUE(Lines().empty());
        return rec;
    }
};

// The macros need a local pointer named r. Field i reads as 1000 + i in an int member and as
// 1000.5 + i in a double one: field 7 gives 1007 or 1007.5.
#define N(m, i) EXPECT_EQ(r->m, 1000 + (i)) << #m
#define D(m, i) EXPECT_DOUBLE_EQ(r->m, 1000.5 + (i)) << #m
#define S(m, i) EXPECT_EQ(std::string(r->m), V(i)) << #m
// For members too narrow for the whole value. sizeof counts the terminating zero, so a member of 3
// bytes is compared with the first 2 characters of V(i); m must be an array, since sizeof a
// pointer would say nothing about the width.
#define SW(m, i) EXPECT_EQ(std::string(r->m), V(i).substr(0, sizeof(r->m) - 1)) << #m

TEST_F(FieldOrder, TradeLists) {
    {
        Ref<ITSResultQueryTrans> hold;
        // A bad trade date drops the record, the symbol needs a known code to gain its .TW, and
        // the trade type is translated, so fields 0, 2 and 3 get real values and are compared by
        // hand.
        auto r = First(QVPResult_QueryTrans, 5, Answer({Fields(35, {{0, kDate}, {2, "2330"}, {3, "2"}})}), hold);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->nTDate, 20240105);
        S(szF1, 1);
        EXPECT_STREQ(r->szStockID, "2330.TW");
        S(szStockName, 18);
        EXPECT_EQ(r->nTT, 2);
        N(nF4, 4); N(nF5, 5); N(nF6, 6); D(dF7, 7);
        N(nF8, 8); N(nF9, 9); N(nF10, 10); N(nF11, 11); N(nF12, 12); N(nF13, 13); N(nF14, 14); N(nF15, 15);
        N(nF16, 16); N(nF17, 17); S(szF19, 19); N(nF20, 20); N(nF21, 21); N(nF22, 22); SW(szF23, 23);
        N(nF24, 24); S(szF25, 25); S(szF26, 26); N(nF27, 27); N(nF28, 28); D(dF29, 29); N(nF30, 30);
        N(nF31, 31); S(szF32, 32); D(dF33, 33); D(dF34, 34);
    }
    {
        Ref<ITSResultRtTrans> hold;
        auto r = First(QVPResult_RtTrans, 40, Answer({Fields(32, {{0, kDate}, {2, "2330"}, {5, "2"}})}), hold);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->nTDate, 20240105);
        N(nF26, 26); N(nF1, 1);
        EXPECT_STREQ(r->szStockID, "2330.TW");
        S(szStockName, 3); N(nF4, 4);
        EXPECT_EQ(r->nTT, 2);
        N(nF6, 6); D(dF7, 7); N(nF8, 8);
        D(dF9, 9); D(dF10, 10); D(dF11, 11); D(dF12, 12); D(dF13, 13); D(dF14, 14); D(dF15, 15); D(dF16, 16);
        D(dF17, 17); D(dF18, 18); D(dF19, 19); D(dF20, 20); D(dF21, 21); D(dF22, 22); D(dF23, 23);
        S(szF24, 24); SW(szF25, 25); S(szF27, 27); D(dF28, 28); D(dF29, 29); D(dF30, 30); D(dF31, 31);
    }
}

TEST_F(FieldOrder, HoldingsAndPositions) {
    {
        Ref<ITSResultHolding> hold;
        auto r = First(QVPResult_QueryHolding, 6, Answer({Fields(29, {{0, "2"}, {1, "2330"}})}), hold);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->nTT, 2);
        EXPECT_STREQ(r->szStockID, "2330.TW");
        N(nF2, 2); N(nF3, 3); N(nF4, 4); N(nF5, 5); N(nF6, 6); N(nF7, 7); N(nF8, 8); N(nF9, 9); N(nF10, 10);
        N(nF11, 11); N(nF12, 12); N(nF13, 13); N(nF14, 14); N(nF15, 15); N(nF16, 16); N(nF17, 17);
        N(nF18, 18); N(nF19, 19); N(nF20, 20); N(nF21, 21); N(nF22, 22);
        S(szStockName, 23); D(dF24, 24); N(nF25, 25); N(nF26, 26); N(nF27, 27); N(nF28, 28);
        // No field feeds the reserved bytes, so they must come out zero; a record filled without
        // being cleared first would show leftover memory here.
        for (char c : r->reserved1) EXPECT_EQ(c, 0);
        for (char c : r->reserved2) EXPECT_EQ(c, 0);
        for (char c : r->reserved3) EXPECT_EQ(c, 0);
    }
    {
        Ref<ITSResultMyHolding> hold;
        auto r = First(QVPResult_QueryMyHolding, 18, Answer({Fields(29, {{0, "2"}, {1, "2330"}})}), hold);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->nTT, 2);
        EXPECT_STREQ(r->szStockID, "2330.TW");
        for (char c : r->reserved) EXPECT_EQ(c, 0);
    }
    {
        Ref<ITSResultPositionList> hold;
        // Field 3 is the symbol, and the record is dropped without it. Field 0 is a plain number
        // in this layout and keeps its default of 1000.
        auto r = First(QVPResult_PositionList, 43, Answer({Fields(15, {{3, "2330"}})}), hold);
        ASSERT_TRUE(r);
        N(nF0, 0); N(nF2, 2);
        EXPECT_STREQ(r->szStockID, "2330.TW");
        S(szF1, 1); S(szStockName, 4); D(dF6, 6); N(nF5, 5); D(dF9, 9); D(dF10, 10); D(dF11, 11); D(dF7, 7);
        D(dF8, 8); N(nF12, 12); N(nF13, 13); N(nF14, 14);
    }
}

TEST_F(FieldOrder, Gains) {
    {
        Ref<ITSResultGains> hold;
        auto r = First(QVPResult_Gains, 26, Answer({Fields(16, {{0, kDate}, {2, "2330"}, {5, "2"}})}), hold);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->nTDate, 20240105);
        S(szF1, 1);
        EXPECT_STREQ(r->szStockID, "2330.TW");
        S(szStockName, 3); S(szF4, 4);
        EXPECT_EQ(r->nTT, 2);
        N(nF6, 6); N(nF7, 7); N(nF8, 8); D(dF9, 9); D(dF10, 10); D(dF11, 11); D(dF12, 12); D(dF13, 13);
        D(dF14, 14); S(szF15, 15);
    }
    {
        Ref<ITSResultUnGains> hold;
        auto r = First(QVPResult_UnGains, 24, Answer({Fields(32, {{1, "2330"}, {3, "2"}})}), hold);
        ASSERT_TRUE(r);
        N(nF0, 0);
        EXPECT_STREQ(r->szStockID, "2330");  // as the answer gives it
        S(szStockName, 2);
        EXPECT_EQ(r->nTT, 2);
        N(nF4, 4); N(nF5, 5); N(nF6, 6); N(nF7, 7); N(nF8, 8); D(dF9, 9); D(dF10, 10); S(szF11, 11);
        D(dF12, 12); D(dF13, 13); D(dF14, 14); D(dF15, 15); N(nF16, 16); N(nF17, 17); N(nF18, 18);
        D(dF19, 19); D(dF20, 20); D(dF21, 21); D(dF22, 22); D(dF23, 23); D(dF24, 24); D(dF25, 25);
        D(dF26, 26); D(dF27, 27); D(dF28, 28); D(dF29, 29); D(dF30, 30); D(dF31, 31);
    }
    {
        Ref<ITSResultUnGainsDetail> hold;
        // Info rows are read by attribute name, not by field number, so the record list stays
        // empty and the macros do not apply. The values all differ, and the negative Loss1 shows
        // that a sign survives.
        auto r = First(QVPResult_UnGains_Detail, 25,
                       Answer({}, "<Info><Data><Row TDate='20240105' StockID='2330' UnQty='1500.5' Price='2.5' "
                                  "Cost='3.5' Loss1='-4.5' Loss2='5.25'/></Data></Info>"),
                       hold);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->nTDate, 20240105);
        EXPECT_STREQ(r->szStockID, "2330");
        EXPECT_DOUBLE_EQ(r->dUnQty, 1500.5);
        EXPECT_DOUBLE_EQ(r->dPrice, 2.5);
        EXPECT_DOUBLE_EQ(r->dCost, 3.5);
        EXPECT_DOUBLE_EQ(r->dLoss1, -4.5);
        EXPECT_DOUBLE_EQ(r->dLoss2, 5.25);
    }
}

TEST_F(FieldOrder, BankBalancesAndMoney) {
    {
        Ref<ITSResultBankBalance> hold;
        auto r = First(QVPResult_BankBalance, 19, Answer({Fields(9, {{1, kDate}})}), hold);
        ASSERT_TRUE(r);
        S(szF0, 0);
        EXPECT_EQ(r->nDate, 20240105);
        N(nF2, 2); N(nF3, 3); D(dF4, 4); D(dF5, 5); S(szF6, 6); D(dF7, 7); S(szF8, 8);
    }
    {
        Ref<ITSResultBankBalance2> hold;
        auto r = First(QVPResult_BankBalance2, 41, Answer({Fields(4)}), hold);
        ASSERT_TRUE(r);
        S(szF0, 0); S(szF1, 1); D(dF2, 2); S(szF3, 3);
    }
    {
        Ref<ITSResultTransMoney> hold;
        auto r = First(QVPResult_TransMoney, 13, Answer({Fields(8)}), hold);
        ASSERT_TRUE(r);
        N(nF0, 0); N(nF1, 1); N(nF2, 2); N(nF3, 3); N(nF4, 4); N(nF5, 5); N(nF6, 6); N(nF7, 7);
    }
    {
        Ref<ITSResultTransMoney2> hold;
        auto r = First(QVPResult_TransMoney2, 36, Answer({Fields(13)}), hold);
        ASSERT_TRUE(r);
        N(nF0, 0); N(nF1, 1); N(nF11, 11); N(nF2, 2); N(nF3, 3); N(nF4, 4); N(nF5, 5); N(nF6, 6); N(nF7, 7);
        N(nF8, 8); N(nF9, 9); D(dF10, 10); N(nF12, 12);
        // The checks by name cannot see where a member lies, so the struct is also read as raw
        // ints. nF11 sits between nF1 and nF2: ints[2] must be 1011 and ints[3] 1002. Moving nF11
        // into numeric order would pass the checks above and fail here.
        const int* ints = reinterpret_cast<const int*>(r);
        EXPECT_EQ(ints[2], 1011);  // the third field
        EXPECT_EQ(ints[3], 1002);
    }
    {
        Ref<ITSResultTransMoney3> hold;
        // This class keeps a record with a bad date and stores 0 for it, so only a valid date
        // shows that field 0 arrives.
        auto r = First(QVPResult_TransMoney3, 44, Answer({Fields(19, {{0, kDate}, {1, "2330"}, {4, "2"}})}), hold);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->nDate, 20240105);
        EXPECT_STREQ(r->szStockID, "2330.TW");
        S(szStockName, 2); N(nF3, 3);
        EXPECT_EQ(r->nTT, 2);
        N(nF5, 5); S(szF6, 6); N(nF7, 7); D(dF8, 8); D(dF9, 9); D(dF10, 10); D(dF11, 11); D(dF12, 12);
        D(dF13, 13); D(dF14, 14); D(dF15, 15); D(dF16, 16); D(dF17, 17); D(dF18, 18);
    }
    {
        Ref<ITSResultPayMoney> hold;
        // Two different valid dates: an exchange of nDate1 and nDate2 shows, and a bad one would
        // drop the record.
        auto r = First(QVPResult_PayMoney, 45, Answer({Fields(3, {{0, kDate}, {1, "20240106"}})}), hold);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->nDate1, 20240105);
        EXPECT_EQ(r->nDate2, 20240106);
        D(dF2, 2);
    }
}

// The credit-limit layout, identical through both exports and in the
// STOCK_CREDIT2 row.
template <class R>
void ExpectCreditLimitRow(const R* r) {
    // The kind is a translation of field 0, not its number: 1 is stored as 5, and 2 as 6. The
    // parameter is called r because the macros below use that name.
    EXPECT_EQ(r->nKind, 5);
    EXPECT_STREQ(r->szStockID, "2330.TW");
    S(szStockName, 3); D(dF4, 4); D(dF13, 13); N(nF5, 5); N(nF7, 7); N(nF6, 6); N(nF8, 8); N(nF9, 9);
    N(nF10, 10); N(nF11, 11); N(nF12, 12); D(dF14, 14); D(dF15, 15); D(dF16, 16); N(nF1, 1); S(szF17, 17);
    N(nF18, 18); N(nF19, 19); N(nF20, 20); N(nF21, 21); N(nF22, 22); D(dF23, 23);
}

TEST_F(FieldOrder, Credit) {
    const char* summary = "F0='1.5' F1='11' F2='12' F3='13' F4='14'";
    {
        Ref<ITSResultQueryCredit> hold;
        auto r = First(QVPResult_QueryCredit, 7, Answer({Fields(27, {{2, "2330"}})}, "", summary), hold);
        ASSERT_TRUE(r);
        N(nF0, 0); N(nF1, 1);
        EXPECT_STREQ(r->szStockID, "2330.TW");
        S(szStockName, 3); D(dF4, 4); N(nF5, 5); N(nF6, 6); N(nF7, 7); N(nF8, 8); N(nF9, 9); N(nF10, 10);
        N(nF11, 11); N(nF12, 12); D(dF13, 13); N(nF24, 24); N(nF25, 25); N(nF26, 26); D(dF14, 14);
        D(dF15, 15); D(dF16, 16); S(szF17, 17); N(nF18, 18); N(nF19, 19); N(nF20, 20); N(nF21, 21);
        N(nF22, 22); D(dF23, 23);
        const QVP_QUERYCREDIT_SUMMARY* s = hold->GetSummary();
        EXPECT_DOUBLE_EQ(s->dF0, 1.5);
        EXPECT_EQ(s->nF1, 11);
        EXPECT_EQ(s->nF2, 12);
        EXPECT_EQ(s->nF3, 13);
        EXPECT_EQ(s->nF4, 14);
    }
    {
        Ref<ITSResultQueryCredit2> hold;
        // Field 0 must be a known kind here or the record is refused; the first credit class reads
        // it as a plain number. F27 is checked apart, as it lies beyond the shared layout.
        auto r = First(QVPResult_QueryCredit2, 37, Answer({Fields(28, {{0, "1"}, {2, "2330"}})}, "", summary), hold);
        ASSERT_TRUE(r);
        ExpectCreditLimitRow(r);
        D(dF27, 27);
        EXPECT_EQ(hold->GetSummary()->nF4, 14);
    }
    // One text serves both exports, so a difference between the two records can only come from the
    // classes.
    const std::string row = Answer({Fields(27, {{0, "1"}, {2, "2330"}})});
    Ref<ITSResultCreditLimit> limit;
    Ref<ITSResultTransPress> press;
    auto a = First(QVPResult_CreditLimit, 38, row, limit);
    auto b = First(QVPResult_TransPress, 39, row, press);
    ASSERT_TRUE(a && b);
    ExpectCreditLimitRow(a);
    // This compares raw bytes, padding and the tails of the texts included, so both classes must
    // clear and fill their records in the same way, not just store equal members.
    EXPECT_EQ(0, memcmp(a, b, sizeof *a));
}

TEST_F(FieldOrder, CaveatsQuotasAndTradeDates) {
    {
        Ref<ITSResultCaveator> hold;
        // The caveat date has no calendar test, so the default 1000 passes where a trade list
        // would drop the record.
        auto r = First(QVPResult_Caveator, 21, Answer({Fields(15, {{1, "2330"}})}), hold);
        ASSERT_TRUE(r);
        N(nDate, 0);
        EXPECT_STREQ(r->szStockID, "2330.TW");
        S(szStockName, 2); S(szWay, 3); N(nDate1, 4); N(nDate2, 5); N(nQty1, 6); N(nQty2, 7); S(szReason, 8);
        S(szMark, 9); N(nStockType, 10); D(dPrepayRate, 11);
        EXPECT_EQ(r->cRiskLevel, '1');
        D(dRiskAmount, 13); SW(szGroupType, 14);
    }
    {
        Ref<ITSResultCaveatorGroup> hold;
        auto r = First(QVPResult_CaveatorGroup, 49, Answer({Fields(2)}), hold);
        ASSERT_TRUE(r);
        SW(szType, 0); S(szName, 1);
    }
    {
        Ref<ITSResultQuota> hold;
        // Neighbouring flags get opposite values, Y and N in fields 8 and 9, N and Y in 15 and 16,
        // so a flag stored one member off is noticed.
        auto r = First(QVPResult_Quota, 20,
                       Answer({Fields(18, {{0, "2330"}, {8, "Y"}, {9, "N"}, {15, "N"}, {16, "Y"}})}), hold);
        ASSERT_TRUE(r);
        EXPECT_STREQ(r->szStockID, "2330.TW");
        S(szStockName, 1); S(szQty1, 2); S(szMarge1, 3); S(szQty2, 4); S(szMarge2, 5); N(nLastDate, 6);
        N(nTDate, 7);
        EXPECT_TRUE(r->bStop1);
        EXPECT_FALSE(r->bStop2);
        N(nDate1, 10); N(nDate2, 11); S(szReason, 12); N(nPayStopBDate, 13); N(nPayStopEDate, 14);
        EXPECT_EQ(r->nDBFlag, 0);
        // The stamp is an attribute of the Info's Data element and no record field carries it, so
        // it stays empty in this form.
        EXPECT_STREQ(r->szUpdateTime, "");
        EXPECT_EQ(r->nMark, 1);
        S(szWarnMsg, 17);
    }
    {
        Ref<ITSResultRtQuota> hold;
        auto r = First(QVPResult_RtQuota, 52, Answer({Fields(16, {{0, "2330"}, {10, "Y"}, {11, "N"}, {12, "Y"}})}),
                       hold);
        ASSERT_TRUE(r);
        EXPECT_STREQ(r->szStockID, "2330.TW");
        S(szStockName, 1); N(nF2, 2); N(nF3, 3); N(nF4, 4); N(nF5, 5); N(nF6, 6); N(nF7, 7); N(nF8, 8);
        N(nF9, 9);
        EXPECT_TRUE(r->bF10);
        EXPECT_FALSE(r->bF11);
        EXPECT_TRUE(r->bF12);
        N(nF13, 13); N(nF14, 14); S(szF15, 15);
    }
    {
        Ref<ITSResultETDate> hold;
        auto r = First(QVPResult_ETDate, 61, Answer({Fields(13)}), hold);
        ASSERT_TRUE(r);
        N(nF0, 0); N(nF1, 1); N(nF2, 2); N(nF3, 3); N(nF4, 4); N(nF5, 5); N(nF6, 6); S(szF7, 7); S(szF8, 8);
        N(nF9, 9); N(nF10, 10); N(nF11, 11); S(szF12, 12);
    }
}

}  // namespace
