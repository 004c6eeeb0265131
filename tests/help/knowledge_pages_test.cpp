// The model sentences of the knowledge pages are the knowledge base's own:
// each organ's normal findings and conclusion, and those of every disease of
// its list, as 快速描述 and 快速结论 write them for that organ alone.
#include "ChmFile.h"
#include "DiseaseCodes.h"
#include "DiseaseLists.h"
#include "HelpFile.h"
#include "HelpPages.h"
#include "ReportRequest.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <variant>

using namespace Qt::Literals::StringLiterals;

namespace {

// The page of each organ; of two organs sharing a disease list, the first
// shows the diseases.
struct PageOrgans {
    const char *page;
    std::vector<int> organs;
};

const PageOrgans kPages[] = {
    {"/头颅.htm", {27, 28}},
    {"/颈部.htm", {11, 29}},
    {"/胸部.htm", {12, 17, 18, 33}},
    {"/腹部.htm", {1, 2, 3, 4, 5, 6, 7, 8, 23, 9, 34}},
    {"/外阴.htm", {10, 24, 25, 26}},
    {"/四肢.htm", {30, 31}},
    {"/体表.htm", {32}},
    {"/妇科.htm", {13, 14, 15, 16}},
    {"/孕产.htm", {19, 20, 21, 22}},
};

// The lines of a composed text as a page shows them: the colour report's
// closing flow sentence and the conclusion numbers left out.
QStringList composedLines(const QString &command, const QString &organ)
{
    const auto request = report::readReportRequest({command, organ});
    if (!std::holds_alternative<report::ReportRequest>(request))
        return {u"<bad request "_s + organ + u">"_s};
    QString text = report::composeRequested(std::get<report::ReportRequest>(request));
    text.remove(u"CDFI：上述脏器未探及异常血流信号。"_s);
    static const QRegularExpression number(u"^\\d+、"_s);
    QStringList lines;
    for (QString line : text.split(QRegularExpression(u"[\\r\\n]+"_s), Qt::SkipEmptyParts)) {
        line = line.trimmed().remove(number);
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

} // namespace

TEST(KnowledgePages, HoldTheKnowledgeBaseSentences)
{
    QTemporaryDir dir;
    ASSERT_EQ(help::ensureHelpFile(dir.path()).state, help::HelpFileState::Written);
    const QString file = help::helpFilePath(dir.path());
    for (const PageOrgans &page : kPages) {
        QByteArray bytes;
        QString error;
        ASSERT_TRUE(chm::readObject(file, QString::fromUtf8(page.page), &bytes, &error)) << page.page;
        const QString html = QString::fromUtf8(bytes);
        QList<int> listsShown;
        for (int slot : page.organs) {
            QList<QPair<QString, QString>> cases{{QString::number(slot), u"正常"_s}};
            const QStringList &diseases = report::diseaseItems(slot);
            int list = 0;
            for (const report::DiseaseList &l : report::diseaseLists()) {
                if (l.organs.contains(slot))
                    list = l.number;
            }
            if (list && !listsShown.contains(list)) {
                listsShown << list;
                for (int k = 1; k <= diseases.size(); ++k)
                    cases.append({u"%1=%2"_s.arg(slot).arg(report::diseaseCode(k)), diseases.at(k - 1)});
            }
            for (const auto &[organ, name] : cases) {
                EXPECT_TRUE(html.contains(u"<td>"_s + name.toHtmlEscaped() + u"</td>"_s)) << page.page << " " << name.toStdString();
                for (const QString &command : {u"findings"_s, u"conclusion"_s}) {
                    for (const QString &line : composedLines(command, organ))
                        EXPECT_TRUE(html.contains(line.toHtmlEscaped()))
                            << page.page << " " << organ.toStdString() << " " << command.toStdString() << ": "
                            << line.toStdString();
                }
            }
        }
    }
}
