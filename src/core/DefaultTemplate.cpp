/*
 * Builds the starting template file in memory and writes it only where the path is still free,
 * through an atomic replacement whose failure is logged and returned.
 */
#include "DefaultTemplate.h"

#include "AtomicFile.h"
#include "CoreLog.h"
#include "GbkText.h"

#include <QFile>

namespace {

// A bracketed line opens an organ; the lines after it are its templates, a name before the equals
// sign, then the findings, ★◎◆ and the conclusion. Both texts may be empty.
const char *const kDefaultLines[] = {
    "[肝脏]",
    "正常=肝脏形态大小正常，左叶前后径mm，右叶最大斜径mm，被膜光滑连续，实质回声均匀，肝内管状结构无扩张，门脉主干内径mm，胆总管内径mm。CDFI：上述脏器未探及异常血流信号。★◎◆肝未见明显异常声像。",
    "肝囊肿=肝叶实质内探及一类圆形薄壁囊肿，大小mmXmmXmm，内透声好，后方回声增强，CDFI囊肿内无彩色血流信号。★◎◆肝囊肿。",
    "[胆囊]",
    "正常=★◎◆",
    "胆囊结石=胆囊内见一高回声团伴声影，大小mmXmm，随体位移动。★◎◆胆囊结石。",
    "[胰腺]",
    "正常=胰腺形态大小正常，轮廓规整，实质回声均匀，主胰管无扩张，胰周动静脉走行正常。★◎◆胰腺未见明显异常声像。",
    "胰腺未显示=胰腺因胃肠气干扰未显示。★◎◆胰腺因胃肠气干扰未显示。",
    "水肿型胰腺炎=胰腺弥漫性增大，胰头mm，胰体mm，胰尾mm，边缘光滑清晰，实质回声均匀减低，主胰管无扩张，胰周未见异常回声。★◎◆水肿型胰腺炎。",
};

} // namespace

QByteArray defaultTemplateBytes()
{
    QByteArray bytes;
    for (const char *line : kDefaultLines) {
        bytes += gbk::encode(QString::fromUtf8(line));
        bytes += "\r\n";
    }
    return bytes;
}

bool ensureTemplateFile(const QString &programDir)
{
    const QString path = programDir + QLatin1Char('/') + QString::fromUtf8(kTemplateFileName);
    if (QFile::exists(path))
        return true;
    const atomicfile::Result written = atomicfile::replaceFile(path, defaultTemplateBytes());
    if (!written)
        qCWarning(lcCore).noquote() << "personal template file not made:" << written.detail;
    return written.ok;
}
