/*
 * Takes the user from the login form to an open, loaded main database and guards it with the
 * password. logIn() checks password and path, then openDatabase() replaces the open file, upgrades
 * it if needed, loads the records and unlocks the window. The integrity check started at the end
 * reports later to checked(), which either adds the search table and starts the backup or makes
 * the session view-only. The session's loggedIn and viewOnly steer this: the first turns a further
 * login into a mere unlock, the second keeps the check, search table and backup from being
 * started.
 */
#include "LoginPage.h"

#include "BackgroundBackup.h"
#include "BackgroundCheck.h"
#include "BackupStatusView.h"
#include "DatabaseUpgrade.h"
#include "ControlLookup.h"
#include "LoginPassword.h"
#include "RecordFile.h"
#include "RecordSchema.h"
#include "SearchTable.h"
#include "RecordsPage.h"
#include "SetPasswordDialog.h"
#include "RecordsLog.h"
#include "Settings.h"

#include <QApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace {


// The login box and the path box can hold these two texts as ordinary content, so the code
// compares against them before taking the content for a password or a path.
const char *const kNoPasswordHint = "未设密码可直接登录";
const char *const kNoDatabase = "数据库未指定";
const char *const kTitle = "提示";

} // namespace

// Session, settings, database and dialogs are kept by reference and must outlive the page;
// `records` may be null and is tested before each use.
LoginPage::LoginPage(QWidget *window, RecordSession &session, settings::Settings &settings, RecordFile &db,
                     Dialogs &dialogs, RecordsPage *records, WindowHooks hooks)
    : QObject(window)
    , m_window(window)
    , m_state(session)
    , m_settings(settings)
    , m_db(db)
    , m_dialogs(dialogs)
    , m_records(records)
    , m_hooks(std::move(hooks))
    , m_backup(new BackgroundBackup(db, this))
    , m_check(new BackgroundCheck(db, this))
{
    connect(m_check, &BackgroundCheck::finished, this, &LoginPage::checked);
    m_backupStatus = new BackupStatusView(window, m_backup, m_hooks, this);
    if (auto *b = ui::find<QPushButton>(window, "新建数据库按钮"))
        connect(b, &QPushButton::clicked, this, &LoginPage::newDatabase);
    if (auto *b = ui::find<QPushButton>(window, "浏览数据库按钮"))
        connect(b, &QPushButton::clicked, this, &LoginPage::browseDatabase);
    if (auto *b = ui::find<QPushButton>(window, "确定登录按钮"))
        connect(b, &QPushButton::clicked, this, &LoginPage::logIn);
    if (auto *b = ui::find<QPushButton>(window, "修改密码按钮"))
        connect(b, &QPushButton::clicked, this, &LoginPage::changePassword);
    // Unlike the three boxes below, this one is not masked here: it may still show the no-password
    // hint, which has to be readable. The event filter masks it on the first left click.
    if (auto *box = ui::find<QLineEdit>(window, "登陆码编辑框"))
        box->installEventFilter(this);
    for (const char *name : {"原密码编辑框", "新密码编辑框", "新确认编辑框"}) {
        if (auto *box = ui::find<QLineEdit>(window, name))
            box->setEchoMode(QLineEdit::Password);
    }
}

// When hashing fails, the password stored before stays in force.
void LoginPage::storePassword(const QString &password)
{
    bool ok = true;
    const QString stored = login::hashPassword(password, &ok);
    if (!ok) {
        qCWarning(lcRecords) << "password not stored: hashing failed";
        return;
    }
    m_settings.setPassword(stored);
}

// Serves the login box in two ways. A left click masks it and removes the hint, then goes on to
// the box so the cursor is still placed. Return or Enter unlocks, but only after a login; before
// that the key passes through untouched.
bool LoginPage::eventFilter(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (box && event->type() == QEvent::MouseButtonPress
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        box->setEchoMode(QLineEdit::Password);
        // Only the exact hint is cleared, so a half-typed password survives another click.
        if (box->text() == QString::fromUtf8(kNoPasswordHint))
            box->clear();
    } else if (box && event->type() == QEvent::KeyPress && m_state.loggedIn) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            unlockWith(login::passwordInput(box->text()));
            // Consumed, so the box does not handle the same key press again.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Compares with the password stored now, so a change made since the login counts at once. The
// database stays open throughout; a wrong entry leaves the window locked and the box empty for
// another try.
void LoginPage::unlockWith(const QString &entered)
{
    auto *box = ui::find<QLineEdit>(m_window, "登陆码编辑框");
    if (login::passwordMatches(m_settings.values().storedPassword, entered)) {
        if (box)
            box->clear();
        m_hooks.unlock();
        return;
    }
    m_dialogs.inform(m_window, QString::fromUtf8(kTitle), u"您输入的密码不正确。"_s);
    if (box) {
        box->clear();
        box->setFocus();
    }
}

// Creates the file and fills in the login form, but does not log in: logIn() opens the database
// afterwards. The tree hidden at the start has to be shown again on both ways out, the refusal and
// the normal end.
void LoginPage::newDatabase()
{
    auto *tree = ui::find<QWidget>(m_window, "树型框1");
    if (tree)
        tree->hide();
    const QString path = m_dialogs.chooseDatabase(m_window, u"新建数据库"_s, true);
    // A new database never replaces a file: the doctor picks another name.
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        qCInfo(lcRecords).noquote() << "new database refused: the file exists:" << path;
        m_dialogs.inform(m_window, QString::fromUtf8(kTitle),
                         u"数据库文件已存在，请另取一个文件名。\r\n打开已有的数据库请点击浏览按钮。"_s);
        if (tree)
            tree->show();
        return;
    }
    if (!path.isEmpty()) {
        // The old database is given up before the new one is created: closed, logged out, and its
        // records taken off the page. With loggedIn false, the next logIn() opens the new path
        // instead of just unlocking.
        m_db.close(RecordSchema::MainAlias);
        m_state.loggedIn = false;
        if (m_records)
            m_records->clear();
        m_state.databasePath = path;
        m_settings.setDatabasePath(path);
        QString error;
        if (!RecordSchema::createNewDatabase(path, &error)) {
            qCWarning(lcRecords).noquote() << "database" << path << "not created:" << error;
            m_dialogs.inform(m_window, QString::fromUtf8(kTitle), u"无法创建数据库："_s + error);
        }
        if (auto *box = ui::find<QLineEdit>(m_window, "数据库编辑框"))
            box->setText(path);
        // The new file is complete and nothing is open for writing: the
        // question's own event loop runs between database changes.
        if (m_settings.values().storedPassword.isEmpty()) {
            SetPasswordDialog dialog(m_window);
            if (dialog.exec() == QDialog::Accepted && !dialog.password().isEmpty()) {
                // Asked only while no password is stored. The chosen one also goes into the login
                // box, masked, so it need not be typed again to log in.
                storePassword(dialog.password());
                if (auto *box = ui::find<QLineEdit>(m_window, "登陆码编辑框")) {
                    box->setText(dialog.password());
                    box->setEchoMode(QLineEdit::Password);
                }
            }
        }
    }
    if (tree)
        tree->show();
}

// Just remembers the choice. The file is opened, and found usable or not, when logIn() reads the
// path box.
void LoginPage::browseDatabase()
{
    const QString path = m_dialogs.chooseDatabase(m_window, u"打开数据库"_s, false);
    if (path.isEmpty())
        return;
    m_settings.setDatabasePath(path);
    if (auto *box = ui::find<QLineEdit>(m_window, "数据库编辑框"))
        box->setText(path);
}

void LoginPage::logIn()
{
    auto *box = ui::find<QLineEdit>(m_window, "登陆码编辑框");
    const QString typed = box ? box->text() : QString();
    const QString entered = login::passwordInput(typed);
    // A database is already open, so this is an unlock: the path is not read and nothing is
    // reopened.
    if (m_state.loggedIn) {
        unlockWith(entered);
        return;
    }
    // The hint counts as a login only while no password is stored, and it is compared as it stands
    // in the box, before passwordInput(). Once a password is set, the same text is just a wrong
    // entry.
    const bool accepted = login::passwordMatches(m_settings.values().storedPassword, entered)
        || (m_settings.values().storedPassword.isEmpty() && typed == QString::fromUtf8(kNoPasswordHint));
    if (!accepted) {
        m_dialogs.inform(m_window, QString::fromUtf8(kTitle), u"密码有误，请重新填写。"_s);
        return;
    }
    auto *pathBox = ui::find<QLineEdit>(m_window, "数据库编辑框");
    QString path = pathBox ? pathBox->text() : QString();
    path.remove(QLatin1Char(' '));
    if (path.isEmpty() || path == QString::fromUtf8(kNoDatabase)) {
        m_dialogs.inform(m_window, QString::fromUtf8(kTitle),
                         u"请点击新建按钮新建一数据库，或点击浏览按钮指定本软件以前创建的数据库。"_s);
        return;
    }
    if (!openDatabase(path))
        m_dialogs.inform(m_window, QString::fromUtf8(kTitle),
                         u"数据库不正确！\r\n请点击新建按钮新建一个数据库，或点击浏览按钮指定本软件以前创建的数据库。"_s);
}

// False means the file could not be opened, and logIn() then shows its wrong-database message.
// True does not prove a login: it is also returned when the upgrade was declined or failed, with
// loggedIn still false.
bool LoginPage::openDatabase(const QString &path)
{
    // A check still running belongs to the old file, so it is stopped before that file is closed.
    // loggedIn stays false from here until the new file is open and in its current format.
    m_check->stop();
    m_db.close(RecordSchema::MainAlias);
    m_state.loggedIn = false;
    if (m_records)
        m_records->clear();
    m_state.databasePath = path;
    if (!m_db.open(path, RecordSchema::MainAlias, true)) {
        qCWarning(lcRecords).noquote() << "database" << path << "not opened:" << m_db.lastError();
        return false;
    }

    if (login::needsUpgrade(m_db)) {
        if (!m_dialogs.askYesNo(m_window, u"提示："_s,
                                u"当前数据库需要升级以适应新版软件，升级过程可能要几分钟至十几分钟，请问是否升级？"_s))
            return true;
        m_state.upgrading = true;
        auto *label = ui::find<QWidget>(m_window, "升级数据库标签");
        auto *picture = ui::find<QWidget>(m_window, "升级提醒图片框");
        for (QWidget *w : {label, picture}) {
            if (w)
                w->show();
        }
        // Painted now; no other event may run while the file is rebuilt.
        for (QWidget *w : {label, picture}) {
            if (w)
                w->repaint();
        }
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QString error;
        const bool upgraded = login::upgradeDatabase(m_db, path, m_state.sortDatabasePath, &error);
        // Labels, cursor and flag are put back before the result is looked at, so a failed upgrade
        // does not leave the wait cursor on. Each setOverrideCursor() needs its own restore, as Qt
        // stacks them.
        for (QWidget *w : {label, picture}) {
            if (w)
                w->hide();
        }
        QApplication::restoreOverrideCursor();
        m_state.upgrading = false;
        if (!upgraded) {
            qCWarning(lcRecords).noquote() << "database" << path << "not upgraded:" << error;
            m_db.close(RecordSchema::MainAlias);
            m_dialogs.inform(m_window, QString::fromUtf8(kTitle), u"数据库升级失败："_s + error);
            return true; // the message of its own replaces the wrong-database one
        }
    }

    m_state.loggedIn = true;
    // The reason belonged to the file opened before. It must be cleared ahead of the read-only
    // test and of load(), which both may set it anew.
    m_state.viewOnly.clear();
    if (m_db.isReadOnly()) {
        qCWarning(lcRecords).noquote() << "database" << path << "is read-only: open for viewing only";
        m_state.viewOnly = u"数据库文件为只读，无法记录备案。"_s;
    } else if (QString error; !login::widenFields(m_db, &error)) {
        // Names still fit as before, cut only in the tree's item text.
        qCWarning(lcRecords).noquote() << "database" << path << "keeps its narrower fields:" << error;
    }
    if (auto *firstUse = ui::find<QWidget>(m_window, "首次使用提示标签"))
        firstUse->hide();
    m_db.setCurrent(RecordSchema::MainAlias);
    if (m_records)
        m_records->load(); // a tree that breaks its rules makes it view-only too
    // Tested after load(), since loading can set the reason too. A view-only file gets the message
    // instead of the check, and so no backup either, because that starts from checked().
    if (!m_state.viewOnly.isEmpty())
        m_dialogs.inform(m_window, QString::fromUtf8(kTitle), m_state.viewOnly);
    else // the daily backup follows once the file is found sound
        m_check->start(RecordSchema::MainAlias);
    if (auto *box = ui::find<QLineEdit>(m_window, "登陆码编辑框"))
        box->clear();
    // From now on the database is fixed as far as these controls go; nothing in this class shows
    // them again.
    for (const char *name : {"浏览数据库按钮", "新建数据库按钮", "数据库标签", "数据库编辑框"}) {
        if (auto *w = ui::find<QWidget>(m_window, name))
            w->hide();
    }
    m_hooks.unlock();
    return true;
}

// Arrives after the login, when the user may already be working. A sound file first gets its
// search table and then its backup, so the table is written before the copying starts. Problems
// turn the session view-only from this moment on.
void LoginPage::checked(const QStringList &problems)
{
    if (problems.isEmpty()) {
        addSearchTable();
        // A file found damaged is never copied over the good backups.
        const QString folder = m_settings.stored(settings::Key::BackupFolder);
        const QString database = m_db.currentPath();
        m_backupStatus->asked(database, folder, m_backup->start(m_hooks.now().date(), folder));
        return;
    }
    // A session already view-only keeps its first reason, and one no longer logged in gets no
    // message.
    if (!m_state.loggedIn || !m_state.viewOnly.isEmpty())
        return;
    // Only the first problem is shown, cut to 200 characters, so a long report cannot swell the
    // hint line and the message box.
    m_state.viewOnly = u"数据库文件检查发现损坏（%1），只能查看，不能记录备案或删除。"_s.arg(problems.first().left(200));
    if (m_hooks.showHint)
        m_hooks.showHint(m_state.viewOnly);
    m_dialogs.inform(m_window, QString::fromUtf8(kTitle), m_state.viewOnly);
}

// Made once per file, in one step (a second or two at 100,000 examinations),
// and only once the file is known sound: a damaged file is never written.
// Without it searches read the records.
void LoginPage::addSearchTable()
{
    if (!m_state.loggedIn || !m_state.viewOnly.isEmpty())
        return;
    // The current alias is shared by whoever uses this RecordFile, so it is put back at the end.
    // If none was set, the main database stays current.
    const QString current = m_db.currentAlias();
    // The order matters: readiness is asked only once the main database is current. A file that
    // has the table costs no more than this test.
    if (m_db.setCurrent(RecordSchema::MainAlias) && !search::searchTableReady(m_db)) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QString error;
        if (!search::ensureSearchTable(m_db, &error))
            qCWarning(lcRecords).noquote() << "database" << m_state.databasePath
                                           << "keeps searching without its search table:" << error;
        QApplication::restoreOverrideCursor();
    }
    if (!current.isEmpty())
        m_db.setCurrent(current);
}

// Checks the old password first, then that both new entries agree; the stored password is
// untouched until both hold.
void LoginPage::changePassword()
{
    auto *oldBox = ui::find<QLineEdit>(m_window, "原密码编辑框");
    auto *newBox = ui::find<QLineEdit>(m_window, "新密码编辑框");
    auto *confirmBox = ui::find<QLineEdit>(m_window, "新确认编辑框");
    if (!oldBox || !newBox || !confirmBox)
        return;
    if (!login::passwordMatches(m_settings.values().storedPassword, login::passwordInput(oldBox->text()))) {
        m_dialogs.inform(m_window, QString::fromUtf8(kTitle), u"原密码不正确，请重新输入。"_s);
        // All three start again: a retyped new password must not add to a hidden one.
        for (QLineEdit *box : {oldBox, newBox, confirmBox})
            box->clear();
        oldBox->setFocus();
        return;
    }
    // The new entries pass through passwordInput() like the text typed at login, so what is hashed
    // has the same form as what a later login compares with it.
    const QString fresh = login::passwordInput(newBox->text());
    if (fresh != login::passwordInput(confirmBox->text())) {
        m_dialogs.inform(m_window, QString::fromUtf8(kTitle), u"新密码与确认码不一致，请重新填写。"_s);
        for (QLineEdit *box : {oldBox, newBox, confirmBox})
            box->clear();
        oldBox->setFocus();
        return;
    }
    storePassword(fresh);
    m_dialogs.inform(m_window, QString::fromUtf8(kTitle), u"修改密码成功"_s);
    for (QLineEdit *box : {oldBox, newBox, confirmBox})
        box->clear();
}
