#pragma once
// The window "工作列表": the scheduled steps of one day (today when opened,
// any day by the date box) from the worklist provider, narrowed by the
// filter box; choosing an entry (double click or 选用按钮) hands it to the
// form. The query runs on a thread of its own; when no answer has come
// within 5 s the window says so and forgets the query, so the window is
// never held up by a provider that does not answer.
#include "NetworkConfig.h"
#include "Worklist.h"

#include <QList>
#include <QWidget>

#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QThread;
class QTimer;
class QTreeWidget;

namespace dicom {

class WorklistWindow : public QWidget
{
    Q_OBJECT
public:
    WorklistWindow(std::function<NetworkConfig()> config, QWidget *parent);
    ~WorklistWindow() override;

    // Shows the window with the day's list, queried anew.
    void open(const QDate &day);
    void query();
    // The entries the filter lets through, in list order.
    QList<WorklistItem> shownItems() const;

    static constexpr int kDeadlineMs = 5000;
    static constexpr int kStepTimeoutSeconds = 4;

protected:
    void keyPressEvent(QKeyEvent *event) override;

signals:
    void chosen(const dicom::WorklistItem &item);
    // A query ended: with the list, or with `message` (failure, no answer).
    void answered(bool ok, const QString &message);

private:
    void showAnswer(int generation, const WorklistResult &result);
    void giveUp();
    void applyFilter();
    void chooseCurrent();

    std::function<NetworkConfig()> m_config;
    QDateEdit *m_date;
    QLineEdit *m_filter;
    QTreeWidget *m_list;
    QLabel *m_status;
    QPushButton *m_query;
    QPushButton *m_choose;
    QTimer *m_deadline;
    QList<WorklistItem> m_items;
    QList<QThread *> m_threads;
    int m_generation = 0;
};

} // namespace dicom
