#pragma once
// Qt's own texts (file dialogs, message box buttons) in Simplified Chinese.
#include <QLibraryInfo>
#include <QString>

class QCoreApplication;

// Installs Qt's "qtbase_zh_CN.qm" from `folder` on `app`. When the file is
// missing or unreadable a warning is logged, Qt's English texts stay and
// false is returned; the workstation carries on either way.
bool installChineseTranslations(QCoreApplication &app,
                                const QString &folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath));
