// What a user reads on screen: Qt's own dialog texts in Chinese, every
// caption whole at the application font, every control inside its parent.
#include "ChineseTranslations.h"
#include "StartedWorkstation.h"
#include "WindowLayout.h"

#include <QCheckBox>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Checks live widgets for translated dialog texts, caption widths, font sizes, bounds and icons.
// The translation test works on qApp alone, first with a folder that lacks the file and then with
// the built-in lookup, so the refused load has to come before the successful one. The other two
// tests each start their own logged-in StartedWorkstation and fetch widgets by name. The geometry
// test takes its names from layout::mainWindowControls() and collects its findings in lists that
// it judges once at the end.
class ScreenTextsTest : public QObject {
    Q_OBJECT
private slots:
    void qtDialogsSpeakChinese();
    void captionsFitAndControlsStayInside();
    void organPageButtonsShowArrows();
};

void ScreenTextsTest::qtDialogsSpeakChinese()
{
    QTemporaryDir empty;
    // The failed load has to log this warning: QtTest fails the test when an announced message
    // never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"qtbase_zh_CN\\.qm"_s));
    QVERIFY(!installChineseTranslations(*qApp, empty.path()));
    // Without a translator the source text comes back unchanged, so the Chinese texts below can
    // only come from the second call.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "&Yes"), u"&Yes"_s);

    QVERIFY(installChineseTranslations(*qApp));
    QMessageBox box(QMessageBox::Question, u"询问"_s, u"继续？"_s, QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), u"是(&Y)"_s);
    QCOMPARE(box.button(QMessageBox::No)->text(), u"否(&N)"_s);
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), u"确定"_s);
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), u"查找范围："_s);
}

void ScreenTextsTest::captionsFitAndControlsStayInside()
{
    StartedWorkstation s(StartedWorkstation::Options{.loggedIn = true});
    QVERIFY(s.win());
    QStringList cut, small, outside;
    for (const layout::Control &c : layout::mainWindowControls()) {
        QWidget *w = s.c<QWidget>(c.name);
        QVERIFY2(w, c.name);
        const QString name = QString::fromUtf8(c.name);
        // Stays -1 for a control without a caption to measure, such as an empty label; the width
        // and font checks then pass it over, while the bounds check still applies.
        int needed = -1;
        if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w)) {
            needed = w->sizeHint().width();
        } else if (auto *label = qobject_cast<QLabel *>(w); label && !label->text().isEmpty()) {
            needed = w->sizeHint().width();
        } else if (auto *button = qobject_cast<QPushButton *>(w); button && !button->text().isEmpty()) {
            // Styles give text buttons a minimum width of their own: the text
            // has to fit inside the frame.
            QStyleOptionButton option;
            option.initFrom(button);
            const int inside = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
            // Width minus inside is the frame's share. A button 80 wide with 70 inside needs 76
            // for a text of 66 and fits; a text of 74 needs 84 and is listed as cut.
            needed = button->fontMetrics().horizontalAdvance(button->text()) + w->width() - inside;
        }
        if (needed > w->width())
            cut << u"%1 (%2 > %3)"_s.arg(name).arg(needed).arg(w->width());
        if (needed >= 0 && QFontInfo(w->font()).pixelSize() < 9)
            small << name;
        QWidget *parent = w->parentWidget();
        if (w->x() + w->width() > parent->width() || w->y() + w->height() > parent->height())
            outside << u"%1 (%2,%3 %4×%5 in %6×%7)"_s.arg(name).arg(w->x()).arg(w->y()).arg(w->width())
                           .arg(w->height()).arg(parent->width()).arg(parent->height());
        // A control that starts on a frame drawn beside it ends on it too.
        for (QWidget *frame : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            auto *shape = qobject_cast<QFrame *>(frame);
            const bool drawn = qobject_cast<QGroupBox *>(frame) || (shape && shape->frameShape() == QFrame::Box);
            // Only direct children of the same parent are compared, so both geometries share one
            // coordinate system. A frame at x 10, 100 wide, holds a control starting at x 90; if
            // that is 30 wide it sticks out and is listed.
            if (frame != w && drawn && !frame->isHidden() && !w->isHidden()
                && frame->geometry().contains(w->pos()) && !frame->geometry().contains(w->geometry()))
                outside << u"%1 (over the edge of %2)"_s.arg(name, frame->objectName());
        }
    }
    // Judged after the loop, so that one run names each control that failed instead of stopping at
    // the first.
    QVERIFY2(cut.isEmpty() && small.isEmpty() && outside.isEmpty(),
             qPrintable(u"captions cut: "_s + cut.join(u", "_s) + u"; captions below 9 px: "_s + small.join(u", "_s)
                        + u"; past the parent's edge: "_s + outside.join(u", "_s)));
}

void ScreenTextsTest::organPageButtonsShowArrows()
{
    StartedWorkstation s(StartedWorkstation::Options{.loggedIn = true});
    QVERIFY(s.win());
    const struct {
        const char *button;
        QStyle::StandardPixmap arrow;
    } cases[] = {{"图形按钮1", QStyle::SP_ArrowRight}, {"图形按钮2", QStyle::SP_ArrowLeft}};
    for (const auto &c : cases) {
        auto *button = s.c<QPushButton>(c.button);
        QVERIFY2(button, c.button);
        // QIcon has no comparison of its own, so both icons are rendered at the button's icon size
        // and compared as images.
        const QImage expected = button->style()->standardIcon(c.arrow).pixmap(button->iconSize()).toImage();
        QVERIFY2(!button->icon().isNull(), c.button);
        QCOMPARE(button->icon().pixmap(button->iconSize()).toImage(), expected);
    }
}

QTEST_MAIN(ScreenTextsTest)
#include "screen_texts_test.moc"
