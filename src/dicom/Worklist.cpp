/*
 * Guards and forwards the worklist query, and works on its answers: matchesFilter narrows the
 * entries by typed words, identifiersOf extracts what the archive table keeps of one.
 */
#include "Worklist.h"

#include "DicomBackend.h"
#include "DicomPlugin.h"

using namespace Qt::Literals::StringLiterals;

namespace dicom {

WorklistResult queryWorklist(const NetworkConfig &config, const QDate &day, int timeoutSeconds)
{
    WorklistResult result;
    // Tested before dicomBackend(), so a station without a worklist never loads the plugin from
    // here.
    if (!config.worklistOn()) {
        result.message = u"未设置工作列表服务器"_s;
        return result;
    }
    DicomBackend *backend = dicomBackend();
    if (!backend) {
        result.message = u"工作列表查询失败："_s + QString::fromUtf8(kDicomComponentMissing);
        return result;
    }
    return backend->queryWorklist(config, day, timeoutSeconds);
}

bool matchesFilter(const WorklistItem &item, const QString &filter)
{
    const QStringList words = filter.split(u' ', Qt::SkipEmptyParts);
    // The line breaks keep a word from matching across two fields: patient ID "12" followed by
    // accession number "34" is not found by "1234".
    const QString all = QStringList{item.name, item.patientId, item.accessionNumber, item.department,
                                    item.referringDoctor, item.procedure}
                            .join(u'\n');
    for (const QString &w : words) {
        if (!all.contains(w, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

StudyIdentifiers identifiersOf(const WorklistItem &item)
{
    // The order must follow the fields of StudyIdentifiers; all four are strings, so a swap would
    // still compile.
    return {item.patientId, item.accessionNumber, item.studyUid,
            item.birthDate.isValid() ? item.birthDate.toString(u"yyyyMMdd"_s) : QString()};
}

} // namespace dicom
