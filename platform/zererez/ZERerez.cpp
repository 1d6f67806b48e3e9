/*
 * Converts symbol IDs between two text forms by a linear scan of one in-memory table. Both lookups
 * scan under a shared lock and copy the match out before releasing it, so the row cannot be
 * swapped away in mid-copy. Replacing or resetting the table builds the new rows first and takes
 * the lock exclusively just for the swap.
 */
#include "platform/zererez/ZERerez.h"

#include <cstring>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <vector>

namespace {

struct Row {
    int market;
    std::string zr;
    std::string trade;
};

const VXIDEntry kDefaultTable[] = {
    {1, "2330.TW", "2330"},
    {1, "2317.TW", "2317"},
    {1, "0050.TW", "0050"},
    {1, "2881.TW", "2881"},
    {2, "2330.TWS", "2330"},
    {2, "2317.TWS", "2317"},
    {3, "TXF202401.TF", "TXFA4"},
    {3, "MXF202401.TF", "MXFA4"},
    {3, "TXO17000A4.TF", "TXO17000A4"},
    {3, "TXO17000M4.TF", "TXO17000M4"},
    {-1, "00700.HK", "HK00700"},
    {-1, "AAPL.US", "US.AAPL"},
};

std::shared_mutex g_lock;

std::vector<Row> MakeRows(const VXIDEntry* entries, int count) {
    std::vector<Row> rows;
    rows.reserve(count);
    for (int i = 0; i < count; ++i) rows.push_back({entries[i].market, entries[i].zrID, entries[i].tradeID});
    return rows;
}

// Built on the first call. Initialisation of a local static is thread-safe, so two readers
// arriving together under the shared lock still get one table.
std::vector<Row>& Table() {
    static std::vector<Row> table = MakeRows(kDefaultTable, (int)(sizeof kDefaultTable / sizeof kDefaultTable[0]));
    return table;
}

bool ValidText(const char* s) {
    if (!s || !*s) return false;
    // strnlen looks at no more than 20 bytes: 19 characters pass, 20 or more give 20 and are
    // refused.
    return strnlen(s, VX_ID_BUFFER) < VX_ID_BUFFER;
}

bool ValidMarket(int m) { return m == -1 || m == 1 || m == 2 || m == 3; }

void WriteOut(const std::string& s, char* out) {
    // Rows are at most 19 characters: the NUL still fits in the 20 bytes.
    memcpy(out, s.c_str(), s.size() + 1);
}

}  // namespace

extern "C" int VXGetTradeID(const char* zrID, char* out) {
    if (!zrID || !out) return 0;
    std::shared_lock<std::shared_mutex> lock(g_lock);
    for (const Row& r : Table()) {
        if (r.zr == zrID) {
            WriteOut(r.trade, out);
            return 1;
        }
    }
    return 0;
}

extern "C" int VXGetZRID(int market, const char* tradeID, char* out) {
    if (!tradeID || !out) return 0;
    std::shared_lock<std::shared_mutex> lock(g_lock);
    for (const Row& r : Table()) {
        // The market settles which row wins: in the default table 2330 gives 2330.TW for market 1
        // and 2330.TWS for market 2.
        if (r.market == market && r.trade == tradeID) {
            WriteOut(r.zr, out);
            return 1;
        }
    }
    return 0;
}

extern "C" int VXSetIDTable(const VXIDEntry* entries, int count) {
    // A count of 0 is accepted even with null entries and leaves an empty table.
    if (count < 0 || (count > 0 && !entries)) return 0;
    for (int i = 0; i < count; ++i) {
        if (!ValidMarket(entries[i].market) || !ValidText(entries[i].zrID) || !ValidText(entries[i].tradeID))
            return 0;
    }
    std::vector<Row> rows = MakeRows(entries, count);
    std::unique_lock<std::shared_mutex> lock(g_lock);
    // rows was declared before the lock, so the old table it now holds is freed after the lock is
    // released.
    Table().swap(rows);
    return 1;
}

extern "C" void VXResetIDTable(void) {
    std::vector<Row> rows = MakeRows(kDefaultTable, (int)(sizeof kDefaultTable / sizeof kDefaultTable[0]));
    std::unique_lock<std::shared_mutex> lock(g_lock);
    Table().swap(rows);
}
