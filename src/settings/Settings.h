#pragma once
// The settings file "set.dll" and the values start-up applied from it.
//
// The file is read once at start-up (load), with every default and clamp of
// the schema; afterwards the values held here are the workstation's, and
// every change goes to the file at the moment it is made, key by key, and is
// announced, so that every control showing the same setting follows without
// the writer knowing it. The referring doctors of a department are read from
// the file whenever they are consulted.
//
// A write that fails keeps the value held here, is logged with the file and
// key, and returns false.
#include "CaptureRegion.h"
#include "SettingsSchema.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <initializer_list>

namespace settings {

// The values as start-up applies them.
struct StoredSettings {
    QStringList departments;   // key names of the department section, in file order
    QString doctorListText;    // the examining doctors as stored
    QStringList doctors;       // that text split into names
    QString examiningDoctor;   // last chosen on the diagnosis tab; empty = none
    QString storedPassword;    // as stored; empty = no password
    QString databasePath;      // as stored
    QString addressKind;       // "0" when absent
    int fontSize = 10;
    QString reportTitle;       // the default title when absent or empty
    bool a4Paper = false;
    bool colourReport = true;
    CaptureRegion region;
    bool videoBoxCapture = false;
    QString templateButtonMode;
    QString logoChoice;
    QString logoRemembered;
    QString logoOwnFlag;
};

class Settings : public QObject {
    Q_OBJECT
public:
    explicit Settings(QString path, QObject *parent = nullptr);

    const QString &path() const { return m_path; }

    // Reads every setting the way start-up applies it; clamped capture-region
    // values are written back at once.
    const StoredSettings &load();
    const StoredSettings &values() const { return m_values; }

    // Why the file was refused at load (not a regular file, too large), or
    // empty. A refused file is read as all defaults and never written.
    const QString &refusal() const { return m_refusal; }
    // Renames a refused file to "<file>.bad-<suffix>" so that the next change
    // starts a new one; false when it could not be renamed.
    bool setAside(const QString &suffix);

    // One key as the file holds it now (the schema's fallback when absent).
    QString stored(Key key) const;
    // Writes one key at once and announces it.
    bool store(Key key, const QString &value);

    // Typed changes: written at once, held, announced.
    bool setFontSize(int points);
    bool setAddressKind(int kind);
    // The examining doctor the diagnosis tab shows at the next start.
    bool setExaminingDoctor(const QString &doctor);
    bool setVideoBoxCapture(bool videoBox);
    bool setA4Paper(bool a4);
    bool setBModeReport(bool bMode);
    // "显示" (button always shown) or "默认".
    bool setTemplateButtonShown(bool shown);
    // Writes the given region keys (those of the edge that moved).
    bool setRegion(const CaptureRegion &region, std::initializer_list<Key> keys);
    bool setDatabasePath(const QString &path);
    bool setPassword(const QString &stored);

    // Department and doctor lists.
    QStringList referringDoctors(const QString &department) const; // from the file now
    // A new department with its first referring doctors (possibly none).
    bool addDepartment(const QString &department, const QStringList &doctors);
    // One more referring doctor of a listed department, appended to its list;
    // false for a department that is not listed, whose key would join the
    // list only at the next start.
    bool addReferringDoctor(const QString &department, const QString &doctor);
    // One more examining doctor, appended to the list.
    bool addDoctor(const QString &doctor);
    // Removals keep the lists as they were when the file refuses the change,
    // and return false then as well as for a name that is not listed.
    // The examining doctor (its first place in the list); "jcysxm" rewritten.
    bool removeDoctor(const QString &doctor);
    // The department's key, and with it its referring doctors.
    bool removeDepartment(const QString &department);
    // Every entry of `doctor` in the department's list.
    bool removeReferringDoctor(const QString &department, const QString &doctor);

signals:
    void changed(settings::Key key);
    void departmentsChanged();
    void referringDoctorsChanged(const QString &department);

private:
    bool write(const QString &section, const QString &key, const QString &value);
    bool writeKey(Key key, const QString &value);
    bool remove(const QString &section, const QString &key);

    QString m_path;
    StoredSettings m_values;
    QString m_refusal;
};

// Text shown in the database box for a stored path (".edb" appended for
// display when the path lacks it).
QString databasePathDisplay(const QString &storedPath);

// Index of the font-size list item for a size, -1 when the list has none.
int fontSizeItem(int points);

} // namespace settings
