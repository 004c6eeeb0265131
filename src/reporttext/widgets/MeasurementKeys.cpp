/*
 * Lets F2 and Shift+F2 step through the unfilled measurements of the watched text boxes and
 * reports on the hint line how many are left. Key presses reach eventFilter(), which passes F2 to
 * jump(); clicks on buttons given to remindAfter() lead to remainingText() instead. No counts are
 * stored: the box text is scanned again each time, so edits between two presses need no
 * bookkeeping. wireReportMeasurements() sets all this up for the report window.
 */
#include "MeasurementKeys.h"

#include "ControlLookup.h"
#include "MeasurementBlanks.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTimer>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace report {

MeasurementKeys::MeasurementKeys(const QList<Box> &boxes, std::function<void(const QString &)> showHint,
                                 QObject *parent)
    : QObject(parent)
    , m_showHint(std::move(showHint))
{
    for (const Box &box : boxes) {
        if (!box.edit)
            continue;
        // Stored as a QPointer, which turns null when the edit is destroyed; the later loops test
        // for that.
        m_boxes.append({box.edit, box.name});
        box.edit->installEventFilter(this);
    }
}

void MeasurementKeys::remindAfter(QAbstractButton *button, const QString &done, std::function<bool()> succeeded)
{
    if (!button)
        return;
    connect(button, &QAbstractButton::clicked, this, [this, done, succeeded] {
        // Queued, so that the button's own handlers (which may write the
        // hint line themselves) have finished first.
        QTimer::singleShot(0, this, [this, done, succeeded] {
            // Asked here and not at the click itself, because only now have the button's handlers
            // left their result behind.
            if (succeeded && !succeeded())
                return;
            const QString remaining = remainingText();
            // Both arguments go into one arg() call, so a percent sign followed by a digit in
            // `done` is not taken for a placeholder.
            if (!remaining.isEmpty())
                showHint(u"%1，但%2，按F2可逐处跳到。"_s.arg(done, remaining));
        });
    });
}

QString MeasurementKeys::remainingText() const
{
    QStringList parts;
    for (const Watched &box : m_boxes) {
        if (!box.edit)
            continue;
        // Boxes without gaps add no part, so the closing words are appended once, after the joined
        // list, and not per box.
        const qsizetype n = openMeasurements(box.edit->toPlainText()).size();
        if (n > 0)
            parts.append(u"%1中还有%2处"_s.arg(box.name).arg(n));
    }
    if (parts.isEmpty())
        return {};
    return parts.join(u"、"_s) + u"测量值未填写"_s;
}

bool MeasurementKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() != Qt::Key_F2)
        return QObject::eventFilter(watched, event);
    for (const Watched &box : m_boxes) {
        if (box.edit && watched == box.edit) {
            jump(box, key->modifiers().testFlag(Qt::ShiftModifier));
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void MeasurementKeys::jump(const Watched &box, bool backwards)
{
    // Positions in toPlainText() match cursor positions because a paragraph break counts as one
    // character in both. In "ab\ncd" the c is at 3; with "\r\n" breaks it would be at 4 and the
    // cursor would land one place too far.
    const QString text = box.edit->toPlainText();
    const int target = nextOpenMeasurement(text, box.edit->textCursor().position(), backwards);
    // A negative target leaves the cursor where it is, but the hint below is still shown.
    // textCursor() returns a copy, so the move takes effect only through setTextCursor().
    if (target >= 0) {
        QTextCursor cursor = box.edit->textCursor();
        cursor.setPosition(target);
        box.edit->setTextCursor(cursor);
        box.edit->ensureCursorVisible();
    }
    showHint(remainingMeasurementsHint(box.name, int(openMeasurements(text).size())));
}

void MeasurementKeys::showHint(const QString &text)
{
    if (m_showHint)
        m_showHint(text);
}

MeasurementKeys *wireReportMeasurements(QWidget *window, std::function<void(const QString &)> showMessage)
{
    const QList<MeasurementKeys::Box> boxes{
        {ui::find<QPlainTextEdit>(window, u"超声所见编辑框"_s), u"超声所见"_s},
        {ui::find<QPlainTextEdit>(window, u"超声提示编辑框"_s), u"超声提示"_s},
        {ui::find<QPlainTextEdit>(window, u"备注编辑框"_s), u"备注"_s},
    };
    auto *keys = new MeasurementKeys(boxes, std::move(showMessage), window);
    // The lambda below may run after the button is gone, hence the QPointer; a vanished button
    // does not hold back the reminder.
    QPointer<QAbstractButton> save = ui::find<QAbstractButton>(window, u"记录备案按钮"_s);
    // A failed save has its own words on the hint line; they stay.
    keys->remindAfter(save, u"记录已备案"_s, [save] { return !save || save->text() != u"记录失败！"_s; });
    keys->remindAfter(ui::find<QAbstractButton>(window, u"打印诊断报告按钮"_s), u"报告已送去打印"_s);
    return keys;
}

} // namespace report
