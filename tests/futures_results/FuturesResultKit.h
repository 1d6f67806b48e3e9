// Answers for the futures result tests, built through QVPCreateResult (its
// arguments give the pair), with the symbol table the tests set, and the
// lines of the main and "TS" logs.
#pragma once

#include <string>
#include <vector>

#include "frame/ResultAnswers.h"
#include "platform/zererez/ZERerez.h"

namespace qvfut {

using namespace qvanswers;

// Level and text of every main-log line.
inline std::vector<std::string> Lines() { return qvanswers::LevelLines(); }
inline std::vector<std::string> TSLines() {
    std::vector<std::string> out;
    for (const QZLogLine& l : QZLogCaptured())
        if (l.log == "TS") out.push_back(std::to_string(l.level) + ":" + l.text);
    return out;
}

// Futures symbols: trading form -> platform form.
inline const VXIDEntry kSymbols[] = {
    {3, "TXF202401.TF", "TXFA4"}, {3, "MXF202401.TF", "MXFA4"}, {3, "TXO17000A4.TF", "TXO17000A4"}};

class FuturesResultTest : public qvframe::FrameTest {
protected:
    void SetUp() override {
        qvframe::FrameTest::SetUp();
        SetupLogs(nullptr);  // both logs named, so that "TS" lines can be told apart; no files
        ASSERT_EQ(VXSetIDTable(kSymbols, 3), 1);
    }
    void TearDown() override {
        VXResetIDTable();
        qvframe::FrameTest::TearDown();
    }
};

}  // namespace qvfut
