/*
 * Decides where captured pictures are stored and how the list names them. ensurePictureFolder
 * provides the folder, freePicturePath derives an unused path in it from the capture time, and
 * pictureCaption later recovers the time from that path. The caption code depends on the name
 * format: one space between date and time, and a number in brackets for repeats.
 */
#include "PictureFolder.h"

#include "GbkText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace imaging {

namespace {

// From the last space up to the last dot.
QString captionOf(const QString &name)
{
    const qsizetype space = name.lastIndexOf(QLatin1Char(' '));
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // In "2021-6-6 9-5-3.bmp" the space is at 8 and the dot at 14, giving " 9-5-3". Without a
    // space the caption starts at the beginning; a dot before the space is no suffix, so the rest
    // of the name is kept.
    const qsizetype from = space < 0 ? 0 : space;
    const qsizetype to = dot < from ? name.size() : dot;
    return name.mid(from, to - from);
}

} // namespace

QByteArray readmeBytes()
{
    const QString indent(10, QLatin1Char(' '));
    const QString crlf = QStringLiteral("\r\n");
    const QString text = u"说明："_s + crlf + crlf + indent
        + QStringLiteral("软件每次截图都会保存到当前文件夹中，并显示到图片列表框中。"
                         "文件夹中的图片发完报告完毕均可删除，有价值的图片也可保留。")
        + crlf + indent + crlf + indent + u"本文件夹中图片可以直接拖放到诊断图片框。"_s;
    return gbk::encode(text);
}

QString ensurePictureFolder(const QString &desktopDir)
{
    // An empty directory would otherwise turn into a folder directly under the root.
    if (desktopDir.isEmpty())
        return {};
    const QString folder = desktopDir + QLatin1Char('/') + QString::fromUtf8(kPictureFolderName);
    if (QFileInfo(folder).isDir())
        return folder;
    if (!QDir().mkpath(folder))
        return {};
    // The note only goes into a folder made here: a note the user removed
    // from an existing folder stays removed.
    QFile readme(folder + QLatin1Char('/') + QString::fromUtf8(kReadmeName));
    // The note is optional: if it cannot be opened, the folder is still returned and usable.
    if (readme.open(QIODevice::WriteOnly | QIODevice::Truncate))
        readme.write(readmeBytes());
    return folder;
}

QString pictureFileName(const QDateTime &t)
{
    const QDate d = t.date();
    const QTime h = t.time();
    return QStringLiteral("%1-%2-%3 %4-%5-%6.bmp")
        .arg(d.year())
        .arg(d.month())
        .arg(d.day())
        .arg(h.hour())
        .arg(h.minute())
        .arg(h.second());
}

QString freePicturePath(const QString &folder, const QDateTime &localTime, const QSet<QString> &reserved)
{
    const QString name = pictureFileName(localTime);
    const QString stem = folder + QLatin1Char('/') + name.chopped(4); // without ".bmp"
    QString path = stem + u".bmp"_s;
    // exists follows links and reports a dangling one as absent, hence the separate link test.
    // Reserved paths are compared as text, so they must be spelled as this function returns them.
    // Nothing is created here; the caller has to reserve the result until the file exists.
    for (int n = 2; QFileInfo::exists(path) || QFileInfo(path).isSymLink() || reserved.contains(path); ++n)
        path = stem + u" (%1).bmp"_s.arg(n);
    return path;
}

QString pictureCaption(const QString &path)
{
    QString name = QFileInfo(path).fileName();
    // " (2)" of a second picture in the same second goes after the time.
    static const QRegularExpression numbered(u"( \\(\\d+\\))(\\.[^.]*)?$"_s);
    QString number;
    // The number has to come out first, because its space would be the last one: "2021-6-6 9-5-3
    // (2).bmp" would give just " (2)". With it removed, captionOf yields " 9-5-3" and the result
    // is " 9-5-3 (2)".
    if (const QRegularExpressionMatch m = numbered.match(name); m.hasMatch()) {
        number = m.captured(1);
        name.remove(m.capturedStart(1), m.capturedLength(1));
    }
    return captionOf(name) + number;
}

} // namespace imaging
