// Shared by the foreign-stock result tests: answers built from field maps and
// a layout probe that checks every member of a record at its offset and every
// other byte zero.
#pragma once

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "QVPForeignResults.h"
#include "account2/Account2Kit.h"

namespace hkres {

using Fields = std::map<int, std::string>;

inline std::string Escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '\'': out += "&apos;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

inline std::string Attributes(const Fields& f) {
    std::string s;
    for (const auto& [n, text] : f) s += " F" + std::to_string(n) + "='" + Escaped(text) + "'";
    return s;
}

// An answer with these records (and a summary record when given).
inline std::string Answer(const std::vector<Fields>& records, int code = 0, const Fields* summary = nullptr) {
    std::string s = "<Result Code='" + std::to_string(code) + "'><Data>";
    if (summary) s += "<Summary" + Attributes(*summary) + "/>";
    s += "<Records>";
    for (const Fields& r : records) s += "<Record" + Attributes(r) + "/>";
    return s + "</Records></Data></Result>";
}

// One member: its offset, kind ('i' int, 'd' double, 's' char[width]), the
// answer field that feeds it with that field's text (none for -1 or a NULL
// answer), and what the member must hold.
struct Probe {
    int offset;
    char kind;
    int width;
    int field;
    const char* answer;
    const char* expect;
};

inline Fields AnswerFields(const std::vector<Probe>& probes) {
    Fields f;
    for (const Probe& p : probes)
        if (p.field >= 0 && p.answer) f[p.field] = p.answer;
    return f;
}

inline void CheckLayout(const void* record, size_t size, const std::vector<Probe>& probes) {
    ASSERT_NE(nullptr, record);
    const unsigned char* bytes = static_cast<const unsigned char*>(record);
    std::vector<bool> covered(size, false);
    for (const Probe& p : probes) {
        SCOPED_TRACE(::testing::Message() << "offset 0x" << std::hex << p.offset);
        const int width = p.kind == 'i' ? 4 : p.kind == 'd' ? 8 : p.width;
        ASSERT_LE((size_t)(p.offset + width), size);
        for (int k = 0; k < width; ++k) {
            ASSERT_FALSE(covered[(size_t)(p.offset + k)]) << "probes overlap";
            covered[(size_t)(p.offset + k)] = true;
        }
        if (p.kind == 'i') {
            int v;
            memcpy(&v, bytes + p.offset, sizeof v);
            EXPECT_EQ(atoi(p.expect), v);
        } else if (p.kind == 'd') {
            double v;
            memcpy(&v, bytes + p.offset, sizeof v);
            EXPECT_DOUBLE_EQ(strtod(p.expect, nullptr), v);
        } else {
            std::string want(p.expect);
            want.resize((size_t)p.width, '\0');
            EXPECT_EQ(want, std::string(reinterpret_cast<const char*>(bytes + p.offset), (size_t)p.width));
        }
    }
    for (size_t k = 0; k < size; ++k)
        if (!covered[k]) {
            EXPECT_EQ(0, bytes[k]) << "gap byte at 0x" << std::hex << k;
        }
}

class ForeignResultTest : public acc2::Account2Test {};

}  // namespace hkres
