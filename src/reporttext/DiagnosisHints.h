#pragma once
// The hint-line texts of the organ selection and the report text boxes, by
// object name. An empty text means the control empties the hint line.
#include <vector>

namespace report {

struct ControlHint {
    const char *name; // object name (UTF-8)
    const char *hint; // UTF-8; "" empties the hint line
};

const std::vector<ControlHint> &diagnosisHints();

} // namespace report
