#pragma once
// Window wiring of 记录备案按钮 (save the examination on screen) and 新建按钮
// (clear the form for the next patient; with the right button also capture a
// picture). The save itself is saveExamination(); this file reads the
// controls, extends the tree and keeps the department and doctor lists.
#include "Dialogs.h"
#include "FormEntry.h"
#include "RecordSession.h"
#include "WindowHooks.h"

#include <QDateTimeEdit>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QPushButton>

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
    std::function<int()> revision;            // counts the picture's compositions
};

class ExaminationSaving : public QObject {
    Q_OBJECT
public:
    // `window` holds the form, the report boxes and both buttons (found by
    // object name). New departments and doctors go to `settings`.
    // The refusals of a save and the question of 新建 go through `dialogs`.
    ExaminationSaving(QWidget *window, const RecordSession &session, settings::Settings &settings, RecordFile &db,
                      RecordsPage *records, WindowHooks hooks, Dialogs dialogs, std::function<void()> resetSelection);

    void setPictureHooks(ReportPictureHooks hooks);

    // Stores the form as a new examination. Nothing is stored, and false
    // returned, when the form lacks a name or a sex, or when nothing changed
    // since the last save (the hint line says it is stored already).
    bool save();
    // 新建按钮: with unsaved changes the doctor is asked first (save, discard
    // or keep editing); false when the form was kept.
    bool newExamination(bool capture);

    // The doctor changed the form since it was begun (a particular, a report
    // text or the picture), or anything since the last save.
    bool hasUnsavedChanges() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keepDepartmentAndDoctor(const QString &department, const QString &referringDoctor);
    bool saveNow();
    void clearForm(bool capture);
    // The form as a save would store it, the picture counted, not encoded.
    FormEntry formEntry() const;
    void watchDate();
    // The date box shows the clock's day unless the doctor set a date.
    void followClock();
    void limitInputToFieldWidths();

    QWidget *m_window;
    const RecordSession &m_session;
    settings::Settings &m_settings;
    RecordFile &m_db;
    RecordsPage *m_records;
    WindowHooks m_hooks;
    Dialogs m_dialogs;
    std::function<void()> m_resetSelection;
    ReportPictureHooks m_picture;
    FormEntry m_begun;               // the form as the examination began
    std::optional<FormEntry> m_saved; // the form as last saved, until a new examination
    // Found once: the controls the save itself reads or changes.
    QPointer<QDateTimeEdit> m_date;
    QPointer<QPushButton> m_saveButton;
    QPointer<QLineEdit> m_nameBox;
    QPointer<QLineEdit> m_sexBox;
    bool m_dateTyped = false;        // the doctor set the date: it no longer follows the clock
    bool m_settingDate = false;      // the clock is being put into the date box
    bool m_busy = false;     // a save is running
};
