/*
 * Connects the radio buttons of both tabs to their HTML views. The constructor selects a starting
 * button per tab and loads nothing; enter and later clicks lead to show, which finds the tab's
 * view and points it at the page. Widgets are looked up by name each time, and missing ones are
 * skipped.
 */
#include "HelpTabs.h"

#include "ControlLookup.h"
#include "HelpFile.h"

#include <QRadioButton>
#include <QTextBrowser>

namespace help {

namespace {

const char *viewOf(HelpTab tab)
{
    return tab == HelpTab::Knowledge ? "知识超文本浏览框" : "帮助超文本浏览框";
}

} // namespace

HelpTabs::HelpTabs(QWidget *window, QString programDir)
    : QObject(window)
    , m_window(window)
    , m_programDir(std::move(programDir))
{
    // One flag per tab, cleared by the first button actually found, so a missing first button
    // passes the selection to the next.
    bool firstOfTab[2] = {true, true};
    for (const HelpPage &page : helpPages()) {
        auto *radio = ui::find<QRadioButton>(m_window, page.radio);
        if (!radio)
            continue;
        // Each tab opens on its first page.
        bool &first = firstOfTab[page.tab == HelpTab::Knowledge ? 0 : 1];
        if (first)
            radio->setChecked(true);
        first = false;
        // The reference outlives this loop because the page table is static. setChecked does not
        // emit clicked, so only the user triggers this.
        connect(radio, &QRadioButton::clicked, this, [this, &page] { show(page); });
    }
}

void HelpTabs::enter(HelpTab tab)
{
    // Must come before show, which reads the file. A failed write is not fatal: the view then
    // shows the old file's page or the error page.
    ensureHelpFile(m_programDir);
    for (const HelpPage &page : helpPages()) {
        if (page.tab != tab)
            continue;
        auto *radio = ui::find<QRadioButton>(m_window, page.radio);
        if (radio && radio->isChecked()) {
            show(page);
            return;
        }
    }
}

void HelpTabs::show(const HelpPage &page)
{
    auto *view = ui::find<QTextBrowser>(m_window, viewOf(page.tab));
    if (!view)
        return;
    const QUrl url = pageUrl(helpFilePath(m_programDir), QString::fromUtf8(page.path));
    // The same address again is read again: the file may have been written since.
    if (view->source() == url)
        view->reload();
    else
        view->setSource(url, QTextDocument::HtmlResource);
}

} // namespace help
