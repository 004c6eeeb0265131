/*
 * Translates between stored codes and captions. For age units and address kinds the code is the
 * caption's position in a fixed list; sex has its own pair of constants. Unknown texts fall back
 * to a default for sex and age unit, while unknown address kinds and unknown codes give no value.
 */
#include "RecordCodes.h"

using namespace Qt::Literals::StringLiterals;

namespace RecordCodes {

namespace {

// Both ends of the range are checked, as the code may be any integer: with three captions, -1 and
// 3 give nothing.
std::optional<QString> captionAt(const QStringList &captions, int code)
{
    if (code < 0 || code >= captions.size())
        return std::nullopt;
    return captions[code];
}

} // namespace

const QStringList &ageUnitCaptions()
{
    static const QStringList captions = {u"岁"_s, u"月"_s, u"天"_s};
    return captions;
}

const QStringList &addressKindCaptions()
{
    static const QStringList captions = {u"地址"_s, u"住院号"_s, u"门诊号"_s,
                                         u"床号"_s, u"部位"_s};
    return captions;
}

int sexCode(const QString &sexText) { return sexText == u"男"_s ? Male : Female; }

std::optional<QString> sexText(int code)
{
    if (code == Male)
        return u"男"_s;
    if (code == Female)
        return u"女"_s;
    return std::nullopt;
}

int ageUnitCode(const QString &caption)
{
    if (caption == ageUnitCaptions()[0])
        return 0;
    if (caption == ageUnitCaptions()[1])
        return 1;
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
