/*
 * Builds a small dialog of fixed size and turns each user action into a call on LogoSettings,
 * which holds the state. After a change the preview is drawn again from logoInUse, so the window
 * keeps no logo of its own to go stale. select marks the radio button for a kind and refreshes the
 * preview. Callers should use open rather than show, since open also puts the remembered kind in
 * force.
 */
#include "LogoWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::Literals::StringLiterals;

namespace {
// The designed 247 x 171 window less its frame.
constexpr int kClientWidth = 239;
// 171 less 28 for the frame gives 143, just as 247 less 8 gives 239 for the width.
constexpr int kClientHeight = 143;
constexpr int kPictureSide = 56;
} // namespace

LogoWindow::LogoWindow(LogoSettings &logo, Dialogs dialogs, QWidget *parent)
    : QDialog(parent)
    , m_logo(logo)
    , m_dialogs(std::move(dialogs))
{
    setObjectName(u"选择医疗标志窗口"_s);
    setWindowTitle(u"选择医疗标志"_s);
    // Keeps the main window still while open, without a loop of its own.
    setWindowModality(Qt::WindowModal);

    m_default = new QRadioButton(u"使用默认标志"_s, this);
    m_default->setObjectName(u"默认标志单选框"_s);
    m_default->setGeometry(8, 8, 120, 22);
    m_own = new QRadioButton(u"使用自选标志"_s, this);
    m_own->setObjectName(u"自选标志单选框"_s);
    m_own->setGeometry(8, 32, 120, 22);
    m_picture = new QLabel(this);
    m_picture->setObjectName(u"标志图片框"_s);
    // The left edge is 239 - 56 - 8 = 175, so the picture ends at 231 and leaves 8 pixels free on
    // the right.
    m_picture->setGeometry(kClientWidth - kPictureSide - 8, 4, kPictureSide, kPictureSide);
    m_picture->setAlignment(Qt::AlignCenter);

    auto *change = new QLabel(u"更换自选标志："_s, this);
    change->setGeometry(8, 60, 120, 20);
    m_file = new QLineEdit(this);
    m_file->setObjectName(u"自选标志编辑框"_s);
    m_file->setGeometry(8, 82, 171, 22);
    m_file->setReadOnly(true);
    auto *browse = new QPushButton(u"浏览"_s, this);
    browse->setObjectName(u"浏览标志"_s);
    browse->setGeometry(183, 81, 48, 24);
    auto *note = new QLabel(u"规格：bmp、jpg、gif格式，正方形图片"_s, this);
    note->setGeometry(8, 108, 171, 32);
    note->setWordWrap(true);
    auto *ok = new QPushButton(u"确定"_s, this);
    ok->setObjectName(u"按钮1"_s);
    ok->setGeometry(183, 112, 48, 26);

    setFixedSize(kClientWidth, kClientHeight);

    // clicked is sent for user clicks but not for setChecked, so select can mark a button without
    // storing the settings again.
    connect(m_default, &QRadioButton::clicked, this, [this] {
        tellNotSaved(m_logo.useDefault());
        showLogoInUse();
    });
    connect(m_own, &QRadioButton::clicked, this, [this] {
        bool stored = true;
        // useOwn may answer Default when no own logo was ever adopted; select then moves the mark
        // back to the default button.
        select(m_logo.useOwn(&stored));
        tellNotSaved(stored);
    });
    connect(browse, &QPushButton::clicked, this, &LogoWindow::browse);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

void LogoWindow::open()
{
    // An open window is only brought forward. Going on would put the remembered kind in force and
    // store the choice again.
    if (isVisible()) {
        raise();
        activateWindow();
        return;
    }
    bool stored = true;
    select(m_logo.open(&stored));
    resize(kClientWidth, kClientHeight);
    show();
    // Told after show, so that the message appears over a visible window.
    tellNotSaved(stored);
}

void LogoWindow::select(LogoSettings::Kind kind)
{
    (kind == LogoSettings::Kind::Own ? m_own : m_default)->setChecked(true);
    showLogoInUse();
}

void LogoWindow::showLogoInUse()
{
    const QImage &logo = m_logo.logoInUse();
    if (logo.isNull()) {
        m_picture->clear();
        return;
    }
    // The proportions are kept: a 200 x 100 logo becomes 56 x 28, centred by the label's
    // alignment.
    m_picture->setPixmap(QPixmap::fromImage(
        logo.scaled(kPictureSide, kPictureSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void LogoWindow::browse()
{
    const QString path = m_dialogs.choosePicture(this, u"选择自定义标志"_s);
    if (path.isEmpty())
        return;
    switch (m_logo.adopt(path)) {
    case LogoSettings::Adopted::NoPicture:
        m_dialogs.inform(this, u"提示"_s, u"所选文件不是图片，标志未更换。"_s);
        return;
    case LogoSettings::Adopted::NotCopied:
        m_dialogs.inform(this, u"提示"_s, u"标志图片无法写入程序目录，标志未更换。"_s);
        return;
    // The new logo is already in force and only the settings were not written, so this case goes
    // on to show it, unlike the two refusals above.
    case LogoSettings::Adopted::NotStored:
        tellNotSaved(false);
        break;
    case LogoSettings::Adopted::Done:
        break;
    }
    // Reached only after the file was adopted, so a refused path never appears in the box.
    m_file->setText(path);
    select(LogoSettings::Kind::Own);
}

void LogoWindow::tellNotSaved(bool stored)
{
    if (!stored)
        m_dialogs.inform(this, u"提示"_s, u"设置文件无法写入，标志设置只在本次运行中有效。"_s);
}
