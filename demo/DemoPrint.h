// What the demo's steps share: the failure line of a step and the print of an
// unsent request (its pair, its list with the Ex values, each item of its
// array). Runs on the thread that called QVPInit.
#pragma once

#include "QVProxy2.h"

// Writes "demo: <step> step: <what>" on stderr and gives 1, the step's failure.
int DemoStepFail(const char* step, const char* what);
// Prints what the request carries; the caller keeps its reference.
void DemoPrintRequest(const char* what, ITSRequest* request);
