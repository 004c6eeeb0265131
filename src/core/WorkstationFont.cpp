/*
 * Makes one 9-point font the default for the whole application.
 */
#include "WorkstationFont.h"

#include <QApplication>
#include <QFont>

void useWorkstationFont()
{
    QFont font(QStringLiteral("Noto Sans CJK SC"));
    font.setPointSize(9);
    QApplication::setFont(font);
}
