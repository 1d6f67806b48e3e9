// Splitting delimited texts. Empty pieces are skipped, so neighbouring
// separators and separators at either end produce nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/afx/afx.h"

// Empties pieces, then appends every non-empty run between separators.
void SplitString(const CString& text, std::vector<CString>& pieces, char separator);
// The same walk; each non-empty piece read as atoi does and appended.
void SplitNumbers(const CString& text, std::vector<uint32_t>& numbers, char separator);
