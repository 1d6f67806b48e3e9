// Where QVPGetTSObject hands over to the trading-system object: creates a
// CTSObject (reference count 0), runs its Init with the application, the ID and
// the target, and hands it out with one reference when the trading system was
// ready at once, or NULL when its completion comes later. Writes the failure
// lines "CQVProxy2App::GetTSObject() Create TSObject fail. %s" and
// "CQVProxy2App::GetTSObject() TSObject.Init fail." and returns 0 on failure.
// The caller has checked the arguments, set *object to NULL and made sure the
// application holds a CCQVApp. Defined beside the trading-system object
// (core/model/TSObject.cpp).
#pragma once

#include "QVPCore.h"

class CQVProxy2App;
struct ITSObject;

int CreateTSObjectFor(CQVProxy2App* app, const char* tsID, QVP_NOTIFYPARAM* target, ITSObject** object);
