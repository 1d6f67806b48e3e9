// Over the real COM: whether the calling thread has initialised it.
#include "platform/com/com.h"

// An implicit multi-threaded apartment (another thread joined it) counts as
// not initialised here: the thread itself never asked for COM.
BOOL QvIsComInitialized(void) {
    APTTYPE type;
    APTTYPEQUALIFIER qualifier;
    if (FAILED(CoGetApartmentType(&type, &qualifier))) return FALSE;
    return qualifier == APTTYPEQUALIFIER_IMPLICIT_MTA ? FALSE : TRUE;
}
