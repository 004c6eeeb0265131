#pragma once
// Keeps every control that shows a stored list in step with the settings:
// the department boxes of the diagnosis, records and settings tabs, the
// examining-doctor boxes, and the referring doctors shown for a department.
// Whoever changes a list only tells the settings; the boxes follow here.
#include <QStringList>

class QComboBox;
class QWidget;
namespace settings {
class Settings;
}

// Makes `box` list `items`: names added at the end are appended; any other
// change lists them anew. The text shown (typed or chosen) stays.
void showListItems(QComboBox *box, const QStringList &items);

// Connects the settings' change notices to the boxes of `window`.
void followSettingsLists(settings::Settings &settings, QWidget *window);
