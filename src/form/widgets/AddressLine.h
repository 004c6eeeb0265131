#pragma once
// Puts an address title on the examination form's header row and moves the
// controls right of it to the places that title needs. Used at start-up and
// by the "地址标识右键" menu.
#include <QString>

class QWidget;

namespace form {

// `root` holds the header controls (found by object name). An empty
// `caption` keeps the title as it is; the places always follow the title
// shown afterwards.
void showAddressCaption(QWidget *root, const QString &caption);

} // namespace form
