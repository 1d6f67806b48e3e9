/*
 * Tests the parameter list and the array of such lists through their COM interfaces and the
 * exported creation functions. A list holds two separate runs of texts, sized by SetCount and
 * SetExCount and then filled by index; an array creates its lists when its count is set and hands
 * them out with a reference added. The fixture compares the module lock count before and after
 * each test, so a reference that is not given back fails the test. Out pointers are preset to 0x1
 * where a refusal must leave them untouched.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "ITSParam.h"
#include "core/frame/Log.h"
#include "platform/afx/afx.h"
#include "host/ComRef.h"

namespace {

using qvhost::Ref;

// The export writes the pointer straight into the Ref, which takes over the one reference that
// comes with it. An AddRef here would leak the object.
Ref<ITSParam> NewParam() {
    Ref<ITSParam> r;
    EXPECT_EQ(1, QVPCreateTSParam(&r.p));
    return r;
}

Ref<ITSParamArray> NewArray() {
    Ref<ITSParamArray> r;
    EXPECT_EQ(1, QVPCreateTSParamArray(&r.p));
    return r;
}

// Live objects hold the module lock, so an unchanged count at the end means the objects made by
// the test are gone. This works because locals of the test body, Ref included, are destroyed
// before TearDown runs.
class ParamTest : public ::testing::Test {
protected:
    void SetUp() override {
        baseline_ = QvModuleLockCount();
        // Lines captured during an earlier test would otherwise be counted by the checks on the
        // log.
        QZLogClearCapture();
    }
    void TearDown() override { EXPECT_EQ(baseline_, QvModuleLockCount()) << "an object leaked"; }
    LONG baseline_ = 0;
};

TEST_F(ParamTest, NewListIsEmptyAndRefusesEveryIndex) {
    auto p = NewParam();
    EXPECT_EQ(0, p->GetCount());
    EXPECT_EQ(0, p->GetExCount());
    EXPECT_EQ(nullptr, p->GetParam(0));
    EXPECT_EQ(nullptr, p->GetExParam(0));
    // A missing index reads as 0, the same as a stored "0"; GetParam, which returns null, is the
    // call that tells them apart.
    EXPECT_EQ(0, p->GetParamInt(0));
    EXPECT_EQ(FALSE, p->SetParam(0, "x"));
    EXPECT_EQ(FALSE, p->SetParamChar(0, 'x'));
    EXPECT_EQ(FALSE, p->SetParamInt(0, 1));
    EXPECT_EQ(FALSE, p->SetExParam(0, "x"));
    EXPECT_EQ(0, p->GetCount()) << "a setter must never grow the list";
    EXPECT_EQ(0, p->GetExCount());
}

TEST_F(ParamTest, SetAndGetByIndex) {
    auto p = NewParam();
    p->SetCount(3);
    ASSERT_EQ(3, p->GetCount());
    EXPECT_EQ(TRUE, p->SetParamInt(2, -15));
    EXPECT_STREQ("-15", p->GetParam(2));
    EXPECT_EQ(-15, p->GetParamInt(2));
    // An index inside the count has an empty text from the start, while one outside gives null.
    // Callers can rely on that difference.
    ASSERT_NE(nullptr, p->GetParam(0));
    EXPECT_STREQ("", p->GetParam(0));
    EXPECT_EQ(nullptr, p->GetParam(3));
    EXPECT_EQ(nullptr, p->GetParam(-1));
    EXPECT_EQ(FALSE, p->SetParam(3, "x"));
    EXPECT_EQ(FALSE, p->SetParam(-1, "x"));
    EXPECT_EQ(3, p->GetCount());

    EXPECT_EQ(TRUE, p->SetParamChar(0, 'B'));
    EXPECT_STREQ("B", p->GetParam(0));
    EXPECT_EQ(TRUE, p->SetParam(1, "abc"));
    EXPECT_EQ(TRUE, p->SetParam(1, nullptr));
    EXPECT_STREQ("", p->GetParam(1)) << "a null text stores an empty text";
    // INT_MIN has no positive counterpart in int, so a conversion that negates first would
    // overflow. Its text is also the longest an int can have, 11 characters plus the NUL.
    EXPECT_EQ(TRUE, p->SetParamInt(1, INT_MIN));
    EXPECT_STREQ("-2147483648", p->GetParam(1));
}

// The argument may point into the list's own storage. A setter that released or cleared the old
// text before copying the new one would lose it here.
TEST_F(ParamTest, StoringAnOwnTextKeepsIt) {
    auto p = NewParam();
    p->SetCount(2);
    p->SetParam(0, "keep me");
    EXPECT_EQ(TRUE, p->SetParam(0, p->GetParam(0)));
    EXPECT_STREQ("keep me", p->GetParam(0));
    EXPECT_EQ(TRUE, p->SetParam(1, p->GetParam(0)));
    EXPECT_STREQ("keep me", p->GetParam(1));
}

TEST_F(ParamTest, GetParamIntReadsLikeAtoi) {
    struct Case {
        const char* text;
        int value;
    };
    // Leading blanks and one sign are accepted, and reading stops at the first character that is
    // not a digit. So "3.9" gives 3, "0x1A" gives the 0 before the x, and "- 3" gives 0 because a
    // blank follows the sign.
    const Case cases[] = {
        {"12abc", 12},       {"abc", 0},        {"  7", 7},          {"+5", 5},         {"-0", 0},
        {"", 0},             {"- 3", 0},        {"0012", 12},        {"3.9", 3},        {"0x1A", 0},
        {"2147483647", INT_MAX}, {"-2147483648", INT_MIN},
        // Beyond int: saturates rather than wrapping.
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}, {"99999999999999999999999", INT_MAX},
    };
    auto p = NewParam();
    p->SetCount(1);
    for (const Case& c : cases) {
        p->SetParam(0, c.text);
        EXPECT_EQ(c.value, p->GetParamInt(0)) << '"' << c.text << '"';
    }
}

TEST_F(ParamTest, SetCountKeepsTheFrontAndRefusesNegative) {
    auto p = NewParam();
    p->SetCount(3);
    p->SetParam(0, "a");
    p->SetParam(1, "b");
    p->SetParam(2, "c");
    p->SetCount(5);
    ASSERT_EQ(5, p->GetCount());
    EXPECT_STREQ("a", p->GetParam(0));
    EXPECT_STREQ("c", p->GetParam(2));
    EXPECT_STREQ("", p->GetParam(3));
    EXPECT_STREQ("", p->GetParam(4));
    // A negative count is ignored rather than treated as zero, so the five entries stay.
    p->SetCount(-1);
    EXPECT_EQ(5, p->GetCount());
    p->SetCount(1);
    ASSERT_EQ(1, p->GetCount());
    EXPECT_STREQ("a", p->GetParam(0));
    EXPECT_EQ(nullptr, p->GetParam(1));
    p->SetCount(0);
    EXPECT_EQ(0, p->GetCount());
}

TEST_F(ParamTest, ExListIsIndependent) {
    auto p = NewParam();
    p->SetCount(1);
    p->SetParam(0, "P");
    p->SetExCount(2);
    EXPECT_EQ(1, p->GetCount());
    EXPECT_EQ(2, p->GetExCount());
    EXPECT_STREQ("", p->GetExParam(0));
    EXPECT_EQ(TRUE, p->SetExParam(1, "HK"));
    EXPECT_STREQ("HK", p->GetExParam(1));
    EXPECT_EQ(nullptr, p->GetExParam(2));
    EXPECT_EQ(nullptr, p->GetExParam(-1));
    EXPECT_EQ(FALSE, p->SetExParam(2, "x"));
    EXPECT_EQ(TRUE, p->SetExParam(0, nullptr));
    EXPECT_STREQ("", p->GetExParam(0));
    p->SetExCount(-3);
    EXPECT_EQ(2, p->GetExCount());
    p->SetCount(0);
    EXPECT_STREQ("HK", p->GetExParam(1)) << "resizing one list must not touch the other";
}

TEST_F(ParamTest, ListAnswersItsInterfacesOnly) {
    auto p = NewParam();
    void* q = nullptr;
    ASSERT_EQ(S_OK, p->QueryInterface(IID_ITSParam, &q));
    EXPECT_EQ((void*)p.p, q);
    // A successful query adds a reference, which is given back at once so that the count checked
    // at the end is still 1.
    static_cast<ITSParam*>(q)->Release();
    ASSERT_EQ(S_OK, p->QueryInterface(IID_IUnknown, &q));
    static_cast<IUnknown*>(q)->Release();
    EXPECT_EQ(E_NOINTERFACE, p->QueryInterface(IID_ITSParamArray, &q));
    // q still held the pointer from the query before, so null here means the refusal cleared it.
    EXPECT_EQ(nullptr, q);
    EXPECT_EQ(2u, p->AddRef()) << "the export hands out exactly one reference";
    EXPECT_EQ(1u, p->Release());
}

TEST_F(ParamTest, ArraySetCountGivesFreshEmptyItems) {
    auto a = NewArray();
    EXPECT_EQ(0, a->GetCount());
    a->SetCount(3);
    ASSERT_EQ(3, a->GetCount());
    ITSParam* items[3] = {};
    for (int i = 0; i < 3; ++i) {
        // Each successful call adds a reference for the caller. These three are held until the
        // loop at the end of the test releases them.
        ASSERT_EQ(TRUE, a->GetTSParam(i, &items[i])) << i;
        ASSERT_NE(nullptr, items[i]);
        EXPECT_EQ(0, items[i]->GetCount());
        EXPECT_EQ(0, items[i]->GetExCount());
    }
    EXPECT_NE(items[0], items[1]);
    EXPECT_NE(items[1], items[2]);
    EXPECT_NE(items[0], items[2]);

    ITSParam* untouched = reinterpret_cast<ITSParam*>(0x1);
    EXPECT_EQ(FALSE, a->GetTSParam(3, &untouched));
    EXPECT_EQ(FALSE, a->GetTSParam(-1, &untouched));
    // Unlike QueryInterface, a refused GetTSParam leaves the caller's pointer as it was, so
    // callers have to look at the return value.
    EXPECT_EQ(reinterpret_cast<ITSParam*>(0x1), untouched);
    EXPECT_EQ(FALSE, a->GetTSParam(0, nullptr));

    // The same item again; filling it is seen through the array.
    items[1]->SetCount(1);
    items[1]->SetParam(0, "x");
    ITSParam* again = nullptr;
    ASSERT_EQ(TRUE, a->GetTSParam(1, &again));
    EXPECT_EQ(items[1], again);
    EXPECT_STREQ("x", again->GetParam(0));
    again->Release();

    // A new count drops the old items; one still held lives on.
    a->SetCount(2);
    ASSERT_EQ(2, a->GetCount());
    ITSParam* fresh = nullptr;
    ASSERT_EQ(TRUE, a->GetTSParam(1, &fresh));
    // Index 1 existed before and lies within the new count of 2, yet it is a new, empty item.
    // Setting a count replaces the items and does not keep the front, as the list's SetCount does.
    EXPECT_EQ(0, fresh->GetCount());
    fresh->Release();
    EXPECT_STREQ("x", items[1]->GetParam(0));

    a->SetCount(-1);
    EXPECT_EQ(2, a->GetCount());
    a->SetCount(0);
    EXPECT_EQ(0, a->GetCount());
    EXPECT_EQ(FALSE, a->GetTSParam(0, &fresh));
    for (ITSParam* p : items) p->Release();
}

TEST_F(ParamTest, ArrayItemHeldByCallerOutlivesTheArray) {
    ITSParam* item = nullptr;
    {
        auto a = NewArray();
        a->SetCount(1);
        ASSERT_EQ(TRUE, a->GetTSParam(0, &item));
    }
    item->SetCount(1);
    EXPECT_EQ(TRUE, item->SetParam(0, "alive"));
    EXPECT_STREQ("alive", item->GetParam(0));
    // Zero shows that the array gave up its own reference when the inner block ended and that the
    // caller's was the last.
    EXPECT_EQ(0u, item->Release());
}

TEST_F(ParamTest, ArrayItemWhoseCreationFailedIsAnEmptyPlace) {
    auto a = NewArray();
    // Armed after the array exists, so the failure hits its first item and not the array itself.
    QvFailNextComAllocations(1);
    a->SetCount(3);
    // The failed item still takes its place in the count, so the later items keep their indexes.
    // Asking for it is refused like a bad index.
    ASSERT_EQ(3, a->GetCount());
    ITSParam* p = nullptr;
    EXPECT_EQ(FALSE, a->GetTSParam(0, &p));
    EXPECT_EQ(nullptr, p);
    for (int i = 1; i < 3; ++i) {
        ASSERT_EQ(TRUE, a->GetTSParam(i, &p)) << i;
        p->Release();
    }
}

TEST_F(ParamTest, CreationExports) {
    EXPECT_EQ(0, QVPCreateTSParam(nullptr));
    EXPECT_EQ(0, QVPCreateTSParamArray(nullptr));
    EXPECT_TRUE(QZLogCaptured().empty()) << "a null address is refused silently";

    struct Case {
        const char* line;
        int (*create)();
    };
    // The expected text is exact, down to the trailing blank. 8007000E is E_OUTOFMEMORY, the
    // result of the forced allocation failure.
    const Case cases[] = {
        {"QVPCreateTSParam() create CTSParam Fail.  hr=8007000E ",
         [] {
             ITSParam* p = reinterpret_cast<ITSParam*>(0x1);
             int r = QVPCreateTSParam(&p);
             // A failed creation does not clear the caller's pointer; 0 as the return value is the
             // sole sign of it.
             EXPECT_EQ(reinterpret_cast<ITSParam*>(0x1), p);
             return r;
         }},
        {"QVPCreateTSParamArray() create CTSParamArray Fail.  hr=8007000E ",
         [] {
             ITSParamArray* p = reinterpret_cast<ITSParamArray*>(0x1);
             int r = QVPCreateTSParamArray(&p);
             EXPECT_EQ(reinterpret_cast<ITSParamArray*>(0x1), p);
             return r;
         }},
    };
    for (const Case& c : cases) {
        QZLogClearCapture();
        QvFailNextComAllocations(1);
        EXPECT_EQ(0, c.create());
        auto lines = QZLogCaptured();
        ASSERT_EQ(1u, lines.size()) << c.line;
        EXPECT_EQ(CQZLog::Error, lines[0].level);
        EXPECT_EQ(c.line, lines[0].text);
    }
    // Disarms the hook so that no pending failure can reach another test's first allocation.
    QvFailNextComAllocations(0);
}

}  // namespace
