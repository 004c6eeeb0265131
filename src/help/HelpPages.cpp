/*
 * Builds and reads the addresses under which help pages are shown. An address made by pageUrl
 * comes back through pageText or objectBytes; both hand it to read, which splits it and fetches
 * the object from the help file. Where that fails, pageText still returns HTML to display, while
 * objectBytes returns nothing. No state is kept between calls, so every request goes to the file
 * again.
 */
#include "HelpPages.h"

#include "ChmFile.h"
#include "HelpLog.h"

#include <QStringDecoder>

using namespace Qt::Literals::StringLiterals;

namespace help {

namespace {

const QString kScheme = u"its"_s;
const QString kSeparator = u"::"_s;

// The two names are filled in before the file is touched, so after a failed read an empty helpFile
// means the address itself was refused. pageText relies on this to choose its message.
bool read(const QUrl &url, QByteArray *bytes, QString *helpFile, QString *objectPath, QString *error)
{
    if (!splitAddress(url, helpFile, objectPath)) {
        *error = u"not a help file address"_s;
        return false;
    }
    return chm::readObject(*helpFile, *objectPath, bytes, error);
}

QString escaped(const QString &text) { return text.toHtmlEscaped(); }

} // namespace

const std::vector<HelpPage> &helpPages()
{
    using T = HelpTab;
    // Built once and never changed, so references to its entries stay valid until the program
    // ends; HelpTabs keeps such references in its click handlers.
    static const std::vector<HelpPage> pages = {
        {T::Knowledge, "参考值单选框", "参考值", "/参考值.htm"},
        {T::Knowledge, "头颅单选框", "头颅", "/头颅.htm"},
        {T::Knowledge, "颈部单选框", "颈部", "/颈部.htm"},
        {T::Knowledge, "胸部单选框", "胸部", "/胸部.htm"},
        {T::Knowledge, "腹部单选框", "腹部", "/腹部.htm"},
        {T::Knowledge, "外阴单选框", "外阴", "/外阴.htm"},
        {T::Knowledge, "四肢单选框", "四肢", "/四肢.htm"},
        {T::Knowledge, "体表单选框", "体表", "/体表.htm"},
        {T::Knowledge, "妇科单选框", "妇科", "/妇科.htm"},
        {T::Knowledge, "孕产单选框", "孕产", "/孕产.htm"},
        {T::Help, "欢迎使用单选框", "欢迎使用", "/帮助首页.htm"},
        {T::Help, "设备连接单选框", "设备连接", "/物理连接.htm"},
        {T::Help, "使用方法单选框", "软件使用", "/软件使用.htm"},
        {T::Help, "技术支持单选框", "技术支持", "/技术支持.htm"},
        {T::Help, "其他软件单选框", "其他软件", "/其他软件.htm"},
    };
    return pages;
}

QString pageAddress(const QString &helpFile, const QString &page)
{
    // Both values go in with one arg call: a "%2" inside the file name is not taken for the second
    // placeholder.
    return u"its:%1::%2"_s.arg(helpFile, page);
}

QUrl pageUrl(const QString &helpFile, const QString &page)
{
    // Set as a path, so that a file name with "#" or "?" stays a name.
    QUrl url;
    url.setScheme(kScheme);
    // Decoded mode also takes "%" literally, so a directory named "a%20b" is not turned into "a
    // b"; splitAddress reads the path fully decoded to match.
    url.setPath(helpFile + kSeparator + page, QUrl::DecodedMode);
    return url;
}

bool splitAddress(const QUrl &url, QString *helpFile, QString *objectPath)
{
    if (url.scheme() != kScheme)
        return false;
    const QString path = url.path(QUrl::FullyDecoded);
    // The last separator counts, so a directory name may contain "::" itself:
    // "/a::b/x.chm::/p.htm" splits into "/a::b/x.chm" and "/p.htm". Position 0 would mean an empty
    // file name and is refused like a missing separator.
    const qsizetype at = path.lastIndexOf(kSeparator);
    if (at <= 0)
        return false;
    *helpFile = path.left(at);
    QString object = path.mid(at + kSeparator.size());
    if (!object.startsWith(u'/'))
        object.prepend(u'/');
    *objectPath = object;
    return true;
}

QString pageText(const QUrl &url)
{
    QByteArray bytes;
    QString helpFile, page, error;
    if (read(url, &bytes, &helpFile, &page, &error)) {
        // The decoder is invalid when the page names an encoding Qt cannot decode; UTF-8 then
        // stands in.
        QStringDecoder decoder = QStringDecoder::decoderForHtml(bytes);
        if (!decoder.isValid())
            decoder = QStringDecoder(QStringDecoder::Utf8);
        return decoder.decode(bytes);
    }
    qCWarning(lcHelp).noquote() << "page not shown:" << url.toString() << error;
    // Three causes, tested in order: no file name means a foreign address, an empty object list
    // means an unreadable file, and otherwise only the page is missing. Names are escaped because
    // they go into HTML.
    const QString why = helpFile.isEmpty() ? u"地址“%1”不是帮助文件中的页面。"_s.arg(escaped(url.toString()))
        : chm::objectPaths(helpFile).isEmpty()
        ? u"无法读取帮助文件“%1”：文件不存在或已损坏。请确认程序目录可以写入，然后重新进入本页，程序会重新写出帮助文件。"_s.arg(
              escaped(helpFile))
        : u"帮助文件“%1”中没有页面“%2”。"_s.arg(escaped(helpFile), escaped(page));
    return u"<html><head><title>页面无法显示</title></head><body><h2>页面无法显示</h2><p>%1</p></body></html>"_s.arg(why);
}

QByteArray objectBytes(const QUrl &url)
{
    QByteArray bytes;
    QString helpFile, object, error;
    if (read(url, &bytes, &helpFile, &object, &error))
        return bytes;
    qCWarning(lcHelp).noquote() << "object not read:" << url.toString() << error;
    return {};
}

} // namespace help
