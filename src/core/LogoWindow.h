#pragma once
// The small window "选择医疗标志": built-in or own logo, the logo in use
// shown at 56 x 56, and the own logo replaced by a picture file. It opens
// without a modal loop of its own; closing it, by 确定 or otherwise, is
// announced so that the check box can follow.
#include "Dialogs.h"
#include "LogoSettings.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;

class LogoWindow : public QDialog {
    Q_OBJECT
public:
    LogoWindow(LogoSettings &logo, Dialogs dialogs, QWidget *parent);

    // Puts the remembered kind in force, shows it and the window.
    void open() override;

private:
    void select(LogoSettings::Kind kind);
    void showLogoInUse();
    void browse();
    void tellNotSaved(bool stored);

    LogoSettings &m_logo;
    Dialogs m_dialogs;
    QRadioButton *m_default = nullptr;
    QRadioButton *m_own = nullptr;
    QLabel *m_picture = nullptr;
    QLineEdit *m_file = nullptr;
};
