#pragma once
// Counting the examinations of a day, a month or a year from the selected
// tree item, by the same run arithmetic as deleting.
#include "RecordFile.h"

#include <QString>

#include <optional>

// Examinations under the same month item whose text starts with the same day
// number followed by the separator: day 1 does not count days 10 to 19.
std::optional<int> countDay(RecordFile &db, int examinationIndex, QString *error = nullptr);
// The examination items under a month item.
std::optional<int> countMonth(RecordFile &db, int monthIndex, QString *error = nullptr);
// The examination items under a year item: its run less its month items.
std::optional<int> countYear(RecordFile &db, int yearIndex, QString *error = nullptr);
