#pragma once
// The shapes the conclusion phrase tables share: a phrase for a disease code,
// and a finding with a code for each side. Plain rows and one lookup.
#include "ConclusionPhrases.h"

#include <QStringList>

#include <span>

namespace report {

// A phrase written when its code occurs.
struct CodePhrase {
    char code;
    const char *phrase;
    const char *unless = ""; // the phrase is dropped when any of these codes occurs
};

// The phrases of the codes that occur, in table order, each after `prefix`.
inline QStringList phrasesOf(const QString &codes, std::span<const CodePhrase> table, const QString &prefix = {})
{
    QStringList phrases;
    for (const CodePhrase &row : table) {
        if (hasCode(codes, row.code) && !hasAnyCode(codes, row.unless))
            phrases << prefix + QString::fromUtf8(row.phrase);
    }
    return phrases;
}

// A finding that may occur on the right, the left or both sides, each side
// with its own code.
struct SidedFinding {
    char right;
    char left;
    const char *both;      // both sides; left empty where only the right phrase is then written
    const char *bothLater; // later-position form of the bilateral phrase, if it has its own
    const char *rightPhrase;
    const char *leftPhrase;
};

} // namespace report
