#pragma once
// The personal templates of "个人模板.txt": one section per organ, one
// "disease=findings★◎◆conclusion" line per template, in the order the doctor
// arranged them. Read and written through the INI module, so every change is
// atomic and lines that do not parse stay where they are.
//
// Failure contract: nothing here shows anything. An operation that is refused
// (a rule of moving or naming) or whose write fails leaves the file as it was
// and returns the message the window shows (title "提示"); failed writes are
// also logged. An unreadable or refused file lists nothing and is never
// written.
#include "IniFile.h"
#include "TemplateValue.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace report {

struct TemplateOrgan {
    QString name;
    QStringList diseases;
};

// What an operation did; `message` is set when the window has to say why
// nothing changed.
struct TemplateChange {
    enum Status { Done, Unchanged, Refused, Failed };
    Status status = Unchanged;
    QString message;

    bool done() const { return status == Done; }
};

class TemplateStore {
public:
    explicit TemplateStore(QString path);

    const QString &path() const { return m_path; }

    // Organ and disease names are stored without any blank.
    static QString cleanName(const QString &typed);

    // Every organ and disease in file order (no 255-byte limit), one read.
    QList<TemplateOrgan> organs() const;
    QStringList organNames() const;
    QStringList diseaseNames(const QString &organ) const;
    // Empty texts when the organ or disease is missing.
    TemplateTexts read(const QString &organ, const QString &disease) const;

    // A new organ becomes the last section, a new disease the last line of
    // its organ; an existing template is overwritten in place. The names are
    // cleaned first; empty names are the caller's to refuse.
    TemplateChange save(const QString &organ, const QString &disease, const QString &findings,
                        const QString &conclusion);

    // Removes the organ with all its templates, or one template.
    TemplateChange removeOrgan(const QString &organ);
    TemplateChange removeDisease(const QString &organ, const QString &disease);

    // Refused: an empty new name, another organ's name, another disease of
    // the same organ, characters the file cannot hold in a name.
    TemplateChange renameOrgan(const QString &organ, const QString &newName);
    TemplateChange renameDisease(const QString &organ, const QString &disease, const QString &newName);

    // The item picked with "平移此项" (at most one; a new pick replaces it).
    struct Pending {
        QString organ;
        QString disease; // empty: the whole organ is picked
    };
    void pickOrgan(const QString &organ);
    void pickDisease(const QString &organ, const QString &disease);
    void cancelMove();
    bool hasPending() const { return m_picked; }
    const Pending &pending() const { return m_pending; }

    // Moves the picked item before or after the target (an organ when
    // `disease` is empty). The pick is cleared whatever the outcome; an item
    // already in place is Unchanged without a message.
    TemplateChange moveBefore(const QString &organ, const QString &disease = {});
    TemplateChange moveAfter(const QString &organ, const QString &disease = {});

    // The system's words.
    static QString organOntoDiseaseMessage();
    static QString diseaseOntoOrganMessage();
    static QString duplicateDiseaseMessage();
    static QString writeFailedMessage();

private:
    TemplateChange move(const QString &organ, const QString &disease, IniFile::Place place);
    TemplateChange written(const IniFile &file, bool ok, const char *what) const;

    QString m_path;
    Pending m_pending;
    bool m_picked = false;
};

} // namespace report
