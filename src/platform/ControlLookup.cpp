/*
 * Logs a failed control lookup before asserting, so the message is out when a debug build stops; a
 * null root is allowed.
 */
#include "ControlLookup.h"

Q_LOGGING_CATEGORY(lcControls, "usw.controls")

namespace ui {

void reportMissingControl(const QObject *root, const QString &name, const char *type)
{
    qCCritical(lcControls).noquote() << "no control" << name << "of type" << type << "under"
                                     << (root ? root->objectName() : QStringLiteral("(none)"));
    Q_ASSERT_X(false, "ui::find", "a control name finds nothing");
}

} // namespace ui
