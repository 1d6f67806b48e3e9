// The contact-person result (2, 51): a list of four-text records.
#pragma once

#include "QVPStockResults.h"
#include "stock/Result2Lists.h"

extern const QvResultTraits kResultContactPersonTraits;

using CResultContactPerson =
    CResultListOf<ITSResultContactPerson, QVP_CONTACTPERSON_REC, kResultContactPersonTraits>;
