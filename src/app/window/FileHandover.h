#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

// Song files handed from a second start of Tunevault to the window that
// already runs, over a local socket. Only one program may hold the data
// folder (its boxes are locked), so a second `tunevault FILE` gives its
// files to the first and ends instead of failing on the lock.
//
// The server's name is derived from the user and the data folder: two
// users, or one user with two data folders, never reach each other's
// window. On Unix the socket lives in the user's runtime folder and only
// the user may connect (QLocalServer::UserAccessOption).
//
// What arrives is checked again: only absolute paths of existing regular
// files are passed on; anything else is dropped with a log line.
class FileHandover : public QObject
{
    Q_OBJECT

public:
    static constexpr int kDefaultTimeoutMs = 3000;

    explicit FileHandover(const QString &serverName, QObject *parent = nullptr);
    ~FileHandover() override;

    static QString serverNameFor(const QString &dataFolder);

    // The running side. Only to be called while holding the data folder:
    // a socket left behind by a program that crashed is removed first, and
    // that must never be one that another program still listens on.
    bool listen();
    QString serverName() const { return m_serverName; }

    // The starting side: true once a running window confirmed it took the
    // files (an empty list only brings the window to the front). False
    // when nothing listens or it did not answer within `timeoutMs`.
    static bool handOver(const QString &serverName, const QStringList &files,
                         int timeoutMs = kDefaultTimeoutMs);

    // The paths of `paths` that are absolute and name existing regular
    // files; each one dropped is logged with why.
    static QStringList acceptedFiles(const QStringList &paths);

    // One hand-over as bytes, and back: Incomplete while more may come,
    // Invalid for anything that is no request.
    enum class Request { Incomplete, Invalid, Complete };
    static QByteArray encodeRequest(const QStringList &files);
    static Request decodeRequest(const QByteArray &bytes, QStringList &files);

Q_SIGNALS:
    // A later start asked for the window, with the accepted files (maybe
    // none).
    void filesHandedOver(const QStringList &files);

private:
    void serve(QLocalSocket *socket);

    QString m_serverName;
    QLocalServer *m_server = nullptr;
};
