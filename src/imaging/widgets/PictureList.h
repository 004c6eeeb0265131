#pragma once
// Window wiring of the captured picture list 截图超级列表框: thumbnails with
// their time captions, the menu "图片列表右键", the two clear buttons, and
// dragging an entry onto the diagnosis canvas (a Qt mouse grab from the
// first move with the button held to its release).
#include <QObject>
#include <QPointer>
#include <QPixmap>
#include <QStringList>

#include <functional>

class QListWidget;
class QMenu;
class QWidget;

namespace imaging {

class PictureList : public QObject {
    Q_OBJECT
public:
    struct Setup {
        QWidget *window = nullptr;       // holds the list and buttons, found by object name
        QWidget *dropTarget = nullptr;   // the diagnosis canvas
        QStringList *paths = nullptr;    // the path sequence (kept by the caller)
        std::function<void(const QString &)> showHint;
        std::function<QString(QWidget *)> chooseProgram; // "打开方式": a program path or empty
    };

    PictureList(Setup setup, QObject *parent);

    // Appends a captured picture: path, thumbnail (see Thumbnail.h) and list item.
    void add(const QString &path, const QImage &thumbnail);

    const QStringList &paths() const { return *m_setup.paths; }
    QListWidget *list() const { return m_list; }
    QMenu *menu() const { return m_menu; }
    // The selected entry's path, or empty.
    QString selectedPath() const;

    void removeSelected(bool deleteFile);
    void clear(bool deleteFiles);
    // "打开方式": the chosen program gets the selected picture as its one argument.
    void openSelectedWith();
    void setProgramChooser(std::function<QString(QWidget *)> choose) { m_setup.chooseProgram = std::move(choose); }

signals:
    void viewRequested(const QString &path);
    // An entry was dragged and released over the drop target.
    void droppedOnTarget(const QString &path, QPoint globalPos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void fitThumbnails();
    void disarm();

    Setup m_setup;
    QStringList m_ownPaths;
    QList<QPixmap> m_thumbnails;
    QListWidget *m_list = nullptr;
    // Compared by address only: while the window is destroyed the list is
    // half gone when its viewport's last events pass the filter.
    QPointer<QWidget> m_viewport;
    QMenu *m_menu = nullptr;
    QString m_armedPath;
    bool m_dragging = false;
};

} // namespace imaging
