#pragma once
// The window thread's longest stall: the longest gap between ticks of a
// 1 ms timer from construction until longestMs() is asked.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

class StallTicker {
public:
    StallTicker()
    {
        m_clock.start();
        m_last = m_clock.nsecsElapsed();
        m_ticker.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_ticker, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
        m_ticker.start(1);
    }

    // Stops the ticker; the gap still open counts too.
    double longestMs()
    {
        m_ticker.stop();
        return std::max(m_longest, m_clock.nsecsElapsed() - m_last) / 1e6;
    }

private:
    QElapsedTimer m_clock;
    QTimer m_ticker;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};
