#include "HelpFile.h"

#include "AtomicFile.h"
#include "RegularFile.h"

#include "BuiltinHelpFile.h"
#include "HelpLog.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace help {

namespace {

bool isIntact(const QString &path)
{
    // A pipe or a device in its place is not the help file (and would hold
    // the window thread in open()): it is replaced like a damaged one.
    const regularfile::Read file = regularfile::readAll(path, builtinHelpFile().size());
    if (!file.ok() || file.bytes.size() != builtinHelpFile().size())
        return false;
    return QLatin1StringView(QCryptographicHash::hash(file.bytes, QCryptographicHash::Md5).toHex())
        == builtinHelpFileMd5();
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
    const QByteArrayView bytes = builtinHelpFile();
    // Written beside and renamed over: a full disk leaves the old file, and
    // a link at the help file's name is replaced, never written through.
    const atomicfile::Result written =
        atomicfile::replaceFile(path, QByteArray::fromRawData(bytes.data(), bytes.size()));
    if (!written) {
        qCWarning(lcHelp).noquote() << "help file not written:" << path << written.detail;
        return {HelpFileState::NotWritten, written.detail};
    }
    qCInfo(lcHelp).noquote() << "help file written:" << path;
    return {HelpFileState::Written, {}};
}

} // namespace help
