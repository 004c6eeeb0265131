/*
 * Reads a zip file back into memory and walks it from its end: workbookDamage finds the end
 * record, follows it to the central directory and hands each entry to checkPart, which locates the
 * data and feeds it to a PartReader in chunks. The reader totals size and checksum and parses XML
 * on the way; its verdict is asked only when checkPart found nothing wrong. The first problem ends
 * the walk. Offsets come from the file itself, so each is compared with its size before bytes are
 * read there.
 */
#include "WorkbookCheck.h"

#include <QFile>
#include <QXmlStreamReader>

#include <zlib.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The quint8 casts keep a byte of 0x80 or more from being sign-extended; 50 4b reads as 0x4b50.
// The caller makes sure that both bytes exist.
quint32 le16(const QByteArray &b, qsizetype at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8;
}

quint32 le32(const QByteArray &b, qsizetype at)
{
    return le16(b, at) | le16(b, at + 2) << 16;
}

// Feeds a part's bytes to an XML reader as they are inflated; an XML part
// cut short or with a cut tag in its middle is not well-formed.
class PartReader
{
public:
    explicit PartReader(bool xml) : m_xml(xml) {}

    void add(const char *data, qsizetype size)
    {
        // Counted before the XML test below, so that the totals cover the whole part even once
        // parsing has ended or failed.
        m_crc = crc32(m_crc, reinterpret_cast<const Bytef *>(data), uInt(size));
        m_size += size;
        if (!m_xml || m_ended || broken())
            return;
        m_reader.addData(QByteArray(data, size));
        while (!m_reader.atEnd()) {
            if (m_reader.readNext() == QXmlStreamReader::EndDocument)
                m_ended = true;
        }
    }

    // A part truncated before it was zipped has a matching size and checksum; only the unfinished
    // XML gives it away. An empty XML part is reported too, as it never reaches its document end.
    QString problem(quint32 crc, quint64 size) const
    {
        if (m_size != size || m_crc != crc)
            return u"inflates to %1 bytes, checksum %2 (recorded %3 bytes, %4)"_s.arg(m_size).arg(m_crc).arg(size).arg(crc);
        if (m_xml && !m_ended)
            return u"XML not complete: %1"_s.arg(broken() ? m_reader.errorString() : u"cut short"_s);
        return {};
    }

private:
    // Running out of data only means the next chunk is awaited.
    bool broken() const
    {
        return m_reader.hasError() && m_reader.error() != QXmlStreamReader::PrematureEndOfDocumentError;
    }

    bool m_xml;
    QXmlStreamReader m_reader;
    bool m_ended = false;
    uLong m_crc = crc32(0, nullptr, 0);
    quint64 m_size = 0;
};

QString checkPart(const QByteArray &zip, qsizetype local, quint32 method, quint32 packed, PartReader &part)
{
    if (local + 30 > zip.size() || le32(zip, local) != 0x04034b50)
        return u"no local header"_s;
    // The name and extra field lengths are taken from the local header, as they may differ from
    // those in the central directory.
    const qsizetype start = local + 30 + le16(zip, local + 26) + le16(zip, local + 28);
    if (start + qsizetype(packed) > zip.size())
        return u"data beyond the end of the file"_s;
    if (method == 0) {
        part.add(zip.constData() + start, packed);
        return {};
    }
    if (method != 8)
        return u"unknown compression %1"_s.arg(method);
    z_stream z{};
    // Negative window bits mean raw deflate data, as zip stores it, without zlib's header and
    // trailer.
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
        return u"inflate cannot start"_s;
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zip.constData() + start));
    z.avail_in = uInt(packed);
    char out[64 * 1024];
    int status = Z_OK;
    while (status == Z_OK) {
        z.next_out = reinterpret_cast<Bytef *>(out);
        z.avail_out = sizeof out;
        status = inflate(&z, Z_NO_FLUSH);
        // Only the bytes produced in this round: with 60000 of 65536 left free, 5536 are passed
        // on.
        part.add(out, qsizetype(sizeof out - z.avail_out));
        if (status == Z_BUF_ERROR && z.avail_in == 0)
            break;
    }
    inflateEnd(&z);
    // Running out of input ends the loop with Z_BUF_ERROR; only Z_STREAM_END shows that the stream
    // reached its own end.
    return status == Z_STREAM_END ? QString() : u"compressed data cut short"_s;
}

} // namespace

QString workbookDamage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return u"cannot read it back: %1"_s.arg(file.errorString());
    const QByteArray zip = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return u"cannot read it back: %1"_s.arg(file.errorString());

    // The end record: its signature within the last 64 KiB + 22 bytes.
    qsizetype end = zip.size() - 22;
    // The record is 22 bytes plus a comment of at most 0xFFFF. In a file under 22 bytes `end`
    // starts negative, so the search reads nothing.
    const qsizetype lowest = qMax<qsizetype>(0, zip.size() - 22 - 0xFFFF);
    while (end >= lowest && le32(zip, end) != 0x06054b50)
        --end;
    if (end < lowest)
        return u"no end of the central directory"_s;
    const quint32 entries = le16(zip, end + 10);
    qsizetype at = le32(zip, end + 16);
    if (entries == 0)
        return u"no parts"_s;
    for (quint32 i = 0; i < entries; ++i) {
        if (at + 46 > zip.size() || le32(zip, at) != 0x02014b50)
            return u"central directory cut short"_s;
        const quint32 method = le16(zip, at + 10);
        const quint32 crc = le32(zip, at + 16);
        const quint32 packed = le32(zip, at + 20);
        const quint32 size = le32(zip, at + 24);
        const qsizetype nameLength = le16(zip, at + 28);
        // An entry is 46 fixed bytes, then name, extra field and comment: a 19-byte name alone
        // puts the next entry at `at` + 65.
        const qsizetype next = at + 46 + nameLength + le16(zip, at + 30) + le16(zip, at + 32);
        if (next > zip.size())
            return u"central directory cut short"_s;
        const QString name = QString::fromUtf8(zip.mid(at + 46, nameLength));
        PartReader part(name.endsWith(u".xml"_s) || name.endsWith(u".rels"_s));
        QString problem = checkPart(zip, le32(zip, at + 42), method, packed, part);
        if (problem.isEmpty())
            problem = part.problem(crc, size);
        if (!problem.isEmpty())
            return u"part %1: %2"_s.arg(name, problem);
        at = next;
    }
    return {};
}
