#pragma once
// The conclusion composer behind 快速结论: turns the organ selection into the
// "超声提示" text — one numbered line per abnormal organ, one closing sentence
// naming the organs found normal, the pregnancy phrases — followed by the
// ovulation sentence. It reads only the check marks and slot texts.
#include "ConclusionTables.h"
#include "ReportTypes.h"

namespace report {

// The text 快速结论 appends to the conclusion box: the composed conclusion
// (empty when nothing is to be written) followed by the ovulation sentence.
QString composeConclusion(const Selection &selection,
                          const PhraseBuilders &builders = conclusionBuilders());

// The conclusion box after 快速结论: the old text followed directly by the
// composed text; old text is never cleared or separated.
QString appendConclusion(const QString &boxText, const Selection &selection,
                         const PhraseBuilders &builders = conclusionBuilders());

// "侧卵巢见优势/成熟卵泡。" when 测排卵 is ticked and the uterus slot does not
// hold 子宫附件显示不清; otherwise empty.
QString ovulationSentence(const Selection &selection);

} // namespace report
