// The one identifier that two markets' withdrawal results share: the
// foreign-stock ITSResultHKWithdraw and the futures ITSResultTFXWithdraw carry
// the same IID, so each side's header takes it from here and the value is
// written once.
#pragma once

#define QVP_IID_WITHDRAW "4d2ae9a0-deca-4e39-a8d3-3569fddf8f16"
