#pragma once
// Window wiring of 记录备案按钮 (save the examination on screen) and 新建按钮
// (clear the form for the next patient; with the right button also capture a
// picture). The save itself is saveExamination(); this file reads the
// controls, extends the tree and keeps the department and doctor lists.
#include "RecordSession.h"
#include "WindowHooks.h"

#include <QObject>

#include <QTime>

#include <functional>
#include <optional>

class QWidget;
namespace settings {
class Settings;
}
class RecordFile;
class RecordsPage;

// What the save and the new examination need from the report picture.
struct ReportPictureHooks {
    std::function<QByteArray()> exportJpeg;   // the report picture as JPEG bytes
    std::function<void()> clear;              // new examination: no picture
    std::function<void()> captureAsNew;       // right button on 新建按钮
};

class ExaminationSaving : public QObject {
    Q_OBJECT
public:
    // `window` holds the form, the report boxes and both buttons (found by
    // object name). New departments and doctors go to `settings`.
    ExaminationSaving(QWidget *window, const RecordSession &session, settings::Settings &settings, RecordFile &db,
                      RecordsPage *records, WindowHooks hooks, std::function<void()> resetSelection);

    void setPictureHooks(ReportPictureHooks hooks) { m_picture = std::move(hooks); }

    bool save();
    void newExamination(bool capture);

    // The form or the report texts changed since the last save or new examination.
    bool hasUnsavedChanges() const { return m_unsaved; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keepDepartmentAndDoctor(const QString &department, const QString &referringDoctor);
    bool saveNow();
    void watchChanges();
    void limitInputToFieldWidths();

    QWidget *m_window;
    const RecordSession &m_session;
    settings::Settings &m_settings;
    RecordFile &m_db;
    RecordsPage *m_records;
    WindowHooks m_hooks;
    std::function<void()> m_resetSelection;
    ReportPictureHooks m_picture;
    std::optional<QTime> m_startedAt; // time of day the examination on the form began
    bool m_unsaved = false;
    bool m_busy = false;     // a save is running
};
