#pragma once
// The knowledge and help tabs: entering one makes sure the help file is in
// the program directory and shows the page of its selected radio button;
// clicking a radio button shows its page.
#include "HelpPages.h"

#include <QObject>
#include <QString>

class QWidget;

namespace help {

class HelpTabs : public QObject {
    Q_OBJECT
public:
    HelpTabs(QWidget *window, QString programDir);

    // The tab was entered.
    void enter(HelpTab tab);

private:
    void show(const HelpPage &page);

    QWidget *m_window;
    QString m_programDir;
};

} // namespace help
