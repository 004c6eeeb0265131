/*
 * Offers the capture devices in one box and the inputs of the selected device in another, then
 * merges both selections into the choice passed in. Each change of device refills the input box
 * through listInputs(). Box positions double as indexes into m_sources, so the two must keep the
 * same order.
 */
#include "CaptureSourceDialog.h"

#include "ImagingTexts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace imaging {
namespace {


} // namespace

CaptureSourceDialog::CaptureSourceDialog(const QList<CaptureSource> &sources, const DeviceChoice &current,
                                         QWidget *parent)
    : QDialog(parent)
    , m_sources(sources)
    , m_current(current)
{
    setObjectName(u"视频设备对话框"_s);
    setWindowTitle(QString::fromUtf8(texts::kSourceTitle));
    m_devices = new QComboBox(this);
    m_devices->setObjectName(u"设备组合框"_s);
    m_inputs = new QComboBox(this);
    m_inputs->setObjectName(u"端口组合框"_s);

    int chosen = 0;
    for (int i = 0; i < m_sources.size(); ++i) {
        const CaptureSource &s = m_sources[i];
        // A virtual source's description is its graph, already in its spec.
        m_devices->addItem(s.spec.endsWith(s.description) ? s.spec
                                                          : QStringLiteral("%1 (%2)").arg(s.description, s.spec));
        // A current device that is not in the list leaves the first one selected.
        if (s.spec == current.device.trimmed())
            chosen = i;
    }
    if (m_sources.isEmpty()) {
        m_devices->addItem(QString::fromUtf8(texts::kNoDevice));
        m_devices->setEnabled(false);
    }
    m_devices->setCurrentIndex(chosen);
    // Called by hand because the signal is connected only afterwards, when the device box is
    // complete. With no devices, -1 leaves just the device's own input to select.
    listInputs(m_sources.isEmpty() ? -1 : chosen);
    connect(m_devices, &QComboBox::currentIndexChanged, this, &CaptureSourceDialog::listInputs);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8(texts::kOk));
    // The placeholder row is no device, so it cannot be accepted.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!m_sources.isEmpty());
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8(texts::kCancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *form = new QFormLayout(this);
    form->addRow(QString::fromUtf8(texts::kDeviceLabel), m_devices);
    form->addRow(QString::fromUtf8(texts::kInputLabel), m_inputs);
    form->addRow(buttons);
}

void CaptureSourceDialog::listInputs(int source)
{
    m_inputs->clear();
    // Each row carries its input index as data, with -1 for the device's own input; choice() reads
    // the data, not the row number.
    m_inputs->addItem(QString::fromUtf8(texts::kDeviceOwnInput), -1);
    if (source < 0 || source >= m_sources.size())
        return;
    const CaptureSource &s = m_sources[source];
    for (const CaptureInput &input : s.inputs) {
        m_inputs->addItem(input.name, input.index);
        // The current input is selected only under its own device, as the same index on another
        // device is a different input.
        if (s.spec == m_current.device.trimmed() && input.index == m_current.input)
            m_inputs->setCurrentIndex(m_inputs->count() - 1);
    }
}

DeviceChoice CaptureSourceDialog::choice() const
{
    DeviceChoice c = m_current;
    const int source = m_devices->currentIndex();
    // With no devices the placeholder is at index 0, which is not below the size 0, so the choice
    // comes back unchanged.
    if (source < 0 || source >= m_sources.size())
        return c;
    // Choosing the same device again keeps its format, even if only the input changes.
    if (m_sources[source].spec != c.device.trimmed()) {
        // Another device: its formats are its own.
        c.frameSize = QSize();
        c.pixelFormat.clear();
    }
    c.device = m_sources[source].spec;
    c.input = m_inputs->currentData().toInt();
    return c;
}

} // namespace imaging
