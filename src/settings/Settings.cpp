/*
 * Keeps the start-up values in m_values and carries changes between them and the settings file.
 * load fills m_values once through the schema's section, name, fallback and limits. The typed
 * setters then write one key first, update m_values only if that worked, and emit their signal
 * last, so a handler that reads values() already sees the new value. Referring doctors are not
 * held: they are read from the file on demand, and their signal names only the department to read
 * again.
 */
#include "Settings.h"

#include "IniFile.h"
#include "NameList.h"
#include "SettingsLog.h"

#include <QFile>
#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace settings {

namespace {

QString section(Key key) { return QString::fromUtf8(spec(key).section); }
QString name(Key key) { return QString::fromUtf8(spec(key).name); }

// A number key with the schema's fallback; a clamp beyond its limit is
// written back at once.
int loadNumber(IniFile &file, Key key)
{
    const KeySpec &s = spec(key);
    // The schema keeps fallbacks as text, so a number's fallback is parsed here, for example "458"
    // to 458.
    const int fallback = QString::fromUtf8(s.fallback).toInt();
    int value = file.readInt(section(key), name(key), fallback);
    // Tested before the limits and left unwritten: a font size of 0 is used as 10 while the file
    // keeps what it had.
    if (value == 0 && s.zeroMeansFallback)
        return fallback;
    // With the schema's limits a stored width of 600 becomes 458 and a left edge of -5 becomes 0;
    // a value within its limits causes no write.
    const int limited = qBound(s.minimum, value, s.maximum);
    if (limited != value) {
        value = limited;
        // A failed write-back is only logged; the limited value is used all the same.
        if (!file.writeValue(section(key), name(key), QString::number(value)))
            qCWarning(lcSettings) << "could not write back" << name(key) << "to" << file.path();
    }
    return value;
}

QString loadText(const IniFile &file, Key key)
{
    return file.readValue(section(key), name(key), QString::fromUtf8(spec(key).fallback));
}

} // namespace

Settings::Settings(QString path, QObject *parent)
    : QObject(parent)
    , m_path(std::move(path))
{
}

const StoredSettings &Settings::load()
{
    // Refused files (not regular, too large) read as all defaults and are
    // never written; start-up says so.
    const QString refused = IniFile::refusal(m_path);
    // Cleared first so that a second load does not report the refusal of an earlier one.
    m_refusal.clear();
    if (!refused.isEmpty()) {
        qCWarning(lcSettings).noquote() << m_path << "refused:" << refused << "- starting on the defaults";
        // The detailed reason goes to the log only; the held text tells just two cases apart, a
        // regular file counting as too large.
        m_refusal = QFileInfo(m_path).isFile() ? u"文件过大"_s : u"不是普通文件"_s;
    }
    IniFile file(m_path, IniFile::Reading::Once);
    StoredSettings &s = m_values;
    // Starts again from the defaults, so nothing from an earlier load survives in a field.
    s = StoredSettings();
    // Every department is listed, however long the list: the old 255-byte
    // limit of the profile functions hid and then lost the later ones.
    s.departments = file.allKeyNames(departmentSection());
    // The unsplit text is kept beside the names because addDoctor extends it instead of joining
    // the list anew.
    s.doctorListText = loadText(file, Key::DoctorList);
    s.doctors = splitNames(s.doctorListText);
    s.examiningDoctor = loadText(file, Key::ExaminingDoctor);
    s.storedPassword = loadText(file, Key::Password);
    s.databasePath = loadText(file, Key::DatabasePath);
    s.addressKind = loadText(file, Key::AddressKind);
    s.fontSize = loadNumber(file, Key::FontSize);
    s.reportTitle = loadText(file, Key::ReportTitle);
    // Covers an absent key as well, since the schema's own fallback for the title is empty.
    if (s.reportTitle.isEmpty())
        s.reportTitle = defaultReportTitle();
    // Flags are not all read alike: A4 needs exactly "1", while any text at all selects B-mode or
    // the video box. A stored "0" therefore means 16K paper here but a B-mode report on the next
    // line.
    s.a4Paper = loadText(file, Key::A4Paper) == flagOn();
    s.colourReport = loadText(file, Key::BModeReport).isEmpty();
    s.region.left = loadNumber(file, Key::RegionLeft);
    s.region.width = loadNumber(file, Key::RegionWidth);
    s.region.top = loadNumber(file, Key::RegionTop);
    s.region.height = loadNumber(file, Key::RegionHeight);
    s.videoBoxCapture = !loadText(file, Key::CaptureMode).isEmpty();
    s.templateButtonMode = loadText(file, Key::TemplateButton);
    s.logoChoice = loadText(file, Key::LogoChoice);
    s.logoRemembered = loadText(file, Key::LogoRemembered);
    s.logoOwnFlag = loadText(file, Key::LogoOwnFlag);
    return m_values;
}

bool Settings::setAside(const QString &suffix)
{
    // For "set.dll" and the suffix "1" the target is "set.dll.bad-1". An existing target is left
    // alone and counts as failure, which also keeps the refusal text in place.
    const QString target = m_path + u".bad-"_s + suffix;
    if (QFile::exists(target) || !QFile::rename(m_path, target)) {
        qCWarning(lcSettings).noquote() << "could not rename" << m_path << "to" << target;
        return false;
    }
    qCInfo(lcSettings).noquote() << m_path << "renamed to" << target;
    m_refusal.clear();
    return true;
}

// Gives the raw text without the limits or the zero rule of loadNumber: a font size stored as "0"
// comes back as "0", though load applies 10.
QString Settings::stored(Key key) const
{
    return loadText(IniFile(m_path), key);
}

// Changes made after load reach the file here, or through remove when a key goes. The log line
// names section, key and file but leaves out the value, which may be the stored password.
bool Settings::write(const QString &sectionName, const QString &key, const QString &value)
{
    IniFile file(m_path);
    if (file.writeValue(sectionName, key, value))
        return true;
    qCWarning(lcSettings).noquote() << "could not write" << sectionName + u'/' + key << "to" << m_path << "-" << file.lastError();
    return false;
}

bool Settings::remove(const QString &sectionName, const QString &key)
{
    IniFile file(m_path);
    if (file.removeKey(sectionName, key))
        return true;
    qCWarning(lcSettings).noquote() << "could not remove" << sectionName + u'/' + key << "from" << m_path << "-" << file.lastError();
    return false;
}

bool Settings::writeKey(Key key, const QString &value)
{
    return write(section(key), name(key), value);
}

// Leaves m_values alone, so values() does not follow a change made this way; the typed setters
// below update the held field too.
bool Settings::store(Key key, const QString &value)
{
    if (!writeKey(key, value))
        return false;
    emit changed(key);
    return true;
}

bool Settings::setFontSize(int points)
{
    if (!writeKey(Key::FontSize, QString::number(points)))
        return false;
    m_values.fontSize = points;
    emit changed(Key::FontSize);
    return true;
}

bool Settings::setTemplateButtonShown(bool shown)
{
    const QString mode = shown ? modeShow() : modeDefault();
    if (!writeKey(Key::TemplateButton, mode))
        return false;
    m_values.templateButtonMode = mode;
    emit changed(Key::TemplateButton);
    return true;
}

bool Settings::setAddressKind(int kind)
{
    if (!writeKey(Key::AddressKind, QString::number(kind)))
        return false;
    // Held as text because load keeps the stored text of this key, not a number.
    m_values.addressKind = QString::number(kind);
    emit changed(Key::AddressKind);
    return true;
}

bool Settings::setExaminingDoctor(const QString &doctor)
{
    if (!writeKey(Key::ExaminingDoctor, doctor))
        return false;
    m_values.examiningDoctor = doctor;
    emit changed(Key::ExaminingDoctor);
    return true;
}

bool Settings::setVideoBoxCapture(bool videoBox)
{
    // Off is stored as empty text, not "0", because load takes any non-empty text as on.
    if (!writeKey(Key::CaptureMode, videoBox ? flagOn() : QString()))
        return false;
    m_values.videoBoxCapture = videoBox;
    emit changed(Key::CaptureMode);
    return true;
}

bool Settings::setA4Paper(bool a4)
{
    if (!writeKey(Key::A4Paper, a4 ? flagOn() : QString()))
        return false;
    m_values.a4Paper = a4;
    emit changed(Key::A4Paper);
    return true;
}

bool Settings::setBModeReport(bool bMode)
{
    if (!writeKey(Key::BModeReport, bMode ? flagOn() : QString()))
        return false;
    // The held flag is the opposite of the stored one: the key marks B-mode, the field marks
    // colour.
    m_values.colourReport = !bMode;
    emit changed(Key::BModeReport);
    return true;
}

bool Settings::setRegion(const CaptureRegion &region, std::initializer_list<Key> keys)
{
    // Set before the loop so that a handler called for the first key already sees all four numbers
    // of the new region, not a mix of old and new.
    m_values.region = region;
    bool ok = true;
    // Each key is written and announced by itself, and a failure does not stop the ones after it.
    // With RegionLeft and RegionWidth given and only the second write failing, changed is emitted
    // for RegionLeft and the result is false.
    for (Key key : keys) {
        int value = 0;
        switch (key) {
        case Key::RegionLeft: value = region.left; break;
        case Key::RegionWidth: value = region.width; break;
        case Key::RegionTop: value = region.top; break;
        case Key::RegionHeight: value = region.height; break;
        // The continue belongs to the for loop, so a foreign key skips the write below and the
        // remaining keys still get their turn.
        default: qCWarning(lcSettings) << "not a capture region key:" << name(key); ok = false; continue;
        }
        if (writeKey(key, QString::number(value)))
            emit changed(key);
        else
            ok = false;
    }
    return ok;
}

bool Settings::setDatabasePath(const QString &path)
{
    if (!writeKey(Key::DatabasePath, path))
        return false;
    m_values.databasePath = path;
    emit changed(Key::DatabasePath);
    return true;
}

bool Settings::setPassword(const QString &stored)
{
    if (!writeKey(Key::Password, stored))
        return false;
    m_values.storedPassword = stored;
    emit changed(Key::Password);
    return true;
}

QStringList Settings::referringDoctors(const QString &department) const
{
    if (department.isEmpty())
        return {};
    return splitNames(IniFile(m_path).readValue(departmentSection(), department));
}

bool Settings::addDepartment(const QString &department, const QStringList &doctors)
{
    // False here means nothing changed, unlike the false returned below after a failed write, when
    // the department has joined the held list.
    if (department.isEmpty() || m_values.departments.contains(department))
        return false;
    const bool ok = write(departmentSection(), department, joinNames(doctors));
    // The list on screen follows the doctor's input even when the file
    // could not take it; the failure is in the log.
    m_values.departments.append(department);
    emit departmentsChanged();
    if (!doctors.isEmpty())
        emit referringDoctorsChanged(department);
    return ok;
}

bool Settings::addReferringDoctor(const QString &department, const QString &doctor)
{
    if (!m_values.departments.contains(department))
        return false;
    // Read afresh, since referring doctors are not held in m_values.
    const QString value = IniFile(m_path).readValue(departmentSection(), department);
    if (doctor.isEmpty() || splitNames(value).contains(doctor))
        return false;
    // Appends to the stored text as it is: "甲§" and the doctor "乙" give "甲§乙§". That needs the old
    // text to be empty or to end with the separator.
    if (!write(departmentSection(), department, value + doctor + listSeparator()))
        return false;
    emit referringDoctorsChanged(department);
    return true;
}

bool Settings::addDoctor(const QString &doctor)
{
    if (doctor.isEmpty() || m_values.doctors.contains(doctor))
        return false;
    // Text and list grow together so that they keep describing the same names. As in
    // addDepartment, the change is held and announced whatever the write returns.
    m_values.doctorListText += doctor + listSeparator();
    m_values.doctors.append(doctor);
    const bool ok = writeKey(Key::DoctorList, m_values.doctorListText);
    emit changed(Key::DoctorList);
    return ok;
}

bool Settings::removeDoctor(const QString &doctor)
{
    // Works on a copy, so a refused write leaves both held fields as they were.
    QStringList doctors = m_values.doctors;
    if (!doctors.removeOne(doctor))
        return false;
    const QString text = joinNames(doctors);
    if (!writeKey(Key::DoctorList, text))
        return false;
    m_values.doctors = doctors;
    m_values.doctorListText = text;
    emit changed(Key::DoctorList);
    return true;
}

bool Settings::removeDepartment(const QString &department)
{
    // The order matters: a department that is not listed returns before the file is touched.
    if (!m_values.departments.contains(department) || !remove(departmentSection(), department))
        return false;
    m_values.departments.removeOne(department);
    emit departmentsChanged();
    // Whoever shows its doctors now shows nobody.
    emit referringDoctorsChanged(department);
    return true;
}

bool Settings::removeReferringDoctor(const QString &department, const QString &doctor)
{
    QStringList doctors = referringDoctors(department);
    // When no entry matches, nothing is written. Removing the last doctor writes empty text, so
    // the department's key stays and the department remains listed.
    if (doctors.removeAll(doctor) == 0 || !write(departmentSection(), department, joinNames(doctors)))
        return false;
    emit referringDoctorsChanged(department);
    return true;
}

QString databasePathDisplay(const QString &storedPath)
{
    // Looks anywhere in the path and minds case: "data" is shown as "data.edb", while
    // "data.edb.old" stays as it is.
    if (storedPath.contains(QLatin1String(".edb")))
        return storedPath;
    return storedPath + QLatin1String(".edb");
}

int fontSizeItem(int points)
{
    switch (points) {
    case 9: return 0;
    case 10: return 1;
    case 11: return 2;
    case 12: return 3;
    case 14: return 4;
    // Sizes between the list's steps, such as 13, have no item.
    default: return -1;
    }
}

} // namespace settings
