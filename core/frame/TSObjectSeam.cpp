// Until the trading-system object exists, opening one fails as a failed
// creation would. The trading-system object's own file defines
// CreateTSObjectFor when it lands; this file then goes.
#include "core/frame/TSObjectSeam.h"

#include "core/frame/Log.h"

int CreateTSObjectFor(CQVProxy2App*, const char*, QVP_NOTIFYPARAM*, ITSObject**) {
    g_Log(CQZLog::Error).Write("CQVProxy2App::GetTSObject() Create TSObject fail. %s", HResultText(E_NOTIMPL));
    return 0;
}
