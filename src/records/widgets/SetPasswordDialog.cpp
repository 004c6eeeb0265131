/*
 * Lets the user go without a login password or type a new one twice, and keeps the outcome for
 * password(). The radio buttons decide which path confirm() takes, and the event filter switches
 * them when a password box is clicked. Two differing entries leave the window open with both boxes
 * emptied.
 */
#include "SetPasswordDialog.h"

#include "LoginPassword.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace {
}

SetPasswordDialog::SetPasswordDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"设置登录密码窗口"_s);
    setWindowTitle(u"是否设置软件登录密码"_s);
    m_none = new QRadioButton(u"不设登录密码"_s, this);
    m_none->setObjectName(u"单选框1"_s);
    m_none->setGeometry(16, 10, 120, 22);
    m_none->setChecked(true);
    m_set = new QRadioButton(u"我要设置密码"_s, this);
    m_set->setObjectName(u"单选框2"_s);
    m_set->setGeometry(150, 10, 120, 22);
    auto *newLabel = new QLabel(u"输入密码："_s, this);
    newLabel->setGeometry(16, 42, 70, 22);
    m_new = new QLineEdit(this);
    m_new->setObjectName(u"新密码编辑框"_s);
    m_new->setEchoMode(QLineEdit::Password);
    m_new->setGeometry(90, 42, 180, 22);
    auto *againLabel = new QLabel(u"再次确认："_s, this);
    againLabel->setGeometry(16, 70, 70, 22);
    m_again = new QLineEdit(this);
    m_again->setObjectName(u"新密码确认编辑框"_s);
    m_again->setEchoMode(QLineEdit::Password);
    m_again->setGeometry(90, 70, 180, 22);
    auto *ok = new QPushButton(u"确定"_s, this);
    ok->setObjectName(u"确认登录密码按钮"_s);
    ok->setGeometry(110, 100, 80, 26);
    connect(ok, &QPushButton::clicked, this, &SetPasswordDialog::confirm);
    // clicked, unlike toggled, is not emitted by the setChecked() in eventFilter(), so pressing
    // the mouse in the second box does not throw the focus back to the first.
    connect(m_set, &QRadioButton::clicked, this, [this] { m_new->setFocus(); });
    for (QLineEdit *box : {m_new, m_again})
        box->installEventFilter(this);
    setFixedSize(290, 132);
    // With "不设登录密码" preselected, pressing Enter straight away accepts without a password.
    ok->setFocus();
}

bool SetPasswordDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The press is only observed and still reaches the box, which takes the focus as usual.
    // Checking m_set unchecks m_none, since radio buttons with the same parent exclude each other.
    if (event->type() == QEvent::MouseButtonPress && (watched == m_new || watched == m_again))
        m_set->setChecked(true);
    return QDialog::eventFilter(watched, event);
}

void SetPasswordDialog::confirm()
{
    if (m_none->isChecked()) {
        m_password.clear();
        accept();
        return;
    }
    const QString first = login::passwordInput(m_new->text());
    const QString second = login::passwordInput(m_again->text());
    // Both entries are compared after normalising, so the text that is checked is also the text
    // that is stored.
    if (first != second) {
        m_new->clear();
        m_again->clear();
        m_new->setFocus();
        return;
    }
    m_password = first;
    accept();
}
