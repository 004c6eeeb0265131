/*
 * Connects the main window's controls to the DICOM settings, connection tests, worklist and
 * archive sender. Controls are looked up by object name, and a missing one is tolerated. Edits are
 * checked and stored, and a settings change refreshes the buttons and kicks the sender. A chosen
 * worklist entry fills the form and leaves its identifiers in m_chosen, which the archive steps
 * fetch during a save. m_shownItem ties the state label, the menu entry and resending to the
 * record on view. Database reads here are skipped while a transaction is open.
 */
#include "DicomWiring.h"

#include "ArchiveSender.h"
#include "ArchiveSteps.h"
#include "ControlLookup.h"
#include "DicomLog.h"
#include "DicomNetwork.h"
#include "MainDatabaseScope.h"
#include "PatientAge.h"
#include "RecordSchema.h"
#include "RecordsPage.h"
#include "Settings.h"
#include "WorklistWindow.h"

#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QThread>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace dicom {

namespace {

constexpr int kResultRowHeight = 22; // a result label's designed height, one line

// A test result or a refused value is read whole: the label wraps its text
// and grows downwards, pushing the rows below it, its group and the window
// down with it (and shrinks back for a short text).
void showWhole(QLabel *label, const QString &text)
{
    // Wrapping must be on before heightForWidth is asked, since it decides how many lines the text
    // takes.
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(text);
    label->setToolTip(text);
    // For a label 22 high and a text needing 44, extra is 22, and the rows below, the group and
    // the window follow by 22. A short text afterwards gives needed 22 and extra -22, which undoes
    // it.
    const int needed = qMax(kResultRowHeight, label->heightForWidth(label->width()));
    const int extra = needed - label->height();
    if (extra == 0)
        return;
    // Taken before the resize, so siblings are compared with the old bottom edge and widgets
    // beside or above the label stay put.
    const int below = label->geometry().bottom();
    QWidget *group = label->parentWidget();
    for (QWidget *sibling : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (sibling->y() > below)
            sibling->move(sibling->x(), sibling->y() + extra);
    }
    label->resize(label->width(), needed);
    group->resize(group->width(), group->height() + extra);
    // When the label sits directly in the window, group and window are the same widget and must
    // not grow twice.
    QWidget *window = group->window();
    if (window != group)
        window->setFixedSize(window->width(), window->height() + extra);
}

enum class Form { AeTitle, Host, Port, UidRoot };

// One row ties an edit to its settings key, its check and the label for refusals.
// wireSettingsGroup fills the edits from these rows, and storeEdit finds its row again by the
// edit's object name.
struct SettingEdit
{
    const char *edit;
    settings::Key key;
    Form form;
    const char *messageLabel; // where a refused value is explained
};

const SettingEdit kEdits[] = {
    {"本机标题编辑框", settings::Key::DicomLocalAe, Form::AeTitle, "影像网络说明标签"},
    {"编号根编辑框", settings::Key::DicomUidRoot, Form::UidRoot, "影像网络说明标签"},
    {"工作列表标题编辑框", settings::Key::WorklistAe, Form::AeTitle, "工作列表测试结果标签"},
    {"工作列表地址编辑框", settings::Key::WorklistHost, Form::Host, "工作列表测试结果标签"},
    {"工作列表端口编辑框", settings::Key::WorklistPort, Form::Port, "工作列表测试结果标签"},
    {"归档标题编辑框", settings::Key::ArchiveAe, Form::AeTitle, "归档测试结果标签"},
    {"归档地址编辑框", settings::Key::ArchiveHost, Form::Host, "归档测试结果标签"},
    {"归档端口编辑框", settings::Key::ArchivePort, Form::Port, "归档测试结果标签"},
};

// Returns an empty string when the value may be stored. An empty value passes for every form,
// because clearing a field is how a peer is switched off.
QString problemOf(Form form, const QString &value)
{
    if (value.isEmpty())
        return {};
    switch (form) {
    case Form::AeTitle:
        return aeTitleProblem(value);
    case Form::UidRoot:
        return uidRootProblem(value);
    case Form::Port:
        return portNumber(value) == 0 ? u"端口应为1至65535之间的数字"_s : QString();
    case Form::Host:
        for (QChar c : value) {
            // Accepts codes 0x21 to 0x7e, that is ASCII without blanks and control characters; a
            // full-width digit is refused, for example.
            if (c.isSpace() || c.unicode() > 0x7e || c.unicode() < 0x21)
                return u"地址只能是主机名或IP地址"_s;
        }
        return {};
    }
    return {};
}

constexpr int kPollMs = 10000; // the outbox is looked at this often besides saves

const QString kArchiveSuspended = u"数据库中的影像归档记录表已损坏，影像归档暂停；检查已照常保存。请修复数据库文件。"_s;

} // namespace

DicomWiring::DicomWiring(QWidget *window, settings::Settings &settings, RecordFile &db, RecordsPage *records,
                         DicomHooks hooks)
    : QObject(window)
    , m_window(window)
    , m_settings(settings)
    , m_db(db)
    , m_records(records)
    , m_hooks(std::move(hooks))
{
    // Must exist before the steps are registered, as their hooks post work to it.
    m_sender = new ArchiveSender(db, settings, m_hooks.mayWriteDatabase, this);
    ArchiveStepHooks steps;
    steps.config = [this] { return readNetworkConfig(m_settings); };
    steps.chosenIdentifiers = [this] {
        // Asked inside the save's transaction: the sender looks at the
        // outbox once the save is over.
        QTimer::singleShot(0, m_sender, [sender = m_sender] { sender->kick(); });
        return m_chosen;
    };
    steps.suspended = [this](const QString &) {
        // Inside the save's transaction: told once it is over, once a run.
        QTimer::singleShot(0, this, [this] {
            // The test runs in the posted call, so several suspended saves queued together still
            // lead to one message.
            if (m_suspensionTold || !m_hooks.inform)
                return;
            // Set before inform is called: should that run an event loop, a second queued call
            // already finds the flag.
            m_suspensionTold = true;
            m_hooks.inform(m_window, u"提示"_s, kArchiveSuspended);
        });
    };
    // The returned registration is kept in a member, so the hooks capturing this stay registered
    // no longer than this object lives.
    m_steps = registerArchiveSteps(std::move(steps));

    wireSettingsGroup();
    if (auto *button = ui::find<QPushButton>(m_window, "工作列表按钮")) {
        connect(button, &QPushButton::clicked, this, &DicomWiring::openWorklist);
        if (m_hooks.setHint)
            m_hooks.setHint(button, u"单击<工作列表>按钮，可从医院的工作列表中选择预约的患者，自动填写姓名、性别、年龄、科室和送检医师。"_s);
    }
    // A new examination forgets the worklist entry (either mouse button).
    if (auto *button = ui::find<QPushButton>(m_window, "新建按钮"))
        button->installEventFilter(this);
    if (m_records) {
        connect(m_records, &RecordsPage::viewShown, this, &DicomWiring::onViewShown);
        if (QMenu *menu = m_records->menu()) {
            QAction *resend = menu->addAction(u"重新发送"_s);
            resend->setObjectName(u"重新发送"_s);
            // Stays hidden until prepareMenu, run each time the menu is about to open, finds
            // something to resend.
            resend->setVisible(false);
            connect(resend, &QAction::triggered, this, &DicomWiring::resendShown);
            connect(menu, &QMenu::aboutToShow, this, &DicomWiring::prepareMenu);
        }
    }
    // The sender reports whichever item changed; only the one on view affects the label.
    connect(m_sender, &ArchiveSender::stateChanged, this, [this](qint64 item) {
        if (item == m_shownItem)
            refreshState();
    });
    // Switching a peer on or off shows or hides its buttons at once, and the kick lets the sender
    // look again under the new settings.
    connect(&m_settings, &settings::Settings::changed, this, [this](settings::Key) {
        refreshButtons();
        m_sender->kick();
    });
    auto *poll = new QTimer(this);
    connect(poll, &QTimer::timeout, this, [this] {
        // A sender at work is left alone; the next tick asks again.
        if (!m_sender->busy())
            m_sender->kick();
    });
    poll->start(kPollMs);
    refreshButtons();
}

DicomWiring::~DicomWiring()
{
    // The test threads post their answers to this object, so they must end before it goes. Threads
    // still listed have not been given to deleteLater, so deleting them here happens once.
    for (QThread *thread : std::as_const(m_echoes)) {
        thread->wait();
        delete thread;
    }
}

void DicomWiring::wireSettingsGroup()
{
    for (const SettingEdit &e : kEdits) {
        auto *edit = ui::find<QLineEdit>(m_window, e.edit);
        if (!edit)
            continue;
        edit->setText(m_settings.stored(e.key));
        // editingFinished comes on Enter and on loss of focus, so a value is stored without a save
        // button.
        connect(edit, &QLineEdit::editingFinished, this, [this, edit] { storeEdit(edit); });
    }
    for (const char *name : {"工作列表标题编辑框", "归档标题编辑框"})
        if (auto *edit = ui::find<QLineEdit>(m_window, name))
            edit->setPlaceholderText(u"AE标题"_s);
    for (const char *name : {"工作列表地址编辑框", "归档地址编辑框"})
        if (auto *edit = ui::find<QLineEdit>(m_window, name))
            edit->setPlaceholderText(u"主机名或IP地址"_s);
    for (const char *name : {"工作列表端口编辑框", "归档端口编辑框"})
        if (auto *edit = ui::find<QLineEdit>(m_window, name))
            edit->setPlaceholderText(u"端口"_s);
    if (auto *button = ui::find<QPushButton>(m_window, "工作列表测试按钮"))
        connect(button, &QPushButton::clicked, this, [this] { testConnection(true); });
    if (auto *button = ui::find<QPushButton>(m_window, "归档测试按钮"))
        connect(button, &QPushButton::clicked, this, [this] { testConnection(false); });
}

void DicomWiring::storeEdit(QLineEdit *edit)
{
    for (const SettingEdit &e : kEdits) {
        if (edit->objectName() != QString::fromUtf8(e.edit))
            continue;
        const QString value = edit->text().trimmed();
        // Leaving a field unchanged also ends an edit; this comparison avoids a needless write.
        if (value == m_settings.stored(e.key))
            return;
        const QString problem = problemOf(e.form, value);
        // A refused value stays in the edit for correction, while the settings keep the old one.
        if (!problem.isEmpty()) {
            qCInfo(lcDicom).noquote() << "setting" << e.edit << "not stored:" << problem;
            if (auto *label = ui::find<QLabel>(m_window, e.messageLabel))
                showWhole(label, problem + u"，未保存"_s);
            return;
        }
        if (!m_settings.store(e.key, value)) {
            qCWarning(lcDicom).noquote() << "setting" << e.edit << "not written to" << m_settings.path();
            if (auto *label = ui::find<QLabel>(m_window, e.messageLabel))
                showWhole(label, u"无法写入设置文件，未保存"_s);
        }
        return;
    }
}

// A peer's buttons follow whether it is fully configured: the worklist's test button and its
// button beside the form appear together, and the archive has a test button only.
void DicomWiring::refreshButtons()
{
    const NetworkConfig config = readNetworkConfig(m_settings);
    if (auto *button = ui::find<QPushButton>(m_window, "工作列表测试按钮"))
        button->setVisible(config.worklistOn());
    if (auto *button = ui::find<QPushButton>(m_window, "归档测试按钮"))
        button->setVisible(config.archiveOn());
    if (auto *button = ui::find<QPushButton>(m_window, "工作列表按钮"))
        button->setVisible(config.worklistOn());
    refreshState();
}

void DicomWiring::testConnection(bool worklist)
{
    const NetworkConfig config = readNetworkConfig(m_settings);
    const Peer peer = worklist ? config.worklist : config.archive;
    const QString peerName = worklist ? u"工作列表"_s : u"归档"_s;
    auto *button = ui::find<QPushButton>(m_window, worklist ? "工作列表测试按钮" : "归档测试按钮");
    auto *label = ui::find<QLabel>(m_window, worklist ? "工作列表测试结果标签" : "归档测试结果标签");
    // The disabled button doubles as the mark of a running test, so one peer is never tested twice
    // at a time while the other stays free.
    if (!button || !label || !button->isEnabled())
        return;
    button->setEnabled(false);
    showWhole(label, u"正在测试……"_s);
    // The thread works on copies of the AE title and the peer, so settings edited meanwhile do not
    // disturb it. It must not touch the widgets; their pointers are only passed on to the queued
    // call, which runs on the window thread.
    QThread *thread = QThread::create([this, local = config.localAe, peer, peerName, button, label] {
        const EchoResult result = echo(local, peer);
        QMetaObject::invokeMethod(
            this,
            [this, result, peerName, button, label] {
                button->setEnabled(true);
                showWhole(label, result.message);
                emit echoAnswered(peerName, result.ok, result.message);
            },
            Qt::QueuedConnection);
    });
    m_echoes.append(thread);
    // Runs on this object's thread, so m_echoes is changed on that thread alone and needs no lock.
    connect(thread, &QThread::finished, this, [this, thread] {
        m_echoes.removeOne(thread);
        thread->deleteLater();
    });
    thread->start();
}

WorklistWindow *DicomWiring::worklistWindow()
{
    if (!m_worklist) {
        // The window gets a function instead of a finished configuration, so it can read the
        // current settings whenever it asks.
        m_worklist = new WorklistWindow([this] { return readNetworkConfig(m_settings); }, m_window);
        connect(m_worklist, &WorklistWindow::chosen, this, &DicomWiring::useWorklistItem);
    }
    return m_worklist;
}

void DicomWiring::openWorklist()
{
    worklistWindow()->open(QDate::currentDate());
}

void DicomWiring::useWorklistItem(const WorklistItem &item)
{
    auto setText = [this](const char *name, const QString &text) {
        if (auto *edit = ui::find<QLineEdit>(m_window, name))
            edit->setText(text);
    };
    setText("姓名编辑框", item.name);
    setText("性别编辑框", item.sex);
    // The age is counted on the examination date in the form, and on today only if that box is
    // missing.
    QDate day = QDate::currentDate();
    if (auto *date = ui::find<QDateTimeEdit>(m_window, "检查日期框"))
        day = date->date();
    const std::optional<PatientAge> age = ageOn(item.birthDate, day);
    // Without a usable birth date the age is cleared, so the previous patient's age does not
    // remain; the unit label is left as it is.
    setText("年龄编辑框", age ? QString::number(age->value) : QString());
    if (age) {
        if (auto *unit = ui::find<QLabel>(m_window, "岁标签"))
            unit->setText(ageUnitCaption(age->unit));
    }
    // The department first: typing it lists its referring doctors.
    if (auto *box = ui::find<QComboBox>(m_window, "送检科室组合框"))
        box->setCurrentText(item.department);
    if (auto *box = ui::find<QComboBox>(m_window, "送检医师组合框"))
        box->setCurrentText(item.referringDoctor);
    // Kept until the button for a new examination is pressed or another entry is chosen; the save
    // itself does not clear it.
    m_chosen = identifiersOf(item);
    qCInfo(lcDicom).noquote() << "worklist entry chosen: accession" << item.accessionNumber;
}

bool DicomWiring::eventFilter(QObject *watched, QEvent *event)
{
    // Reacts to the press, before the button's own click is handled.
    if (event->type() == QEvent::MouseButtonPress)
        m_chosen = {};
    // The event is passed on, so the button still does its usual work.
    return QObject::eventFilter(watched, event);
}

void DicomWiring::onViewShown(int recordNumber)
{
    // Reset first: if the record cannot be read, 0 stands for no examination and no stale state is
    // shown.
    m_shownItem = 0;
    if (recordNumber > 0 && !m_db.inTransaction()) {
        // The scope must be good before the record position is moved; goTo then selects the row
        // that read takes the item number from.
        const MainDatabaseScope main(m_db);
        if (main.ok() && m_db.goTo(recordNumber))
            m_shownItem = m_db.read(RecordSchema::ItemNumber).toLongLong();
    }
    refreshState();
}

QString DicomWiring::shownState() const
{
    auto *label = ui::find<QLabel>(m_window, "归档状态标签");
    return label ? label->text() : QString();
}

void DicomWiring::refreshState()
{
    auto *label = ui::find<QLabel>(m_window, "归档状态标签");
    if (!label)
        return;
    // Stays empty without an item, during a transaction or without an archive row, and the label
    // and its tooltip are then cleared.
    QString text;
    if (m_shownItem > 0 && !m_db.inTransaction()) {
        const MainDatabaseScope main(m_db);
        if (main.ok()) {
            if (const std::optional<ArchiveRow> row = readArchiveRow(m_db, m_shownItem))
                text = stateText(*row);
        }
    }
    label->setText(text.isEmpty() ? QString() : u"归档状态：%1"_s.arg(text));
    label->setToolTip(text);
}

void DicomWiring::prepareMenu()
{
    // Found by the object name given in the constructor, so the two texts must stay the same.
    QAction *resend = m_records->menu()->findChild<QAction *>(u"重新发送"_s);
    if (!resend)
        return;
    // Resending is offered only when the archive is configured and the examination on view already
    // has an archive row.
    bool offer = false;
    if (readNetworkConfig(m_settings).archiveOn() && m_shownItem > 0 && !m_db.inTransaction()) {
        const MainDatabaseScope main(m_db);
        offer = main.ok() && readArchiveRow(m_db, m_shownItem).has_value();
    }
    resend->setVisible(offer);
}

void DicomWiring::resendShown()
{
    QString error;
    // With no examination on view the sender is not called at all.
    if (m_shownItem <= 0 || !m_sender->resend(m_shownItem, &error)) {
        qCWarning(lcDicom).noquote() << "resend refused:" << error;
        if (m_hooks.inform)
            m_hooks.inform(m_window, u"提示"_s, u"无法重新发送：%1"_s.arg(error));
        return;
    }
    // Shows the new state right away; later progress arrives through stateChanged.
    refreshState();
}

} // namespace dicom
