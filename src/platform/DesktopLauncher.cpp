/*
 * Finds and writes launcher files by the program their Exec= value names. Reading undoes the
 * escaping from the outside in: execOf() removes the string escapes, then firstExecArgument() the
 * quoting. Writing goes the other way, quoteExecArgument() first and escapeString() over its
 * result. The two directions must stay inverse, or launcherPointsTo() would miss a launcher that
 * createLauncher() wrote and ensureLauncher() would write it again.
 */
#include "DesktopLauncher.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace desktop {
namespace {

const QString kGroupHeader = QStringLiteral("[Desktop Entry]");

// Desktop-entry files escape values in two layers: string escapes (\s \n \t
// \r \\) for every value, and, inside Exec=, an argument in double quotes
// with a backslash before each " ` $ and backslash, "%%" being a literal "%".

QString unescapeString(const QString &value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        // A backslash that ends the text has nothing to escape and is kept.
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        // An unknown escape keeps both its backslash and the character after it.
        const QChar next = value.at(++i);
        if (next == u's')
            out += u' ';
        else if (next == u'n')
            out += u'\n';
        else if (next == u't')
            out += u'\t';
        else if (next == u'r')
            out += u'\r';
        else if (next == u'\\')
            out += u'\\';
        else
            out += QString(u'\\') + next;
    }
    return out;
}

// Line breaks are not escaped here; createLauncher() refuses them before it calls this.
QString escapeString(const QString &text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u' ' && i == 0)
            out += QStringLiteral("\\s"); // a leading blank would be trimmed
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else
            out += c;
    }
    return out;
}

// Takes the program out of an Exec= value whose string escapes are already removed: "/opt/a
// b/x%%1" in quotes, followed by --full, gives /opt/a b/x%1.
QString firstExecArgument(const QString &exec)
{
    qsizetype i = 0;
    while (i < exec.size() && (exec.at(i) == u' ' || exec.at(i) == u'\t'))
        ++i;
    QString arg;
    if (i < exec.size() && exec.at(i) == u'"') {
        for (++i; i < exec.size() && exec.at(i) != u'"'; ++i) {
            // The character after a backslash is taken as it is, so an escaped quote does not end
            // the argument.
            if (exec.at(i) == u'\\' && i + 1 < exec.size())
                ++i;
            arg += exec.at(i);
        }
    } else {
        // Without quotes the word ends at the first blank or tab, and backslashes are ordinary
        // characters.
        for (; i < exec.size() && exec.at(i) != u' ' && exec.at(i) != u'\t'; ++i)
            arg += exec.at(i);
    }
    return arg.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// The path /opt/a$b becomes "/opt/a\$b" here; escapeString() then doubles the backslash, so the
// file holds "/opt/a\\$b".
QString quoteExecArgument(const QString &arg)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : arg) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            out += u'\\';
        out += c;
    }
    out += u'"';
    return out.replace(QStringLiteral("%"), QStringLiteral("%%"));
}

// The Exec= value of the [Desktop Entry] group, or an empty text.
QString execOf(const QString &filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    bool inEntry = false;
    for (QString line : lines) {
        // Also removes the carriage return of a file with CRLF line ends.
        line = line.trimmed();
        if (line.startsWith(u'[')) {
            // Other groups may have an Exec key of their own, so each header switches the search
            // on or off.
            inEntry = line == kGroupHeader;
            continue;
        }
        if (!inEntry)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // The whole key is compared, so TryExec or a commented-out #Exec does not match. The first
        // match in the group decides.
        if (eq > 0 && line.left(eq).trimmed() == QLatin1String("Exec"))
            return unescapeString(line.mid(eq + 1).trimmed());
    }
    return {};
}

// Such a character in a value would end its line early and let the rest be read as another key; a
// null character is refused along with them.
bool hasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r') || text.contains(QChar(u'\0'));
}

} // namespace

bool launcherPointsTo(const QString &desktopDir, const QString &exePath)
{
    // An empty path would equal the empty text that a file without Exec= gives, and so seem to be
    // found.
    if (exePath.isEmpty())
        return false;
    const QDir dir(desktopDir);
    const QStringList files =
        dir.entryList({QStringLiteral("*.desktop")}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString &name : files) {
        if (firstExecArgument(execOf(dir.filePath(name))) == exePath)
            return true;
    }
    return false;
}

bool createLauncher(const QString &desktopDir, const QString &name, const QString &exePath,
                    const QString &workingDir)
{
    // A slash in the name would place the file in another folder.
    if (name.isEmpty() || exePath.isEmpty() || hasLineBreak(name) || hasLineBreak(exePath)
        || hasLineBreak(workingDir) || name.contains(u'/'))
        return false;
    const QString text = kGroupHeader + u'\n'
        + QStringLiteral("Type=Application\n")
        + QStringLiteral("Name=") + escapeString(name) + u'\n'
        + QStringLiteral("Exec=") + escapeString(quoteExecArgument(exePath)) + u'\n'
        + QStringLiteral("Path=") + escapeString(workingDir) + u'\n';

    // Writes to a temporary file that takes the final name only in commit(), so a failure before
    // that leaves an existing launcher as it was.
    QSaveFile file(QDir(desktopDir).filePath(name + QStringLiteral(".desktop")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    // Desktops only start launchers that carry the executable bit.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                        | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                        | QFileDevice::ReadOther | QFileDevice::ExeOther);
    // The permissions are set by now, so the launcher is executable from the moment it appears
    // under its name.
    return file.commit();
}

bool ensureLauncher(const QString &desktopDir, const QString &name, const QString &exePath,
                    const QString &workingDir)
{
    // The file name does not matter here, so a launcher the user has renamed is not doubled.
    if (launcherPointsTo(desktopDir, exePath))
        return true;
    return createLauncher(desktopDir, name, exePath, workingDir);
}

} // namespace desktop
