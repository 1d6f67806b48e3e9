/*
 * Builds the order blocks of a cross-market answer on top of the generic result and hands them out
 * by index. Parsing fills m_blocks, and the getters read it through ValidBlock, so a bad block
 * index gives -1 or FALSE. The list owns its blocks, and each block owns one reference to every
 * record in it. Both Clear and FinalRelease drop them through ClearBlocks.
 */
#include "core/model/TSResultX.h"

#include <memory>

CTSResultX::CTSResultX() = default;

void CTSResultX::FinalRelease() {
    ClearBlocks();
    CTSResult::FinalRelease();
}

int CTSResultX::MarketType(const CString& mk) {
    if (mk.Compare("S") == 0) return 1;
    if (mk.Compare("F") == 0) return 2;
    if (mk.Compare("HK") == 0) return 3;
    return -1;
}

void CTSResultX::ClearBlocks() {
    for (Block* b : m_blocks) {
        for (ITSResultRecord* r : b->records)
            if (r) r->Release();
        delete b;
    }
    m_blocks.clear();
}

void CTSResultX::Clear() {
    CTSResult::Clear();
    ClearBlocks();
}

int CTSResultX::GetOrderBlockCount() { return (int)m_blocks.size(); }

void CTSResultX::GetOrderBlockType(int block, int* type) {
    if (!type) return;
    *type = ValidBlock(block) ? MarketType(m_blocks[block]->mk) : -1;
}

int CTSResultX::GetOrderBlockRecordCount(int block) {
    return ValidBlock(block) ? (int)m_blocks[block]->records.size() : -1;
}

// A bad block index leaves *out untouched, while a bad record index sets it to NULL. On success
// the caller gets a reference of its own and must release it.
BOOL CTSResultX::GetOrderBlockRecord(int block, int record, ITSResultRecord** out) {
    if (!ValidBlock(block) || !out) return FALSE;
    *out = nullptr;
    const std::vector<ITSResultRecord*>& records = m_blocks[block]->records;
    if (record < 0 || record >= (int)records.size() || !records[record]) return FALSE;
    records[record]->AddRef();
    *out = records[record];
    return TRUE;
}

// Runs inside the generic Init, which empties the whole result if this throws.
void CTSResultX::ParseMore(const CXmlDoc& doc) {
    QvXmlNode blocks = doc.m_pRoot.SelectSingleNode("/Result/Data/OrderBlocks");
    // An answer without order blocks is valid and leaves the count at 0.
    if (!blocks) return;
    for (QvXmlNode element = blocks.FirstChildElement("OrderBlock"); element;
         element = element.NextSiblingElement("OrderBlock")) {
        const char* id = element.GetAttribute("id");
        const char* mk = element.GetAttribute("mk");
        // A block without its marks ends the reading: the ones after it
        // cannot be matched to the request's blocks any more.
        if (!id || !mk) break;
        auto block = std::make_unique<Block>();
        block->id = id;
        block->mk = mk;
        for (QvXmlNode rec = element.FirstChildElement("Record"); rec; rec = rec.NextSiblingElement("Record")) {
            ITSResultRecord* r = NewRecord(rec, "CTSResultX::ParseRecords() Create record fail.");
            // A record that cannot be made is skipped, so later records move down one index.
            if (!r) continue;
            try {
                block->records.push_back(r);
            } catch (...) {
                // The list holds raw pointers, so deleting the block would not release its
                // records; r is not in the list yet and goes separately.
                r->Release();
                for (ITSResultRecord* x : block->records) x->Release();
                throw;
            }
        }
        try {
            m_blocks.push_back(block.get());
        } catch (...) {
            for (ITSResultRecord* x : block->records) x->Release();
            throw;
        }
        // Ownership passes only once m_blocks holds the pointer; until then the unique_ptr frees
        // the block on a throw.
        block.release();
    }
}
