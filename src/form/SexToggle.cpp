/*
 * Tests for 男 alone, so the result is one of two texts.
 */
#include "SexToggle.h"

using namespace Qt::Literals::StringLiterals;

namespace form {

QString toggledSex(const QString &sex)
{
    return sex == u"男"_s ? u"女"_s : u"男"_s;
}

} // namespace form
