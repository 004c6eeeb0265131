#pragma once
// Input of a box bound to a field of limited width stops at that width,
// counted in GB18030 bytes as the field stores it, so what the doctor sees
// is what is kept. Input that goes beyond it (a paste, a character typed
// into a full box) is cut where it was entered, on a character boundary:
// what fits is kept, and `cut` is told.
#include <QValidator>

#include <functional>

class ByteWidthValidator : public QValidator {
public:
    ByteWidthValidator(int maxBytes, QObject *parent, std::function<void()> cut = {});

    State validate(QString &input, int &position) const override;
    int maxBytes() const { return m_maxBytes; }

private:
    int m_maxBytes;
    std::function<void()> m_cut;
};
