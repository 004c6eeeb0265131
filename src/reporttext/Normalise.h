#pragma once
// The describers' closing step: the joined segments become one sentence.
#include <QString>

namespace report {

// Every full stop becomes a comma, then the last two GBK bytes become the one
// full stop: a text ending in a Chinese character loses that character, one
// ending in two ASCII characters loses both. An empty text stays empty.
QString normalised(QString joined);

} // namespace report
