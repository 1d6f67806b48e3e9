// CString: one pointer to the characters; a header in front of them holds the
// share count, the length and the capacity. Copies share the buffer until one
// of them writes (the count is atomic, so copies may live on other threads).
// A buffer handed out by GetBuffer is never shared until ReleaseBuffer, so
// writes through it cannot leak into copies.
//
// Searching and case folding step over double-byte characters when the ANSI
// code page has them: their trail bytes can look like ASCII.
#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/afx/afx.h"
#include "platform/codepage/codepage.h"
#include "platform/time/qvtime.h"

namespace {

// Implements a counted byte string whose object is a single pointer to NUL-terminated characters.
// Reads go straight through that pointer. Most edits first call MakeUnique, which gives a private
// buffer of sufficient size, then change the bytes and finish with SetLen, which keeps the stored
// length and the closing NUL in step; others build a new buffer and release the old one last.
// Lengths and positions count bytes, not characters. The negative reference values are states and
// not counts, so code must test for them before it adds to or subtracts from the count.
constexpr int kStatic = -2;  // the shared empty string: never freed
// GetBuffer sets this and ReleaseBuffer turns it back into 1. Until then the buffer has exactly
// one owner, so Release frees it without counting down and Share makes a real copy.
constexpr int kLocked = -1;  // handed out by GetBuffer: never shared

struct StrData {
    std::atomic<int> refs;
    int length;
    int capacity;  // chars, not counting the NUL
    int pad;
    // The characters start right behind the header, so one allocation holds both.
    char* chars() { return reinterpret_cast<char*>(this + 1); }
};
// DataOf steps back by exactly one header and EmptyData relies on its text following the header
// without a gap; a changed size would need both to be checked again.
static_assert(sizeof(StrData) == 16);

struct EmptyData {
    StrData d;
    char nul[16];
};
// Constant initialisation makes this usable by CString globals in other source files, whatever
// order their constructors run in. The first nul byte is the text that EmptyChars points to.
constinit EmptyData g_empty = {{kStatic, 0, 0, 0}, {0}};

inline char* EmptyChars() { return g_empty.d.chars(); }
// Valid only for a pointer that chars() gave out. A pointer into the middle of the text would take
// character bytes for a header.
inline StrData* DataOf(const char* p) { return reinterpret_cast<StrData*>(const_cast<char*>(p)) - 1; }

// Returns a private buffer with a count of 1 and length 0. The margin of 64 below INT_MAX is the
// same limit the growing methods test, so an int length plus the NUL cannot overflow.
StrData* Allocate(int capacity) {
    if (capacity < 0 || capacity > INT_MAX - 64) throw std::bad_alloc();
    void* mem = std::malloc(sizeof(StrData) + (size_t)capacity + 1);
    if (!mem) throw std::bad_alloc();
    StrData* d = static_cast<StrData*>(mem);
    new (&d->refs) std::atomic<int>(1);
    d->length = 0;
    d->capacity = capacity;
    d->pad = 0;
    d->chars()[0] = '\0';
    return d;
}

// Gives up one owner's hold and frees the buffer with the last one. The static empty string has to
// be left alone because it was never allocated.
void Release(char* p) {
    StrData* d = DataOf(p);
    int r = d->refs.load(std::memory_order_acquire);
    if (r == kStatic) return;
    // fetch_sub returns the value before the subtraction, so 1 means this was the last owner.
    // Releasing and acquiring in one step makes the other threads' earlier use of the buffer
    // complete before it is freed.
    if (r == kLocked || d->refs.fetch_sub(1, std::memory_order_acq_rel) == 1) std::free(d);
}

char* NewString(const char* text, int length) {
    // Keeps empty strings free of allocation, and lets a null text through as long as its length
    // is 0.
    if (length <= 0) return EmptyChars();
    StrData* d = Allocate(length);
    std::memcpy(d->chars(), text, (size_t)length);
    d->chars()[length] = '\0';
    d->length = length;
    return d->chars();
}

// Shares p's buffer when it may be shared, else copies it.
char* Share(char* p) {
    StrData* d = DataOf(p);
    int r = d->refs.load(std::memory_order_relaxed);
    if (r == kStatic) return p;
    // Someone may still be writing through the pointer from GetBuffer, so the copy gets its own
    // characters, up to the stored length.
    if (r == kLocked) return NewString(p, d->length);
    d->refs.fetch_add(1, std::memory_order_relaxed);
    return p;
}

inline int Len(const char* p) { return DataOf(p)->length; }

// A null text counts as empty. A text too long for an int length raises bad_alloc; it is not cut
// short.
int ClampedLength(const char* text) {
    if (!text) return 0;
    size_t n = std::strlen(text);
    if (n > (size_t)(INT_MAX - 64)) throw std::bad_alloc();
    return (int)n;
}

// The comparison with 0x81 spares ASCII bytes the code page lookup.
inline bool IsLead(unsigned char c) { return c >= 0x81 && IsDBCSLeadByte(c); }

// Bytes of the character at p[i] (1 or 2), within a string of length n.
inline int CharBytes(const char* p, int i, int n) {
    // A lead byte at the very end has no partner and counts as one byte, so a walk never steps
    // past n.
    return (IsLead((unsigned char)p[i]) && i + 1 < n) ? 2 : 1;
}

inline bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline unsigned char FoldLower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? (unsigned char)(c + 32) : c; }
inline unsigned char FoldUpper(unsigned char c) { return (c >= 'a' && c <= 'z') ? (unsigned char)(c - 32) : c; }

// A character set as a byte test; multi-byte characters in `chars` are only
// matched as whole characters by the callers' walk, so single bytes suffice
// for ASCII sets, and double-byte sets are compared as pairs.
bool InSet(const char* chars, const char* p, int bytes) {
    int n = (int)std::strlen(chars);
    for (int i = 0; i < n;) {
        int b = CharBytes(chars, i, n);
        // Sizes are compared first, so a single byte cannot match one half of a double-byte
        // character in the set.
        if (b == bytes && std::memcmp(chars + i, p, (size_t)b) == 0) return true;
        i += b;
    }
    return false;
}

// Index of sub in p[start..n), or -1, at character boundaries.
int FindSub(const char* p, int n, const char* sub, int subLen, int start) {
    // An empty sub is found at start itself; callers check that start lies within the string.
    if (subLen == 0) return start;
    for (int i = start; i + subLen <= n;) {
        if (p[i] == sub[0] && std::memcmp(p + i, sub, (size_t)subLen) == 0) return i;
        // Stepping by whole characters prevents false hits. In code page 950 the bytes A5 5C are
        // one character, and a search for a backslash, 5C, must not stop at its second byte.
        i += CharBytes(p, i, n);
    }
    return -1;
}

}  // namespace

// Construction and assignment.

CString::CString() : m_p(EmptyChars()) {}
CString::CString(const char* text) : m_p(NewString(text, ClampedLength(text))) {}
// The length is taken as given and NULs inside it are kept, so text must really have that many
// bytes. Zero or a negative length gives the empty string.
CString::CString(const char* text, int length) : m_p(text ? NewString(text, length) : EmptyChars()) {}
CString::CString(char ch, int repeat) : m_p(EmptyChars()) {
    if (repeat <= 0) return;
    StrData* d = Allocate(repeat);
    std::memset(d->chars(), (unsigned char)ch, (size_t)repeat);
    d->chars()[repeat] = '\0';
    d->length = repeat;
    m_p = d->chars();
}
CString::CString(const CString& other) : m_p(Share(other.m_p)) {}
// Takes the buffer over without touching its count and leaves the source as a valid empty string.
// Nothing is allocated, which is what allows noexcept.
CString::CString(CString&& other) noexcept : m_p(other.m_p) { other.m_p = EmptyChars(); }
CString::~CString() { Release(m_p); }

CString& CString::operator=(const CString& other) {
    if (m_p != other.m_p) {
        // Shares before releasing: if copying a locked buffer throws, this string still has its
        // old text.
        char* p = Share(other.m_p);
        Release(m_p);
        m_p = p;
    }
    return *this;
}
CString& CString::operator=(CString&& other) noexcept {
    if (this != &other) {
        Release(m_p);
        m_p = other.m_p;
        other.m_p = EmptyChars();
    }
    return *this;
}
CString& CString::operator=(const char* text) {
    // text may point into our own buffer: copy before releasing.
    char* p = NewString(text, ClampedLength(text));
    Release(m_p);
    m_p = p;
    return *this;
}
// A NUL character gives a string of length 1, not an empty one.
CString& CString::operator=(char ch) {
    char c[1] = {ch};
    char* p = NewString(c, 1);
    Release(m_p);
    m_p = p;
    return *this;
}

// Makes the buffer ours alone with room for `capacity` chars, keeping the
// first `keep` chars. Returns the chars.
static char* MakeUnique(char*& m_p, int capacity, int keep) {
    StrData* d = DataOf(m_p);
    int r = d->refs.load(std::memory_order_acquire);
    // With a count of 1 or a lock there is no other holder, so the buffer may be changed in place.
    // A locked buffer stays locked, even when it is moved below.
    bool own = (r == 1 || r == kLocked);
    if (own && d->capacity >= capacity) return m_p;
    if (own) {
        // Grow geometrically so repeated appends stay linear.
        int grow = d->capacity < INT_MAX / 2 - 64 ? d->capacity + d->capacity / 2 : INT_MAX - 64;
        // Appending one char to a full buffer of 100 asks for 101 and gets 150; a request for 400
        // gets exactly 400.
        int cap = capacity > grow ? capacity : grow;
        // On failure realloc leaves the old block valid and m_p still points to it, so the string
        // is unchanged when bad_alloc is thrown.
        void* mem = std::realloc(d, sizeof(StrData) + (size_t)cap + 1);
        if (!mem) throw std::bad_alloc();
        d = static_cast<StrData*>(mem);
        d->capacity = cap;
        if (d->length > keep) {
            d->length = keep;
            d->chars()[keep] = '\0';
        }
        m_p = d->chars();
        return m_p;
    }
    // The buffer is shared or is the static empty string: take a new one of just the requested
    // size, without spare room.
    StrData* n = Allocate(capacity);
    int k = keep < d->length ? keep : d->length;
    std::memcpy(n->chars(), m_p, (size_t)k);
    n->chars()[k] = '\0';
    n->length = k;
    // Only after the copy, because the other holders may have let go in the meantime and this
    // could then free the old buffer.
    Release(m_p);
    m_p = n->chars();
    return m_p;
}

// Needs a private buffer whose capacity is at least length; it checks neither.
static void SetLen(char* p, int length) {
    StrData* d = DataOf(p);
    d->length = length;
    p[length] = '\0';
}

void CString::Append(const char* text, int length) {
    if (!text || length <= 0) return;
    // Stops at a NUL within the given length, as MFC does.
    length = (int)strnlen(text, (size_t)length);
    if (length == 0) return;
    int old = Len(m_p);
    if (length > INT_MAX - 64 - old) throw std::bad_alloc();
    // text may lie in our own buffer, which MakeUnique can move.
    if (text >= m_p && text <= m_p + old) {
        // The copy has a buffer of its own, so the nested call fails the alias test and does not
        // recurse again.
        CString copy(text, length);
        Append(copy.m_p, length);
        return;
    }
    char* p = MakeUnique(m_p, old + length, old);
    std::memcpy(p + old, text, (size_t)length);
    SetLen(p, old + length);
}

CString& CString::operator+=(const CString& other) {
    // An empty target takes a share of the other buffer instead of copying the bytes.
    if (Len(m_p) == 0) return *this = other;
    // Self-append copies through Append's alias check.
    int n = Len(other.m_p);
    if (n == 0) return *this;
    if (other.m_p == m_p) {
        CString copy(other.m_p, n);
        Append(copy.m_p, n);
    } else {
        // Embedded NULs of a counted CString are kept.
        int old = Len(m_p);
        if (n > INT_MAX - 64 - old) throw std::bad_alloc();
        char* p = MakeUnique(m_p, old + n, old);
        std::memcpy(p + old, other.m_p, (size_t)n);
        SetLen(p, old + n);
    }
    return *this;
}
CString& CString::operator+=(const char* text) {
    Append(text, ClampedLength(text));
    return *this;
}
CString& CString::operator+=(char ch) {
    // The length is read before MakeUnique and serves both as the number of chars to keep and as
    // the place for the new one.
    int old = Len(m_p);
    char* p = MakeUnique(m_p, old + 1, old);
    p[old] = ch;
    SetLen(p, old + 1);
    return *this;
}

// Access.

int CString::GetLength() const { return Len(m_p); }

// Lets go of the buffer instead of shortening it, so room gained earlier is gone as well.
void CString::Empty() {
    Release(m_p);
    m_p = EmptyChars();
}

// An index outside the text gives NUL, which cannot be told from a stored NUL.
char CString::GetAt(int index) const {
    if (index < 0 || index >= Len(m_p)) return '\0';
    return m_p[index];
}

// An index outside the text is ignored. Writing a NUL leaves the length as it was.
void CString::SetAt(int index, char ch) {
    int n = Len(m_p);
    if (index < 0 || index >= n) return;
    char* p = MakeUnique(m_p, n, n);
    p[index] = ch;
}

// Formatting (C locale through QvVsnprintf).

static CString FormatToString(const char* format, va_list args) {
    if (!format) return CString();
    char stack[512];
    va_list copy;
    // Formatting uses up a va_list, and a long result needs a second pass, so each pass works on
    // its own copy.
    va_copy(copy, args);
    int n = QvVsnprintf(stack, sizeof stack, format, copy);
    va_end(copy);
    if (n < 0) return CString();
    // The return value does not count the NUL, so up to 511 chars fit in the 512-byte array; from
    // 512 on, the text is formatted again into a buffer of the right size.
    if (n < (int)sizeof stack) return CString(stack, n);
    CString out;
    char* p = out.GetBuffer(n);
    va_copy(copy, args);
    QvVsnprintf(p, (size_t)n + 1, format, copy);
    va_end(copy);
    out.ReleaseBuffer(n);
    return out;
}

void CString::FormatV(const char* format, va_list args) {
    // Arguments may point into our own text: format first, then replace.
    *this = FormatToString(format, args);
}
void CString::AppendFormatV(const char* format, va_list args) {
    CString s = FormatToString(format, args);
    *this += s;
}
void CString::Format(const char* format, ...) {
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}
void CString::AppendFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    AppendFormatV(format, args);
    va_end(args);
}

// Extraction (MFC clamping).

CString CString::Left(int count) const {
    int n = Len(m_p);
    if (count < 0) count = 0;
    // Nothing is cut off, so the whole string is returned as a copy and its buffer can be shared.
    if (count >= n) return *this;
    return CString(m_p, count);
}

CString CString::Mid(int first) const { return Mid(first, INT_MAX); }

CString CString::Mid(int first, int count) const {
    int n = Len(m_p);
    if (first < 0) first = 0;
    if (count < 0) count = 0;
    // first is limited before count, so n - first cannot be negative, and first + count, which
    // could overflow, is never formed. With length 5, Mid(3) arrives as count INT_MAX and becomes
    // 2.
    if (first > n) first = n;
    if (count > n - first) count = n - first;
    if (first == 0 && count == n) return *this;
    return CString(m_p + first, count);
}

CString CString::Right(int count) const {
    int n = Len(m_p);
    if (count < 0) count = 0;
    if (count >= n) return *this;
    return CString(m_p + n - count, count);
}

// Searching.

int CString::Find(char ch, int start) const {
    int n = Len(m_p);
    if (start < 0 || start >= n) return -1;
    if (ch == '\0') return -1;
    for (int i = start; i < n;) {
        int b = CharBytes(m_p, i, n);
        if (b == 1 && m_p[i] == ch) return i;
        i += b;
    }
    return -1;
}

int CString::Find(const char* sub, int start) const {
    if (!sub) return -1;
    int n = Len(m_p);
    // Unlike the search for a char, start may equal the length here, so that an empty sub can be
    // found at the end.
    if (start < 0 || start > n) return -1;
    return FindSub(m_p, n, sub, (int)std::strlen(sub), start);
}

int CString::ReverseFind(char ch) const {
    int n = Len(m_p);
    // The closing NUL counts as found at the length, as strrchr treats it.
    if (ch == '\0') return n;
    int found = -1;
    // Walks from the front and remembers the last hit, since going backwards could not tell a
    // trail byte from a character.
    for (int i = 0; i < n;) {
        int b = CharBytes(m_p, i, n);
        if (b == 1 && m_p[i] == ch) found = i;
        i += b;
    }
    return found;
}

int CString::FindOneOf(const char* chars) const {
    if (!chars || !*chars) return -1;
    int n = Len(m_p);
    for (int i = 0; i < n;) {
        int b = CharBytes(m_p, i, n);
        if (m_p[i] != '\0' && InSet(chars, m_p + i, b)) return i;
        i += b;
    }
    return -1;
}

// Editing.

int CString::Replace(char oldCh, char newCh) {
    if (oldCh == newCh) return 0;
    int n = Len(m_p);
    int count = 0;
    for (int i = 0; i < n;) {
        int b = CharBytes(m_p, i, n);
        if (b == 1 && m_p[i] == oldCh) {
            // Inside the loop, so a string without a match keeps sharing its buffer. After the
            // first match the buffer is private and further calls return it unchanged.
            char* p = MakeUnique(m_p, n, n);
            p[i] = newCh;
            ++count;
        }
        i += b;
    }
    return count;
}

int CString::Replace(const char* oldText, const char* newText) {
    if (!oldText || !*oldText) return 0;
    if (!newText) newText = "";
    int n = Len(m_p);
    int oldLen = (int)std::strlen(oldText);
    int newLen = (int)std::strlen(newText);
    int count = 0;
    for (int i = FindSub(m_p, n, oldText, oldLen, 0); i >= 0; i = FindSub(m_p, n, oldText, oldLen, i + oldLen))
        ++count;
    if (count == 0) return 0;
    // Computed in 64 bits, because count times the difference can exceed an int. For "aXbX" with X
    // replaced by "yz" it is 4 + 2 * (2 - 1) = 6.
    long long total = (long long)n + (long long)count * (newLen - oldLen);
    if (total > INT_MAX - 64) throw std::bad_alloc();
    StrData* d = Allocate((int)total);
    char* out = d->chars();
    int o = 0;
    int from = 0;
    // Makes the same steps as the counting loop, so the output fills the buffer exactly. The
    // search goes on in the old text behind the match, so inserted text is not replaced again.
    for (int i = FindSub(m_p, n, oldText, oldLen, 0); i >= 0; i = FindSub(m_p, n, oldText, oldLen, from)) {
        std::memcpy(out + o, m_p + from, (size_t)(i - from));
        o += i - from;
        std::memcpy(out + o, newText, (size_t)newLen);
        o += newLen;
        from = i + oldLen;
    }
    std::memcpy(out + o, m_p + from, (size_t)(n - from));
    o += n - from;
    SetLen(out, o);
    // Released last, so oldText and newText may point into this string.
    Release(m_p);
    m_p = out;
    return count;
}

int CString::Remove(char ch) {
    int n = Len(m_p);
    // Avoids copying a shared buffer when there is nothing to remove.
    if (Find(ch) < 0) return 0;
    char* p = MakeUnique(m_p, n, n);
    int o = 0;
    for (int i = 0; i < n;) {
        int b = CharBytes(p, i, n);
        if (!(b == 1 && p[i] == ch)) {
            // Closes the gaps in place. o never passes i, so bytes that are still to be examined
            // have not been overwritten.
            std::memmove(p + o, p + i, (size_t)b);
            o += b;
        }
        i += b;
    }
    SetLen(p, o);
    return n - o;
}

int CString::Insert(int index, const char* text) {
    int n = Len(m_p);
    if (index < 0) index = 0;
    if (index > n) index = n;
    int add = ClampedLength(text);
    if (add == 0) return n;
    if (add > INT_MAX - 64 - n) throw std::bad_alloc();
    CString ins(text, add);  // text may lie in our own buffer
    char* p = MakeUnique(m_p, n + add, n);
    // Opens the gap; the ranges may overlap, hence memmove. Inserting "XY" at 1 into "abcd" moves
    // the 3 bytes from 1 to 3, which gives "aXYbcd" once the gap is filled.
    std::memmove(p + index + add, p + index, (size_t)(n - index));
    std::memcpy(p + index, ins.m_p, (size_t)add);
    SetLen(p, n + add);
    return n + add;
}

int CString::Delete(int index, int count) {
    int n = Len(m_p);
    if (index < 0) index = 0;
    if (count < 0) count = 0;
    if (index >= n || count == 0) return n;
    // Written as a subtraction so that a huge count cannot overflow. Delete(2, 3) on "abcdef" then
    // moves the one remaining byte to 2, giving "abf".
    if (count > n - index) count = n - index;
    char* p = MakeUnique(m_p, n, n);
    std::memmove(p + index, p + index + count, (size_t)(n - index - count));
    SetLen(p, n - count);
    return n - count;
}

// Trimming: `match` tells whether the character at p[i] of b bytes goes.

template <class Match>
static void TrimImpl(char*& m_p, bool left, bool right, Match match) {
    int n = Len(m_p);
    if (n == 0) return;
    int begin = 0;
    int end = n;
    if (left) {
        while (begin < n) {
            int b = CharBytes(m_p, begin, n);
            if (!match(m_p + begin, b)) break;
            begin += b;
        }
    }
    if (right) {
        // Walk forward so a trail byte is never taken for a character.
        int keepEnd = begin;
        for (int i = begin; i < n;) {
            int b = CharBytes(m_p, i, n);
            if (!match(m_p + i, b)) keepEnd = i + b;
            i += b;
        }
        end = keepEnd;
    }
    // Nothing to cut, so a shared buffer stays shared. For "  a b " begin is 2 and end is 5, and
    // the three bytes "a b" are moved to the front.
    if (begin == 0 && end == n) return;
    // match is not called from here on, so a set of chars lying in our own buffer may be moved or
    // released now.
    char* p = MakeUnique(m_p, n, n);
    std::memmove(p, p + begin, (size_t)(end - begin));
    SetLen(p, end - begin);
}

static auto SpaceMatch() {
    return [](const char* p, int b) { return b == 1 && IsSpace((unsigned char)*p); };
}
static auto CharMatch(char ch) {
    return [ch](const char* p, int b) { return b == 1 && *p == ch && ch != '\0'; };
}
// A null set matches nothing, so the string stays as it is. The lambda keeps only the pointer,
// which must stay valid during the walk.
static auto SetMatch(const char* chars) {
    return [chars](const char* p, int b) { return chars && *p != '\0' && InSet(chars, p, b); };
}

CString& CString::Trim() { TrimImpl(m_p, true, true, SpaceMatch()); return *this; }
CString& CString::TrimLeft() { TrimImpl(m_p, true, false, SpaceMatch()); return *this; }
CString& CString::TrimRight() { TrimImpl(m_p, false, true, SpaceMatch()); return *this; }
CString& CString::Trim(char ch) { TrimImpl(m_p, true, true, CharMatch(ch)); return *this; }
CString& CString::TrimLeft(char ch) { TrimImpl(m_p, true, false, CharMatch(ch)); return *this; }
CString& CString::TrimRight(char ch) { TrimImpl(m_p, false, true, CharMatch(ch)); return *this; }
CString& CString::Trim(const char* chars) { TrimImpl(m_p, true, true, SetMatch(chars)); return *this; }
CString& CString::TrimLeft(const char* chars) { TrimImpl(m_p, true, false, SetMatch(chars)); return *this; }
CString& CString::TrimRight(const char* chars) { TrimImpl(m_p, false, true, SetMatch(chars)); return *this; }

// Case (ASCII letters only, in any locale; double-byte characters untouched).

template <class Fold>
static void FoldImpl(char*& m_p, Fold fold) {
    int n = Len(m_p);
    for (int i = 0; i < n;) {
        int b = CharBytes(m_p, i, n);
        if (b == 1) {
            unsigned char c = (unsigned char)m_p[i];
            unsigned char f = fold(c);
            if (f != c) {
                // Copies a shared buffer only when a letter really changes; text already in the
                // wanted case stays shared.
                char* p = MakeUnique(m_p, n, n);
                p[i] = (char)f;
            }
        }
        i += b;
    }
}

CString& CString::MakeLower() { FoldImpl(m_p, FoldLower); return *this; }
CString& CString::MakeUpper() { FoldImpl(m_p, FoldUpper); return *this; }

// Comparison (bytes as unsigned, like strcmp).

int CString::Compare(const char* text) const {
    // Stops at the first NUL, so text behind an embedded NUL plays no part. A null text compares
    // as empty.
    return std::strcmp(m_p, text ? text : "");
}

int CString::CompareNoCase(const char* text) const {
    const unsigned char* a = (const unsigned char*)m_p;
    const unsigned char* b = (const unsigned char*)(text ? text : "");
    for (;;) {
        unsigned char ca = *a;
        unsigned char cb = *b;
        if (IsLead(ca) && a[1] && ca == cb && b[1]) {
            // A double-byte character compares exactly.
            if (a[1] != b[1]) return a[1] < b[1] ? -1 : 1;
            a += 2;
            b += 2;
            continue;
        }
        unsigned char fa = FoldLower(ca);
        unsigned char fb = FoldLower(cb);
        // Letters are ordered by their lower case. "A" therefore sorts after "_" here (97 against
        // 95), while Compare puts it before (65 against 95).
        if (fa != fb) return fa < fb ? -1 : 1;
        if (ca == 0) return 0;
        ++a;
        ++b;
    }
}

// Buffers.

char* CString::GetBuffer(int minLength) {
    int n = Len(m_p);
    int cap = minLength > n ? minLength : n;
    // The shared empty string is never ours, so even GetBuffer(0) gets a
    // private, writable buffer.
    char* p = MakeUnique(m_p, cap, n);
    DataOf(p)->refs.store(kLocked, std::memory_order_relaxed);
    return p;
}

char* CString::GetBufferSetLength(int length) {
    if (length < 0) length = 0;
    char* p = GetBuffer(length);
    // Sets the length at once, while the buffer stays locked. Bytes beyond the old text are not
    // initialised, so the caller has to fill them.
    SetLen(p, length);
    return p;
}

void CString::ReleaseBuffer(int newLength) {
    StrData* d = DataOf(m_p);
    int r = d->refs.load(std::memory_order_acquire);
    // The static empty string must not be written to, and its length is already right.
    if (r == kStatic) return;
    if (r != kLocked && r != 1) {
        // Not from GetBuffer and shared: never write into the other copies.
        int n = d->length;
        MakeUnique(m_p, n, n);
        d = DataOf(m_p);
    }
    // A negative length means measure up to the NUL. The search is bounded by the capacity, in
    // case the caller wrote no NUL.
    if (newLength < 0) newLength = (int)strnlen(m_p, (size_t)d->capacity);
    if (newLength > d->capacity) newLength = d->capacity;
    SetLen(m_p, newLength);
    if (d->refs.load(std::memory_order_relaxed) == kLocked) d->refs.store(1, std::memory_order_relaxed);
}

// UTF-16.

BSTR CString::AllocSysString() const {
    int n = Len(m_p);
    // An empty string gives an allocated BSTR of length 0 rather than null. The caller owns the
    // result and frees it with SysFreeString.
    if (n == 0) return SysAllocStringLen(nullptr, 0);
    // The first call only measures. The count is in UTF-16 units and can be smaller than the
    // number of bytes: in code page 950 the three bytes A5 5C 41 give 2 units.
    int wide = MultiByteToWideChar(CP_ACP, 0, m_p, n, nullptr, 0);
    if (wide <= 0) return SysAllocStringLen(nullptr, 0);
    BSTR b = SysAllocStringLen(nullptr, (UINT)wide);
    if (!b) return nullptr;
    MultiByteToWideChar(CP_ACP, 0, m_p, n, b, wide);
    return b;
}

void CString::SetSysString(const OLECHAR* text, int length) {
    if (!text || length == 0 || length < -1) {
        Empty();
        return;
    }
    // A length of -1 means the text ends at its NUL; other negative lengths were treated as empty
    // above.
    if (length == -1) length = (int)std::char_traits<char16_t>::length(text);
    if (length == 0) {
        Empty();
        return;
    }
    int bytes = WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) {
        Empty();
        return;
    }
    // Converts into a separate string, so the old text is still there if getting the buffer
    // throws.
    CString out;
    char* p = out.GetBuffer(bytes);
    WideCharToMultiByte(CP_ACP, 0, text, length, p, bytes, nullptr, nullptr);
    out.ReleaseBuffer(bytes);
    *this = static_cast<CString&&>(out);
}

// Concatenation and comparison operators.

CString operator+(const CString& a, const CString& b) {
    // r starts out sharing a's buffer; the append moves it to a buffer of its own, so a is not
    // changed.
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, const char* b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const char* a, const CString& b) {
    CString r(a);
    r += b;
    return r;
}
CString operator+(const CString& a, char b) {
    CString r(a);
    r += b;
    return r;
}

bool operator==(const CString& a, const CString& b) {
    // Compares the full stored lengths, including embedded NULs. The overloads that take a char
    // pointer use Compare and stop at the first NUL.
    return a.GetLength() == b.GetLength() && std::memcmp(a.GetString(), b.GetString(), (size_t)a.GetLength()) == 0;
}
bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
bool operator!=(const CString& a, const CString& b) { return !(a == b); }
bool operator!=(const CString& a, const char* b) { return !(a == b); }
bool operator!=(const char* a, const CString& b) { return !(a == b); }
// Orders by unsigned byte value up to the first NUL, without regard to the language of the text.
bool operator<(const CString& a, const CString& b) { return a.Compare(b.GetString()) < 0; }
