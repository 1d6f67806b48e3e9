// CA sign-string conversion: the text a CA plug-in signs, derived from a
// request's P and Ex values in one of three layouts (mode 1 bar forms, mode
// 2 semicolon forms, mode 3 comma and plus forms) chosen by mode and command
// pair. One converter per conversion, on the caller's thread:
//   construct, SetSignContext, SetMode, LoadLists or LoadLists2, Convert.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>
#include <stdexcept>
#include <vector>

#include "QVPAccountInfo.h"
#include "core/model/SignContext.h"
#include "platform/afx/afx.h"

// The library's fixed identification number, whose digest the forms carry.
// It identifies the library and is not a secret.
inline constexpr const char kLibraryIdentNumber[] = "52816302";

// A form needed a P or Ex position that the lists do not hold (or a month of
// a one-character symbol). Convert lets it through; every caller catches it.
class CSignIndexError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// The forms as data, interpreted by CParamConverter::Build.
namespace sign_detail {
struct Field;
struct Form;
struct TradeIDParts;
}  // namespace sign_detail

class CParamConverter {
public:
    // Why the last Convert gave FALSE.
    enum BuildError {
        BuildOK = 0,
        NoForm,          // no form for (mode, Cmd, SubCmd)
        FormRefused,     // missing account or unit sizes, undeterminable change kind, no out text
        DigestFailed,    // the identification digest could not be computed
        PieceTooLong,    // a field did not fit the formatter's area
    };

    // The formatter's area: a field (with its separator) longer than this
    // fails the build instead of being left out of the signed text.
    static constexpr int kPieceArea = 2048;

    CParamConverter();
    ~CParamConverter();
    CParamConverter(const CParamConverter&) = delete;
    CParamConverter& operator=(const CParamConverter&) = delete;

    // Not owned; NULL: no local IP and no unit sizes.
    void SetSignContext(CSignContext* context) { m_pContext = context; }

    BOOL SetMode(int mode);

    // Any list with the ITSParam operations (GetCount, GetParam, GetExCount,
    // GetExParam). NULL gives FALSE; a mode other than 1 to 3 loads nothing.
    template <class Param>
    BOOL LoadLists(Param* param);
    BOOL LoadLists(std::nullptr_t) { return FALSE; }

    // Item index of a list array with the ITSParamArray operations
    // (GetCount, GetTSParam).
    template <class ParamArray>
    BOOL LoadLists2(ParamArray* array, int index);

    // For tests and callers that hold the values already.
    void LoadValues(const std::vector<CString>& params, const std::vector<CString>& exParams);

    // The text for (cmd, subCmd) into *out; FALSE, *out unchanged, when there
    // is no form or the form fails (GetBuildError tells which). Throws
    // CSignIndexError for a position the lists do not hold.
    BOOL Convert(int cmd, int subCmd, CString creator, CString* out, const QVP_ACCOUNT_INFO* account);

    BuildError GetBuildError() const { return m_nBuildError; }

    // The one call of a plain request's BuildCASignString: converts the
    // request's list for its first account. TRUE with signText the produced
    // text (empty when there is no form for the pair or the form refused);
    // FALSE with signText unchanged when a position was missing, the digest
    // failed or a field was too long.
    template <class Param>
    static BOOL BuildSignText(CSignContext* context, int mode, Param* param, int cmd, int subCmd,
                              const QVP_ACCOUNT_INFO& account, CString& signText);

    // The same for item index of a cross-market block (no account record;
    // the creator is the block account's).
    template <class ParamArray>
    static BOOL BuildSignTextItem(CSignContext* context, int mode, ParamArray* array, int index, int cmd,
                                  int subCmd, const CString& creator, CString& itemText);

    int m_nMode;
    std::vector<CString> m_arrParam;
    std::vector<CString> m_arrEx;

private:
    class Text;

    static bool HardError(BuildError e) { return e == DigestFailed || e == PieceTooLong; }
    bool ModeLoads() const { return m_nMode >= 1 && m_nMode <= 3; }

    const CString& P(int n) const;
    const CString& Ex(int n) const;
    // Trade ID of the account record, or P0 when there is none.
    CString TradeIDOrP0() const;
    BOOL NeedAccount();
    BOOL NeedLotSizes();
    CString LocalIP();
    CString Unit(const CString& symbol);
    BOOL AddDigest(Text& text);
    BOOL Finish(Text& text, CString* out);

    // The one builder: writes the form's fields in order into *out.
    BOOL Build(const sign_detail::Form& form, CString* out);
    CString FieldValue(const sign_detail::Field& field, int shift, sign_detail::TradeIDParts& id);

    CSignContext* m_pContext;
    // Inputs of the current Convert.
    CString m_strCreator;
    const QVP_ACCOUNT_INFO* m_pAccount;
    BuildError m_nBuildError;
};

// Field codes (each reads its text as atoi does).
CString OrderKindCode(const CString& code);  // 1 B, 2 S, 3 MB, 4 MS, 5 OB, 6 OS
CString PriceTypeCode(const CString& code);  // 0 L, 4 M, 24 P
CString ConditionCode(const CString& code);  // 1 U, 2 D, 3 C
// Option and futures contract fields of a symbol ending in a month letter
// and a year digit.
CString OptionCallPut(const CString& symbol);
CString OptionMonth(const CString& symbol);  // throws CSignIndexError for one character
CString OptionStrikeText(const CString& symbol);
CString ContractYear(const CString& symbol);
// The first blank-separated word of the local IP, or the whole text.
CString LocalIPText(CSignContext* context);

// ---- templates ----

namespace sign_detail {
// The item type of a list array, from its GetTSParam(int, Item**).
template <class C, class R, class Item>
Item* TSParamItem(R (C::*)(int, Item**));
#if defined(_WIN32) && !defined(_WIN64)
// Interface operations are stdcall there.
template <class C, class R, class Item>
Item* TSParamItem(R (STDMETHODCALLTYPE C::*)(int, Item**));
#endif
}  // namespace sign_detail

template <class Param>
BOOL CParamConverter::LoadLists(Param* param) {
    if (!param) return FALSE;
    if (!ModeLoads()) return TRUE;
    int count = param->GetCount();
    for (int i = 0; i < count; ++i) {
        if (const char* s = param->GetParam(i)) m_arrParam.emplace_back(s);
    }
    int exCount = param->GetExCount();
    for (int i = 0; i < exCount; ++i) {
        if (const char* s = param->GetExParam(i)) m_arrEx.emplace_back(s);
    }
    return TRUE;
}

template <class ParamArray>
BOOL CParamConverter::LoadLists2(ParamArray* array, int index) {
    if (!array) return FALSE;
    if (!ModeLoads()) return TRUE;
    if (array->GetCount() < 1) return FALSE;
    decltype(sign_detail::TSParamItem(&ParamArray::GetTSParam)) item = nullptr;
    if (!array->GetTSParam(index, &item)) return TRUE;  // the call failed: nothing loaded
    if (!item) return FALSE;
    LoadLists(item);
    item->Release();
    return TRUE;
}

template <class Param>
BOOL CParamConverter::BuildSignText(CSignContext* context, int mode, Param* param, int cmd, int subCmd,
                                    const QVP_ACCOUNT_INFO& account, CString& signText) {
    CParamConverter conv;
    conv.SetSignContext(context);
    conv.SetMode(mode);
    if (param) conv.LoadLists(param);
    CString text;
    try {
        CString creator(account.szCreater, (int)strnlen(account.szCreater, sizeof account.szCreater));
        conv.Convert(cmd, subCmd, creator, &text, &account);
    } catch (const CSignIndexError&) {
        return FALSE;
    }
    if (HardError(conv.GetBuildError())) return FALSE;
    signText = text;
    return TRUE;
}

template <class ParamArray>
BOOL CParamConverter::BuildSignTextItem(CSignContext* context, int mode, ParamArray* array, int index, int cmd,
                                        int subCmd, const CString& creator, CString& itemText) {
    CParamConverter conv;
    conv.SetSignContext(context);
    conv.SetMode(mode);
    conv.LoadLists2(array, index);
    CString text;
    try {
        conv.Convert(cmd, subCmd, creator, &text, nullptr);
    } catch (const CSignIndexError&) {
        return FALSE;
    }
    if (HardError(conv.GetBuildError())) return FALSE;
    itemText = text;
    return TRUE;
}
