#pragma once
// The small integer codes an examination record stores for sex, age unit and
// address kind, with the captions they stand for.
#include <QString>
#include <QStringList>

#include <optional>

namespace RecordCodes {

inline constexpr int Male = 1;
inline constexpr int Female = 2;

// Position n holds the caption of code n.
const QStringList &ageUnitCaptions();     // "岁", "月", "天"
const QStringList &addressKindCaptions(); // "地址", "住院号", "门诊号", "床号", "部位"

// "男" exactly is male; every other text, the empty one included, female.
int sexCode(const QString &sexText);
// "男" / "女"; nothing for a code outside the table.
std::optional<QString> sexText(int code);

// "岁" 0, "月" 1, any other caption 2.
int ageUnitCode(const QString &caption);
std::optional<QString> ageUnitCaption(int code);

// Nothing for a caption outside the table: the save then writes no kind.
std::optional<int> addressKindCode(const QString &caption);
std::optional<QString> addressKindCaption(int code);

} // namespace RecordCodes
