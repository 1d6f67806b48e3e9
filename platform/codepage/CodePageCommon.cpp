// The page facts and lead-byte calls alike over our tables and the OS's.
#include "platform/codepage/CodePageImpl.h"
#include "platform/codepage/codepage.h"

namespace qvcp {

// The pages we know the lead bytes of; any other page could be split by a
// capped copy, so it is refused as the ANSI page.
bool KnownPage(UINT cp) {
    switch (cp) {
        case CP_UTF8:
        case 932:
        case 936:
        case 949:
        case 950:
        case 874:
        case 1250:
        case 1251:
        case 1252:
        case 1253:
        case 1254:
        case 1255:
        case 1256:
        case 1257:
        case 1258:
            return true;
        default:
            return false;
    }
}

bool IsUtf8(UINT codePage) { return Resolve(codePage) == CP_UTF8; }

bool IsDoubleByte(UINT codePage) {
    UINT cp = Resolve(codePage);
    return cp == 932 || cp == 936 || cp == 949 || cp == 950;
}

}  // namespace qvcp

// The Qv names where the real platform has its own.
BOOL IsDBCSLeadByte(BYTE ch) { return qvcp::LeadByte(CP_ACP, ch) ? TRUE : FALSE; }
BOOL IsDBCSLeadByteEx(UINT codePage, BYTE ch) { return qvcp::LeadByte(codePage, ch) ? TRUE : FALSE; }
