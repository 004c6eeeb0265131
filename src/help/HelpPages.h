#pragma once
// The pages of the knowledge and help tabs: which radio button shows which
// page of the help file, the address a page is shown at ("its:<file>::<page>"),
// and reading a page or picture for the HTML view.
//
// Failure contract: a page that cannot be read (no file, damaged file, no
// such page) is replaced by a short page saying so in Chinese, and logged;
// a picture that cannot be read is logged and comes back empty.
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <vector>

namespace help {

enum class HelpTab { Knowledge, Help };

struct HelpPage {
    HelpTab tab;
    const char *radio;   // object name of the radio button
    const char *caption; // the radio button's caption, also the page's title
    const char *path;    // path of the page inside the help file
};

// In the order the tab looks for the selected radio button.
const std::vector<HelpPage> &helpPages();

// "its:" + file + "::" + page.
QString pageAddress(const QString &helpFile, const QString &page);
QUrl pageUrl(const QString &helpFile, const QString &page);

// The help file and the path inside it of an "its:" address; false for any
// other address. Relative references resolved against a page address land
// here as well.
bool splitAddress(const QUrl &url, QString *helpFile, QString *objectPath);

// The text of a page (UTF-8 unless the page declares another encoding), or
// the page that says why it cannot be shown.
QString pageText(const QUrl &url);
// The bytes of a picture or other object; empty when it cannot be read.
QByteArray objectBytes(const QUrl &url);

} // namespace help
