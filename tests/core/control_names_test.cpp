// Every control name the program's sources mention must name a control that
// exists: a row of the main window's layout table, or one of the few widgets
// that code creates itself. A misspelt name finds nothing at run time and the
// feature behind it silently does nothing, so the sources are read as text and
// every string literal that reads as a control name is checked.
#include "WindowLayout.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

// The endings of the layout table's names, one per kind of control; a name may
// carry a number after its ending (图片框1).
const QStringList kSuffixes = {
    u"标签"_s,   u"编辑框"_s, u"组合框"_s, u"按钮"_s,   u"分组框"_s,
    u"外形框"_s, u"图片框"_s, u"画板"_s,   u"选择框"_s, u"单选框"_s,
    u"列表框"_s, u"日期框"_s, u"树型框"_s, u"浏览框"_s, u"选择夹"_s,
    u"调节器"_s,
};

// Widgets that code creates without a layout row, with the source that
// creates them: the page tab control, the hint line, and the controls of the
// small windows that build themselves.
struct Created {
    QString name;
    QString file;
};
const std::vector<Created> kCreatedInCode = {
    {u"高级选择夹1"_s, u"core/MainWindow.cpp"_s},
    {u"提示透明标签"_s, u"core/MainWindow.cpp"_s},
    {u"单选框1"_s, u"records/widgets/SetPasswordDialog.cpp"_s},
    {u"单选框2"_s, u"records/widgets/SetPasswordDialog.cpp"_s},
    {u"新密码编辑框"_s, u"records/widgets/SetPasswordDialog.cpp"_s},
    {u"新密码确认编辑框"_s, u"records/widgets/SetPasswordDialog.cpp"_s},
    {u"确认登录密码按钮"_s, u"records/widgets/SetPasswordDialog.cpp"_s},
    {u"格式列表框"_s, u"imaging/widgets/CaptureFormatDialog.cpp"_s},
    {u"设备组合框"_s, u"imaging/widgets/CaptureSourceDialog.cpp"_s},
    {u"端口组合框"_s, u"imaging/widgets/CaptureSourceDialog.cpp"_s},
    {u"标签1"_s, u"imaging/widgets/PictureViewer.cpp"_s},
    {u"图形按钮1"_s, u"imaging/widgets/PictureViewer.cpp"_s},
    {u"查看图片框"_s, u"imaging/widgets/PictureViewer.cpp"_s},
    {u"默认标志单选框"_s, u"core/LogoWindow.cpp"_s},
    {u"自选标志单选框"_s, u"core/LogoWindow.cpp"_s},
    {u"标志图片框"_s, u"core/LogoWindow.cpp"_s},
    {u"自选标志编辑框"_s, u"core/LogoWindow.cpp"_s},
    {u"按钮1"_s, u"core/LogoWindow.cpp"_s},
    {u"个人模板高级选择夹"_s, u"reporttext/widgets/TemplateWindow.cpp"_s},
    {u"个人模板提示透明标签"_s, u"reporttext/widgets/TemplateWindow.cpp"_s},
    {u"编辑器官标签"_s, u"reporttext/widgets/TemplateWindow.cpp"_s},
    {u"编辑器官组合框"_s, u"reporttext/widgets/TemplateWindow.cpp"_s},
    {u"编辑疾病标签"_s, u"reporttext/widgets/TemplateWindow.cpp"_s},
    {u"编辑疾病组合框"_s, u"reporttext/widgets/TemplateWindow.cpp"_s},
    {u"编辑复原按钮"_s, u"reporttext/widgets/TemplateWindow.cpp"_s},
    {u"编辑描述标签"_s, u"reporttext/widgets/TemplateWindow.cpp"_s},
    {u"编辑描述编辑框"_s, u"reporttext/widgets/TemplateWindow.cpp"_s},
    {u"编辑结论标签"_s, u"reporttext/widgets/TemplateWindow.cpp"_s},
    {u"编辑结论编辑框"_s, u"reporttext/widgets/TemplateWindow.cpp"_s},
    {u"调用器官标签"_s, u"reporttext/widgets/TemplateWindow.cpp"_s},
    {u"调用器官组合框"_s, u"reporttext/widgets/TemplateWindow.cpp"_s},
    {u"调用疾病标签"_s, u"reporttext/widgets/TemplateWindow.cpp"_s},
    {u"调用疾病组合框"_s, u"reporttext/widgets/TemplateWindow.cpp"_s},
    {u"调用复原按钮"_s, u"reporttext/widgets/TemplateWindow.cpp"_s},
    {u"统计起始日期框"_s, u"records/widgets/StatisticsWindow.cpp"_s},
    {u"统计截止日期框"_s, u"records/widgets/StatisticsWindow.cpp"_s},
    {u"统计分组组合框"_s, u"records/widgets/StatisticsWindow.cpp"_s},
    {u"统计按钮"_s, u"records/widgets/StatisticsWindow.cpp"_s},
    {u"导出图表按钮"_s, u"records/widgets/StatisticsWindow.cpp"_s},
    {u"导出表格按钮"_s, u"records/widgets/StatisticsWindow.cpp"_s},
    {u"统计状态标签"_s, u"records/widgets/StatisticsWindow.cpp"_s},
    {u"调用描述标签"_s, u"reporttext/widgets/TemplateWindow.cpp"_s},
    {u"调用描述编辑框"_s, u"reporttext/widgets/TemplateWindow.cpp"_s},
    {u"调用结论标签"_s, u"reporttext/widgets/TemplateWindow.cpp"_s},
    {u"调用结论编辑框"_s, u"reporttext/widgets/TemplateWindow.cpp"_s},
    {u"编辑保存按钮"_s, u"reporttext/widgets/TemplateWindow.cpp"_s},
    {u"调用确认按钮"_s, u"reporttext/widgets/TemplateWindow.cpp"_s},
    {u"工作列表日期框"_s, u"dicom/widgets/WorklistWindow.cpp"_s},
    {u"工作列表查询按钮"_s, u"dicom/widgets/WorklistWindow.cpp"_s},
    {u"工作列表筛选编辑框"_s, u"dicom/widgets/WorklistWindow.cpp"_s},
    {u"工作列表列表框"_s, u"dicom/widgets/WorklistWindow.cpp"_s},
    {u"工作列表提示标签"_s, u"dicom/widgets/WorklistWindow.cpp"_s},
    {u"工作列表选用按钮"_s, u"dicom/widgets/WorklistWindow.cpp"_s},
};

// The layout table defines names (and captions such as 显示个人模板按钮); it
// looks none up.
const QString kLayoutSource = u"core/MainWindowLayout.cpp"_s;

struct Literal {
    int line;
    QString text; // as written between the quotes, escapes untouched
};

bool isIdentifierChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// The string literals of a C++ source in order, with the line each starts on.
// Comments and character literals are skipped; a number's digit separators
// (1'000) are not taken for character literals.
std::vector<Literal> stringLiterals(const QString &source)
{
    std::vector<Literal> found;
    const qsizetype n = source.size();
    int line = 1;
    qsizetype i = 0;
    auto skipTo = [&](qsizetype end) {
        line += int(QStringView(source).mid(i, end - i).count(u'\n'));
        i = end;
    };
    // A quoted literal from the opening quote at i; returns its text.
    auto quoted = [&](QChar quote) {
        qsizetype j = i + 1;
        while (j < n && source[j] != quote && source[j] != u'\n')
            j += source[j] == u'\\' ? 2 : 1;
        const QString text = source.mid(i + 1, j - i - 1);
        skipTo(std::min(j + 1, n));
        return text;
    };
    const QStringList rawPrefixes = {u"R"_s, u"u8R"_s, u"uR"_s, u"UR"_s, u"LR"_s};
    QString previousWord;
    while (i < n) {
        const QChar c = source[i];
        if (source.mid(i, 2) == u"//") {
            const qsizetype end = source.indexOf(u'\n', i);
            skipTo(end < 0 ? n : end);
        } else if (source.mid(i, 2) == u"/*") {
            const qsizetype end = source.indexOf(u"*/", i + 2);
            skipTo(end < 0 ? n : end + 2);
        } else if (c == u'"' && rawPrefixes.contains(previousWord)) {
            const qsizetype open = source.indexOf(u'(', i);
            const QString close = u')' + source.mid(i + 1, open - i - 1) + u'"';
            const qsizetype end = source.indexOf(close, open);
            const int startLine = line;
            const QString text = source.mid(open + 1, end - open - 1);
            skipTo(end < 0 ? n : end + close.size());
            found.push_back({startLine, text});
        } else if (c == u'"') {
            const int startLine = line;
            found.push_back({startLine, quoted(u'"')});
        } else if (c == u'\'') {
            quoted(u'\'');
        } else if (c.isDigit()) {
            // A number, digit separators and exponent signs included.
            qsizetype j = i + 1;
            while (j < n && (isIdentifierChar(source[j]) || source[j] == u'.' || source[j] == u'\'' ||
                             ((source[j] == u'+' || source[j] == u'-') &&
                              u"eEpP"_s.contains(source[j - 1]))))
                ++j;
            skipTo(j);
        } else if (isIdentifierChar(c)) {
            qsizetype j = i + 1;
            while (j < n && isIdentifierChar(source[j]))
                ++j;
            previousWord = source.mid(i, j - i);
            skipTo(j);
            continue; // the word may prefix a literal (u"…", u8R"(…)")
        } else {
            skipTo(i + 1);
        }
        previousWord.clear();
    }
    return found;
}

bool isHan(QChar c)
{
    return c.script() == QChar::Script_Han;
}

// Only Han characters and digits, beginning with a Han character and ending in
// a control kind's ending, perhaps followed by a number. A slip in a
// three-character ending (姓名编缉框) still reads as a name, so that a misspelt
// ending is caught too; two characters are too few to tell a slip from a word
// (地址标识, 心脏疾病通用模板).
bool readsAsControlName(const QString &text)
{
    if (text.isEmpty() || !isHan(text.front()))
        return false;
    for (QChar c : text) {
        if (!isHan(c) && !(c >= u'0' && c <= u'9'))
            return false;
    }
    QString stem = text;
    while (stem.back().isDigit())
        stem.chop(1);
    for (const QString &suffix : kSuffixes) {
        if (stem.size() < suffix.size())
            continue;
        const QStringView ending = QStringView(stem).right(suffix.size());
        int slips = 0;
        for (qsizetype k = 0; k < suffix.size(); ++k)
            slips += ending[k] != suffix[k];
        if (slips == 0 || (slips == 1 && suffix.size() >= 3))
            return true;
    }
    return false;
}

struct Mention {
    QString file; // relative to the source folder
    int line;
    QString name;
};

// Every control name the sources mention, outside the layout table itself.
std::vector<Mention> mentionedNames()
{
    const QDir sourceDir(QString::fromUtf8(USW_SOURCE_DIR));
    std::vector<Mention> mentions;
    QDirIterator it(sourceDir.path(), {u"*.cpp"_s, u"*.h"_s}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString file = sourceDir.relativeFilePath(path);
        if (file == kLayoutSource)
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << path.toStdString();
            continue;
        }
        for (const Literal &literal : stringLiterals(QString::fromUtf8(f.readAll()))) {
            if (readsAsControlName(literal.text))
                mentions.push_back({file, literal.line, literal.text});
        }
    }
    return mentions;
}

TEST(ControlNames, ScannerFindsEveryKindOfStringLiteral)
{
    struct Case {
        const char *name;
        QString source;
        std::vector<std::pair<int, QString>> literals; // line, text
    };
    const Case cases[] = {
        {"plain, QStringLiteral and u\"\"_s",
         u"find(\"姓名编辑框\");\nQStringLiteral(\"诊断画板\") + u\"备注编辑框\"_s;"_s,
         {{1, u"姓名编辑框"_s}, {2, u"诊断画板"_s}, {2, u"备注编辑框"_s}}},
        {"comments are skipped", u"// \"甲标签\"\n/* \"乙标签\"\n\"丙标签\" */ \"丁标签\""_s, {{3, u"丁标签"_s}}},
        {"character literals hold no string", u"'\"' + \"戊标签\" + '\\''"_s, {{1, u"戊标签"_s}}},
        {"escaped quote", u"\"a\\\"b\" \"己标签\""_s, {{1, u"a\\\"b"_s}, {1, u"己标签"_s}}},
        {"raw string", u"u8R\"x(庚\"标签)x\" \"辛标签\""_s, {{1, u"庚\"标签"_s}, {1, u"辛标签"_s}}},
        {"digit separator", u"1'000 + 0x1'F + 1.5e+3 + \"壬标签\""_s, {{1, u"壬标签"_s}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::pair<int, std::string>> expected, got;
        for (const auto &[line, text] : c.literals)
            expected.emplace_back(line, text.toStdString());
        for (const Literal &literal : stringLiterals(c.source))
            got.emplace_back(literal.line, literal.text.toStdString());
        EXPECT_EQ(got, expected);
    }
}

// Report text and the names of other things (menus, dialogs) do not read as
// control names.
TEST(ControlNames, WhatReadsAsAControlName)
{
    for (const QString &name :
         {u"姓名编辑框"_s, u"图片框1"_s, u"单位名称设置分组框1"_s, u"标签1"_s, u"高级选择夹1"_s, u"姓名编缉框"_s})
        EXPECT_TRUE(readsAsControlName(name)) << name.toStdString();
    for (const QString &text :
         {u"勾选择测排卵选择框后描述双侧卵巢情况。"_s, u"请点击新建按钮新建一数据库"_s, u"采集方式右键"_s,
          u"视频格式对话框"_s, u"地址标识"_s, u"心脏疾病通用模板"_s, u"1标签"_s, u"器官高级选择夹:0"_s, u"肝脏"_s,
          QString()})
        EXPECT_FALSE(readsAsControlName(text)) << text.toStdString();
}

// A new kind of control needs its ending here, or its names go unchecked.
TEST(ControlNames, EveryLayoutNameEndsInAKnownEnding)
{
    for (const layout::Control &c : layout::mainWindowControls())
        EXPECT_TRUE(readsAsControlName(QString::fromUtf8(c.name))) << c.name;
}

TEST(ControlNames, EveryMentionedNameExists)
{
    QSet<QString> known;
    for (const layout::Control &c : layout::mainWindowControls())
        known.insert(QString::fromUtf8(c.name));
    for (const Created &created : kCreatedInCode)
        known.insert(created.name);

    const std::vector<Mention> mentions = mentionedNames();
    QSet<QString> files;
    QString unknown;
    for (const Mention &m : mentions) {
        files.insert(m.file);
        if (!known.contains(m.name))
            unknown += u"  src/%1:%2: %3\n"_s.arg(m.file).arg(m.line).arg(m.name);
    }
    EXPECT_TRUE(unknown.isEmpty()) << "control names that no control has:\n" << unknown.toStdString();

    // The scan reaches the places that look controls up.
    for (const char *file : {"core/MainWindow.cpp", "records/widgets/ExaminationSaving.cpp", "form/widgets/ExaminationForm.cpp",
                             "imaging/widgets/VideoArea.cpp", "core/SettingsViews.cpp", "reporttext/widgets/ReportBoxes.cpp"})
        EXPECT_TRUE(files.contains(QString::fromUtf8(file))) << "no control name found in " << file;

    // Each widget made in code is still made where the list says.
    for (const Created &created : kCreatedInCode) {
        const bool there = std::any_of(mentions.begin(), mentions.end(), [&](const Mention &m) {
            return m.file == created.file && m.name == created.name;
        });
        EXPECT_TRUE(there) << created.name.toStdString() << " is not made in src/"
                           << created.file.toStdString();
    }
}

} // namespace
