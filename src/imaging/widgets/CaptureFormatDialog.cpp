/*
 * Lists the offered formats below a row for the device's own format and turns the selected row
 * back into a device choice. The constructor fills the list and selects the current format;
 * choice() reads the selection, so the caller has to tell acceptance from cancelling by the
 * dialog's result.
 */
#include "CaptureFormatDialog.h"

#include "ImagingTexts.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace imaging {
namespace {


} // namespace

CaptureFormatDialog::CaptureFormatDialog(const QList<CaptureFormat> &formats, const DeviceChoice &current,
                                         QWidget *parent)
    : QDialog(parent)
    , m_formats(formats)
    , m_current(current)
{
    setObjectName(u"视频格式对话框"_s);
    setWindowTitle(QString::fromUtf8(texts::kFormatTitle));
    m_list = new QListWidget(this);
    m_list->setObjectName(u"格式列表框"_s);
    // Row 0 keeps the device's own format; row i + 1 is format i.
    m_list->addItem(QString::fromUtf8(texts::kDeviceOwnFormat));
    int chosen = 0;
    for (int i = 0; i < m_formats.size(); ++i) {
        const CaptureFormat &f = m_formats[i];
        m_list->addItem(QStringLiteral("%1  %2 x %3").arg(f.pixelFormat).arg(f.size.width()).arg(f.size.height()));
        // Size and pixel format must both match. If no format does, row 0 stays selected; among
        // duplicates the last one wins.
        if (f.size == current.frameSize && f.pixelFormat == current.pixelFormat)
            chosen = i + 1;
    }
    m_list->setCurrentRow(chosen);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8(texts::kOk));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8(texts::kCancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(buttons);
}

DeviceChoice CaptureFormatDialog::choice() const
{
    DeviceChoice c = m_current;
    const int row = m_list->currentRow();
    // Row 0 and no selection (-1) both clear size and pixel format, which stands for the device's
    // own format. Row 3 reads m_formats[2]. Device and input stay as they were passed in.
    if (row <= 0 || row > m_formats.size()) {
        c.frameSize = QSize();
        c.pixelFormat.clear();
    } else {
        c.frameSize = m_formats[row - 1].size;
        c.pixelFormat = m_formats[row - 1].pixelFormat;
    }
    return c;
}

} // namespace imaging
