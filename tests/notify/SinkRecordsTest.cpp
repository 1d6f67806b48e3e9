/*
 * Pushes sample notifications and checks, byte by byte, the records that come out of the host and
 * QVM rings. A push returns the messages it posted; their kind and index then lead to the slot,
 * which is copied out and viewed as the matching struct. The byte just past a record's end is
 * expected to be 0xEE, so a layout that grows shows up at once. Reading a host slot is not
 * neutral: it marks the record as read, and kind 5 merging depends on that mark, so the order of
 * pushes and reads matters.
 */
#include <string>

#include "notify/NotifyTestUtil.h"
#include "platform/codepage/codepage.h"

using QvSim::Notification;
using qvnotify::ReadHost;
using qvnotify::ReadQVM;
using qvnotify::Slot;

namespace {

class SinkRecords : public qvnotify::NotifyTest {};

// Stops at the NUL or at the field width, whichever comes first, because a completely filled field
// may carry no NUL and a plain string constructor would run into the next field.
std::string Field(const char* p, size_t width) { return std::string(p, strnlen(p, width)); }

// Each host record: its kind in wParam, a ring index in lParam, its size in
// bytes, and the reserved read flag 0 on the first copy.
TEST_F(SinkRecords, HostKindsZeroToThreeAndSix) {
    auto a = PushHost(Notification::HostRecord0("first", 4, "second", 10, 20));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].kind, 0u);
    Slot s = ReadHost(a[0].index);
    EXPECT_EQ(s.kind, 0);
    // Offset 80 is the end of the record: two 32-byte texts are 64 bytes and four 4-byte integers,
    // the read flag included, add 16.
    EXPECT_EQ(s.bytes[80], 0xEE);
    auto r0 = s.As<QVP_HOSTNOTIFY0>();
    EXPECT_EQ(Field(r0.szT1, 32), "first");
    EXPECT_EQ(Field(r0.szT2, 32), "second");
    EXPECT_EQ(r0.nX1, 4);
    EXPECT_EQ(r0.nRead, 0);
    EXPECT_EQ(r0.nX2, 10);
    EXPECT_EQ(r0.nX3, 20);

    a = PushHost(Notification::HostRecord2("a", -1, "b", 2, 3, 4, 5));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].kind, 2u);
    s = ReadHost(a[0].index);
    // Two integers more than kind 0, so the end moves from 80 to 88.
    EXPECT_EQ(s.bytes[88], 0xEE);
    auto r2 = s.As<QVP_HOSTNOTIFY2>();
    EXPECT_EQ(r2.nX1, -1);
    EXPECT_EQ(r2.nX2, 2);
    EXPECT_EQ(r2.nX3, 3);
    EXPECT_EQ(r2.nX4, 4);
    EXPECT_EQ(r2.nX5, 5);

    a = PushHost(Notification::HostRecord3("c", 7, "d"));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].kind, 3u);
    s = ReadHost(a[0].index);
    // Two 32-byte texts, nX1, the read flag and the four zero bytes make 76.
    EXPECT_EQ(s.bytes[76], 0xEE);
    auto r3 = s.As<QVP_HOSTNOTIFY3>();
    EXPECT_EQ(r3.nX1, 7);
    EXPECT_EQ(Field(r3.szT2, 32), "d");
    // The zero bytes are part of the record and must be written, since a reader copies them along
    // with the rest.
    EXPECT_EQ(std::string((char*)r3.zero, 4), std::string(4, '\0'));

    a = PushHost(Notification::HostRecord6("e", 2, "f", 3, std::string(25, 'g'), "h", 99, std::string(40, 'i')));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].kind, 6u);
    s = ReadHost(a[0].index);
    EXPECT_EQ(s.bytes[152], 0xEE);
    auto r6 = s.As<QVP_HOSTNOTIFY6>();
    EXPECT_EQ(r6.nPriceType, 10);  // category 2, code 3
    // The 20-byte field keeps 19 characters and a NUL, so 25 characters lose six. The 32-byte szT5
    // below follows the same rule and keeps 31 of 40.
    EXPECT_EQ(Field(r6.szT3, 20), std::string(19, 'g'));
    EXPECT_EQ(Field(r6.szT4, 20), "h");
    EXPECT_EQ(r6.nX3, 99);
    EXPECT_EQ(Field(r6.szT5, 32), std::string(31, 'i'));
}

TEST_F(SinkRecords, HostTextsAreCutAtTheirWidthWithoutNulWhenFull) {
    const std::string t1(40, 'A');
    auto a = PushHost(Notification::HostRecord1(t1, 5, "B2", "WXYZ"));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].kind, 1u);
    Slot s = ReadHost(a[0].index);
    EXPECT_EQ(s.kind, 1);
    EXPECT_EQ(s.bytes[76], 0xEE);
    // 32 characters and no NUL: the next byte is the second text's first.
    EXPECT_EQ(std::string((char*)s.bytes, 33), std::string(32, 'A') + "B");
    auto r = s.As<QVP_HOSTNOTIFY1>();
    EXPECT_EQ(r.nX1, 5);
    // The third text, unlike the first, gives up its last byte for a NUL: four characters into
    // four bytes leave three.
    EXPECT_EQ(std::string(r.szT3, 4), std::string("WXY\0", 4));

    // The two sides of the limit: 32 characters fill the first field with no room for a NUL, while
    // 31 in the second leave byte 31 as the terminator.
    a = PushHost(Notification::HostRecord1(std::string(32, 'C'), 0, std::string(31, 'D'), ""));
    r = ReadHost(a[0].index).As<QVP_HOSTNOTIFY1>();
    EXPECT_EQ(std::string(r.szT1, 32), std::string(32, 'C'));
    EXPECT_EQ(Field(r.szT2, 32), std::string(31, 'D'));
    EXPECT_EQ(r.szT2[31], '\0');
}

// In a double-byte code page a cut never leaves half a character behind.
TEST_F(SinkRecords, CutsNeverSplitADoubleByteCharacter) {
    // The code page is process-wide, so the old one is kept and put back right after the push.
    // Restoring it after the assertions would leave 950 active for later tests whenever ASSERT_EQ
    // returns early.
    const UINT old = GetACP();
    if (!QvSetACP(950)) GTEST_SKIP() << "code page 950 not available";
    std::string t1 = "A";
    // The single leading byte puts the pairs on odd offsets: 1-2, 3-4 and so on up to 31-32. A cut
    // at 32 bytes would therefore fall inside the pair that starts at 31.
    for (int i = 0; i < 20; ++i) t1 += "\xA4\xA4";  // 41 bytes
    auto a = PushHost(Notification::HostRecord1(t1, 0, "B", ""));
    QvSetACP(old);
    ASSERT_EQ(a.size(), 1u);
    Slot s = ReadHost(a[0].index);
    // The straddling pair is dropped whole, which leaves 31 bytes. Byte 31 is then zero, and the
    // second text still starts at its fixed offset 32.
    EXPECT_EQ(std::string((char*)s.bytes, 31), t1.substr(0, 31));
    EXPECT_EQ(s.bytes[31], 0);
    EXPECT_EQ(s.bytes[32], 'B');
}

TEST_F(SinkRecords, KindFourGroupsItemsBySixWithTextDateAndCode) {
    // Eight items; the code list gives a code per item.
    const std::string items = "AAA-20240105,BBB-20241399,CCC,-,DDD-20240229,EEE-x,FFF-19600101,GGG,HHH-19991231";
    // Codes pair with the items that remain after empty ones are dropped. The lone "-" uses up no
    // code, so DDD takes the fourth code, 6, and GGG the seventh, 9.
    const std::string codes = "0,1,2,6,5,7,9,6";
    auto a = PushHost(Notification::HostRecord4("t1", 1, "t2", codes, items, 33));
    // Eight items at six to a record give a full record and one with two, in neighbouring slots.
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].kind, 4u);
    EXPECT_EQ(a[1].kind, 4u);
    EXPECT_EQ(a[1].index, a[0].index + 1);

    Slot s = ReadHost(a[0].index);
    // Besides the two 32-byte texts, six 32-byte items take 192 bytes, the three arrays of six
    // integers 72, and four single integers 16, for 344 in all.
    EXPECT_EQ(s.bytes[344], 0xEE);
    auto first = s.As<QVP_HOSTNOTIFY4>();
    EXPECT_EQ(first.nCount, 6);
    EXPECT_EQ(Field(first.szT1, 32), "t1");
    EXPECT_EQ(first.nX1, 1);
    EXPECT_EQ(first.nX2, 33);
    const char* texts[6] = {"AAA", "BBB", "CCC", "DDD", "EEE", "FFF"};
    // A date that is refused becomes 0 while its text is kept. Month 13 and "x" fail, the leap day
    // 20240229 passes, and 19600101 also yields 0.
    const int dates[6] = {20240105, 0, 0, 20240229, 0, 0};
    const int status[6] = {0, 1, 2, 9, 9, 12};
    // Codes 5 and 6 both map to status 9, so this flag is what still tells them apart: DDD had 6,
    // EEE had 5.
    const int code6[6] = {0, 0, 0, 1, 0, 0};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Field(first.szItem[i], 32), texts[i]) << i;
        EXPECT_EQ(first.nDate[i], dates[i]) << i;
        EXPECT_EQ(first.nStatus[i], status[i]) << i;
        EXPECT_EQ(first.nIsCode6[i], code6[i]) << i;
    }

    auto second = ReadHost(a[1].index).As<QVP_HOSTNOTIFY4>();
    EXPECT_EQ(second.nCount, 2);
    EXPECT_EQ(Field(second.szItem[0], 32), "GGG");
    EXPECT_EQ(second.nStatus[0], 99);  // code 9 is unknown in category 1
    EXPECT_EQ(Field(second.szItem[1], 32), "HHH");
    EXPECT_EQ(second.nDate[1], 19991231);
    EXPECT_EQ(second.nIsCode6[1], 1);
    // Slots past the count keep the first record's values.
    EXPECT_EQ(Field(second.szItem[2], 32), "CCC");
    EXPECT_EQ(second.nX2, 33);
}

TEST_F(SinkRecords, KindFourEdges) {
    // No items: nothing posted.
    EXPECT_TRUE(PushHost(Notification::HostRecord4("t", 1, "u", "1,2", "", 0)).empty());
    // Items made of nothing but dashes count as empty, just like the gaps between commas, so a
    // non-empty list can still post nothing.
    EXPECT_TRUE(PushHost(Notification::HostRecord4("t", 1, "u", "1", ",-,--,", 0)).empty());
    // Items beyond the codes have no known price type; a long text keeps 31.
    auto a = PushHost(Notification::HostRecord4("t", 2, "u", "0", "X," + std::string(40, 'Y'), 0));
    ASSERT_EQ(a.size(), 1u);
    auto r = ReadHost(a[0].index).As<QVP_HOSTNOTIFY4>();
    EXPECT_EQ(r.nCount, 2);
    // Category 2 maps code 0 to 5, where category 1 would give 0. The second item has no code and
    // falls back to 99.
    EXPECT_EQ(r.nStatus[0], 5);
    EXPECT_EQ(r.nStatus[1], 99);
    EXPECT_EQ(r.nIsCode6[1], 0);
    EXPECT_EQ(Field(r.szItem[1], 32), std::string(31, 'Y'));
    // Exactly six items make one record.
    EXPECT_EQ(PushHost(Notification::HostRecord4("t", 1, "u", "", "a,b,c,d,e,f", 0)).size(), 1u);
    // A shorter text in a reused slot leaves nothing of the longer one.
    a = PushHost(Notification::HostRecord4("t", 1, "u", "", "LONGTEXT,b,c,d,e,f,S", 0));
    ASSERT_EQ(a.size(), 2u);
    r = ReadHost(a[1].index).As<QVP_HOSTNOTIFY4>();
    // Nine bytes cover LONGTEXT and its NUL. Checking them raw catches leftovers behind the new
    // terminator that a string comparison would not see.
    EXPECT_EQ(std::string(r.szItem[0], 9), std::string("S\0\0\0\0\0\0\0\0", 9));
}

// Builds a kind 5 record of category 1 and code 6. A nonzero x3 lets records form runs, with x4 as
// the running number, so tests vary these and the symbol and leave the rest alone.
Notification Kind5(int x4, int x3 = 1, const std::string& t1 = "SYM") {
    return Notification::HostRecord5(t1, 1, "name", 6, "t3", "t4", "text-20240315", x3, x4, 8);
}

TEST_F(SinkRecords, KindFiveFieldsAndRunMerge) {
    auto a = PushHost(Kind5(100));
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].kind, 5u);
    // The index is kept and the slot left unread for now, because reading it here would end the
    // run before the next push could join it.
    const LPARAM index = a[0].index;

    // Continues the unread run: merged, nothing posted.
    EXPECT_TRUE(PushHost(Kind5(101)).empty());
    // Not a continuation (x4 should be 102): stored anew.
    auto b = PushHost(Kind5(105));
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].index, index + 1);

    Slot s = ReadHost(index);
    EXPECT_EQ(s.bytes[172], 0xEE);
    auto r = s.As<QVP_HOSTNOTIFY5>();
    EXPECT_EQ(Field(r.szT1, 32), "SYM");
    EXPECT_EQ(r.nPriceType, 9);  // category 1, code 6
    EXPECT_EQ(Field(r.szT3, 20), "t3");
    EXPECT_EQ(Field(r.szT5Text, 32), "text");
    EXPECT_EQ(r.nT5Date, 20240315);
    EXPECT_EQ(r.nX3, 1);
    // Merging leaves the stored start number alone and raises nRun. The next number expected is
    // the sum of both, 100 + 2 = 102, which is why 105 opened a new record.
    EXPECT_EQ(r.nX4, 100);
    EXPECT_EQ(r.nRun, 2);
    EXPECT_EQ(r.nX5, 8);
    EXPECT_EQ(r.nIsCode6, 1);
    EXPECT_EQ(ReadHost(b[0].index).As<QVP_HOSTNOTIFY5>().nRun, 1);
}

TEST_F(SinkRecords, KindFiveStoresNormallyOnceTheLastRecordWasRead) {
    auto a = PushHost(Kind5(10));
    ASSERT_EQ(a.size(), 1u);
    // The returned copy is not needed; the call is made for its side effect of setting the read
    // flag. After that 11 may not be folded into the record, though it follows 10, since the
    // reader already has its copy.
    ReadHost(a[0].index);
    auto b = PushHost(Kind5(11));
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0].index, a[0].index + 1);
}

TEST_F(SinkRecords, KindFiveWithoutRunNeverMerges) {
    auto a = PushHost(Kind5(10, 0));
    ASSERT_EQ(a.size(), 1u);
    auto r = ReadHost(a[0].index).As<QVP_HOSTNOTIFY5>();
    // With x3 at 0 the number passed in, 10, is not stored: both nX4 and nRun are 0.
    EXPECT_EQ(r.nX4, 0);
    EXPECT_EQ(r.nRun, 0);
    EXPECT_EQ(PushHost(Kind5(10, 0)).size(), 1u);
    // A different symbol does not continue the run either.
    EXPECT_EQ(PushHost(Kind5(20)).size(), 1u);
    // 21 would continue the unread 20, so the differing first text alone forces a new record.
    EXPECT_EQ(PushHost(Kind5(21, 1, "OTHER")).size(), 1u);
    // t5 without a valid date part.
    auto c = PushHost(Notification::HostRecord5("s", 3, "n", 1, "", "", "only-20241301", 0, 0, 0));
    auto rc = ReadHost(c[0].index).As<QVP_HOSTNOTIFY5>();
    EXPECT_EQ(Field(rc.szT5Text, 32), "only");
    // Month 13 makes the date part invalid; the text before the dash survives.
    EXPECT_EQ(rc.nT5Date, 0);
    EXPECT_EQ(rc.nPriceType, 99);
}

TEST_F(SinkRecords, QVMKindsAndTheirCaps) {
    // Longer than the widest QVM text field, 265 bytes, so each text in the cases below has to be
    // cut.
    const std::string longText(300, 'L');
    struct Case {
        Notification n;
        int kind;
        size_t size;
    };
    // The last number is the packed size. Kind 0 is 256 + 17 + 3 + 8 = 284, kinds 1 and 4 are 9 +
    // 17 + 2 + 4 = 32, kinds 5 and 8 are 9 + 17 + 265 = 291, and kind 9 is 9 + 17 + 33 + 1 + 4 =
    // 64.
    const Case cases[] = {
        {Notification::QVMRecord0(longText, longText, 1, 2), 0, 284},
        {Notification::QVMRecord1(longText, longText, 3), 1, 32},
        {Notification::QVMRecord4(longText, longText, 4), 4, 32},
        {Notification::QVMRecord5(longText, longText, longText), 5, 291},
        {Notification::QVMRecord8(longText, longText, longText), 8, 291},
        {Notification::QVMRecord9(longText, longText, longText, 9), 9, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        auto a = PushQVM(c.n);
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ((int)a[0].kind, c.kind);
        // The two channels use separate messages, so a QVM record must not show up on the host
        // one.
        EXPECT_TRUE(host_->Messages(QVP_WM_HOSTNOTIFY).empty());
        Slot s = ReadQVM(a[0].index);
        EXPECT_EQ(s.kind, c.kind);
        EXPECT_EQ(s.bytes[c.size], 0xEE);
        switch (c.kind) {
            case 0: {
                auto r = s.As<QVP_QVMNOTIFY0>();
                // QVM texts keep room for their NUL, so a field of 256 holds 255 characters. The
                // host channel's first text can instead fill its field completely.
                EXPECT_EQ(Field(r.szT1, 256), std::string(255, 'L'));
                EXPECT_EQ(Field(r.szT2, 17), std::string(16, 'L'));
                EXPECT_EQ(std::string((char*)r.zero, 3), std::string(3, '\0'));
                EXPECT_EQ(r.nX1, 1);
                EXPECT_EQ(r.nX2, 2);
                break;
            }
            case 1:
            case 4: {
                auto r = s.As<QVP_QVMNOTIFY1>();
                EXPECT_EQ(Field(r.szT1, 9), std::string(8, 'L'));
                EXPECT_EQ(Field(r.szT2, 17), std::string(16, 'L'));
                EXPECT_EQ(std::string((char*)r.zero, 2), std::string(2, '\0'));
                EXPECT_EQ(r.nX1, c.kind == 1 ? 3 : 4);
                break;
            }
            case 5:
            case 8: {
                auto r = s.As<QVP_QVMNOTIFY5>();
                EXPECT_EQ(Field(r.szT1, 9), std::string(8, 'L'));
                EXPECT_EQ(Field(r.szT3, 265), std::string(264, 'L'));
                break;
            }
            case 9: {
                auto r = s.As<QVP_QVMNOTIFY9>();
                EXPECT_EQ(Field(r.szT3, 33), std::string(32, 'L'));
                EXPECT_EQ(r.zero[0], 0);
                EXPECT_EQ(r.nX1, 9);
                break;
            }
        }
        // No read flag on the QVM channel: a second copy is the same.
        Slot again = ReadQVM(a[0].index);
        EXPECT_EQ(memcmp(again.bytes, s.bytes, sizeof s.bytes), 0);
    }
}

TEST_F(SinkRecords, SignalAndCallDoneAnnounceNothingOnEitherChannel) {
    EXPECT_TRUE(PushHost(Notification::QVMSignal()).empty());
    EXPECT_TRUE(qvm_->Messages(QVP_WM_QVMNOTIFY).empty());
    EXPECT_EQ(sim_->Push(Notification::QVMSignal()), S_OK);
    EXPECT_TRUE(PushHost(Notification::CallDone(12345)).empty());
    // A write index of 0 shows that the calls stored nothing, which is stronger than seeing no
    // message.
    EXPECT_EQ(theApp.GetNotify()->HostRing().WriteIndex(), 0u);
    EXPECT_EQ(theApp.GetNotify()->QVMRing().WriteIndex(), 0u);
}

TEST(MapPriceTypeTable, KnownCodesByCategoryAndNinetyNineOtherwise) {
    struct Row {
        int category, code, result;
    };
    // The category decides what a code means: 5 gives 9 in category 1 but 13 in category 2, and 13
    // is known in category 2 but not in 4. Categories 3, 0 and -1 give 99 here even for codes that
    // are valid elsewhere.
    const Row rows[] = {
        {1, 0, 0},   {1, 1, 1},   {1, 2, 2},   {1, 5, 9},   {1, 6, 9},   {1, 7, 12},  {1, 3, 99}, {1, -1, 99},
        {4, 0, 0},   {4, 7, 12},  {4, 13, 99}, {2, 13, 13}, {2, 14, 14}, {2, 0, 5},   {2, 1, 6},  {2, 2, 7},
        {2, 3, 10},  {2, 5, 13},  {2, 6, 14},  {2, 4, 99},  {2, 7, 99},  {3, 0, 99},  {0, 1, 99}, {-1, 0, 99},
    };
    for (const Row& r : rows) EXPECT_EQ(MapPriceType(r.category, r.code), r.result) << r.category << "," << r.code;
}

}  // namespace
