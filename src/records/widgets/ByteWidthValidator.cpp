#include "ByteWidthValidator.h"

#include "GbkText.h"

ByteWidthValidator::ByteWidthValidator(int maxBytes, QObject *parent)
    : QValidator(parent)
    , m_maxBytes(maxBytes)
{
}

QValidator::State ByteWidthValidator::validate(QString &input, int &) const
{
    return gbk::byteLength(input) <= m_maxBytes ? Acceptable : Invalid;
}
