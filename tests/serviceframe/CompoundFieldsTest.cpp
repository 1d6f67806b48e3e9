// The compound fields of an order record: a time pair, one or two price
// pairs and a number pair, each text filling several members named by offset.
#include <cstddef>
#include <string>

#include "ITSResult.h"
#include "core/model/ServiceFrame.h"
#include "core/model/ServiceFrameResults.h"
#include "frame/FrameTestUtil.h"
#include "platform/zererez/ZERerez.h"

namespace {

// Members in an order of their own, away from the record's field order, so a
// wrong offset shows.
struct CompRec {
    double dPrice2;
    int nPairB;
    int nTime2;
    int bUse2;
    int nCode1;
    double dPrice1;
    int bPair;
    int nTime1;
    int nCode2;
    int bUse1;
    int nPairA;
};

const QvCompoundFields kComp = {
    .timeField = 2, .time1 = offsetof(CompRec, nTime1), .time2 = offsetof(CompRec, nTime2),
    .priceField = 4, .priceUse1 = offsetof(CompRec, bUse1), .priceCode1 = offsetof(CompRec, nCode1),
    .price1 = offsetof(CompRec, dPrice1), .priceUse2 = offsetof(CompRec, bUse2),
    .priceCode2 = offsetof(CompRec, nCode2), .price2 = offsetof(CompRec, dPrice2),
    .pairField = 7, .pairUse = offsetof(CompRec, bPair), .pairA = offsetof(CompRec, nPairA),
    .pairB = offsetof(CompRec, nPairB),
};

CompRec Stale() {
    CompRec r;
    r.dPrice2 = r.dPrice1 = 77.5;
    r.nPairB = r.nTime2 = r.bUse2 = r.nCode1 = r.bPair = r.nTime1 = r.nCode2 = r.bUse1 = r.nPairA = 77;
    return r;
}

class CompoundFields : public qvframe::FrameTest {
protected:
    // Parses one record with `attrs` through the hook as a traits row runs it.
    CompRec Parse(const std::string& attrs) {
        std::string xml = "<Result Code='0'><Data><Records><Record F0='x' " + attrs + "/></Records></Data></Result>";
        ITSResult* r = nullptr;
        CompRec out = Stale();
        if (!QVPCreateResult(4, 1, xml.c_str(), &r) || !r) {
            ADD_FAILURE() << "no result";
            return out;
        }
        ITSResultRecord* rec = nullptr;
        if (r->GetRecord(0, &rec) && rec) {
            EXPECT_TRUE((QvCompoundFieldsHook<&kComp>(nullptr, rec, &out)));
            rec->Release();
        } else {
            ADD_FAILURE() << "no record";
        }
        r->Release();
        return out;
    }
};

TEST_F(CompoundFields, AllThreeFilled) {
    CompRec r = Parse("F2='09:30:05;13:25:00' F4='3|12.5;8|0.125' F7='4|-9'");
    EXPECT_EQ(r.nTime1, 93005);
    EXPECT_EQ(r.nTime2, 132500);
    EXPECT_EQ(r.bUse1, 1);
    EXPECT_EQ(r.nCode1, 3);
    EXPECT_DOUBLE_EQ(r.dPrice1, 12.5);
    EXPECT_EQ(r.bUse2, 1);
    EXPECT_EQ(r.nCode2, 8);
    EXPECT_DOUBLE_EQ(r.dPrice2, 0.125);
    EXPECT_EQ(r.bPair, 1);
    EXPECT_EQ(r.nPairA, 4);
    EXPECT_EQ(r.nPairB, -9);
}

TEST_F(CompoundFields, OnePricePairAndBadPieces) {
    // One time piece leaves both times; one price pair clears the second; a
    // number pair of three pieces is unused.
    CompRec r = Parse("F2='09:30:05' F4='5|1.25' F7='1|2|3'");
    EXPECT_EQ(r.nTime1, 77);
    EXPECT_EQ(r.nTime2, 77);
    EXPECT_EQ(r.bUse1, 1);
    EXPECT_EQ(r.nCode1, 5);
    EXPECT_DOUBLE_EQ(r.dPrice1, 1.25);
    EXPECT_EQ(r.bUse2, 0);
    EXPECT_EQ(r.nCode2, 0);
    EXPECT_DOUBLE_EQ(r.dPrice2, 0.0);
    EXPECT_EQ(r.bPair, 0);
    EXPECT_EQ(r.nPairA, 0);
    EXPECT_EQ(r.nPairB, 0);
}

TEST_F(CompoundFields, MissingFieldsReadEmpty) {
    // A time that is no "hh:mm:ss" gives 0; missing pairs clear their members.
    CompRec r = Parse("F2='9;10:00:00'");
    EXPECT_EQ(r.nTime1, 0);
    EXPECT_EQ(r.nTime2, 100000);
    EXPECT_EQ(r.bUse1, 0);
    EXPECT_EQ(r.nCode1, 0);
    EXPECT_DOUBLE_EQ(r.dPrice1, 0.0);
    EXPECT_EQ(r.bUse2, 0);
    EXPECT_EQ(r.bPair, 0);
    EXPECT_EQ(r.nPairA, 0);
    EXPECT_EQ(r.nPairB, 0);
    r = Parse("");
    EXPECT_EQ(r.nTime1, 77);
    EXPECT_EQ(r.nTime2, 77);
}

}  // namespace
