#include "core/model/ParamConverter.h"

#include <cstdint>
#include <cstring>
#include <ctime>
#include <span>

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

// "+" or "-" by the price's sign, the price-type letter, then the price as
// given.
CString SignedPriceText(const CString& priceType, const CString& price) {
    CString s(QvAtof(price) >= 0 ? "+" : "-");
    s += PriceTypeCode(priceType);
    s += price;
    return s;
}

CString YearMonthText(const CString& symbol) { return ContractYear(symbol) + OptionMonth(symbol); }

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

// ---- the forms ----

namespace sign_detail {

// What a field writes. Positions are P positions unless the name says Ex.
enum class Op : uint8_t {
    Text,         // the fixed text
    P,            // Pa
    Ex,           // Exa
    Creator,      // the creator text
    UID,          // the account record's UID
    TradeID,      // the whole trade ID
    Head,         // trade ID before its first "-"
    Tail,         // trade ID after it
    Kind,         // OrderKindCode(Pa)
    PType,        // PriceTypeCode(Pa)
    Cond,         // ConditionCode(Pa)
    SignedPrice,  // sign of Pb, PriceTypeCode(Pa), Pb
    YearMonth,    // ContractYear(Pa) then OptionMonth(Pa)
    Strike,       // OptionStrikeText(Pa)
    CallPut,      // OptionCallPut(Pa)
    Unit,         // unit size of the symbol Exa
    Pick,         // Pb when Pa is `match`, else Pc
    Flag,         // `text` when Pa is `match`, else `other`
    FlagOrP,      // `text` when Pa is `match`, else Pa
    PriceKind,    // "1" when Pa reads 4, "2" when it reads 0, else empty
    ChangeKind,   // the foreign change kind; none found refuses the form
    LocalIP,
    Digest,  // the identification digest; one that fails fails the form
};

// When a field is written at all (w is the position it looks at).
enum class When : uint8_t {
    Always,
    PNotZero,    // Pw is not the text 0
    PNotEmpty,   // Pw is not empty
    ExKind5or6,  // Exw reads 5 or 6
};

struct Field {
    Op op;
    int a = 0, b = 0, c = 0;
    const char* text = nullptr;
    const char* match = nullptr;
    const char* other = nullptr;
    When when = When::Always;
    int w = 0;

    constexpr Field If(When cond, int pos) const {
        Field f = *this;
        f.when = cond;
        f.w = pos;
        return f;
    }
};

enum class IDFrom : uint8_t { AccountOrP0, P0 };

struct Form {
    bool bars;  // "|" before every field and one after the last; else joined
    char sep;
    std::span<const Field> fields;
    bool needAccount = false;
    bool needLotSizes = false;
    IDFrom id = IDFrom::AccountOrP0;
    int shift = 0;  // added to every P position of the fields
    // A cross-market item: Ex(kindEx) selects `fields` for a futures kind,
    // `stockFields` for any other.
    int kindEx = -1;
    std::span<const Field> stockFields = {};

    constexpr Form NeedAccount() const {
        Form f = *this;
        f.needAccount = true;
        return f;
    }
    constexpr Form NeedLotSizes() const {
        Form f = *this;
        f.needLotSizes = true;
        return f;
    }
    constexpr Form TradeIDFromP0() const {
        Form f = *this;
        f.id = IDFrom::P0;
        return f;
    }
    constexpr Form ShiftP(int positions) const {
        Form f = *this;
        f.shift = positions;
        return f;
    }
    constexpr Form StockItems(std::span<const Field> stock, int exPosition) const {
        Form f = *this;
        f.kindEx = exPosition;
        f.stockFields = stock;
        return f;
    }
};

// The trade ID, split once and only when a field asks for it.
struct TradeIDParts {
    IDFrom from = IDFrom::AccountOrP0;
    bool split = false;
    CString whole, head, tail;
};

}  // namespace sign_detail

namespace {

using sign_detail::Field;
using sign_detail::Form;
using sign_detail::Op;
using sign_detail::When;

constexpr Field T(const char* text) { return {Op::Text, 0, 0, 0, text}; }
constexpr Field P(int n) { return {Op::P, n}; }
constexpr Field Ex(int n) { return {Op::Ex, n}; }
constexpr Field Kind(int n) { return {Op::Kind, n}; }
constexpr Field PType(int n) { return {Op::PType, n}; }
constexpr Field Cond(int n) { return {Op::Cond, n}; }
constexpr Field SignedPrice(int type, int price) { return {Op::SignedPrice, type, price}; }
constexpr Field YearMonth(int n) { return {Op::YearMonth, n}; }
constexpr Field Strike(int n) { return {Op::Strike, n}; }
constexpr Field CallPut(int n) { return {Op::CallPut, n}; }
constexpr Field Unit(int ex) { return {Op::Unit, ex}; }
constexpr Field Pick(int flag, const char* match, int ifMatch, int otherwise) {
    return {Op::Pick, flag, ifMatch, otherwise, nullptr, match};
}
constexpr Field Flag(int n, const char* match, const char* yes, const char* no) {
    return {Op::Flag, n, 0, 0, yes, match, no};
}
constexpr Field FlagOrP(int n, const char* match, const char* yes) { return {Op::FlagOrP, n, 0, 0, yes, match}; }
constexpr Field PriceKind(int n) { return {Op::PriceKind, n}; }
constexpr Field kCreator{Op::Creator};
constexpr Field kUID{Op::UID};
constexpr Field kTradeID{Op::TradeID};
constexpr Field kHead{Op::Head};
constexpr Field kTail{Op::Tail};
constexpr Field kChangeKind{Op::ChangeKind};
constexpr Field kLocalIP{Op::LocalIP};
constexpr Field kDigest{Op::Digest};

constexpr Form Joined(char sep, std::span<const Field> fields) { return {false, sep, fields}; }
constexpr Form Bars(std::span<const Field> fields) { return {true, '|', fields}; }

// Mode 3, comma forms.
constexpr Field BuildStockNew3[] = {T("I"), kHead, kTail, P(4), Kind(3), P(5), Cond(6).If(When::PNotZero, 6), P(7)};
constexpr Field BuildStockModify3[] = {T("C"), kHead, kTail, P(6), Kind(7), P(8), P(13), P(5)};
constexpr Field BuildFutureNew3[] = {T("01"), kHead, kTail, P(2), Kind(3), P(6), SignedPrice(4, 5)};
constexpr Field BuildFutureModify3[] = {T("02"), kHead, kTail, P(14), P(15), P(4), P(3)};
constexpr Field BuildFutureModifyPrice3[] = {T("06"), kHead, kTail, P(14), P(15), P(4), P(3)};
constexpr Field BuildMixNewFuture3[] = {T("01"), kHead, kTail, P(3), Kind(4), P(7), SignedPrice(5, 6)};
constexpr Field BuildMixNewStock3[] = {T("I"), kHead, kTail, P(5), Kind(4), P(6), Cond(7).If(When::PNotZero, 7), P(8)};
constexpr Field BuildMixDelFuture3[] = {T("03"), kHead, kTail, P(15), P(16), P(4)};
constexpr Field BuildMixDelStock3[] = {T("D"), kHead, kTail, P(7), Kind(8), P(9), P(14), P(6)};

// Mode 3, plus forms.
constexpr Field BuildPurchaseOrder3[] = {kHead, kTail, P(1), P(2), P(0)};
constexpr Field BuildFutureWithdraw3[] = {kUID, kTradeID, P(0), P(1)};
constexpr Field BuildFutureWithdrawCancel3[] = {kUID, kTradeID, P(1), P(2)};
constexpr Field BuildFutureComOrder3[] = {T("F_VAMIOPTAS"), kHead, kTail, P(0), P(1)};
constexpr Field BuildFutureClosedPos3[] = {T("F_VAMISEPA1"), kHead, kTail, P(1)};

// Mode 2, semicolon forms.
constexpr Field BuildHKNew2[] = {kCreator, Ex(3), Ex(0), Ex(2), Ex(1)};
constexpr Field BuildHKModify2[] = {kChangeKind, kCreator, Ex(2), Ex(0), T(""), Ex(1)};

// Mode 1, bar forms.
// clang-format off
constexpr When kLeg2 = When::PNotEmpty;  // the second leg only when its symbol P9 is there
constexpr Field BuildFutureNewBars[] = {
    kTail, Flag(7, "4", "Y", "N"), Unit(1), YearMonth(2), P(6), P(5), Kind(3), PType(4), FlagOrP(7, "4", "2"),
    Strike(2), CallPut(2),
    Unit(2).If(kLeg2, 9), YearMonth(9).If(kLeg2, 9), Kind(10).If(kLeg2, 9), Strike(9).If(kLeg2, 9),
    CallPut(9).If(kLeg2, 9),
    P(8), T("f"), kLocalIP, kDigest, kCreator, Ex(0)};
constexpr Field BuildFutureModify1[] = {
    kTail, Pick(8, "1", 2, 3), P(4), T("C"), T("f"), kLocalIP, kDigest, kCreator,
    Flag(8, "1", "YES", "NO").If(When::ExKind5or6, 2)};
constexpr Field BuildFutureMultiModify1[] = {
    kTail, Pick(5, "1", 2, 3), T("0"), T("D"), T("f"), kLocalIP, kDigest, kCreator,
    Flag(5, "1", "YES", "NO").If(When::ExKind5or6, 0)};
// The same form for a cross-market delete: flag P9, value P3 or P4.
constexpr Field BuildMixDelMultiModify1[] = {
    kTail, Pick(9, "1", 3, 4), T("0"), T("D"), T("f"), kLocalIP, kDigest, kCreator,
    Flag(9, "1", "YES", "NO").If(When::ExKind5or6, 0)};
constexpr Field BuildFutureWithdraw1[] = {kTail, P(0), P(1), P(2), T("f"), kLocalIP, kDigest, kCreator};
// The one bar form without a digest.
constexpr Field BuildFutureModifyPrice1[] = {
    kTail, Pick(8, "1", 2, 3), P(12), PriceKind(11), P(13), T("f"), kLocalIP, kCreator};
// clang-format on

struct FormRow {
    int mode, cmd, subCmd;
    Form form;
};

// Every pair not listed has no form.
constexpr FormRow kForms[] = {
    {1, 4, 1, Bars(BuildFutureNewBars).NeedAccount().NeedLotSizes()},
    {1, 4, 2, Bars(BuildFutureModify1).NeedAccount()},
    {1, 4, 11, Bars(BuildFutureMultiModify1).TradeIDFromP0()},
    {1, 4, 13, Bars(BuildFutureWithdraw1).NeedAccount()},
    {1, 4, 48, Bars(BuildFutureModifyPrice1).NeedAccount()},
    // A cross-market item has every P position one higher.
    {1, 6, 1, Bars(BuildFutureNewBars).NeedLotSizes().TradeIDFromP0().ShiftP(1)},
    {1, 6, 2, Bars(BuildMixDelMultiModify1).TradeIDFromP0()},
    {2, 5, 1, Joined(';', BuildHKNew2)},
    {2, 5, 2, Joined(';', BuildHKModify2)},
    {2, 6, 3, Joined(';', BuildHKNew2)},
    {2, 6, 4, Joined(';', BuildHKModify2)},
    {3, 2, 1, Joined(',', BuildStockNew3)},
    {3, 2, 2, Joined(',', BuildStockModify3)},
    {3, 3, 3, Joined('+', BuildPurchaseOrder3).NeedAccount()},
    {3, 4, 1, Joined(',', BuildFutureNew3)},
    {3, 4, 2, Joined(',', BuildFutureModify3)},
    {3, 4, 13, Joined('+', BuildFutureWithdraw3).NeedAccount()},
    {3, 4, 14, Joined('+', BuildFutureWithdrawCancel3).NeedAccount()},
    {3, 4, 48, Joined(',', BuildFutureModifyPrice3)},
    {3, 4, 50, Joined('+', BuildFutureComOrder3)},
    {3, 4, 54, Joined('+', BuildFutureClosedPos3)},
    {3, 6, 1, Joined(',', BuildMixNewFuture3).StockItems(BuildMixNewStock3, 3)},
    {3, 6, 2, Joined(',', BuildMixDelFuture3).StockItems(BuildMixDelStock3, 0)},
};

bool IsFuturesItemKind(int kind) { return kind == 5 || kind == 6 || kind == 7 || kind == 8 || kind == 10; }

}  // namespace

// ---- the converter ----

CParamConverter::CParamConverter() : m_nMode(0), m_pContext(nullptr), m_pAccount(nullptr), m_nBuildError(BuildOK) {}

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
        m_strCreator = creator;
        m_pAccount = account;
        m_nBuildError = FormRefused;  // until the form finishes or says otherwise
        BOOL ok = Build(row.form, out);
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

// Fields are read in their order, each only when written, so a missing
// position, a refusal and a failed digest stop the form where they did.
BOOL CParamConverter::Build(const sign_detail::Form& form, CString* out) {
    if (form.needAccount && !NeedAccount()) return FALSE;
    if (form.needLotSizes && !NeedLotSizes()) return FALSE;
    std::span<const Field> fields = form.fields;
    if (form.kindEx >= 0 && !IsFuturesItemKind(Number(Ex(form.kindEx)))) fields = form.stockFields;

    const int s = form.shift;
    sign_detail::TradeIDParts id;
    id.from = form.id;
    auto written = [&](const Field& f) {
        switch (f.when) {
            case When::Always: return true;
            case When::PNotZero: return !Is(P(f.w + s), "0");
            case When::PNotEmpty: return !P(f.w + s).IsEmpty();
            case When::ExKind5or6: {
                int kind = Number(Ex(f.w));
                return kind == 5 || kind == 6;
            }
        }
        return true;
    };
    // The foreign change kind: P1 first, then P0; 0 when neither tells.
    auto changeKind = [&] {
        if (Is(P(1), "0")) return 2;
        if (Is(P(1), "1")) return 1;
        if (Is(P(0), "0")) return 2;
        if (Is(P(0), "1")) return 1;
        return 0;
    };

    Text t(form.bars ? Text::Bars : Text::Joined, form.sep);
    for (const Field& f : fields) {
        if (!written(f)) continue;
        if (f.op == Op::Digest) {
            if (!AddDigest(t)) return FALSE;
        } else if (f.op == Op::ChangeKind) {
            int kind = changeKind();
            if (kind == 0) return FALSE;
            CString kindText;
            kindText.Format("%d", kind);
            t.Field(kindText);
        } else {
            t.Field(FieldValue(f, s, id));
        }
    }
    return Finish(t, out);
}

CString CParamConverter::FieldValue(const sign_detail::Field& f, int s, sign_detail::TradeIDParts& id) {
    auto ensureID = [&] {
        if (id.split) return;
        id.whole = id.from == sign_detail::IDFrom::P0 ? P(0) : TradeIDOrP0();
        SplitTradeID(id.whole, id.head, id.tail);
        id.split = true;
    };
    switch (f.op) {
        case Op::Text: return CString(f.text);
        case Op::P: return P(f.a + s);
        case Op::Ex: return Ex(f.a);
        case Op::Creator: return m_strCreator;
        case Op::UID: return m_pAccount ? FieldText(m_pAccount->szUID) : CString();
        case Op::TradeID: ensureID(); return id.whole;
        case Op::Head: ensureID(); return id.head;
        case Op::Tail: ensureID(); return id.tail;
        case Op::Kind: return OrderKindCode(P(f.a + s));
        case Op::PType: return PriceTypeCode(P(f.a + s));
        case Op::Cond: return ConditionCode(P(f.a + s));
        case Op::SignedPrice: return SignedPriceText(P(f.a + s), P(f.b + s));
        case Op::YearMonth: return YearMonthText(P(f.a + s));
        case Op::Strike: return OptionStrikeText(P(f.a + s));
        case Op::CallPut: return OptionCallPut(P(f.a + s));
        case Op::Unit: return Unit(Ex(f.a));
        case Op::Pick: return Is(P(f.a + s), f.match) ? P(f.b + s) : P(f.c + s);
        case Op::Flag: return CString(Is(P(f.a + s), f.match) ? f.text : f.other);
        case Op::FlagOrP: return Is(P(f.a + s), f.match) ? CString(f.text) : P(f.a + s);
        case Op::PriceKind: {
            int kind = Number(P(f.a + s));
            return CString(kind == 4 ? "1" : kind == 0 ? "2" : "");
        }
        case Op::LocalIP: return LocalIP();
        case Op::ChangeKind:
        case Op::Digest: break;  // written by Build
    }
    return CString();
}
