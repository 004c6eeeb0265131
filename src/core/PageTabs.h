#pragma once
// A tab control whose pages cover the whole control, tab strip included, so
// that controls keep their designed places in page coordinates (the design
// places page content below the strip by itself).
#include <QWidget>

class QTabBar;

class PageTabs : public QWidget {
    Q_OBJECT
public:
    PageTabs(const QString &objectName, const QStringList &captions, QWidget *parent);

    int count() const;
    int currentIndex() const;
    Q_INVOKABLE void setCurrentIndex(int index);
    bool isPageEnabled(int index) const;
    void setPageEnabled(int index, bool enabled);
    QWidget *page(int index) const;
    QTabBar *tabBar() const { return m_bar; }

signals:
    void currentChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPage(int index);

    QTabBar *m_bar;
    QList<QWidget *> m_pages;
};
