#pragma once
// Window wiring of the organ selection and the quick text buttons on the
// diagnosis page: organ check boxes, the disease popup, 清空选择, 快速描述,
// 快速结论 and 快速备注. The rules live in SelectionModel and the composers;
// this file only feeds user events in and shows what changed.
#include "ReportTypes.h"
#include "SelectionModel.h"

#include <QObject>

#include <functional>

class QListWidgetItem;
class QWidget;

namespace report {

class DiagnosisSelection : public QObject {
    Q_OBJECT
public:
    // `page` holds the diagnosis controls (found by object name);
    // `reportType` tells the current report type when a text is composed.
    DiagnosisSelection(QWidget *page, std::function<ReportType()> reportType);

    SelectionModel &model() { return m_model; }

    // New examination / 清空选择: nothing ticked, no diseases, popup hidden.
    void reset();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply(const SelectionChanges &changes);
    void composeFindings();
    void composeConclusion();
    void quickRemark();

    QWidget *m_page;
    std::function<ReportType()> m_reportType;
    SelectionModel m_model;
    bool m_applying = false;
    // The disease item under the last press and its check state then.
    const QListWidgetItem *m_pressedItem = nullptr;
    Qt::CheckState m_pressedState = Qt::Unchecked;
};

} // namespace report
