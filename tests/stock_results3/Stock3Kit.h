// Answers for the order-detail, history, match and order-with-matches tests,
// built through QVPCreateResult (its arguments give the pair), and the lines
// of the main log.
#pragma once

#include <string>
#include <vector>

#include "frame/ResultAnswers.h"

namespace qvstock3 {

using namespace qvanswers;

inline std::vector<std::string> Lines() { return qvanswers::LevelLines(); }

class Stock3Test : public qvframe::FrameTest {};

}  // namespace qvstock3
