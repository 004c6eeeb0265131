#pragma once
// The designed layout of the main window as data: every control with its
// object name, parent, kind, place and caption. The main window builds its
// widgets from this table, so a reader can check places against the design.
#include <vector>

namespace layout {

enum class Kind {
    Group,      // group box with a caption (QGroupBox)
    Shape,      // plain frame without caption (QFrame)
    Label,      // QLabel
    Edit,       // single-line edit box (QLineEdit)
    MultiEdit,  // multi-line report text box (QPlainTextEdit)
    Combo,      // QComboBox; `items` holds the designed items
    CheckBox,   // QCheckBox
    Radio,      // QRadioButton
    Button,     // QPushButton
    Canvas,     // drawing surface (QLabel showing a pixmap)
    PictureBox, // static picture (QLabel)
    DateBox,    // date-time box (QDateTimeEdit)
    Tree,       // QTreeWidget
    List,       // list view with icons (QListWidget)
    CheckList,  // check list box (QListWidget with check states)
    HtmlView,   // QTextBrowser
    TabControl, // QTabWidget (nested tab controls inside a page)
    Spinner,    // up-down arrows only (QSpinBox, values 0..2, wrapping)
};

struct Control {
    const char *name;    // object name
    const char *parent;  // "page0".."page5" for a page of 高级选择夹1, "window" for the main
                         // window's client area (outside the tab control), else the object
                         // name of a Group/Shape/PictureBox/TabControl page ("器官高级选择夹:0")
                         // or of a window of its own that a button opens (影像网络设置窗口)
    Kind kind;
    int x, y, w, h;      // in the parent's coordinates, pixels
    const char *caption; // caption or initial text; "" when none
    bool visible;        // designed visibility
    const char *items;   // Combo: designed items separated by '|'; TabControl: page captions; else ""
};

// In creation order: a parent always comes before its children.
const std::vector<Control> &mainWindowControls();

} // namespace layout
