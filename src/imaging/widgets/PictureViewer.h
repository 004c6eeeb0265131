#pragma once
// The picture viewer "图片": one window showing a captured picture at its
// own size below a 31-pixel strip with the close button, reused for the
// next picture. A picture larger than the screen scrolls.
#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

namespace imaging {

class PictureViewer : public QObject {
    Q_OBJECT
public:
    // The viewer window belongs to `owner` (closed and destroyed with it).
    explicit PictureViewer(QWidget *owner, QObject *parent);

    // Opens the viewer on `path`, or shows `path` in the open one.
    void show(const QString &path);

    bool isOpen() const { return !m_window.isNull(); }
    QWidget *window() const { return m_window; }
    QString viewedPath() const { return m_path; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void create();
    void layOut();

    QWidget *m_owner;
    QPointer<QWidget> m_window;
    QLabel *m_picture = nullptr;     // 查看图片框
    QScrollArea *m_scroll = nullptr;
    QPushButton *m_close = nullptr;  // 图形按钮1
    QString m_path;
};

} // namespace imaging
