/*
 * Turns the request structs into one XML text by appending element after element to an XmlText
 * buffer, which is copied to the caller's CString as the last step. Lists that state their Count
 * in the opening tag are first written to a second buffer, since null or unfetched entries are
 * left out and the number is known only afterwards. Errors travel as exceptions: the two Write
 * functions turn them into false and an empty text, while the Build functions let them through.
 * The length limit is the only state shared between calls.
 */
#include "core/model/RequestXml.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cstring>
#include <limits>
#include <new>
#include <string>

#include "core/model/XmlEscape.h"

namespace {

// CopyTo casts a length checked against this limit to int, so the limit must fit one.
static_assert(kRequestXmlMaxLength <= (size_t)std::numeric_limits<int>::max());
// Zero means no override. Relaxed order is enough because no other data is published through this
// number.
std::atomic<size_t> g_maxLength{0};

size_t MaxLength() {
    size_t n = g_maxLength.load(std::memory_order_relaxed);
    return n ? n : kRequestXmlMaxLength;
}

// The document is assembled in one growing buffer and copied into the
// caller's CString once.
class XmlText {
public:
    void Raw(const char* s) { m_s.append(s); }
    void Int(int v) {
        // The longest int, -2147483648, takes 11 characters, so to_chars cannot run out of room
        // and its error code needs no check.
        char b[16];
        auto r = std::to_chars(b, b + sizeof b, v);
        m_s.append(b, (size_t)(r.ptr - b));
    }
    // A caller's text, escaped. Texts without a character to escape are
    // copied directly; the others go through the library's one escaping.
    void Escaped(const char* s, size_t n) {
        if (!s) return;
        if (std::find_if(s, s + n, [](char c) {
                return c == '&' || c == '<' || c == '>' || c == '"' || c == '\'';
            }) == s + n) {
            m_s.append(s, n);
            return;
        }
        CString t(s, (int)n);
        XmlEscape(t);
        m_s.append(t.GetString(), (size_t)t.GetLength());
    }
    void Escaped(const char* s) {
        if (s) Escaped(s, std::strlen(s));
    }
    // A fixed-width record field, read up to its zero within its width.
    template <size_t N>
    void Field(const char (&f)[N]) {
        Escaped(f, strnlen(f, N));
    }
    // A text stored already escaped.
    void Stored(const CString& s) { m_s.append(s.GetString(), (size_t)s.GetLength()); }
    void Append(const XmlText& other) { m_s += other.m_s; }

    // A text past an int's range would become an empty or a cut CString.
    void CopyTo(CString& out) const {
        // Must come before the cast to int below. The exception is the same one an allocation
        // failure raises, so callers handle both alike.
        if (m_s.size() > MaxLength()) throw std::bad_alloc();
        out = CString(m_s.data(), (int)m_s.size());
    }

private:
    std::string m_s;
};

// Releases an item fetched with GetTSParam, also when writing it throws.
struct ItemRef {
    // Declared inside the loop that fetches, so each item is released before the next one is asked
    // for.
    ITSParam* p = nullptr;
    ~ItemRef() {
        if (p) p->Release();
    }
};

// <name Count='count'>, the items already written, </name>.
void AppendArray(XmlText& x, const char* name, int count, const XmlText& items) {
    // The name goes out unescaped and the count is taken as given, so callers pass a literal name
    // and count exactly what they put into items.
    x.Raw("<");
    x.Raw(name);
    x.Raw(" Count='");
    x.Int(count);
    x.Raw("'>");
    x.Append(items);
    x.Raw("</");
    x.Raw(name);
    x.Raw(">");
}

void AppendAccount(XmlText& x, const QVP_ACCOUNT_INFO& a) {
    x.Raw("<Account><UID>");
    x.Field(a.szUID);
    x.Raw("</UID><TradeID>");
    x.Field(a.szTradeID);
    x.Raw("</TradeID><TradeKey>");
    x.Field(a.szTradeKey);
    x.Raw("</TradeKey><Password>");
    x.Field(a.szPassword);
    x.Raw("</Password><Creater>");
    x.Field(a.szCreater);
    x.Raw("</Creater><Type>");
    x.Int(a.nType);
    x.Raw("</Type><CID>");
    x.Field(a.szCID);
    x.Raw("</CID></Account>");
}

void AppendAccounts(XmlText& x, std::span<const QVP_ACCOUNT_INFO* const> accounts) {
    // An empty span writes no element, but a span holding only nulls still gives AccountsArray
    // with Count='0'. With {a, null, b} the count is 2.
    if (accounts.empty()) return;
    XmlText inner;
    int count = 0;
    for (const QVP_ACCOUNT_INFO* a : accounts) {
        if (!a) continue;
        AppendAccount(inner, *a);
        ++count;
    }
    AppendArray(x, "AccountsArray", count, inner);
}

// <tag0>value</tag0> ... for each index whose value is not NULL.
template <class Get>
void AppendIndexed(XmlText& x, const char* tag, int n, Get get) {
    for (int i = 0; i < n; ++i) {
        const char* t = get(i);
        // A skipped value leaves a gap and the later tags keep their index: "x", NULL, "y" under
        // tag P give P0 and P2.
        if (!t) continue;
        x.Raw("<");
        x.Raw(tag);
        x.Int(i);
        x.Raw(">");
        x.Escaped(t);
        x.Raw("</");
        x.Raw(tag);
        x.Int(i);
        x.Raw(">");
    }
}

void AppendParams(XmlText& x, ITSParam* p) {
    if (!p) return;
    // These are the list's own sizes, not the number of elements written. In a list of three with
    // one NULL value, Count stays 3 although two P elements follow.
    const int n = p->GetCount();
    const int ex = p->GetExCount();
    x.Raw("<Parameters Count='");
    x.Int(n);
    x.Raw("' ExCount='");
    x.Int(ex);
    x.Raw("'>");
    AppendIndexed(x, "P", n, [p](int i) { return p->GetParam(i); });
    AppendIndexed(x, "Ex", ex, [p](int i) { return p->GetExParam(i); });
    x.Raw("</Parameters>");
}

void AppendParamArray(XmlText& x, ITSParamArray* a) {
    if (!a) return;
    XmlText inner;
    int count = 0;
    const int n = a->GetCount();
    for (int i = 0; i < n; ++i) {
        ItemRef item;
        if (!a->GetTSParam(i, &item.p) || !item.p) {
            // Clears whatever a failed fetch may have left in the pointer, so that ItemRef does
            // not release it.
            item.p = nullptr;
            continue;
        }
        AppendParams(inner, item.p);
        // Counts fetched items only: if one of three cannot be fetched, the array says Count='2'.
        ++count;
    }
    AppendArray(x, "ParametersArray", count, inner);
}

void AppendCA(XmlText& x, const TSCABlock* ca) {
    // Message alone decides whether the element exists; once it is set, the other six are written
    // even when empty.
    if (!ca || ca->Message.IsEmpty()) return;
    x.Raw("<CA><Message>");
    x.Stored(ca->Message);
    x.Raw("</Message><Signature>");
    x.Stored(ca->Signature);
    x.Raw("</Signature><SignerKey>");
    x.Stored(ca->SignerKey);
    x.Raw("</SignerKey><TypeID>");
    x.Stored(ca->TypeID);
    x.Raw("</TypeID><CAID>");
    x.Stored(ca->CAID);
    x.Raw("</CAID><CAKind>");
    x.Stored(ca->CAKind);
    x.Raw("</CAKind><CASeqNo>");
    x.Stored(ca->CASeqNo);
    x.Raw("</CASeqNo></CA>");
}

void AppendOrderBlock(XmlText& x, const RequestXmlOrderBlock& b) {
    // The count is a fixed text here, so it stays 1 when the account is null.
    x.Raw("<OrderBlock><AccountsArray Count='1'>");
    if (b.account) AppendAccount(x, *b.account);
    x.Raw("</AccountsArray>");
    AppendParamArray(x, b.paramArray);
    AppendCA(x, b.ca);
    x.Raw("</OrderBlock>");
}

}  // namespace

// Applies to the whole process from the next CopyTo on: with 10, a text of 10 characters still
// passes and one of 11 throws.
void SetRequestXmlMaxLengthForTest(size_t length) { g_maxLength.store(length, std::memory_order_relaxed); }

bool WritePlainRequestXml(const RequestXmlPlain& in, CString& out) {
    try {
        XmlText x;
        x.Raw("<Request Cmd='");
        x.Int(in.nCmd);
        x.Raw("' SubCmd='");
        x.Int(in.nSubCmd);
        x.Raw("' UseCache='");
        x.Int(in.nUseCache);
        x.Raw("' ExecDelayTime='");
        x.Int(in.nExecDelayTime);
        x.Raw("'>");
        AppendAccounts(x, in.accounts);
        AppendParams(x, in.param);
        AppendParamArray(x, in.paramArray);
        AppendCA(x, in.ca);
        x.Raw("</Request>");
        x.CopyTo(out);
        return true;
    } catch (...) {
        // Clears what the caller's text held before the call, since out is not written until
        // CopyTo.
        out.Empty();
        return false;
    }
}

bool WriteCrossRequestXml(const RequestXmlCross& in, CString& out) {
    try {
        XmlText x;
        x.Raw("<Request Cmd='");
        x.Int(in.nCmd);
        x.Raw("' SubCmd='");
        x.Int(in.nSubCmd);
        x.Raw("' API='");
        // Unlike the numbers around it, this text can hold an apostrophe, which would end the
        // attribute, so it must go through Escaped.
        x.Escaped(in.api);
        x.Raw("' UseCache='");
        x.Int(in.nUseCache);
        x.Raw("' ExecDelayTime='");
        x.Int(in.nExecDelayTime);
        x.Raw("'>");
        AppendAccounts(x, in.accounts);
        if (in.api && in.api[0]) AppendParams(x, in.param);
        XmlText blocks;
        int count = 0;
        for (const RequestXmlOrderBlock* b : in.blocks) {
            if (!b) continue;
            AppendOrderBlock(blocks, *b);
            ++count;
        }
        // Written even without any block, as Count='0', whereas an empty account list leaves its
        // element out.
        AppendArray(x, "OrderBlockArray", count, blocks);
        x.Raw("</Request>");
        x.CopyTo(out);
        return true;
    } catch (...) {
        out.Empty();
        return false;
    }
}

void BuildAccountsXML(std::span<const QVP_ACCOUNT_INFO* const> accounts, CString& out) {
    XmlText x;
    AppendAccounts(x, accounts);
    // Being the last step, this leaves out as it was if building the element throws, where the
    // Write functions would empty it.
    x.CopyTo(out);
}

void BuildAccountXML(const QVP_ACCOUNT_INFO& account, CString& out) {
    XmlText x;
    AppendAccount(x, account);
    x.CopyTo(out);
}

void BuildParamsXML(ITSParam* param, CString& out) {
    XmlText x;
    AppendParams(x, param);
    x.CopyTo(out);
}

void BuildParamArrayXML(ITSParamArray* array, CString& out) {
    XmlText x;
    AppendParamArray(x, array);
    x.CopyTo(out);
}

void BuildCAXML(const TSCABlock& ca, CString& out) {
    XmlText x;
    // The block is a reference and never null, so only an empty Message gives an empty result.
    AppendCA(x, &ca);
    x.CopyTo(out);
}
