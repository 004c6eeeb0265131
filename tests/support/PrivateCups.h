#pragma once
// A print server of the test's own: cupsd on a free loopback port with its
// configuration, spool and logs in a temporary folder, and one queue, the
// default, whose backend writes each job as a PDF file into outputDir().
// The machine's own print service is neither needed nor touched.
#include <QProcess>
#include <QString>
#include <QStringList>

class PrivateCups {
public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;

    // Empty when the server answers; otherwise why it could not start.
    QString problem() const { return m_problem; }
    // "127.0.0.1:<port>", for CUPS_SERVER.
    QString address() const { return QStringLiteral("127.0.0.1:") + QString::number(m_port); }
    QString queue() const { return m_queue; }
    QString outputDir() const { return m_dir + QStringLiteral("/out"); }
    QStringList outputPdfs() const;
    // The documents as the server received them, kept in its spool.
    QStringList receivedDocuments() const;
    // The server's error log, for a failure message.
    QString log() const;

private:
    QString start();

    QString m_dir;
    QString m_queue;
    QString m_backendConf;
    quint16 m_port = 0;
    QProcess m_cupsd;
    QString m_problem;
};
