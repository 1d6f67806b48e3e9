// A library in the plug-in folder that lacks the GetCAPlugin entry point.
#include "CAPluginBase.h"

QV_CA_EXPORT int CANoEntryVersion() { return 1; }
