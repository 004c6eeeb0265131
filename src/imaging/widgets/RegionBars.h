#pragma once
// Window wiring of the capture region: the toggle button 采集区域按钮, the
// four blue edge bars and their drags. A drag follows the mouse through a
// Qt mouse grab from the press on a bar to the release of the button; the
// limits are CaptureRegion's. The changed keys are written when a drag ends.
#include "RegionEdges.h"

#include <QObject>

#include <array>
#include <functional>
#include <optional>

class QPushButton;
namespace settings {
class Settings;
}
class QWidget;

namespace imaging {

class RegionBars : public QObject {
    Q_OBJECT
public:
    struct Setup {
        QWidget *window = nullptr; // holds the bars and the button, found by object name
        settings::Settings *settings = nullptr; // the region as applied at start-up; drags are stored here
        std::function<bool()> videoRunning;
        std::function<void(const QString &title, const QString &text)> inform;
        std::function<void(const QString &)> showHint;
    };

    RegionBars(Setup setup, QObject *parent);

    const CaptureRegion &region() const { return m_region; }
    bool barsShown() const { return m_shown; }

    // The button: show the bars (only with video running) or hide them.
    void toggle();

signals:
    // A drag ended; the region's keys are written.
    void regionChanged(const CaptureRegion &region);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placeBars();
    void endDrag();
    int mouseAlong(Edge edge, const QPointF &global) const;

    Setup m_setup;
    CaptureRegion m_region;
    std::array<QWidget *, 4> m_bars{}; // indexed by Edge
    QPushButton *m_button = nullptr;
    bool m_shown = false;
    std::optional<EdgeDrag> m_drag;
};

} // namespace imaging
