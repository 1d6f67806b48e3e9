// The built-in default scenario: enough for the demo to walk the main road
// (list, start, login, an order) with no set-up at all.
#include "SimInternal.h"

namespace QvSim {

namespace {

// The one time stamp for each answer built here, so repeated runs give identical text. Its date
// part, 20260105, is also typed out in Service and in the order records; moving the simulated day
// means changing all of them together.
const char kServerTime[] = "20260105-093000";

// Joins data in unescaped, so callers must pass well-formed XML or nothing. Success("") still
// gives a Data element, holding only ServerTime.
std::string Success(const std::string& data) {
    return std::string("<Result Code='0'><Data><ServerTime>") + kServerTime + "</ServerTime>" + data +
           "</Data></Result>";
}

// Only Type and TT vary: Service("F", 3) yields Type='F' TT='3' with the fixed dates. The fixed
// text takes about 200 characters of the 512; snprintf would cut a longer result short and leave
// broken XML, so keep type brief.
std::string Service(const char* type, int tt) {
    char buf[512];
    snprintf(buf, sizeof buf,
             "<Service Type='%s' TT='%d'><TDate>20260105</TDate><State>1</State>"
             "<TimeNext>20260105-133000</TimeNext><TDateNext>20260106</TDateNext>"
             "<StateNext>0</StateNext><TDateLast>20260102</TDateLast></Service>",
             type, tt);
    return buf;
}

// A login answer of either form; the payload sits in Info as the login parser
// expects it.
std::string LoginAnswer(bool tsForm) {
    // The ID starts with the SFID, 9801, which is also the Broker ID in ConfigXml, and OrderAnswer
    // repeats the full ID in F0. Change them together, or orders no longer point at the account
    // that logged in.
    std::string account =
        "<Account Type='1' ID='9801-0012345' SFID='9801' Master='Y' DispID='Sim Account' "
        "ChangePassword='0' ACCFlag='0' SettleType='0' SSID='S1'>"
        "<Credit>0</Credit><IOrder>1</IOrder>"
        "<MsgServer IP='127.0.0.1;127.0.0.2' Port='7001;7002' MsgID='M1' Name='Sim Message Server'/>"
        "<PortalServer><StockServer>127.0.0.1:8001</StockServer>"
        "<StockServerForTrade>127.0.0.1:8002</StockServerForTrade>"
        "<HKStockServer>127.0.0.1:8101</HKStockServer>"
        "<HKStockServerForTrade>127.0.0.1:8102</HKStockServerForTrade></PortalServer></Account>";
    // Type S with TT 1 occurs under both TSE and HK, so a service is identified only together with
    // its Group.
    std::string tdate = "<TDate><Group Type='TSE'>" + Service("S", 0) + Service("S", 1) + Service("F", 3) +
                        "</Group><Group Type='HK'>" + Service("S", 1) + "</Group></TDate>";
    std::string ca =
        "<CA Type='1' SSID='S1'><VerifyCA>N</VerifyCA><CLSID>SIM.CA</CLSID><InitParam></InitParam>"
        "<CAID>A123456789</CAID><CAStatus>0</CAStatus><CAKind>SIM</CAKind><CAFlag>0</CAFlag></CA>";
    std::string trade = "<Trade UID='A123456789' DispUID='Sim User' F01='N' CustomAuth='N' PasteAuth='N' "
                        "DiverseAuth='N' BirthdayFlag='0'>" +
                        account + tdate + "<TradeExtra><Level>1</Level></TradeExtra>" + ca + "</Trade>";
    std::string platform;
    // Only the (1,3) answer gets these elements. For (1,6) the string stays empty and Trade
    // directly follows the inner ServerTime.
    if (!tsForm)
        platform =
            "<Exch>TSE;OTC</Exch><News>N1</News><App>A1</App><HTMLServer>127.0.0.1</HTMLServer>"
            "<RTServer>127.0.0.1</RTServer><RTPort>9001</RTPort><UserIDFull>A123456789</UserIDFull>"
            "<ExchAuth><Exch ID='TSE' StartDate='20260101' EndDate='20261231' Valid='Y'/></ExchAuth>"
            "<HelpSite><App ID='A1' Help='http://127.0.0.1/help'/></HelpSite>";
    // Success wraps this once more, so the finished answer has two nested Data elements, each with
    // a ServerTime. Only the inner one carries a Code attribute.
    std::string info = std::string("<Info><Data Code='0'><ServerTime>") + kServerTime + "</ServerTime>" +
                       platform + trade + "<Extra><Note>sim</Note></Extra><UserExtra><Note>sim</Note></UserExtra>" +
                       "</Data></Info>";
    return Success(info);
}

// Serves both (2,1) and (2,2). The text is fixed, so every order or change reports the same A0001
// whatever the request held.
std::string OrderAnswer() {
    return Success(
        "<Records><Record F0='9801-0012345' F1='2330' F2='A0001' F3='20260105' F4='093000' F5='1' F6='0' "
        "F7='Order accepted'/></Records>");
}

// A cross-market order of a stock block and a foreign-stock block, one order each.
std::string CrossOrderAnswer() {
    // The two blocks number their fields differently: the S record runs up to F11, the HK record
    // stops at F8. Read a record by its block's mk.
    return Success(
        "<OrderBlocks><OrderBlock id='0' mk='S'><Record F0='' F3='1' F4='A0002' F5='20260105' F6='093000' "
        "F7='1000' F8='1' F9='' F10='' F11='0'/></OrderBlock><OrderBlock id='1' mk='HK'><Record F0='' F3='1' "
        "F4='H0001' F5='20260105' F6='093001' F7='200' F8=''/></OrderBlock></OrderBlocks>");
}

// Both arguments land unescaped inside single-quoted attributes, so neither may contain an
// apostrophe, ampersand or less-than sign. Config stays open until the last append.
std::string ConfigXml(const char* tsID, const char* name, bool futures) {
    std::string s = std::string("<Config Name='") + name + "' TSID='" + tsID +
                    "'><Broker ID='9801' Name='" + name +
                    "'><Branch ID='9801' Name='Head Office' Type='S'/><Branch ID='9802' Name='East Branch' "
                    "Type='S'/></Broker><Web>http://127.0.0.1/sim</Web><Login Type='1'/>";
    // The sections are exclusive: SIM01 passes false and gets Stock and HKStock, SIM02 passes true
    // and gets Future and Option.
    if (futures)
        s += "<Future><OrderConfirm>1</OrderConfirm><PreOrder>0</PreOrder><ShowPwd>1</ShowPwd></Future>"
             "<Option><OrderConfirm>1</OrderConfirm><AutoOffset>0</AutoOffset><PreOrder>0</PreOrder>"
             "<ShowPwd>1</ShowPwd></Option>";
    else
        s += "<Stock><OrderConfirm>1</OrderConfirm><CreditType>1</CreditType><PreOrder>0</PreOrder>"
             "<ShowPwd>1</ShowPwd></Stock><HKStock><OrderConfirm>1</OrderConfirm><PreOrder>0</PreOrder>"
             "<MarketPrice>0</MarketPrice><ShowPwd>1</ShowPwd></HKStock>";
    s += "<TSInitData><Mode>sim</Mode></TSInitData><Extra><Note>simulated</Note></Extra>"
         "<SupportZRUS>1</SupportZRUS></Config>";
    return s;
}

}  // namespace

void FillDefaultScenario(Scenario::State& st) {
    // Must run before the rest: push_back appends, so systems left from an earlier scenario would
    // stay in front and shift the indexes.
    ClearScenario(st);

    TradingSystem ready;
    ready.id = "SIM01";
    ready.name = "Sim Securities";
    ready.init = InitMode::Ready;
    ready.configXml = ConfigXml("SIM01", "Sim Securities", false);
    ready.serverInfo = "127.0.0.1:7000/127.0.0.1:7100";
    st.systems.push_back(ready);

    TradingSystem later;
    later.id = "SIM02";
    later.name = "Sim Futures";
    // Makes tsInit report done 0 and finish through OnCallDone, so the default scenario covers
    // both the immediate and the waiting start.
    later.init = InitMode::Later;
    later.initCompletion = Completion::Worker;
    later.initDelayMs = 50;
    later.configXml = ConfigXml("SIM02", "Sim Futures", true);
    later.serverInfo = "127.0.0.1:7200/127.0.0.1:7300";
    st.systems.push_back(later);

    // Assigning through the pair as key means a second call for the same pair replaces the first.
    // Worker completion brings OnCallDone on another thread than the caller's.
    auto canned = [&](int cmd, int sub, const std::string& answer) {
        Responder r;
        r.answer = answer;
        r.completion = Completion::Worker;
        r.delayMs = 10;
        st.responders[{cmd, sub}] = StoredResponder(r);
    };
    canned(1, 1, Success(""));
    canned(1, 3, LoginAnswer(false));
    canned(1, 6, LoginAnswer(true));
    canned(1, 4, Success(""));
    canned(1, 7, Success(""));
    canned(2, 1, OrderAnswer());
    canned(2, 2, OrderAnswer());
    canned(6, 1, CrossOrderAnswer());

    // Pairs not registered above succeed with zero records, so a mistyped command pair shows up as
    // an empty list, not as an error.
    Responder empty;
    empty.answer = Success("<Records></Records>");
    empty.completion = Completion::Worker;
    empty.delayMs = 10;
    st.defaultResponder = StoredResponder(empty);
}

}  // namespace QvSim
