// Shared pieces of the sign-string tests: a fake trading-object context, an
// account record, and a converter run from plain value lists.
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "core/model/ParamConverter.h"
#include "platform/time/qvtime.h"

// MD5 of the library's identification number, computed outside the library.
inline const char* kIdentDigest = "22848faf78c4e9de40e1a6d3c895c932";

class FakeSignContext : public CSignContext {
public:
    CString ip = "10.1.2.3  \t ";
    bool hasLotSizes = true;
    std::map<std::string, std::string> lotSizes = {{"TXO", "50"}, {"TXO2", "25"}};
    int opens = 0;

    CString GetLocalIP() override { return ip; }
    BOOL OpenLotSizes() override {
        ++opens;
        return hasLotSizes ? TRUE : FALSE;
    }
    CString GetLotSize(const CString& symbol) override {
        auto it = lotSizes.find(symbol.GetString());
        return it == lotSizes.end() ? CString() : CString(it->second.c_str());
    }
};

inline QVP_ACCOUNT_INFO Account(const char* tradeID = "9A95-0012345") {
    QVP_ACCOUNT_INFO a;
    memset(&a, 0, sizeof a);
    strcpy(a.szUID, "U123");
    strcpy(a.szTradeID, tradeID);
    strcpy(a.szCreater, "creator1");
    return a;
}

inline std::vector<CString> List(std::initializer_list<const char*> values) {
    std::vector<CString> v;
    for (const char* s : values) v.emplace_back(s);
    return v;
}

// A P list of n values "p0", "p1" ..., with some positions set.
inline std::vector<CString> Ps(int n, std::map<int, const char*> set = {}) {
    std::vector<CString> v;
    for (int i = 0; i < n; ++i) {
        auto it = set.find(i);
        if (it != set.end()) {
            v.emplace_back(it->second);
        } else {
            CString s;
            s.Format("p%d", i);
            v.push_back(s);
        }
    }
    return v;
}

struct ConvertOutcome {
    BOOL ok;
    std::string text;
    CParamConverter::BuildError error;
};

inline ConvertOutcome RunConvert(CSignContext* ctx, int mode, int cmd, int subCmd, const std::vector<CString>& p,
                                 const std::vector<CString>& ex, const QVP_ACCOUNT_INFO* account,
                                 const char* creator = "creator1") {
    CParamConverter conv;
    conv.SetSignContext(ctx);
    conv.SetMode(mode);
    conv.LoadValues(p, ex);
    CString out("unchanged");
    BOOL ok = conv.Convert(cmd, subCmd, creator, &out, account);
    return {ok, out.GetString(), conv.GetBuildError()};
}

// Pins the clock to a moment of 2024 (local year 2024, last digit 4).
class Clock2024 {
public:
    Clock2024() { QvSetClock([] { return (time_t)1717200000; }); }
    ~Clock2024() { QvSetClock(nullptr); }
};
