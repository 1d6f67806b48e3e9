/*
 * Converts price pairs, integer pairs and single fields to and from short separated texts. The
 * writers output only items whose bUse is set. The readers split the text, let the number of
 * pieces decide what is filled, and start from zeroed items so that whatever is not filled stays
 * unused.
 */
#include "core/model/PairTexts.h"

#include <vector>

#include "core/model/TextSplit.h"
#include "platform/time/qvtime.h"

namespace {

CString PriceItemText(const PricePairItem& item, const char* format) {
    CString s;
    s.Format(format, item.nValue, item.dValue);
    return s;
}

// A piece without its "|" part reads as that part being 0; the item is in
// use all the same, since the piece was there.
PricePairItem ParsePriceItem(const CString& piece) {
    PricePairItem item = {};
    std::vector<CString> parts;
    SplitString(piece, parts, '|');
    // Parts after the second are ignored.
    if (parts.size() >= 1) item.nValue = QvAtoi(parts[0]);
    if (parts.size() >= 2) item.dValue = QvStrToD(parts[1], nullptr);
    item.bUse = 1;
    return item;
}

bool IsAsciiAlnum(char c) {
    // Explicit ranges keep the result independent of the locale and of whether char is signed.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

}  // namespace

CString FormatPricePair(PricePairItem first, PricePairItem second, int mode) {
    const char* format;
    if (mode == 0) {
        format = "%d|%.2f";
    } else if (mode == 1) {
        format = "%d|%.3f";
    } else {
        return CString();
    }
    CString out;
    if (first.bUse) out = PriceItemText(first, format);
    if (second.bUse) {
        // A second item on its own gets no ";", so ParsePricePairs reads it back as the first.
        if (!out.IsEmpty()) out += ";";
        out += PriceItemText(second, format);
    }
    return out;
}

CString FormatIntPair(IntPairItem item) {
    CString out;
    if (item.bUse) out.Format("%d|%d", item.nValue1, item.nValue2);
    return out;
}

PricePairBlock ParsePricePairs(CString text) {
    PricePairBlock block = {};
    std::vector<CString> pieces;
    SplitString(text, pieces, ';');
    if (pieces.size() == 2) {
        block.first = ParsePriceItem(pieces[0]);
        block.second = ParsePriceItem(pieces[1]);
    } else if (pieces.size() == 1) {
        block.first = ParsePriceItem(pieces[0]);
    }
    return block;
}

IntPairItem ParseIntPair(CString text) {
    IntPairItem item = {};
    std::vector<CString> pieces;
    SplitString(text, pieces, '|');
    if (pieces.size() == 2) {
        item.nValue1 = QvAtoi(pieces[0]);
        item.nValue2 = QvAtoi(pieces[1]);
        item.bUse = 1;
    }
    return item;
}

long ParseColonField(CString text) {
    std::vector<CString> pieces;
    SplitString(text, pieces, ':');
    if (pieces.size() != 3) return 0;
    CString joined = pieces[0] + pieces[1] + pieces[2];
    // Base 10 is explicit because of leading zeros: "09:05:30" joins to "090530" and gives 90530.
    return QvStrToL(joined, nullptr, 10);
}

CString FormatCharOrNumber(char c) {
    CString out;
    if (IsAsciiAlnum(c)) {
        out.Format("%c", c);
    } else {
        // The cast fixes the sign on every platform: byte 0xFF gives "-1", a space "32".
        out.Format("%d", (int)(signed char)c);
    }
    return out;
}

char ParseCharOrNumber(CString text) {
    text.Trim();
    // A single digit stays a character: "5" gives '5', not the value 5.
    if (text.GetLength() == 1) return text.GetAt(0);
    // The mask undoes the signed form: "-1" becomes 255, byte 0xFF again.
    return (char)(unsigned char)(QvAtoi(text) & 0xFF);
}
