// The records the stock trade, holding, gain, money, credit, caveat, quota and
// trade-date results hand out by pointer. They belong to the typed result
// object and stay valid until its last reference is released. Texts are
// always NUL-terminated within their width; one-byte flags hold 0 or 1.
#pragma once

#include <cstddef>

#pragma pack(push, 8)

// ---- trade lists ----

struct QVP_QUERYTRANSACTION_RECORD {
    // Hosts read this row as raw bytes through the pointer, so a field that is moved, widened or
    // inserted shifts those after it. The numbers in the names are labels, not positions: they
    // jump from nF17 to szF19, and no F18 exists here.
    int nTDate;
    char szF1[32];
    char szStockID[20];
    // Holds up to 48 bytes of text and the NUL. It starts at 56 and ends before 105, so three
    // padding bytes follow to put nTT at 108.
    char szStockName[49];
    int nTT;
    int nF4;
    int nF5;
    int nF6;
    // The four ints before it end at 124, which is not a multiple of 8, so the compiler adds four
    // bytes and places this double at 128.
    double dF7;
    int nF8;
    int nF9;
    int nF10;
    int nF11;
    int nF12;
    int nF13;
    int nF14;
    int nF15;
    int nF16;
    int nF17;
    char szF19[32];
    int nF20;
    int nF21;
    int nF22;
    // Room for three bytes of text and the NUL. The width of four also keeps nF24 aligned at 224
    // with no gap.
    char szF23[4];
    int nF24;
    char szF25[32];
    char szF26[32];
    int nF27;
    int nF28;
    double dF29;
    int nF30;
    int nF31;
    char szF32[32];
    double dF33;
    double dF34;
};
// These checks break the build as soon as the layout drifts, instead of letting a host read
// shifted values. The last double ends at 360 + 8 = 368, a multiple of 8, so there is no tail
// padding. Leaving out the message text needs C++17.
static_assert(sizeof(QVP_QUERYTRANSACTION_RECORD) == 368);
static_assert(offsetof(QVP_QUERYTRANSACTION_RECORD, szStockID) == 36);
static_assert(offsetof(QVP_QUERYTRANSACTION_RECORD, szStockName) == 56);
static_assert(offsetof(QVP_QUERYTRANSACTION_RECORD, nTT) == 108);
static_assert(offsetof(QVP_QUERYTRANSACTION_RECORD, dF7) == 128);
static_assert(offsetof(QVP_QUERYTRANSACTION_RECORD, szF19) == 176);
static_assert(offsetof(QVP_QUERYTRANSACTION_RECORD, szF23) == 220);
static_assert(offsetof(QVP_QUERYTRANSACTION_RECORD, nF24) == 224);
static_assert(offsetof(QVP_QUERYTRANSACTION_RECORD, dF29) == 304);
static_assert(offsetof(QVP_QUERYTRANSACTION_RECORD, szF32) == 320);
static_assert(offsetof(QVP_QUERYTRANSACTION_RECORD, dF34) == 360);

struct QVP_RTTRANS_REC {
    int nTDate;
    // Stands second in spite of its number. Sorting the fields by number would change what a host
    // finds at offsets 4 and 8.
    int nF26;
    int nF1;
    char szStockID[20];
    char szStockName[49];
    int nF4;
    // Here nTT follows nF4, while in QVP_QUERYTRANSACTION_RECORD it comes first. The two trade
    // rows therefore cannot be copied or cast into each other.
    int nTT;
    int nF6;
    double dF7;
    int nF8;
    // Fifteen doubles run without a gap from here to dF23: 112 + 15 * 8 = 232, where szF24 begins.
    double dF9;
    double dF10;
    double dF11;
    double dF12;
    double dF13;
    double dF14;
    double dF15;
    double dF16;
    double dF17;
    double dF18;
    double dF19;
    double dF20;
    double dF21;
    double dF22;
    double dF23;
    char szF24[32];
    char szF25[4];
    // Ends at 268 + 32 = 300, so four padding bytes come before dF28 at 304.
    char szF27[32];
    double dF28;
    double dF29;
    double dF30;
    double dF31;
};
static_assert(sizeof(QVP_RTTRANS_REC) == 336);
static_assert(offsetof(QVP_RTTRANS_REC, nF26) == 4);
static_assert(offsetof(QVP_RTTRANS_REC, nF1) == 8);
static_assert(offsetof(QVP_RTTRANS_REC, szStockID) == 12);
static_assert(offsetof(QVP_RTTRANS_REC, szStockName) == 32);
static_assert(offsetof(QVP_RTTRANS_REC, nF4) == 84);
static_assert(offsetof(QVP_RTTRANS_REC, dF7) == 96);
static_assert(offsetof(QVP_RTTRANS_REC, dF9) == 112);
static_assert(offsetof(QVP_RTTRANS_REC, szF24) == 232);
static_assert(offsetof(QVP_RTTRANS_REC, szF25) == 264);
static_assert(offsetof(QVP_RTTRANS_REC, szF27) == 268);
static_assert(offsetof(QVP_RTTRANS_REC, dF28) == 304);

// ---- holdings and positions ----

struct QVP_HOLDING_REC {
    int nTT;
    char szStockID[20];
    int nF2;
    int nF3;
    int nF4;
    int nF5;
    int nF6;
    int nF7;
    int nF8;
    int nF9;
    int nF10;
    int nF11;
    int nF12;
    int nF13;
    int nF14;
    int nF15;
    int nF16;
    int nF17;
    int nF18;
    int nF19;
    int nF20;
    int nF21;
    int nF22;
    // Keeps szStockName at 108 + 16 = 124. As the bytes are not filled in, a reader must not take
    // a meaning from them.
    char reserved1[16];  // never written
    char szStockName[49];
    // Fills the space from 124 + 49 = 173 up to 192 exactly. Without it dF24 would move forward to
    // 176, the next multiple of 8, and the fields behind it would move too.
    char reserved2[19];  // never written
    double dF24;
    int nF25;
    int nF26;
    int nF27;
    int nF28;
    // Part of the row size: 216 + 16 = 232. Dropping it would leave the named offsets intact but
    // shrink the row to 216 bytes, which only the size check would notice.
    char reserved3[16];  // never written
};
static_assert(sizeof(QVP_HOLDING_REC) == 232);
static_assert(offsetof(QVP_HOLDING_REC, szStockID) == 4);
static_assert(offsetof(QVP_HOLDING_REC, nF2) == 24);
static_assert(offsetof(QVP_HOLDING_REC, nF22) == 104);
static_assert(offsetof(QVP_HOLDING_REC, szStockName) == 124);
static_assert(offsetof(QVP_HOLDING_REC, dF24) == 192);
static_assert(offsetof(QVP_HOLDING_REC, nF28) == 212);

struct QVP_MYHOLDING_REC {
    int nTT;
    char szStockID[20];
    // Only the two fields above carry data. The block brings the row to 4 + 20 + 52 = 76 bytes,
    // and since the strictest member is an int, nothing is added at the end.
    char reserved[52];  // never written
};
static_assert(sizeof(QVP_MYHOLDING_REC) == 76);
static_assert(offsetof(QVP_MYHOLDING_REC, szStockID) == 4);

struct QVP_POSITIONLIST_REC {
    int nF0;
    int nF2;
    char szStockID[20];
    char szF1[32];
    char szStockName[49];
    double dF6;
    int nF5;
    // dF9 to dF11 come before dF7 and dF8, so the doubles must be read by name and not by counting
    // on from dF7. Four padding bytes separate this one from nF5, which ends at 124.
    double dF9;
    double dF10;
    double dF11;
    double dF7;
    double dF8;
    int nF12;
    int nF13;
    int nF14;
};
// The three closing ints end at 180. The size is rounded up to 184 so that the doubles stay
// aligned in an array of these rows.
static_assert(sizeof(QVP_POSITIONLIST_REC) == 184);
static_assert(offsetof(QVP_POSITIONLIST_REC, szStockID) == 8);
static_assert(offsetof(QVP_POSITIONLIST_REC, szF1) == 28);
static_assert(offsetof(QVP_POSITIONLIST_REC, szStockName) == 60);
static_assert(offsetof(QVP_POSITIONLIST_REC, dF6) == 112);
static_assert(offsetof(QVP_POSITIONLIST_REC, nF5) == 120);
static_assert(offsetof(QVP_POSITIONLIST_REC, dF9) == 128);
static_assert(offsetof(QVP_POSITIONLIST_REC, nF12) == 168);

struct QVP_IAVG_REC {
    // A four-byte int in spite of its prefix, so it is not one of the one-byte flags. Turning it
    // into a bool would shrink the row from 4 bytes to 1.
    int bOK;
};
static_assert(sizeof(QVP_IAVG_REC) == 4);

// ---- gains ----

struct QVP_GAINS_REC {
    int nTDate;
    char szF1[32];
    char szStockID[20];
    char szStockName[49];
    // Follows the name directly at the odd offset 105, which is fine for chars. It ends at 137,
    // and three padding bytes bring nTT to 140.
    char szF4[32];
    int nTT;
    int nF6;
    int nF7;
    int nF8;
    // Six doubles from 160 to 208 lead straight into szF15, and 208 + 32 = 240 closes the row
    // without tail padding.
    double dF9;
    double dF10;
    double dF11;
    double dF12;
    double dF13;
    double dF14;
    char szF15[32];
};
static_assert(sizeof(QVP_GAINS_REC) == 240);
static_assert(offsetof(QVP_GAINS_REC, szStockID) == 36);
static_assert(offsetof(QVP_GAINS_REC, szF4) == 105);
static_assert(offsetof(QVP_GAINS_REC, nTT) == 140);
static_assert(offsetof(QVP_GAINS_REC, dF9) == 160);
static_assert(offsetof(QVP_GAINS_REC, szF15) == 208);

struct QVP_UNGAINS_REC {
    int nF0;
    char szStockID[20];
    char szStockName[49];
    int nTT;
    int nF4;
    int nF5;
    int nF6;
    int nF7;
    int nF8;
    double dF9;
    double dF10;
    // Splits the doubles into groups: dF9 and dF10 end at 120, and dF12 resumes at 152. Widening
    // this text would move everything from dF12 on.
    char szF11[32];
    double dF12;
    double dF13;
    double dF14;
    double dF15;
    // Three ints from 184 end at 196, so four padding bytes come before dF19 at 200.
    int nF16;
    int nF17;
    int nF18;
    double dF19;
    double dF20;
    double dF21;
    double dF22;
    double dF23;
    double dF24;
    double dF25;
    double dF26;
    double dF27;
    double dF28;
    double dF29;
    double dF30;
    double dF31;
};
static_assert(sizeof(QVP_UNGAINS_REC) == 304);
static_assert(offsetof(QVP_UNGAINS_REC, nTT) == 76);
static_assert(offsetof(QVP_UNGAINS_REC, dF9) == 104);
static_assert(offsetof(QVP_UNGAINS_REC, szF11) == 120);
static_assert(offsetof(QVP_UNGAINS_REC, dF12) == 152);
static_assert(offsetof(QVP_UNGAINS_REC, nF16) == 184);
static_assert(offsetof(QVP_UNGAINS_REC, dF19) == 200);

struct QVP_UNGAINS_DETAIL_REC {
    int nTDate;
    char szStockID[20];
    // The int and the 20-byte code end at 24, already a multiple of 8. The five doubles therefore
    // follow without a gap, and 24 + 5 * 8 = 64 is the whole row.
    double dUnQty;
    double dPrice;
    double dCost;
    double dLoss1;
    double dLoss2;
};
static_assert(sizeof(QVP_UNGAINS_DETAIL_REC) == 64);
static_assert(offsetof(QVP_UNGAINS_DETAIL_REC, dUnQty) == 24);
static_assert(offsetof(QVP_UNGAINS_DETAIL_REC, dLoss2) == 56);

// ---- bank balances and money transfers ----

struct QVP_BANKBALANCE_REC {
    char szF0[32];
    int nDate;
    int nF2;
    int nF3;
    // Lands at 48 and not at 44, where nF3 ends, because of the alignment of doubles.
    double dF4;
    double dF5;
    char szF6[256];
    double dF7;
    char szF8[256];
};
static_assert(sizeof(QVP_BANKBALANCE_REC) == 584);
static_assert(offsetof(QVP_BANKBALANCE_REC, nDate) == 32);
static_assert(offsetof(QVP_BANKBALANCE_REC, dF4) == 48);
static_assert(offsetof(QVP_BANKBALANCE_REC, szF6) == 64);
static_assert(offsetof(QVP_BANKBALANCE_REC, dF7) == 320);
static_assert(offsetof(QVP_BANKBALANCE_REC, szF8) == 328);

struct QVP_BANKBALANCE2_REC {
    char szF0[32];
    // The long text starts at 32, where QVP_BANKBALANCE_REC has nDate. The two balance rows share
    // only their first field and cannot stand in for each other.
    char szF1[256];
    double dF2;
    char szF3[32];
};
static_assert(sizeof(QVP_BANKBALANCE2_REC) == 328);
static_assert(offsetof(QVP_BANKBALANCE2_REC, dF2) == 288);
static_assert(offsetof(QVP_BANKBALANCE2_REC, szF3) == 296);

struct QVP_TRANSMONEY_REC {
    int nF0;
    int nF1;
    int nF2;
    int nF3;
    int nF4;
    int nF5;
    int nF6;
    int nF7;
};
static_assert(sizeof(QVP_TRANSMONEY_REC) == 32);
static_assert(offsetof(QVP_TRANSMONEY_REC, nF7) == 28);

// F11 is the third field: the server sends it between F1 and F2.
struct QVP_TRANSMONEY2_REC {
    int nF0;
    int nF1;
    // Pushes nF2 to offset 12, while QVP_TRANSMONEY_REC has it at 8. Only nF0 and nF1 sit at the
    // same place in both rows.
    int nF11;
    int nF2;
    int nF3;
    int nF4;
    int nF5;
    int nF6;
    int nF7;
    int nF8;
    int nF9;
    double dF10;
    // Ends at 60, after which four bytes of tail padding round the row up to 64.
    int nF12;
};
static_assert(sizeof(QVP_TRANSMONEY2_REC) == 64);
static_assert(offsetof(QVP_TRANSMONEY2_REC, nF11) == 8);
static_assert(offsetof(QVP_TRANSMONEY2_REC, nF2) == 12);
static_assert(offsetof(QVP_TRANSMONEY2_REC, dF10) == 48);
static_assert(offsetof(QVP_TRANSMONEY2_REC, nF12) == 56);

struct QVP_TRANSMONEY3_REC {
    int nDate;
    char szStockID[20];
    char szStockName[49];
    int nF3;
    int nTT;
    int nF5;
    char szF6[32];
    int nF7;
    // Eleven doubles run from here to dF18: 128 + 11 * 8 = 216, the end of the row.
    double dF8;
    double dF9;
    double dF10;
    double dF11;
    double dF12;
    double dF13;
    double dF14;
    double dF15;
    double dF16;
    double dF17;
    double dF18;
};
static_assert(sizeof(QVP_TRANSMONEY3_REC) == 216);
static_assert(offsetof(QVP_TRANSMONEY3_REC, nF3) == 76);
static_assert(offsetof(QVP_TRANSMONEY3_REC, szF6) == 88);
static_assert(offsetof(QVP_TRANSMONEY3_REC, nF7) == 120);
static_assert(offsetof(QVP_TRANSMONEY3_REC, dF8) == 128);

struct QVP_PAYMONEY_REC {
    int nDate1;
    int nDate2;
    double dF2;
};
static_assert(sizeof(QVP_PAYMONEY_REC) == 16);
static_assert(offsetof(QVP_PAYMONEY_REC, dF2) == 8);

// ---- credit ----

struct QVP_QUERYCREDIT_SUMMARY {
    // GetSummary hands this out without an index, so one summary goes with the whole list of
    // credit rows.
    double dF0;
    int nF1;
    int nF2;
    int nF3;
    int nF4;
};
static_assert(sizeof(QVP_QUERYCREDIT_SUMMARY) == 24);
static_assert(offsetof(QVP_QUERYCREDIT_SUMMARY, nF1) == 8);

// F24 to F26 sit between dF13 and dF14.
struct QVP_QUERYCREDIT_RECORD {
    int nF0;
    int nF1;
    char szStockID[20];
    char szStockName[49];
    double dF4;
    int nF5;
    int nF6;
    int nF7;
    int nF8;
    int nF9;
    int nF10;
    int nF11;
    int nF12;
    double dF13;
    // The three ints end at 140, and four padding bytes put dF14 at 144. Moving them to the place
    // their numbers suggest would shift dF14 and the fields after it.
    int nF24;
    int nF25;
    int nF26;
    double dF14;
    double dF15;
    double dF16;
    char szF17[32];
    int nF18;
    int nF19;
    int nF20;
    int nF21;
    int nF22;
    double dF23;
};
static_assert(sizeof(QVP_QUERYCREDIT_RECORD) == 232);
static_assert(offsetof(QVP_QUERYCREDIT_RECORD, szStockID) == 8);
static_assert(offsetof(QVP_QUERYCREDIT_RECORD, dF4) == 80);
static_assert(offsetof(QVP_QUERYCREDIT_RECORD, dF13) == 120);
static_assert(offsetof(QVP_QUERYCREDIT_RECORD, nF24) == 128);
static_assert(offsetof(QVP_QUERYCREDIT_RECORD, nF26) == 136);
static_assert(offsetof(QVP_QUERYCREDIT_RECORD, dF14) == 144);
static_assert(offsetof(QVP_QUERYCREDIT_RECORD, szF17) == 168);
static_assert(offsetof(QVP_QUERYCREDIT_RECORD, dF23) == 224);

// F7 comes before F6, and F1 after the three doubles from F14.
struct QVP_CREDITLIMIT_REC {
    int nKind;  // 5 or 6
    char szStockID[20];
    char szStockName[49];
    // nKind and the two texts end at 73, so seven padding bytes come before this double at 80.
    double dF4;
    double dF13;
    int nF5;
    // nF7 and nF6 have the same type, so swapping them would still compile for users of the row.
    // Only the offset checks for 100 and 104 guard the order.
    int nF7;
    int nF6;
    int nF8;
    int nF9;
    int nF10;
    int nF11;
    int nF12;
    double dF14;
    double dF15;
    double dF16;
    int nF1;
    char szF17[32];
    int nF18;
    int nF19;
    int nF20;
    int nF21;
    int nF22;
    double dF23;
};
static_assert(sizeof(QVP_CREDITLIMIT_REC) == 216);
static_assert(offsetof(QVP_CREDITLIMIT_REC, dF4) == 80);
static_assert(offsetof(QVP_CREDITLIMIT_REC, dF13) == 88);
static_assert(offsetof(QVP_CREDITLIMIT_REC, nF5) == 96);
static_assert(offsetof(QVP_CREDITLIMIT_REC, nF7) == 100);
static_assert(offsetof(QVP_CREDITLIMIT_REC, nF6) == 104);
static_assert(offsetof(QVP_CREDITLIMIT_REC, dF14) == 128);
static_assert(offsetof(QVP_CREDITLIMIT_REC, nF1) == 152);
static_assert(offsetof(QVP_CREDITLIMIT_REC, szF17) == 156);
static_assert(offsetof(QVP_CREDITLIMIT_REC, dF23) == 208);

// The credit-limit row and dF27.
struct QVP_QUERYCREDIT2_REC {
    // The first 216 bytes repeat QVP_CREDITLIMIT_REC field by field. A change to one of the two
    // structs has to be made in the other as well.
    int nKind;  // 5 or 6
    char szStockID[20];
    char szStockName[49];
    double dF4;
    double dF13;
    int nF5;
    int nF7;
    int nF6;
    int nF8;
    int nF9;
    int nF10;
    int nF11;
    int nF12;
    double dF14;
    double dF15;
    double dF16;
    int nF1;
    char szF17[32];
    int nF18;
    int nF19;
    int nF20;
    int nF21;
    int nF22;
    double dF23;
    double dF27;
};
static_assert(sizeof(QVP_QUERYCREDIT2_REC) == 224);
// Compared with the other struct instead of a plain number, so that changing only one of the two
// rows stops the build.
static_assert(offsetof(QVP_QUERYCREDIT2_REC, nF7) == offsetof(QVP_CREDITLIMIT_REC, nF7));
static_assert(offsetof(QVP_QUERYCREDIT2_REC, nF1) == offsetof(QVP_CREDITLIMIT_REC, nF1));
static_assert(offsetof(QVP_QUERYCREDIT2_REC, dF23) == offsetof(QVP_CREDITLIMIT_REC, dF23));
static_assert(offsetof(QVP_QUERYCREDIT2_REC, dF27) == 216);

// ---- caveats ----

struct QVP_CAVEATOR_REC {
    int nDate;
    char szStockID[20];
    char szStockName[49];
    // Starts at 73, right behind the name, and ends at 329. Three padding bytes then align nDate1
    // at 332.
    char szWay[256];
    int nDate1;
    int nDate2;
    int nQty1;
    int nQty2;
    char szReason[256];
    char szMark[256];
    int nStockType;
    double dPrepayRate;
    // A single char with no NUL behind it, so it must not be passed on as a string. Seven padding
    // bytes follow before dRiskAmount at 880.
    char cRiskLevel;  // first byte of the value, a blank when empty
    double dRiskAmount;
    // Two bytes of text and the NUL, the same width as szType in QVP_CAVEATORGROUP_REC. It ends at
    // 891, and the row is rounded up to 896.
    char szGroupType[3];
};
static_assert(sizeof(QVP_CAVEATOR_REC) == 896);
static_assert(offsetof(QVP_CAVEATOR_REC, szWay) == 73);
static_assert(offsetof(QVP_CAVEATOR_REC, nDate1) == 332);
static_assert(offsetof(QVP_CAVEATOR_REC, szReason) == 348);
static_assert(offsetof(QVP_CAVEATOR_REC, szMark) == 604);
static_assert(offsetof(QVP_CAVEATOR_REC, nStockType) == 860);
static_assert(offsetof(QVP_CAVEATOR_REC, dPrepayRate) == 864);
static_assert(offsetof(QVP_CAVEATOR_REC, cRiskLevel) == 872);
static_assert(offsetof(QVP_CAVEATOR_REC, dRiskAmount) == 880);
static_assert(offsetof(QVP_CAVEATOR_REC, szGroupType) == 888);

struct QVP_CAVEATORGROUP_REC {
    char szType[3];
    char szName[256];
};
// With nothing but chars the alignment is 1, so the odd size 3 + 256 = 259 stands as it is and
// array rows lie 259 bytes apart.
static_assert(sizeof(QVP_CAVEATORGROUP_REC) == 259);
static_assert(offsetof(QVP_CAVEATORGROUP_REC, szName) == 3);

// ---- quotas and trade dates ----

struct QVP_QUOTA_REC {
    char szStockID[20];
    char szStockName[49];
    // The first of four texts of 256 bytes each: 69 + 4 * 256 = 1093, and three padding bytes lead
    // to nLastDate at 1096. The values are text and need converting before any arithmetic.
    char szQty1[256];
    char szMarge1[256];
    char szQty2[256];
    char szMarge2[256];
    int nLastDate;
    int nTDate;
    // The two flags take one byte each and end at 1106, so two padding bytes come before nDate1.
    // Making them ints would move the rest of the row.
    bool bStop1;
    bool bStop2;
    int nDate1;
    int nDate2;
    char szReason[256];
    int nPayStopBDate;
    int nPayStopEDate;
    int nDBFlag;
    char szUpdateTime[16];  // the same for every row of one answer
    int nMark;
    char szWarnMsg[256];
};
// There is no double in this row, so the size only has to be a multiple of 4, and 1404 + 256 =
// 1660 already is.
static_assert(sizeof(QVP_QUOTA_REC) == 1660);
static_assert(offsetof(QVP_QUOTA_REC, szQty1) == 69);
static_assert(offsetof(QVP_QUOTA_REC, szMarge2) == 837);
static_assert(offsetof(QVP_QUOTA_REC, nLastDate) == 1096);
static_assert(offsetof(QVP_QUOTA_REC, bStop1) == 1104);
static_assert(offsetof(QVP_QUOTA_REC, bStop2) == 1105);
static_assert(offsetof(QVP_QUOTA_REC, nDate1) == 1108);
static_assert(offsetof(QVP_QUOTA_REC, szReason) == 1116);
static_assert(offsetof(QVP_QUOTA_REC, nDBFlag) == 1380);
static_assert(offsetof(QVP_QUOTA_REC, szUpdateTime) == 1384);
static_assert(offsetof(QVP_QUOTA_REC, nMark) == 1400);
static_assert(offsetof(QVP_QUOTA_REC, szWarnMsg) == 1404);

struct QVP_RTQUOTA_REC {
    char szStockID[20];
    char szStockName[49];
    int nF2;
    int nF3;
    int nF4;
    int nF5;
    int nF6;
    int nF7;
    int nF8;
    int nF9;
    // Three one-byte flags fill 104 to 106, and a single padding byte puts nF13 at 108.
    bool bF10;
    bool bF11;
    bool bF12;
    int nF13;
    int nF14;
    char szF15[256];
};
static_assert(sizeof(QVP_RTQUOTA_REC) == 372);
static_assert(offsetof(QVP_RTQUOTA_REC, nF2) == 72);
static_assert(offsetof(QVP_RTQUOTA_REC, bF10) == 104);
static_assert(offsetof(QVP_RTQUOTA_REC, bF12) == 106);
static_assert(offsetof(QVP_RTQUOTA_REC, nF13) == 108);
static_assert(offsetof(QVP_RTQUOTA_REC, szF15) == 116);

struct QVP_ETDATE_REC {
    int nF0;
    int nF1;
    int nF2;
    int nF3;
    int nF4;
    int nF5;
    int nF6;
    char szF7[256];
    char szF8[256];
    int nF9;
    int nF10;
    int nF11;
    // Eight bytes of text and the NUL. It ends at 561, and the ints in the row round the size up
    // to 564.
    char szF12[9];
};
static_assert(sizeof(QVP_ETDATE_REC) == 564);
static_assert(offsetof(QVP_ETDATE_REC, szF7) == 28);
static_assert(offsetof(QVP_ETDATE_REC, szF8) == 284);
static_assert(offsetof(QVP_ETDATE_REC, nF9) == 540);
static_assert(offsetof(QVP_ETDATE_REC, szF12) == 552);

#pragma pack(pop)
