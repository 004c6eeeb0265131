/*
 * Turns the stored DICOM settings into one value and checks the typed parts. Each text is trimmed
 * first; one that fails its check is blanked rather than reported, so a bad AE title reads as a
 * peer that is switched off.
 */
#include "NetworkConfig.h"

#include "Settings.h"

#include <QRegularExpression>

using namespace Qt::Literals::StringLiterals;

namespace dicom {

int portNumber(const QString &text)
{
    bool ok = false;
    // toInt clears ok for text that is no number; "70000" does parse but is out of range, so both
    // end as 0, which Peer::isSet takes as not set.
    const int port = text.trimmed().toInt(&ok);
    return ok && port > 0 && port <= 65535 ? port : 0;
}

NetworkConfig readNetworkConfig(const settings::Settings &s)
{
    using settings::Key;
    NetworkConfig c;
    c.localAe = s.stored(Key::DicomLocalAe).trimmed();
    c.worklist = {s.stored(Key::WorklistAe).trimmed(), s.stored(Key::WorklistHost).trimmed(),
                  portNumber(s.stored(Key::WorklistPort))};
    c.archive = {s.stored(Key::ArchiveAe).trimmed(), s.stored(Key::ArchiveHost).trimmed(),
                 portNumber(s.stored(Key::ArchivePort))};
    c.uidRoot = s.stored(Key::DicomUidRoot).trimmed();
    // Without this station's title both worklistOn and archiveOn are false, whatever the peers
    // hold.
    if (!aeTitleProblem(c.localAe).isEmpty())
        c.localAe.clear();
    if (!aeTitleProblem(c.worklist.aeTitle).isEmpty())
        c.worklist.aeTitle.clear();
    if (!aeTitleProblem(c.archive.aeTitle).isEmpty())
        c.archive.aeTitle.clear();
    if (!uidRootProblem(c.uidRoot).isEmpty())
        c.uidRoot.clear();
    return c;
}

QString aeTitleProblem(const QString &aeTitle)
{
    if (aeTitle.trimmed().isEmpty())
        return u"AE标题为空"_s;
    if (aeTitle.size() > 16)
        return u"AE标题最多16个字符"_s;
    for (QChar c : aeTitle) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e || c == u'\\')
            return u"AE标题只能由英文字母、数字和常用符号组成"_s;
    }
    return {};
}

QString uidRootProblem(const QString &root)
{
    if (root.isEmpty())
        return {};
    // Accepts "0" and "1.2.840"; refuses "1.02", "1..2" and a dot at either end.
    static const QRegularExpression form(u"^(0|[1-9][0-9]*)(\\.(0|[1-9][0-9]*))*$"_s);
    if (!form.match(root).hasMatch())
        return u"UID根只能由数字和圆点组成，各段不以0开头"_s;
    if (root.size() > 40)
        return u"UID根最多40个字符"_s;
    return {};
}

} // namespace dicom
