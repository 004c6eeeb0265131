/*
 * Translates between captions and the number codes of sex, age unit and address kind. For the two
 * caption lists the position of a caption is its code, so reordering a list changes what existing
 * codes mean.
 */
#include "RecordCodes.h"

namespace RecordCodes {

namespace {

// A code outside the list gives no caption, so callers have to handle the empty result.
std::optional<QString> captionAt(const QStringList &captions, int code)
{
    if (code < 0 || code >= captions.size())
        return std::nullopt;
    return captions[code];
}

} // namespace

const QStringList &ageUnitCaptions()
{
    static const QStringList captions = {QStringLiteral("岁"), QStringLiteral("月"), QStringLiteral("天")};
    return captions;
}

const QStringList &addressKindCaptions()
{
    static const QStringList captions = {QStringLiteral("地址"), QStringLiteral("住院号"), QStringLiteral("门诊号"),
                                         QStringLiteral("床号"), QStringLiteral("部位")};
    return captions;
}

// Any text but "男" gives Female, an empty one included.
int sexCode(const QString &sexText) { return sexText == QStringLiteral("男") ? Male : Female; }

std::optional<QString> sexText(int code)
{
    if (code == Male)
        return QStringLiteral("男");
    if (code == Female)
        return QStringLiteral("女");
    return std::nullopt;
}

int ageUnitCode(const QString &caption)
{
    if (caption == ageUnitCaptions()[0])
        return 0;
    if (caption == ageUnitCaptions()[1])
        return 1;
    // Whatever is neither "岁" nor "月" counts as "天".
    return 2;
}

std::optional<QString> ageUnitCaption(int code) { return captionAt(ageUnitCaptions(), code); }

std::optional<int> addressKindCode(const QString &caption)
{
    const qsizetype at = addressKindCaptions().indexOf(caption);
    return at < 0 ? std::nullopt : std::optional<int>(static_cast<int>(at));
}

std::optional<QString> addressKindCaption(int code) { return captionAt(addressKindCaptions(), code); }

} // namespace RecordCodes
