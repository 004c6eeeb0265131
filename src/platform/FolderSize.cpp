/*
 * Adds up file sizes in one recursive walk that does not enter linked folders.
 */
#include "FolderSize.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

qint64 folderSizeBytes(const QString &path)
{
    if (!QFileInfo(path).isDir())
        return 0;
    qint64 total = 0;
    QDirIterator it(path, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        // isFile() is also true for a link to a file, hence the second test.
        if (info.isFile() && !info.isSymLink())
            total += info.size();
    }
    return total;
}
