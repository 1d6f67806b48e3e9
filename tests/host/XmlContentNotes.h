// What a content reader is given and what a tree holds in the same place,
// each written as "depth:name a=v ...;" for every element in document order,
// so the two roads of a load can be compared.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/xml/xml.h"

namespace qvhost {

// Notes each element it is given as "depth:name a=v ...;", and gives up at
// the element numbered `giveUpAt` when told to.
struct ContentNotes final : QvXmlContentReader {
    std::string seen;
    QvXmlTextHold hold;
    const char* firstValue = nullptr;
    int giveUpAt = -1;
    int elements = 0;
    void Begin(const QvXmlTextHold& h) override { hold = h; }
    bool Element(int depth, const char* name, const QvXmlAttrView* attrs, int count) override {
        if (elements++ == giveUpAt) return false;
        seen += std::to_string(depth) + ":" + name;
        for (int i = 0; i < count; ++i) {
            seen += std::string(" ") + attrs[i].name + "=" + attrs[i].value;
            if (!firstValue) firstValue = attrs[i].value;
        }
        seen += ";";
        return true;
    }
};

// The same notes taken from a tree: every element under `top`.
inline void NoteTree(const QvXmlNode& top, int depth, std::string& out) {
    for (QvXmlNode e = top.FirstChildElement(); e; e.ToNextSiblingElement()) {
        out += std::to_string(depth) + ":" + std::string(e.GetName().GetString());
        std::vector<QvXmlAttrView> attrs((size_t)e.GetAttributes(nullptr, 0));
        const int n = std::min((int)attrs.size(), e.GetAttributes(attrs.data(), (int)attrs.size()));
        for (int i = 0; i < n; ++i) out += std::string(" ") + attrs[i].name + "=" + attrs[i].value;
        out += ";";
        NoteTree(e, depth + 1, out);
    }
}

}  // namespace qvhost
