/*
 * Runs CheckOrder on a good order altered by a function per case, and checks both the returned
 * value and the log it wrote. Each pass builds a fresh order, applies the change, empties the
 * captured log, calls the check and reads back the lines that start with its name. Without the
 * emptying, lines of earlier cases would be counted again.
 */
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "core/model/Validators.h"
#include "tests/validators/LogCapture.h"

namespace {

// The baseline has to pass by itself, or a refused case would not show that its change was the
// cause. Zeroing first gives the fields not set here a known value.
QVP_NEWORDER_INFO GoodOrder() {
    QVP_NEWORDER_INFO o;
    memset(&o, 0, sizeof o);
    o.nDate = 20240105;
    o.TT = 0;
    strcpy(o.szStockID, "2330.TW");
    o.BS = 1;
    o.OT = 0;
    o.PT = 0;
    o.dPrice = 580.5;
    o.nQty = 1000;
    strcpy(o.szTradeID, "9A95-0012345");
    return o;
}

struct OrderCase {
    const char* name;
    std::function<void(QVP_NEWORDER_INFO&)> change;
    BOOL expected;
    // The full expected sequence: level, text, order and number of lines must all agree.
    LogLines lines;
};

const char* kStart = "CheckOrder Start.";
// An accepted order logs this line last; a refused one leaves it out.
const char* kEnd = "CheckOrder End.";

TEST(CheckOrder, AcceptsAndRefusesWithItsLines) {
    // A bad date is logged but does not stop the check, so the case with date 20241301 and TT 3
    // expects both lines. The price tests depend on other fields: -1.5 is refused with TT 0 but
    // passes with TT 2, and 0 is refused with PT 0 but passes with PT 1.
    const OrderCase cases[] = {
        {"good", [](QVP_NEWORDER_INFO&) {}, TRUE, {{64, kStart}, {64, kEnd}}},
        {"date 0 only logs", [](QVP_NEWORDER_INFO& o) { o.nDate = 0; }, TRUE,
         {{64, kStart}, {8, "CheckOrder pInfo->nDate: 0."}, {64, kEnd}}},
        {"bad date and bad TT", [](QVP_NEWORDER_INFO& o) { o.nDate = 20241301; o.TT = 3; }, FALSE,
         {{64, kStart}, {8, "CheckOrder pInfo->nDate: 20241301."}, {8, "CheckOrder pInfo->TT: 3."}}},
        {"TT 12", [](QVP_NEWORDER_INFO& o) { o.TT = 12; }, TRUE, {{64, kStart}, {64, kEnd}}},
        {"TT 4", [](QVP_NEWORDER_INFO& o) { o.TT = 4; }, FALSE, {{64, kStart}, {8, "CheckOrder pInfo->TT: 4."}}},
        {"TT -1", [](QVP_NEWORDER_INFO& o) { o.TT = -1; }, FALSE, {{64, kStart}, {8, "CheckOrder pInfo->TT: -1."}}},
        {"empty symbol", [](QVP_NEWORDER_INFO& o) { o.szStockID[0] = 0; }, FALSE,
         {{64, kStart}, {8, "CheckOrder pInfo->szStockID: ."}}},
        {"BS 0", [](QVP_NEWORDER_INFO& o) { o.BS = 0; }, FALSE, {{64, kStart}, {8, "CheckOrder pInfo->BS: 0."}}},
        {"BS 3", [](QVP_NEWORDER_INFO& o) { o.BS = 3; }, FALSE, {{64, kStart}, {8, "CheckOrder pInfo->BS: 3."}}},
        {"OT 16", [](QVP_NEWORDER_INFO& o) { o.OT = 16; }, TRUE, {{64, kStart}, {64, kEnd}}},
        {"OT 17", [](QVP_NEWORDER_INFO& o) { o.OT = 17; }, FALSE, {{64, kStart}, {8, "CheckOrder pInfo->OT: 17."}}},
        {"OT -1", [](QVP_NEWORDER_INFO& o) { o.OT = -1; }, FALSE, {{64, kStart}, {8, "CheckOrder pInfo->OT: -1."}}},
        {"PT 4", [](QVP_NEWORDER_INFO& o) { o.PT = 4; }, TRUE, {{64, kStart}, {64, kEnd}}},
        {"PT 5", [](QVP_NEWORDER_INFO& o) { o.PT = 5; }, FALSE, {{64, kStart}, {8, "CheckOrder pInfo->PT: 5."}}},
        {"qty 0", [](QVP_NEWORDER_INFO& o) { o.nQty = 0; }, FALSE, {{64, kStart}, {8, "CheckOrder pInfo->nQty: 0."}}},
        {"negative price", [](QVP_NEWORDER_INFO& o) { o.dPrice = -1.5; }, FALSE,
         {{64, kStart}, {8, "CheckOrder pInfo->dPrice1: -1.500000."}}},
        {"TT 2 skips the price tests", [](QVP_NEWORDER_INFO& o) { o.TT = 2; o.dPrice = -1.5; }, TRUE,
         {{64, kStart}, {64, kEnd}}},
        {"zero price with PT 0", [](QVP_NEWORDER_INFO& o) { o.dPrice = 0; }, FALSE,
         {{64, kStart}, {8, "CheckOrder pInfo->dPrice2: 0.000000."}}},
        {"zero price with PT 1", [](QVP_NEWORDER_INFO& o) { o.dPrice = 0; o.PT = 1; }, TRUE,
         {{64, kStart}, {64, kEnd}}},
        {"empty trade ID", [](QVP_NEWORDER_INFO& o) { o.szTradeID[0] = 0; }, FALSE,
         {{64, kStart}, {8, "CheckOrder pInfo->szTradeID: ."}}},
        {"fields filled to their width", [](QVP_NEWORDER_INFO& o) {
             // No NUL remains in either field, so the check has to take the field's width as the
             // end of the text.
             memset(o.szStockID, 'S', sizeof o.szStockID);
             memset(o.szTradeID, 'T', sizeof o.szTradeID);
         }, TRUE, {{64, kStart}, {64, kEnd}}},
    };
    for (const OrderCase& c : cases) {
        QVP_NEWORDER_INFO o = GoodOrder();
        c.change(o);
        QZLogClearCapture();
        EXPECT_EQ(CheckOrder(&o), c.expected) << c.name;
        EXPECT_EQ(CapturedLines("CheckOrder"), c.lines) << c.name;
    }
}

}  // namespace
