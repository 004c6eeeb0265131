/*
 * Sets the title label's text, then places the header controls to suit its length. Controls are
 * looked up by object name on each call, and a missing one is skipped.
 */
#include "AddressLine.h"

#include "ControlLookup.h"

#include "AddressKinds.h"

#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace form {

namespace {

// A negative width keeps the control's width.
void place(QWidget *root, const char *name, int left, int width = -1)
{
    auto *w = ui::find<QWidget>(root, QString::fromUtf8(name));
    // Only the horizontal place changes; top and height are kept.
    if (w)
        w->setGeometry(left, w->y(), width < 0 ? w->width() : width, w->height());
}

} // namespace

void showAddressCaption(QWidget *root, const QString &caption)
{
    auto *label = ui::find<QLabel>(root, u"地址标签"_s);
    if (!label)
        return;
    if (!caption.isEmpty())
        label->setText(caption);
    // Measured from the label, not from `caption`, so an empty caption still yields the places for
    // the title on show. 住院号 is not 4 bytes long, so the label becomes 36 wide and the address box
    // starts at 292.
    const AddressLineLayout places = addressLineLayout(label->text());
    place(root, "地址标签", label->x(), places.labelWidth);
    place(root, "地址编辑框", places.editLeft);
    place(root, "科室标签", places.departmentLabelLeft);
    place(root, "送检科室组合框", places.departmentLeft, places.departmentWidth);
}

} // namespace form
