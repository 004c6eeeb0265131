#include "HelpFile.h"

#include "BuiltinHelpFile.h"
#include "HelpLog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace help {

namespace {

bool isIntact(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (file.size() != builtinHelpFile().size())
        return false;
    QCryptographicHash md5(QCryptographicHash::Md5);
    if (!md5.addData(&file))
        return false;
    return QLatin1StringView(md5.result().toHex()) == builtinHelpFileMd5();
}

} // namespace

QString helpFilePath(const QString &programDir)
{
    return QDir(programDir).filePath(QString::fromUtf8(kHelpFileName));
}

EnsureResult ensureHelpFile(const QString &programDir)
{
    const QString path = helpFilePath(programDir);
    if (isIntact(path))
        return {};
    QSaveFile file(path);
    const QByteArrayView bytes = builtinHelpFile();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), bytes.size()) != bytes.size()
        || !file.commit()) {
        const QString error = file.errorString();
        qCWarning(lcHelp).noquote() << "help file not written:" << path << error;
        return {HelpFileState::NotWritten, error};
    }
    qCInfo(lcHelp).noquote() << "help file written:" << path;
    return {HelpFileState::Written, {}};
}

} // namespace help
