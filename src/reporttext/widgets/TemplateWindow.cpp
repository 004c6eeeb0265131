/*
 * Lets the user browse, edit, arrange and apply report templates kept in a TemplateStore. The
 * tree, the combo boxes and the text boxes are views of that store: a change goes to the store
 * first, and only when it reports done are the tree, m_organs and the two pages brought in line.
 * Each page remembers the organ and disease it last loaded, apart from what its combo boxes show,
 * so typed names can be told from loaded ones. m_loading mutes the tree's signals while items are
 * rebuilt or deleted. Confirming appends the use page's texts to the report boxes and leaves the
 * store alone.
 */
#include "TemplateWindow.h"

#include "MeasurementKeys.h"
#include "ReportBoxes.h"
#include "ReportBoxText.h"

#include <QAbstractItemDelegate>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabWidget>
#include <QTextCursor>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace report {

namespace {

constexpr int kClientWidth = 961;
constexpr int kClientHeight = 343;
constexpr int kEditPage = 0;
constexpr int kUsePage = 1;
// The image values are even because setImage halves them to index m_icons: 0 gives the closed
// folder, 2 the open one, 4 the file. They also mark the kind of an item, since isTemplate takes 4
// and above as a template.
constexpr int kOrganClosed = 0;
constexpr int kOrganOpen = 2;
constexpr int kTemplateImage = 4;
constexpr int kMenuRow = 30;

// Runs parallel to kFontSizes: the menu pairs name and size by index, so a change of order or
// length must be made in both arrays.
constexpr std::array<const char *, 5> kMenuSizeNames{"小五9磅", "默认10磅", "五号11磅", "小四12磅", "四号14磅"};

const QString kEditHint = u"<编辑模板>页面既可以添加新的个人模板，也可修改原有个人模板，编辑完点击保存。"_s;
const QString kUseHint = u"修改<调用模板>页面的文字不影响原模板，点击确认加到超声所见及超声提示中。"_s;

QString trimEnd(const QString &text)
{
    qsizetype end = text.size();
    // Everything up to U+0020 is cut at the end, so tabs and line breaks go as well as blanks,
    // while the full-width space U+3000 stays. A text of blanks alone becomes empty.
    while (end > 0 && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.left(end);
}

bool isTemplate(const QTreeWidgetItem *item)
{
    return item && item->data(0, TemplateWindow::kImageRole).toInt() >= kTemplateImage;
}

// The box's items without a current one; an editable box shows no text.
void showNoItem(QComboBox *box)
{
    box->setCurrentIndex(-1);
    if (box->isEditable())
        box->setEditText(QString());
}

void fillCombo(QComboBox *box, const QStringList &items, const QString &current)
{
    // Adding items to an empty combo box makes the first one current, so the wanted state has to
    // be set afterwards: the item equal to `current`, or none when it is empty or not in the list.
    box->clear();
    box->addItems(items);
    const int at = current.isEmpty() ? -1 : box->findText(current);
    if (at < 0)
        showNoItem(box);
    else
        box->setCurrentIndex(at);
}

QLabel *label(const QString &name, const QString &text, QWidget *parent, const QRect &place)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(place);
    return l;
}

} // namespace

// The order of the build steps matters: the menus need the text boxes of the pages, and the hints
// and the font size go through m_boxes, which buildMenus fills. The tree comes last, when the
// controls that show its contents exist.
TemplateWindow::TemplateWindow(const QString &storePath, TemplateWindowHooks hooks, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_store(storePath)
    , m_hooks(std::move(hooks))
{
    setObjectName(u"个人模板"_s);
    setWindowTitle(u"个人模板"_s);
    // Closing destroys the object, so whoever keeps a pointer to the window needs a guarded one,
    // as TemplateButton has.
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    m_icons = {style()->standardIcon(QStyle::SP_DirClosedIcon), style()->standardIcon(QStyle::SP_DirOpenIcon),
               style()->standardIcon(QStyle::SP_FileIcon)};
    buildControls();
    buildMenus();
    buildHints();
    new MeasurementKeys({{m_edit.findings, u"描述"_s}, {m_edit.conclusion, u"结论"_s}, {m_use.findings, u"描述"_s},
                         {m_use.conclusion, u"结论"_s}},
                        [hint = QPointer<QLabel>(m_hint)](const QString &text) {
                            if (hint)
                                hint->setText(text);
                        },
                        this);

    setFixedSize(kClientWidth, kClientHeight);
    // Only the height is set, to the top of the usable screen area; x stays as it was.
    if (const QScreen *screen = parent ? parent->screen() : QApplication::primaryScreen())
        move(x(), screen->availableGeometry().top());

    if (m_hooks.fontSize)
        setEditFontSize(m_hooks.fontSize());
    buildTree();
    for (Page *page : {&m_edit, &m_use}) {
        fillCombo(page->organ, m_organs, {});
        page->disease->clear();
        showNoItem(page->disease);
    }
    m_tabs->setCurrentIndex(kUsePage);
    m_use.findings->setFocus();
}

void TemplateWindow::buildControls()
{
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(u"模板树"_s);
    m_tree->setGeometry(8, 8, 220, 304);
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->installEventFilter(this);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"个人模板高级选择夹"_s);
    m_tabs->setGeometry(236, 6, 717, 306);
    m_tabs->addTab(buildPage(m_edit, true), u"编辑模板"_s);
    m_tabs->addTab(buildPage(m_use, false), u"调用模板"_s);

    m_hint = new QLabel(this);
    m_hint->setObjectName(u"个人模板提示透明标签"_s);
    m_hint->setGeometry(8, 318, 945, 20);
    // Moves over the hint line pass through to the window instead of ending at the label.
    m_hint->setAttribute(Qt::WA_TransparentForMouseEvents);

    connect(m_tree, &QTreeWidget::currentItemChanged, this, [this] {
        if (!m_loading)
            showCurrentItem();
    });
    // Expanding and collapsing swap the folder image of organs only. A template carries the value
    // 4, which neither handler matches, so its icon and its kind stay as they are.
    connect(m_tree, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        if (!m_loading && item->data(0, kImageRole).toInt() == kOrganClosed)
            setImage(item, kOrganOpen);
    });
    connect(m_tree, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *item) {
        if (!m_loading && item->data(0, kImageRole).toInt() == kOrganOpen)
            setImage(item, kOrganClosed);
    });
    connect(m_tree, &QWidget::customContextMenuRequested, this, &TemplateWindow::popUpTreeMenu);
    // The delegate closes its editor both after Enter and after Escape, so renameEnded runs in
    // either case. After Escape nothing was committed and the item still has its old text.
    connect(m_tree->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, &TemplateWindow::renameEnded);
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        (index == kUsePage ? m_use : m_edit).findings->setFocus();
    });

    for (Page *page : {&m_edit, &m_use}) {
        // activated comes only from a choice by the user, not from setCurrentIndex, so the code
        // can fill and set these boxes without setting off organChosen or diseaseChosen.
        connect(page->organ, &QComboBox::activated, this,
                [this, page](int index) { organChosen(*page, page->organ->itemText(index)); });
        connect(page->disease, &QComboBox::activated, this,
                [this, page](int index) { diseaseChosen(*page, page->disease->itemText(index)); });
    }
}

// Builds one tab and stores its controls in `page`. The object names differ between the two pages
// because buildHints looks the controls up by them. The returned widget has no parent yet; addTab
// takes it over.
QWidget *TemplateWindow::buildPage(Page &page, bool editing)
{
    struct Names {
        const char *organLabel, *organ, *diseaseLabel, *disease, *restore, *act, *findingsLabel, *findings,
            *conclusionLabel, *conclusion;
    };
    static constexpr Names kEdit{"编辑器官标签", "编辑器官组合框", "编辑疾病标签", "编辑疾病组合框", "编辑复原按钮",
                                 "编辑保存按钮", "编辑描述标签", "编辑描述编辑框", "编辑结论标签", "编辑结论编辑框"};
    static constexpr Names kUse{"调用器官标签", "调用器官组合框", "调用疾病标签", "调用疾病组合框", "调用复原按钮",
                                "调用确认按钮", "调用描述标签", "调用描述编辑框", "调用结论标签", "调用结论编辑框"};
    const Names &n = editing ? kEdit : kUse;
    auto name = [](const char *utf8) { return QString::fromUtf8(utf8); };

    auto *w = new QWidget;
    w->setMouseTracking(true);
    page.editing = editing;
    label(name(n.organLabel), u"器官名称"_s, w, {10, 10, 56, 22});
    page.organ = new QComboBox(w);
    page.organ->setObjectName(name(n.organ));
    page.organ->setGeometry(68, 10, 200, 22);
    page.organ->setEditable(editing);
    label(name(n.diseaseLabel), u"疾病名称"_s, w, {288, 10, 56, 22});
    page.disease = new QComboBox(w);
    page.disease->setObjectName(name(n.disease));
    page.disease->setGeometry(346, 10, 200, 22);
    page.disease->setEditable(editing);
    // With the default policy, Enter in an editable box would add the typed text to its list. The
    // lists hold stored names only, and a new name gets in through save and refillCombos.
    for (QComboBox *box : {page.organ, page.disease})
        box->setInsertPolicy(QComboBox::NoInsert);

    auto *restore = new QPushButton(u"复原"_s, w);
    restore->setObjectName(name(n.restore));
    restore->setGeometry(562, 8, 64, 26);
    // The reference stays valid because `page` is m_edit or m_use, members of the window that owns
    // the button.
    connect(restore, &QPushButton::clicked, this, [this, &page] { this->restore(page); });
    auto *act = new QPushButton(editing ? u"保存"_s : u"确认"_s, w);
    act->setObjectName(name(n.act));
    act->setGeometry(634, 8, 64, 26);
    if (editing)
        connect(act, &QPushButton::clicked, this, &TemplateWindow::save);
    else
        connect(act, &QPushButton::clicked, this, &TemplateWindow::confirm);

    label(name(n.findingsLabel), u"描述"_s, w, {10, 44, 40, 22});
    page.findings = new QPlainTextEdit(w);
    page.findings->setObjectName(name(n.findings));
    page.findings->setGeometry(54, 42, 644, 140);
    label(name(n.conclusionLabel), u"结论"_s, w, {10, 190, 40, 22});
    page.conclusion = new QPlainTextEdit(w);
    page.conclusion->setObjectName(name(n.conclusion));
    page.conclusion->setGeometry(54, 188, 644, 86);
    return w;
}

void TemplateWindow::buildMenus()
{
    m_treeMenu = new QMenu(this);
    m_treeMenu->setObjectName(u"树形框右键"_s);
    auto entry = [this](const QString &text, auto slot) {
        QAction *a = m_treeMenu->addAction(text);
        a->setObjectName(text);
        connect(a, &QAction::triggered, this, slot);
    };
    entry(u"重命名"_s, [this] { renameCurrent(); });
    m_treeMenu->addSeparator();
    entry(u"平移此项"_s, [this] { pickCurrent(); });
    entry(u"移动到此项前"_s, [this] { moveToCurrent(false); });
    entry(u"移动到此项后"_s, [this] { moveToCurrent(true); });
    m_treeMenu->addSeparator();
    entry(u"删除此项"_s, [this] { deleteCurrent(); });

    m_editMenu = new QMenu(this);
    m_editMenu->setObjectName(u"输入右键"_s);
    QMenu *sizes = m_editMenu->addMenu(u"字体大小"_s);
    sizes->setObjectName(u"字体大小"_s);
    for (std::size_t i = 0; i < kFontSizes.size(); ++i) {
        QAction *a = sizes->addAction(QString::fromUtf8(kMenuSizeNames[i]));
        connect(a, &QAction::triggered, this, [this, points = kFontSizes[i]] {
            setEditFontSize(points);
            if (m_hooks.setFontSize)
                m_hooks.setFontSize(points);
        });
    }
    // m_boxes and m_clearActions share their index: action i clears box i, and popUpEditMenu
    // relies on this to pick the entry to show.
    m_boxes = {m_edit.findings, m_edit.conclusion, m_use.findings, m_use.conclusion};
    for (std::size_t i = 0; i < m_boxes.size(); ++i) {
        QPlainTextEdit *box = m_boxes[i];
        QAction *clear = m_editMenu->addAction(u"清空"_s);
        clear->setObjectName(u"清空"_s + box->objectName());
        // Four entries carry the same caption, one for each box; they stay hidden until
        // popUpEditMenu shows the one that fits.
        clear->setVisible(false);
        connect(clear, &QAction::triggered, box, &QPlainTextEdit::clear);
        m_clearActions[i] = clear;
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        // A scroll area reports this position in viewport coordinates, hence the mapping through
        // the viewport and not through the box.
        connect(box, &QWidget::customContextMenuRequested, this,
                [this, box](const QPoint &pos) { popUpEditMenu(box, box->viewport()->mapToGlobal(pos)); });
    }
}

void TemplateWindow::buildHints()
{
    const QString treeHint = u"个人模板树用于选择器官或疾病，鼠标右击某项可对其进行特定操作。"_s;
    const QString restoreHint = u"恢复为当前器官当前疾病原来的模板内容"_s;
    const std::pair<const char *, QString> rows[] = {
        {"编辑描述标签", kEditHint},
        {"编辑描述编辑框", kEditHint},
        {"编辑结论标签", kEditHint},
        {"编辑结论编辑框", kEditHint},
        {"调用描述标签", kUseHint},
        {"调用描述编辑框", kUseHint},
        {"调用结论标签", kUseHint},
        {"调用结论编辑框", kUseHint},
        {"编辑器官标签", u"输入新的器官名或选择原有器官；只想改器官名请到个人模板树中重命名。"_s},
        {"编辑器官组合框", u"输入新的器官名或选择原有器官；只想改器官名请到个人模板树中重命名。"_s},
        {"编辑疾病标签", u"输入新的疾病名或选择原有疾病；只想改疾病名请到个人模板树中重命名。"_s},
        {"编辑疾病组合框", u"输入新的疾病名或选择原有疾病；只想改疾病名请到个人模板树中重命名。"_s},
        {"调用器官组合框", u"选择已录入器官"_s},
        {"调用疾病标签", u"选择当前器官已录入的疾病"_s},
        {"调用疾病组合框", u"选择当前器官已录入的疾病"_s},
        {"模板树", treeHint},
        {"编辑保存按钮", u"保存当前模板内容"_s},
        {"编辑复原按钮", restoreHint},
        {"调用复原按钮", restoreHint},
        {"调用确认按钮", u"点击确认把当前内容加到超声所见及超声提示中"_s},
    };
    // m_hints is keyed by the very object that receives the moves, so a compound control needs an
    // entry for each inner widget that takes the mouse, all with the same text.
    auto watch = [this](QWidget *w, const QString &hint) {
        m_hints.insert(w, hint);
        w->setMouseTracking(true);
        w->installEventFilter(this);
    };
    for (const auto &[name, hint] : rows) {
        auto *w = findChild<QWidget *>(QString::fromUtf8(name));
        if (!w)
            continue;
        watch(w, hint);
        // The moves over a box arrive at its viewport or line edit.
        if (auto *edit = qobject_cast<QPlainTextEdit *>(w))
            watch(edit->viewport(), hint);
        if (auto *combo = qobject_cast<QComboBox *>(w); combo && combo->lineEdit())
            watch(combo->lineEdit(), hint);
        if (w == m_tree)
            watch(m_tree->viewport(), hint);
    }
    // The tab control's hint follows its page.
    for (QWidget *w : {static_cast<QWidget *>(m_tabs), static_cast<QWidget *>(m_tabs->tabBar()), m_tabs->widget(0),
                       m_tabs->widget(1)}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    if (auto *organLabel = findChild<QLabel *>(u"调用器官标签"_s))
        organLabel->installEventFilter(this);
    for (QPlainTextEdit *box : m_boxes)
        box->installEventFilter(this);
}

void TemplateWindow::setImage(QTreeWidgetItem *item, int image)
{
    item->setData(0, kImageRole, image);
    item->setIcon(0, m_icons[image / 2]);
}

// Rebuilds the tree and m_organs from the store. clear deletes the old items, so no item pointer
// from before the call may be used after it. The organs start collapsed, and the callers expand or
// select again what they need. m_loading is set because clearing changes the current item, which
// would otherwise load a template halfway through.
void TemplateWindow::buildTree()
{
    m_loading = true;
    m_tree->setUpdatesEnabled(false);
    m_tree->clear();
    QList<QTreeWidgetItem *> top;
    const QList<TemplateOrgan> organs = m_store.organs();
    m_organs.clear();
    for (qsizetype i = 0; i < organs.size(); ++i) {
        auto *organ = new QTreeWidgetItem({organs[i].name});
        m_organs.append(organs[i].name);
        // Positions count from 1, for organs across the tree and for diseases within their organ.
        organ->setData(0, kPositionRole, int(i + 1));
        setImage(organ, kOrganClosed);
        for (qsizetype j = 0; j < organs[i].diseases.size(); ++j) {
            auto *disease = new QTreeWidgetItem(organ, {organs[i].diseases[j]});
            disease->setData(0, kPositionRole, int(j + 1));
            setImage(disease, kTemplateImage);
        }
        top.append(organ);
    }
    m_tree->addTopLevelItems(top);
    m_tree->setUpdatesEnabled(true);
    m_loading = false;
}

QTreeWidgetItem *TemplateWindow::organItem(const QString &organ) const
{
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        if (m_tree->topLevelItem(i)->text(0) == organ)
            return m_tree->topLevelItem(i);
    }
    return nullptr;
}

// Brings both pages to the current item. For an organ the disease is passed as empty, which
// showOnPage takes as "change the organ only".
void TemplateWindow::showCurrentItem()
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    if (!item)
        return;
    const bool templ = isTemplate(item);
    const QString organ = templ ? item->parent()->text(0) : item->text(0);
    const QString disease = templ ? item->text(0) : QString();
    showOnPage(m_use, organ, disease);
    showOnPage(m_edit, organ, disease);
}

void TemplateWindow::showOnPage(Page &page, const QString &organ, const QString &disease)
{
    // On the edit page the user can type another organ name without organName changing. Going by
    // organName alone, a click on the same organ in the tree would then leave the typed name
    // standing.
    const bool retyped = page.editing && TemplateStore::cleanName(page.organ->currentText()) != page.organName;
    // The texts are cleared only on a change of organ. With a template of 肝 on the page, selecting
    // 肝 itself keeps the texts, while selecting 胆囊 empties them and lists the diseases of 胆囊.
    if (organ != page.organName || retyped) {
        page.organName = organ;
        page.diseaseName.clear();
        page.organ->setCurrentIndex(page.organ->findText(organ));
        clearTexts(page);
        fillCombo(page.disease, m_store.diseaseNames(organ), {});
    }
    if (!disease.isEmpty()) {
        page.diseaseName = disease;
        page.disease->setCurrentIndex(page.disease->findText(disease));
        fillTexts(page, organ, disease);
    }
}

void TemplateWindow::organChosen(Page &page, const QString &organ)
{
    if (organ != page.organName) {
        page.organName = organ;
        page.diseaseName.clear();
        clearTexts(page);
    }
    // Runs for the same organ too: the list is read again and no disease is current, but
    // diseaseName and the texts stay.
    fillCombo(page.disease, m_store.diseaseNames(organ), {});
}

void TemplateWindow::diseaseChosen(Page &page, const QString &disease)
{
    // Choosing the loaded disease again keeps the edits in the boxes; the restore button is what
    // reads the stored texts back.
    if (disease == page.diseaseName)
        return;
    page.diseaseName = disease;
    fillTexts(page, TemplateStore::cleanName(page.organ->currentText()), disease);
}

// Replaces both texts with the stored ones, so unsaved edits on the page are lost.
void TemplateWindow::fillTexts(Page &page, const QString &organ, const QString &disease)
{
    const TemplateTexts texts = m_store.read(organ, disease);
    setBoxText(page.findings, texts.findings);
    setBoxText(page.conclusion, texts.conclusion);
}

void TemplateWindow::clearTexts(Page &page)
{
    page.findings->clear();
    page.conclusion->clear();
}

// After the tree was built again from the file.
void TemplateWindow::refillCombos()
{
    // Needs m_organs fresh from buildTree. Each page gets its remembered names selected again, if
    // they still exist; texts of a template that is still listed are left alone and not read
    // again.
    for (Page *page : {&m_edit, &m_use}) {
        fillCombo(page->organ, m_organs, page->organName);
        const QStringList diseases = m_store.diseaseNames(page->organName);
        fillCombo(page->disease, diseases, page->diseaseName);
        // Happens when a template moved to another organ: the page still names the old organ,
        // whose list no longer has the disease. moveToCurrent then shows it again under the new
        // organ through selectItem.
        if (page->disease->currentIndex() < 0 && !page->diseaseName.isEmpty()) {
            // The template shown is gone.
            page->diseaseName.clear();
            clearTexts(*page);
        }
    }
}

// Does nothing for an unknown organ; an unknown disease leaves the organ's own item selected.
void TemplateWindow::selectItem(const QString &organ, const QString &disease)
{
    QTreeWidgetItem *item = organItem(organ);
    if (!item)
        return;
    if (!disease.isEmpty()) {
        item->setExpanded(true);
        for (int i = 0; i < item->childCount(); ++i) {
            if (item->child(i)->text(0) == disease) {
                item = item->child(i);
                break;
            }
        }
    }
    m_tree->setCurrentItem(item);
    // setCurrentItem signals only a change, so this call is needed for the case that the item was
    // current already.
    showCurrentItem();
}

void TemplateWindow::save()
{
    const QString organ = TemplateStore::cleanName(m_edit.organ->currentText());
    const QString disease = TemplateStore::cleanName(m_edit.disease->currentText());
    if (organ.isEmpty()) {
        tell({TemplateChange::Refused, u"器官名称不能为空！"_s});
        return;
    }
    if (disease.isEmpty()) {
        tell({TemplateChange::Refused, u"疾病名称不能为空！"_s});
        return;
    }
    const TemplateChange change =
        m_store.save(organ, disease, boxText(m_edit.findings), boxText(m_edit.conclusion));
    if (!change.done()) {
        tell(change);
        return;
    }
    // The page takes over the saved names before refillCombos runs, since that selects by them;
    // with the old names a newly typed organ or disease would vanish from the boxes.
    m_edit.organName = organ;
    m_edit.diseaseName = disease;
    buildTree();
    if (QTreeWidgetItem *item = organItem(organ))
        item->setExpanded(true);
    refillCombos();
}

void TemplateWindow::restore(Page &page)
{
    // Typed names that differ from the loaded ones mean that a new template is being written. With
    // 肝 and 脂肪肝 loaded and the disease retyped as 肝硬化, the button does nothing and the texts stay.
    // The boxes of the use page are not editable, so it needs no such check.
    if (page.editing
        && (TemplateStore::cleanName(page.organ->currentText()) != page.organName
            || TemplateStore::cleanName(page.disease->currentText()) != page.diseaseName))
        return;
    fillTexts(page, page.organName, page.diseaseName);
}

void TemplateWindow::confirm()
{
    const std::pair<QPlainTextEdit *, QPlainTextEdit *> pairs[] = {
        {m_use.findings, m_hooks.findingsBox},
        {m_use.conclusion, m_hooks.conclusionBox},
    };
    for (const auto &[from, to] : pairs) {
        if (!to)
            continue;
        // A separate cursor appends at the end wherever the user's own cursor stands, and adds to
        // the text instead of replacing it. No separator is put between: "A" followed by "B" gives
        // "AB".
        QTextCursor end(to->document());
        end.movePosition(QTextCursor::End);
        end.insertText(trimEnd(from->toPlainText()));
    }
}

void TemplateWindow::popUpTreeMenu(const QPoint &pos)
{
    if (!m_tree->currentItem())
        return;
    // Rounds the click down to a band of 30 pixels, so the menu opens at the same height for a
    // whole band: y 47 gives 30 and the menu sits at 55, y 29 gives 0 and 25.
    const int rowTop = pos.y() / kMenuRow * kMenuRow;
    m_treeMenu->popup(m_tree->mapToGlobal(QPoint(m_tree->viewport()->x() + pos.x(), rowTop + 25)));
}

void TemplateWindow::renameCurrent()
{
    // A picked item is remembered by its names, which this rename may change, so a pending move is
    // dropped first.
    m_store.cancelMove();
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item)
        return;
    m_renaming = item;
    m_renamingFrom = item->text(0);
    // editItem works only on an editable item. The flag is set just for this one edit, and
    // renameEnded takes it off again.
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    m_tree->editItem(item, 0);
}

void TemplateWindow::renameEnded()
{
    QTreeWidgetItem *item = m_renaming;
    // Cleared at once so that a further closeEditor finds nothing to do and the rename reaches the
    // store once.
    m_renaming = nullptr;
    if (!item)
        return;
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    const QString from = m_renamingFrom;
    const QString to = TemplateStore::cleanName(item->text(0));
    const bool templ = isTemplate(item);
    const QString organ = templ ? item->parent()->text(0) : QString();
    const TemplateChange change =
        templ ? m_store.renameDisease(organ, from, to) : m_store.renameOrgan(from, to);
    if (!change.done()) {
        // The editor has already written the new text into the item, so a refusal by the store
        // must put the old name back.
        item->setText(0, from);
        tell(change);
        return;
    }
    item->setText(0, to);
    if (!templ) {
        // The tree is not rebuilt for a rename. The name is replaced in place in the item, in
        // m_organs and in both pages, so the order, the expanded state and the texts stay.
        m_organs.replace(m_organs.indexOf(from), to);
        for (Page *page : {&m_edit, &m_use}) {
            const int at = page->organ->findText(from);
            if (at >= 0)
                page->organ->setItemText(at, to);
            if (page->organName == from)
                page->organName = to;
        }
        return;
    }
    for (Page *page : {&m_edit, &m_use}) {
        if (page->organName != organ)
            continue;
        // Read before setItemText, which also changes the text shown when the item is the current
        // one; afterwards the comparison with the old name would fail.
        const bool shown = TemplateStore::cleanName(page->disease->currentText()) == from;
        const int at = page->disease->findText(from);
        if (at >= 0)
            page->disease->setItemText(at, to);
        if (shown && page->disease->isEditable())
            page->disease->setEditText(to);
        if (page->diseaseName == from)
            page->diseaseName = to;
    }
}

// Only marks the item in the store; moveToCurrent carries out the move later. The mark is dropped
// by a rename or when the tree loses the focus to something other than a menu.
void TemplateWindow::pickCurrent()
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    if (!item)
        return;
    if (isTemplate(item))
        m_store.pickDisease(item->parent()->text(0), item->text(0));
    else
        m_store.pickOrgan(item->text(0));
}

void TemplateWindow::moveToCurrent(bool after)
{
    const QTreeWidgetItem *item = m_tree->currentItem();
    if (!item) {
        m_store.cancelMove();
        return;
    }
    const bool templ = isTemplate(item);
    const QString organ = templ ? item->parent()->text(0) : item->text(0);
    const QString disease = templ ? item->text(0) : QString();
    // Copied before the move, because the names of the moved item are needed after it. The
    // target's names are copied for a similar reason: buildTree deletes `item`.
    const TemplateStore::Pending picked = m_store.pending();
    const TemplateChange change = after ? m_store.moveAfter(organ, disease) : m_store.moveBefore(organ, disease);
    if (!change.done()) {
        tell(change);
        return;
    }
    buildTree();
    refillCombos();
    // A moved template now belongs to the target's organ.
    selectItem(picked.disease.isEmpty() ? picked.organ : organ, picked.disease);
}

void TemplateWindow::deleteCurrent()
{
    QTreeWidgetItem *item = m_tree->currentItem();
    if (!item)
        return;
    if (!isTemplate(item)) {
        const QString organ = item->text(0);
        // An organ without templates is deleted without a question. Otherwise the user must agree,
        // and an absent askYesNo hook counts as a no.
        if (item->childCount() > 0
            && (!m_hooks.askYesNo || !m_hooks.askYesNo(this, u"询问"_s, u"此操作将会删除该器官的全部模板，请问是否继续？"_s)))
            return;
        const TemplateChange change = m_store.removeOrgan(organ);
        if (!change.done()) {
            tell(change);
            return;
        }
        removeItem(item);
        m_organs.removeAll(organ);
        for (Page *page : {&m_edit, &m_use}) {
            const bool shown = page->organName == organ;
            const int at = page->organ->findText(organ);
            if (at >= 0)
                page->organ->removeItem(at);
            // Removing the current entry makes the combo box move on to another one, so the box is
            // set to show nothing and the remembered names are cleared with the texts.
            if (shown) {
                showNoItem(page->organ);
                page->disease->clear();
                showNoItem(page->disease);
                page->organName.clear();
                page->diseaseName.clear();
                clearTexts(*page);
            }
        }
        return;
    }
    // The entry sits right under 移动到此项后: a slip must not lose a template.
    if (!m_hooks.askYesNo || !m_hooks.askYesNo(this, u"询问"_s, u"此操作将会删除此项模板，请问是否继续？"_s))
        return;
    const QString organ = item->parent()->text(0);
    const QString disease = item->text(0);
    const TemplateChange change = m_store.removeDisease(organ, disease);
    if (!change.done()) {
        tell(change);
        return;
    }
    removeItem(item);
    for (Page *page : {&m_edit, &m_use}) {
        if (TemplateStore::cleanName(page->organ->currentText()) != organ)
            continue;
        // Read before removeItem, which may put another name into the box.
        const bool shown = TemplateStore::cleanName(page->disease->currentText()) == disease;
        const int at = page->disease->findText(disease);
        if (at >= 0)
            page->disease->removeItem(at);
        if (shown) {
            showNoItem(page->disease);
            page->diseaseName.clear();
            clearTexts(*page);
        }
    }
}

void TemplateWindow::removeItem(QTreeWidgetItem *item)
{
    // The item that becomes current meanwhile is not shown: the pages lose
    // what was deleted and show nothing new.
    m_loading = true;
    // Deleting the item also takes it and its children out of the tree; the caller's pointer is
    // invalid from here on, so callers copy the names beforehand.
    delete item;
    m_loading = false;
}

void TemplateWindow::tell(const TemplateChange &change)
{
    // A change without a message stays silent, even when it was not done.
    if (!change.message.isEmpty() && m_hooks.inform)
        m_hooks.inform(this, u"提示"_s, change.message);
}

void TemplateWindow::popUpEditMenu(QPlainTextEdit *box, const QPoint &globalPos)
{
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        m_clearActions[i]->setVisible(m_boxes[i] == box && !box->toPlainText().isEmpty());
    m_editMenu->popup(globalPos);
}

// Changes the four boxes of this window only; storing the size is left to the menu handler, so the
// constructor can apply the stored size without writing it back.
void TemplateWindow::setEditFontSize(int points)
{
    for (QPlainTextEdit *box : m_boxes) {
        QFont f = box->font();
        f.setPointSize(points);
        box->setFont(f);
    }
}

void TemplateWindow::mouseMoveEvent(QMouseEvent *event)
{
    // Clears the hint when the mouse is over the bare window, where no control sets a new text.
    if (!childAt(event->position().toPoint()))
        m_hint->clear();
    QWidget::mouseMoveEvent(event);
}

bool TemplateWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn && watched == m_tree) {
        // Returning to the tree shows its current item again even if it did not change. For a
        // template this reads the stored texts into both pages and replaces edits made there.
        showCurrentItem();
    } else if (type == QEvent::FocusOut && watched == m_tree) {
        // A menu of the tree takes the focus only for a moment.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            m_store.cancelMove();
    } else if (type == QEvent::MouseMove) {
        // Controls with their own text come first; the tab control and its bare pages fall back to
        // the hint of the current page.
        const auto hint = m_hints.constFind(watched);
        if (hint != m_hints.constEnd())
            m_hint->setText(*hint);
        else if (watched == m_tabs || watched == m_tabs->tabBar() || watched == m_tabs->widget(0)
                 || watched == m_tabs->widget(1))
            m_hint->setText(m_tabs->currentIndex() == kEditPage ? kEditHint : kUseHint);
    } else if (type == QEvent::Wheel && watched->objectName() == u"调用器官标签"_s) {
        m_hint->setText(u"选择已录入器官"_s);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace report
