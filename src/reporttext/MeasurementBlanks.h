#pragma once
// Open measurements in report text: the places where a template sentence left
// a unit ("mm", "cm", "cm/s", "ml") for the doctor to put a number before.
// A unit counts as filled when a digit stands before it (spaces between are
// passed over), so "2.3mm" and the range "7-10mm" are filled and the bare
// "mm" of "内径mm。" or of "mmXmm" is open. Pure functions over text; they
// never fail.
#include <QList>
#include <QString>
#include <QStringView>

namespace report {

// Positions (UTF-16 offsets) of the open measurements of `text`, in text
// order: each is where the unit starts, so a cursor put there stands just
// before it.
QList<int> openMeasurements(QStringView text);

// Where F2 (forwards) or Shift+F2 (backwards) takes a cursor at `cursor`: the
// next open measurement after it, or the previous one before it, wrapping
// round past either end. -1 when the text has none.
int nextOpenMeasurement(QStringView text, int cursor, bool backwards = false);

// "超声所见中还有3处测量值未填写，按F2跳到下一处。" for `boxName` 超声所见 and 3;
// the all-filled text for 0.
QString remainingMeasurementsHint(const QString &boxName, int remaining);

} // namespace report
