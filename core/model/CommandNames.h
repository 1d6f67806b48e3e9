// Command pairs (Cmd, SubCmd): which pairs a request may carry, and the
// upper-case service name of a pair for log lines.
#pragma once

#include "platform/afx/afx.h"

// Cmd 1 to 5 with their SubCmd ranges: a plain request.
BOOL IsValidRequestCmd(int cmd, int subCmd);
// Cmd 6 with SubCmd 1 to 6: a cross-market request.
BOOL IsValidRequestCmdX(int cmd, int subCmd);
// The name of the pair; empty for a SubCmd outside its group's table (or a
// place without a name); "cmd=%d subcmd=%d" for a Cmd outside 1 to 6.
CString RequestCmdName(int cmd, int subCmd);
