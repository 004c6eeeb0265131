// A name typed without its extension in a save dialog: the completed name
// is asked about before it replaces an existing file.
#include "SaveFileName.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace {

TEST(SaveFileName, AskedBeforeReplacingWhateverWayTheNameWasTyped)
{
    QTemporaryDir dir;
    for (const char *name : {"旧.xlsx", "旧.pdf"}) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep");
    }
    ASSERT_TRUE(QFile::link(dir.filePath(u"nowhere"_s), dir.filePath(u"断.xlsx"_s)));
    const struct
    {
        QString typed;
        QString extension;
        bool answer;
        QString result;  // relative to the folder; empty: nothing chosen
        bool asked;
    } cases[] = {
        {u"旧"_s, u".xlsx"_s, true, u"旧.xlsx"_s, true},
        {u"旧"_s, u".xlsx"_s, false, QString(), true},
        {u"旧"_s, u".pdf"_s, false, QString(), true},
        {u"断"_s, u".xlsx"_s, false, QString(), true},
        {u"新"_s, u".xlsx"_s, false, u"新.xlsx"_s, false},
        {u"旧.XLSX"_s, u".xlsx"_s, false, u"旧.XLSX"_s, false}, // the dialog asked about this one
        {u"旧.pdf"_s, u".xlsx"_s, true, u"旧.pdf.xlsx"_s, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.typed + c.extension).toStdString());
        QStringList questions;
        const QString got = completedSaveName(dir.filePath(c.typed), c.extension, [&](const QString &q) {
            questions << q;
            return c.answer;
        });
        EXPECT_EQ(got, c.result.isEmpty() ? QString() : dir.filePath(c.result));
        EXPECT_EQ(questions, c.asked ? QStringList{replaceQuestion(dir.filePath(c.typed + c.extension))} : QStringList());
    }
    EXPECT_EQ(completedSaveName(QString(), u".pdf"_s, [](const QString &) { return true; }), QString());
    EXPECT_EQ(replaceQuestion(u"/tmp/旧.xlsx"_s), u"/tmp/旧.xlsx已存在。\n要替换它吗？"_s);
}

} // namespace
