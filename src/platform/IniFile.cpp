/*
 * Reads and edits INI settings as a list of lines that keep their own bytes, so serialising an
 * unedited list gives back the input exactly. Reads take the document from parsed() and search it
 * for the first match. An edit drops that shared parse, loads the document again, changes a copy
 * of its lines and hands both to storeTo(), which writes the file or replaces the bytes in memory.
 * The status must be checked before the edit: an unreadable file has no lines here, and storing
 * the result would overwrite its content. m_lastError holds a general refusal until a more exact
 * reason replaces it or stored() clears it.
 */
#include "IniFile.h"

#include "AtomicFile.h"
#include "GbkText.h"
#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QList>

#include <limits>
#include <optional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

using namespace Qt::Literals::StringLiterals;

namespace {

// Other covers blank lines, text before the first section and whatever does not parse. Searches
// step over such lines, yet they belong to the section they stand in and move or vanish with it.
enum class LineKind { Other, Section, Key };

// One line of the file exactly as it was read, plus what it means. Lines are
// written back from `bytes` + `end`, so a line nobody changes keeps its bytes.
struct Line
{
    QByteArray bytes; // without the line end
    QByteArray end;   // "\r\n", "\n", or empty for a last line without a break
    LineKind kind = LineKind::Other;
    QString name;     // section or key name, trimmed
    // Filled by classify() only. Edits change `bytes` and leave this as it was, which does no harm
    // because serialize() never looks at it.
    QString value;    // key value, trimmed
};

// Missing and Unreadable both read as no lines, but only Missing lets an edit go on and create the
// file.
enum class LoadStatus { Missing, Loaded, Unreadable };

struct Document
{
    LoadStatus status = LoadStatus::Missing;
    QList<Line> lines;
};

const QByteArray kCrLf("\r\n");

// "\n" is not listed because parse() has already split on it. A full-width space is not a blank
// here and stays part of a name or value.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f';
}

// Text made only of blanks ends with begin == end and gives an empty string.
QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text.at(begin)))
        ++begin;
    while (end > begin && isBlank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

bool sameName(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

// Bytes that do not decode as GB18030 (or hold a NUL) make the line junk: it
// is carried along untouched but never read as a section or key.
void classify(Line &line, bool inSection)
{
    if (line.bytes.contains('\0'))
        return;
    const QString text = gbk::decode(line.bytes);
    // Invalid bytes do not come back the same after decoding and encoding, so the round trip is
    // the validity test.
    if (gbk::encode(text) != line.bytes)
        return;
    const QString trimmed = trimBlanks(text);
    // A line starting with "[" is never a key: "[a=b" without a "]" stays Other. Text after the
    // first "]" is ignored, so "[ Main ] x=1" is the section "Main". "[]" is a section with an
    // empty name, and it still ends the section before it.
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        if (close > 0) {
            line.kind = LineKind::Section;
            line.name = trimBlanks(trimmed.mid(1, close - 1));
        }
        return;
    }
    if (!inSection)
        return;
    // The first "=" splits the line: "a = b=c" has eq 2, key "a" and value "b=c". The test below
    // turns away both a line without "=" (-1) and one that starts with it (0).
    const qsizetype eq = trimmed.indexOf(u'=');
    if (eq <= 0)
        return;
    const QString key = trimBlanks(trimmed.left(eq));
    if (key.isEmpty())
        return;
    line.kind = LineKind::Key;
    line.name = key;
    line.value = trimBlanks(trimmed.mid(eq + 1));
}

// Splits the bytes into lines and classifies each; never fails.
Document parse(const QByteArray &data)
{
    Document doc;
    doc.status = LoadStatus::Loaded;
    bool inSection = false;
    qsizetype start = 0;
    // Data ending in a line break yields no extra empty line, and empty data yields no lines at
    // all. "a\r\nb" gives "a" with CR LF and "b" with an empty end.
    while (start < data.size()) {
        Line line;
        const qsizetype nl = data.indexOf('\n', start);
        if (nl < 0) {
            line.bytes = data.mid(start);
            start = data.size();
        } else {
            qsizetype textEnd = nl;
            // The nl > start test keeps an empty line from looking at the byte before its own
            // start, which for the first line would be index -1. Only one CR goes to the line end;
            // a further one stays in `bytes` and is trimmed as a blank.
            if (nl > start && data.at(nl - 1) == '\r') {
                textEnd = nl - 1;
                line.end = kCrLf;
            } else {
                line.end = "\n";
            }
            line.bytes = data.mid(start, textEnd - start);
            start = nl + 1;
        }
        classify(line, inSection);
        if (line.kind == LineKind::Section)
            inSection = true;
        doc.lines.append(line);
    }
    return doc;
}

Document load(const QString &path)
{
    Document doc;
    // A device, a pipe or a huge file is no settings file: reading it could
    // hang start-up or exhaust memory.
    const regularfile::Read read = regularfile::readAll(path, IniFile::kMaxFileBytes);
    // The status stays Missing here, so an edit may create the file; any other problem makes it
    // Unreadable, which stops edits.
    if (read.problem == regularfile::Problem::Missing)
        return doc;
    if (!read.ok()) {
        doc.status = LoadStatus::Unreadable;
        return doc;
    }
    return parse(read.bytes);
}

QByteArray serialize(const QList<Line> &lines)
{
    QByteArray out;
    for (const Line &line : lines)
        out += line.bytes + line.end;
    return out;
}

// Written beside the target and renamed over it only when every byte is on
// disk: a full disk or any other failure leaves the old file byte for byte.
bool save(const QString &path, const QByteArray &bytes, QString *error)
{
    const atomicfile::Result result = atomicfile::replaceFile(path, bytes);
    if (!result)
        *error = result.detail;
    return result.ok;
}

// Writes the document back unless the change left every byte as it was (a
// missing file stays missing when nothing was added).
bool store(const QString &path, const Document &before, const QList<Line> &after, QString *error)
{
    const QByteArray bytes = serialize(after);
    // Serialising the old lines reproduces what was loaded, so the original bytes need not be kept
    // for this comparison.
    if (bytes == serialize(before.lines))
        return true;
    return save(path, bytes, error);
}

// A file, or the bytes of a document held in memory.
Document loadFrom(const QString &path, const std::optional<QByteArray> &memory)
{
    // Memory that is set but empty still counts as a loaded document, so one held in memory is
    // never Missing or Unreadable.
    return memory ? parse(*memory) : load(path);
}

bool storeTo(const QString &path, std::optional<QByteArray> &memory, const Document &before,
             const QList<Line> &after, QString *error)
{
    if (!memory)
        return store(path, before, after, error);
    *memory = serialize(after);
    return true;
}

// Returns the index of the first matching header, or -1. Stored names are trimmed, so callers must
// trim `section` first or it will not match.
qsizetype findSection(const QList<Line> &lines, const QString &section)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).kind == LineKind::Section && sameName(lines.at(i).name, section))
            return i;
    }
    return -1;
}

// Index just past the last line belonging to the section whose header is at
// `header`.
qsizetype sectionEnd(const QList<Line> &lines, qsizetype header)
{
    // Blank and unparsed lines before the next header count as part of this section. With the
    // header at 0, keys at 1 and 2, a blank line at 3 and the next header at 4, the result is 4.
    qsizetype i = header + 1;
    while (i < lines.size() && lines.at(i).kind != LineKind::Section)
        ++i;
    return i;
}

// `header` must be a real header index: -1 would start the search at the top of the file. A later
// section of the same name is not searched.
qsizetype findKey(const QList<Line> &lines, qsizetype header, const QString &key)
{
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (lines.at(i).kind == LineKind::Key && sameName(lines.at(i).name, key))
            return i;
    }
    return -1;
}

// An absent key gives nullopt, while "key=" gives an empty string, so callers can tell the two
// apart.
std::optional<QString> lookup(const Document &doc, const QString &section, const QString &key)
{
    const qsizetype header = findSection(doc.lines, trimBlanks(section));
    if (header < 0)
        return std::nullopt;
    const qsizetype at = findKey(doc.lines, header, trimBlanks(key));
    if (at < 0)
        return std::nullopt;
    return doc.lines.at(at).value;
}

// The line keeps kind Other and no name, so searches in the same list do not find it; the next
// parse classifies it from its bytes. It ends in CR LF even where the other lines end in LF alone.
Line newLine(const QString &text)
{
    Line line;
    line.bytes = gbk::encode(text);
    line.end = kCrLf;
    return line;
}

// A line that gets a successor must end in a line break.
void insertLine(QList<Line> &lines, qsizetype at, const Line &line)
{
    if (at > 0 && lines[at - 1].end.isEmpty())
        lines[at - 1].end = kCrLf;
    lines.insert(at, line);
}

// A line feed would split the entry in two at the next parse, and a NUL would turn its whole line
// into junk.
bool hasLineBreakOrNul(const QString &text)
{
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(u'\0'));
}

bool survivesEncoding(const QString &text)
{
    return gbk::decode(gbk::encode(text)) == text;
}

// Expects a trimmed name. A "]" inside would cut it short when read back: "a]b" would be written
// as "[a]b]" and read as "a".
bool validSection(const QString &name)
{
    return !name.isEmpty() && !name.contains(u']') && !hasLineBreakOrNul(name)
        && survivesEncoding(name);
}

// Expects a trimmed name. With "=" allowed, key "a=b" and value "c" would read back as key "a" and
// value "b=c"; a leading "[" would stop the line from being read as a key.
bool validKey(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'=') && !name.startsWith(u'[')
        && !hasLineBreakOrNul(name) && survivesEncoding(name);
}

bool validValue(const QString &value)
{
    return !hasLineBreakOrNul(value) && survivesEncoding(value);
}

// The first spelling of a name wins and order is kept; names differing only in case count as one.
// Empty names, as from "[]", are dropped.
QStringList uniqueNames(const QStringList &names)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString &name : names) {
        if (name.isEmpty())
            continue;
        const QString folded = name.toCaseFolded();
        if (seen.contains(folded))
            continue;
        seen.insert(folded);
        out << name;
    }
    return out;
}

int leadingInt(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    qint64 magnitude = 0;
    // One more than the largest int, 2147483648, is the magnitude of the smallest int, so both
    // ends of the range can be reached.
    const qint64 limit = qint64(std::numeric_limits<int>::max()) + 1;
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        magnitude = magnitude * 10 + (text.at(i).unicode() - u'0');
        // Capping after each digit keeps a long run of digits from overflowing qint64.
        // "99999999999" stops at 2147483648 and is returned as 2147483647; with a minus sign it
        // becomes -2147483648, which needs no further check.
        if (magnitude > limit)
            magnitude = limit;
    }
    const qint64 number = negative ? -magnitude : magnitude;
    if (number > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(number);
}

} // namespace

// Lets the header hold a pointer to the parse without knowing Document, which is local to this
// file.
struct IniFile::Parsed {
    Document doc;
};

// Under EachTime every call replaces m_parsed, so a reference from an earlier call must not be
// kept across another read or a write. A new object is made rather than the old one changed, so a
// copied IniFile sharing the pointer keeps its own view.
const IniFile::Parsed &IniFile::parsed() const
{
    if (!m_parsed || m_reading == Reading::EachTime)
        m_parsed = std::make_shared<Parsed>(Parsed{loadFrom(m_path, m_memory)});
    return *m_parsed;
}

// Reading::Once is enough because only this object's edits change the bytes, and they reset the
// parse. The empty path is never opened, since m_memory is set.
IniFile IniFile::inMemory(const QByteArray &bytes)
{
    IniFile file(QString(), Reading::Once);
    file.m_memory = bytes;
    return file;
}

QByteArray IniFile::bytes() const
{
    if (m_memory)
        return *m_memory;
    // Loads the file anew, whatever the reading mode; a missing or unreadable one gives empty
    // bytes.
    return serialize(load(m_path).lines);
}

QString IniFile::refusal(const QString &path)
{
    // A link counts as what it points at; an unreadable file is no refusal
    // (it reads as defaults and is never overwritten).
    const regularfile::Read found = regularfile::check(path, kMaxFileBytes);
    const bool refused = found.problem == regularfile::Problem::NotRegular
        || found.problem == regularfile::Problem::TooLarge;
    return refused ? found.error : QString();
}

IniFile::IniFile(const QString &path, Reading reading)
    : m_path(path)
    , m_reading(reading)
{
}

QString IniFile::readValue(const QString &section, const QString &key,
                           const QString &defaultValue) const
{
    return lookup(parsed().doc, section, key).value_or(defaultValue);
}

int IniFile::readInt(const QString &section, const QString &key, int defaultValue) const
{
    const std::optional<QString> value = lookup(parsed().doc, section, key);
    return value ? leadingInt(*value) : defaultValue;
}

QStringList IniFile::keyNames(const QString &section) const
{
    return limitNameList(allKeyNames(section));
}

// Lists the first section of that name only, the same one lookup() reads from.
QStringList IniFile::allKeyNames(const QString &section) const
{
    const Document &doc = parsed().doc;
    const qsizetype header = findSection(doc.lines, trimBlanks(section));
    if (header < 0)
        return {};
    QStringList names;
    const qsizetype end = sectionEnd(doc.lines, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (doc.lines.at(i).kind == LineKind::Key)
            names << doc.lines.at(i).name;
    }
    return uniqueNames(names);
}

QStringList IniFile::sectionNames() const
{
    return limitNameList(allSectionNames());
}

QStringList IniFile::allSectionNames() const
{
    const Document &doc = parsed().doc;
    QStringList names;
    for (const Line &line : doc.lines) {
        if (line.kind == LineKind::Section)
            names << line.name;
    }
    return uniqueNames(names);
}

bool IniFile::writeValue(const QString &section, const QString &key, const QString &value)
{
    m_lastError = u"not a valid change"_s;
    // Trimming comes before the checks, so a name made only of blanks is refused as empty.
    const QString sectionName = trimBlanks(section);
    const QString keyName = trimBlanks(key);
    if (!validSection(sectionName) || !validKey(keyName) || !validValue(value))
        return false;
    m_parsed.reset(); // what this writes is read afresh next time
    // Loaded again even under Reading::Once, so that changes others made to the file since the
    // last parse are carried into the new content.
    const Document doc = loadFrom(m_path, m_memory);
    if (doc.status == LoadStatus::Unreadable)
        return unreadable();

    QList<Line> lines = doc.lines;
    const QByteArray valueBytes = gbk::encode(value);
    const qsizetype header = findSection(lines, sectionName);
    if (header < 0) {
        // For a missing or empty file this gives "[section]" and "key=value", each ended by CR LF.
        insertLine(lines, lines.size(), newLine(u'[' + sectionName + u']'));
        insertLine(lines, lines.size(), newLine(keyName + u'=' + value));
        return stored(storeTo(m_path, m_memory, doc, lines, &m_lastError));
    }

    const qsizetype at = findKey(lines, header, keyName);
    if (at >= 0) {
        // Keep the key as it is spelt and the blanks after "=", replace the rest.
        Line &line = lines[at];
        // The byte search finds the same "=" that classify() split at, because no multi-byte
        // GB18030 character contains the byte 0x3D. Setting "Width =  12" to 30 gives "Width =
        // 30"; blanks after the old value go with it, and the line end stays.
        qsizetype valueStart = line.bytes.indexOf('=') + 1;
        while (valueStart < line.bytes.size()
               && (line.bytes.at(valueStart) == ' ' || line.bytes.at(valueStart) == '\t'))
            ++valueStart;
        line.bytes = line.bytes.left(valueStart) + valueBytes;
        return stored(storeTo(m_path, m_memory, doc, lines, &m_lastError));
    }

    // The new key goes right after the last key, ahead of any blank lines that set off the next
    // section. With keys at 1 and 2 and a blank line at 3, it is inserted at 3; a section without
    // keys takes it directly below its header.
    qsizetype insertAt = header + 1;
    const qsizetype end = sectionEnd(lines, header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (lines.at(i).kind == LineKind::Key)
            insertAt = i + 1;
    }
    insertLine(lines, insertAt, newLine(keyName + u'=' + value));
    return stored(storeTo(m_path, m_memory, doc, lines, &m_lastError));
}

bool IniFile::removeKey(const QString &section, const QString &key)
{
    m_lastError = u"not a valid change"_s;
    m_parsed.reset(); // what this writes is read afresh next time
    const Document doc = loadFrom(m_path, m_memory);
    if (doc.status == LoadStatus::Unreadable)
        return unreadable();
    QList<Line> lines = doc.lines;
    const qsizetype header = findSection(lines, trimBlanks(section));
    if (header < 0)
        return true;
    const QString keyName = trimBlanks(key);
    // Runs backwards so that a removal shifts only lines already looked at. Every line of that
    // name must go, or a later duplicate would become the first one and supply the value.
    for (qsizetype i = sectionEnd(lines, header) - 1; i > header; --i) {
        if (lines.at(i).kind == LineKind::Key && sameName(lines.at(i).name, keyName))
            lines.removeAt(i);
    }
    return stored(storeTo(m_path, m_memory, doc, lines, &m_lastError));
}

bool IniFile::removeSection(const QString &section)
{
    m_lastError = u"not a valid change"_s;
    m_parsed.reset(); // what this writes is read afresh next time
    const Document doc = loadFrom(m_path, m_memory);
    if (doc.status == LoadStatus::Unreadable)
        return unreadable();
    QList<Line> lines = doc.lines;
    const QString name = trimBlanks(section);
    // Searches again after each removal because the indices have shifted. Each pass takes out at
    // least the header, so the loop ends.
    for (qsizetype header = findSection(lines, name); header >= 0;
         header = findSection(lines, name))
        lines.remove(header, sectionEnd(lines, header) - header);
    return stored(storeTo(m_path, m_memory, doc, lines, &m_lastError));
}

bool IniFile::renameSection(const QString &section, const QString &newName)
{
    m_lastError = u"not a valid change"_s;
    const QString name = trimBlanks(newName);
    if (!validSection(name))
        return false;
    m_parsed.reset();
    const Document doc = loadFrom(m_path, m_memory);
    if (doc.status == LoadStatus::Unreadable)
        return unreadable();
    QList<Line> lines = doc.lines;
    const qsizetype header = findSection(lines, trimBlanks(section));
    if (header < 0)
        return false;
    // The header line is rebuilt, so blanks around it and text after "]" are not kept; its line
    // end is.
    lines[header].bytes = gbk::encode(u'[' + name + u']');
    lines[header].name = name;
    return stored(storeTo(m_path, m_memory, doc, lines, &m_lastError));
}

bool IniFile::renameKey(const QString &section, const QString &key, const QString &newKey)
{
    m_lastError = u"not a valid change"_s;
    const QString name = trimBlanks(newKey);
    if (!validKey(name))
        return false;
    m_parsed.reset();
    const Document doc = loadFrom(m_path, m_memory);
    if (doc.status == LoadStatus::Unreadable)
        return unreadable();
    QList<Line> lines = doc.lines;
    const qsizetype header = findSection(lines, trimBlanks(section));
    // The -1 is passed on without calling findKey(), which would otherwise search from the first
    // line.
    const qsizetype at = header < 0 ? -1 : findKey(lines, header, trimBlanks(key));
    if (at < 0)
        return false;
    Line &line = lines[at];
    // Everything from "=" on is kept as bytes, while indentation and blanks before "=" go: "old =
    // 5" renamed to "new" becomes "new= 5".
    line.bytes = gbk::encode(name) + line.bytes.mid(line.bytes.indexOf('='));
    line.name = name;
    return stored(storeTo(m_path, m_memory, doc, lines, &m_lastError));
}

namespace {

// Puts `block` at `at`; the lines before and inside it end in a line break
// whenever something follows them.
void insertBlock(QList<Line> &lines, qsizetype at, QList<Line> block)
{
    if (block.isEmpty())
        return;
    // Needed when the block was the end of a file without a final line break: put before other
    // lines, its last line would otherwise run into the next one.
    if (at < lines.size() && block.last().end.isEmpty())
        block.last().end = kCrLf;
    // Stops short of the last line, which may stay without a break when the block ends the file.
    for (qsizetype i = 0; i + 1 < block.size(); ++i) {
        if (block[i].end.isEmpty())
            block[i].end = kCrLf;
    }
    if (at > 0 && lines[at - 1].end.isEmpty())
        lines[at - 1].end = kCrLf;
    for (qsizetype i = 0; i < block.size(); ++i)
        lines.insert(at + i, block.at(i));
}

} // namespace

bool IniFile::moveSection(const QString &section, const QString &target, Place place)
{
    m_lastError = u"not a valid change"_s;
    m_parsed.reset();
    const Document doc = loadFrom(m_path, m_memory);
    if (doc.status == LoadStatus::Unreadable)
        return unreadable();
    QList<Line> lines = doc.lines;
    const qsizetype header = findSection(lines, trimBlanks(section));
    // Both names are checked before anything is taken out. The lines are a copy, so returning
    // false at any later point leaves the file alone too.
    if (header < 0 || findSection(lines, trimBlanks(target)) < 0)
        return false;
    const qsizetype end = sectionEnd(lines, header);
    const QList<Line> block = lines.mid(header, end - header);
    lines.remove(header, end - header);
    // Taking the block out shifts the indices, so the target is looked up again. With sections A,
    // B and C of two lines each, moving A after B finds B at 0 and its end at 2, just before C.
    const qsizetype targetHeader = findSection(lines, trimBlanks(target));
    if (targetHeader < 0) // the section is its own target
        return false;
    const qsizetype at = place == Place::Before ? targetHeader : sectionEnd(lines, targetHeader);
    insertBlock(lines, at, block);
    return stored(storeTo(m_path, m_memory, doc, lines, &m_lastError));
}

bool IniFile::moveKey(const QString &section, const QString &key, const QString &targetSection,
                      const QString &targetKey, Place place)
{
    m_lastError = u"not a valid change"_s;
    m_parsed.reset();
    const Document doc = loadFrom(m_path, m_memory);
    if (doc.status == LoadStatus::Unreadable)
        return unreadable();
    QList<Line> lines = doc.lines;
    const qsizetype header = findSection(lines, trimBlanks(section));
    const qsizetype at = header < 0 ? -1 : findKey(lines, header, trimBlanks(key));
    if (at < 0)
        return false;
    const Line moved = lines.takeAt(at);
    // Looked up only after the key's line is out, so the index fits the shortened list. A key
    // named as its own target is gone by now, and without a second line of that name the move is
    // refused.
    const qsizetype targetHeader = findSection(lines, trimBlanks(targetSection));
    const qsizetype target = targetHeader < 0 ? -1 : findKey(lines, targetHeader, trimBlanks(targetKey));
    if (target < 0)
        return false;
    insertBlock(lines, place == Place::Before ? target : target + 1, {moved});
    return stored(storeTo(m_path, m_memory, doc, lines, &m_lastError));
}

QStringList IniFile::limitNameList(const QStringList &names, int maxBytes)
{
    QStringList out;
    int used = 0;
    for (const QString &name : names) {
        if (name.isEmpty())
            continue;
        // The extra byte is the terminating zero. After a name of 250 bytes (251 used), one of 3
        // bytes reaches exactly 255 and is listed, while one of 4 would reach 256 and end the
        // list, even if shorter names follow.
        used += gbk::byteLength(name) + 1;
        if (used > maxBytes)
            break;
        out << name;
    }
    return out;
}

// Returns false so that an edit can set the reason and leave in one statement.
bool IniFile::unreadable()
{
    m_lastError = u"%1 cannot be read; it is left as it is"_s.arg(m_path);
    return false;
}

// Clears the message set at the start of the edit once the change has gone through; on failure the
// reason from storeTo() stays.
bool IniFile::stored(bool ok)
{
    if (ok)
        m_lastError.clear();
    return ok;
}
