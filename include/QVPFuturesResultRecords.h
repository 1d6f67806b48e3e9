// The records the futures result objects hand to the host. They belong to the
// result object and stay valid until its last reference is released; the
// host reads them and never frees them. Texts are NUL-terminated inside their
// member unless a member says otherwise. Sizes and offsets are those the host
// reads; the `reserved` members are never written and read 0.
#pragma once

#include <cstddef>

#include "QVPStockResultRecords.h"  // QVP_IORDER_REC, the odd-lot acknowledgement
#include "QVPlatform.h"

#pragma pack(push, 8)

// The acknowledgement of one futures order (new order, change, price change).
struct QVP_TFX_ORDER_REC {
    // The flag looks at the first character of F0 alone, so by the rule beside it the texts "1"
    // and "10" both set it, while "01" does not.
    int bF0;  // F0 starts with '1'
    // With its NUL inside the member, a 32-byte text holds at most 31 characters. By the same
    // count szErrCode holds 15 and szErrMsg 255.
    char szF1[32];
    int nDate;  // F2, yyyymmdd
    char szF3[32];
    int nF4;
    // This flag comes from F5 and bF0 comes from F0, so the two are independent answers and
    // neither can stand in for the other.
    int bOK;  // F5 is 1
    char szErrCode[16];
    char szErrMsg[256];
};
// The host reads these records by offset, so a changed width must stop the build instead of
// silently shifting what follows. Here nothing is padded: 4 + 32 + 4 + 32 + 4 + 4 + 16 + 256 =
// 352.
static_assert(sizeof(QVP_TFX_ORDER_REC) == 352);
static_assert(offsetof(QVP_TFX_ORDER_REC, szF1) == 0x004);
static_assert(offsetof(QVP_TFX_ORDER_REC, nDate) == 0x024);
static_assert(offsetof(QVP_TFX_ORDER_REC, szF3) == 0x028);
static_assert(offsetof(QVP_TFX_ORDER_REC, nF4) == 0x048);
static_assert(offsetof(QVP_TFX_ORDER_REC, bOK) == 0x04C);
static_assert(offsetof(QVP_TFX_ORDER_REC, szErrCode) == 0x050);
static_assert(offsetof(QVP_TFX_ORDER_REC, szErrMsg) == 0x060);

// The acknowledgements of a position closing and of a combination order: one
// layout, two names.
struct QVP_TFX_CLOSEDPOS_REC {
    // These 72 bytes put bOK at 0x48. In QVP_TFX_ORDER_REC the same three closing members start at
    // 0x4C, because nF4 sits before them, so a pointer to one record must not be read as the
    // other.
    char reserved[72];
    int bOK;  // F0 is 1
    char szErrCode[16];
    char szErrMsg[256];
};
// Kept member for member equal to QVP_TFX_CLOSEDPOS_REC: 72 + 4 + 16 + 256 = 348 bytes. A member
// added here has to be added there too.
struct QVP_TFX_COMORDER_REC {
    char reserved[72];
    int bOK;
    char szErrCode[16];
    char szErrMsg[256];
};
// Both types are tested against the same numbers, so a change to one of the pair alone does not
// compile.
static_assert(sizeof(QVP_TFX_CLOSEDPOS_REC) == 348 && sizeof(QVP_TFX_COMORDER_REC) == 348);
static_assert(offsetof(QVP_TFX_CLOSEDPOS_REC, bOK) == 0x048 && offsetof(QVP_TFX_COMORDER_REC, bOK) == 0x048);
static_assert(offsetof(QVP_TFX_CLOSEDPOS_REC, szErrCode) == 0x04C);
static_assert(offsetof(QVP_TFX_COMORDER_REC, szErrCode) == 0x04C);
static_assert(offsetof(QVP_TFX_CLOSEDPOS_REC, szErrMsg) == 0x05C);
static_assert(offsetof(QVP_TFX_COMORDER_REC, szErrMsg) == 0x05C);

// The acknowledgements of a money withdrawal and of its cancellation.
struct QVP_TFX_WITHDRAW_REC {
    // The number comes first and is followed at once by the text: 4 + 256 = 260, with no padding
    // because nothing here needs more than 4-byte alignment.
    int nF0;
    char szF1[256];
};
// A separate type with the layout of QVP_TFX_WITHDRAW_REC. The asserts below hold the two
// together, so they have to be changed as a pair.
struct QVP_TFX_WITHDRAWCANCEL_REC {
    int nF0;
    char szF1[256];
};
static_assert(sizeof(QVP_TFX_WITHDRAW_REC) == 260 && sizeof(QVP_TFX_WITHDRAWCANCEL_REC) == 260);
static_assert(offsetof(QVP_TFX_WITHDRAW_REC, szF1) == 4 && offsetof(QVP_TFX_WITHDRAWCANCEL_REC, szF1) == 4);

#ifndef QVP_MS_HOST
// One item of a futures multi-order acknowledgement; the two texts are owned
// by the item. 364 bytes on 32-bit Windows, 376 on x86-64.
struct QVP_TFX_MULTIORDER_REC {
    // The empty braces zero the whole embedded record, so a refused order leaves bOK 0 and the
    // texts empty rather than indeterminate. Read nStatus before trusting anything in here.
    QVP_TFX_ORDER_REC order{};  // filled only for an order the server took
    int nStatus = 0;            // 1 taken, 0 refused
    // Because the item owns its two strings, it must be constructed, assigned and destroyed as a
    // C++ object. Clearing it with memset or copying it with memcpy would bypass the ownership of
    // the text.
    CString strErrCode;
    CString strErrMsg;
};
static_assert(offsetof(QVP_TFX_MULTIORDER_REC, order) == 0);
// 0x160 is 352, the size of QVP_TFX_ORDER_REC, so the status follows the embedded record directly.
// Any growth of that record moves this member and fails here.
static_assert(offsetof(QVP_TFX_MULTIORDER_REC, nStatus) == 0x160);
// The first operand is true on a 64-bit build, which makes the assert pass there whatever the
// offsets are. On a 32-bit build it is false and the numbers are really tested: 352 + 4 + 4 + 4 =
// 364.
static_assert(sizeof(void*) != 4 ||
              (offsetof(QVP_TFX_MULTIORDER_REC, strErrCode) == 0x164 &&
               offsetof(QVP_TFX_MULTIORDER_REC, strErrMsg) == 0x168 && sizeof(QVP_TFX_MULTIORDER_REC) == 364));
// The counterpart for 64-bit builds. After nStatus the offset is 356, 4 bytes of padding align the
// first string to 360, and two 8-byte strings end the item at 376.
static_assert(sizeof(void*) != 8 || sizeof(QVP_TFX_MULTIORDER_REC) == 376);
#else
// An item that holds this library's CString: a host of Microsoft's compiler
// reads its texts through the interface's getters.
struct QVP_TFX_MULTIORDER_REC;
#endif

// One futures order of the order lists; also the order part of the detail
// rows and the order of an order with its matches.
struct QVP_TFX_QUERYORDER_REC {
    // The members do not follow the numbers of the answer fields: F0, F4 and F5 come first, while
    // F1 sits far down at 0x26C. Go by the F number in the name or remark, not by the position in
    // the struct.
    int nTDate;          // F0, the trade date
    int nKind;           // F4, mapped back
    char szStockID[20];  // F5, first leg, platform form
    char szF6[49];
    // A 49-byte text starting at 0x1C ends at 0x4D. These three bytes bring nF7 to 0x50, and
    // spelling the gap out as a member makes it part of the record instead of anonymous padding.
    char reserved1[3];
    int nF7;
    int nF11;
    double dF12;
    // F17, F16 and F15 stand in descending order. Being three ints, they could be "sorted" without
    // changing the size of the record, and only the offset asserts below would object.
    int nF17;
    int nF16;
    int nF15;
    char szStockID2[20];  // F8, second leg
    char szF9[49];
    // The same step as after szF6: the text ends at 0xB1 and the next int has to start on a
    // multiple of 4, here 0xB4.
    char reserved2[3];
    int nF10;
    char szOID[32];      // F2
    char szOrderNo[32];  // F3
    char szF39[9];
    // More than alignment asks for. szF39 ends at 0x101, and 3 bytes would already bring an int to
    // 0x104. The other 8 are a real gap, and without them nF19 and the members behind it would
    // move down by 8.
    char reserved3[11];
    int nF19;
    int nF20;
    int nF28;
    int nF13;  // sort pair, first
    int nF14;  // sort pair, second
    int bF21;  // 0 when F21 is "1"
    char szF22[256];
    char szF29[32];
    char szF23[32];
    // A class, not the number itself: an F25 of 5 gives 2, while 0 and -3 both give 1. The size of
    // F25 cannot be recovered from it.
    int nF25;       // 2 when F25 > 0, else 1
    // Three bytes of text and one for the NUL. The member ends at 0x26C, where szF1 starts without
    // a gap, so a missing NUL would run the two texts together.
    char szF33[4];  // at most 3 bytes
    char szF1[32];
    int nF18;
    // nF18 ends at 0x290, already a multiple of 8, so this double needs no reserved bytes in front
    // of it. An int added or removed before it would break that.
    double dF24;
    int nF26;
    int nF27;
    char szF31[16];
    char szF30[256];
    double dF32;
    int nF34;
    int nF35;
    double dF36;
    int nF37;
    int nF38;
};
// 976 is 0x3D0, a multiple of 8, so the doubles stay aligned in the second and later records of a
// packed array. The detail row embeds this record and starts its own fields at exactly 0x3D0.
static_assert(sizeof(QVP_TFX_QUERYORDER_REC) == 976);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, nKind) == 0x004);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, szStockID) == 0x008);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, szF6) == 0x01C);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, nF7) == 0x050);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, nF11) == 0x054);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, dF12) == 0x058);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, nF17) == 0x060);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, nF16) == 0x064);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, nF15) == 0x068);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, szStockID2) == 0x06C);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, szF9) == 0x080);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, nF10) == 0x0B4);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, szOID) == 0x0B8);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, szOrderNo) == 0x0D8);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, szF39) == 0x0F8);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, nF19) == 0x10C);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, nF20) == 0x110);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, nF28) == 0x114);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, nF13) == 0x118);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, nF14) == 0x11C);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, bF21) == 0x120);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, szF22) == 0x124);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, szF29) == 0x224);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, szF23) == 0x244);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, nF25) == 0x264);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, szF33) == 0x268);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, szF1) == 0x26C);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, nF18) == 0x28C);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, dF24) == 0x290);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, nF26) == 0x298);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, nF27) == 0x29C);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, szF31) == 0x2A0);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, szF30) == 0x2B0);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, dF32) == 0x3B0);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, nF34) == 0x3B8);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, nF35) == 0x3BC);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, dF36) == 0x3C0);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, nF37) == 0x3C8);
static_assert(offsetof(QVP_TFX_QUERYORDER_REC, nF38) == 0x3CC);

// One past futures order.
struct QVP_TFX_HISORDER_REC {
    // This shorter history layout is not a prefix of QVP_TFX_HISORDER2_REC. They agree through
    // szF24, but at 0x24 this record has nKind while the longer one has szF13.
    int nDate;
    char szF24[32];
    int nKind;
    char szStockID[20];
    char szF3[49];
    char reserved1[3];
    int nF4;
    int nF5;
    double dF6;
    int nF7;
    int nF8;
    int nF9;
    char szStockID2[20];
    char szF11[49];
    char reserved2[3];
    int nF12;
    char szF13[32];
    int nF14;
    int nF15;
    char szF16[32];
    int nF17;
    int nF18;
    // The flag is inverted against its text, so test it for zero to find an F19 of "1". bF21 of
    // the current order follows the same rule.
    int bF19;  // 0 when F19 is "1"
    char szF20[256];
    // szF20 ends at 0x22C, which suits an int but not a double. Four bytes bring dF21 to 0x230.
    char reserved3[4];
    double dF21;
    char szF22[16];
    char szF23[256];
    // Not needed for alignment, since szF23 ends at 0x348, a multiple of 8. The 16 bytes belong to
    // the size of the record: 840 + 16 = 856. Dropping them would misplace the second and later
    // records for a host that steps by 856.
    char reserved4[16];
};
static_assert(sizeof(QVP_TFX_HISORDER_REC) == 856);
static_assert(offsetof(QVP_TFX_HISORDER_REC, szF24) == 0x004);
static_assert(offsetof(QVP_TFX_HISORDER_REC, nKind) == 0x024);
static_assert(offsetof(QVP_TFX_HISORDER_REC, szStockID) == 0x028);
static_assert(offsetof(QVP_TFX_HISORDER_REC, szF3) == 0x03C);
static_assert(offsetof(QVP_TFX_HISORDER_REC, nF4) == 0x070);
static_assert(offsetof(QVP_TFX_HISORDER_REC, nF5) == 0x074);
static_assert(offsetof(QVP_TFX_HISORDER_REC, dF6) == 0x078);
static_assert(offsetof(QVP_TFX_HISORDER_REC, nF7) == 0x080);
static_assert(offsetof(QVP_TFX_HISORDER_REC, nF8) == 0x084);
static_assert(offsetof(QVP_TFX_HISORDER_REC, nF9) == 0x088);
static_assert(offsetof(QVP_TFX_HISORDER_REC, szStockID2) == 0x08C);
static_assert(offsetof(QVP_TFX_HISORDER_REC, szF11) == 0x0A0);
static_assert(offsetof(QVP_TFX_HISORDER_REC, nF12) == 0x0D4);
static_assert(offsetof(QVP_TFX_HISORDER_REC, szF13) == 0x0D8);
static_assert(offsetof(QVP_TFX_HISORDER_REC, nF14) == 0x0F8);
static_assert(offsetof(QVP_TFX_HISORDER_REC, nF15) == 0x0FC);
static_assert(offsetof(QVP_TFX_HISORDER_REC, szF16) == 0x100);
static_assert(offsetof(QVP_TFX_HISORDER_REC, nF17) == 0x120);
static_assert(offsetof(QVP_TFX_HISORDER_REC, nF18) == 0x124);
static_assert(offsetof(QVP_TFX_HISORDER_REC, bF19) == 0x128);
static_assert(offsetof(QVP_TFX_HISORDER_REC, szF20) == 0x12C);
static_assert(offsetof(QVP_TFX_HISORDER_REC, dF21) == 0x230);
static_assert(offsetof(QVP_TFX_HISORDER_REC, szF22) == 0x238);
static_assert(offsetof(QVP_TFX_HISORDER_REC, szF23) == 0x248);
static_assert(offsetof(QVP_TFX_HISORDER_REC, reserved4) == 0x348);

// One past futures order in the longer form; also the order part of the
// history detail rows.
struct QVP_TFX_HISORDER2_REC {
    int nDate;
    char szF24[32];
    // F13 stands up here among the leading texts, whereas QVP_TFX_HISORDER_REC keeps it behind the
    // second leg at 0xD8.
    char szF13[32];
    int nKind;
    char szStockID[20];
    char szF3[49];
    // Two 49-byte texts lie back to back, so this one starts at the odd offset 0x8D. Together they
    // take 98 bytes, and the 2 reserved bytes round that to 100 for the int that follows.
    char szF27[49];
    char reserved1[2];
    int nF4;
    char szStockID2[20];
    char szF11[49];
    // Pairs with szF11 as szF27 pairs with szF3: 0xD8 + 49 = 0x109, another 49 gives 0x13A, and 2
    // reserved bytes lead to nF12 at 0x13C.
    char szF28[49];
    char reserved2[2];
    int nF12;
    int nF5;
    // nF5 ends at 0x144 and dF6 needs a multiple of 8. With the gap declared, the offset does not
    // depend on how a compiler aligns a double inside a struct.
    char reserved3[4];
    double dF6;
    int nF17;
    int nF18;
    int nF8;
    int nF9;
    // F7 comes after F8 and F9 here, while the shorter history record has the three in rising
    // order. Code carried over from one record to the other must copy by name, not as a block.
    int nF7;
    int nF14;
    int nF15;
    char reserved4[4];
    double dF21;
    int nF29;
    int nF30;
    char szF22[16];
    char szF23[256];
    int bF19;
    char szF20[256];
    char szF16[32];
    // A gap between two character arrays, which need no alignment at all. Taking it out would pull
    // szF25 down from 0x3BC to 0x3B4 and shift the tail of the record.
    char reserved5[8];
    char szF25[4];
    char szF26[9];
    // szF26 takes 9 bytes from 0x3C0, and 7 more complete 16, so dF31 lands on 0x3D0.
    char reserved6[7];
    double dF31;
    int nF32;
    int nF33;
};
// 992 is 0x3E0, the offset at which the history detail row begins its own fields behind the
// embedded order. Changing this size therefore changes that record as well.
static_assert(sizeof(QVP_TFX_HISORDER2_REC) == 992);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, szF24) == 0x004);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, szF13) == 0x024);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, nKind) == 0x044);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, szStockID) == 0x048);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, szF3) == 0x05C);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, szF27) == 0x08D);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, nF4) == 0x0C0);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, szStockID2) == 0x0C4);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, szF11) == 0x0D8);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, szF28) == 0x109);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, nF12) == 0x13C);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, nF5) == 0x140);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, dF6) == 0x148);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, nF17) == 0x150);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, nF18) == 0x154);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, nF8) == 0x158);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, nF9) == 0x15C);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, nF7) == 0x160);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, nF14) == 0x164);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, nF15) == 0x168);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, dF21) == 0x170);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, nF29) == 0x178);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, nF30) == 0x17C);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, szF22) == 0x180);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, szF23) == 0x190);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, bF19) == 0x290);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, szF20) == 0x294);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, szF16) == 0x394);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, szF25) == 0x3BC);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, szF26) == 0x3C0);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, dF31) == 0x3D0);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, nF32) == 0x3D8);
static_assert(offsetof(QVP_TFX_HISORDER2_REC, nF33) == 0x3DC);

// One past futures match.
struct QVP_TFX_HISMATCH_REC {
    int nF0;
    int nKind;
    char szStockID[20];
    char szF3[49];
    // Starts directly behind szF3 at 0x4D, the two-text arrangement of the longer history order. A
    // host that expects padding after the first text would read this one 3 bytes too late.
    char szF22[49];
    char reserved1[2];
    int nF4;
    // nF4 ends at 0x84, so 4 bytes are needed before the double at 0x88.
    char reserved2[4];
    double dF5;
    int nF6;
    char szStockID2[20];
    char szF8[49];
    char szF23[49];
    char reserved3[2];
    int nF9;
    double dF10;
    int nF11;
    char reserved4[4];
    // From here to szF12 the field numbers run 14, 15, 13, 12. The two doubles stand first, and
    // the int and the text follow without padding.
    double dF14;
    double dF15;
    int nF13;
    char szF12[32];
    // Four texts of 9, 32, 32 and 4 bytes follow without gaps: 77 bytes from 0x154 to 0x1A1. The 3
    // reserved bytes behind them make it 80, so nF20 starts at 0x1A4.
    char szF16[9];
    char szF17[32];
    char szF18[32];
    char szF19[4];
    char reserved5[3];
    int nF20;
    char szF21[32];
};
// 456 is 0x1C8, a multiple of 8. The last member, szF21, ends exactly there, so the record has no
// tail padding.
static_assert(sizeof(QVP_TFX_HISMATCH_REC) == 456);
static_assert(offsetof(QVP_TFX_HISMATCH_REC, szStockID) == 0x008);
static_assert(offsetof(QVP_TFX_HISMATCH_REC, szF3) == 0x01C);
static_assert(offsetof(QVP_TFX_HISMATCH_REC, szF22) == 0x04D);
static_assert(offsetof(QVP_TFX_HISMATCH_REC, nF4) == 0x080);
static_assert(offsetof(QVP_TFX_HISMATCH_REC, dF5) == 0x088);
static_assert(offsetof(QVP_TFX_HISMATCH_REC, nF6) == 0x090);
static_assert(offsetof(QVP_TFX_HISMATCH_REC, szStockID2) == 0x094);
static_assert(offsetof(QVP_TFX_HISMATCH_REC, szF8) == 0x0A8);
static_assert(offsetof(QVP_TFX_HISMATCH_REC, szF23) == 0x0D9);
static_assert(offsetof(QVP_TFX_HISMATCH_REC, nF9) == 0x10C);
static_assert(offsetof(QVP_TFX_HISMATCH_REC, dF10) == 0x110);
static_assert(offsetof(QVP_TFX_HISMATCH_REC, nF11) == 0x118);
static_assert(offsetof(QVP_TFX_HISMATCH_REC, dF14) == 0x120);
static_assert(offsetof(QVP_TFX_HISMATCH_REC, dF15) == 0x128);
static_assert(offsetof(QVP_TFX_HISMATCH_REC, nF13) == 0x130);
static_assert(offsetof(QVP_TFX_HISMATCH_REC, szF12) == 0x134);
static_assert(offsetof(QVP_TFX_HISMATCH_REC, szF16) == 0x154);
static_assert(offsetof(QVP_TFX_HISMATCH_REC, szF17) == 0x15D);
static_assert(offsetof(QVP_TFX_HISMATCH_REC, szF18) == 0x17D);
static_assert(offsetof(QVP_TFX_HISMATCH_REC, szF19) == 0x19D);
static_assert(offsetof(QVP_TFX_HISMATCH_REC, nF20) == 0x1A4);
static_assert(offsetof(QVP_TFX_HISMATCH_REC, szF21) == 0x1A8);

// One day of the privilege history.
struct QVP_TFX_HISPRIVILEGE_REC {
    int nDate;
    char szF1[9];
    // szF1 ends at 0x0D. Three bytes bring the block of doubles to 0x10.
    char reserved[3];
    // Eleven doubles in a row, with Fn at 0x10 + 8 * (n - 2). For F12 that is 0x10 + 80 = 0x60.
    // The asserts name the two ends of the block, and the places between follow from the order of
    // declaration.
    double dF2, dF3, dF4, dF5, dF6, dF7, dF8, dF9, dF10, dF11, dF12;
};
static_assert(sizeof(QVP_TFX_HISPRIVILEGE_REC) == 104);
static_assert(offsetof(QVP_TFX_HISPRIVILEGE_REC, szF1) == 0x004);
static_assert(offsetof(QVP_TFX_HISPRIVILEGE_REC, dF2) == 0x010);
static_assert(offsetof(QVP_TFX_HISPRIVILEGE_REC, dF12) == 0x060);

// One row of an order's details: the order, then the row's own fields.
struct QVP_TFX_QUERYORDERDETAIL_REC {
    // Embedded by value at offset 0, so the row carries its own full copy of the order. The two
    // parts count their fields separately: order.nF7 is an int of the order, while dF7 is a double
    // of the row.
    QVP_TFX_QUERYORDER_REC order;
    int nF0, nF1, nF2, nF3, nF4;
    // Five ints from 0x3D0 end at 0x3E4, so 4 bytes are missing to the next multiple of 8, where
    // dF5 starts.
    char reserved1[4];
    double dF5;
    int nF6;
    char reserved2[4];
    double dF7;
    int nF8;
    // Texts of 9, 4 and 32 bytes run on from 0x404 to 0x431 with no gap between them. The 3 bytes
    // behind them serve nF12 alone.
    char szF9[9];
    char szF10[4];  // at most 3 bytes
    char szF11[32];
    char reserved3[3];
    int nF12;
    int nF13;
    char reserved4[4];
    double dF14;
    double dF15;
    int nF16;
    int nF17;
    int nF18;
    char reserved5[4];
    // Together with nF18 and the reserved bytes before it, this makes up the 16 bytes by which
    // this row's own part is longer than that of the history detail.
    double dF19;
};
// 1128 bytes is also the size of QVP_TFX_QUERYHISORDERDETAIL_REC, so a size check cannot tell the
// two detail records apart.
static_assert(sizeof(QVP_TFX_QUERYORDERDETAIL_REC) == 1128);
static_assert(offsetof(QVP_TFX_QUERYORDERDETAIL_REC, nF0) == 0x3D0);
static_assert(offsetof(QVP_TFX_QUERYORDERDETAIL_REC, nF4) == 0x3E0);
static_assert(offsetof(QVP_TFX_QUERYORDERDETAIL_REC, dF5) == 0x3E8);
static_assert(offsetof(QVP_TFX_QUERYORDERDETAIL_REC, nF6) == 0x3F0);
static_assert(offsetof(QVP_TFX_QUERYORDERDETAIL_REC, dF7) == 0x3F8);
static_assert(offsetof(QVP_TFX_QUERYORDERDETAIL_REC, nF8) == 0x400);
static_assert(offsetof(QVP_TFX_QUERYORDERDETAIL_REC, szF9) == 0x404);
static_assert(offsetof(QVP_TFX_QUERYORDERDETAIL_REC, szF10) == 0x40D);
static_assert(offsetof(QVP_TFX_QUERYORDERDETAIL_REC, szF11) == 0x411);
static_assert(offsetof(QVP_TFX_QUERYORDERDETAIL_REC, nF12) == 0x434);
static_assert(offsetof(QVP_TFX_QUERYORDERDETAIL_REC, nF13) == 0x438);
static_assert(offsetof(QVP_TFX_QUERYORDERDETAIL_REC, dF14) == 0x440);
static_assert(offsetof(QVP_TFX_QUERYORDERDETAIL_REC, dF15) == 0x448);
static_assert(offsetof(QVP_TFX_QUERYORDERDETAIL_REC, nF16) == 0x450);
static_assert(offsetof(QVP_TFX_QUERYORDERDETAIL_REC, nF17) == 0x454);
static_assert(offsetof(QVP_TFX_QUERYORDERDETAIL_REC, nF18) == 0x458);
static_assert(offsetof(QVP_TFX_QUERYORDERDETAIL_REC, dF19) == 0x460);

// One row of a past order's details: the past order, then the row's fields.
struct QVP_TFX_QUERYHISORDERDETAIL_REC {
    // The longer history order, not the 856-byte one. It is 16 bytes larger than the current order
    // (992 against 976), so nF0 to nF17 sit 16 bytes higher than in QVP_TFX_QUERYORDERDETAIL_REC:
    // nF0 is at 0x3E0 instead of 0x3D0.
    QVP_TFX_HISORDER2_REC order;
    int nF0, nF1, nF2, nF3, nF4;
    char reserved1[4];
    double dF5;
    int nF6;
    char reserved2[4];
    double dF7;
    int nF8;
    char szF9[9];
    char szF10[4];  // at most 3 bytes
    char szF11[32];
    char reserved3[3];
    int nF12;
    int nF13;
    char reserved4[4];
    double dF14;
    double dF15;
    int nF16;
    // The row ends here. The 16 bytes saved by having no F18 and F19 cancel the 16 extra bytes of
    // the embedded order, which is why the total is 1128 again.
    int nF17;
};
static_assert(sizeof(QVP_TFX_QUERYHISORDERDETAIL_REC) == 1128);
static_assert(offsetof(QVP_TFX_QUERYHISORDERDETAIL_REC, nF0) == 0x3E0);
static_assert(offsetof(QVP_TFX_QUERYHISORDERDETAIL_REC, nF4) == 0x3F0);
static_assert(offsetof(QVP_TFX_QUERYHISORDERDETAIL_REC, dF5) == 0x3F8);
static_assert(offsetof(QVP_TFX_QUERYHISORDERDETAIL_REC, nF6) == 0x400);
static_assert(offsetof(QVP_TFX_QUERYHISORDERDETAIL_REC, dF7) == 0x408);
static_assert(offsetof(QVP_TFX_QUERYHISORDERDETAIL_REC, nF8) == 0x410);
static_assert(offsetof(QVP_TFX_QUERYHISORDERDETAIL_REC, szF9) == 0x414);
static_assert(offsetof(QVP_TFX_QUERYHISORDERDETAIL_REC, szF10) == 0x41D);
static_assert(offsetof(QVP_TFX_QUERYHISORDERDETAIL_REC, szF11) == 0x421);
static_assert(offsetof(QVP_TFX_QUERYHISORDERDETAIL_REC, nF12) == 0x444);
static_assert(offsetof(QVP_TFX_QUERYHISORDERDETAIL_REC, nF13) == 0x448);
static_assert(offsetof(QVP_TFX_QUERYHISORDERDETAIL_REC, dF14) == 0x450);
static_assert(offsetof(QVP_TFX_QUERYHISORDERDETAIL_REC, dF15) == 0x458);
static_assert(offsetof(QVP_TFX_QUERYHISORDERDETAIL_REC, nF16) == 0x460);
static_assert(offsetof(QVP_TFX_QUERYHISORDERDETAIL_REC, nF17) == 0x464);

// One futures match.
struct QVP_TFX_QUERYMATCH_RECORD {
    // The first 0xB8 bytes have the same member types and offsets as QVP_TFX_QUERYORDER_REC, but
    // the fields behind them differ: the double at 0x58 is F6 here and F12 there. Matching offsets
    // do not make the records interchangeable.
    int nDate;
    int nKind;
    char szStockID[20];
    char szF3[49];
    char reserved1[3];
    int nF4;
    int nF5;
    double dF6;
    int nF7;
    int nF8;
    int nF9;
    char szStockID2[20];
    char szF11[49];
    char reserved2[3];
    int nF12;
    double dF13;
    int nF14;
    char szOrderNo[32];  // F15
    int nTime;           // F16
    // F17 appears twice in this record, as the int here and as the text szF17 further down at
    // 0x149.
    int nF17;
    // nF17 ends at 0xEC, so 4 bytes are added to start dF18 at 0xF0.
    char reserved3[4];
    double dF18;
    double dF19;
    char szF20[32];
    // With its 9 bytes this text pushes the ones behind it to odd offsets: szF22 at 0x129, szF17
    // at 0x149, szF23 at 0x169. That is fine for characters, but nothing wider may be placed among
    // them.
    char szF21[9];
    char szF22[32];
    char szF17[32];
    char szF23[32];
    char szF25[9];
    // No alignment calls for these 9 bytes, since characters stand on both sides. They put szF24
    // at 0x19B, and its 5 bytes then close the record at 0x1A0, which is 416.
    char reserved4[9];
    char szF24[5];  // at most 3 bytes
};
static_assert(sizeof(QVP_TFX_QUERYMATCH_RECORD) == 416);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, szStockID) == 0x008);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, szF3) == 0x01C);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, nF4) == 0x050);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, nF5) == 0x054);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, dF6) == 0x058);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, nF7) == 0x060);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, nF8) == 0x064);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, nF9) == 0x068);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, szStockID2) == 0x06C);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, szF11) == 0x080);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, nF12) == 0x0B4);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, dF13) == 0x0B8);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, nF14) == 0x0C0);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, szOrderNo) == 0x0C4);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, nTime) == 0x0E4);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, nF17) == 0x0E8);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, dF18) == 0x0F0);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, dF19) == 0x0F8);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, szF20) == 0x100);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, szF21) == 0x120);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, szF22) == 0x129);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, szF17) == 0x149);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, szF23) == 0x169);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, szF25) == 0x189);
static_assert(offsetof(QVP_TFX_QUERYMATCH_RECORD, szF24) == 0x19B);

// One futures odd-lot order.
struct QVP_TFX_QUERYIORDER_REC {
    // Unlike the ordinary order record, this one opens with F1, and its first date follows at
    // 0x20. Nothing at the start of the two layouts coincides, so they cannot share reading code
    // based on offsets.
    char szF1[32];
    int nDate;            // F0
    int nDate2;           // F3
    int nDate3;           // F32
    char szOrderKey[32];  // F2
    int nF11;
    int nKind;
    char szStockID[20];
    int nF7;
    // nF7 ends at 0x6C. In the ordinary order record a second int filled this place before dF12;
    // here nF11 has moved up to 0x4C, so the space is reserved.
    char reserved1[4];
    double dF12;
    int nF17;
    int nF16;
    int nF15;
    char szStockID2[20];
    int nF10;
    int nF19;
    int nF20;
    int nF28;
    int nF13;  // sort pair, first
    int nF14;  // sort pair, second
    int bF21;
    char szF22[256];
    char szF29[32];
    char szF23[32];
    int nF25;
    int nF18;
    // nF18 ends at 0x1FC, and the double behind it starts on the next multiple of 8, 0x200.
    char reserved2[4];
    double dF24;
    int nF26;
    int nF27;
    // F42 sits between F27 and F31. The three ints and the 16-byte text after them bring szF30 to
    // 0x224.
    int nF42;
    char szF31[16];
    char szF30[256];
    // The two 49-byte names stand together near the end here, instead of each following its symbol
    // as in the ordinary order record.
    char szF6[49];
    char szF9[49];
    char reserved3[2];
    int nF40;
    int nF41;
    // One answer field fills two members: F33 supplies this time and the one after it.
    int nTime1;  // F33, first time
    int nTime2;  // F33, second time
    int bF34;
    // The next member is an int that could start at 0x39C, but then 4 bytes of padding would be
    // needed before dF35Pair1. Placing the gap here keeps flag, int and double together as a
    // 16-byte group starting at 0x3A0.
    char reserved4[4];
    int bF35Pair1;
    int nF35Pair1;
    double dF35Pair1;
    // The second group of F35 repeats the first one 16 bytes higher: flag at 0x3B0, int at 0x3B4,
    // double at 0x3B8.
    int bF35Pair2;
    int nF35Pair2;
    double dF35Pair2;
    // F36 has one flag for both of its numbers, whereas F35 has a flag for each of its two groups.
    int bF36Pair;
    int nF36A;
    int nF36B;
    int nF37;
    int nF38;
    char szF39[7];
    // szF39 is 7 bytes from 0x3D4 and ends at 0x3DB. Five more bring the record to 0x3E0, which is
    // 992 and a multiple of 8.
    char reserved5[5];
};
// The size equals that of QVP_TFX_HISORDER2_REC, but the layouts have nothing to do with each
// other.
static_assert(sizeof(QVP_TFX_QUERYIORDER_REC) == 992);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nDate) == 0x020);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nDate2) == 0x024);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nDate3) == 0x028);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, szOrderKey) == 0x02C);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nF11) == 0x04C);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nKind) == 0x050);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, szStockID) == 0x054);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nF7) == 0x068);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, dF12) == 0x070);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nF17) == 0x078);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nF16) == 0x07C);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nF15) == 0x080);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, szStockID2) == 0x084);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nF10) == 0x098);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nF19) == 0x09C);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nF20) == 0x0A0);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nF28) == 0x0A4);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nF13) == 0x0A8);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nF14) == 0x0AC);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, bF21) == 0x0B0);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, szF22) == 0x0B4);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, szF29) == 0x1B4);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, szF23) == 0x1D4);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nF25) == 0x1F4);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nF18) == 0x1F8);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, dF24) == 0x200);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nF26) == 0x208);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nF27) == 0x20C);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nF42) == 0x210);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, szF31) == 0x214);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, szF30) == 0x224);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, szF6) == 0x324);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, szF9) == 0x355);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nF40) == 0x388);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nF41) == 0x38C);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nTime1) == 0x390);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nTime2) == 0x394);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, bF34) == 0x398);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, bF35Pair1) == 0x3A0);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nF35Pair1) == 0x3A4);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, dF35Pair1) == 0x3A8);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, bF35Pair2) == 0x3B0);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nF35Pair2) == 0x3B4);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, dF35Pair2) == 0x3B8);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, bF36Pair) == 0x3C0);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nF36A) == 0x3C4);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nF36B) == 0x3C8);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nF37) == 0x3CC);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, nF38) == 0x3D0);
static_assert(offsetof(QVP_TFX_QUERYIORDER_REC, szF39) == 0x3D4);


// One line of open interest. The second form fills the members up to szF36
// and leaves the rest zero.
struct QVP_TFX_OI_REC {
    int nKind;
    char szStockID[20];
    char szF2[49];
    char reserved1[3];
    int nF3;
    char szStockID2[20];
    char szF5[49];
    char reserved2[3];
    int nF6;
    int nF7;
    double dF8, dF9, dF10;
    // F13 to F16 stand before F12 and F11, so the numbers jump from 10 to 13 and later back. The
    // int goes first, and 4 reserved bytes align the three doubles behind it at 0xC0.
    int nF13;
    char reserved3[4];
    double dF14, dF15, dF16;
    int nF12;
    // nF12 ends at 0xDC, and dF11 has to wait for 0xE0.
    char reserved4[4];
    double dF11, dF17;
    int nF18;
    char reserved5[4];
    double dF19, dF20;
    char szF21[9];
    char szF22[16];
    char szF23[16];
    // szF21, szF22 and szF23 take 9 + 16 + 16 = 41 bytes from 0x108 and end at 0x131, 3 bytes
    // short of the next int.
    char reserved6[3];
    // Seven ints in field order, with Fn at 0x134 + 4 * (n - 24): nF30 is at 0x134 + 24 = 0x14C.
    int nF24, nF25, nF26, nF27, nF28, nF29, nF30;
    char szF31[4];  // at most 3 bytes
    char szF32[32];
    // szF32 ends at 0x174, 4 bytes before the multiple of 8 that dF33 needs.
    char reserved7[4];
    double dF33;
    int nF34;
    char szF35[32];
    char szF36[32];
    // From here on a record of the second form holds zeros. An empty text or a 0 in these members
    // may therefore mean that the form does not carry the field, not that the server answered with
    // nothing.
    char szF37[32];
    char szF42[32];
    // F44 stands before F43. Both are 32 bytes wide, so exchanging them would leave the size
    // unchanged, and the offset asserts are what catches it.
    char szF44[32];
    char szF43[32];
    char szF45[32];
    char szF46[9];
    char szF47[9];
    // Alignment accounts for 2 of these bytes: szF47 ends at 0x276, and 0x278 would do for an int.
    // The other 32 are a fixed gap that keeps nF38 at 0x298.
    char reserved8[34];
    int nF38;
    char reserved9[4];
    double dF39;
    int nF40;
    // nF40 ends at 0x2AC. With these 4 bytes dF41 starts at 0x2B0 and ends the record at 0x2B8,
    // which is 696.
    char reserved10[4];
    double dF41;
};
static_assert(sizeof(QVP_TFX_OI_REC) == 696);
static_assert(offsetof(QVP_TFX_OI_REC, szStockID) == 0x004);
static_assert(offsetof(QVP_TFX_OI_REC, szF2) == 0x018);
static_assert(offsetof(QVP_TFX_OI_REC, nF3) == 0x04C);
static_assert(offsetof(QVP_TFX_OI_REC, szStockID2) == 0x050);
static_assert(offsetof(QVP_TFX_OI_REC, szF5) == 0x064);
static_assert(offsetof(QVP_TFX_OI_REC, nF6) == 0x098);
static_assert(offsetof(QVP_TFX_OI_REC, nF7) == 0x09C);
static_assert(offsetof(QVP_TFX_OI_REC, dF8) == 0x0A0);
static_assert(offsetof(QVP_TFX_OI_REC, dF9) == 0x0A8);
static_assert(offsetof(QVP_TFX_OI_REC, dF10) == 0x0B0);
static_assert(offsetof(QVP_TFX_OI_REC, nF13) == 0x0B8);
static_assert(offsetof(QVP_TFX_OI_REC, dF14) == 0x0C0);
static_assert(offsetof(QVP_TFX_OI_REC, dF15) == 0x0C8);
static_assert(offsetof(QVP_TFX_OI_REC, dF16) == 0x0D0);
static_assert(offsetof(QVP_TFX_OI_REC, nF12) == 0x0D8);
static_assert(offsetof(QVP_TFX_OI_REC, dF11) == 0x0E0);
static_assert(offsetof(QVP_TFX_OI_REC, dF17) == 0x0E8);
static_assert(offsetof(QVP_TFX_OI_REC, nF18) == 0x0F0);
static_assert(offsetof(QVP_TFX_OI_REC, dF19) == 0x0F8);
static_assert(offsetof(QVP_TFX_OI_REC, dF20) == 0x100);
static_assert(offsetof(QVP_TFX_OI_REC, szF21) == 0x108);
static_assert(offsetof(QVP_TFX_OI_REC, szF22) == 0x111);
static_assert(offsetof(QVP_TFX_OI_REC, szF23) == 0x121);
static_assert(offsetof(QVP_TFX_OI_REC, nF24) == 0x134);
static_assert(offsetof(QVP_TFX_OI_REC, nF25) == 0x138);
static_assert(offsetof(QVP_TFX_OI_REC, nF26) == 0x13C);
static_assert(offsetof(QVP_TFX_OI_REC, nF27) == 0x140);
static_assert(offsetof(QVP_TFX_OI_REC, nF28) == 0x144);
static_assert(offsetof(QVP_TFX_OI_REC, nF29) == 0x148);
static_assert(offsetof(QVP_TFX_OI_REC, nF30) == 0x14C);
static_assert(offsetof(QVP_TFX_OI_REC, szF31) == 0x150);
static_assert(offsetof(QVP_TFX_OI_REC, szF32) == 0x154);
static_assert(offsetof(QVP_TFX_OI_REC, dF33) == 0x178);
static_assert(offsetof(QVP_TFX_OI_REC, nF34) == 0x180);
static_assert(offsetof(QVP_TFX_OI_REC, szF35) == 0x184);
static_assert(offsetof(QVP_TFX_OI_REC, szF36) == 0x1A4);
static_assert(offsetof(QVP_TFX_OI_REC, szF37) == 0x1C4);
static_assert(offsetof(QVP_TFX_OI_REC, szF42) == 0x1E4);
static_assert(offsetof(QVP_TFX_OI_REC, szF44) == 0x204);
static_assert(offsetof(QVP_TFX_OI_REC, szF43) == 0x224);
static_assert(offsetof(QVP_TFX_OI_REC, szF45) == 0x244);
static_assert(offsetof(QVP_TFX_OI_REC, szF46) == 0x264);
static_assert(offsetof(QVP_TFX_OI_REC, szF47) == 0x26D);
static_assert(offsetof(QVP_TFX_OI_REC, reserved8) == 0x276);
static_assert(offsetof(QVP_TFX_OI_REC, nF38) == 0x298);
static_assert(offsetof(QVP_TFX_OI_REC, dF39) == 0x2A0);
static_assert(offsetof(QVP_TFX_OI_REC, nF40) == 0x2A8);
static_assert(offsetof(QVP_TFX_OI_REC, dF41) == 0x2B0);

// The account's own open interest; the four texts follow each other without
// gaps.
struct QVP_TFX_MYOI_REC {
    int nKind;
    char szStockID[20];
    char szF2[49];
    // There is no int between the legs as in QVP_TFX_OI_REC, so the second symbol follows szF2
    // directly at the odd offset 0x49. In the larger record it stands at 0x50.
    char szStockID2[20];
    char szF4[49];
    // The four texts add up to 138 bytes; with nKind that is 142, and 2 more make 144, a multiple
    // of the 4 that the leading int needs.
    char reserved[2];
};
static_assert(sizeof(QVP_TFX_MYOI_REC) == 144);
static_assert(offsetof(QVP_TFX_MYOI_REC, szStockID) == 0x004);
static_assert(offsetof(QVP_TFX_MYOI_REC, szF2) == 0x018);
static_assert(offsetof(QVP_TFX_MYOI_REC, szStockID2) == 0x049);
static_assert(offsetof(QVP_TFX_MYOI_REC, szF4) == 0x05D);
static_assert(offsetof(QVP_TFX_MYOI_REC, reserved) == 0x08E);

// One cover call; szF3 is the answer's text, unconverted.
struct QVP_TFX_COVERCALL_REC {
    char szStockID[20];
    char szF1[49];
    char reserved1[3];
    int nF2;
    // It has the 20-byte width of the symbol members, but it must not be taken for a symbol in
    // platform form.
    char szF3[20];
    int nF4;
    // nF4 ends at 0x64, so 4 bytes lead to the double at 0x68, which completes the 112 bytes.
    char reserved2[4];
    double dF5;
};
static_assert(sizeof(QVP_TFX_COVERCALL_REC) == 112);
static_assert(offsetof(QVP_TFX_COVERCALL_REC, szF1) == 0x14);
static_assert(offsetof(QVP_TFX_COVERCALL_REC, nF2) == 0x48);
static_assert(offsetof(QVP_TFX_COVERCALL_REC, szF3) == 0x4C);
static_assert(offsetof(QVP_TFX_COVERCALL_REC, nF4) == 0x60);
static_assert(offsetof(QVP_TFX_COVERCALL_REC, dF5) == 0x68);

// One day of margin press; F9 sits behind F10.
struct QVP_TFX_MARGINPRESS_REC {
    char szF0[32];
    int nDate;
    // The date ends at 0x24, and the first group of three doubles starts at 0x28. The same 4-byte
    // step follows nF5 before the second group.
    char reserved1[4];
    double dF2, dF3, dF4;
    int nF5;
    char reserved2[4];
    double dF6, dF7, dF8;
    char szF10[9];
    // The 9-byte text starts at 0x60 and would leave the double at 0x69. Seven bytes carry it to
    // 0x70.
    char reserved3[7];
    double dF9;
};
static_assert(sizeof(QVP_TFX_MARGINPRESS_REC) == 120);
static_assert(offsetof(QVP_TFX_MARGINPRESS_REC, nDate) == 0x20);
static_assert(offsetof(QVP_TFX_MARGINPRESS_REC, dF2) == 0x28);
static_assert(offsetof(QVP_TFX_MARGINPRESS_REC, dF3) == 0x30);
static_assert(offsetof(QVP_TFX_MARGINPRESS_REC, dF4) == 0x38);
static_assert(offsetof(QVP_TFX_MARGINPRESS_REC, nF5) == 0x40);
static_assert(offsetof(QVP_TFX_MARGINPRESS_REC, dF6) == 0x48);
static_assert(offsetof(QVP_TFX_MARGINPRESS_REC, dF7) == 0x50);
static_assert(offsetof(QVP_TFX_MARGINPRESS_REC, dF8) == 0x58);
static_assert(offsetof(QVP_TFX_MARGINPRESS_REC, szF10) == 0x60);
static_assert(offsetof(QVP_TFX_MARGINPRESS_REC, dF9) == 0x70);

// One line of the margin query.
struct QVP_TFX_QUERYMARGIN_REC {
    char szF0[20];
    char szF1[49];
    // 20 + 49 = 69 bytes of text, rounded up to 72 (0x48), where the two doubles begin.
    char reserved[3];
    double dF2, dF3;
};
static_assert(sizeof(QVP_TFX_QUERYMARGIN_REC) == 88);
static_assert(offsetof(QVP_TFX_QUERYMARGIN_REC, szF1) == 0x14);
static_assert(offsetof(QVP_TFX_QUERYMARGIN_REC, dF2) == 0x48);
static_assert(offsetof(QVP_TFX_QUERYMARGIN_REC, dF3) == 0x50);

// One deposit.
struct QVP_TFX_DEPOSIT_REC {
    int nDate;
    // Four 32-byte texts follow the date, with Fn at 4 + 32 * (n - 1), so szF4 is at 4 + 96 =
    // 0x64.
    char szF1[32];
    char szF2[32];
    char szF3[32];
    char szF4[32];
    char szF5[20];
    char szF6[49];
    // szF6 ends at 0xC9. Seven bytes align the four doubles at 0xD0, which then run to the end of
    // the record at 240.
    char reserved[7];
    double dF7, dF8, dF9, dF10;
};
static_assert(sizeof(QVP_TFX_DEPOSIT_REC) == 240);
static_assert(offsetof(QVP_TFX_DEPOSIT_REC, szF1) == 0x04);
static_assert(offsetof(QVP_TFX_DEPOSIT_REC, szF2) == 0x24);
static_assert(offsetof(QVP_TFX_DEPOSIT_REC, szF3) == 0x44);
static_assert(offsetof(QVP_TFX_DEPOSIT_REC, szF4) == 0x64);
static_assert(offsetof(QVP_TFX_DEPOSIT_REC, szF5) == 0x84);
static_assert(offsetof(QVP_TFX_DEPOSIT_REC, szF6) == 0x98);
static_assert(offsetof(QVP_TFX_DEPOSIT_REC, dF7) == 0xD0);
static_assert(offsetof(QVP_TFX_DEPOSIT_REC, dF8) == 0xD8);
static_assert(offsetof(QVP_TFX_DEPOSIT_REC, dF9) == 0xE0);
static_assert(offsetof(QVP_TFX_DEPOSIT_REC, dF10) == 0xE8);

// One bank account for withdrawals, and one for payments: the same four
// texts without gaps, then the amount.
struct QVP_TFX_WITHDRAWBANKAMOUNT_REC {
    // The widths 21, 32, 9, 256 and 32 add up to 350, so the 2 reserved bytes round the texts to
    // 352 (0x160) for the amount.
    char szF0[21];
    char szF1[32];
    char szF2[9];
    char szF3[256];
    char szF4[32];
    char reserved[2];
    double dF5;
};
static_assert(sizeof(QVP_TFX_WITHDRAWBANKAMOUNT_REC) == 360);
static_assert(offsetof(QVP_TFX_WITHDRAWBANKAMOUNT_REC, szF1) == 0x015);
static_assert(offsetof(QVP_TFX_WITHDRAWBANKAMOUNT_REC, szF2) == 0x035);
static_assert(offsetof(QVP_TFX_WITHDRAWBANKAMOUNT_REC, szF3) == 0x03E);
static_assert(offsetof(QVP_TFX_WITHDRAWBANKAMOUNT_REC, szF4) == 0x13E);
static_assert(offsetof(QVP_TFX_WITHDRAWBANKAMOUNT_REC, dF5) == 0x160);

// The layout of QVP_TFX_WITHDRAWBANKAMOUNT_REC without its fifth text. The first four texts keep
// their offsets, the amount becomes F4 at 0x140 instead of F5 at 0x160, and the record is 32 bytes
// shorter: 360 - 32 = 328.
struct QVP_TFX_PAYBANKACCOUNT_REC {
    char szF0[21];
    char szF1[32];
    char szF2[9];
    char szF3[256];
    // The texts end at 0x13E after 318 bytes, and 2 more reach the multiple of 8 for the double.
    char reserved[2];
    double dF4;
};
static_assert(sizeof(QVP_TFX_PAYBANKACCOUNT_REC) == 328);
static_assert(offsetof(QVP_TFX_PAYBANKACCOUNT_REC, szF1) == 0x015);
static_assert(offsetof(QVP_TFX_PAYBANKACCOUNT_REC, szF2) == 0x035);
static_assert(offsetof(QVP_TFX_PAYBANKACCOUNT_REC, szF3) == 0x03E);
static_assert(offsetof(QVP_TFX_PAYBANKACCOUNT_REC, dF4) == 0x140);

// One amount that may be withdrawn.
struct QVP_TFX_WITHDRAWAMOUNT_REC {
    char szF0[32];
    double dF1;
    char szF2[9];
    // Tail bytes that round 49 up to 56. They matter in an array: dF1 of the second record is at
    // 56 + 32 = 88, still a multiple of 8.
    char reserved[7];
};
static_assert(sizeof(QVP_TFX_WITHDRAWAMOUNT_REC) == 56);
static_assert(offsetof(QVP_TFX_WITHDRAWAMOUNT_REC, dF1) == 0x20);
static_assert(offsetof(QVP_TFX_WITHDRAWAMOUNT_REC, szF2) == 0x28);

// One transaction; the 20 bytes behind nF0 are never written.
struct QVP_TFX_QUERYTRANS_REC {
    int nF0;
    // Not alignment, because the text behind it may start anywhere. Without these bytes szF1 would
    // move from 0x18 to 0x04.
    char reserved1[20];
    char szF1[49];
    char reserved2[3];
    int nF2, nF3, nF4;
    double dF5, dF6, dF7, dF8;
    char szF9[9];
    // szF9 ends at 0x81, and dF10 is placed on the next multiple of 8, 0x88.
    char reserved3[7];
    double dF10;
    char szF11[32];
};
static_assert(sizeof(QVP_TFX_QUERYTRANS_REC) == 176);
static_assert(offsetof(QVP_TFX_QUERYTRANS_REC, reserved1) == 0x04);
static_assert(offsetof(QVP_TFX_QUERYTRANS_REC, szF1) == 0x18);
static_assert(offsetof(QVP_TFX_QUERYTRANS_REC, nF2) == 0x4C);
static_assert(offsetof(QVP_TFX_QUERYTRANS_REC, nF3) == 0x50);
static_assert(offsetof(QVP_TFX_QUERYTRANS_REC, nF4) == 0x54);
static_assert(offsetof(QVP_TFX_QUERYTRANS_REC, dF5) == 0x58);
static_assert(offsetof(QVP_TFX_QUERYTRANS_REC, dF6) == 0x60);
static_assert(offsetof(QVP_TFX_QUERYTRANS_REC, dF7) == 0x68);
static_assert(offsetof(QVP_TFX_QUERYTRANS_REC, dF8) == 0x70);
static_assert(offsetof(QVP_TFX_QUERYTRANS_REC, szF9) == 0x78);
static_assert(offsetof(QVP_TFX_QUERYTRANS_REC, dF10) == 0x88);
static_assert(offsetof(QVP_TFX_QUERYTRANS_REC, szF11) == 0x90);

// One withdrawal of the withdrawal query.
struct QVP_TFX_QUERYWITHDRAW_REC {
    char szF0[32];
    int nF1, nF2, nF3;
    char szF4[32];
    int nF5;
    double dF6;
    // Five texts of odd and even widths follow each other from 0x58: 9 + 21 + 32 + 33 + 65 = 160
    // bytes. They end at 0xF8, already aligned for nF12, so no reserved bytes are needed. Changing
    // a single width upsets this.
    char szF7[9];
    char szF8[21];
    char szF9[32];
    char szF10[33];
    char szF11[65];
    int nF12;
    int bF13;
    // Nothing stores a NUL with this text, so the fourth byte must already be 0 when the text is
    // written. In a record not cleared beforehand, reading it as a string could run on into szF15.
    char szF14[4];  // at most 3 bytes, without a terminator of its own
    char szF15[32];
    int nF16;
    int bF17;
    char szF18[16];
    char szF19[256];
    // The members end at 0x23C. Four bytes make the size 576, a multiple of 8 as dF6 requires in
    // an array.
    char reserved[4];
};
static_assert(sizeof(QVP_TFX_QUERYWITHDRAW_REC) == 576);
static_assert(offsetof(QVP_TFX_QUERYWITHDRAW_REC, nF1) == 0x020);
static_assert(offsetof(QVP_TFX_QUERYWITHDRAW_REC, nF2) == 0x024);
static_assert(offsetof(QVP_TFX_QUERYWITHDRAW_REC, nF3) == 0x028);
static_assert(offsetof(QVP_TFX_QUERYWITHDRAW_REC, szF4) == 0x02C);
static_assert(offsetof(QVP_TFX_QUERYWITHDRAW_REC, nF5) == 0x04C);
static_assert(offsetof(QVP_TFX_QUERYWITHDRAW_REC, dF6) == 0x050);
static_assert(offsetof(QVP_TFX_QUERYWITHDRAW_REC, szF7) == 0x058);
static_assert(offsetof(QVP_TFX_QUERYWITHDRAW_REC, szF8) == 0x061);
static_assert(offsetof(QVP_TFX_QUERYWITHDRAW_REC, szF9) == 0x076);
static_assert(offsetof(QVP_TFX_QUERYWITHDRAW_REC, szF10) == 0x096);
static_assert(offsetof(QVP_TFX_QUERYWITHDRAW_REC, szF11) == 0x0B7);
static_assert(offsetof(QVP_TFX_QUERYWITHDRAW_REC, nF12) == 0x0F8);
static_assert(offsetof(QVP_TFX_QUERYWITHDRAW_REC, bF13) == 0x0FC);
static_assert(offsetof(QVP_TFX_QUERYWITHDRAW_REC, szF14) == 0x100);
static_assert(offsetof(QVP_TFX_QUERYWITHDRAW_REC, szF15) == 0x104);
static_assert(offsetof(QVP_TFX_QUERYWITHDRAW_REC, nF16) == 0x124);
static_assert(offsetof(QVP_TFX_QUERYWITHDRAW_REC, bF17) == 0x128);
static_assert(offsetof(QVP_TFX_QUERYWITHDRAW_REC, szF18) == 0x12C);
static_assert(offsetof(QVP_TFX_QUERYWITHDRAW_REC, szF19) == 0x13C);
static_assert(offsetof(QVP_TFX_QUERYWITHDRAW_REC, reserved) == 0x23C);

// One withdrawal of the history: the withdrawal record with the text of F14
// behind its first nine members, and the later answer fields renumbered.
struct QVP_TFX_QUERYHISWITHDRAW_REC {
    char szF0[32];
    int nF1, nF2, nF3;
    char szF4[32];
    int nF5;
    double dF6;
    char szF7[9];
    char szF8[21];
    // These 256 bytes are the whole difference in size between the two withdrawal records: 576 +
    // 256 = 832. What stands behind them lies 0x100 above its counterpart, for example nF12 at
    // 0x1F8 instead of 0xF8.
    char szF14[256];
    char szF9[32];
    char szF10[33];
    char szF11[65];
    int nF12;
    int bF13;
    // Takes the place of szF14 in the withdrawal record. Behind it F15, F16, F17, F18 and F19 of
    // that record correspond to F17, F15, F18, F19 and F20 here, so the numbers are not simply
    // shifted by one.
    char szF16[4];  // at most 3 bytes, without a terminator of its own
    char szF17[32];
    int nF15;
    int bF18;
    char szF19[16];
    char szF20[256];
    char reserved[4];
};
static_assert(sizeof(QVP_TFX_QUERYHISWITHDRAW_REC) == 832);
static_assert(offsetof(QVP_TFX_QUERYHISWITHDRAW_REC, nF1) == 0x020);
static_assert(offsetof(QVP_TFX_QUERYHISWITHDRAW_REC, nF2) == 0x024);
static_assert(offsetof(QVP_TFX_QUERYHISWITHDRAW_REC, nF3) == 0x028);
static_assert(offsetof(QVP_TFX_QUERYHISWITHDRAW_REC, szF4) == 0x02C);
static_assert(offsetof(QVP_TFX_QUERYHISWITHDRAW_REC, nF5) == 0x04C);
static_assert(offsetof(QVP_TFX_QUERYHISWITHDRAW_REC, dF6) == 0x050);
static_assert(offsetof(QVP_TFX_QUERYHISWITHDRAW_REC, szF7) == 0x058);
static_assert(offsetof(QVP_TFX_QUERYHISWITHDRAW_REC, szF8) == 0x061);
static_assert(offsetof(QVP_TFX_QUERYHISWITHDRAW_REC, szF14) == 0x076);
static_assert(offsetof(QVP_TFX_QUERYHISWITHDRAW_REC, szF9) == 0x176);
static_assert(offsetof(QVP_TFX_QUERYHISWITHDRAW_REC, szF10) == 0x196);
static_assert(offsetof(QVP_TFX_QUERYHISWITHDRAW_REC, szF11) == 0x1B7);
static_assert(offsetof(QVP_TFX_QUERYHISWITHDRAW_REC, nF12) == 0x1F8);
static_assert(offsetof(QVP_TFX_QUERYHISWITHDRAW_REC, bF13) == 0x1FC);
static_assert(offsetof(QVP_TFX_QUERYHISWITHDRAW_REC, szF16) == 0x200);
static_assert(offsetof(QVP_TFX_QUERYHISWITHDRAW_REC, szF17) == 0x204);
static_assert(offsetof(QVP_TFX_QUERYHISWITHDRAW_REC, nF15) == 0x224);
static_assert(offsetof(QVP_TFX_QUERYHISWITHDRAW_REC, bF18) == 0x228);
static_assert(offsetof(QVP_TFX_QUERYHISWITHDRAW_REC, szF19) == 0x22C);
static_assert(offsetof(QVP_TFX_QUERYHISWITHDRAW_REC, szF20) == 0x23C);
static_assert(offsetof(QVP_TFX_QUERYHISWITHDRAW_REC, reserved) == 0x33C);

// One text of a report or of the privilege query: pszText shows the
// characters of the record's own string (NULL until a text was stored). The
// host reads pszText only. 8 bytes on 32-bit Windows, 16 on x86-64.
struct QVP_TFX_INFODATA_REC {
    // The pointer leads into the string of the same record, so it has to be set again whenever
    // strText changes. A copied pointer value still refers to the characters of the record it was
    // copied from.
    const char* pszText = nullptr;
#ifndef QVP_MS_HOST
    CString strText;
#else
    // Holds the place and size of the string for a host that cannot use the type. Without it the
    // record would be half as long, and the host would step wrongly through an array.
    void* strText;  // this library's CString: one pointer, not the host's to touch
#endif
};
// These asserts stand outside the conditional, so the library's view and the host's view of the
// record are both tested against the same layout.
static_assert(offsetof(QVP_TFX_INFODATA_REC, pszText) == 0);
static_assert(offsetof(QVP_TFX_INFODATA_REC, strText) == sizeof(void*));
static_assert(sizeof(QVP_TFX_INFODATA_REC) == 2 * sizeof(void*));

// One detail row of a closed position.
struct QVP_TFX_CLOSEDOI_DETAIL_REC {
    int nF0;
    char szF1[32];
    char szF2[32];
    int nF3;
    double dF4;
    char szF5[4];  // at most 3 bytes
    char szF6[32];
    int nF7;
    int nF8;
    char szF9[9];
    // szF9 ends at 0x85, and 3 bytes bring the two closing doubles to 0x88.
    char reserved[3];
    double dF10, dF11;
};
// This is the step between the rows that pDetail of a closed position points to: row 0 is at the
// start of the block, row 1 at byte 152 and row 2 at byte 304.
static_assert(sizeof(QVP_TFX_CLOSEDOI_DETAIL_REC) == 152);
static_assert(offsetof(QVP_TFX_CLOSEDOI_DETAIL_REC, szF1) == 0x004);
static_assert(offsetof(QVP_TFX_CLOSEDOI_DETAIL_REC, szF2) == 0x024);
static_assert(offsetof(QVP_TFX_CLOSEDOI_DETAIL_REC, nF3) == 0x044);
static_assert(offsetof(QVP_TFX_CLOSEDOI_DETAIL_REC, dF4) == 0x048);
static_assert(offsetof(QVP_TFX_CLOSEDOI_DETAIL_REC, szF5) == 0x050);
static_assert(offsetof(QVP_TFX_CLOSEDOI_DETAIL_REC, szF6) == 0x054);
static_assert(offsetof(QVP_TFX_CLOSEDOI_DETAIL_REC, nF7) == 0x074);
static_assert(offsetof(QVP_TFX_CLOSEDOI_DETAIL_REC, nF8) == 0x078);
static_assert(offsetof(QVP_TFX_CLOSEDOI_DETAIL_REC, szF9) == 0x07C);
static_assert(offsetof(QVP_TFX_CLOSEDOI_DETAIL_REC, dF10) == 0x088);
static_assert(offsetof(QVP_TFX_CLOSEDOI_DETAIL_REC, dF11) == 0x090);

// One closed position. pDetail shows its nDetailCount detail rows, one
// block owned by the result object (NULL when there are none, and always
// from the plain closed-position export). 496 bytes on 32-bit Windows, 504 on
// x86-64, where the pointer is aligned to 8.
struct QVP_TFX_CLOSEDOI_REC {
    int nKind;
    int nF1;
    int nF2;
    char szStockID[20];
    int nF4;
    int nF5;
    double dF6;
    char szF7[9];
    // szF7 is 9 bytes from 0x30, and 7 more reach 0x40, where five doubles stand in a row up to
    // 0x68.
    char reserved1[7];
    double dF8, dF9, dF10, dF11, dF12;
    // Four texts without gaps, 49 + 32 + 32 + 49 = 162 bytes, run from 0x68 to 0x10A. Two reserved
    // bytes then align nF16 at 0x10C.
    char szF13[49];
    char szF14[32];
    char szF15[32];
    char szF22[49];
    char reserved2[2];
    int nF16;
    char szF24[32];
    // The second leg stands far from the first, at 0x130 against 0x0C, and its 49-byte text szF23
    // follows it directly.
    char szStockID2[20];
    char szF23[49];
    char szF20[49];
    char reserved3[2];
    int nF21;
    // nF21 ends at 0x1AC, so 4 bytes are added for the double at 0x1B0.
    char reserved4[4];
    double dF17;
    int nF18;
    char szF25[4];  // at most 3 bytes
    char szF26[32];
    int nF27;
    // The rows live in the result object, not in this record, so a copy of the record shares them
    // and its pointer dies with the object. Read no further than nDetailCount rows, and none when
    // the pointer is NULL.
    QVP_TFX_CLOSEDOI_DETAIL_REC* pDetail;
    int nDetailCount;
    // On 32-bit the count ends at 0x1EC, and these bytes round the record to 0x1F0, which is 496.
    // On x86-64 they fill 0x1F4 to 0x1F8, which is 504.
    char reserved5[4];
};
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, nF1) == 0x004);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, nF2) == 0x008);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, szStockID) == 0x00C);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, nF4) == 0x020);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, nF5) == 0x024);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, dF6) == 0x028);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, szF7) == 0x030);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, dF8) == 0x040);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, dF9) == 0x048);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, dF10) == 0x050);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, dF11) == 0x058);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, dF12) == 0x060);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, szF13) == 0x068);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, szF14) == 0x099);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, szF15) == 0x0B9);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, szF22) == 0x0D9);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, nF16) == 0x10C);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, szF24) == 0x110);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, szStockID2) == 0x130);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, szF23) == 0x144);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, szF20) == 0x175);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, nF21) == 0x1A8);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, dF17) == 0x1B0);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, nF18) == 0x1B8);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, szF25) == 0x1BC);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, szF26) == 0x1C0);
static_assert(offsetof(QVP_TFX_CLOSEDOI_REC, nF27) == 0x1E0);
// pDetail and nDetailCount are the members whose offsets depend on the pointer size, so they are
// tested apart from the rest. On x86-64 the pointer moves from 0x1E4 to 0x1E8 and the count to
// 0x1F0.
static_assert(sizeof(void*) != 4 || (offsetof(QVP_TFX_CLOSEDOI_REC, pDetail) == 0x1E4 &&
                                     offsetof(QVP_TFX_CLOSEDOI_REC, nDetailCount) == 0x1E8 &&
                                     sizeof(QVP_TFX_CLOSEDOI_REC) == 496));
static_assert(sizeof(void*) != 8 || sizeof(QVP_TFX_CLOSEDOI_REC) == 504);

// One position sum.
struct QVP_TFX_POSITIONSUM_REC {
    int nKind;
    char szStockID[20];
    char szF2[49];
    char reserved1[3];
    // Eight ints in field order, with Fn at 0x4C + 4 * (n - 3). nF10 is at 0x4C + 28 = 0x68 and
    // ends at 0x6C, so 4 reserved bytes follow before dF11.
    int nF3, nF4, nF5, nF6, nF7, nF8, nF9, nF10;
    char reserved2[4];
    double dF11, dF12;
    char szStockID2[20];
    char szF14[49];
    // The second leg's texts end at 0xC5, and 3 bytes lead to nF15 at 0xC8. The two ints there
    // fill 8 bytes, so dF17 needs no gap.
    char reserved3[3];
    int nF15, nF16;
    double dF17, dF18, dF19;
    char szF20[9];
    // 9 bytes of text from 0xE8 plus these 7 make 16, so the last two doubles start at 0xF8 and
    // end the record at 0x108, which is 264.
    char reserved4[7];
    double dF21, dF22;
};
static_assert(sizeof(QVP_TFX_POSITIONSUM_REC) == 264);
static_assert(offsetof(QVP_TFX_POSITIONSUM_REC, szStockID) == 0x004);
static_assert(offsetof(QVP_TFX_POSITIONSUM_REC, szF2) == 0x018);
static_assert(offsetof(QVP_TFX_POSITIONSUM_REC, nF3) == 0x04C);
static_assert(offsetof(QVP_TFX_POSITIONSUM_REC, nF4) == 0x050);
static_assert(offsetof(QVP_TFX_POSITIONSUM_REC, nF5) == 0x054);
static_assert(offsetof(QVP_TFX_POSITIONSUM_REC, nF6) == 0x058);
static_assert(offsetof(QVP_TFX_POSITIONSUM_REC, nF7) == 0x05C);
static_assert(offsetof(QVP_TFX_POSITIONSUM_REC, nF8) == 0x060);
static_assert(offsetof(QVP_TFX_POSITIONSUM_REC, nF9) == 0x064);
static_assert(offsetof(QVP_TFX_POSITIONSUM_REC, nF10) == 0x068);
static_assert(offsetof(QVP_TFX_POSITIONSUM_REC, dF11) == 0x070);
static_assert(offsetof(QVP_TFX_POSITIONSUM_REC, dF12) == 0x078);
static_assert(offsetof(QVP_TFX_POSITIONSUM_REC, szStockID2) == 0x080);
static_assert(offsetof(QVP_TFX_POSITIONSUM_REC, szF14) == 0x094);
static_assert(offsetof(QVP_TFX_POSITIONSUM_REC, nF15) == 0x0C8);
static_assert(offsetof(QVP_TFX_POSITIONSUM_REC, nF16) == 0x0CC);
static_assert(offsetof(QVP_TFX_POSITIONSUM_REC, dF17) == 0x0D0);
static_assert(offsetof(QVP_TFX_POSITIONSUM_REC, dF18) == 0x0D8);
static_assert(offsetof(QVP_TFX_POSITIONSUM_REC, dF19) == 0x0E0);
static_assert(offsetof(QVP_TFX_POSITIONSUM_REC, szF20) == 0x0E8);
static_assert(offsetof(QVP_TFX_POSITIONSUM_REC, dF21) == 0x0F8);
static_assert(offsetof(QVP_TFX_POSITIONSUM_REC, dF22) == 0x100);

#pragma pack(pop)
