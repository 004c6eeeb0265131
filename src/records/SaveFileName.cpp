#include "SaveFileName.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

QString replaceQuestion(const QString &path)
{
    return u"%1已存在。\n要替换它吗？"_s.arg(QDir::toNativeSeparators(path));
}

QString completedSaveName(const QString &typed, const QString &extension,
                          const std::function<bool(const QString &question)> &confirmReplace)
{
    if (typed.isEmpty() || typed.endsWith(extension, Qt::CaseInsensitive))
        return typed;
    const QString path = typed + extension;
    // A link counts as what it points at; a dangling one too is replaced.
    const QFileInfo info(path);
    if ((info.exists() || info.isSymLink()) && !confirmReplace(replaceQuestion(path)))
        return {};
    return path;
}
