/*
 * Turns a selection into the findings text in one pass of a short-lived Composer. Its steps run in
 * report order and add their sentences to a shared organ text, while the fetus has a text of its
 * own; two flags tell the last step which of them to write. Two more flags decide on the
 * colour-flow summary: organ steps say whether it applies, and a counted flow statement rules it
 * out. Both must be settled before the summary step, so moving a step can change more than the
 * order of the sentences.
 */
#include "FindingsComposer.h"

#include "Describers.h"
#include "NormalSentences.h"

namespace report {
namespace {

QString word(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Good for one run() only: the flags are raised but never reset, so a second run would start from
// the first one's flags and text.
class Composer {
public:
    Composer(const Selection &selection, ReportType type) : sel(selection), type(type) {}

    QString run()
    {
        fetalPart();
        // Has to be the first step that writes organText, because it assigns the text instead of
        // appending. An organ moved ahead of it would lose its sentence whenever the heart is
        // ticked. fetalPart() may come earlier, as it writes only fetalText.
        heart();
        neckVessels();
        eyes();
        plainOrgan(Thyroid, Normal::Thyroid);
        breasts();
        plainOrgan(Stomach, Normal::Stomach);
        plainOrgan(Liver, Normal::Liver);
        plainOrgan(Gallbladder, Normal::Gallbladder);
        showableOrgan(Pancreas, Normal::Pancreas, notShown::kPancreas);
        plainOrgan(Spleen, Normal::Spleen);
        kidneys();
        showableOrgan(Bladder, Normal::Bladder, notShown::kBladder);
        plainOrgan(Prostate, Normal::Prostate);
        plainOrgan(SeminalVesicles, Normal::SeminalVesicles);
        testes();
        appendix();
        plainOrgan(Bowel, Normal::Bowel);
        uterusAndEarlyPregnancy();
        adnexaAndOvulation();
        // The steps below this one have no say in the summary, and their sentences stand after it.
        flowSummaryIfDue();
        effusions();
        bodySurface();
        lowerLimbs();
        return output();
    }

private:
    // Held by reference, so the selection must outlive the Composer; composeFindings() uses it
    // within a single expression.
    const Selection &sel;
    const ReportType type;

    QString fetalText;
    bool fetalPresent = false;
    QString organText;
    // output() goes by this flag, not by whether organText is empty.
    bool organPresent = false;
    // Left alone by the fetal part, heart, neck vessels, appendix, ovulation, effusions, body
    // surface and lower limbs; a report of just these gets no summary.
    bool summaryApplies = false;
    // One flag for the whole report: a single counted flow statement withholds the summary for all
    // organs.
    bool flowWritten = false;

    bool ticked(Organ organ) const { return sel.ticked(organ); }
    // Looks at the slot alone, so an unticked organ with codes in its slot also counts as
    // abnormal. Callers therefore test ticked() as well.
    bool abnormal(Organ organ) const { return !sel.slot(organ).isEmpty(); }
    QString normal(Normal which) const { return normalText(which, type); }
    void append(const QString &text) { organText += text; }

    // The side word reaches only kidneys, testes, eyes and lower limbs; for other organs it is
    // dropped. This method leaves flowWritten alone, so steps whose flow flag must not count
    // towards the summary call it directly.
    Described describe(Organ organ, const QString &side = {}) const
    {
        const QString &slot = sel.slot(organ);
        switch (organ) {
        case Stomach: return describeStomach(slot, type);
        case Liver: return describeLiver(slot, type);
        case Gallbladder: return describeGallbladder(slot, type);
        case Pancreas: return describePancreas(slot, type);
        case Spleen: return describeSpleen(slot, type);
        case Appendix: return describeAppendix(slot, type);
        case Bowel: return describeBowel(slot, type);
        case RightKidney:
        case LeftKidney: return describeKidney(slot, side, type);
        case Bladder: return describeBladder(slot, type);
        case Prostate: return describeProstate(slot, type);
        case SeminalVesicles: return describeSeminalVesicles(slot, type);
        case RightTestis:
        case LeftTestis: return describeTestis(slot, side, type);
        case Heart: return describeHeart(slot, type);
        case NeckVessels: return describeNeckVessels(slot, type);
        case RightEye:
        case LeftEye: return describeEye(slot, side, type);
        case Thyroid: return describeThyroid(slot, type);
        case RightBreast:
        case LeftBreast: return describeBreast(slot, type);
        case Uterus: return describeUterus(slot, type);
        case VeryEarlyPregnancy: return describeVeryEarlyPregnancy(slot, type);
        case EarlyPregnancy: return describeEarlyPregnancy(slot, type);
        case EarlyMidPregnancy: return describeEarlyMidPregnancy(slot, type);
        case MidLatePregnancy: return describeMidLatePregnancy(slot, type);
        case RightAdnexa:
        case LeftAdnexa: return describeAdnexa(slot, type);
        case BodySurface: return describeBodySurface(slot, type);
        case RightLowerLimb:
        case LeftLowerLimb: return describeLowerLimb(slot, side, type);
        // Ovulation and the effusions, for example, have no describer; their steps write a fixed
        // sentence without coming here.
        default: return {};
        }
    }

    // A describer whose flow flag counts as a flow statement.
    Described describeWithFlow(Organ organ, const QString &side = {})
    {
        const Described d = describe(organ, side);
        // Only ever raised: an organ without a flow statement must not cancel that of an earlier
        // one.
        if (d.flow)
            flowWritten = true;
        return d;
    }

    QString described(Organ organ, const QString &side = {})
    {
        return describeWithFlow(organ, side).text;
    }

    QString textOf(Organ organ, const QString &side, Normal which)
    {
        // The describer runs only for an abnormal organ. Where a normal sentence counts as a flow
        // statement (heart, neck vessels, eyes), the step has to raise flowWritten itself.
        return abnormal(organ) ? described(organ, side) : normal(which);
    }

    // The common case: a ticked organ makes the summary apply and writes its
    // describer's text or its normal sentence.
    void plainOrgan(Organ organ, Normal which)
    {
        if (!ticked(organ))
            return;
        organPresent = true;
        summaryApplies = true;
        append(textOf(organ, {}, which));
    }

    // The describers' flow flags are not used for the fetal part.
    void fetalPart()
    {
        // The early-mid stage wins if both are ticked. It leaves flowWritten alone, so a normal
        // liver beside it can still bring in the summary.
        if (ticked(EarlyMidPregnancy)) {
            fetalPresent = true;
            fetalText = abnormal(EarlyMidPregnancy) ? describe(EarlyMidPregnancy).text
                                                    : normal(Normal::EarlyMidFetus);
        } else if (ticked(MidLatePregnancy)) {
            fetalPresent = true;
            fetalText = abnormal(MidLatePregnancy) ? describe(MidLatePregnancy).text
                                                   : normal(Normal::MidLateFetus);
            // Raised for a normal and an abnormal fetus alike, which keeps the summary out of the
            // maternal part.
            flowWritten = true;
        }
    }

    void heart()
    {
        if (!ticked(Heart))
            return;
        organPresent = true;
        if (!abnormal(Heart)) {
            organText = normal(Normal::Heart);
            flowWritten = true;
        } else {
            // Here flow counts only if the describer reports it. The gap follows an abnormal
            // heart's text even when no other organ comes after.
            organText = described(Heart) + word(words::kHeartGap);
        }
    }

    void neckVessels()
    {
        if (!ticked(NeckVessels))
            return;
        organPresent = true;
        if (!abnormal(NeckVessels)) {
            append(normal(Normal::NeckVessels));
            flowWritten = true;
        } else {
            append(described(NeckVessels));
        }
    }

    // A normal eye sentence carries the eye flow ending.
    void eyes()
    {
        const bool right = ticked(RightEye), left = ticked(LeftEye);
        if (!right && !left)
            return;
        organPresent = true;
        summaryApplies = true;
        if (right && left) {
            if (!abnormal(RightEye) && !abnormal(LeftEye)) {
                append(normal(Normal::BothEyes));
                flowWritten = true;
            } else if (abnormal(RightEye) && !abnormal(LeftEye)) {
                append(described(RightEye, word(words::kRight)));
                append(normal(Normal::LeftEyeBesideRight));
                flowWritten = true;
            } else if (!abnormal(RightEye) && abnormal(LeftEye)) {
                append(normal(Normal::RightEyeBesideLeft));
                append(described(LeftEye, word(words::kLeft)));
                flowWritten = true;
            } else {
                // No normal sentence is written in this case, so flow counts only if one of the
                // two describers reports it.
                append(described(RightEye, word(words::kRight)));
                append(described(LeftEye, word(words::kLeft)));
            }
            return;
        }
        // Exactly one eye is ticked from here on, so testing the left one settles the side.
        const Organ eye = left ? LeftEye : RightEye;
        if (abnormal(eye)) {
            append(described(eye, word(left ? words::kLeft : words::kRight)));
        } else {
            append(normal(left ? Normal::LeftEyeAlone : Normal::RightEyeAlone));
            flowWritten = true;
        }
    }

    // The breast describer takes no side word: the composer writes "右侧" or
    // "左侧" in front of an abnormal breast's text.
    void breasts()
    {
        const bool right = ticked(RightBreast), left = ticked(LeftBreast);
        if (!right && !left)
            return;
        organPresent = true;
        summaryApplies = true;
        const QString rightSide = word(words::kRightSide), leftSide = word(words::kLeftSide);
        if (right && left) {
            if (!abnormal(RightBreast) && !abnormal(LeftBreast)) {
                append(normal(Normal::BothBreasts));
                return;
            }
            // The wording of a normal breast depends on its neighbour: right slot "a" with an
            // empty left slot gives "右侧", the describer's text and then the left sentence meant to
            // stand beside a right one.
            append(abnormal(RightBreast) ? rightSide + described(RightBreast)
                                         : normal(Normal::RightBreastBesideLeft));
            append(abnormal(LeftBreast) ? leftSide + described(LeftBreast)
                                        : normal(Normal::LeftBreastBesideRight));
        } else if (right) {
            append(abnormal(RightBreast) ? rightSide + described(RightBreast)
                                         : normal(Normal::RightBreastAlone));
        } else {
            append(abnormal(LeftBreast) ? leftSide + described(LeftBreast)
                                        : normal(Normal::LeftBreastAlone));
        }
    }

    // Pancreas and bladder: the summary applies unless the organ could not be shown.
    void showableOrgan(Organ slot, Normal normalText, const char *notShownText)
    {
        if (!ticked(slot))
            return;
        organPresent = true;
        if (!abnormal(slot)) {
            // Inside this method normalText is the parameter and hides the function of that name,
            // so the sentence is fetched through normal().
            append(normal(normalText));
            summaryApplies = true;
            return;
        }
        const QString text = described(slot);
        append(text);
        // The whole text is compared, so only the bare not-shown sentence withholds the flag. It
        // is not lowered either: a bladder that could not be shown leaves the summary applicable
        // if a liver was ticked.
        if (text != word(notShownText))
            summaryApplies = true;
    }

    void kidneys()
    {
        const bool right = ticked(RightKidney), left = ticked(LeftKidney);
        if (!right && !left)
            return;
        organPresent = true;
        summaryApplies = true;
        // Unlike the testes, two kidneys with the same diseases are not merged: "a" in both slots
        // calls the describer twice, first with "右", then with "左".
        if (right && left && !abnormal(RightKidney) && !abnormal(LeftKidney)) {
            append(normal(Normal::BothKidneys));
            return;
        }
        // Otherwise each ticked kidney in turn, right first.
        if (right)
            append(textOf(RightKidney, word(words::kRight), Normal::RightKidney));
        if (left)
            append(textOf(LeftKidney, word(words::kLeft), Normal::LeftKidney));
    }

    void testes()
    {
        const bool right = ticked(RightTestis), left = ticked(LeftTestis);
        if (!right && !left)
            return;
        organPresent = true;
        summaryApplies = true;
        if (right && left) {
            if (!abnormal(RightTestis) && !abnormal(LeftTestis)) {
                append(normal(Normal::BothTestes));
                return;
            }
            // The same diseases on both sides make one sentence for both.
            if (abnormal(RightTestis) && sel.slot(RightTestis) == sel.slot(LeftTestis)) {
                // Equal slots make one abnormal() test enough for both sides. Slots "ab" and "ab"
                // give one sentence with "双"; "ab" and "a" fall through to one sentence per side.
                append(described(RightTestis, word(words::kBoth)));
                return;
            }
        }
        if (right)
            append(textOf(RightTestis, word(words::kRight), Normal::RightTestis));
        if (left)
            append(textOf(LeftTestis, word(words::kLeft), Normal::LeftTestis));
    }

    // The appendix does not make the summary apply.
    void appendix()
    {
        if (!ticked(Appendix))
            return;
        organPresent = true;
        append(textOf(Appendix, {}, Normal::Appendix));
    }

    void uterusAndEarlyPregnancy()
    {
        plainOrgan(Uterus, Normal::Uterus);
        // plainOrgan() tests the tick again; the test here lets the very early stage shut out the
        // early one, so at most one of them is written.
        if (ticked(VeryEarlyPregnancy))
            plainOrgan(VeryEarlyPregnancy, Normal::VeryEarlyPregnancy);
        else if (ticked(EarlyPregnancy))
            plainOrgan(EarlyPregnancy, Normal::EarlyPregnancy);
    }

    // Skipped altogether when the uterus slot says uterus and adnexa could not
    // be made out (code "w"). The adnexa describer takes no side word and
    // tells when its text already describes both ovaries.
    void adnexaAndOvulation()
    {
        // Read from the slot whether or not the uterus is ticked. The return skips ovulation too.
        if (sel.slot(Uterus).contains(QLatin1Char('w')))
            return;
        const bool right = ticked(RightAdnexa), left = ticked(LeftAdnexa);
        if (right || left) {
            organPresent = true;
            summaryApplies = true;
            adnexa(right, left);
        }
        if (ticked(Ovulation)) {
            append(normal(Normal::Ovulation));
            organPresent = true;
        }
    }

    void adnexa(bool right, bool left)
    {
        const QString rightWord = word(words::kRight), leftWord = word(words::kLeft);
        if (!(right && left)) {
            const Organ side = right ? RightAdnexa : LeftAdnexa;
            append(abnormal(side) ? describeWithFlow(side).text
                                  : normal(right ? Normal::RightAdnexa : Normal::LeftAdnexa));
            return;
        }
        if (!abnormal(RightAdnexa) && !abnormal(LeftAdnexa)) {
            append(normal(Normal::BothAdnexa));
        } else if (abnormal(RightAdnexa) && !abnormal(LeftAdnexa)) {
            const Described r = describeWithFlow(RightAdnexa);
            // A text for both ovaries names them itself, so neither a side word nor the other
            // side's normal sentence may join it. Right slot "c" gives the sentence beginning
            // "双侧卵巢增大" alone; right slot "a" gives "右", "附件区探及…" and the normal left sentence.
            append(r.bothOvaries ? r.text : rightWord + r.text + normal(Normal::LeftAdnexa));
        } else if (!abnormal(RightAdnexa) && abnormal(LeftAdnexa)) {
            const Described l = describeWithFlow(LeftAdnexa);
            append(l.bothOvaries ? l.text : normal(Normal::RightAdnexa) + leftWord + l.text);
        } else {
            // Only the left result's both-ovaries flag counts here.
            const Described r = describeWithFlow(RightAdnexa);
            const Described l = describeWithFlow(LeftAdnexa);
            // With "c" in both slots the sentence for both ovaries is thus written once, without a
            // side word.
            append(l.bothOvaries ? l.text : rightWord + r.text + leftWord + l.text);
        }
    }

    void flowSummaryIfDue()
    {
        // A normal liver alone gets the summary. Add a normal heart and flowWritten is true as
        // well, so it is left out.
        if (summaryApplies && !flowWritten)
            append(flowSummary(type));
    }

    void effusions()
    {
        // The tick alone decides here; the slots of the effusions are not read.
        if (ticked(PleuralEffusion)) {
            append(normal(Normal::PleuralEffusion));
            organPresent = true;
        }
        if (ticked(Ascites)) {
            append(normal(Normal::Ascites));
            organPresent = true;
        }
    }

    // The describer's flow flag is not used here.
    void bodySurface()
    {
        if (!ticked(BodySurface))
            return;
        organPresent = true;
        append(abnormal(BodySurface) ? describe(BodySurface).text : normal(Normal::BodySurface));
    }

    // A lower-limb text starts on a new line after other findings. An abnormal
    // limb beside a normal one is written only when its describer wrote a text
    // with a flow statement.
    void lowerLimbs()
    {
        const bool right = ticked(RightLowerLimb), left = ticked(LeftLowerLimb);
        if (!right && !left)
            return;
        organPresent = true;
        // Only organText is looked at, so beside a fetus the limbs follow the mother heading
        // without a line break when no other organ was written.
        const QString lead = organText.isEmpty() ? QString() : word(words::kLineBreak);
        const QString lineBreak = word(words::kLineBreak);
        // An unticked limb keeps an empty result, whatever its slot holds. The flow flags of r and
        // l decide below whether a text is written; they do not reach flowWritten.
        const Described r = abnormal(RightLowerLimb) && right
                                ? describe(RightLowerLimb, word(words::kRight)) : Described{};
        const Described l = abnormal(LeftLowerLimb) && left
                                ? describe(LeftLowerLimb, word(words::kLeft)) : Described{};
        const QString rightTemplate = lowerLimbTemplate(word(words::kRightSide));
        const QString leftTemplate = lowerLimbTemplate(word(words::kLeftSide));

        if (right && !left) {
            if (!abnormal(RightLowerLimb))
                append(lead + rightTemplate);
            else if (r.flow)
                append(lead + r.text);
        } else if (left && !right) {
            if (!abnormal(LeftLowerLimb))
                append(lead + leftTemplate);
            else if (l.flow)
                append(lead + l.text);
        } else if (!abnormal(RightLowerLimb) && !abnormal(LeftLowerLimb)) {
            // Both limbs are ticked from here on, as the cases with one or none have been dealt
            // with above.
            append(lead + lowerLimbTemplate(word(words::kBothSides)));
        } else if (abnormal(RightLowerLimb) && !abnormal(LeftLowerLimb)) {
            if (r.flow)
                append(lead + r.text + lineBreak + leftTemplate);
        } else if (!abnormal(RightLowerLimb) && abnormal(LeftLowerLimb)) {
            if (l.flow)
                append(lead + rightTemplate + lineBreak + l.text);
        } else {
            // With both limbs abnormal the flow flags are not consulted.
            append(lead + r.text + lineBreak + l.text);
        }
    }

    QString output() const
    {
        // Headings appear only when there are two parts to tell apart. A fetus with a normal liver
        // gets both headings; either one alone is returned bare.
        if (fetalPresent && organPresent)
            return word(words::kFetusHeading) + fetalText + word(words::kMotherHeading) + organText;
        if (organPresent)
            return organText;
        if (fetalPresent)
            return fetalText;
        return {};
    }
};

} // namespace

QString composeFindings(const Selection &selection, ReportType type)
{
    // Each call makes a new Composer, so no text or flag carries over from an earlier report.
    return Composer(selection, type).run();
}

QString appendFindings(const QString &old, const Selection &selection, ReportType type)
{
    // The old text plays no part in composing: if only limbs are ticked, their text follows it
    // without a line break. Feeding the result back in adds the same findings again.
    return old + composeFindings(selection, type);
}

} // namespace report
