#pragma once
// The quick remark: the standard caveats that 快速备注 puts in the remarks box.
#include "ReportTypes.h"

namespace report {

// The obstetric remark when 早中孕 or 中晚孕 is ticked, the general one otherwise.
QString quickRemark(const Selection &selection);

} // namespace report
