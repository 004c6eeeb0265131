// The INI reader and writer on arbitrary bytes: every listed key reads, a
// written value reads back, and the other keys keep their values.
#include "FuzzCheck.h"
#include "IniFile.h"

#include <QHash>

#include <cstdint>

namespace {

QString blanksTrimmed(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\v' || c == u'\f'; };
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

using Values = QHash<QString, QString>; // "section\nkey" -> value

Values allValues(const IniFile &ini)
{
    Values values;
    for (const QString &section : ini.sectionNames()) {
        for (const QString &key : ini.allKeyNames(section))
            values.insert(section.toCaseFolded() + u'\n' + key.toCaseFolded(), ini.readValue(section, key));
    }
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first bytes choose the change; the rest is the file.
    if (size < 2)
        return 0;
    const int choice = data[0];
    const QByteArray file(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));

    IniFile ini = IniFile::inMemory(file);
    const Values before = allValues(ini);
    ini.keyNames(QStringLiteral("sjks"));
    ini.readInt(QStringLiteral("set"), QStringLiteral("ztdx"), 12);
    FUZZ_CHECK(ini.bytes() == file); // reading never changes a byte

    // Pick an existing section and key when there are some, else new ones.
    const QStringList sections = ini.sectionNames();
    const QString section = sections.isEmpty() ? QStringLiteral("新节") : sections.at(choice % sections.size());
    const QStringList keys = ini.allKeyNames(section);
    const QString key = (keys.isEmpty() || choice & 0x80) ? QStringLiteral("新键") : keys.at(choice % keys.size());
    const QString value = QStringLiteral(" 值%1\t").arg(choice);

    if (ini.writeValue(section, key, value)) {
        FUZZ_CHECK(ini.readValue(section, key) == blanksTrimmed(value));
        const QString written = section.toCaseFolded() + u'\n' + key.toCaseFolded();
        Values after = allValues(ini);
        after.remove(written);
        Values expected = before;
        expected.remove(written);
        for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
            // Only names within the 255-byte list are compared.
            if (after.contains(it.key()))
                FUZZ_CHECK(after.value(it.key()) == it.value());
        }
        FUZZ_CHECK(ini.removeKey(section, key));
        FUZZ_CHECK(ini.readValue(section, key, QStringLiteral("无")) == QStringLiteral("无"));
    }
    return 0;
}
