#pragma once
// Window wiring of DICOM: the window "DICOM网络" of the settings tab (values
// stored through the settings schema, "测试连接" by C-ECHO on a thread of
// its own), the button "工作列表" beside the form with its window, the
// archive state of the examination in the record view and "重新发送" in the
// tree's menu, and the archive outbox sender. The archive steps of the save
// and the delete are registered for the life of this object.
//
// A peer whose AE title, host or port is empty is off: its buttons are
// hidden. Nothing here waits for the network on the window thread.
#include "ArchiveTable.h"
#include "NetworkConfig.h"
#include "Worklist.h"

#include <QObject>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QThread;
class QWidget;
class RecordFile;
class RecordsPage;
class SideTableRegistration;
namespace settings {
class Settings;
}

namespace dicom {

class ArchiveSender;
class WorklistWindow;

struct DicomHooks
{
    // "超声库" is open after a login and may be written.
    std::function<bool()> mayWriteDatabase;
    // Information message (title, text).
    std::function<void(QWidget *parent, const QString &title, const QString &text)> inform;
    // Gives a control its text for the hint line.
    std::function<void(QWidget *control, const QString &hint)> setHint;
};

class DicomWiring : public QObject
{
    Q_OBJECT
public:
    DicomWiring(QWidget *window, settings::Settings &settings, RecordFile &db, RecordsPage *records,
                DicomHooks hooks);
    ~DicomWiring() override;

    ArchiveSender *sender() const { return m_sender; }
    // Created when first opened.
    WorklistWindow *worklistWindow();
    void openWorklist();
    // Fills the form from a worklist entry and keeps its identifiers for the
    // next save.
    void useWorklistItem(const WorklistItem &item);
    StudyIdentifiers chosenIdentifiers() const { return m_chosen; }
    // The archive state shown for the record view's examination ("" none).
    QString shownState() const;

signals:
    // A "测试连接" ended with `message` in the label of that peer.
    void echoAnswered(const QString &peerName, bool ok, const QString &message);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void wireSettingsGroup();
    void storeEdit(QLineEdit *edit);
    void refreshButtons();
    void testConnection(bool worklist);
    void onViewShown(int recordNumber);
    void refreshState();
    void prepareMenu();
    void resendShown();

    QWidget *m_window;
    settings::Settings &m_settings;
    RecordFile &m_db;
    RecordsPage *m_records;
    DicomHooks m_hooks;
    ArchiveSender *m_sender;
    WorklistWindow *m_worklist = nullptr;
    std::unique_ptr<SideTableRegistration> m_steps;
    bool m_suspensionTold = false; // the damaged archive table was reported in this run
    StudyIdentifiers m_chosen;
    qint64 m_shownItem = 0; // "项目编号" of the examination in the record view
    QList<QThread *> m_echoes;
};

} // namespace dicom
