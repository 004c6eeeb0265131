#pragma once
// The disease codes: 63 one-character texts, numbered 1 to 63. Code k marks
// item k of whichever organ's disease list is meant, so an organ slot's text
// is just the codes of its ticked diseases run together.
#include <QString>

namespace report {

inline constexpr int kDiseaseCodeCount = 63;

// The text of code k (1..63); empty for any other k.
QString diseaseCode(int k);

// The number of the code `text`, or 0 when it is not exactly one code.
int diseaseCodeNumber(const QString &text);

// True when code k occurs in `slotText`. A plain substring search suffices:
// no code lies inside another code or across two adjacent codes.
bool slotHasCode(const QString &slotText, int k);

} // namespace report
