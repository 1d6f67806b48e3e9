/*
 * Turns the answers of services (3, 1) to (3, 4) into typed record lists. Each Init hands
 * InitRecords the command pair it accepts and the "Holding" name, and the query and the list add a
 * field table and a ParseRecord hook. The table maps fields one to one; the hook does what a table
 * row cannot: flags 8 and 9 of a query record, field 2 and the stock suffix of a list record.
 */
#include "account/ResultPurchase.h"

#include <cstring>


namespace {

// Every field is optional: a missing one reads as an empty text or 0.
const QvRecordField kListFields[] = {
    QV_FIELD_OPT(0, QVP_PURCHASELIST_REC, szStockID, Text),
    QV_FIELD_OPT(1, QVP_PURCHASELIST_REC, szF1, Text),
    QV_FIELD_OPT(3, QVP_PURCHASELIST_REC, dF3, Double),
    QV_FIELD_OPT(4, QVP_PURCHASELIST_REC, dF4, Double),
    QV_FIELD_OPT(5, QVP_PURCHASELIST_REC, nF5, Int),
    QV_FIELD_OPT(6, QVP_PURCHASELIST_REC, nF6, Int),
    QV_FIELD_OPT(7, QVP_PURCHASELIST_REC, nF7, Int),
    QV_FIELD_OPT(8, QVP_PURCHASELIST_REC, anF8[0], Int),
    QV_FIELD_OPT(9, QVP_PURCHASELIST_REC, anF8[1], Int),
    QV_FIELD_OPT(10, QVP_PURCHASELIST_REC, anF8[2], Int),
    QV_FIELD_OPT(11, QVP_PURCHASELIST_REC, anF8[3], Int),
    QV_FIELD_OPT(12, QVP_PURCHASELIST_REC, anF8[4], Int),
    QV_FIELD_OPT(13, QVP_PURCHASELIST_REC, anF8[5], Int),
    QV_FIELD_OPT(14, QVP_PURCHASELIST_REC, szF14, Text),
    QV_FIELD_OPT(15, QVP_PURCHASELIST_REC, nF15, Int),
};

// F8 and F9 are read by the hook: an empty one fails the record.
const QvRecordField kQueryFields[] = {
    QV_FIELD_OPT(0, QVP_PURCHASEQUERY_REC, szF0, Text),
    QV_FIELD_OPT(1, QVP_PURCHASEQUERY_REC, szF1, Text),
    QV_FIELD_OPT(2, QVP_PURCHASEQUERY_REC, szF2, Text),
    QV_FIELD_OPT(3, QVP_PURCHASEQUERY_REC, nF3, Int),
    QV_FIELD_OPT(4, QVP_PURCHASEQUERY_REC, szF4, Text),
    QV_FIELD_OPT(5, QVP_PURCHASEQUERY_REC, szF5, Text),
    QV_FIELD_OPT(6, QVP_PURCHASEQUERY_REC, szF6, Text),
    QV_FIELD_OPT(7, QVP_PURCHASEQUERY_REC, szF7, Text),
    QV_FIELD_OPT(10, QVP_PURCHASEQUERY_REC, dF10, Double),
    QV_FIELD_OPT(11, QVP_PURCHASEQUERY_REC, dF11, Double),
    QV_FIELD_OPT(12, QVP_PURCHASEQUERY_REC, nF12, Int),
    QV_FIELD_OPT(13, QVP_PURCHASEQUERY_REC, nF13, Int),
    QV_FIELD_OPT(14, QVP_PURCHASEQUERY_REC, nF14, Int),
    QV_FIELD_OPT(15, QVP_PURCHASEQUERY_REC, anF15[0], Int),
    QV_FIELD_OPT(16, QVP_PURCHASEQUERY_REC, anF15[1], Int),
    QV_FIELD_OPT(17, QVP_PURCHASEQUERY_REC, anF15[2], Int),
    QV_FIELD_OPT(18, QVP_PURCHASEQUERY_REC, anF15[3], Int),
    QV_FIELD_OPT(19, QVP_PURCHASEQUERY_REC, anF15[4], Int),
    QV_FIELD_OPT(20, QVP_PURCHASEQUERY_REC, anF15[5], Int),
    QV_FIELD_OPT(22, QVP_PURCHASEQUERY_REC, szF22, Text),
    QV_FIELD_OPT(23, QVP_PURCHASEQUERY_REC, nF23, Int),
};

// A "Y" flag; an empty or missing field fails.
bool FlagY(ITSResultRecord* record, int field, BYTE& out) {
    // Only the first character counts, and case matters: "Y" and "Yes" give 1, "N" and "y" give 0.
    // On failure out keeps its former value.
    const char* text = record->GetField(field);
    if (!text || !*text) return false;
    out = text[0] == 'Y' ? 1 : 0;
    return true;
}

}  // namespace

// Both flags have to be present; the chain stops at the first failure, so F9 is not read when F8
// is empty.
BOOL CResultPurchaseQuery::ParseRecord(ITSResultRecord* record, QVP_PURCHASEQUERY_REC& rec) {
    return record && FlagY(record, 8, rec.bF8) && FlagY(record, 9, rec.bF9) ? TRUE : FALSE;
}

// Needs szStockID already filled from field 0 by kListFields, because the suffix is appended to it
// in place.
BOOL CResultPurchaseList::ParseRecord(ITSResultRecord* record, QVP_PURCHASELIST_REC& rec) {
    if (!record) return FALSE;
    const char* market = record->GetField(2);
    // A missing or empty market becomes 0, which takes the ".TE" branch below rather than failing
    // the record.
    rec.cMarket = market ? market[0] : 0;
    // The market suffix, when it fits with its NUL in the 20 bytes.
    size_t len = strlen(rec.szStockID);
    // Four bytes are three characters and the NUL: "2330" with market 'T' has len 4, and bytes 4
    // to 7 complete "2330.TW". At len 16 the NUL lands in byte 19, the last one; a longer ID keeps
    // no suffix.
    if (len <= 16) memcpy(rec.szStockID + len, rec.cMarket == 'O' || rec.cMarket == 'T' ? ".TW" : ".TE", 4);
    return TRUE;
}

BOOL CResultPurchaseQuery::Init(ITSResult* result) {
    return InitRecords(result, kClassName, {3, 1}, "Holding", kQueryFields, QV_ROWS(kQueryFields),
                       &CResultPurchaseQuery::ParseRecord);
}

BOOL CResultPurchaseCancel::Init(ITSResult* result) { return InitRecords(result, kClassName, {3, 2}, "Holding", nullptr, 0); }

BOOL CResultPurchaseOrder::Init(ITSResult* result) { return InitRecords(result, kClassName, {3, 3}, "Holding", nullptr, 0); }

BOOL CResultPurchaseList::Init(ITSResult* result) {
    return InitRecords(result, kClassName, {3, 4}, "Holding", kListFields, QV_ROWS(kListFields),
                       &CResultPurchaseList::ParseRecord);
}
