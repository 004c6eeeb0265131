#pragma once
// A style's standard icon that asks the style only when it is first drawn.
// The style reads its icons from Qt's built-in PNG files through
// QImageReader, which loads every image format plugin (TIFF, WebP, MNG and
// their libraries) just to ask which one reads PNG; a control that starts
// out of sight should not cost that before the window shows. Draws and
// measures exactly as the style's icon does; never null.
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QStyle>

class LazyStyleIconEngine final : public QIconEngine
{
public:
    LazyStyleIconEngine(QStyle *style, QStyle::StandardPixmap which) : m_style(style), m_which(which) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size / scale, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    bool isNull() override { return false; } // asked by size hints: must not fetch
    QString key() const override { return QStringLiteral("LazyStyleIconEngine"); }
    QIconEngine *clone() const override { return new LazyStyleIconEngine(*this); }

private:
    const QIcon &icon()
    {
        if (m_icon.isNull() && m_style)
            m_icon = m_style->standardIcon(m_which);
        return m_icon;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    QIcon m_icon;
};

inline QIcon lazyStandardIcon(QStyle *style, QStyle::StandardPixmap which)
{
    return QIcon(new LazyStyleIconEngine(style, which));
}
