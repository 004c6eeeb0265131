#include "DiseaseCodes.h"

namespace report {
namespace {

// In code order: "a".."z" (1-26), "0".."9" (27-36), 17 signs (37-53), and ten
// Greek letters (54-63), which take two bytes in GBK.
const char16_t kCodes[] = u"abcdefghijklmnopqrstuvwxyz"
                          u"0123456789"
                          u"~!@#$%^&*-=_+<>/\\"
                          u"αβγδεζηθλμ";

static_assert(sizeof(kCodes) / sizeof(kCodes[0]) == kDiseaseCodeCount + 1);

} // namespace

QString diseaseCode(int k)
{
    if (k < 1 || k > kDiseaseCodeCount)
        return {};
    return QString(QChar(kCodes[k - 1]));
}

int diseaseCodeNumber(const QString &text)
{
    if (text.size() != 1)
        return 0;
    for (int k = 1; k <= kDiseaseCodeCount; ++k) {
        if (text.at(0) == QChar(kCodes[k - 1]))
            return k;
    }
    return 0;
}

bool slotHasCode(const QString &slotText, int k)
{
    const QString code = diseaseCode(k);
    return !code.isEmpty() && slotText.contains(code);
}

} // namespace report
