#pragma once
// INI-form settings files ("set.dll", "个人模板.txt"): "[section]" headers and
// "key=value" lines, GB18030 bytes on disk, CR LF line ends (LF alone is read
// too).
//
// There is no cache: every call reads the file, every change rewrites it at
// once, atomically (temporary file in the same folder, fsync, rename), so a
// crash leaves the old or the new file, never half of one.
//
// Reading rules:
//  - section and key names compare case-insensitively; names and values are
//    trimmed of surrounding ASCII white space (space, tab, stray CR);
//  - the first occurrence of a section, and of a key within it, counts;
//  - lines that do not parse (text before the first section, "=value",
//    lines without "=", bytes that are not valid GB18030, NUL bytes) are
//    ignored, and kept byte for byte when the file is rewritten;
//  - a missing or unreadable file reads as all defaults.
//
// Writing rules:
//  - only the lines a change needs are touched; every other byte stays;
//  - a new key goes after the last key of its section, a new section at the
//    end of the file, so the order of keys and sections is the order of
//    creation (the order of keys is meaningful, e.g. the department list);
//  - values are single lines: a value, key or section name containing a line
//    break or NUL is rejected (false, file untouched) rather than altered; so
//    are a key containing "=" or starting with "[", a section name containing
//    "]", empty names and text that GB18030 cannot carry;
//  - a value is written as given, but its surrounding white space does not
//    survive a read (it is trimmed);
//  - a failed write returns false and leaves the old file as it was; a file
//    that exists but cannot be read is never overwritten.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class IniFile
{
public:
    // Reading each time suits a file others may change between calls; once
    // suits reading many keys in a row (start-up): the file is parsed at the
    // first read and again only after a write through this object.
    enum class Reading { EachTime, Once };

    // A file larger than this, or one that is not a regular file (a pipe, a
    // device, a link to one), is refused: it reads as all defaults and is
    // never written.
    static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

    // Why `path` is refused, or empty when it is not (a missing file is not).
    static QString refusal(const QString &path);

    // Key and section lists are returned the way a 255-byte buffer of
    // zero-terminated GB18030 names would hold them: a name is listed only
    // when its bytes and its terminating zero lie within the first 255 bytes;
    // the first name that does not fit ends the list.
    static constexpr int kNameListBytes = 255;

    explicit IniFile(const QString &path, Reading reading = Reading::EachTime);

    // A document held in memory, never on disk: the same reading and writing
    // rules, with `bytes()` giving what a file would hold.
    static IniFile inMemory(const QByteArray &bytes);
    QByteArray bytes() const;

    const QString &path() const { return m_path; }

    // The stored value, or `defaultValue` when the section or key is absent.
    QString readValue(const QString &section, const QString &key,
                      const QString &defaultValue = QString()) const;

    // Absent key -> `defaultValue`. Present key -> its leading integer
    // (optional sign, decimal digits, anything after them ignored: "12px" is
    // 12); a present value without leading digits, empty included, is 0.
    // Out-of-range numbers are clamped to int.
    int readInt(const QString &section, const QString &key, int defaultValue) const;

    // Key names of `section` in file order (see kNameListBytes).
    QStringList keyNames(const QString &section) const;
    // Every key name of `section` in file order, however long the list.
    QStringList allKeyNames(const QString &section) const;

    // Section names in file order (see kNameListBytes).
    QStringList sectionNames() const;
    // Every section name in file order, however long the list.
    QStringList allSectionNames() const;

    // Creates the file, section or key as needed and replaces the value.
    bool writeValue(const QString &section, const QString &key, const QString &value);

    // Removes the key (every line of that name in the section). An absent key
    // or file is no error and leaves the file as it is.
    bool removeKey(const QString &section, const QString &key);

    // Removes every occurrence of the section with all its lines.
    bool removeSection(const QString &section);

    // Renaming and moving work on the first occurrence of a section or key
    // and carry its lines byte for byte (lines that do not parse included).
    // False, file untouched, when a name is missing or the new name is not a
    // valid one (see the writing rules).

    // The section header carries `newName`; its lines stay.
    bool renameSection(const QString &section, const QString &newName);
    // The key's line carries `newKey` with the same value bytes.
    bool renameKey(const QString &section, const QString &key, const QString &newKey);

    enum class Place { Before, After };
    // The section with all its lines goes just before the header of
    // `target`, or (After) just before the section that follows `target`,
    // at the end of the file when there is none.
    bool moveSection(const QString &section, const QString &target, Place place);
    // The key's line goes just before or just after the line of `targetKey`
    // in `targetSection` (the same section or another).
    bool moveKey(const QString &section, const QString &key, const QString &targetSection,
                 const QString &targetKey, Place place);

    // Why the last change through this object returned false (English, for
    // the log: the step and the system's reason, e.g. a full disk).
    const QString &lastError() const { return m_lastError; }

    // The names that fit the 255-byte list rule, in order.
    static QStringList limitNameList(const QStringList &names, int maxBytes = kNameListBytes);

private:
    struct Parsed;
    const Parsed &parsed() const;
    bool unreadable();
    bool stored(bool ok);

    QString m_path;
    std::optional<QByteArray> m_memory;
    Reading m_reading = Reading::EachTime;
    mutable std::shared_ptr<Parsed> m_parsed;
    QString m_lastError;
};
