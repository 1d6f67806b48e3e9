#include "core/model/XmlEscape.h"

void XmlEscape(CString& text) {
    if (text.FindOneOf("&<>\"'") < 0) return;
    // "&" first, so the entities put in below are not escaped again.
    text.Replace("&", "&amp;");
    text.Replace(">", "&gt;");
    text.Replace("<", "&lt;");
    text.Replace("\"", "&quot;");
    text.Replace("'", "&apos;");
}
