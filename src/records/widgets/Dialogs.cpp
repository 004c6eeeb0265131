/*
 * Fills the table of replaceable dialog functions with real message boxes and file dialogs. Each
 * function is independent and blocks until the user has answered; the parent comes with the call.
 * The two export dialogs pass the typed name through completedSaveName, which gets askReplace for
 * its question, while the database dialog completes its name itself.
 */
#include "Dialogs.h"

#include "SaveFileName.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

using namespace Qt::Literals::StringLiterals;

namespace {

// The save dialog's own question, for a name it did not see complete.
bool askReplace(QWidget *parent, const QString &question)
{
    // No is the default button, so pressing Enter by habit does not replace a file.
    return QMessageBox::question(parent, u"确认另存为"_s, question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

} // namespace

Dialogs Dialogs::real()
{
    Dialogs d;
    d.inform = [](QWidget *parent, const QString &title, const QString &text) {
        QMessageBox::information(parent, title, text);
    };
    d.tell = [](QWidget *parent, const QString &title, const QString &text) {
        QMessageBox(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent).exec();
    };
    d.warn = [](QWidget *parent, const QString &title, const QString &text) {
        QMessageBox(QMessageBox::Warning, title, text, QMessageBox::Ok, parent).exec();
    };
    d.askYesNo = [](QWidget *parent, const QString &title, const QString &text) {
        // Only the Yes button gives true; closing the box counts as No.
        return QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
    d.askYesNoCancel = [](QWidget *parent, const QString &title, const QString &text) {
        switch (QMessageBox::question(parent, title, text,
                                      QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
        case QMessageBox::Yes: return Answer::Yes;
        case QMessageBox::No: return Answer::No;
        // Also reached when the box is closed without pressing a button, so callers treat that as
        // a cancel and not as a No.
        default: return Answer::Cancel;
        }
    };
    d.chooseDatabase = [](QWidget *parent, const QString &title, bool save) {
        // The database files are "*.edb"; dialogs start in the home folder.
        // No replace question: a new database never replaces a file (the
        // login page refuses an existing name, with or without ".edb").
        const QString filter = u"数据库文件 (*.edb)"_s;
        QString path = save ? QFileDialog::getSaveFileName(parent, title, QDir::homePath(), filter, nullptr,
                                                           QFileDialog::DontConfirmOverwrite)
                            : QFileDialog::getOpenFileName(parent, title, QDir::homePath(), filter);
        // "new" becomes "new.edb", while "A.EDB" stays as typed. The test for an empty path
        // matters: a cancelled dialog would otherwise return ".edb" as if a file had been chosen.
        if (save && !path.isEmpty() && !path.endsWith(QLatin1String(".edb"), Qt::CaseInsensitive))
            path += QStringLiteral(".edb");
        return path;
    };
    d.choosePdf = [](QWidget *parent, const QString &title, const QString &suggested) {
        // The file dialog asks about replacing only the name it saw. Once the suffix is added, the
        // name may be that of another file, so the question is handed along.
        return completedSaveName(QFileDialog::getSaveFileName(parent, title, suggested, u"PDF文件 (*.pdf)"_s),
                                 u".pdf"_s, [parent](const QString &question) {
                                     return askReplace(parent, question);
                                 });
    };
    d.choosePicture = [](QWidget *parent, const QString &title) {
        const QString filter = u"标志图片 (*.bmp *.jpg *.gif *.png *.tiff *.jpeg)"_s;
        return QFileDialog::getOpenFileName(
            parent, title, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), filter);
    };
    d.chooseSpreadsheet = [](QWidget *parent, const QString &title, const QString &suggested) {
        QString start = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // Folder and name go in as one path, which makes the dialog open in the folder with the
        // name filled in. With nothing suggested it gets the folder alone.
        if (!suggested.isEmpty())
            start += u'/' + suggested;
        const QString typed = QFileDialog::getSaveFileName(parent, title, start, u"EXCEL(*.xlsx)"_s);
        return completedSaveName(typed, u".xlsx"_s, [parent](const QString &question) {
            return askReplace(parent, question);
        });
    };
    return d;
}
