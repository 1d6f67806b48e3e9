// The texts of price pairs and number pairs that travel as request
// parameters, their readers, and a few small field texts.
#pragma once

#include "QVPPairItems.h"
#include "platform/afx/afx.h"

// Mode 0: "%d|%.2f", mode 1: "%d|%.3f", joined by ";" when both are in use;
// any other mode, or neither item in use, gives the empty text.
CString FormatPricePair(PricePairItem first, PricePairItem second, int mode);
// "%d|%d", or the empty text when the item is not in use.
CString FormatIntPair(IntPairItem item);
// One or two ";" pieces of "n|price"; any other count leaves both unused.
PricePairBlock ParsePricePairs(CString text);
// Exactly two "|" pieces give a used item; anything else an unused one.
IntPairItem ParseIntPair(CString text);
// "hh:mm:ss" -> hhmmss; any other count of ":" pieces gives 0.
long ParseColonField(CString text);
// A digit or ASCII letter as itself, any other byte as its signed value.
CString FormatCharOrNumber(char c);
// One character: itself; otherwise the low byte of the text's number.
char ParseCharOrNumber(CString text);
