// The records the stock result objects hand to the host. They belong to the
// result object and stay valid until its last reference is released; the
// host reads them and never frees them. Texts are NUL-terminated inside their
// member. Sizes and offsets are those the host reads.
#pragma once

#include <cstddef>

#include "QVPlatform.h"

#pragma pack(push, 8)

// The acknowledgement of one stock order (new order or change).
struct QVP_ORDER_REC {
    // Only the first character of F0 counts here, so "1" and "10" both give 1 and "01" does not.
    // bOK below is a separate test on F5, so one flag cannot stand in for the other.
    int bF0;             // F0: 1 when it starts with '1'
    // Dates in these records are packed decimals: value / 10000 is the year, value / 100 % 100 the
    // month and value % 100 the day. Two of them can therefore be compared as plain ints to order
    // the days.
    int nDate;           // F2: yyyymmdd
    // The terminator counts towards the 32 bytes, so the longest text is 31 bytes. The same holds
    // for each text member in these records: its usable length is one less than its array size.
    char szF1[32];
    char szF3[32];
    // Holds the place of 32 bytes the host's layout has between szF3 and nF4. Dropping it would
    // move nF4 from offset 104 to 72 and shift all the members after it. Its content carries no
    // meaning for a reader.
    char szReserved[32]; // never written
    int nF4;
    int nF8;
    int bOK;             // F5 is 1
    char szErrCode[16];
    char szErrMsg[256];
};
// Nothing here needs more than 4-byte alignment, so the size is the plain sum: 8 for the two
// leading ints, 96 for three texts, 12 for three ints, then 16 and 256, which makes 388. As it is
// no multiple of 8, a type with doubles that embeds this record needs padding checked anew.
static_assert(sizeof(QVP_ORDER_REC) == 388);
static_assert(offsetof(QVP_ORDER_REC, bF0) == 0);
static_assert(offsetof(QVP_ORDER_REC, nDate) == 4);
static_assert(offsetof(QVP_ORDER_REC, szF1) == 8);
static_assert(offsetof(QVP_ORDER_REC, szF3) == 40);
static_assert(offsetof(QVP_ORDER_REC, szReserved) == 72);
static_assert(offsetof(QVP_ORDER_REC, nF4) == 104);
static_assert(offsetof(QVP_ORDER_REC, nF8) == 108);
static_assert(offsetof(QVP_ORDER_REC, bOK) == 112);
static_assert(offsetof(QVP_ORDER_REC, szErrCode) == 116);
static_assert(offsetof(QVP_ORDER_REC, szErrMsg) == 132);

// The acknowledgement of one I-order or SA order.
struct QVP_IORDER_REC {
    int nResult;
    // Keeps nDate at offset 36: the 4 bytes of nResult plus these 32. A reader should take nothing
    // from it.
    char szReserved[32]; // never written
    int nDate;           // yyyymmdd
    char szOrderKey[32];
};
// 4 + 32 + 4 + 32 = 72 with no padding. The multi-cancel item further down embeds this record as
// its head and counts on this size for the offset of its own bOK.
static_assert(sizeof(QVP_IORDER_REC) == 72);
static_assert(offsetof(QVP_IORDER_REC, nResult) == 0);
static_assert(offsetof(QVP_IORDER_REC, szReserved) == 4);
static_assert(offsetof(QVP_IORDER_REC, nDate) == 36);
static_assert(offsetof(QVP_IORDER_REC, szOrderKey) == 40);

// One stock order of an order list.
struct QVP_QUERYORDER_REC {
    int nTDate;             // F0: trade date
    int nTT;                // F1: trade type
    // The 20 bytes take the next member from offset 8 to 28. Resizing this text would move the
    // rest of the record, and the asserts below would stop the build.
    char szStockID[20];     // F2: platform form
    int nF3;
    int nF4;
    int nF5;
    // Lands on offset 40, a multiple of 8, without padding: 8 for two ints, 20 for the stock ID
    // and 12 for nF3 to nF5. Adding or removing a single int before it would open a gap of 4
    // bytes.
    double dPrice;          // F6
    int nVol;               // F7
    char szOrderNo[32];     // F8
    int nVolMatch;          // F10
    int nVorCancel;         // F11
    int nF12;
    // This pair forms one key: nF14 decides only between orders with equal nF13. Both are ints, so
    // 9 and 10 compare as numbers and not as texts.
    int nF13;               // list order key, first part
    int nF14;               // list order key, second part
    // The sense is inverted against the text: "1" gives 0, while "0", "01" and an empty text give
    // a nonzero value. Testing this flag as if it meant "F15 is 1" gets the opposite answer.
    int bF15;               // 0 only for exactly "1"
    char szStatusDesc[256]; // F16
    char szF17[32];
    char szF18[32];         // "Combo(...)" updates merge apart
    char szF19[256];
    char szF27[16];
    // Member order is not field order: F20 is stored here, after F27 and before F9. Code that
    // fills or reads the record has to go by member name and not count fields.
    char szOID[32];         // F20
    // A two-way code and not the number in F9: 5 becomes 2, while 0 and -3 become 1. The original
    // amount cannot be recovered from it.
    int nF9;                // 2 above 0, else 1
    // When the field is not set, these 4 bytes keep whatever the record held before it was filled.
    // The code that creates the record therefore decides what a reader sees in that case.
    char szF30[4];          // written only when set
    // Fills offsets 740 to 751. Without these bytes dF24 would be aligned to 744 instead of 752,
    // and the members after it would follow it down.
    BYTE reserved[12];      // never written
    double dF24;
    char szF21[32];
    int nF33;
    int nF22;
    int nF23;
    int nF25;
    int nF26;
    char szF28[32];
    double dF29;
    int nF31;
    int nF32;
    // In records from other answers this member is not a received value, so its content should not
    // be read as one.
    int nF34;               // the order-with-matches summary only
    // A second reading of the same field that gives nTT, so the two describe one value under two
    // numberings and have to be filled from the same F1.
    int nTTSubKind;         // F1 as a futures kind
};
// The last int ends at 868 + 4 = 872, which is 109 * 8, so no tail padding is added. In an array
// of these records each dPrice, dF24 and dF29 then stays on an 8-byte boundary.
static_assert(sizeof(QVP_QUERYORDER_REC) == 872);
static_assert(offsetof(QVP_QUERYORDER_REC, nTDate) == 0);
static_assert(offsetof(QVP_QUERYORDER_REC, nTT) == 4);
static_assert(offsetof(QVP_QUERYORDER_REC, szStockID) == 8);
static_assert(offsetof(QVP_QUERYORDER_REC, nF3) == 28);
static_assert(offsetof(QVP_QUERYORDER_REC, nF4) == 32);
static_assert(offsetof(QVP_QUERYORDER_REC, nF5) == 36);
static_assert(offsetof(QVP_QUERYORDER_REC, dPrice) == 40);
static_assert(offsetof(QVP_QUERYORDER_REC, nVol) == 48);
static_assert(offsetof(QVP_QUERYORDER_REC, szOrderNo) == 52);
static_assert(offsetof(QVP_QUERYORDER_REC, nVolMatch) == 84);
static_assert(offsetof(QVP_QUERYORDER_REC, nVorCancel) == 88);
static_assert(offsetof(QVP_QUERYORDER_REC, nF12) == 92);
static_assert(offsetof(QVP_QUERYORDER_REC, nF13) == 96);
static_assert(offsetof(QVP_QUERYORDER_REC, nF14) == 100);
static_assert(offsetof(QVP_QUERYORDER_REC, bF15) == 104);
static_assert(offsetof(QVP_QUERYORDER_REC, szStatusDesc) == 108);
static_assert(offsetof(QVP_QUERYORDER_REC, szF17) == 364);
static_assert(offsetof(QVP_QUERYORDER_REC, szF18) == 396);
static_assert(offsetof(QVP_QUERYORDER_REC, szF19) == 428);
static_assert(offsetof(QVP_QUERYORDER_REC, szF27) == 684);
static_assert(offsetof(QVP_QUERYORDER_REC, szOID) == 700);
static_assert(offsetof(QVP_QUERYORDER_REC, nF9) == 732);
static_assert(offsetof(QVP_QUERYORDER_REC, szF30) == 736);
static_assert(offsetof(QVP_QUERYORDER_REC, reserved) == 740);
static_assert(offsetof(QVP_QUERYORDER_REC, dF24) == 752);
static_assert(offsetof(QVP_QUERYORDER_REC, szF21) == 760);
static_assert(offsetof(QVP_QUERYORDER_REC, nF33) == 792);
static_assert(offsetof(QVP_QUERYORDER_REC, nF22) == 796);
static_assert(offsetof(QVP_QUERYORDER_REC, nF23) == 800);
static_assert(offsetof(QVP_QUERYORDER_REC, nF25) == 804);
static_assert(offsetof(QVP_QUERYORDER_REC, nF26) == 808);
static_assert(offsetof(QVP_QUERYORDER_REC, szF28) == 812);
// szF28 ends at 812 + 32 = 844, so the compiler adds 4 bytes to bring this double to 848. Packing
// of 8 only caps alignment: on a target that aligns double to 4 the member would fall at 844 and
// this assert would fail.
static_assert(offsetof(QVP_QUERYORDER_REC, dF29) == 848);
static_assert(offsetof(QVP_QUERYORDER_REC, nF31) == 856);
static_assert(offsetof(QVP_QUERYORDER_REC, nF32) == 860);
static_assert(offsetof(QVP_QUERYORDER_REC, nF34) == 864);
static_assert(offsetof(QVP_QUERYORDER_REC, nTTSubKind) == 868);

// One I-order of an I-order list.
struct QVP_QUERYIORDER_REC {
    // Two updates with the same text here concern the same I-order. The key compares as text, so
    // its bytes matter, not a number they may spell.
    char szF20[32];     // key of the updates
    char szF21[32];
    int nF13;           // list order key, first part
    int nF14;           // list order key, second part
    // A date in this record, whereas nF9 of QVP_QUERYORDER_REC is a 1 or 2 code. Equal member
    // names in two record types do not promise equal meaning.
    int nF9;            // yyyymmdd
    int nTDate;         // F0
    int nTT;            // F1
    // nF4 stands before nF3 here, while the stock order record has nF3 first. Both are ints, so
    // swapping them would still compile and keep the size; only the two offset asserts would catch
    // it.
    int nF4;
    int nF3;
    char szStockID[20]; // F2: platform form
    int nF7;
    double dF6;
    int nF5;
    int nF22;
    int nF10;
    int nF11;
    double dF24;
    // Together with the 4 bytes of padding that dF6 needs, this is one of the gaps in the record.
    // This one is declared because szF27 has alignment 1 and would otherwise start right at 152.
    BYTE reserved1[4];  // never written
    char szF27[16];
    char szF19[256];
    int nF12;
    char szF18[32];
    // Keeps nF23 at 468. An int could stand at 464 without padding, so the compiler would not
    // leave this gap by itself.
    BYTE reserved2[4];  // never written
    int nF23;
    int nF25;
    int nF26;
    int nF39;
    // Inverted like the flag of the stock order: the text "1" gives 0, and another text, empty
    // included, gives a nonzero value.
    int bF15;           // 0 only for exactly "1"
    char szF16[256];
    char szF17[32];
    // Six bytes of text and the terminator. The odd size puts szF28 at 783, which is fine for char
    // but means nothing wider may be placed there without moving it.
    char szF35[7];
    char szF28[32];
    int nF36;           // yyyymmdd
    int nF37;
    int nF38;
    // One field, F29, is split into two times. As ints they lose a leading zero: 09:05:30 is
    // 90530, so hours are value / 10000, minutes value / 100 % 100 and seconds value % 100.
    // Printing one needs padding to six digits.
    int nF29First;      // hhmmss of the first F29 piece
    int nF29Second;     // hhmmss of the second
    // Keeps only the sign test of F30: 3 gives a true flag, 0 and -1 a false one. The number
    // itself is not stored in the record.
    int bF30;           // F30 above 0
    // F31 carries up to two pairs, each stored as a flag, a code and a price. Look at the flag
    // before the other two members, since a zero code or price alone does not tell whether the
    // pair was there.
    int bF31First;      // F31: first (code, price) pair
    int nF31First;
    double dF31First;
    // Has its own flag, so the second pair is judged apart from the first. Both groups take 16
    // bytes, 4 + 4 + 8, which keeps each price aligned without padding.
    int bF31Second;     // F31: second pair
    int nF31Second;
    double dF31Second;
    // Guards nF32First and nF32Second in the same way as the flags of the F31 pairs guard theirs.
    int bF32;           // F32: a number pair
    int nF32First;
    int nF32Second;
    int nF33;
    int nF34;
};
// nF34 ends at 888 + 4 = 892, and 4 bytes of tail padding round that up to 896, the next multiple
// of 8. One more int at the end would fit into that padding without changing the size, so this
// assert alone would not notice it.
static_assert(sizeof(QVP_QUERYIORDER_REC) == 896);
static_assert(offsetof(QVP_QUERYIORDER_REC, szF20) == 0);
static_assert(offsetof(QVP_QUERYIORDER_REC, szF21) == 32);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF13) == 64);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF14) == 68);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF9) == 72);
static_assert(offsetof(QVP_QUERYIORDER_REC, nTDate) == 76);
static_assert(offsetof(QVP_QUERYIORDER_REC, nTT) == 80);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF4) == 84);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF3) == 88);
static_assert(offsetof(QVP_QUERYIORDER_REC, szStockID) == 92);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF7) == 112);
// nF7 ends at 116, so 4 bytes of padding precede this double.
static_assert(offsetof(QVP_QUERYIORDER_REC, dF6) == 120);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF5) == 128);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF22) == 132);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF10) == 136);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF11) == 140);
static_assert(offsetof(QVP_QUERYIORDER_REC, dF24) == 144);
static_assert(offsetof(QVP_QUERYIORDER_REC, reserved1) == 152);
static_assert(offsetof(QVP_QUERYIORDER_REC, szF27) == 156);
static_assert(offsetof(QVP_QUERYIORDER_REC, szF19) == 172);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF12) == 428);
static_assert(offsetof(QVP_QUERYIORDER_REC, szF18) == 432);
static_assert(offsetof(QVP_QUERYIORDER_REC, reserved2) == 464);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF23) == 468);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF25) == 472);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF26) == 476);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF39) == 480);
static_assert(offsetof(QVP_QUERYIORDER_REC, bF15) == 484);
static_assert(offsetof(QVP_QUERYIORDER_REC, szF16) == 488);
static_assert(offsetof(QVP_QUERYIORDER_REC, szF17) == 744);
static_assert(offsetof(QVP_QUERYIORDER_REC, szF35) == 776);
static_assert(offsetof(QVP_QUERYIORDER_REC, szF28) == 783);
// szF28 covers 783 to 814, and one byte of padding brings this int to 816. Widening szF35 by one
// byte would use up that padding and leave this offset unchanged, though szF28 would move to 784.
static_assert(offsetof(QVP_QUERYIORDER_REC, nF36) == 816);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF37) == 820);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF38) == 824);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF29First) == 828);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF29Second) == 832);
static_assert(offsetof(QVP_QUERYIORDER_REC, bF30) == 836);
static_assert(offsetof(QVP_QUERYIORDER_REC, bF31First) == 840);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF31First) == 844);
static_assert(offsetof(QVP_QUERYIORDER_REC, dF31First) == 848);
static_assert(offsetof(QVP_QUERYIORDER_REC, bF31Second) == 856);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF31Second) == 860);
static_assert(offsetof(QVP_QUERYIORDER_REC, dF31Second) == 864);
static_assert(offsetof(QVP_QUERYIORDER_REC, bF32) == 872);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF32First) == 876);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF32Second) == 880);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF33) == 884);
static_assert(offsetof(QVP_QUERYIORDER_REC, nF34) == 888);

// One SA order of the SA order list.
struct QVP_QUERYSAORDER_REC {
    char szF0[32];
    int nF1;            // yyyymmdd
    // The update key sits third in the record, at offset 36, unlike in the I-order record where it
    // comes first. Code that finds a record by key cannot take the start of the record as the key
    // for both types.
    char szF2[32];      // key of the updates
    // Serves both as a date and as the leading part of the sort key. The yyyymmdd form makes this
    // work, as a later day is a larger int; nF4 then orders the records within one day.
    int nF3;            // yyyymmdd; list order key, first part
    int nF4;            // list order key, second part
    // 0 stands for no date. It has to be tested before the value is split into year, month and
    // day, and it sorts below any real date.
    int nF5;            // yyyymmdd or 0
    int nF6;
    int nTT;            // F7
    int nF8;
    int nF9;
    char szStockID[20]; // F10: platform form
    int nF11;
    double dF12;
    int nF13;
    int nF14;
    int nF15;
    double dF16;
    char szF17[16];
    char szF18[256];
    int nF19;
    char szF20[32];
    int nF21;
    char szF22[32];
    // As with nF5, 0 means there is no date to show.
    int nF23;           // yyyymmdd or 0
    int nF24;
    int nF25;
    char szF26[256];
    int nF27;
    int nF28;
    int nF29;
    char szF30[32];
    char szF31[32];
};
// The members end at 808 + 32 = 840, which is 105 * 8, so there is no tail padding. The SA detail
// record relies on this size: its first own member starts at 840.
static_assert(sizeof(QVP_QUERYSAORDER_REC) == 840);
static_assert(offsetof(QVP_QUERYSAORDER_REC, szF0) == 0);
static_assert(offsetof(QVP_QUERYSAORDER_REC, nF1) == 32);
static_assert(offsetof(QVP_QUERYSAORDER_REC, szF2) == 36);
static_assert(offsetof(QVP_QUERYSAORDER_REC, nF3) == 68);
static_assert(offsetof(QVP_QUERYSAORDER_REC, nF4) == 72);
static_assert(offsetof(QVP_QUERYSAORDER_REC, nF5) == 76);
static_assert(offsetof(QVP_QUERYSAORDER_REC, nF6) == 80);
static_assert(offsetof(QVP_QUERYSAORDER_REC, nTT) == 84);
static_assert(offsetof(QVP_QUERYSAORDER_REC, nF8) == 88);
static_assert(offsetof(QVP_QUERYSAORDER_REC, nF9) == 92);
static_assert(offsetof(QVP_QUERYSAORDER_REC, szStockID) == 96);
static_assert(offsetof(QVP_QUERYSAORDER_REC, nF11) == 116);
static_assert(offsetof(QVP_QUERYSAORDER_REC, dF12) == 120);
static_assert(offsetof(QVP_QUERYSAORDER_REC, nF13) == 128);
static_assert(offsetof(QVP_QUERYSAORDER_REC, nF14) == 132);
static_assert(offsetof(QVP_QUERYSAORDER_REC, nF15) == 136);
// nF15 ends at 140, and 4 bytes of padding move this double to 144.
static_assert(offsetof(QVP_QUERYSAORDER_REC, dF16) == 144);
static_assert(offsetof(QVP_QUERYSAORDER_REC, szF17) == 152);
static_assert(offsetof(QVP_QUERYSAORDER_REC, szF18) == 168);
static_assert(offsetof(QVP_QUERYSAORDER_REC, nF19) == 424);
static_assert(offsetof(QVP_QUERYSAORDER_REC, szF20) == 428);
static_assert(offsetof(QVP_QUERYSAORDER_REC, nF21) == 460);
static_assert(offsetof(QVP_QUERYSAORDER_REC, szF22) == 464);
static_assert(offsetof(QVP_QUERYSAORDER_REC, nF23) == 496);
static_assert(offsetof(QVP_QUERYSAORDER_REC, nF24) == 500);
static_assert(offsetof(QVP_QUERYSAORDER_REC, nF25) == 504);
static_assert(offsetof(QVP_QUERYSAORDER_REC, szF26) == 508);
static_assert(offsetof(QVP_QUERYSAORDER_REC, nF27) == 764);
static_assert(offsetof(QVP_QUERYSAORDER_REC, nF28) == 768);
static_assert(offsetof(QVP_QUERYSAORDER_REC, nF29) == 772);
static_assert(offsetof(QVP_QUERYSAORDER_REC, szF30) == 776);
static_assert(offsetof(QVP_QUERYSAORDER_REC, szF31) == 808);

// One contact person: four texts back to back.
struct QVP_CONTACTPERSON_REC {
    // A filled item has text here, so an empty szText1 does not occur in a received contact
    // person.
    char szText1[32];  // F0, never empty
    char szText2[32];  // F1
    // Room for 20 bytes and the terminator. The odd size is allowed because only char arrays
    // follow it.
    char szText3[21];  // F2
    // Room for 200 bytes and the terminator.
    char szText4[201]; // F3
};
// 32 + 32 + 21 + 201 = 286. With only char members the alignment is 1, so nothing is rounded up
// and item i of an array starts at i * 286. Adding an int would raise the alignment to 4 and
// change this stride.
static_assert(sizeof(QVP_CONTACTPERSON_REC) == 286);
static_assert(offsetof(QVP_CONTACTPERSON_REC, szText1) == 0);
static_assert(offsetof(QVP_CONTACTPERSON_REC, szText2) == 32);
static_assert(offsetof(QVP_CONTACTPERSON_REC, szText3) == 64);
static_assert(offsetof(QVP_CONTACTPERSON_REC, szText4) == 85);

#ifndef QVP_MS_HOST
// One item of a multi-order acknowledgement. Built by its constructor (texts
// empty, head zeroed, bOK 0), never wiped: it holds texts. Its layout past
// bOK is the platform's: 408 bytes on x86-64, 400 on 32-bit Windows.
struct QVP_MULTIORDER_REC {
    // In a rejected item the head stays zeroed, so its bOK, date and error texts say nothing about
    // the reason. Test the bOK of the item first and read the head only when that is set.
    QVP_ORDER_REC head{};  // only an accepted item's is filled
    // The verdict on this item, apart from head.bOK inside the order record. The initialisers run
    // when the item is constructed; filling its storage with memset instead would overwrite the
    // internal state of the two strings below.
    int bOK = 0;
    // The strings start at 388 + 4 = 392, already a multiple of 8. With a CString of one pointer
    // that gives 392 + 16 = 408 bytes on x86-64 and 392 + 8 = 400 on 32-bit Windows.
    CString strErrCode;
    CString strErrMsg;
};
// The asserts stop at bOK because the size of the strings depends on the platform. Walking an
// array of items has to use sizeof or typed pointers, not a fixed number of bytes.
static_assert(offsetof(QVP_MULTIORDER_REC, head) == 0);
static_assert(offsetof(QVP_MULTIORDER_REC, bOK) == 388);

// One item of an I-order or SA multi-cancel acknowledgement, built as
// QVP_MULTIORDER_REC is: 96 bytes on x86-64, 84 on 32-bit Windows.
struct QVP_IMULTICANCELORDER_REC {
    // Zeroed in a rejected item, so its nResult of 0 and empty order key are only initial values.
    // The bOK of the item tells whether they mean anything.
    QVP_IORDER_REC head{};  // only an accepted item's is filled
    int bOK = 0;
    // bOK ends at 76. On x86-64 the string needs a multiple of 8, so it starts at 80 and two
    // strings give 96; on 32-bit Windows it starts at 76 and 76 + 8 gives 84.
    CString strErrCode;
    CString strErrMsg;
};
static_assert(offsetof(QVP_IMULTICANCELORDER_REC, head) == 0);
// Follows from the 72-byte head. A change to the size of QVP_IORDER_REC moves this flag and fails
// here as well as in that record's own assert.
static_assert(offsetof(QVP_IMULTICANCELORDER_REC, bOK) == 72);
#else
// Items that hold this library's CString: a host of Microsoft's compiler reads
// their texts through the interface's getters.
struct QVP_MULTIORDER_REC;
// With only a declaration, such a host can pass pointers to the items but cannot size, index or
// dereference them. An attempt to read one directly ends in a compile error and not in a wrong
// layout at run time.
struct QVP_IMULTICANCELORDER_REC;
#endif

// One order of an order-detail answer with the fields of one of its rows.
struct QVP_QUERYORDERDETAIL_REC {
    // Embedded by value, so each row is complete by itself and repeats all 872 bytes of the order.
    // To show the order once, the first row is enough; with no rows there is no record to read it
    // from.
    QVP_QUERYORDER_REC order;  // the same bytes in every row of one result
    int nDetail0;
    int nDetail1;
    int nDetail2;
    int nDetail3;
    int nDetail4;
    double dDetail5;
    int nDetail6;
    // Declared explicitly since char arrays follow and the compiler would leave no such gap: 908 +
    // 272 = 1180, the offset of szDetail7.
    BYTE reserved[272];        // never written
    // Left untouched when the field is not set, as szF30 of the order is, so its content then
    // comes from how the record was prepared.
    char szDetail7[4];         // written only when set
    char szDetail8[32];
    int nDetail9;
    int nDetail10;
    int nDetail11;
};
// nDetail11 ends at 1228 and 4 bytes of tail padding make 1232, or 154 * 8. The alignment of 8
// comes from dDetail5 and from the doubles inside the embedded order.
static_assert(sizeof(QVP_QUERYORDERDETAIL_REC) == 1232);
static_assert(offsetof(QVP_QUERYORDERDETAIL_REC, order) == 0);
static_assert(offsetof(QVP_QUERYORDERDETAIL_REC, nDetail0) == 872);
static_assert(offsetof(QVP_QUERYORDERDETAIL_REC, nDetail1) == 876);
static_assert(offsetof(QVP_QUERYORDERDETAIL_REC, nDetail2) == 880);
static_assert(offsetof(QVP_QUERYORDERDETAIL_REC, nDetail3) == 884);
static_assert(offsetof(QVP_QUERYORDERDETAIL_REC, nDetail4) == 888);
// The five ints after the order end at 872 + 20 = 892, so 4 bytes of padding come before this
// double.
static_assert(offsetof(QVP_QUERYORDERDETAIL_REC, dDetail5) == 896);
static_assert(offsetof(QVP_QUERYORDERDETAIL_REC, nDetail6) == 904);
static_assert(offsetof(QVP_QUERYORDERDETAIL_REC, reserved) == 908);
static_assert(offsetof(QVP_QUERYORDERDETAIL_REC, szDetail7) == 1180);
static_assert(offsetof(QVP_QUERYORDERDETAIL_REC, szDetail8) == 1184);
static_assert(offsetof(QVP_QUERYORDERDETAIL_REC, nDetail9) == 1216);
static_assert(offsetof(QVP_QUERYORDERDETAIL_REC, nDetail10) == 1220);
static_assert(offsetof(QVP_QUERYORDERDETAIL_REC, nDetail11) == 1224);

// One order of the order history (second form).
struct QVP_HISORDER2_REC {
    // This record begins with its order ID, while the day's order record begins with its trade
    // date. A pointer to one cannot be read as the other, even though many member names agree.
    char szOID[32];     // F0
    char szF1[32];
    int nF3;
    int nF4;
    int nDate;          // F2: yyyymmdd
    int nTT;            // F5
    int nF6;
    int nF7;
    char szStockID[20]; // F8: platform form
    // 48 bytes of text and the terminator. Coming from F24, it is placed right after the stock ID
    // and ahead of the members for F9 to F23.
    char szF24[49];
    int nF9;
    double dF10;
    int nF11;
    char szOrderNo[32]; // F12
    int nF13;
    int nF14;
    double dF15;
    int nF16;
    int nF17;
    char szF18[16];
    char szF19[256];
    char szF21[256];
    // The same inverted rule as bF15 of the day's orders, applied to F20: exactly "1" gives 0 and
    // another text gives a nonzero value.
    int bF20;           // 0 only for exactly "1"
    char szF22[32];
    char szF27[4];      // written only when set
    int nF23;
    int nF25;
    int nF26;
};
// nF26 ends at 820, and tail padding rounds the size up to 824. The history detail record starts
// its own members at 824, so that padding lies inside its embedded order and is not reused.
static_assert(sizeof(QVP_HISORDER2_REC) == 824);
static_assert(offsetof(QVP_HISORDER2_REC, szOID) == 0);
static_assert(offsetof(QVP_HISORDER2_REC, szF1) == 32);
static_assert(offsetof(QVP_HISORDER2_REC, nF3) == 64);
static_assert(offsetof(QVP_HISORDER2_REC, nF4) == 68);
static_assert(offsetof(QVP_HISORDER2_REC, nDate) == 72);
static_assert(offsetof(QVP_HISORDER2_REC, nTT) == 76);
static_assert(offsetof(QVP_HISORDER2_REC, nF6) == 80);
static_assert(offsetof(QVP_HISORDER2_REC, nF7) == 84);
static_assert(offsetof(QVP_HISORDER2_REC, szStockID) == 88);
static_assert(offsetof(QVP_HISORDER2_REC, szF24) == 108);
// szF24 ends at 108 + 49 = 157, and 3 bytes of padding bring this int to 160.
static_assert(offsetof(QVP_HISORDER2_REC, nF9) == 160);
// nF9 ends at 164, so 4 more bytes of padding come before the double. Moving nF9 elsewhere would
// let the double start at 160 and shift the rest.
static_assert(offsetof(QVP_HISORDER2_REC, dF10) == 168);
static_assert(offsetof(QVP_HISORDER2_REC, nF11) == 176);
static_assert(offsetof(QVP_HISORDER2_REC, szOrderNo) == 180);
static_assert(offsetof(QVP_HISORDER2_REC, nF13) == 212);
static_assert(offsetof(QVP_HISORDER2_REC, nF14) == 216);
static_assert(offsetof(QVP_HISORDER2_REC, dF15) == 224);
static_assert(offsetof(QVP_HISORDER2_REC, nF16) == 232);
static_assert(offsetof(QVP_HISORDER2_REC, nF17) == 236);
static_assert(offsetof(QVP_HISORDER2_REC, szF18) == 240);
static_assert(offsetof(QVP_HISORDER2_REC, szF19) == 256);
static_assert(offsetof(QVP_HISORDER2_REC, szF21) == 512);
static_assert(offsetof(QVP_HISORDER2_REC, bF20) == 768);
static_assert(offsetof(QVP_HISORDER2_REC, szF22) == 772);
static_assert(offsetof(QVP_HISORDER2_REC, szF27) == 804);
static_assert(offsetof(QVP_HISORDER2_REC, nF23) == 808);
static_assert(offsetof(QVP_HISORDER2_REC, nF25) == 812);
static_assert(offsetof(QVP_HISORDER2_REC, nF26) == 816);

// One history order with the fields of one of its rows.
struct QVP_QUERYHISORDERDETAIL_REC {
    // Here the repeated part is the 824-byte history order, not the day's order of
    // QVP_QUERYORDERDETAIL_REC. The two detail types share member names but not offsets.
    QVP_HISORDER2_REC order;  // the same bytes in every row of one result
    int nDetail0;
    int nDetail1;
    int nDetail2;
    int nDetail3;
    int nDetail4;
    double dDetail5;
    int nDetail6;
    // Follows nDetail6 directly, at 856 + 4 = 860; the detail record of the day's orders has a
    // reserved block of 272 bytes at this point.
    char szDetail7[4];        // written only when set
    char szDetail8[32];
    int nDetail9;
    int nDetail10;
};
// 900 + 4 = 904 is 113 * 8, so no tail padding is needed. This type ends with nDetail10 and has no
// counterpart of nDetail11.
static_assert(sizeof(QVP_QUERYHISORDERDETAIL_REC) == 904);
static_assert(offsetof(QVP_QUERYHISORDERDETAIL_REC, order) == 0);
static_assert(offsetof(QVP_QUERYHISORDERDETAIL_REC, nDetail0) == 824);
static_assert(offsetof(QVP_QUERYHISORDERDETAIL_REC, nDetail1) == 828);
static_assert(offsetof(QVP_QUERYHISORDERDETAIL_REC, nDetail2) == 832);
static_assert(offsetof(QVP_QUERYHISORDERDETAIL_REC, nDetail3) == 836);
static_assert(offsetof(QVP_QUERYHISORDERDETAIL_REC, nDetail4) == 840);
// nDetail4 ends at 844, and 4 bytes of padding align this double.
static_assert(offsetof(QVP_QUERYHISORDERDETAIL_REC, dDetail5) == 848);
static_assert(offsetof(QVP_QUERYHISORDERDETAIL_REC, nDetail6) == 856);
static_assert(offsetof(QVP_QUERYHISORDERDETAIL_REC, szDetail7) == 860);
static_assert(offsetof(QVP_QUERYHISORDERDETAIL_REC, szDetail8) == 864);
static_assert(offsetof(QVP_QUERYHISORDERDETAIL_REC, nDetail9) == 896);
static_assert(offsetof(QVP_QUERYHISORDERDETAIL_REC, nDetail10) == 900);

// One SA history order.
struct QVP_QUERYSAHISORDER_REC {
    // The first 136 bytes, up to and including nF14, have the same layout as QVP_QUERYSAORDER_REC.
    // After that the types part, so code written for one cannot be used on the other through a
    // cast.
    char szF0[32];
    int nF1;            // yyyymmdd
    char szF2[32];
    int nF3;            // yyyymmdd
    int nF4;
    int nF5;            // yyyymmdd or 0
    int nF6;
    int nTT;            // F7
    int nF8;
    int nF9;
    char szStockID[20]; // F10: platform form
    int nF11;
    double dF12;
    int nF13;
    int nF14;
    // Sits at 136, where the current SA order has nF15 followed by padding and the double dF16.
    // From here on the same F number stands for different members in the two records.
    char szF15[16];
    char szF16[256];
    char szF17[32];
    int nF18;
    char szF19[32];
    // 0 is the value for no date, as in nF5 above, and has to be handled before the date is split.
    int nF20;           // yyyymmdd or 0
    int nF21;
    int nF22;
    char szF23[256];
    int nF24;
    int nF25;
    int nF26;
    char szF27[32];
    char szF28[32];
};
// szF28 ends at 820 and the tail is padded to 824, because dF12 gives the record an alignment of
// 8.
static_assert(sizeof(QVP_QUERYSAHISORDER_REC) == 824);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, szF0) == 0);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, nF1) == 32);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, szF2) == 36);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, nF3) == 68);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, nF4) == 72);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, nF5) == 76);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, nF6) == 80);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, nTT) == 84);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, nF8) == 88);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, nF9) == 92);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, szStockID) == 96);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, nF11) == 116);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, dF12) == 120);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, nF13) == 128);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, nF14) == 132);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, szF15) == 136);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, szF16) == 152);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, szF17) == 408);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, nF18) == 440);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, szF19) == 444);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, nF20) == 476);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, nF21) == 480);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, nF22) == 484);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, szF23) == 488);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, nF24) == 744);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, nF25) == 748);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, nF26) == 752);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, szF27) == 756);
static_assert(offsetof(QVP_QUERYSAHISORDER_REC, szF28) == 788);

// One SA order (current or past) with the fields of one of its rows.
struct QVP_QUERYSAORDERDETAIL_REC {
    QVP_QUERYSAORDER_REC order;  // the same bytes in every row of one result
    int nDetail0;
    int nDetail1;
    int nDetail2;
    int nDetail3;
    int nDetail4;
    int nDetail5;
    char szDetail6[32];
    char szDetail7[16];
    char szDetail8[256];
};
// The tail is 840 + 24 for six ints, then 32, 16 and 256 for the texts, which makes 1168. That is
// 146 * 8, so nothing is added at the end.
static_assert(sizeof(QVP_QUERYSAORDERDETAIL_REC) == 1168);
static_assert(offsetof(QVP_QUERYSAORDERDETAIL_REC, order) == 0);
static_assert(offsetof(QVP_QUERYSAORDERDETAIL_REC, nDetail0) == 840);
static_assert(offsetof(QVP_QUERYSAORDERDETAIL_REC, nDetail1) == 844);
static_assert(offsetof(QVP_QUERYSAORDERDETAIL_REC, nDetail2) == 848);
static_assert(offsetof(QVP_QUERYSAORDERDETAIL_REC, nDetail3) == 852);
static_assert(offsetof(QVP_QUERYSAORDERDETAIL_REC, nDetail4) == 856);
static_assert(offsetof(QVP_QUERYSAORDERDETAIL_REC, nDetail5) == 860);
static_assert(offsetof(QVP_QUERYSAORDERDETAIL_REC, szDetail6) == 864);
static_assert(offsetof(QVP_QUERYSAORDERDETAIL_REC, szDetail7) == 896);
static_assert(offsetof(QVP_QUERYSAORDERDETAIL_REC, szDetail8) == 912);
struct QVP_QUERYSAHISORDERDETAIL_REC {
    // The embedded order is 824 bytes instead of 840, so each detail member lies 16 bytes earlier
    // than its namesake in QVP_QUERYSAORDERDETAIL_REC, for example szDetail6 at 848 instead of
    // 864.
    QVP_QUERYSAHISORDER_REC order;  // the same bytes in every row of one result
    int nDetail0;
    int nDetail1;
    int nDetail2;
    int nDetail3;
    int nDetail4;
    int nDetail5;
    char szDetail6[32];
    char szDetail7[16];
    char szDetail8[256];
};
// 824 + 24 + 32 + 16 + 256 = 1152, again a multiple of 8 without tail padding.
static_assert(sizeof(QVP_QUERYSAHISORDERDETAIL_REC) == 1152);
static_assert(offsetof(QVP_QUERYSAHISORDERDETAIL_REC, order) == 0);
static_assert(offsetof(QVP_QUERYSAHISORDERDETAIL_REC, nDetail0) == 824);
static_assert(offsetof(QVP_QUERYSAHISORDERDETAIL_REC, nDetail1) == 828);
static_assert(offsetof(QVP_QUERYSAHISORDERDETAIL_REC, nDetail2) == 832);
static_assert(offsetof(QVP_QUERYSAHISORDERDETAIL_REC, nDetail3) == 836);
static_assert(offsetof(QVP_QUERYSAHISORDERDETAIL_REC, nDetail4) == 840);
static_assert(offsetof(QVP_QUERYSAHISORDERDETAIL_REC, nDetail5) == 844);
static_assert(offsetof(QVP_QUERYSAHISORDERDETAIL_REC, szDetail6) == 848);
static_assert(offsetof(QVP_QUERYSAHISORDERDETAIL_REC, szDetail7) == 880);
static_assert(offsetof(QVP_QUERYSAHISORDERDETAIL_REC, szDetail8) == 896);

// One order of the order history (first form).
struct QVP_HISORDER_REC {
    int nTDate;             // F0
    int nTT;                // F1
    char szStockID[20];     // F2: platform form
    int nF3;
    int nF4;
    int nF5;
    double dF6;
    int nF7;
    char szF8[32];
    int nF9;
    int nF10;
    char szF11[32];
    int nF12;
    int nF13;
    int bF14;               // 0 only for exactly "1"
    // The texts and the double are out of field order here: F17, F18 and F19 come before F16, and
    // F15 after it. Two of the texts have 256 bytes, so mixing up szF17 and szF15 would still
    // compile; only the offset asserts tell them apart.
    char szF17[256];
    char szF18[16];
    int nF19;
    // Covers 412 to 423 and so puts dF16 at 424. Without it the double would start at 416.
    BYTE reserved[12];      // never written
    double dF16;
    char szF15[256];
    // The test on F1 is on the exact text, so "09" does not qualify. For other trade types this
    // member holds no received value, and a reader should check nTT before using it.
    int nF20;               // read only when F1 is exactly "9"
};
// nF20 ends at 692, and the doubles round the size up to 696.
static_assert(sizeof(QVP_HISORDER_REC) == 696);
static_assert(offsetof(QVP_HISORDER_REC, nTDate) == 0);
static_assert(offsetof(QVP_HISORDER_REC, nTT) == 4);
static_assert(offsetof(QVP_HISORDER_REC, szStockID) == 8);
static_assert(offsetof(QVP_HISORDER_REC, nF3) == 28);
static_assert(offsetof(QVP_HISORDER_REC, nF4) == 32);
static_assert(offsetof(QVP_HISORDER_REC, nF5) == 36);
static_assert(offsetof(QVP_HISORDER_REC, dF6) == 40);
static_assert(offsetof(QVP_HISORDER_REC, nF7) == 48);
static_assert(offsetof(QVP_HISORDER_REC, szF8) == 52);
static_assert(offsetof(QVP_HISORDER_REC, nF9) == 84);
static_assert(offsetof(QVP_HISORDER_REC, nF10) == 88);
static_assert(offsetof(QVP_HISORDER_REC, szF11) == 92);
static_assert(offsetof(QVP_HISORDER_REC, nF12) == 124);
static_assert(offsetof(QVP_HISORDER_REC, nF13) == 128);
static_assert(offsetof(QVP_HISORDER_REC, bF14) == 132);
static_assert(offsetof(QVP_HISORDER_REC, szF17) == 136);
static_assert(offsetof(QVP_HISORDER_REC, szF18) == 392);
static_assert(offsetof(QVP_HISORDER_REC, nF19) == 408);
static_assert(offsetof(QVP_HISORDER_REC, reserved) == 412);
static_assert(offsetof(QVP_HISORDER_REC, dF16) == 424);
static_assert(offsetof(QVP_HISORDER_REC, szF15) == 432);
static_assert(offsetof(QVP_HISORDER_REC, nF20) == 688);

// One match of the day (also the matches of an order with its matches).
struct QVP_QUERYMATCH_RECORD {
    int nTDate;             // F0
    int nTT;                // F1
    char szStockID[20];     // F2: platform form
    // 48 bytes of text and the terminator. It is taken from F16 but stored beside the stock ID.
    char szStockName[49];   // F16
    int nF3;
    int nF4;
    double dF5;
    int nF6;
    double dF7;
    // One of two merge keys; szF15 near the end of the record is the other. Both are texts, so
    // they match by their bytes.
    char szOrderNo[32];     // F8: merge key
    // nF9 is compared first and nF10 only breaks ties, so matches with nF9 equal are ordered by
    // nF10 as numbers.
    int nF9;                // sort pair, first half
    int nF10;               // sort pair, second half
    BYTE reserved1[8];      // never written
    double dF11;
    int nF12;
    char szF17[32];
    char szF18[4];          // written only when set
    int nF19;
    // Seven bytes, so szF13 starts at the odd offset 219 and the two texts after it at 251 and
    // 283. These members are char arrays and need no alignment; rounding this block up to 8 would
    // move all three.
    BYTE reserved2[7];      // never written
    char szF13[32];
    char szOID[32];         // F14
    char szF15[32];         // merge key
    int nTTSubKind;         // F1 as a futures kind
};
// szF15 ends at 315, one byte of padding brings nTTSubKind to 316, and the record closes at 320,
// or 40 * 8.
static_assert(sizeof(QVP_QUERYMATCH_RECORD) == 320);
static_assert(offsetof(QVP_QUERYMATCH_RECORD, nTDate) == 0);
static_assert(offsetof(QVP_QUERYMATCH_RECORD, nTT) == 4);
static_assert(offsetof(QVP_QUERYMATCH_RECORD, szStockID) == 8);
static_assert(offsetof(QVP_QUERYMATCH_RECORD, szStockName) == 28);
// szStockName ends at 28 + 49 = 77, and 3 bytes of padding bring this int to 80.
static_assert(offsetof(QVP_QUERYMATCH_RECORD, nF3) == 80);
static_assert(offsetof(QVP_QUERYMATCH_RECORD, nF4) == 84);
static_assert(offsetof(QVP_QUERYMATCH_RECORD, dF5) == 88);
static_assert(offsetof(QVP_QUERYMATCH_RECORD, nF6) == 96);
static_assert(offsetof(QVP_QUERYMATCH_RECORD, dF7) == 104);
static_assert(offsetof(QVP_QUERYMATCH_RECORD, szOrderNo) == 112);
static_assert(offsetof(QVP_QUERYMATCH_RECORD, nF9) == 144);
static_assert(offsetof(QVP_QUERYMATCH_RECORD, nF10) == 148);
static_assert(offsetof(QVP_QUERYMATCH_RECORD, reserved1) == 152);
static_assert(offsetof(QVP_QUERYMATCH_RECORD, dF11) == 160);
static_assert(offsetof(QVP_QUERYMATCH_RECORD, nF12) == 168);
static_assert(offsetof(QVP_QUERYMATCH_RECORD, szF17) == 172);
static_assert(offsetof(QVP_QUERYMATCH_RECORD, szF18) == 204);
static_assert(offsetof(QVP_QUERYMATCH_RECORD, nF19) == 208);
static_assert(offsetof(QVP_QUERYMATCH_RECORD, reserved2) == 212);
static_assert(offsetof(QVP_QUERYMATCH_RECORD, szF13) == 219);
static_assert(offsetof(QVP_QUERYMATCH_RECORD, szOID) == 251);
static_assert(offsetof(QVP_QUERYMATCH_RECORD, szF15) == 283);
static_assert(offsetof(QVP_QUERYMATCH_RECORD, nTTSubKind) == 316);

// One match summary row.
struct QVP_QUERYMATCHSUM_RECORD {
    char szF0[32];
    char szF1[32];
    char szF2[32];
    char szF3[32];
    int nF4;
    int nF5;
    int nTT;                // F6
    int nF7;
    int nF8;
    char szStockID[20];     // F9: platform form
    // Ends at 168 + 49 = 217, so 7 bytes of padding follow before dF11 at 224. A longer name of up
    // to 56 bytes would fit without moving dF11, yet a host that was built for 49 would still read
    // the old length.
    char szStockName[49];   // F10
    double dF11;
    int nF12;
    double dF13;
    int nF14;
    int nTDate;             // F15
    int nF16;
    // Not touched when the field is not set, so it must not be taken as an empty text unless the
    // record was zeroed before filling.
    char szF17[4];          // written only when set
    char szF18[32];
    double dF19;
};
// dF19 closes the record at 296 + 8 = 304, so there is no tail padding.
static_assert(sizeof(QVP_QUERYMATCHSUM_RECORD) == 304);
static_assert(offsetof(QVP_QUERYMATCHSUM_RECORD, szF0) == 0);
static_assert(offsetof(QVP_QUERYMATCHSUM_RECORD, szF1) == 32);
static_assert(offsetof(QVP_QUERYMATCHSUM_RECORD, szF2) == 64);
static_assert(offsetof(QVP_QUERYMATCHSUM_RECORD, szF3) == 96);
static_assert(offsetof(QVP_QUERYMATCHSUM_RECORD, nF4) == 128);
static_assert(offsetof(QVP_QUERYMATCHSUM_RECORD, nF5) == 132);
static_assert(offsetof(QVP_QUERYMATCHSUM_RECORD, nTT) == 136);
static_assert(offsetof(QVP_QUERYMATCHSUM_RECORD, nF7) == 140);
static_assert(offsetof(QVP_QUERYMATCHSUM_RECORD, nF8) == 144);
static_assert(offsetof(QVP_QUERYMATCHSUM_RECORD, szStockID) == 148);
static_assert(offsetof(QVP_QUERYMATCHSUM_RECORD, szStockName) == 168);
static_assert(offsetof(QVP_QUERYMATCHSUM_RECORD, dF11) == 224);
static_assert(offsetof(QVP_QUERYMATCHSUM_RECORD, nF12) == 232);
static_assert(offsetof(QVP_QUERYMATCHSUM_RECORD, dF13) == 240);
static_assert(offsetof(QVP_QUERYMATCHSUM_RECORD, nF14) == 248);
static_assert(offsetof(QVP_QUERYMATCHSUM_RECORD, nTDate) == 252);
static_assert(offsetof(QVP_QUERYMATCHSUM_RECORD, nF16) == 256);
static_assert(offsetof(QVP_QUERYMATCHSUM_RECORD, szF17) == 260);
static_assert(offsetof(QVP_QUERYMATCHSUM_RECORD, szF18) == 264);
static_assert(offsetof(QVP_QUERYMATCHSUM_RECORD, dF19) == 296);

// One match of past days; the second form has no nF15.
struct QVP_HISMATCH_REC {
    int nTDate;             // F0
    int nTT;                // F1
    char szStockID[20];     // F2: platform form
    int nF3;
    int nF4;
    double dF5;
    int nF6;
    double dF7;
    int nF8;
    // Sixteen bytes from 68 to 83 that put szF9 at 84.
    BYTE reserved[16];      // never written
    char szF9[32];
    char szF10[4];          // written only when set
    char szF14[32];
    // This int is the only difference from QVP_HISMATCH2_REC. The members before it have the same
    // offsets in both types, while szF11, szOID and szOrderNo lie 4 bytes later here.
    int nF15;
    char szF11[32];
    char szOID[32];         // F12
    char szOrderNo[32];     // F13
};
// szOrderNo ends at 252 and is padded to 256. The second form ends at 248 exactly, so the sizes
// differ by 8 although only one 4-byte member is extra, and the two arrays need different strides.
static_assert(sizeof(QVP_HISMATCH_REC) == 256);
static_assert(offsetof(QVP_HISMATCH_REC, nTDate) == 0);
static_assert(offsetof(QVP_HISMATCH_REC, nTT) == 4);
static_assert(offsetof(QVP_HISMATCH_REC, szStockID) == 8);
static_assert(offsetof(QVP_HISMATCH_REC, nF3) == 28);
static_assert(offsetof(QVP_HISMATCH_REC, nF4) == 32);
static_assert(offsetof(QVP_HISMATCH_REC, dF5) == 40);
static_assert(offsetof(QVP_HISMATCH_REC, nF6) == 48);
static_assert(offsetof(QVP_HISMATCH_REC, dF7) == 56);
static_assert(offsetof(QVP_HISMATCH_REC, nF8) == 64);
static_assert(offsetof(QVP_HISMATCH_REC, reserved) == 68);
static_assert(offsetof(QVP_HISMATCH_REC, szF9) == 84);
static_assert(offsetof(QVP_HISMATCH_REC, szF10) == 116);
static_assert(offsetof(QVP_HISMATCH_REC, szF14) == 120);
static_assert(offsetof(QVP_HISMATCH_REC, nF15) == 152);
static_assert(offsetof(QVP_HISMATCH_REC, szF11) == 156);
static_assert(offsetof(QVP_HISMATCH_REC, szOID) == 188);
static_assert(offsetof(QVP_HISMATCH_REC, szOrderNo) == 220);
struct QVP_HISMATCH2_REC {
    int nTDate;             // F0
    int nTT;                // F1
    char szStockID[20];     // F2: platform form
    int nF3;
    int nF4;
    double dF5;
    int nF6;
    double dF7;
    int nF8;
    BYTE reserved[16];      // never written
    char szF9[32];
    char szF10[4];          // written only when set
    char szF14[32];
    // Takes the place that nF15 has in the first form, at 152. Reading a record of this type
    // through the first one would take the first 4 bytes of this text as a number and shift the
    // texts that follow.
    char szF11[32];
    char szOID[32];         // F12
    char szOrderNo[32];     // F13
};
// 216 + 32 = 248, which is 31 * 8 and needs no tail padding.
static_assert(sizeof(QVP_HISMATCH2_REC) == 248);
static_assert(offsetof(QVP_HISMATCH2_REC, nTDate) == 0);
static_assert(offsetof(QVP_HISMATCH2_REC, nTT) == 4);
static_assert(offsetof(QVP_HISMATCH2_REC, szStockID) == 8);
static_assert(offsetof(QVP_HISMATCH2_REC, nF3) == 28);
static_assert(offsetof(QVP_HISMATCH2_REC, nF4) == 32);
static_assert(offsetof(QVP_HISMATCH2_REC, dF5) == 40);
static_assert(offsetof(QVP_HISMATCH2_REC, nF6) == 48);
static_assert(offsetof(QVP_HISMATCH2_REC, dF7) == 56);
static_assert(offsetof(QVP_HISMATCH2_REC, nF8) == 64);
static_assert(offsetof(QVP_HISMATCH2_REC, reserved) == 68);
static_assert(offsetof(QVP_HISMATCH2_REC, szF9) == 84);
static_assert(offsetof(QVP_HISMATCH2_REC, szF10) == 116);
static_assert(offsetof(QVP_HISMATCH2_REC, szF14) == 120);
static_assert(offsetof(QVP_HISMATCH2_REC, szF11) == 152);
static_assert(offsetof(QVP_HISMATCH2_REC, szOID) == 184);
static_assert(offsetof(QVP_HISMATCH2_REC, szOrderNo) == 216);

#pragma pack(pop)
