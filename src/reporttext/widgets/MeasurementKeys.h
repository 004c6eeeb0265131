#pragma once
// F2 and Shift+F2 in report text boxes: the cursor goes to just before the
// next (previous) open measurement, wrapping round, and a hint line says how
// many remain in that box. After a save or print click it says, on the same
// line, where gaps remain; saving and printing themselves are never held up.
// Boxes and labels that go away are simply no longer served.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QAbstractButton;
class QPlainTextEdit;

namespace report {

class MeasurementKeys : public QObject {
    Q_OBJECT
public:
    struct Box {
        QPlainTextEdit *edit = nullptr;
        QString name; // as the hint names it: "超声所见"
    };
    // `showHint` writes a message on the hint line of the boxes' window.
    MeasurementKeys(const QList<Box> &boxes, std::function<void(const QString &)> showHint, QObject *parent);

    // After each click of `button` (once its own handlers have run) the hint
    // line gets `done` followed by where gaps remain, when any do and
    // `succeeded` (if given) says the action went through.
    void remindAfter(QAbstractButton *button, const QString &done, std::function<bool()> succeeded = {});

    // "超声所见中还有2处、超声提示中还有1处测量值未填写" or empty.
    QString remainingText() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Watched {
        QPointer<QPlainTextEdit> edit;
        QString name;
    };
    void jump(const Watched &box, bool backwards);
    void showHint(const QString &text);

    QList<Watched> m_boxes;
    std::function<void(const QString &)> m_showHint;
};

// The wiring of the diagnosis page: the three report boxes of `window`, its
// hint line (through `showMessage`), and the reminders after 记录备案按钮
// and 打印诊断报告按钮.
MeasurementKeys *wireReportMeasurements(QWidget *window, std::function<void(const QString &)> showMessage);

} // namespace report
