// Escaping of texts written into XML.
#pragma once

#include "platform/afx/afx.h"

// Replaces & < > " ' by their entities, in place. Byte-wise: no trail byte of
// a multi-byte character (UTF-8 or the double-byte code pages) is one of them.
void XmlEscape(CString& text);
