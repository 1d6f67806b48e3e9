// Scoped host settings for the text tests: a comma-decimal locale and the
// ANSI code page.
#pragma once

#include <clocale>
#include <string>

#include "platform/codepage/codepage.h"

// Sets the process locale to one that writes 1,5 (as a host may), and puts
// the previous one back.
class ScopedCommaLocale {
public:
    ScopedCommaLocale() {
        const char* old = setlocale(LC_ALL, nullptr);
        m_old = old ? old : "C";
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "nl_NL.UTF-8"}) {
            if (setlocale(LC_ALL, name)) {
                m_ok = true;
                break;
            }
        }
    }
    ~ScopedCommaLocale() { setlocale(LC_ALL, m_old.c_str()); }
    bool ok() const { return m_ok; }

private:
    std::string m_old;
    bool m_ok = false;
};

class ScopedAcp {
public:
    explicit ScopedAcp(UINT page) : m_old(GetACP()), m_ok(QvSetACP(page) != FALSE) {}
    ~ScopedAcp() { QvSetACP(m_old); }
    bool ok() const { return m_ok; }

private:
    UINT m_old;
    bool m_ok;
};
