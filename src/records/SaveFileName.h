#pragma once
// The name a save dialog returned, completed with the file type's extension.
// The dialog asks before replacing only the name as typed: when the
// extension is added afterwards, the completed name may be an existing file
// the dialog never asked about, so that question is asked here.
#include <QString>

#include <functional>

// `typed` with `extension` (".xlsx") added unless it ends with it in any
// case. When it was added and that file exists, `confirmReplace` is asked
// with the question's text; the empty string when the answer is no (or
// `typed` is empty).
QString completedSaveName(const QString &typed, const QString &extension,
                          const std::function<bool(const QString &question)> &confirmReplace);

// The question's text for `path`.
QString replaceQuestion(const QString &path);
