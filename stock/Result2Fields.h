// Row shorthands for the field tables of the stock list results. Every field
// is optional: a missing one reads as an empty text (0 as a number).
#pragma once

#include <cstddef>

#include "core/model/CodeMaps.h"
#include "core/model/ServiceFrame.h"

#define QV2_INT(n, R, f) QV_FIELD_OPT(n, R, f, Int)
#define QV2_DBL(n, R, f) QV_FIELD_OPT(n, R, f, Double)
#define QV2_TEXT(n, R, f) QV_FIELD_OPT(n, R, f, Text)
#define QV2_FLAG(n, R, f) QV_FIELD_OPT(n, R, f, ExactY)
#define QV2_DATE(n, R, f) QV_FIELD_OPT(n, R, f, Date)
// The trade type: the host's code of the server's.
#define QV2_TT(n, R) QV_FIELD_WITH(n, R, nTT, Map, .map = MapOrderCondBack)
// The symbol, converted by the trade type read before it; empty fails.
#define QV2_SYMBOL_BY_TT(n, R) \
    QV_FIELD_WITH(n, R, szStockID, SymbolByTT, .nonEmpty = true, .arg = (int)offsetof(R, nTT))
// The symbol, converted as a stock of the first market; empty fails.
#define QV2_SYMBOL(n, R) QV_FIELD_WITH(n, R, szStockID, SymbolStock, .nonEmpty = true)

// Info rows: the attribute of the row element.
#define QV2_XINT(name, R, f) QV_XATTR(name, R, f, LeadInt)
#define QV2_XDBL(name, R, f) QV_XATTR(name, R, f, Double)
#define QV2_XTEXT(name, R, f) QV_XATTR(name, R, f, Text)
#define QV2_XFLAG(name, R, f) QV_XATTR(name, R, f, ExactY)
#define QV2_XSYMBOL(name, R) QV_XATTR_REQUIRED(name, R, szStockID, SymbolStock)

// The one command pair of a class.
#define QV2_PAIR(name, sub) const QvCmdPair name[] = {{2, (sub)}}
// A failed fetch ends Init, its line without the index.
#define QV2_STOP_ON_FETCH .stopOnGetRecord = true, .getRecordIndexed = false
