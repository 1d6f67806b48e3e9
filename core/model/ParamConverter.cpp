#include "core/model/ParamConverter.h"

#include <cstring>
#include <ctime>

#include "core/model/FieldText.h"
#include "core/model/MemBuffer.h"
#include "core/model/TextSplit.h"
#include "platform/crypto/QvMD5.h"
#include "platform/time/qvtime.h"

// The text of one form, assembled field by field. The formatter's area is
// bounded: a field that does not fit fails the whole text, so nothing is
// signed with a field silently missing.
class CParamConverter::Text {
public:
    enum Style { Joined, Bars };

    Text(Style style, char separator) : m_style(style), m_sep(separator), m_buf(1024, 1024) {}

    void Field(const CString& value) {
        int length = value.GetLength();
        bool first = (m_count == 0);
        int piece = length + ((m_style == Bars || !first) ? 1 : 0);
        if (piece > kPieceArea) m_tooLong = true;
        if (m_tooLong) return;
        if (m_style == Bars || !first) m_buf.AppendChar((BYTE)m_sep);
        m_buf.Append(value.GetString(), length);
        ++m_count;
    }
    void Field(const char* value) { Field(CString(value)); }

    bool TooLong() const { return m_tooLong; }
    CString Close() {
        if (m_style == Bars) m_buf.AppendChar((BYTE)m_sep);
        if (!m_buf.m_pData) return CString();
        return CString((const char*)m_buf.m_pData, (int)m_buf.m_nWritePos);
    }

private:
    Style m_style;
    char m_sep;
    CMemBuffer m_buf;
    int m_count = 0;
    bool m_tooLong = false;
};

namespace {

const char kCallMonths[] = "ABCDEFGHIJKL";
const char kPutMonths[] = "MNOPQRSTUVWX";

bool Is(const CString& value, const char* text) { return value == text; }

int Number(const CString& value) { return QvAtoi(value); }

// Head and tail of a trade ID split at its first "-"; without one the head
// is empty and the tail the whole ID.
void SplitTradeID(const CString& id, CString& head, CString& tail) {
    int dash = id.Find('-');
    if (dash < 0) {
        head.Empty();
        tail = id;
    } else {
        head = id.Left(dash);
        tail = id.Mid(dash + 1);
    }
}

CString Tail(const CString& id) {
    CString head, tail;
    SplitTradeID(id, head, tail);
    return tail;
}

// "+" or "-" by the price's sign, the price-type letter, then the price as given.
CString SignedPrice(const CString& priceType, const CString& price) {
    CString s(QvAtof(price) >= 0 ? "+" : "-");
    s += PriceTypeCode(priceType);
    s += price;
    return s;
}

CString YearMonth(const CString& symbol) { return ContractYear(symbol) + OptionMonth(symbol); }

}  // namespace

// ---- field codes ----

CString OrderKindCode(const CString& code) {
    switch (Number(code)) {
        case 1: return CString("B");
        case 2: return CString("S");
        case 3: return CString("MB");
        case 4: return CString("MS");
        case 5: return CString("OB");
        case 6: return CString("OS");
        default: return CString();
    }
}

CString PriceTypeCode(const CString& code) {
    switch (Number(code)) {
        case 0: return CString("L");
        case 4: return CString("M");
        case 24: return CString("P");
        default: return CString();
    }
}

CString ConditionCode(const CString& code) {
    switch (Number(code)) {
        case 1: return CString("U");
        case 2: return CString("D");
        case 3: return CString("C");
        default: return CString();
    }
}

CString OptionCallPut(const CString& symbol) {
    if (symbol.GetLength() != 10) return CString("N");
    char c = symbol.GetAt(8);
    if (c != '\0' && strchr(kCallMonths, c)) return CString("C");
    if (c != '\0' && strchr(kPutMonths, c)) return CString("P");
    return CString("N");
}

CString OptionMonth(const CString& symbol) {
    int length = symbol.GetLength();
    if (length == 0) return CString();
    if (length < 2) throw CSignIndexError("OptionMonth: symbol too short");
    char c = symbol.GetAt(length - 2);
    int month = -1;
    if (const char* p = strchr(kCallMonths, c); c != '\0' && p) {
        month = (int)(p - kCallMonths) + 1;
    } else if (const char* q = strchr(kPutMonths, c); c != '\0' && q) {
        month = (int)(q - kPutMonths) + 1;
    }
    CString s;
    if (month < 10) {
        s.Format("0%d", month);
    } else {
        s.Format("%d", month);
    }
    return s;
}

CString ContractYear(const CString& symbol) {
    int length = symbol.GetLength();
    if (length == 0) return CString();
    struct tm now = {};
    QvLocalTime(QvNow(), &now);
    int year = now.tm_year + 1900;
    int digit = QvAtoi(symbol.Mid(length - 1));
    CString s;
    s.Format("%4d", (year % 10 == digit) ? year : year + 1);
    return s;
}

CString OptionStrikeText(const CString& symbol) {
    if (symbol.GetLength() != 10) return CString("0");
    CString core = symbol.Mid(3, 5);
    CString prefix = symbol.Left(3);
    CString strike;
    auto prefixIs = [&](std::initializer_list<const char*> names) {
        for (const char* n : names) {
            if (prefix.CompareNoCase(n) == 0) return true;
        }
        return false;
    };
    if (prefixIs({"TXO", "TFO", "XIO", "TGO"})) {
        strike = core;
    } else if (prefixIs({"TEO", "MSO", "GTO"})) {
        if (QvAtoi(core) % 10 == 0) {
            strike = core.Left(4);
        } else {
            strike.Format("%s.%s", (LPCSTR)core.Left(4), (LPCSTR)core.Mid(4, 1));
        }
    } else {
        strike = core.Left(4);
    }
    strike.TrimLeft('0');
    return strike;
}

CString LocalIPText(CSignContext* context) {
    CString ip = context ? context->GetLocalIP() : CString();
    std::vector<CString> words;
    SplitString(ip, words, ' ');
    return words.empty() ? ip : words[0];
}

// ---- the converter ----

// Every pair not listed has no form.
const CParamConverter::FormRow CParamConverter::kForms[] = {
    {1, 4, 1, &CParamConverter::BuildFutureNew1},
    {1, 4, 2, &CParamConverter::BuildFutureModify1},
    {1, 4, 11, &CParamConverter::BuildFutureMultiModify1},
    {1, 4, 13, &CParamConverter::BuildFutureWithdraw1},
    {1, 4, 48, &CParamConverter::BuildFutureModifyPrice1},
    {1, 6, 1, &CParamConverter::BuildMixNew1},
    {1, 6, 2, &CParamConverter::BuildFutureMultiModify1},
    {2, 5, 1, &CParamConverter::BuildHKNew2},
    {2, 5, 2, &CParamConverter::BuildHKModify2},
    {2, 6, 3, &CParamConverter::BuildHKNew2},
    {2, 6, 4, &CParamConverter::BuildHKModify2},
    {3, 2, 1, &CParamConverter::BuildStockNew3},
    {3, 2, 2, &CParamConverter::BuildStockModify3},
    {3, 3, 3, &CParamConverter::BuildPurchaseOrder3},
    {3, 4, 1, &CParamConverter::BuildFutureNew3},
    {3, 4, 2, &CParamConverter::BuildFutureModify3},
    {3, 4, 13, &CParamConverter::BuildFutureWithdraw3},
    {3, 4, 14, &CParamConverter::BuildFutureWithdrawCancel3},
    {3, 4, 48, &CParamConverter::BuildFutureModifyPrice3},
    {3, 4, 50, &CParamConverter::BuildFutureComOrder3},
    {3, 4, 54, &CParamConverter::BuildFutureClosedPos3},
    {3, 6, 1, &CParamConverter::BuildMixNew3},
    {3, 6, 2, &CParamConverter::BuildMixDel3},
};

CParamConverter::CParamConverter()
    : m_nMode(0), m_pContext(nullptr), m_nCmd(0), m_nSubCmd(0), m_pAccount(nullptr), m_nBuildError(BuildOK) {}

CParamConverter::~CParamConverter() {
    m_arrParam.clear();
    m_arrEx.clear();
}

BOOL CParamConverter::SetMode(int mode) {
    m_nMode = mode;
    return TRUE;
}

void CParamConverter::LoadValues(const std::vector<CString>& params, const std::vector<CString>& exParams) {
    if (!ModeLoads()) return;
    m_arrParam.insert(m_arrParam.end(), params.begin(), params.end());
    m_arrEx.insert(m_arrEx.end(), exParams.begin(), exParams.end());
}

BOOL CParamConverter::Convert(int cmd, int subCmd, CString creator, CString* out, const QVP_ACCOUNT_INFO* account) {
    m_nBuildError = NoForm;
    for (const FormRow& row : kForms) {
        if (row.mode != m_nMode || row.cmd != cmd || row.subCmd != subCmd) continue;
        if (!out) {
            m_nBuildError = FormRefused;
            return FALSE;
        }
        m_nCmd = cmd;
        m_nSubCmd = subCmd;
        m_strCreator = creator;
        m_pAccount = account;
        m_nBuildError = FormRefused;  // until a form finishes or says otherwise
        BOOL ok = (this->*row.form)(out);
        if (ok) m_nBuildError = BuildOK;
        return ok;
    }
    return FALSE;
}

const CString& CParamConverter::P(int n) const {
    if (n < 0 || (size_t)n >= m_arrParam.size()) throw CSignIndexError("sign string: P position out of range");
    return m_arrParam[n];
}

const CString& CParamConverter::Ex(int n) const {
    if (n < 0 || (size_t)n >= m_arrEx.size()) throw CSignIndexError("sign string: Ex position out of range");
    return m_arrEx[n];
}

CString CParamConverter::TradeIDOrP0() const {
    if (m_pAccount) return FieldText(m_pAccount->szTradeID);
    return P(0);
}

BOOL CParamConverter::NeedAccount() { return m_pAccount ? TRUE : FALSE; }

BOOL CParamConverter::NeedLotSizes() { return (m_pContext && m_pContext->OpenLotSizes()) ? TRUE : FALSE; }

CString CParamConverter::LocalIP() {
    CString ip = m_pContext ? m_pContext->GetLocalIP() : CString();
    ip.TrimRight();
    return ip;
}

CString CParamConverter::Unit(const CString& symbol) { return m_pContext->GetLotSize(symbol); }

// A digest that cannot be computed fails the form: the text is never signed
// with an empty digest in its place.
BOOL CParamConverter::AddDigest(Text& text) {
    CString digest;
    if (MD5Hex(kLibraryIdentNumber, digest) != 0) {
        m_nBuildError = DigestFailed;
        return FALSE;
    }
    text.Field(digest);
    return TRUE;
}

BOOL CParamConverter::Finish(Text& text, CString* out) {
    if (text.TooLong()) {
        m_nBuildError = PieceTooLong;
        return FALSE;
    }
    *out = text.Close();
    return TRUE;
}

// ---- mode 3, comma forms ----

BOOL CParamConverter::BuildStockNew3(CString* out) {
    CString head, tail;
    SplitTradeID(TradeIDOrP0(), head, tail);
    Text t(Text::Joined, ',');
    t.Field("I");
    t.Field(head);
    t.Field(tail);
    t.Field(P(4));
    t.Field(OrderKindCode(P(3)));
    t.Field(P(5));
    if (!Is(P(6), "0")) t.Field(ConditionCode(P(6)));
    t.Field(P(7));
    return Finish(t, out);
}

BOOL CParamConverter::BuildStockModify3(CString* out) {
    CString head, tail;
    SplitTradeID(TradeIDOrP0(), head, tail);
    Text t(Text::Joined, ',');
    t.Field("C");
    t.Field(head);
    t.Field(tail);
    t.Field(P(6));
    t.Field(OrderKindCode(P(7)));
    t.Field(P(8));
    t.Field(P(13));
    t.Field(P(5));
    return Finish(t, out);
}

BOOL CParamConverter::BuildFutureNew3(CString* out) {
    CString head, tail;
    SplitTradeID(TradeIDOrP0(), head, tail);
    Text t(Text::Joined, ',');
    t.Field("01");
    t.Field(head);
    t.Field(tail);
    t.Field(P(2));
    t.Field(OrderKindCode(P(3)));
    t.Field(P(6));
    t.Field(SignedPrice(P(4), P(5)));
    return Finish(t, out);
}

BOOL CParamConverter::BuildFutureModify3(CString* out) {
    CString head, tail;
    SplitTradeID(TradeIDOrP0(), head, tail);
    Text t(Text::Joined, ',');
    t.Field("02");
    t.Field(head);
    t.Field(tail);
    t.Field(P(14));
    t.Field(P(15));
    t.Field(P(4));
    t.Field(P(3));
    return Finish(t, out);
}

BOOL CParamConverter::BuildFutureModifyPrice3(CString* out) {
    CString head, tail;
    SplitTradeID(TradeIDOrP0(), head, tail);
    Text t(Text::Joined, ',');
    t.Field("06");
    t.Field(head);
    t.Field(tail);
    t.Field(P(14));
    t.Field(P(15));
    t.Field(P(4));
    t.Field(P(3));
    return Finish(t, out);
}

namespace {
bool IsFuturesItemKind(int kind) { return kind == 5 || kind == 6 || kind == 7 || kind == 8 || kind == 10; }
}  // namespace

BOOL CParamConverter::BuildMixNew3(CString* out) {
    return IsFuturesItemKind(Number(Ex(3))) ? BuildMixNewFuture3(out) : BuildMixNewStock3(out);
}

BOOL CParamConverter::BuildMixNewFuture3(CString* out) {
    CString head, tail;
    SplitTradeID(TradeIDOrP0(), head, tail);
    Text t(Text::Joined, ',');
    t.Field("01");
    t.Field(head);
    t.Field(tail);
    t.Field(P(3));
    t.Field(OrderKindCode(P(4)));
    t.Field(P(7));
    t.Field(SignedPrice(P(5), P(6)));
    return Finish(t, out);
}

BOOL CParamConverter::BuildMixNewStock3(CString* out) {
    CString head, tail;
    SplitTradeID(TradeIDOrP0(), head, tail);
    Text t(Text::Joined, ',');
    t.Field("I");
    t.Field(head);
    t.Field(tail);
    t.Field(P(5));
    t.Field(OrderKindCode(P(4)));
    t.Field(P(6));
    if (!Is(P(7), "0")) t.Field(ConditionCode(P(7)));
    t.Field(P(8));
    return Finish(t, out);
}

BOOL CParamConverter::BuildMixDel3(CString* out) {
    return IsFuturesItemKind(Number(Ex(0))) ? BuildMixDelFuture3(out) : BuildMixDelStock3(out);
}

BOOL CParamConverter::BuildMixDelFuture3(CString* out) {
    CString head, tail;
    SplitTradeID(TradeIDOrP0(), head, tail);
    Text t(Text::Joined, ',');
    t.Field("03");
    t.Field(head);
    t.Field(tail);
    t.Field(P(15));
    t.Field(P(16));
    t.Field(P(4));
    return Finish(t, out);
}

BOOL CParamConverter::BuildMixDelStock3(CString* out) {
    CString head, tail;
    SplitTradeID(TradeIDOrP0(), head, tail);
    Text t(Text::Joined, ',');
    t.Field("D");
    t.Field(head);
    t.Field(tail);
    t.Field(P(7));
    t.Field(OrderKindCode(P(8)));
    t.Field(P(9));
    t.Field(P(14));
    t.Field(P(6));
    return Finish(t, out);
}

// ---- mode 3, plus forms ----

BOOL CParamConverter::BuildPurchaseOrder3(CString* out) {
    if (!NeedAccount()) return FALSE;
    CString head, tail;
    SplitTradeID(FieldText(m_pAccount->szTradeID), head, tail);
    Text t(Text::Joined, '+');
    t.Field(head);
    t.Field(tail);
    t.Field(P(1));
    t.Field(P(2));
    t.Field(P(0));
    return Finish(t, out);
}

BOOL CParamConverter::BuildFutureWithdraw3(CString* out) {
    if (!NeedAccount()) return FALSE;
    Text t(Text::Joined, '+');
    t.Field(FieldText(m_pAccount->szUID));
    t.Field(FieldText(m_pAccount->szTradeID));
    t.Field(P(0));
    t.Field(P(1));
    return Finish(t, out);
}

BOOL CParamConverter::BuildFutureWithdrawCancel3(CString* out) {
    if (!NeedAccount()) return FALSE;
    Text t(Text::Joined, '+');
    t.Field(FieldText(m_pAccount->szUID));
    t.Field(FieldText(m_pAccount->szTradeID));
    t.Field(P(1));
    t.Field(P(2));
    return Finish(t, out);
}

BOOL CParamConverter::BuildFutureComOrder3(CString* out) {
    CString head, tail;
    SplitTradeID(TradeIDOrP0(), head, tail);
    Text t(Text::Joined, '+');
    t.Field("F_VAMIOPTAS");
    t.Field(head);
    t.Field(tail);
    t.Field(P(0));
    t.Field(P(1));
    return Finish(t, out);
}

BOOL CParamConverter::BuildFutureClosedPos3(CString* out) {
    CString head, tail;
    SplitTradeID(TradeIDOrP0(), head, tail);
    Text t(Text::Joined, '+');
    t.Field("F_VAMISEPA1");
    t.Field(head);
    t.Field(tail);
    t.Field(P(1));
    return Finish(t, out);
}

// ---- mode 2, semicolon forms ----

BOOL CParamConverter::BuildHKNew2(CString* out) {
    Text t(Text::Joined, ';');
    t.Field(m_strCreator);
    t.Field(Ex(3));
    t.Field(Ex(0));
    t.Field(Ex(2));
    t.Field(Ex(1));
    return Finish(t, out);
}

BOOL CParamConverter::BuildHKModify2(CString* out) {
    int kind;
    if (Is(P(1), "0")) {
        kind = 2;
    } else if (Is(P(1), "1")) {
        kind = 1;
    } else if (Is(P(0), "0")) {
        kind = 2;
    } else if (Is(P(0), "1")) {
        kind = 1;
    } else {
        return FALSE;
    }
    CString kindText;
    kindText.Format("%d", kind);
    Text t(Text::Joined, ';');
    t.Field(kindText);
    t.Field(m_strCreator);
    t.Field(Ex(2));
    t.Field(Ex(0));
    t.Field("");
    t.Field(Ex(1));
    return Finish(t, out);
}

// ---- mode 1, bar forms ----

BOOL CParamConverter::BuildFutureNew1(CString* out) {
    if (!NeedAccount()) return FALSE;
    if (!NeedLotSizes()) return FALSE;
    return BuildFutureNewBars(out, 0, FieldText(m_pAccount->szTradeID));
}

BOOL CParamConverter::BuildMixNew1(CString* out) {
    if (!NeedLotSizes()) return FALSE;
    return BuildFutureNewBars(out, 1, P(0));
}

// The futures new-order bar form; a cross-market item has every P position
// one higher (shift 1).
BOOL CParamConverter::BuildFutureNewBars(CString* out, int shift, const CString& tradeID) {
    const int s = shift;
    Text t(Text::Bars, '|');
    t.Field(Tail(tradeID));
    t.Field(Is(P(7 + s), "4") ? "Y" : "N");
    t.Field(Unit(Ex(1)));
    t.Field(YearMonth(P(2 + s)));
    t.Field(P(6 + s));
    t.Field(P(5 + s));
    t.Field(OrderKindCode(P(3 + s)));
    t.Field(PriceTypeCode(P(4 + s)));
    t.Field(Is(P(7 + s), "4") ? CString("2") : P(7 + s));
    t.Field(OptionStrikeText(P(2 + s)));
    t.Field(OptionCallPut(P(2 + s)));
    if (!P(9 + s).IsEmpty()) {
        t.Field(Unit(Ex(2)));
        t.Field(YearMonth(P(9 + s)));
        t.Field(OrderKindCode(P(10 + s)));
        t.Field(OptionStrikeText(P(9 + s)));
        t.Field(OptionCallPut(P(9 + s)));
    }
    t.Field(P(8 + s));
    t.Field("f");
    t.Field(LocalIP());
    if (!AddDigest(t)) return FALSE;
    t.Field(m_strCreator);
    t.Field(Ex(0));
    return Finish(t, out);
}

BOOL CParamConverter::BuildFutureModify1(CString* out) {
    if (!NeedAccount()) return FALSE;
    Text t(Text::Bars, '|');
    t.Field(Tail(FieldText(m_pAccount->szTradeID)));
    t.Field(Is(P(8), "1") ? P(2) : P(3));
    t.Field(P(4));
    t.Field("C");
    t.Field("f");
    t.Field(LocalIP());
    if (!AddDigest(t)) return FALSE;
    t.Field(m_strCreator);
    int kind = Number(Ex(2));
    if (kind == 5 || kind == 6) t.Field(Is(P(8), "1") ? "YES" : "NO");
    return Finish(t, out);
}

BOOL CParamConverter::BuildFutureMultiModify1(CString* out) {
    CString flag, selected;
    if (m_nCmd == 4 && m_nSubCmd == 11) {
        flag = P(5);
        selected = Is(flag, "1") ? P(2) : P(3);
    } else if (m_nCmd == 6 && m_nSubCmd == 2) {
        flag = P(9);
        selected = Is(flag, "1") ? P(3) : P(4);
    }
    Text t(Text::Bars, '|');
    t.Field(Tail(P(0)));
    t.Field(selected);
    t.Field("0");
    t.Field("D");
    t.Field("f");
    t.Field(LocalIP());
    if (!AddDigest(t)) return FALSE;
    t.Field(m_strCreator);
    int kind = Number(Ex(0));
    if (kind == 5 || kind == 6) t.Field(Is(flag, "1") ? "YES" : "NO");
    return Finish(t, out);
}

BOOL CParamConverter::BuildFutureWithdraw1(CString* out) {
    if (!NeedAccount()) return FALSE;
    Text t(Text::Bars, '|');
    t.Field(Tail(FieldText(m_pAccount->szTradeID)));
    t.Field(P(0));
    t.Field(P(1));
    t.Field(P(2));
    t.Field("f");
    t.Field(LocalIP());
    if (!AddDigest(t)) return FALSE;
    t.Field(m_strCreator);
    return Finish(t, out);
}

BOOL CParamConverter::BuildFutureModifyPrice1(CString* out) {
    if (!NeedAccount()) return FALSE;
    Text t(Text::Bars, '|');
    t.Field(Tail(FieldText(m_pAccount->szTradeID)));
    t.Field(Is(P(8), "1") ? P(2) : P(3));
    t.Field(P(12));
    int priceKind = Number(P(11));
    t.Field(priceKind == 4 ? "1" : priceKind == 0 ? "2" : "");
    t.Field(P(13));
    t.Field("f");
    t.Field(LocalIP());
    t.Field(m_strCreator);
    return Finish(t, out);
}
