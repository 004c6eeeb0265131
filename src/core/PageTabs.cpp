/*
 * Keeps one plain page per caption and shows the one the tab bar has selected. The bar holds the
 * current index and the enabled flags, while the page list is only appended to in the constructor,
 * in tab order. A tab change, by user or by code, passes through the bar's signal to showPage and
 * is then emitted onward.
 */
#include "PageTabs.h"

#include <QTabBar>

using namespace Qt::Literals::StringLiterals;

PageTabs::PageTabs(const QString &objectName, const QStringList &captions, QWidget *parent)
    : QWidget(parent)
    , m_bar(new QTabBar(this))
{
    setObjectName(objectName);
    m_bar->setObjectName(objectName + u"标签条"_s);
    m_bar->setDrawBase(false);
    for (int i = 0; i < captions.size(); ++i) {
        m_bar->addTab(captions.at(i));
        auto *page = new QWidget(this);
        page->setObjectName(objectName + QStringLiteral(":%1").arg(i));
        page->setAutoFillBackground(true);
        m_pages.append(page);
    }
    m_bar->move(0, 0);
    m_bar->adjustSize();
    m_bar->raise();
    // The first addTab already made tab 0 current, before the connection below existed, so its
    // page is shown here.
    showPage(0);
    connect(m_bar, &QTabBar::currentChanged, this, [this](int index) {
        showPage(index);
        emit currentChanged(index);
    });
}

int PageTabs::count() const { return static_cast<int>(m_pages.size()); }

int PageTabs::currentIndex() const { return m_bar->currentIndex(); }

void PageTabs::setCurrentIndex(int index) { m_bar->setCurrentIndex(index); }

bool PageTabs::isPageEnabled(int index) const { return m_bar->isTabEnabled(index); }

void PageTabs::setPageEnabled(int index, bool enabled) { m_bar->setTabEnabled(index, enabled); }

// An index out of range gives null.
QWidget *PageTabs::page(int index) const { return m_pages.value(index); }

void PageTabs::resizeEvent(QResizeEvent *)
{
    // Pages fill the whole control, so the bar must be raised to stay visible and clickable.
    for (QWidget *page : m_pages)
        page->setGeometry(0, 0, width(), height());
    m_bar->raise();
}

void PageTabs::showPage(int index)
{
    // An index that matches no page, such as -1, hides them all.
    for (int i = 0; i < m_pages.size(); ++i)
        m_pages.at(i)->setVisible(i == index);
    m_bar->raise();
}
