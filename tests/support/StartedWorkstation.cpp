/*
 * Builds a workstation that a test can drive without a person at the screen. The constructor
 * points the environment at folders under a temporary root, replaces the dialogs with functions
 * that record their texts and return prepared answers, writes the settings, and then, unless told
 * not to, calls startWorkstation(). The dialog functions read the fixture's members at the moment
 * they are called, so a test may set an answer right up to the click that needs it.
 */
#include "StartedWorkstation.h"

#include "GbkText.h"
#include "IniFile.h"
#include "WorkstationFont.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

using namespace Qt::Literals::StringLiterals;

// Returns false when the list does not open, when the text is not found, or when the click leaves
// the list open. In the second case the list stays open.
bool chooseFromList(QComboBox *box, const QString &text)
{
    box->showPopup();
    QAbstractItemView *view = box->view();
    if (!view->isVisible())
        return false;
    const int row = box->findText(text);
    if (row < 0)
        return false;
    // visualRect() gives viewport coordinates, so the click has to go to the viewport and not to
    // the view.
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    return !view->isVisible();
}

QStringList items(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

StartedWorkstation::StartedWorkstation()
    : StartedWorkstation(Options())
{
}

// The order matters: folders, dialog functions, settings, the `before` hook, and the start last,
// so that the workstation finds all of it in place.
StartedWorkstation::StartedWorkstation(Options options)
    : m_options(std::move(options))
{
    // Captions are measured in the font users see.
    useWorkstationFont();
    env.programDir = root.filePath(u"p"_s);
    env.tempDir = root.filePath(u"t"_s);
    env.desktopDir = root.filePath(u"d"_s);
    for (const QString &d : {env.programDir, env.tempDir, env.desktopDir})
        QDir().mkpath(d);
    env.executablePath = env.programDir + u"/uswkstn"_s;
    env.logPath = root.filePath(u"log/uswkstn.log"_s);
    env.inform = [](QWidget *, const QString &) {};
    env.dialogs.inform = [this](QWidget *, const QString &title, const QString &text) {
        messages << title + u'|' + text;
    };
    env.dialogs.tell = [this](QWidget *, const QString &title, const QString &text) {
        plainMessages << title + u'|' + text;
    };
    env.dialogs.warn = [this](QWidget *, const QString &title, const QString &text) {
        warnings << title + u'|' + text;
    };
    // Each question uses up one answer: with answers {true, false}, a third question gets No.
    env.dialogs.askYesNo = [this](QWidget *, const QString &, const QString &text) {
        questions << text;
        return answers.isEmpty() ? false : answers.takeFirst();
    };
    env.dialogs.askYesNoCancel = [this](QWidget *, const QString &, const QString &text) {
        questions << text;
        return choices.isEmpty() ? Dialogs::Answer::Cancel : choices.takeFirst();
    };
    env.dialogs.chooseDatabase = [this](QWidget *, const QString &, bool) { return chosenDatabase; };
    env.dialogs.choosePdf = [this](QWidget *, const QString &, const QString &suggested) {
        suggestedPdf = suggested;
        return chosenPdf;
    };
    env.dialogs.choosePicture = [this](QWidget *, const QString &title) {
        pictureDialogs << title;
        return chosenPicture;
    };
    env.dialogs.chooseSpreadsheet = [this](QWidget *, const QString &title, const QString &suggested) {
        spreadsheetDialogs << title;
        suggestedSpreadsheet = suggested;
        return chosenSpreadsheet;
    };
    if (m_options.now)
        env.now = m_options.now;

    // Opening with WriteOnly empties the file, so this text has to be written before the single
    // keys below; the other way round they would be lost.
    if (!m_options.settingsText.isEmpty()) {
        QFile file(settingsPath());
        if (file.open(QIODevice::WriteOnly))
            file.write(gbk::encode(m_options.settingsText));
    }
    IniFile ini(settingsPath());
    for (const auto &[key, value] : m_options.setKeys)
        ini.writeValue(u"set"_s, key, value);
    // Runs after the settings are written, so it can still change or replace them.
    if (m_options.before)
        m_options.before(env.programDir);
    if (m_options.start)
        startWorkstation();
}

StartedWorkstation::~StartedWorkstation() = default;

// May be called again to imitate a restart in the same folders; the new workstation is built
// before the old one is destroyed. When start() fails, w stays set but the login state is left
// alone.
bool StartedWorkstation::startWorkstation()
{
    w = std::make_unique<Workstation>(env);
    if (!w->start())
        return false;
    if (m_options.loggedIn) {
        w->state().records.loggedIn = true;
        w->window()->unlock();
        // Without a window manager nothing activates the window by itself.
        w->window()->activateWindow();
    }
    return true;
}

QString StartedWorkstation::settingsPath() const
{
    return env.programDir + u"/set.dll"_s;
}

QString StartedWorkstation::setting(const char *section, const char *key) const
{
    return IniFile(settingsPath()).readValue(QString::fromUtf8(section), QString::fromUtf8(key));
}

void StartedWorkstation::click(const char *button)
{
    QTest::mouseClick(c<QPushButton>(button), Qt::LeftButton);
}

void StartedWorkstation::newDatabaseAndLogIn(const QString &name)
{
    chosenDatabase = root.filePath(name);
    // The timer must be set before the clicks: a click that opens a modal dialog returns only once
    // the dialog is closed, and the timer fires inside that dialog's own event loop to press its
    // button. With no modal dialog open it does nothing.
    QTimer::singleShot(0, [] {
        if (QWidget *dialog = QApplication::activeModalWidget())
            QTest::mouseClick(dialog->findChild<QPushButton *>(u"确认登录密码按钮"_s), Qt::LeftButton);
    });
    click("新建数据库按钮");
    click("确定登录按钮");
}
