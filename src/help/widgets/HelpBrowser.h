#pragma once
// The HTML view of the knowledge and help tabs: a text browser that reads
// "its:<file>::<page>" addresses, pages and pictures alike, out of the help
// file; any other address is the browser's own business.
#include <QTextBrowser>

namespace help {

class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpBrowser(QWidget *parent = nullptr);

    QVariant loadResource(int type, const QUrl &name) override;
};

} // namespace help
