// The host's side of the foreign-stock results: the records the typed results
// hand out, their 18 interfaces with IIDs, and the 22 result exports.
//
// Records belong to the typed result object, are zeroed before they are
// filled and stay valid until its last reference is released. Texts are
// NUL-terminated within their width.
#pragma once

#include <cstddef>
#include <initializer_list>  // for platform/com/com.h, which uses a braced list

#include "ITSResult.h"
#include "QVPExport.h"
#include "QVPForeignIIDs.h"
#include "platform/afx/afx.h"
#include "platform/com/com.h"
#include "platform/win32/win32.h"

#pragma pack(push, 8)

// One order acknowledgement.
struct QVP_HK_ORDER_REC {
    // Flags in these records are four-byte ints, not bool. Narrowing one would shift or pad what
    // follows and break the offsets that hosts are compiled with.
    int bFlag;
    int nDate;
    // With the terminating NUL inside the width, a 32-byte text carries at most 31 characters; the
    // same rule gives 19 for a 20-byte text and 8 for a 9-byte one.
    char szText1[32];
    char szText2[32];
    char szText3[32];
    int nValue;
    int nValue2;
    int bOK;
    // Fills the record from 0x074 to 0x184 (116 + 272 = 388 bytes). The length is part of the
    // layout, because a multi-order item embeds this record and puts its status right behind it.
    char reserved[272];
};
// 388 is a multiple of 4 but not of 8. That is allowed because the record holds only ints and
// chars; adding a double or a pointer would raise its alignment and round the size up to 392.
static_assert(sizeof(QVP_HK_ORDER_REC) == 0x184);
static_assert(offsetof(QVP_HK_ORDER_REC, bFlag) == 0x000);
static_assert(offsetof(QVP_HK_ORDER_REC, nDate) == 0x004);
static_assert(offsetof(QVP_HK_ORDER_REC, szText1) == 0x008);
static_assert(offsetof(QVP_HK_ORDER_REC, szText2) == 0x028);
static_assert(offsetof(QVP_HK_ORDER_REC, szText3) == 0x048);
static_assert(offsetof(QVP_HK_ORDER_REC, nValue) == 0x068);
static_assert(offsetof(QVP_HK_ORDER_REC, nValue2) == 0x06C);
static_assert(offsetof(QVP_HK_ORDER_REC, bOK) == 0x070);
static_assert(offsetof(QVP_HK_ORDER_REC, reserved) == 0x074);

// One item of a multi-order answer: the acknowledgement, its status and, for
// a refused order, the server's code and text. Holds two CStrings, so it is
// never zeroed with memset; the x86-64 layout puts them 8 bytes apart (408
// bytes), the 32-bit DLL's 4 bytes apart (400 bytes).
struct QVP_HK_MULTIORDER_REC {
    // Embedded by value and made of plain ints and chars, so this part can be cleared on its own.
    // A clear that ran on past nStatus would overwrite the two CStrings, whose constructors have
    // already set them up.
    QVP_HK_ORDER_REC order;  // filled only when nStatus is 1
    // Decides which half of the item is meaningful: the record above for 1, the two strings below
    // for 0. It ends at 0x188, a multiple of 8, so the first CString follows without padding on
    // both 32-bit and 64-bit builds.
    int nStatus;             // 1 when F0 is empty or exactly "0"
    // Because of the CString members an item has to be constructed, copied and destroyed as a C++
    // object. Raw allocation or a byte copy would leave two items sharing, or none owning, the
    // string data.
    CString strErrCode;      // only when nStatus is 0
    CString strErrMsg;       // only when nStatus is 0
};
static_assert(offsetof(QVP_HK_MULTIORDER_REC, order) == 0x000);
static_assert(offsetof(QVP_HK_MULTIORDER_REC, nStatus) == 0x184);
static_assert(offsetof(QVP_HK_MULTIORDER_REC, strErrCode) == 0x188);
#if defined(_WIN32) && !defined(_WIN64)
// _WIN32 is also defined on 64-bit Windows, so the condition excludes _WIN64 as well. With 4-byte
// strings the second one lies at 0x188 + 4 = 0x18C and the item ends at 0x190, which is 400.
static_assert(offsetof(QVP_HK_MULTIORDER_REC, strErrMsg) == 0x18C);
static_assert(sizeof(QVP_HK_MULTIORDER_REC) == 400);
#else
// With 8-byte strings the second one lies at 0x188 + 8 = 0x190 and the item ends at 0x198, which
// is 408. The interface hands out pointers into an item rather than the item itself, so hosts do
// not depend on this difference.
static_assert(offsetof(QVP_HK_MULTIORDER_REC, strErrMsg) == 0x190);
static_assert(sizeof(QVP_HK_MULTIORDER_REC) == 408);
#endif

// One order of the order list. The first 872 bytes follow the stock order
// record's layout.
struct QVP_HK_QUERYORDER_REC {
    // The members stand in memory order, while the numbers in their names do not: F17 is followed
    // by F20, F29 and F18. Fill this record by member name, since positional initialisation or a
    // loop over numbers would put values in the wrong place.
    int nDate;
    int nF1;
    char szStockID[20];
    int nF3;
    int OT;
    int nF5;
    // The eight-byte alignment is met without filler: 4 + 4 + 20 + 3 * 4 = 40, which is 0x028.
    // Inserting a single int before it would add four hidden bytes as well.
    double dF6;
    int nF7;
    char szF8[32];
    int nF9;
    int nF10;
    int nF11;
    int nF12;
    int nF13;
    int bF14;
    char szF15[256];
    char szF16[32];
    char szF17[32];
    char szF20[256];
    char szF29[16];
    char szF18[32];
    int nF24;
    // Room for three characters and the NUL, the shortest text in this record.
    char szF31[4];
    // Six characters and the NUL. The odd width leaves the next free byte at 0x2EB, which is why a
    // five-byte filler follows.
    char szIDSuffix[7];
    // Brings dF23 to a multiple of 8: 0x2EB + 5 = 0x2F0. The compiler would insert the same gap
    // unasked; as a named member its place is checked by an assert below.
    char reserved1[5];
    double dF23;
    char szF25[32];
    // Not needed for alignment, since an int could stand at 0x318. It keeps nF28 at 0x31C, so
    // removing it as mere padding would move that field.
    char reserved2[4];
    int nF28;
    // Closes the part laid out like the stock order record: 0x320 + 72 = 0x368, or 872. Fields
    // added for foreign stock must come after it, not be carved out of it.
    char reserved3[72];
    // First member beyond the shared 872 bytes. Code that knows only the stock layout does not
    // reach this field or those after it.
    int nF19;
    char szF21[9];
    // Starts at the odd offset 0x375, which is fine for a char array. Reading it through a wider
    // type would be a misaligned access.
    char szF22[256];
    // Moves the end of the 256-byte text, 0x475, up to 0x478 so that dF26 is aligned to 8.
    char reserved4[3];
    double dF26;
    double dF27;
    char szF30[9];
    // Tail filler: 0x488 + 9 + 7 = 0x498. The size has to be a multiple of 8 because of the
    // doubles, so that they stay aligned in each element when records lie end to end.
    char reserved5[7];
};
// 1176 bytes: the 872 shared ones and 304 of its own. The size check alone would miss two swapped
// members of equal width, which is what the offset checks after it are for.
static_assert(sizeof(QVP_HK_QUERYORDER_REC) == 0x498);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, nDate) == 0x000);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, nF1) == 0x004);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, szStockID) == 0x008);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, nF3) == 0x01C);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, OT) == 0x020);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, nF5) == 0x024);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, dF6) == 0x028);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, nF7) == 0x030);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, szF8) == 0x034);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, nF9) == 0x054);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, nF10) == 0x058);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, nF11) == 0x05C);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, nF12) == 0x060);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, nF13) == 0x064);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, bF14) == 0x068);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, szF15) == 0x06C);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, szF16) == 0x16C);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, szF17) == 0x18C);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, szF20) == 0x1AC);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, szF29) == 0x2AC);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, szF18) == 0x2BC);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, nF24) == 0x2DC);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, szF31) == 0x2E0);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, szIDSuffix) == 0x2E4);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, reserved1) == 0x2EB);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, dF23) == 0x2F0);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, szF25) == 0x2F8);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, reserved2) == 0x318);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, nF28) == 0x31C);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, reserved3) == 0x320);
// Pins the boundary of the shared part at 872 bytes. If this fails, something earlier in the
// record has changed width.
static_assert(offsetof(QVP_HK_QUERYORDER_REC, nF19) == 0x368);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, szF21) == 0x36C);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, szF22) == 0x375);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, reserved4) == 0x475);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, dF26) == 0x478);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, dF27) == 0x480);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, szF30) == 0x488);
static_assert(offsetof(QVP_HK_QUERYORDER_REC, reserved5) == 0x491);

// One match of the match query.
struct QVP_HK_QUERYMATCH_REC {
    int nDate;
    int nF1;
    char szStockID[20];
    // Keeps nF3 at 0x050 (0x01C + 52). The order records have their nF3 directly behind the
    // symbol, so a match cannot be read through an order record although the first three members
    // agree.
    char reserved1[52];
    int nF3;
    int OT;
    double dF5;
    int nF6;
    // Aligns dF7: nF6 ends at 0x064 and the double needs 0x068.
    char reserved2[4];
    double dF7;
    char szF8[32];
    int nF9;
    int nF10;
    int nF11;
    // Three ints after szF8 end at 0x09C, so four bytes are needed to bring dF12 to 0x0A0.
    char reserved3[4];
    double dF12;
    // Its 44 bytes place szIDSuffix at 0x0D4. The suffix has a different offset in each record
    // that has one, so it must be reached through the record's own type.
    char reserved4[44];
    char szIDSuffix[7];
    char reserved5[32];
    char szF13[32];
    char szF20[32];
    // Five bytes lift the next text from 0x13B to 0x140. The text itself needs no alignment, but
    // its 32 bytes then end at 0x160, where the int bF14 does need a multiple of 4.
    char reserved6[5];
    char szF22[32];
    int bF14;
    char szF15[9];
    char szF16[32];
    char reserved7[3];
    int nF18;
    int nF19;
    // Stored after nF18 and nF19 despite its lower number. All three are ints, so exchanging them
    // would keep the size and be caught only by the offset asserts.
    int nF17;
    char szF21[32];
    char szF23[9];
    char reserved8[3];
};
// 456 bytes, a multiple of 8 as the doubles require.
static_assert(sizeof(QVP_HK_QUERYMATCH_REC) == 0x1C8);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, nDate) == 0x000);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, nF1) == 0x004);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, szStockID) == 0x008);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, reserved1) == 0x01C);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, nF3) == 0x050);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, OT) == 0x054);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, dF5) == 0x058);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, nF6) == 0x060);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, reserved2) == 0x064);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, dF7) == 0x068);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, szF8) == 0x070);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, nF9) == 0x090);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, nF10) == 0x094);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, nF11) == 0x098);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, reserved3) == 0x09C);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, dF12) == 0x0A0);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, reserved4) == 0x0A8);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, szIDSuffix) == 0x0D4);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, reserved5) == 0x0DB);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, szF13) == 0x0FB);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, szF20) == 0x11B);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, reserved6) == 0x13B);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, szF22) == 0x140);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, bF14) == 0x160);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, szF15) == 0x164);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, szF16) == 0x16D);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, reserved7) == 0x18D);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, nF18) == 0x190);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, nF19) == 0x194);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, nF17) == 0x198);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, szF21) == 0x19C);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, szF23) == 0x1BC);
static_assert(offsetof(QVP_HK_QUERYMATCH_REC, reserved8) == 0x1C5);

// One order of the order history.
struct QVP_HK_HISORDER_REC {
    // Up to nF10 at 0x058 the members have the offsets and types of QVP_HK_QUERYORDER_REC. From
    // 0x05C on the two records part, so neither can stand in for the other.
    int nDate;
    int nF1;
    char szStockID[20];
    int nF3;
    int OT;
    int nF5;
    double dF6;
    int nF7;
    char szF8[32];
    int nF9;
    int nF10;
    // A 32-byte text where the order list has the int nF11. An F number therefore has a meaning
    // only within its own record: F15 and F16 also differ in width or type between the two.
    char szF11[32];
    int nF12;
    int nF13;
    int bF14;
    char szF17[256];
    char szF21[16];
    char reserved1[4];
    char szIDSuffix[7];
    // An odd length that does the aligning too: 0x1A3 + 277 = 0x2B8. The text there ends at 0x2D8,
    // a multiple of 4, as the int bF16 needs.
    char reserved2[277];
    char szF15[32];
    int bF16;
    char szF18[32];
    char szF19[9];
    // Begins at the odd offset 0x305, directly behind a nine-byte text, and ends at 0x405. Texts
    // can be packed this way; only the tail needs filler.
    char szF20[256];
    char szF22[9];
    // Rounds 0x40E up to 0x410, or 1040 bytes. The single double dF6 is enough to make the whole
    // record's size a multiple of 8.
    char reserved3[2];
};
static_assert(sizeof(QVP_HK_HISORDER_REC) == 0x410);
static_assert(offsetof(QVP_HK_HISORDER_REC, nDate) == 0x000);
static_assert(offsetof(QVP_HK_HISORDER_REC, nF1) == 0x004);
static_assert(offsetof(QVP_HK_HISORDER_REC, szStockID) == 0x008);
static_assert(offsetof(QVP_HK_HISORDER_REC, nF3) == 0x01C);
static_assert(offsetof(QVP_HK_HISORDER_REC, OT) == 0x020);
static_assert(offsetof(QVP_HK_HISORDER_REC, nF5) == 0x024);
static_assert(offsetof(QVP_HK_HISORDER_REC, dF6) == 0x028);
static_assert(offsetof(QVP_HK_HISORDER_REC, nF7) == 0x030);
static_assert(offsetof(QVP_HK_HISORDER_REC, szF8) == 0x034);
static_assert(offsetof(QVP_HK_HISORDER_REC, nF9) == 0x054);
static_assert(offsetof(QVP_HK_HISORDER_REC, nF10) == 0x058);
static_assert(offsetof(QVP_HK_HISORDER_REC, szF11) == 0x05C);
static_assert(offsetof(QVP_HK_HISORDER_REC, nF12) == 0x07C);
static_assert(offsetof(QVP_HK_HISORDER_REC, nF13) == 0x080);
static_assert(offsetof(QVP_HK_HISORDER_REC, bF14) == 0x084);
static_assert(offsetof(QVP_HK_HISORDER_REC, szF17) == 0x088);
static_assert(offsetof(QVP_HK_HISORDER_REC, szF21) == 0x188);
static_assert(offsetof(QVP_HK_HISORDER_REC, reserved1) == 0x198);
static_assert(offsetof(QVP_HK_HISORDER_REC, szIDSuffix) == 0x19C);
static_assert(offsetof(QVP_HK_HISORDER_REC, reserved2) == 0x1A3);
static_assert(offsetof(QVP_HK_HISORDER_REC, szF15) == 0x2B8);
static_assert(offsetof(QVP_HK_HISORDER_REC, bF16) == 0x2D8);
static_assert(offsetof(QVP_HK_HISORDER_REC, szF18) == 0x2DC);
static_assert(offsetof(QVP_HK_HISORDER_REC, szF19) == 0x2FC);
static_assert(offsetof(QVP_HK_HISORDER_REC, szF20) == 0x305);
static_assert(offsetof(QVP_HK_HISORDER_REC, szF22) == 0x405);
static_assert(offsetof(QVP_HK_HISORDER_REC, reserved3) == 0x40E);

// One match of the match history.
struct QVP_HK_HISMATCH_REC {
    int nDate;
    int nF1;
    char szStockID[20];
    int nF3;
    int OT;
    // Stands where the order history has nF5. It keeps dF5 at 0x028, the offset at which the order
    // history has dF6.
    char reserved1[4];
    double dF5;
    int nF6;
    char reserved2[4];
    double dF7;
    // Placed long before nF8, so the numbering gives no hint of the position here either.
    int nF13;
    char szIDSuffix[7];
    // One byte turns the seven of the suffix into eight: 0x044 + 7 + 1 = 0x04C, and nDate2 is
    // aligned to 4.
    char reserved3[1];
    int nDate2;
    int nF8;
    // Reserves 0x054 up to 0x100, far more than alignment would ask for. It holds bF9 and the
    // members after it in place.
    char reserved4[172];
    int bF9;
    char szF10[9];
    char szF11[32];
    // Two texts of 9 and 32 bytes start at 0x104 and end at 0x12D; three more bytes bring nF14 to
    // 0x130.
    char reserved5[3];
    int nF14;
    char szF15[9];
    char reserved6[3];
};
// 320 bytes. Records of the two histories differ in size (320 against 1040), so stepping through
// an array needs the matching type.
static_assert(sizeof(QVP_HK_HISMATCH_REC) == 0x140);
static_assert(offsetof(QVP_HK_HISMATCH_REC, nDate) == 0x000);
static_assert(offsetof(QVP_HK_HISMATCH_REC, nF1) == 0x004);
static_assert(offsetof(QVP_HK_HISMATCH_REC, szStockID) == 0x008);
static_assert(offsetof(QVP_HK_HISMATCH_REC, nF3) == 0x01C);
static_assert(offsetof(QVP_HK_HISMATCH_REC, OT) == 0x020);
static_assert(offsetof(QVP_HK_HISMATCH_REC, reserved1) == 0x024);
static_assert(offsetof(QVP_HK_HISMATCH_REC, dF5) == 0x028);
static_assert(offsetof(QVP_HK_HISMATCH_REC, nF6) == 0x030);
static_assert(offsetof(QVP_HK_HISMATCH_REC, reserved2) == 0x034);
static_assert(offsetof(QVP_HK_HISMATCH_REC, dF7) == 0x038);
static_assert(offsetof(QVP_HK_HISMATCH_REC, nF13) == 0x040);
static_assert(offsetof(QVP_HK_HISMATCH_REC, szIDSuffix) == 0x044);
static_assert(offsetof(QVP_HK_HISMATCH_REC, reserved3) == 0x04B);
static_assert(offsetof(QVP_HK_HISMATCH_REC, nDate2) == 0x04C);
static_assert(offsetof(QVP_HK_HISMATCH_REC, nF8) == 0x050);
static_assert(offsetof(QVP_HK_HISMATCH_REC, reserved4) == 0x054);
static_assert(offsetof(QVP_HK_HISMATCH_REC, bF9) == 0x100);
static_assert(offsetof(QVP_HK_HISMATCH_REC, szF10) == 0x104);
static_assert(offsetof(QVP_HK_HISMATCH_REC, szF11) == 0x10D);
static_assert(offsetof(QVP_HK_HISMATCH_REC, reserved5) == 0x12D);
static_assert(offsetof(QVP_HK_HISMATCH_REC, nF14) == 0x130);
static_assert(offsetof(QVP_HK_HISMATCH_REC, szF15) == 0x134);
static_assert(offsetof(QVP_HK_HISMATCH_REC, reserved6) == 0x13D);

// One holding.
struct QVP_HK_HOLDING_REC {
    // Comes before the symbol in place of a date and a number, so szStockID is at 0x004 here and
    // not at 0x008 as in the order and match records.
    int nKind;
    char szStockID[20];
    int nF1;
    int nF2;
    int nF3;
    int nF4;
    int nF5;
    int nF6;
    // Spans 0x030 to 0x06C. Nothing after it needs that start, because the next members are texts;
    // it only preserves their offsets.
    char reserved1[60];
    char szF7[9];
    char szIDSuffix[7];
    // 48 bytes, so at most 47 characters. The short holding list and the transactions use 49-byte
    // texts, so a copy from one of those into this width has to be cut to fit.
    char szF8[48];
    char szF11[9];
    char reserved2[3];
    double dF12;
    // Three doubles' worth of reserved space, 0x0C0 to 0x0D8, which leaves the alignment
    // unchanged.
    char reserved3[24];
    int nF10;
    // Needed because one lone int precedes a double: 0x0DC + 4 = 0x0E0.
    char reserved4[4];
    double dF13;
};
static_assert(sizeof(QVP_HK_HOLDING_REC) == 0x0E8);
static_assert(offsetof(QVP_HK_HOLDING_REC, nKind) == 0x000);
static_assert(offsetof(QVP_HK_HOLDING_REC, szStockID) == 0x004);
static_assert(offsetof(QVP_HK_HOLDING_REC, nF1) == 0x018);
static_assert(offsetof(QVP_HK_HOLDING_REC, nF2) == 0x01C);
static_assert(offsetof(QVP_HK_HOLDING_REC, nF3) == 0x020);
static_assert(offsetof(QVP_HK_HOLDING_REC, nF4) == 0x024);
static_assert(offsetof(QVP_HK_HOLDING_REC, nF5) == 0x028);
static_assert(offsetof(QVP_HK_HOLDING_REC, nF6) == 0x02C);
static_assert(offsetof(QVP_HK_HOLDING_REC, reserved1) == 0x030);
static_assert(offsetof(QVP_HK_HOLDING_REC, szF7) == 0x06C);
static_assert(offsetof(QVP_HK_HOLDING_REC, szIDSuffix) == 0x075);
static_assert(offsetof(QVP_HK_HOLDING_REC, szF8) == 0x07C);
static_assert(offsetof(QVP_HK_HOLDING_REC, szF11) == 0x0AC);
static_assert(offsetof(QVP_HK_HOLDING_REC, reserved2) == 0x0B5);
static_assert(offsetof(QVP_HK_HOLDING_REC, dF12) == 0x0B8);
static_assert(offsetof(QVP_HK_HOLDING_REC, reserved3) == 0x0C0);
static_assert(offsetof(QVP_HK_HOLDING_REC, nF10) == 0x0D8);
static_assert(offsetof(QVP_HK_HOLDING_REC, reserved4) == 0x0DC);
static_assert(offsetof(QVP_HK_HOLDING_REC, dF13) == 0x0E0);

// One entry of the short holding list.
struct QVP_HK_MYHOLDING_REC {
    int nKind;
    char szStockID[20];
    char szF2[49];
    // Completes 4 + 20 + 49 = 73 bytes to 76, the next multiple of 4 for nKind.
    char reserved[3];
};
// 76 bytes, not rounded up to 80, because the record has no double. In an array the second entry
// begins at 0x04C.
static_assert(sizeof(QVP_HK_MYHOLDING_REC) == 0x04C);
static_assert(offsetof(QVP_HK_MYHOLDING_REC, nKind) == 0x000);
static_assert(offsetof(QVP_HK_MYHOLDING_REC, szStockID) == 0x004);
static_assert(offsetof(QVP_HK_MYHOLDING_REC, szF2) == 0x018);
static_assert(offsetof(QVP_HK_MYHOLDING_REC, reserved) == 0x049);

// One bank balance of the cached query.
struct QVP_HK_BANKBALANCECACHE_REC {
    char szF0[32];
    char szF1[9];
    // Both texts take 41 bytes; seven more reach 0x030, from where the six doubles follow one
    // another without gaps.
    char reserved[7];
    double dF2;
    double dF3;
    double dF4;
    double dF5;
    double dF6;
    double dF7;
};
// 48 bytes of text and filler and six doubles of 8 make 96.
static_assert(sizeof(QVP_HK_BANKBALANCECACHE_REC) == 0x060);
static_assert(offsetof(QVP_HK_BANKBALANCECACHE_REC, szF0) == 0x000);
static_assert(offsetof(QVP_HK_BANKBALANCECACHE_REC, szF1) == 0x020);
static_assert(offsetof(QVP_HK_BANKBALANCECACHE_REC, reserved) == 0x029);
static_assert(offsetof(QVP_HK_BANKBALANCECACHE_REC, dF2) == 0x030);
static_assert(offsetof(QVP_HK_BANKBALANCECACHE_REC, dF3) == 0x038);
static_assert(offsetof(QVP_HK_BANKBALANCECACHE_REC, dF4) == 0x040);
static_assert(offsetof(QVP_HK_BANKBALANCECACHE_REC, dF5) == 0x048);
static_assert(offsetof(QVP_HK_BANKBALANCECACHE_REC, dF6) == 0x050);
static_assert(offsetof(QVP_HK_BANKBALANCECACHE_REC, dF7) == 0x058);

// One bank balance. The answer has two pairs of fields, F3/F4 and F21/F22,
// for the one pair of doubles at 0x030: it carries F21/F22, what hosts have
// always read there; F3 and F4 reach the host nowhere.
struct QVP_HK_BANKBALANCE_REC {
    char szF0[32];
    char szF1[6];
    char szF2[9];
    // The widths 32 + 6 + 9 give 47, so a single byte aligns the doubles at 0x030.
    char reserved[1];
    // Numbered out of sequence because this slot carries F21, not F3. Filling the record by
    // counting up from F2 would put the wrong pair here, and no assert would notice, as both pairs
    // are doubles.
    double dF21;
    double dF22;
    double dF5;
    double dF6;
    // Four ints make 16 bytes, so dF11 is aligned again at 0x060. Adding or removing one of them
    // would open a hidden gap there.
    int nF7;
    int nF8;
    int nF9;
    int nF10;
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
    char szF23[32];
};
// 208 bytes: the ten doubles from 0x060 end at 0x0B0 and the last text adds 32, which leaves no
// tail to fill.
static_assert(sizeof(QVP_HK_BANKBALANCE_REC) == 0x0D0);
static_assert(offsetof(QVP_HK_BANKBALANCE_REC, szF0) == 0x000);
static_assert(offsetof(QVP_HK_BANKBALANCE_REC, szF1) == 0x020);
static_assert(offsetof(QVP_HK_BANKBALANCE_REC, szF2) == 0x026);
static_assert(offsetof(QVP_HK_BANKBALANCE_REC, reserved) == 0x02F);
static_assert(offsetof(QVP_HK_BANKBALANCE_REC, dF21) == 0x030);
static_assert(offsetof(QVP_HK_BANKBALANCE_REC, dF22) == 0x038);
static_assert(offsetof(QVP_HK_BANKBALANCE_REC, dF5) == 0x040);
static_assert(offsetof(QVP_HK_BANKBALANCE_REC, dF6) == 0x048);
static_assert(offsetof(QVP_HK_BANKBALANCE_REC, nF7) == 0x050);
static_assert(offsetof(QVP_HK_BANKBALANCE_REC, nF8) == 0x054);
static_assert(offsetof(QVP_HK_BANKBALANCE_REC, nF9) == 0x058);
static_assert(offsetof(QVP_HK_BANKBALANCE_REC, nF10) == 0x05C);
static_assert(offsetof(QVP_HK_BANKBALANCE_REC, dF11) == 0x060);
static_assert(offsetof(QVP_HK_BANKBALANCE_REC, dF12) == 0x068);
static_assert(offsetof(QVP_HK_BANKBALANCE_REC, dF13) == 0x070);
static_assert(offsetof(QVP_HK_BANKBALANCE_REC, dF14) == 0x078);
static_assert(offsetof(QVP_HK_BANKBALANCE_REC, dF15) == 0x080);
static_assert(offsetof(QVP_HK_BANKBALANCE_REC, dF16) == 0x088);
static_assert(offsetof(QVP_HK_BANKBALANCE_REC, dF17) == 0x090);
static_assert(offsetof(QVP_HK_BANKBALANCE_REC, dF18) == 0x098);
static_assert(offsetof(QVP_HK_BANKBALANCE_REC, dF19) == 0x0A0);
static_assert(offsetof(QVP_HK_BANKBALANCE_REC, dF20) == 0x0A8);
static_assert(offsetof(QVP_HK_BANKBALANCE_REC, szF23) == 0x0B0);

// The summary of the bank-balance query.
struct QVP_HK_BANKBALANCE_SUM {
    // Made up of texts only, so it has neither alignment needs nor filler. Its size is simply the
    // sum of the widths: 2 * 32 + 5 * 256 = 1344.
    char szF0[32];
    char szF1[256];
    char szF2[256];
    char szF3[32];
    char szF4[256];
    char szF5[256];
    char szF6[256];
};
static_assert(sizeof(QVP_HK_BANKBALANCE_SUM) == 0x540);
static_assert(offsetof(QVP_HK_BANKBALANCE_SUM, szF0) == 0x000);
static_assert(offsetof(QVP_HK_BANKBALANCE_SUM, szF1) == 0x020);
static_assert(offsetof(QVP_HK_BANKBALANCE_SUM, szF2) == 0x120);
static_assert(offsetof(QVP_HK_BANKBALANCE_SUM, szF3) == 0x220);
static_assert(offsetof(QVP_HK_BANKBALANCE_SUM, szF4) == 0x240);
static_assert(offsetof(QVP_HK_BANKBALANCE_SUM, szF5) == 0x340);
static_assert(offsetof(QVP_HK_BANKBALANCE_SUM, szF6) == 0x440);

// The bank of the account.
struct QVP_HK_BANK_REC {
    // Four texts of 32 bytes and two of 256 give 640. The two widths alternate irregularly, so
    // take the limit of a copy from the member (sizeof) and not from a common constant.
    char szF0[32];
    char szF1[256];
    char szF2[32];
    char szF3[32];
    char szF4[256];
    char szF5[32];
};
static_assert(sizeof(QVP_HK_BANK_REC) == 0x280);
static_assert(offsetof(QVP_HK_BANK_REC, szF0) == 0x000);
static_assert(offsetof(QVP_HK_BANK_REC, szF1) == 0x020);
static_assert(offsetof(QVP_HK_BANK_REC, szF2) == 0x120);
static_assert(offsetof(QVP_HK_BANK_REC, szF3) == 0x140);
static_assert(offsetof(QVP_HK_BANK_REC, szF4) == 0x160);
static_assert(offsetof(QVP_HK_BANK_REC, szF5) == 0x260);

// One entry of the money payment answer.
struct QVP_HK_PAYMONEY_REC {
    int nDate;
    // Makes the gap between the int and the double explicit; without it dF1 would still land at
    // 0x008, but these four bytes would have no name.
    char reserved1[4];
    double dF1;
    char szF2[9];
    // 0x010 + 9 + 7 = 0x020, so consecutive entries are 32 bytes apart with dF1 aligned in each.
    char reserved2[7];
};
static_assert(sizeof(QVP_HK_PAYMONEY_REC) == 0x020);
static_assert(offsetof(QVP_HK_PAYMONEY_REC, nDate) == 0x000);
static_assert(offsetof(QVP_HK_PAYMONEY_REC, reserved1) == 0x004);
static_assert(offsetof(QVP_HK_PAYMONEY_REC, dF1) == 0x008);
static_assert(offsetof(QVP_HK_PAYMONEY_REC, szF2) == 0x010);
static_assert(offsetof(QVP_HK_PAYMONEY_REC, reserved2) == 0x019);

// One currency rate.
struct QVP_HK_CURRENCYRATE_REC {
    char szF0[9];
    char szF1[256];
    // The texts end at 9 + 256 = 265, and seven bytes bring that to 272, or 0x110, for the first
    // double.
    char reserved[7];
    double dF2;
    double dF3;
    double dF4;
    double dF5;
    // Together with nF7 this fills exactly eight bytes after the last double, so the record ends
    // at 0x138 without tail filler.
    int nDate;
    int nF7;
};
static_assert(sizeof(QVP_HK_CURRENCYRATE_REC) == 0x138);
static_assert(offsetof(QVP_HK_CURRENCYRATE_REC, szF0) == 0x000);
static_assert(offsetof(QVP_HK_CURRENCYRATE_REC, szF1) == 0x009);
static_assert(offsetof(QVP_HK_CURRENCYRATE_REC, reserved) == 0x109);
static_assert(offsetof(QVP_HK_CURRENCYRATE_REC, dF2) == 0x110);
static_assert(offsetof(QVP_HK_CURRENCYRATE_REC, dF3) == 0x118);
static_assert(offsetof(QVP_HK_CURRENCYRATE_REC, dF4) == 0x120);
static_assert(offsetof(QVP_HK_CURRENCYRATE_REC, dF5) == 0x128);
static_assert(offsetof(QVP_HK_CURRENCYRATE_REC, nDate) == 0x130);
static_assert(offsetof(QVP_HK_CURRENCYRATE_REC, nF7) == 0x134);

// One transaction.
struct QVP_HK_QUERYTRANS_REC {
    char szF0[32];
    char szF1[32];
    char szF2[6];
    // Rounds the three texts, 70 bytes, up to 72 so that the two dates are aligned.
    char reserved1[2];
    int nDate;
    int nDate2;
    char szStockID[20];
    // F23 sits directly behind the symbol, well ahead of its number. Its 49 bytes end at 0x095,
    // hence the three bytes after it.
    char szF23[49];
    char reserved2[3];
    int nF6;
    int nF7;
    double dF8;
    double dF9;
    char szF10[9];
    // Lifts 0x0B9 to 0x0C0, where nine doubles in a row begin; they end at 0x108.
    char reserved3[7];
    double dF11;
    double dF12;
    double dF13;
    double dF14;
    double dF15;
    double dF16;
    double dF17;
    double dF18;
    double dF19;
    char szF20[32];
    int nF21;
    char szF24[9];
    char reserved4[3];
};
// 312 bytes, the same as a currency rate record. Equal sizes do not make the two interchangeable,
// as their offsets differ from the first text on.
static_assert(sizeof(QVP_HK_QUERYTRANS_REC) == 0x138);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, szF0) == 0x000);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, szF1) == 0x020);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, szF2) == 0x040);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, reserved1) == 0x046);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, nDate) == 0x048);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, nDate2) == 0x04C);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, szStockID) == 0x050);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, szF23) == 0x064);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, reserved2) == 0x095);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, nF6) == 0x098);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, nF7) == 0x09C);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, dF8) == 0x0A0);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, dF9) == 0x0A8);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, szF10) == 0x0B0);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, reserved3) == 0x0B9);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, dF11) == 0x0C0);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, dF12) == 0x0C8);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, dF13) == 0x0D0);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, dF14) == 0x0D8);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, dF15) == 0x0E0);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, dF16) == 0x0E8);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, dF17) == 0x0F0);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, dF18) == 0x0F8);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, dF19) == 0x100);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, szF20) == 0x108);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, nF21) == 0x128);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, szF24) == 0x12C);
static_assert(offsetof(QVP_HK_QUERYTRANS_REC, reserved4) == 0x135);

// The acknowledgement of a withdrawal or of its cancellation.
struct QVP_HK_WITHDRAW_REC {
    // The same record serves the withdrawal and its cancellation, so a change made for one of them
    // changes the other's layout as well.
    char szF0[32];
    double dF1;
};
static_assert(sizeof(QVP_HK_WITHDRAW_REC) == 0x028);
static_assert(offsetof(QVP_HK_WITHDRAW_REC, szF0) == 0x000);
static_assert(offsetof(QVP_HK_WITHDRAW_REC, dF1) == 0x020);

// One withdrawal of the current list.
struct QVP_HK_QUERYWITHDRAW_REC {
    // Up to dF6 at 0x138 the current list and the history share one layout, and both records are
    // 664 bytes long. Behind dF6 they differ, so the equal size is no proof that the right type is
    // in use.
    char szF0[256];
    char szF1[32];
    int nF2;
    int nDate;
    int nF4;
    char szF5[9];
    char reserved1[3];
    double dF6;
    // The history has four reserved bytes at this offset, 0x140, and its own nF7 at 0x144, where
    // this record has nF8.
    int nF7;
    int nF8;
    int nF9;
    char szF10[256];
    int bF11;
    char szF12[32];
    // Pads the record to 0x298. The history keeps its second date and last text in this same
    // range, so those offsets hold nothing of use in a current entry.
    char reserved2[40];
};
static_assert(sizeof(QVP_HK_QUERYWITHDRAW_REC) == 0x298);
static_assert(offsetof(QVP_HK_QUERYWITHDRAW_REC, szF0) == 0x000);
static_assert(offsetof(QVP_HK_QUERYWITHDRAW_REC, szF1) == 0x100);
static_assert(offsetof(QVP_HK_QUERYWITHDRAW_REC, nF2) == 0x120);
static_assert(offsetof(QVP_HK_QUERYWITHDRAW_REC, nDate) == 0x124);
static_assert(offsetof(QVP_HK_QUERYWITHDRAW_REC, nF4) == 0x128);
static_assert(offsetof(QVP_HK_QUERYWITHDRAW_REC, szF5) == 0x12C);
static_assert(offsetof(QVP_HK_QUERYWITHDRAW_REC, reserved1) == 0x135);
static_assert(offsetof(QVP_HK_QUERYWITHDRAW_REC, dF6) == 0x138);
static_assert(offsetof(QVP_HK_QUERYWITHDRAW_REC, nF7) == 0x140);
static_assert(offsetof(QVP_HK_QUERYWITHDRAW_REC, nF8) == 0x144);
static_assert(offsetof(QVP_HK_QUERYWITHDRAW_REC, nF9) == 0x148);
static_assert(offsetof(QVP_HK_QUERYWITHDRAW_REC, szF10) == 0x14C);
static_assert(offsetof(QVP_HK_QUERYWITHDRAW_REC, bF11) == 0x24C);
static_assert(offsetof(QVP_HK_QUERYWITHDRAW_REC, szF12) == 0x250);
static_assert(offsetof(QVP_HK_QUERYWITHDRAW_REC, reserved2) == 0x270);

// One withdrawal of the history.
struct QVP_HK_HISWITHDRAW_REC {
    char szF0[256];
    char szF1[32];
    int nF2;
    int nDate;
    int nF4;
    char szF5[9];
    char reserved1[3];
    double dF6;
    // Without it nF7 would move down to 0x140. Four bytes here and four after nF7 keep the long
    // text at 0x14C, the offset of szF10 in the current list.
    char reserved2[4];
    int nF7;
    char reserved3[4];
    char szF8[256];
    // Covers the range in which the current list has bF11 and szF12, and places nDate2 at 0x270.
    char reserved4[36];
    int nDate2;
    char szF10[32];
    // Rounds 0x294 up to 0x298; dF6 asks for a size that is a multiple of 8.
    char reserved5[4];
};
static_assert(sizeof(QVP_HK_HISWITHDRAW_REC) == 0x298);
static_assert(offsetof(QVP_HK_HISWITHDRAW_REC, szF0) == 0x000);
static_assert(offsetof(QVP_HK_HISWITHDRAW_REC, szF1) == 0x100);
static_assert(offsetof(QVP_HK_HISWITHDRAW_REC, nF2) == 0x120);
static_assert(offsetof(QVP_HK_HISWITHDRAW_REC, nDate) == 0x124);
static_assert(offsetof(QVP_HK_HISWITHDRAW_REC, nF4) == 0x128);
static_assert(offsetof(QVP_HK_HISWITHDRAW_REC, szF5) == 0x12C);
static_assert(offsetof(QVP_HK_HISWITHDRAW_REC, reserved1) == 0x135);
static_assert(offsetof(QVP_HK_HISWITHDRAW_REC, dF6) == 0x138);
static_assert(offsetof(QVP_HK_HISWITHDRAW_REC, reserved2) == 0x140);
static_assert(offsetof(QVP_HK_HISWITHDRAW_REC, nF7) == 0x144);
static_assert(offsetof(QVP_HK_HISWITHDRAW_REC, reserved3) == 0x148);
static_assert(offsetof(QVP_HK_HISWITHDRAW_REC, szF8) == 0x14C);
static_assert(offsetof(QVP_HK_HISWITHDRAW_REC, reserved4) == 0x24C);
static_assert(offsetof(QVP_HK_HISWITHDRAW_REC, nDate2) == 0x270);
static_assert(offsetof(QVP_HK_HISWITHDRAW_REC, szF10) == 0x274);
static_assert(offsetof(QVP_HK_HISWITHDRAW_REC, reserved5) == 0x294);

#pragma pack(pop)

// ---- Typed result interfaces ------------------------------------------------
// Getters only; none locks, allocates, logs or changes the object. An index
// out of range gives NULL (0 from IsOK); GetRecord() and GetSummary() of the
// one-record forms never give NULL.

struct ITSResultHKBankBalanceWithCache : public IUnknown {
    // The three methods of IUnknown take the first entries of the method table, so GetCount is the
    // fourth and GetRecord the fifth. Hosts call by position: reordering these declarations or
    // inserting one would send built hosts to the wrong method while everything still compiled.
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    // Hands out a plain pointer into the result object, with no reference of its own. Valid
    // indexes run from 0 to GetCount() - 1, and the caller must neither free the record nor use it
    // after giving up the interface.
    virtual QVP_HK_BANKBALANCECACHE_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
// Ties the type to its identifier. Type and macro are paired by hand in each of these lines, so a
// new interface copied from another one needs both arguments changed.
QV_DEFINE_IID(ITSResultHKBankBalanceWithCache, QVP_IID_ITSResultHKBankBalanceWithCache);

struct ITSResultHKHisMatch : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_HK_HISMATCH_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultHKHisMatch, QVP_IID_ITSResultHKHisMatch);

struct ITSResultHKHisOrder : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_HK_HISORDER_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultHKHisOrder, QVP_IID_ITSResultHKHisOrder);

struct ITSResultHKHolding : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_HK_HOLDING_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultHKHolding, QVP_IID_ITSResultHKHolding);

struct ITSResultHKMultiOrder : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    // Gives 0 for a refused item and also for an index out of range, so compare the index with
    // GetCount() before taking 0 as a refusal.
    virtual int STDMETHODCALLTYPE IsOK(int index) = 0;
    // The server's texts of a refused item; NULL for an accepted one.
    virtual const char* STDMETHODCALLTYPE GetErrCode(int index) = 0;
    // Points at text held by the result object, so copy it if it is needed after the release. For
    // an accepted item check for NULL before printing.
    virtual const char* STDMETHODCALLTYPE GetErrMsg(int index) = 0;
    // The item's acknowledgement; NULL for a refused one.
    virtual QVP_HK_ORDER_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
// A host normally walks the items by count, asks IsOK for each, and then reads either the record
// or the two texts, since an item offers only one of the two.
QV_DEFINE_IID(ITSResultHKMultiOrder, QVP_IID_ITSResultHKMultiOrder);

struct ITSResultHKMyHolding : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_HK_MYHOLDING_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultHKMyHolding, QVP_IID_ITSResultHKMyHolding);

struct ITSResultHKOrder : public IUnknown {
    // Takes no index because there is exactly one record, so this is the fourth method table entry
    // here, where the list interfaces have GetCount.
    virtual QVP_HK_ORDER_REC* STDMETHODCALLTYPE GetRecord() = 0;
};
QV_DEFINE_IID(ITSResultHKOrder, QVP_IID_ITSResultHKOrder);

// The HK stands at the end of this name, unlike in the other interfaces; the identifier macro
// follows the same spelling.
struct ITSResultPayMoneyHK : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_HK_PAYMONEY_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultPayMoneyHK, QVP_IID_ITSResultPayMoneyHK);

struct ITSResultHKQueryBank : public IUnknown {
    virtual QVP_HK_BANK_REC* STDMETHODCALLTYPE GetRecord() = 0;
};
QV_DEFINE_IID(ITSResultHKQueryBank, QVP_IID_ITSResultHKQueryBank);

struct ITSResultHKQueryBankBalance : public IUnknown {
    // Counts only the balances. The summary is separate and is not reached through an index.
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_HK_BANKBALANCE_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
    // Added behind the two list methods, so the first five table entries match those of the plain
    // list interfaces.
    virtual QVP_HK_BANKBALANCE_SUM* STDMETHODCALLTYPE GetSummary() = 0;
};
QV_DEFINE_IID(ITSResultHKQueryBankBalance, QVP_IID_ITSResultHKQueryBankBalance);

struct ITSResultHKQueryCurrencyRate : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_HK_CURRENCYRATE_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultHKQueryCurrencyRate, QVP_IID_ITSResultHKQueryCurrencyRate);

struct ITSResultHKQueryHistWithdraw : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_HK_HISWITHDRAW_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultHKQueryHistWithdraw, QVP_IID_ITSResultHKQueryHistWithdraw);

struct ITSResultHKQueryMatch : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_HK_QUERYMATCH_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultHKQueryMatch, QVP_IID_ITSResultHKQueryMatch);

struct ITSResultHKQueryOrder : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_HK_QUERYORDER_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultHKQueryOrder, QVP_IID_ITSResultHKQueryOrder);

struct ITSResultHKQueryTrans : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_HK_QUERYTRANS_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultHKQueryTrans, QVP_IID_ITSResultHKQueryTrans);

struct ITSResultHKQueryWithdraw : public IUnknown {
    virtual int STDMETHODCALLTYPE GetCount() = 0;
    virtual QVP_HK_QUERYWITHDRAW_REC* STDMETHODCALLTYPE GetRecord(int index) = 0;
};
QV_DEFINE_IID(ITSResultHKQueryWithdraw, QVP_IID_ITSResultHKQueryWithdraw);

struct ITSResultHKWithdraw : public IUnknown {
    // Has the same method and record type as ITSResultHKWithdrawCancel, yet the two are unrelated
    // C++ types with different identifiers, so a pointer to one must not be cast to the other.
    virtual QVP_HK_WITHDRAW_REC* STDMETHODCALLTYPE GetRecord() = 0;
};
QV_DEFINE_IID(ITSResultHKWithdraw, QVP_IID_ITSResultHKWithdraw);

struct ITSResultHKWithdrawCancel : public IUnknown {
    virtual QVP_HK_WITHDRAW_REC* STDMETHODCALLTYPE GetRecord() = 0;
};
QV_DEFINE_IID(ITSResultHKWithdrawCancel, QVP_IID_ITSResultHKWithdrawCancel);

// ---- Result exports ---------------------------------------------------------
// 1 with *ppResult holding one reference for the caller; 0 with *ppResult
// untouched.

QVP_EXPORT int QVPResult_HKBankBalanceWithCache(ITSResult* pResult, ITSResultHKBankBalanceWithCache** ppResult);
// Shares ITSResultHKOrder with the changed and the new order. The interface does not tell which
// kind of request was answered, so the host has to keep track of that itself.
QVP_EXPORT int QVPResult_HKCancelPreOrderDel(ITSResult* pResult, ITSResultHKOrder** ppResult);
QVP_EXPORT int QVPResult_HKChangeOrder(ITSResult* pResult, ITSResultHKOrder** ppResult);
// Deleting and placing several orders give the same item-by-item interface. A return of 1 here
// says only that the result object was made; each item can still be refused, which IsOK reports.
QVP_EXPORT int QVPResult_HKDelMultiOrder(ITSResult* pResult, ITSResultHKMultiOrder** ppResult);
QVP_EXPORT int QVPResult_HKNewMultiOrder(ITSResult* pResult, ITSResultHKMultiOrder** ppResult);
QVP_EXPORT int QVPResult_HKNewOrder(ITSResult* pResult, ITSResultHKOrder** ppResult);
QVP_EXPORT int QVPResult_HKPayMoney(ITSResult* pResult, ITSResultPayMoneyHK** ppResult);
QVP_EXPORT int QVPResult_HKQueryBank(ITSResult* pResult, ITSResultHKQueryBank** ppResult);
// The only export whose interface offers a summary beside the list.
QVP_EXPORT int QVPResult_HKQueryBankBalance(ITSResult* pResult, ITSResultHKQueryBankBalance** ppResult);
QVP_EXPORT int QVPResult_HKQueryCurrencyRate(ITSResult* pResult, ITSResultHKQueryCurrencyRate** ppResult);
QVP_EXPORT int QVPResult_HKQueryHisMatch(ITSResult* pResult, ITSResultHKHisMatch** ppResult);
QVP_EXPORT int QVPResult_HKQueryHisOrder(ITSResult* pResult, ITSResultHKHisOrder** ppResult);
QVP_EXPORT int QVPResult_HKQueryHistWithdraw(ITSResult* pResult, ITSResultHKQueryHistWithdraw** ppResult);
QVP_EXPORT int QVPResult_HKQueryHolding(ITSResult* pResult, ITSResultHKHolding** ppResult);
QVP_EXPORT int QVPResult_HKQueryMatch(ITSResult* pResult, ITSResultHKQueryMatch** ppResult);
// Gives the same interface and record type as QVPResult_HKQueryOrder below, so host code that
// reads one list can read the other.
QVP_EXPORT int QVPResult_HKQueryMergeOrder(ITSResult* pResult, ITSResultHKQueryOrder** ppResult);
QVP_EXPORT int QVPResult_HKQueryOrder(ITSResult* pResult, ITSResultHKQueryOrder** ppResult);
QVP_EXPORT int QVPResult_HKQueryTrans(ITSResult* pResult, ITSResultHKQueryTrans** ppResult);
QVP_EXPORT int QVPResult_HKQueryWithdraw(ITSResult* pResult, ITSResultHKQueryWithdraw** ppResult);
QVP_EXPORT int QVPResult_HKWithdraw(ITSResult* pResult, ITSResultHKWithdraw** ppResult);
// Returns its own interface type although the record is that of QVPResult_HKWithdraw; the out
// pointer must be declared to match.
QVP_EXPORT int QVPResult_HKWithdrawCancel(ITSResult* pResult, ITSResultHKWithdrawCancel** ppResult);
QVP_EXPORT int QVPResult_QueryHKMyHolding(ITSResult* pResult, ITSResultHKMyHolding** ppResult);
