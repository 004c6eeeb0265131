#pragma once
// Input of a box bound to a field of limited width stops at that width,
// counted in GB18030 bytes as the field stores it, so what the doctor sees
// is what is kept.
#include <QValidator>

class ByteWidthValidator : public QValidator {
public:
    ByteWidthValidator(int maxBytes, QObject *parent);

    State validate(QString &input, int &position) const override;
    int maxBytes() const { return m_maxBytes; }

private:
    int m_maxBytes;
};
