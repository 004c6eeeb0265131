#pragma once
// The modal questions and messages of the record pages, as replaceable
// functions: the workstation shows real message boxes and file dialogs,
// tests answer them.
#include <QString>

#include <functional>

class QWidget;

struct Dialogs {
    enum class Answer { Yes, No, Cancel };
    // Information message with an OK button.
    std::function<void(QWidget *parent, const QString &title, const QString &text)> inform;
    // Each of these runs the dialog's own event loop: callers show them
    // before or after a database change, never inside one.
    // Message without an icon, with an OK button.
    std::function<void(QWidget *parent, const QString &title, const QString &text)> tell;
    // Message with the exclamation icon and an OK button.
    std::function<void(QWidget *parent, const QString &title, const QString &text)> warn;
    // Yes/No question; true for Yes.
    std::function<bool(QWidget *parent, const QString &title, const QString &text)> askYesNo;
    // Yes/No/Cancel question.
    std::function<Answer(QWidget *parent, const QString &title, const QString &text)> askYesNoCancel;
    // File dialog for a database: `save` asks for a new file. Empty when cancelled.
    std::function<QString(QWidget *parent, const QString &title, bool save)> chooseDatabase;
    // Save dialog for a PDF file, proposing `suggested`. Empty when cancelled.
    std::function<QString(QWidget *parent, const QString &title, const QString &suggested)> choosePdf;
    // File dialog for a picture to open, starting in the documents folder.
    // Empty when cancelled.
    std::function<QString(QWidget *parent, const QString &title)> choosePicture;
    // Save dialog for a spreadsheet file (".xlsx" added when missing),
    // starting in the documents folder, proposing `suggested` when given.
    // Empty when cancelled.
    std::function<QString(QWidget *parent, const QString &title, const QString &suggested)> chooseSpreadsheet;

    static Dialogs real();
};
