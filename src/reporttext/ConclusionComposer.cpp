// Composes the conclusion: takes the organs in the fixed conclusion order,
// numbers the lines of abnormal organs, pairs left and right organs, gathers
// the normal ones into the closing sentence and assembles the result.
#include "ConclusionComposer.h"

using namespace Qt::Literals::StringLiterals;

namespace report {
namespace {

using namespace conclusion;

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Holds the state of a single run. Lines, normal names and flags accumulate in the members and are
// not reset, so compose() is meant to be called once per object.
class ConclusionRun {
public:
    // Keeps references only, so both arguments must outlive the object. composeConclusion() meets
    // this by using a temporary within one expression.
    ConclusionRun(const Selection &selection, const PhraseBuilders &builders)
        : m_sel(selection), m_builders(builders)
    {
    }

    // The order of these calls is the order of the output, as each writes its line with the next
    // number at once. Normal organs are only collected here and reach the text through
    // closingSentence().
    QString compose()
    {
        single(Heart);
        single(NeckVessels);
        paired(kEyes);
        single(Thyroid);
        paired(kBreasts);
        single(Stomach);
        single(Liver);
        single(Gallbladder);
        single(Pancreas);
        single(Spleen);
        kidneys();
        single(Bladder);
        single(Prostate);
        single(SeminalVesicles);
        paired(kTestes);
        single(Appendix);
        single(Bowel);
        uterus();
        pregnancy();
        adnexa();
        // Both uterus() and pregnancy() can set the flag, so the line waits until they have run
        // and is written once even if both did.
        if (m_pouch)
            writeLine(text(kPouchLine));
        // Needs the complete list of normal names and adds the last numbered lines, so it stands
        // between the organs and assemble().
        closingSentence();
        return assemble();
    }

private:
    bool ticked(int slot) const { return m_sel.ticked(slot); }
    const QString &codes(int slot) const { return m_sel.slot(slot); }

    // A slot without a builder yields a default result instead of a call through a null pointer.
    Concluded build(int slot, const QString &codes, const QString &side = {}) const
    {
        const PhraseBuilder builder = m_builders.at(slot);
        return builder ? builder(codes, side) : Concluded{};
    }

    void writeLine(const QString &phrase)
    {
        // A phrase that is the full stop alone (a code with no phrase of its
        // own, e.g. the liver's 肝内胆管扩张) says nothing: no numbered line.
        if (phrase == text(kEmptyPhrase))
            return;
        // Raised before use, so the first line is number 1 and m_lineCount is also the number of
        // lines written. assemble() depends on that.
        ++m_lineCount;
        m_lines += QString::number(m_lineCount) + text(kLineSeparator) + phrase + text(kLineEnd);
    }

    // Names are strung together without a separator, so each has to bring its own punctuation.
    void addNormal(const QString &name) { m_normals += name; }

    // Handles an organ with one slot. An empty code text means examined and normal; an organ that
    // is not ticked leaves no trace at all.
    void single(int slot)
    {
        const SingleOrgan *organ = singleOrgan(slot);
        if (!organ || !ticked(slot))
            return;
        m_other = true;
        if (codes(slot).isEmpty()) {
            // An organ without a name for the normal list raises a flag instead, and
            // closingSentence() turns it into a phrase of its own.
            if (organ->normalName)
                addNormal(text(organ->normalName));
            else
                m_tailFlags[organ->normalFlag] = true;
            return;
        }
        const Concluded phrase = build(slot, codes(slot));
        switch (organ->whenAbnormal) {
        case WhenAbnormal::WriteLine:
            writeLine(phrase.text);
            break;
        case WhenAbnormal::WriteLineAndCleanSide:
            writeLine(phrase.text);
            // The builder can name a side that is free of findings; it joins the normal list
            // although the organ has a line.
            addNormal(phrase.cleanSide);
            break;
        case WhenAbnormal::WriteLineIfBuilt:
            // A builder may refuse, as the pancreas one does for code j. Then no line is written,
            // and the organ is mentioned in the closing sentence only if it has a fail flag.
            if (phrase.ok)
                writeLine(phrase.text);
            else if (organ->failFlag != kNoFlag)
                m_tailFlags[organ->failFlag] = true;
            break;
        }
    }

    // One side's phrase as it stands in the line: the builder puts the side
    // word in front itself, except for the breasts.
    QString sidePhrase(const PairedOrgan &organ, int slot, const QString &codes, const QString &side) const
    {
        // Here the builder is called without a side, so the word is not written twice.
        if (organ.sideInLine)
            return side + build(slot, codes).text;
        return build(slot, codes, side).text;
    }

    // Covers two sides, each unticked, normal or abnormal. Only abnormal sides reach a numbered
    // line; normal ones go to the closing list, and two abnormal sides share a single number.
    void paired(const PairedOrgan &organ)
    {
        const bool rightTicked = ticked(organ.right);
        const bool leftTicked = ticked(organ.left);
        if (!rightTicked && !leftTicked)
            return;
        m_other = true;
        const QString &r = codes(organ.right);
        const QString &l = codes(organ.left);
        const QString right = u"右"_s, left = u"左"_s, both = u"双"_s;

        if (rightTicked && leftTicked) {
            if (r.isEmpty() && l.isEmpty()) {
                addNormal(text(organ.bothNormal));
            } else if (l.isEmpty()) {
                writeLine(sidePhrase(organ, organ.right, r, right));
                addNormal(text(organ.leftNormal));
            } else if (r.isEmpty()) {
                writeLine(sidePhrase(organ, organ.left, l, left));
                addNormal(text(organ.rightNormal));
            } else if (r != l) {
                // The code texts are compared as they stand. Different findings give one line made
                // of the right phrase followed by the left.
                writeLine(sidePhrase(organ, organ.right, r, right) + sidePhrase(organ, organ.left, l, left));
            } else {
                // Equal codes need one phrase only. It comes from the right slot's builder, with
                // the word for both sides.
                writeLine(sidePhrase(organ, organ.right, r, both));
            }
        } else if (rightTicked) {
            // The wording for a side examined alone is separate from the one used when the other
            // side was examined too and is abnormal.
            if (r.isEmpty())
                addNormal(text(organ.rightAlone));
            else
                writeLine(sidePhrase(organ, organ.right, r, right));
        } else {
            if (l.isEmpty())
                addNormal(text(organ.leftAlone));
            else
                writeLine(sidePhrase(organ, organ.left, l, left));
        }
    }

    // Like the other pairs, but the builder also tells whether the side's
    // ureter is to be named normal.
    void kidneys()
    {
        const PairedOrgan &organ = kKidneys;
        const bool rightTicked = ticked(organ.right);
        const bool leftTicked = ticked(organ.left);
        if (!rightTicked && !leftTicked)
            return;
        m_other = true;
        const QString &r = codes(organ.right);
        const QString &l = codes(organ.left);
        // Collected for each side and evaluated after the branches, so that two normal ureters can
        // be named together. They stay false when no kidney is abnormal, and the ureters are then
        // not mentioned.
        bool rightUreter = false;
        bool leftUreter = false;

        if (rightTicked && leftTicked) {
            if (r.isEmpty() && l.isEmpty()) {
                addNormal(text(organ.bothNormal));
            } else if (l.isEmpty()) {
                const Concluded right = build(organ.right, r, u"右"_s);
                writeLine(right.text);
                addNormal(text(organ.leftNormal));
                // The left kidney has no codes, so its ureter counts as normal without asking a
                // builder; the right one depends on its phrase.
                leftUreter = true;
                rightUreter = right.ureterNormal;
            } else if (r.isEmpty()) {
                const Concluded left = build(organ.left, l, u"左"_s);
                writeLine(left.text);
                addNormal(text(organ.rightNormal));
                rightUreter = true;
                leftUreter = left.ureterNormal;
            } else if (r != l) {
                const Concluded right = build(organ.right, r, u"右"_s);
                const Concluded left = build(organ.left, l, u"左"_s);
                writeLine(right.text + left.text);
                rightUreter = right.ureterNormal;
                leftUreter = left.ureterNormal;
            } else {
                const Concluded both = build(organ.right, r, u"双"_s);
                writeLine(both.text);
                rightUreter = leftUreter = both.ureterNormal;
            }
        } else if (rightTicked) {
            if (r.isEmpty()) {
                addNormal(text(organ.rightAlone));
            } else {
                const Concluded right = build(organ.right, r, u"右"_s);
                writeLine(right.text);
                rightUreter = right.ureterNormal;
            }
        } else {
            if (l.isEmpty()) {
                addNormal(text(organ.leftAlone));
            } else {
                const Concluded left = build(organ.left, l, u"左"_s);
                writeLine(left.text);
                leftUreter = left.ureterNormal;
            }
        }

        if (rightUreter && leftUreter)
            addNormal(text(kBothUretersNormal));
        else if (rightUreter)
            addNormal(text(kRightUreterNormal));
        else if (leftUreter)
            addNormal(text(kLeftUreterNormal));
    }

    void uterus()
    {
        if (!ticked(Uterus))
            return;
        m_other = true;
        const QString &c = codes(Uterus);
        if (c.isEmpty()) {
            addNormal(text(kUterusName));
        } else if (c == text(kUterusPouchOnly)) {
            // Fluid in the pouch is no finding of the uterus itself: the organ still goes to the
            // normal list and only the flag records the fluid.
            addNormal(text(kUterusName));
            m_pouch = true;
        } else {
            const Concluded phrase = build(Uterus, c);
            writeLine(phrase.text);
            // Combined with the old value so that a phrase without fluid cannot clear the flag.
            m_pouch = m_pouch || phrase.pouch;
        }
    }

    // Only the first ticked stage counts. A normal stage gives its phrase
    // without counting as another finding.
    void pregnancy()
    {
        for (const PregnancyStage &stage : kPregnancyStages) {
            if (!ticked(stage.slot))
                continue;
            const QString &c = codes(stage.slot);
            if (c.isEmpty()) {
                setPregnancyPhrase(stage);
            } else if (stage.pouchOnly && c == text(stage.pouchOnly)) {
                setPregnancyPhrase(stage);
                m_pouch = true;
                // Needed although the stage is normal: without it assemble() would return the
                // pregnancy phrase alone and drop the pouch line.
                m_other = true;
            } else {
                const Concluded phrase = build(stage.slot, c);
                writeLine(phrase.text);
                m_pouch = m_pouch || phrase.pouch;
                m_other = true;
            }
            // Ends the search even for a normal stage, so the order of kPregnancyStages decides
            // which of several ticked stages is reported.
            return;
        }
    }

    void setPregnancyPhrase(const PregnancyStage &stage)
    {
        if (stage.kind == PregnancyPhrase::Early)
            m_early = text(stage.normalPhrase);
        else
            m_mid = text(stage.normalPhrase);
    }

    // The adnexa builder's bilateral flag turns the line into one about both
    // ovaries ("双附件").
    void adnexa()
    {
        // With this uterus code the adnexa are left out entirely, even if they are ticked;
        // ovulationSentence() applies the same condition.
        if (hasCode(codes(Uterus), kUterusAdnexaUnclear))
            return;
        const bool rightTicked = ticked(RightAdnexa);
        const bool leftTicked = ticked(LeftAdnexa);
        if (!rightTicked && !leftTicked)
            return;
        m_other = true;
        const QString &r = codes(RightAdnexa);
        const QString &l = codes(LeftAdnexa);
        const QString right = text(kRightAdnexa), left = text(kLeftAdnexa), both = text(kBothAdnexa);

        if (rightTicked && leftTicked) {
            if (r.isEmpty() && l.isEmpty()) {
                addNormal(text(kBothAdnexaNormal));
            } else if (l.isEmpty()) {
                const Concluded phrase = build(RightAdnexa, r);
                // A bilateral phrase speaks for both sides, so the left one must not be listed as
                // normal although its slot has no codes.
                if (phrase.bilateral) {
                    writeLine(both + phrase.text);
                } else {
                    writeLine(right + phrase.text);
                    addNormal(left);
                }
            } else if (r.isEmpty()) {
                const Concluded phrase = build(LeftAdnexa, l);
                if (phrase.bilateral) {
                    writeLine(both + phrase.text);
                } else {
                    writeLine(left + phrase.text);
                    addNormal(right);
                }
            } else if (r != l) {
                const Concluded rightPhrase = build(RightAdnexa, r);
                const Concluded leftPhrase = build(LeftAdnexa, l);
                if (leftPhrase.bilateral)
                    writeLine(both + leftPhrase.text);
                else
                    writeLine(right + rightPhrase.text + left + leftPhrase.text);
            } else {
                // Equal codes on both sides make the line bilateral by themselves; the flag is not
                // consulted.
                writeLine(both + build(RightAdnexa, r).text);
            }
        } else if (rightTicked) {
            if (r.isEmpty()) {
                addNormal(right);
            } else {
                const Concluded phrase = build(RightAdnexa, r);
                writeLine((phrase.bilateral ? both : right) + phrase.text);
            }
        } else {
            if (l.isEmpty()) {
                addNormal(left);
            } else {
                const Concluded phrase = build(LeftAdnexa, l);
                writeLine((phrase.bilateral ? both : left) + phrase.text);
            }
        }
    }

    void closingSentence()
    {
        m_tail = m_normals;
        if (!m_tail.isEmpty())
            m_tail += text(kNormalListEnd);
        // The first flag set may open the sentence and then uses its wording for an empty tail;
        // later flags see a filled tail and use the other one. With normal organs listed, even the
        // first flag takes the second wording.
        for (int flag = 0; flag < TailFlagCount; ++flag) {
            if (!m_tailFlags[flag])
                continue;
            const TailFlagPhrase &phrase = kTailFlagPhrases[flag];
            m_tail += text(m_tail.isEmpty() ? phrase.whenTailEmpty : phrase.whenTailNotEmpty);
        }
        // Closes the list before body surface and lower limbs are added, so their normal texts
        // stand behind it as sentences of their own.
        if (!m_tail.isEmpty())
            m_tail += text(kTailEnd);

        // These lines come after the tail has been built but still get the next numbers, because
        // they go to m_lines and not to m_tail.
        for (const EffusionLine &effusion : kEffusionLines) {
            if (ticked(effusion.slot)) {
                writeLine(text(effusion.line));
                m_other = true;
            }
        }

        if (ticked(BodySurface)) {
            m_other = true;
            const QString &c = codes(BodySurface);
            if (c.isEmpty()) {
                m_tail += text(kBodySurfaceNormal);
            } else {
                const Concluded phrase = build(BodySurface, c);
                // A builder that fails leaves no line and no normal sentence either.
                if (phrase.ok)
                    writeLine(phrase.text);
            }
        }

        lowerLimbs();
    }

    // Both sides always get their own phrase, even when identical.
    void lowerLimbs()
    {
        // Normal sides are added to m_tail directly, as the list of normal names has already been
        // closed. Two abnormal sides share one line but keep separate phrases.
        const PairedOrgan &organ = kLowerLimbs;
        const bool rightTicked = ticked(organ.right);
        const bool leftTicked = ticked(organ.left);
        if (!rightTicked && !leftTicked)
            return;
        m_other = true;
        const QString &r = codes(organ.right);
        const QString &l = codes(organ.left);
        const QString right = u"右"_s, left = u"左"_s;

        if (rightTicked && leftTicked) {
            if (r.isEmpty() && l.isEmpty()) {
                m_tail += text(organ.bothNormal);
            } else if (l.isEmpty()) {
                writeLine(build(organ.right, r, right).text);
                m_tail += text(organ.leftNormal);
            } else if (r.isEmpty()) {
                writeLine(build(organ.left, l, left).text);
                m_tail += text(organ.rightNormal);
            } else {
                writeLine(build(organ.right, r, right).text + build(organ.left, l, left).text);
            }
        } else if (rightTicked) {
            if (r.isEmpty())
                m_tail += text(organ.rightAlone);
            else
                writeLine(build(organ.right, r, right).text);
        } else {
            if (l.isEmpty())
                m_tail += text(organ.leftAlone);
            else
                writeLine(build(organ.left, l, left).text);
        }
    }

    // The closing part is the last numbered line when other lines exist, and
    // stands without a number when it is the only content.
    QString assemble() const
    {
        // Nothing was reported apart from a possible normal pregnancy, so no lines and no tail
        // exist. The phrase is returned alone, or an empty text if there is none.
        if (!m_other)
            return !m_mid.isEmpty() ? m_mid : m_early;

        QString closing;
        // The later-pregnancy phrase is followed by a heading that sets the mother's normal organs
        // apart; the early one runs straight into them.
        if (!m_mid.isEmpty())
            closing = m_mid + (m_tail.isEmpty() ? QString() : text(kMaternalHeading) + m_tail);
        else if (!m_early.isEmpty())
            closing = m_early + m_tail;
        else
            closing = m_tail;

        if (m_lineCount == 0)
            return closing;
        if (closing.isEmpty())
            return m_lines;
        // With two lines written the closing part becomes number 3. m_lineCount is not raised, as
        // this is the last step and the method is const.
        return m_lines + QString::number(m_lineCount + 1) + text(kLineSeparator) + closing;
    }

    const Selection &m_sel;
    const PhraseBuilders &m_builders;

    QString m_lines;
    int m_lineCount = 0;
    // Feeds m_tail once, at the start of closingSentence(); a name added after that would not
    // appear.
    QString m_normals;
    QString m_tail;
    // Indexed by the flag values in the organ table, which must stay below TailFlagCount. The
    // output follows the index, not the order in which organs raised the flags.
    bool m_tailFlags[TailFlagCount] = {};
    bool m_pouch = false;
    QString m_early;
    QString m_mid;
    // True once something other than a normal pregnancy has been reported, normal organs included.
    // A method that adds to the lines or the tail has to set it, or assemble() ignores its text.
    bool m_other = false;
};

} // namespace

// Independent of the numbered lines. It needs the ovulation tick and is held back when the uterus
// code says that the adnexa are unclear.
QString ovulationSentence(const Selection &selection)
{
    if (selection.ticked(Ovulation) && !hasCode(selection.slot(Uterus), conclusion::kUterusAdnexaUnclear))
        return QString::fromUtf8(conclusion::kOvulationSentence);
    return {};
}

QString composeConclusion(const Selection &selection, const PhraseBuilders &builders)
{
    // The ovulation sentence goes behind the assembled text without a number, and stands alone if
    // the rest is empty.
    return ConclusionRun(selection, builders).compose() + ovulationSentence(selection);
}

QString appendConclusion(const QString &boxText, const Selection &selection, const PhraseBuilders &builders)
{
    // Adds no separator and does not look for an earlier conclusion, so a second call appends the
    // text again.
    return boxText + composeConclusion(selection, builders);
}

} // namespace report
