/*
 * Answers the text browser's requests for "its:" addresses from the help file, pages as decoded
 * text and everything else as raw bytes, and passes other addresses to the base class.
 */
#include "HelpBrowser.h"

#include "HelpPages.h"

#include <QTextDocument>

namespace help {

HelpBrowser::HelpBrowser(QWidget *parent)
    : QTextBrowser(parent)
{
}

QVariant HelpBrowser::loadResource(int type, const QUrl &name)
{
    QString file, object;
    if (!splitAddress(name, &file, &object))
        return QTextBrowser::loadResource(type, name);
    if (type == QTextDocument::HtmlResource)
        return pageText(name);
    const QByteArray bytes = objectBytes(name);
    // An invalid variant, unlike an empty byte array, tells the document that nothing was loaded.
    return bytes.isEmpty() ? QVariant() : QVariant(bytes);
}

} // namespace help
