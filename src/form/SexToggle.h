#pragma once
// The one-click sex entry: a click swaps 男 and 女, a double click settles on 女.
#include <QString>

namespace form {

// "男" becomes "女"; any other text, the empty text included, becomes "男".
QString toggledSex(const QString &sex);

inline constexpr char kSexAfterDoubleClick[] = "女";

} // namespace form
