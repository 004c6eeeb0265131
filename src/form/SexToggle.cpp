#include "SexToggle.h"

namespace form {

QString toggledSex(const QString &sex)
{
    return sex == QStringLiteral("男") ? QStringLiteral("女") : QStringLiteral("男");
}

} // namespace form
