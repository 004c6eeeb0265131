#pragma once
// The findings ("超声所见") composer: visits the organs in a fixed order,
// writes for every ticked organ its normal sentence (empty slot) or its
// describer's text, decides whether the colour-flow summary is added and
// puts a fetal part before the maternal one in an obstetric examination.
// It reads nothing but the selection and the report type.
#include "ReportTypes.h"

#include <QString>

namespace report {

// The text the findings button appends to an empty findings box; empty when
// no organ is ticked.
QString composeFindings(const Selection &selection, ReportType type);

// The findings box after the button: `old` followed directly by the composed
// text, never cleared or separated; unchanged when nothing is ticked.
QString appendFindings(const QString &old, const Selection &selection, ReportType type);

} // namespace report
