/*
 * Turns an address kind into its title and a title into the places of the header controls. The
 * stored-text overload checks the spelling and leaves the range check to the integer one.
 */
#include "AddressKinds.h"

#include "GbkText.h"

namespace form {

namespace {
// Both layouts end at the same right edge: 404 + 82 = 486 and 414 + 72 = 486. The wide title moves
// its neighbours 10 pixels right and takes those pixels from the department box.
constexpr AddressLineLayout kNarrowTitle{26, 282, 378, 404, 82};
constexpr AddressLineLayout kWideTitle{36, 292, 388, 414, 72};
} // namespace

QString addressCaption(int kind)
{
    if (kind < 0 || kind >= int(kAddressCaptions.size()))
        return {};
    return QString::fromUtf8(kAddressCaptions[std::size_t(kind)]);
}

// "3" reads as 3, is spelled the same again and gives 床号. "7" passes the spelling test too, but
// the range check then returns an empty title.
QString addressCaption(const QString &storedKind)
{
    bool ok = false;
    const int kind = storedKind.toInt(&ok);
    // Only the plain digit counts: "01" or "+1" is not a kind.
    if (!ok || storedKind != QString::number(kind))
        return {};
    return addressCaption(kind);
}

AddressLineLayout addressLineLayout(const QString &caption)
{
    return gbk::byteLength(caption) == 4 ? kNarrowTitle : kWideTitle;
}

} // namespace form
