// A CA plug-in whose entry point refuses: GetCAPlugin returns 0 and writes
// nothing.
#include "CAPluginBase.h"

QV_CA_EXPORT BOOL GetCAPlugin(ICAPlugin**) { return FALSE; }
