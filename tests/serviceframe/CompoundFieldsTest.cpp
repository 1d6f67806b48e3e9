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

namespace {

// The item of a multi-order answer: a status F0, a head, and in one form the
// success field F8 with its texts.
struct ItemHead {
    char szNo[8];
    int nValue;
};
const QvRecordField kItemHead[] = {
    QV_FIELD_WITH(3, ItemHead, szNo, Text, .nonEmpty = true),
    QV_FIELD_WITH(4, ItemHead, nValue, Int),
};
const QvOrderItemForm kPlainItem = {kItemHead, 2, false};
const QvOrderItemForm kF8Item = {kItemHead, 2, true};

class OrderItem : public qvframe::FrameTest {
protected:
    struct Got {
        BOOL ok = FALSE;
        ItemHead head{{'o', 'l', 'd', 0}, 55};
        int status = 7;
        CString code = "c", msg = "m";
    };
    Got Parse(const QvOrderItemForm& form, const std::string& attrs) {
        Got g;
        std::string xml = "<Result Code='0'><Data><Records><Record " + attrs + "/></Records></Data></Result>";
        ITSResult* r = nullptr;
        if (!QVPCreateResult(4, 1, xml.c_str(), &r) || !r) {
            ADD_FAILURE() << "no result";
            return g;
        }
        ITSResultRecord* rec = nullptr;
        if (r->GetRecord(0, &rec) && rec) {
            g.ok = QvParseOrderItem(rec, form, &g.head, g.status, g.code, g.msg);
            rec->Release();
        }
        r->Release();
        return g;
    }
};

TEST_F(OrderItem, TakenRefusedAndF8) {
    const struct {
        const QvOrderItemForm* form;
        const char* attrs;
        BOOL ok;
        int status;
        const char* no;  // the head's text after the parse
        const char* code;
        const char* msg;
    } cases[] = {
        {&kPlainItem, "F0='0' F1='E1' F2='bad' F3='A12' F4='9'", TRUE, 1, "A12", "c", "m"},
        {&kPlainItem, "F3='A12'", TRUE, 1, "A12", "c", "m"},  // no F0: taken
        {&kPlainItem, "F0='00' F1='E1' F2='bad' F3='A12'", TRUE, 0, "old", "E1", "bad"},
        {&kPlainItem, "F0='5' F3='A12'", TRUE, 0, "old", "", ""},
        {&kPlainItem, "F0='' F3=''", FALSE, 1, "old", "c", "m"},  // a head row refuses
        {&kF8Item, "F0='0' F3='A12' F8='1' F9='x' F10='y'", TRUE, 1, "A12", "x", "y"},
        {&kF8Item, "F0='0' F3='A12' F8='0' F9='E9' F10='no'", TRUE, 0, "A12", "E9", "no"},
        {&kF8Item, "F0='0' F3='A12'", TRUE, 0, "A12", "", ""},
        {&kF8Item, "F0='1' F1='E1' F2='bad' F8='1'", TRUE, 0, "old", "E1", "bad"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attrs);
        Got g = Parse(*c.form, c.attrs);
        EXPECT_EQ(g.ok, c.ok);
        EXPECT_EQ(g.status, c.status);
        EXPECT_STREQ(g.head.szNo, c.no);
        EXPECT_STREQ(g.code.GetString(), c.code);
        EXPECT_STREQ(g.msg.GetString(), c.msg);
    }
    Got none;
    EXPECT_FALSE(QvParseOrderItem(nullptr, kPlainItem, &none.head, none.status, none.code, none.msg));
    EXPECT_EQ(none.status, 7);
}

}  // namespace
