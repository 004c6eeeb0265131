/*
 * Finds organs in a conclusion line by plain substring search. entries() merges the organ captions
 * with the table of other forms, longest first, and organsNamedIn() lets each match claim its
 * characters, so that a shorter form inside it finds them taken. Organs are tracked by slot
 * number, 1 to 34, and turned into names at the end through organNames(), which therefore needs
 * the organ table to be in slot order.
 */
#include "ConclusionOrgans.h"

#include "OrganTable.h"

#include <QList>

#include <array>
#include <vector>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace stats {
namespace {

struct Form {
    const char16_t *text;
    QList<int> organSlots; // the organs it names
};

// Besides each organ's own caption (added from the organ table).
const Form kForms[] = {
    {u"肝", {1}},
    {u"胆", {2}},
    {u"胰", {3}},
    {u"脾", {4}},
    {u"右侧肾", {5}},
    {u"左侧肾", {6}},
    {u"双肾", {5, 6}},
    {u"双侧肾", {5, 6}},
    {u"心包", {12}},
    {u"二尖瓣", {12}},
    {u"三尖瓣", {12}},
    {u"主动脉瓣", {12}},
    {u"室间隔", {12}},
    {u"房间隔", {12}},
    {u"右卵巢", {14}},
    {u"右侧附件", {14}},
    {u"右侧卵巢", {14}},
    {u"左卵巢", {15}},
    {u"左侧附件", {15}},
    {u"左侧卵巢", {15}},
    {u"双附件", {14, 15}},
    {u"双侧附件", {14, 15}},
    {u"双侧卵巢", {14, 15}},
    {u"排卵", {16}},
    {u"卵泡", {16}},
    {u"右乳", {17}},
    {u"右侧乳", {17}},
    {u"左乳", {18}},
    {u"左侧乳", {18}},
    {u"双乳", {17, 18}},
    {u"双侧乳", {17, 18}},
    {u"中孕", {21}},
    {u"晚孕", {22}},
    {u"右侧睾丸", {25}},
    {u"左侧睾丸", {26}},
    {u"双侧睾丸", {25, 26}},
    {u"双眼", {27, 28}},
    {u"颈动脉", {29}},
    {u"颈静脉", {29}},
    {u"椎动脉", {29}},
    {u"右下肢", {30}},
    {u"左下肢", {31}},
    {u"双下肢", {30, 31}},
    {u"体表", {32}},
    {u"皮下", {32}},
    {u"胸水", {33}},
    {u"腹水", {34}},
};

struct Entry {
    QString text;
    QList<int> organSlots;
};

// Every form, longest first.
const QList<Entry> &entries()
{
    static const QList<Entry> all = [] {
        QList<Entry> list;
        for (const report::OrganEntry &organ : report::organTable())
            list.append({QString::fromUtf8(organ.label), {organ.slot}});
        for (const Form &form : kForms)
            list.append({QString::fromUtf16(form.text), form.organSlots});
        // organsNamedIn() relies on this order: a short form tried first would claim characters
        // that belong to a longer one. Forms of equal length keep their order, captions before the
        // table above.
        std::stable_sort(list.begin(), list.end(),
                         [](const Entry &a, const Entry &b) { return a.text.size() > b.text.size(); });
        return list;
    }();
    return all;
}

} // namespace

const QStringList &organNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const report::OrganEntry &organ : report::organTable())
            list.append(QString::fromUtf8(organ.label));
        return list;
    }();
    return names;
}

QStringList organsNamedIn(QStringView line)
{
    std::vector<bool> taken(size_t(line.size()), false);
    // Indexed by slot, with 0 unused. A slot above 34 needs a larger array here and a higher bound
    // in the loop that collects the names.
    std::array<bool, 35> named{};
    for (const Entry &entry : entries()) {
        qsizetype from = 0;
        while ((from = line.indexOf(entry.text, from)) >= 0) {
            const qsizetype end = from + entry.text.size();
            // One claimed character is enough to refuse a match. In "宫内早早孕", 早早孕 claims positions
            // 2 to 4, so 早孕, found at 3, is refused.
            const bool free = std::none_of(taken.begin() + from, taken.begin() + end, [](bool t) { return t; });
            if (free) {
                std::fill(taken.begin() + from, taken.begin() + end, true);
                for (int slot : entry.organSlots)
                    named[size_t(slot)] = true;
            }
            // The search moves on past a refused match too. It advances by the form's length, so
            // no form may be empty.
            from = end;
        }
    }
    QStringList organs;
    for (int slot = 1; slot <= 34; ++slot) {
        if (named[size_t(slot)])
            organs.append(organNames()[slot - 1]);
    }
    return organs;
}

} // namespace stats
