/*
 * Edits a template file through IniFile objects that are built anew in each operation, so between
 * calls only the path and the one picked item are remembered. Saving and renaming clean and check
 * the names first, and changes that reach the file go through written(), which turns the write
 * result into Done or Failed. A move takes two calls: a pick, then moveBefore() or moveAfter(),
 * which share move(). Removing and renaming drop the pick, while save() leaves it.
 */
#include "TemplateStore.h"

#include "ReportTextLog.h"

#include <QFileInfo>

using namespace Qt::Literals::StringLiterals;

namespace report {

namespace {

// Names compare as the INI module compares them.
bool sameName(const QString &a, const QString &b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) == 0;
}

qsizetype indexOfName(const QStringList &names, const QString &name)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (sameName(names.at(i), name))
            return i;
    }
    return -1;
}

// The item `moved` sits right beside `target` on the side it would go to.
bool alreadyThere(const QStringList &names, const QString &moved, const QString &target, IniFile::Place place)
{
    // An item dropped on itself counts as in place. The neighbour test below would miss this,
    // because it looks only beside the target.
    if (sameName(moved, target))
        return true;
    const qsizetype at = indexOfName(names, target);
    const qsizetype beside = place == IniFile::Place::Before ? at - 1 : at + 1;
    // With A, B, C, moving B before C gives at 2 and beside 1, which is B, so nothing needs to
    // move; moving A before C finds B there and goes ahead. A missing target gives at -1, and
    // Place::After would then look at index 0, hence the separate test of at.
    return at >= 0 && beside >= 0 && beside < names.size() && sameName(names.at(beside), moved);
}

TemplateChange refused(const QString &message)
{
    return {TemplateChange::Refused, message};
}

// What the file cannot hold in a name, in the words of a message stem.
QString organNameProblem(const QString &name)
{
    return name.contains(u']') ? u"器官名称不能含有“]”"_s : QString();
}

// In an INI file "=" ends the key and a leading "[" starts a section header. A "[" further inside
// is accepted: "a[b" passes, "[ab" does not. An empty result means the name is fine.
QString diseaseNameProblem(const QString &name)
{
    return name.contains(u'=') || name.startsWith(u'[') ? u"疾病名称不能含有“=”，也不能以“[”开头"_s : QString();
}

} // namespace

TemplateStore::TemplateStore(QString path)
    : m_path(std::move(path))
{
}

// Drops blanks inside the name as well as around it, so " a b " becomes "ab". A name of blanks
// alone comes back empty.
QString TemplateStore::cleanName(const QString &typed)
{
    QString name;
    name.reserve(typed.size());
    for (QChar c : typed) {
        if (!c.isSpace())
            name += c;
    }
    return name;
}

QList<TemplateOrgan> TemplateStore::organs() const
{
    const IniFile file(m_path, IniFile::Reading::Once);
    QList<TemplateOrgan> out;
    for (const QString &organ : file.allSectionNames())
        out.append({organ, file.allKeyNames(organ)});
    return out;
}

QStringList TemplateStore::organNames() const
{
    return IniFile(m_path).allSectionNames();
}

QStringList TemplateStore::diseaseNames(const QString &organ) const
{
    return IniFile(m_path).allKeyNames(organ);
}

TemplateTexts TemplateStore::read(const QString &organ, const QString &disease) const
{
    if (organ.isEmpty() || disease.isEmpty())
        return {};
    return readTemplateValue(IniFile(m_path).readValue(organ, disease));
}

// The write has already run on entry, since callers pass its result as an argument; `file` is
// needed only for its error text. `what` goes to the log alone, and the window gets one fixed
// message.
TemplateChange TemplateStore::written(const IniFile &file, bool ok, const char *what) const
{
    if (ok)
        return {TemplateChange::Done, {}};
    const QString refusal = IniFile::refusal(m_path);
    qCWarning(lcReportText).noquote() << "personal templates:" << what << "not written to" << m_path << "-"
                                      << (refusal.isEmpty() ? file.lastError() : refusal);
    return {TemplateChange::Failed, writeFailedMessage()};
}

TemplateChange TemplateStore::save(const QString &organ, const QString &disease, const QString &findings,
                                   const QString &conclusion)
{
    const QString o = cleanName(organ);
    const QString d = cleanName(disease);
    // The checks need the cleaned names: " [a" is caught only once its leading blank is gone.
    if (const QString problem = organNameProblem(o); !problem.isEmpty())
        return refused(problem + u"！"_s);
    if (const QString problem = diseaseNameProblem(d); !problem.isEmpty())
        return refused(problem + u"！"_s);
    IniFile file(m_path);
    return written(file, file.writeValue(o, d, writeTemplateValue(findings, conclusion)), "template");
}

TemplateChange TemplateStore::removeOrgan(const QString &organ)
{
    // Cleared before the write, so the pick is lost even when the removal fails.
    cancelMove();
    IniFile file(m_path);
    return written(file, file.removeSection(organ), "organ removal");
}

TemplateChange TemplateStore::removeDisease(const QString &organ, const QString &disease)
{
    cancelMove();
    IniFile file(m_path);
    return written(file, file.removeKey(organ, disease), "template removal");
}

TemplateChange TemplateStore::renameOrgan(const QString &organ, const QString &newName)
{
    cancelMove();
    const QString name = cleanName(newName);
    if (name.isEmpty())
        return refused(u"名称不能为空，本次重命名取消。"_s);
    // Compared exactly, unlike sameName(), so a change of case alone, "abc" to "ABC", still goes
    // on to be written.
    if (name == organ)
        return {};
    if (const QString problem = organNameProblem(name); !problem.isEmpty())
        return refused(problem + u"，本次重命名取消。"_s);
    const QStringList organs = organNames();
    const qsizetype other = indexOfName(organs, name);
    // After a change of case alone the match found is the organ itself, which must not count as a
    // duplicate.
    if (other >= 0 && !sameName(organs.at(other), organ))
        return refused(u"已有同名器官项，本次重命名取消。"_s);
    if (indexOfName(organs, organ) < 0)
        return {};
    IniFile file(m_path);
    return written(file, file.renameSection(organ, name), "organ name");
}

TemplateChange TemplateStore::renameDisease(const QString &organ, const QString &disease, const QString &newName)
{
    cancelMove();
    const QString name = cleanName(newName);
    if (name.isEmpty())
        return refused(u"名称不能为空，本次重命名取消。"_s);
    if (name == disease)
        return {};
    if (const QString problem = diseaseNameProblem(name); !problem.isEmpty())
        return refused(problem + u"，本次重命名取消。"_s);
    const QStringList diseases = diseaseNames(organ);
    const qsizetype other = indexOfName(diseases, name);
    // Only this organ's diseases are compared; the same name under another organ is no obstacle.
    if (other >= 0 && !sameName(diseases.at(other), disease))
        return refused(u"同一器官项内不许有两个同名疾病，本次重命名取消。"_s);
    if (indexOfName(diseases, disease) < 0)
        return {};
    IniFile file(m_path);
    return written(file, file.renameKey(organ, disease, name), "template name");
}

void TemplateStore::pickOrgan(const QString &organ)
{
    m_pending = {organ, {}};
    // The flag, not the names, tells whether a pick exists. The names are checked against the file
    // only when the move runs.
    m_picked = true;
}

void TemplateStore::pickDisease(const QString &organ, const QString &disease)
{
    m_pending = {organ, disease};
    m_picked = true;
}

void TemplateStore::cancelMove()
{
    m_pending = {};
    m_picked = false;
}

TemplateChange TemplateStore::moveBefore(const QString &organ, const QString &disease)
{
    return move(organ, disease, IniFile::Place::Before);
}

TemplateChange TemplateStore::moveAfter(const QString &organ, const QString &disease)
{
    return move(organ, disease, IniFile::Place::After);
}

TemplateChange TemplateStore::move(const QString &organ, const QString &disease, IniFile::Place place)
{
    if (!m_picked)
        return {};
    // Copied first because cancelMove() empties m_pending. Clearing here covers every return
    // below.
    const Pending picked = m_pending;
    cancelMove();

    const IniFile current(m_path, IniFile::Reading::Once);
    const QStringList organs = current.allSectionNames();
    if (indexOfName(organs, picked.organ) < 0 || indexOfName(organs, organ) < 0)
        return {}; // the picked item or the target is gone meanwhile

    IniFile file(m_path);
    if (!disease.isEmpty()) {
        if (picked.disease.isEmpty())
            return refused(organOntoDiseaseMessage());
        const QStringList targetDiseases = current.allKeyNames(organ);
        if (indexOfName(targetDiseases, disease) < 0
            || indexOfName(current.allKeyNames(picked.organ), picked.disease) < 0)
            return {};
        // Between organs the name must be new to the target organ. Within one organ the picked
        // name is in the list anyway, so only its position matters.
        if (!sameName(picked.organ, organ)) {
            if (indexOfName(targetDiseases, picked.disease) >= 0)
                return refused(duplicateDiseaseMessage());
        } else if (alreadyThere(targetDiseases, picked.disease, disease, place)) {
            return {};
        }
        return written(file, file.moveKey(picked.organ, picked.disease, organ, disease, place), "template move");
    }

    // From here the target is a whole organ, so only a picked organ can go beside it.
    if (!picked.disease.isEmpty())
        return refused(diseaseOntoOrganMessage());
    if (alreadyThere(organs, picked.organ, organ, place))
        return {};
    return written(file, file.moveSection(picked.organ, organ, place), "organ move");
}

QString TemplateStore::organOntoDiseaseMessage() { return u"器官项不能移动到疾病项，本次平移取消。"_s; }
QString TemplateStore::diseaseOntoOrganMessage() { return u"疾病项不能移动到器官项，本次平移取消。"_s; }
QString TemplateStore::duplicateDiseaseMessage() { return u"同一器官项内不许有两个同名疾病，本次平移取消。"_s; }
QString TemplateStore::writeFailedMessage() { return u"个人模板文件无法写入，模板未作更改。"_s; }

} // namespace report
