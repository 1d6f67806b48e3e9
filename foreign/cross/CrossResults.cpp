// CResultXMultiOrder, the answer of a cross-market new-order or cancel
// request read block by block, and its two exports. Each block's items are
// parsed by the form its market and the answer's SubCmd pick: four field
// tables for the stock and foreign-stock items, the futures multi-order item
// parse for the futures ones.
#include <cstring>
#include <memory>
#include <vector>

#include "QVPCrossMarket.h"
#include "QVPForeignResults.h"
#include "QVPFuturesResultRecords.h"
#include "core/model/ServiceFrame.h"
#include "futures/ResultOrderAcks.h"

namespace {

using HKItem = QVP_HK_MULTIORDER_REC;
using TFXItem = QVP_TFX_MULTIORDER_REC;
using OR = QVP_HK_ORDER_REC;

// Shared by the traits, the log helpers and the class itself, so all the lines of this result
// carry one name.
constexpr const char kClassName[] = "CResultXMultiOrder";

// Every field may be missing: it reads as an empty text.
#define F(n, m, c, ...) QV_FIELD_WITH(n, OR, m, c, __VA_ARGS__)

// The head of an item the server took, one table per form.
const QvRecordField kStockNewFields[] = {
    F(3, bFlag, FirstChar, .nonEmpty = true, .arg = '1'),
    F(4, szText1, Text),
    F(5, nDate, Date),
    F(6, szText2, Text),
    F(7, nValue, Int),
    F(11, nValue2, Int),
};
// The new-order table without field 11. That field lies beyond the status and texts in F8 to F10,
// which is why the numbers in the table above jump from 7 to 11.
const QvRecordField kStockCancelFields[] = {
    F(3, bFlag, FirstChar, .nonEmpty = true, .arg = '1'),
    F(4, szText1, Text),
    F(5, nDate, Date),
    F(6, szText2, Text),
    F(7, nValue, Int),
};
// Order differs from the stock tables: the second text is field 5 and the date field 6. The date
// is read as a plain number, not by the Date conversion, and bFlag is declared without nonEmpty.
const QvRecordField kForeignNewFields[] = {
    F(3, bFlag, FirstChar, .arg = '1'),
    F(4, szText1, Text),
    F(5, szText2, Text),
    F(6, nDate, Int),
    F(7, nValue, Int),
};
// Back to the stock order, date in 5 and text in 6, but with the date still a plain number. Field
// 8 is an ordinary text here, which works only because the foreign-stock forms don't take F8 as
// the status.
const QvRecordField kForeignCancelFields[] = {
    F(3, bFlag, FirstChar, .nonEmpty = true, .arg = '1'),
    F(4, szText1, Text),
    F(5, nDate, Int),
    F(6, szText2, Text),
    F(7, nValue, Int),
    F(8, szText3, Text),
};
#undef F

// The form is a template argument because the traits hold a bare function pointer with no room for
// extra data. Each form thus gets its own function of the same signature. The out pointer is cast
// unchecked, so it must point to an HKItem.
template <const QvOrderItemForm& Form>
BOOL ParseItem(const void*, ITSResultRecord* record, void* out) {
    if (!record || !out) return FALSE;
    HKItem& item = *static_cast<HKItem*>(out);
    return QvParseOrderItem(record, Form, &item.order, item.nStatus, item.strErrCode, item.strErrMsg);
}

// The counterpart for futures, where out must point to a TFXItem.
BOOL ParseFuturesItem(const void*, ITSResultRecord* record, void* out) {
    if (!record || !out) return FALSE;
    return ParseTFXMultiOrderItem(record, *static_cast<TFXItem*>(out));
}

// The stock forms take F8 as the item's status, with F9 and F10 as its texts.
const QvOrderItemForm kStockNew = {kStockNewFields, QV_ROWS(kStockNewFields), true};
const QvOrderItemForm kStockCancel = {kStockCancelFields, QV_ROWS(kStockCancelFields), true};
// The false marks the forms without a status in F8; it must stay so for the cancel form below,
// whose table reads that field as szText3.
const QvOrderItemForm kForeignNew = {kForeignNewFields, QV_ROWS(kForeignNewFields), false};
const QvOrderItemForm kForeignCancel = {kForeignCancelFields, QV_ROWS(kForeignCancelFields), false};

// Both exports accept all four pairs: new orders and cancels of either channel. The query
// sub-commands 5 and 6 aren't among them.
const QvCmdPair kPairs[] = {{6, 1}, {6, 2}, {6, 3}, {6, 4}};

// Fills in what the forms have in common, leaving only the record name used in log lines and the
// parse function to vary.
constexpr QvResultTraits Form(const char* createText, BOOL (*parse)(const void*, ITSResultRecord*, void*)) {
    return QvResultTraits{.className = kClassName,
                          .pairs = kPairs,
                          .pairCount = QV_ROWS(kPairs),
                          .kind = QvPayload::Items,
                          .createText = createText,
                          .parse = parse};
}

// Serves only the check of the whole answer, before any block is read, so it needs no parse
// function.
const QvResultTraits kCheck = Form("Order", nullptr);
const QvResultTraits kStockNewForm = Form("Order", ParseItem<kStockNew>);
const QvResultTraits kStockCancelForm = Form("Order", ParseItem<kStockCancel>);
const QvResultTraits kForeignNewForm = Form("Order", ParseItem<kForeignNew>);
const QvResultTraits kForeignCancelForm = Form("Order", ParseItem<kForeignCancel>);
// Init compares against this object's address to choose the futures item type. A second futures
// form would need that test extended, or its items would be created as HKItem.
const QvResultTraits kFuturesForm = Form("TFXOrder", ParseFuturesItem);

enum Market { kStockMarket = 1, kFuturesMarket = 2, kForeignMarket = 3 };

// The form of an item by the block's market and the answer's SubCmd: a
// foreign-stock block of a stock-channel answer takes the foreign-stock
// cancel form.
struct FormRow {
    int market;
    int subCmd;
    const QvResultTraits* form;
};
// Covers each of the three markets with each of the four sub-commands. The new-order forms apply
// only to a block on its own channel, stock with 1 and foreign stock with 3. A stock block in an
// answer with SubCmd 3, for example, is read by the stock cancel form. Futures blocks use one form
// throughout.
const FormRow kForms[] = {
    {kStockMarket, 1, &kStockNewForm},     {kStockMarket, 2, &kStockCancelForm},
    {kStockMarket, 3, &kStockCancelForm},  {kStockMarket, 4, &kStockCancelForm},
    {kForeignMarket, 3, &kForeignNewForm}, {kForeignMarket, 1, &kForeignCancelForm},
    {kForeignMarket, 2, &kForeignCancelForm}, {kForeignMarket, 4, &kForeignCancelForm},
    {kFuturesMarket, 1, &kFuturesForm},    {kFuturesMarket, 2, &kFuturesForm},
    {kFuturesMarket, 3, &kFuturesForm},    {kFuturesMarket, 4, &kFuturesForm},
};

// A market outside the table, such as the initial -1 of a block, gives null, and Init then adds no
// items for that block.
const QvResultTraits* PickForm(int market, int subCmd) {
    for (const FormRow& row : kForms)
        if (row.market == market && row.subCmd == subCmd) return row.form;
    return nullptr;
}

void BlockLine(const char* tail, int block, int record) {
    CString line;
    line.Format("::Init() %s [%d][%d]", tail, block, record);
    QvLogClassLine(kClassName, line);
}

// One block of the answer: its market and its items, of the market's kind.
struct XOrderBlock {
    // Matches no market, so a block whose type was not filled in gets no form and no items.
    int nType = -1;
    // Items are allocated one by one because GetBlock hands out their addresses; growing the
    // vector moves only the owning pointers.
    std::vector<std::unique_ptr<HKItem>> orders;      // markets 1 and 3
    std::vector<std::unique_ptr<TFXItem>> tfxOrders;  // market 2
};

// Parses one answer record into a new item of the block; a failure costs
// this item only, with its line.
template <class Item>
void AddItem(const QvResultTraits& form, const void* self, ITSResultRecord* record,
             std::vector<std::unique_ptr<Item>>& items, int block, int index) {
    // Owned from the start, so each early return below frees the item.
    std::unique_ptr<Item> item(QvNewResultRecord<Item>());
    if (!item) {
        CString tail;
        tail.Format("::Init() create %s fail.", form.createText);
        QvLogClassLine(kClassName, tail);
        return;
    }
    // The parse function receives the item as an untyped pointer. Item must therefore be the type
    // the form expects, which the branch in Init ensures.
    if (!QvResultParse(form, self, record, item.get(), nullptr)) {
        BlockLine("ParseRecord fail.", block, index);
        return;
    }
    // Only parsed items are stored and no gap is left for a failed one. If record 1 of 0, 1 and 2
    // fails, record 2 becomes item 1, so item indexes can differ from the record indexes in the
    // log.
    items.push_back(std::move(item));
}

class CResultXMultiOrder : public CComObjectRootEx<CComMultiThreadModel>, public ITSResultXMultiOrder {
public:
    BEGIN_COM_MAP(CResultXMultiOrder)
    COM_INTERFACE_ENTRY(ITSResultXMultiOrder)
    END_COM_MAP()
    static constexpr const char* kClassName = ::kClassName;

    // Reads the whole answer up front, block by block and record by record; the getters then work
    // on the stored items alone.
    BOOL Init(ITSResult* result) {
        // Comes before FreeRecords, so an answer that is refused leaves the blocks of an earlier
        // Init in place.
        if (!QvResultCheck(kCheck, result)) return FALSE;
        FreeRecords();
        int cmd = 0, sub = 0;
        // One sub-command holds for the whole answer, while the market is read for each block;
        // PickForm needs both.
        result->GetCmd(&cmd, &sub);
        const int blocks = result->GetOrderBlockCount();
        for (int b = 0; b < blocks; ++b) {
            auto block = std::make_unique<XOrderBlock>();
            result->GetOrderBlockType(b, &block->nType);
            const QvResultTraits* form = PickForm(block->nType, sub);
            const int records = result->GetOrderBlockRecordCount(b);
            for (int r = 0; r < records; ++r) {
                ITSResultRecord* record = nullptr;
                // Either sign of failure skips the record. A pointer that was set despite a failed
                // call is still released before moving on.
                if (!result->GetOrderBlockRecord(b, r, &record) || !record) {
                    if (record) record->Release();
                    BlockLine("GetRecord fail.", b, r);
                    continue;
                }
                // The branch picks the item type and the vector together. With no form the record
                // is just released, without a log line.
                if (form == &kFuturesForm)
                    AddItem(*form, this, record, block->tfxOrders, b, r);
                else if (form)
                    AddItem(*form, this, record, block->orders, b, r);
                record->Release();
            }
            // The block is stored even when it has no items or an unknown type, so block indexes
            // stay those of the answer.
            m_blocks.push_back(std::move(block));
        }
        // Lost items don't fail the call, so TRUE can come with fewer items than records, or with
        // no blocks at all.
        return TRUE;
    }
    void FreeRecords() { m_blocks.clear(); }
    // Called by ATL when the last reference goes. From then on, item pointers taken from GetBlock
    // and texts from the error getters are dangling.
    void FinalRelease() { FreeRecords(); }

    int STDMETHODCALLTYPE GetBlockCount() override { return (int)m_blocks.size(); }

    // Appends to the caller's array without emptying it first. The pointers remain owned by this
    // object, and the caller must use *pType to know whether they are stock or futures items.
    void STDMETHODCALLTYPE GetBlock(CPtrArray* pItems, int* pType, int nBlock) override {
        if (!pItems || !pType) return;
        const XOrderBlock* block = BlockAt(nBlock);
        // An index out of range gives type -1 and leaves the array as it was.
        if (!block) {
            *pType = -1;
            return;
        }
        *pType = block->nType;
        // At most one of the two vectors has items, as Init fills a block by a single form, so the
        // two loops don't mix kinds.
        for (const auto& item : block->orders)
            if (pItems->Add(item.get()) < 0) return;
        for (const auto& item : block->tfxOrders)
            if (pItems->Add(item.get()) < 0) return;
    }

    // Returns the stored status unchanged. A 0 can also mean that there is no such item, so it
    // can't be told from a refused order by this call alone.
    int STDMETHODCALLTYPE IsOK(int nBlock, int nOrder) override {
        Item item;
        return ItemAt(nBlock, nOrder, item) ? item.status : 0;
    }
    // Gives a text only for an existing item with status 0, and null otherwise. The pointer leads
    // into the item's own CString, so the caller must not free it and must copy it to keep it past
    // this object or another Init.
    const char* STDMETHODCALLTYPE GetErrCode(int nBlock, int nOrder) override {
        Item item;
        return ItemAt(nBlock, nOrder, item) && item.status == 0 ? (const char*)*item.code : nullptr;
    }
    const char* STDMETHODCALLTYPE GetErrMsg(int nBlock, int nOrder) override {
        Item item;
        return ItemAt(nBlock, nOrder, item) && item.status == 0 ? (const char*)*item.msg : nullptr;
    }

private:
    // What the getters read of an item of either kind.
    struct Item {
        // The defaults are not read after a failed lookup: the getters test ItemAt first, so the
        // null text pointers are never dereferenced.
        int status = 0;
        const CString* code = nullptr;
        const CString* msg = nullptr;
    };

    const XOrderBlock* BlockAt(int index) const {
        return index >= 0 && index < (int)m_blocks.size() ? m_blocks[(size_t)index].get() : nullptr;
    }
    // Works for both item kinds because they name these three fields alike. It stores the
    // addresses of the texts, not copies, which is what lets the getters return pointers that
    // outlive the local Item.
    template <class T>
    static bool View(const std::vector<std::unique_ptr<T>>& items, int index, Item& out) {
        if (index < 0 || index >= (int)items.size()) return false;
        const T& item = *items[(size_t)index];
        out = {item.nStatus, &item.strErrCode, &item.strErrMsg};
        return true;
    }
    // The block's type decides which vector is searched, in line with how Init filled it. An
    // unknown type is treated like a missing item.
    bool ItemAt(int nBlock, int nOrder, Item& out) const {
        const XOrderBlock* block = BlockAt(nBlock);
        if (!block) return false;
        switch (block->nType) {
        case kStockMarket:
        case kForeignMarket:
            return View(block->orders, nOrder, out);
        case kFuturesMarket:
            return View(block->tfxOrders, nOrder, out);
        default:
            return false;
        }
    }

    std::vector<std::unique_ptr<XOrderBlock>> m_blocks;  // in the answer's order
};

}  // namespace

// The two exports build the same class and differ only in the name passed on. Which item form
// applies comes from the answer's SubCmd, not from the export that was called.
int QVPResult_MIXMultiOrder(ITSResult* pResult, ITSResultXMultiOrder** ppResult) {
    return QvRunResultExport<CResultXMultiOrder, ITSResultXMultiOrder>("QVPResult_MIXMultiOrder", pResult, ppResult);
}
int QVPResult_MIXDelMultiOrder(ITSResult* pResult, ITSResultXMultiOrder** ppResult) {
    return QvRunResultExport<CResultXMultiOrder, ITSResultXMultiOrder>("QVPResult_MIXDelMultiOrder", pResult,
                                                                        ppResult);
}
