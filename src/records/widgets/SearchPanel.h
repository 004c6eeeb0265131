#pragma once
// The search group of the records tab: the five search boxes, the keyword
// scope spinner, the search and clear buttons and the result list. The
// search reads the records a slice at a time between the window's events,
// so results appear as they are found and "停止搜索" keeps them.
#include "Dialogs.h"
#include "RecordSearch.h"
#include "WindowHooks.h"

#include <QObject>
#include <QTimer>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;
class RecordFile;
class RecordsPage;

class SearchPanel : public QObject {
    Q_OBJECT
public:
    SearchPanel(QWidget *window, RecordFile &db, RecordsPage *page, Dialogs &dialogs, const WindowHooks &hooks);
    ~SearchPanel() override;

    search::Scope scope() const;

    void startSearch();
    void stopOrClear();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void searchSlice();
    void finish();
    void showScope();
    void showResult(QTreeWidgetItem *item);

    QWidget *m_window;
    RecordFile &m_db;
    RecordsPage *m_page;
    Dialogs &m_dialogs;
    WindowHooks m_hooks;
    QLineEdit *m_name;
    QLineEdit *m_referrer;
    QLineEdit *m_examiner;
    QLineEdit *m_keyword;
    QLineEdit *m_exclude;
    QLabel *m_scopeLabel;
    QLabel *m_excludeLabel;
    QSpinBox *m_spinner;
    QPushButton *m_searchButton;
    QPushButton *m_clearButton;
    QTreeWidget *m_results;
    std::unique_ptr<search::Search> m_search;
    bool m_stopRequested = false;
    QTimer m_slices;
};
