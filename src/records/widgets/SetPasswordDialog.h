#pragma once
// The window "是否设置软件登录密码" offered after a new database is created:
// keep the workstation without a password, or set one (typed twice).
#include <QDialog>

class QLineEdit;
class QRadioButton;

class SetPasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit SetPasswordDialog(QWidget *parent = nullptr);

    // After `accepted`: the chosen password, already normalised; empty for
    // "不设登录密码".
    QString password() const { return m_password; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void confirm();

    QRadioButton *m_none = nullptr;
    QRadioButton *m_set = nullptr;
    QLineEdit *m_new = nullptr;
    QLineEdit *m_again = nullptr;
    QString m_password;
};
