/*
 * Lets the user adjust the capture region by dragging one edge at a time. The constructor takes
 * the region from the settings and places the bars, and the button shows or hides them. An event
 * filter on the bars turns press, move and release into a drag, during which the region in memory
 * and the bar positions change together. The settings and listeners hear of it only when the drag
 * ends.
 */
#include "RegionBars.h"

#include "ControlLookup.h"

#include "ImagingTexts.h"
#include "Settings.h"

#include <QMouseEvent>
#include <QPushButton>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace imaging {
namespace {


constexpr std::array<const char *, 4> kBarNames{"左标签", "右标签", "上标签", "下标签"}; // by Edge

bool isVertical(Edge edge) { return edge == Edge::Left || edge == Edge::Right; }

} // namespace

// The settings pointer must not be null, as the region is read through it straight away. A bar or
// button that is not found stays null and is skipped from then on.
RegionBars::RegionBars(Setup setup, QObject *parent)
    : QObject(parent)
    , m_setup(std::move(setup))
    , m_region(m_setup.settings->values().region)
{
    for (std::size_t i = 0; i < kBarNames.size(); ++i) {
        QWidget *bar = ui::find<QWidget>(m_setup.window, QString::fromUtf8(kBarNames[i]));
        m_bars[i] = bar;
        if (!bar)
            continue;
        // Without this the widget would not paint the palette colour set below.
        bar->setAutoFillBackground(true);
        QPalette palette = bar->palette();
        palette.setColor(QPalette::Window, Qt::blue);
        bar->setPalette(palette);
        bar->setCursor(isVertical(Edge(i)) ? Qt::SizeHorCursor : Qt::SizeVerCursor);
        bar->installEventFilter(this);
    }
    placeBars();
    m_button = ui::find<QPushButton>(m_setup.window, u"采集区域按钮"_s);
    if (m_button)
        connect(m_button, &QPushButton::clicked, this, &RegionBars::toggle);
}

// A bar moves only across its own line: left and right bars get a new x and keep their y, top and
// bottom bars the reverse.
void RegionBars::placeBars()
{
    for (std::size_t i = 0; i < m_bars.size(); ++i) {
        QWidget *bar = m_bars[i];
        if (!bar)
            continue;
        const int p = barPosition(Edge(i), m_region);
        if (isVertical(Edge(i)))
            bar->move(p, bar->y());
        else
            bar->move(bar->x(), p);
    }
}

void RegionBars::toggle()
{
    if (!m_shown) {
        // Only showing depends on video, and an unset callback does not block it. Hiding has no
        // such check, so the bars can still be put away after video stops.
        if (m_setup.videoRunning && !m_setup.videoRunning()) {
            if (m_setup.inform)
                m_setup.inform(QString::fromUtf8(texts::kRegionNeedsVideoTitle), QString::fromUtf8(texts::kRegionNeedsVideo));
            return;
        }
        m_shown = true;
        if (m_button)
            m_button->setText(QString::fromUtf8(texts::kRegionConfirm));
        for (QWidget *bar : m_bars) {
            if (bar) {
                bar->show();
                bar->raise();
            }
        }
        if (m_setup.showHint)
            m_setup.showHint(QString::fromUtf8(texts::kRegionDragHint));
    } else {
        m_shown = false;
        if (m_button)
            m_button->setText(QString::fromUtf8(texts::kRegionButton));
        for (QWidget *bar : m_bars) {
            if (bar)
                bar->hide();
        }
        if (m_setup.showHint)
            m_setup.showHint({});
    }
}

// Uses global coordinates because the bar itself moves during the drag, which would shift
// positions measured inside it. For a left or right edge, a global x of 412.6 gives 413.
int RegionBars::mouseAlong(Edge edge, const QPointF &global) const
{
    return isVertical(edge) ? qRound(global.x()) : qRound(global.y());
}

bool RegionBars::eventFilter(QObject *watched, QEvent *event)
{
    const auto found = std::find(m_bars.begin(), m_bars.end(), watched);
    if (found == m_bars.end())
        return QObject::eventFilter(watched, event);
    const Edge edge = Edge(found - m_bars.begin());
    QWidget *bar = *found;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_drag = startEdgeDrag(edge, m_region, mouseAlong(edge, mouse->globalPosition()));
        bar->grabMouse();
        return true;
    }
    case QEvent::MouseMove: {
        if (!m_drag || m_drag->edge != edge)
            break;
        const auto *mouse = static_cast<QMouseEvent *>(event);
        m_region = dragEdge(*m_drag, m_region, mouseAlong(edge, mouse->globalPosition()));
        placeBars();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        bar->releaseMouse();
        // A press and release without movement passes here too, so the region is stored and
        // announced even then.
        if (m_drag)
            endDrag();
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void RegionBars::endDrag()
{
    // Copied out first, since the reset destroys the drag that holds it.
    const Edge edge = m_drag->edge;
    m_drag.reset();
    using settings::Key;
    switch (edge) {
    // The left and top edges store a position and a size, the right and bottom edges a size alone.
    case Edge::Left: m_setup.settings->setRegion(m_region, {Key::RegionLeft, Key::RegionWidth}); break;
    case Edge::Right: m_setup.settings->setRegion(m_region, {Key::RegionWidth}); break;
    case Edge::Top: m_setup.settings->setRegion(m_region, {Key::RegionTop, Key::RegionHeight}); break;
    case Edge::Bottom: m_setup.settings->setRegion(m_region, {Key::RegionHeight}); break;
    }
    emit regionChanged(m_region);
}

} // namespace imaging
