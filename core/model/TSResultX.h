// The cross-market result: the generic result plus the answer's order
// blocks, each marked with its market and holding its own records. Built by
// the cross-market request; no locks, as for the generic result.
#pragma once

#include <vector>

#include "core/model/TSResult.h"

class CTSResultX : public CTSResult {
public:
    CTSResultX();
    void FinalRelease();

    int STDMETHODCALLTYPE GetOrderBlockCount() override;
    void STDMETHODCALLTYPE GetOrderBlockType(int block, int* type) override;
    int STDMETHODCALLTYPE GetOrderBlockRecordCount(int block) override;
    BOOL STDMETHODCALLTYPE GetOrderBlockRecord(int block, int record, ITSResultRecord** out) override;
    void STDMETHODCALLTYPE Clear() override;

    // 1 "S", 2 "F", 3 "HK", else -1 (exact, case-sensitive).
    static int MarketType(const CString& mk);

protected:
    void ParseMore(const CXmlDoc& doc) override;

private:
    struct Block {
        CString id;
        CString mk;
        std::vector<ITSResultRecord*> records;  // one reference each
    };
    bool ValidBlock(int block) const { return block >= 0 && block < (int)m_blocks.size(); }
    void ClearBlocks();

    std::vector<Block*> m_blocks;  // owned, in document order
};
