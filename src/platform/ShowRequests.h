#pragma once
// A later start of the workstation asks the running one to come to the
// front before it ends. The running one listens on a local socket named per
// user in the folder of its instance lock (a Unix-domain socket only this
// user may use); the later one connects, writes one line and goes.
#include <QObject>
#include <QString>

class ShowRequests : public QObject
{
    Q_OBJECT
public:
    // `folder` is the instance lock's folder.
    explicit ShowRequests(const QString &folder, QObject *parent = nullptr);
    ~ShowRequests() override;

    // "<folder>/uswkstn-<uid>".
    static QString socketPath(const QString &folder);

    // Called by the holder of the instance lock: a socket left by an
    // instance that died is replaced. False when listening failed.
    bool listen();

    // Called by a start that found the lock held. False when nobody listens
    // or the request could not be written within `timeoutMs`.
    static bool askToShow(const QString &folder, int timeoutMs = 2000);

signals:
    void showRequested();

private:
    class Caller;

    void accept();

    QString m_path;
    int m_listener = -1; // the listening socket, once listening
};
