// Shared by the frame and notify tests: a fixture that starts every test from
// the simulator's default scenario with an empty log capture and stops the
// library afterwards, and log-capture lookups.
#pragma once

#include <string>
#include <vector>

#include "QVPLifecycle.h"
#include "core/frame/Log.h"
#include "core/frame/QVProxy2App.h"
#include "host/HostKit.h"
#include "platform/qvobj/QVObjSim.h"

namespace qvframe {

inline std::vector<QZLogLine> MainLogLines() {
    std::vector<QZLogLine> out;
    for (const QZLogLine& line : QZLogCaptured())
        if (line.log != "TS") out.push_back(line);
    return out;
}

inline int CountLines(int level, const std::string& text) {
    int n = 0;
    for (const QZLogLine& line : MainLogLines())
        if (line.level == level && line.text == text) ++n;
    return n;
}

inline bool HasLine(int level, const std::string& text) { return CountLines(level, text) > 0; }

inline std::string Joined() {
    std::string s;
    for (const QZLogLine& line : MainLogLines()) s += std::to_string(line.level) + " " + line.text + "\n";
    return s;
}

class FrameTest : public qvhost::HostTest {
protected:
    void SetUp() override {
        qvhost::HostTest::SetUp();
        QVPFini();
        QvSim::QvSimScenario().Reset();
        QZLogClearCapture();
    }
    void TearDown() override {
        QVPFini();
        CQVProxy2App::SetNotifyFactoryForTest(nullptr);
        QvSim::QvSimScenario().Reset();
        qvhost::HostTest::TearDown();
    }
};

}  // namespace qvframe
