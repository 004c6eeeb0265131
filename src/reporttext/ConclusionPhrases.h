#pragma once
// The conclusion phrase builders: each turns one ticked, abnormal organ's slot
// text (its disease codes, in any order) into the diagnostic phrase of one
// numbered conclusion line. Pure functions; they only ask whether a code
// occurs in the slot text.
#include "ReportTypes.h"

#include <QStringList>

namespace report {

// What a phrase builder returns. Only the fields an organ's builder names are
// meaningful for it; the others stay at their defaults.
struct Concluded {
    QString text;              // the phrase, normally ending in "。"
    bool ok = false;           // the builder succeeded (some diagnosis was found)
    bool ureterNormal = false; // kidneys: the phrase does not involve the side's ureter
    QString cleanSide;         // seminal vesicles, neck vessels: name of a side without findings
    bool pouch = false;        // uterus, early pregnancies: a line "子宫直肠窝积液。" is due
    bool bilateral = false;    // adnexa: the finding concerns both ovaries
};

// Abdominal organs.
Concluded concludeLiver(const QString &codes);
Concluded concludeGallbladder(const QString &codes);
Concluded concludePancreas(const QString &codes);
Concluded concludeSpleen(const QString &codes);
Concluded concludeStomach(const QString &codes);
Concluded concludeAppendix(const QString &codes);
Concluded concludeBowel(const QString &codes);

// Urinary and male genital organs. `side` is "右", "左" or "双" and begins
// the phrase.
Concluded concludeKidney(const QString &codes, const QString &side);
Concluded concludeBladder(const QString &codes);
Concluded concludeProstate(const QString &codes);
Concluded concludeSeminalVesicles(const QString &codes);
Concluded concludeTestis(const QString &codes, const QString &side);

// Heart, vessels and eyes. The neck vessels name a clean side; the lower
// limbs and the eyes begin their phrase with the side word ("右" or "左").
Concluded concludeHeart(const QString &codes);
Concluded concludeNeckVessels(const QString &codes);
Concluded concludeEye(const QString &codes, const QString &side);
Concluded concludeLowerLimb(const QString &codes, const QString &side);

// Small parts. The breast phrase carries no side.
Concluded concludeThyroid(const QString &codes);
Concluded concludeBreast(const QString &codes);
Concluded concludeBodySurface(const QString &codes);

// Gynaecology and obstetrics. The uterus and the two early stages may set
// the pouch flag; the adnexa phrase carries no side and may set bilateral.
Concluded concludeUterus(const QString &codes);
Concluded concludeAdnexa(const QString &codes);
Concluded concludeVeryEarlyPregnancy(const QString &codes);
Concluded concludeEarlyPregnancy(const QString &codes);
Concluded concludeEarlyMidPregnancy(const QString &codes);
Concluded concludeMidLatePregnancy(const QString &codes);

// The two ways phrases are put together.
// Joined list: "甲伴乙伴丙。"
inline QString joinedList(const QStringList &phrases)
{
    return phrases.join(QStringLiteral("伴")) + QStringLiteral("。");
}

// Comma list: the first phrase bare, every later one in its later form
// (by default "，" + phrase), then "。".
struct CommaItem {
    QString phrase;
    QString later; // empty: "，" + phrase
};

inline QString commaList(const QList<CommaItem> &items)
{
    QString text;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const CommaItem &item = items.at(i);
        if (i == 0)
            text = item.phrase;
        else
            text += item.later.isEmpty() ? QStringLiteral("，") + item.phrase : item.later;
    }
    return text + QStringLiteral("。");
}

// Whether disease code `code` occurs in a slot text.
inline bool hasCode(const QString &codes, char code)
{
    return codes.contains(QLatin1Char(code));
}

// Whether any of the codes in `candidates` occurs.
inline bool hasAnyCode(const QString &codes, const char *candidates)
{
    for (const char *c = candidates; *c; ++c) {
        if (hasCode(codes, *c))
            return true;
    }
    return false;
}

// A phrase with its success flag, the other fields at their defaults.
inline Concluded concluded(const QString &text, bool ok)
{
    Concluded result;
    result.text = text;
    result.ok = ok;
    return result;
}

} // namespace report
