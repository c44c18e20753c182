#include "FileHandover.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QStandardPaths>
#include <QTimer>
#include <QtEndian>

#include <memory>

using namespace Qt::StringLiterals;

// Its own category: a user whose files do not arrive can switch it on
// (QT_LOGGING_RULES="tunevault.launch.debug=true").
Q_LOGGING_CATEGORY(lcLaunch, "tunevault.launch", QtInfoMsg)

namespace {
namespace file_handover {
// "TVH1": tells a hand-over from anything else that found the socket.
constexpr quint32 kMagic = 0x54564831;
constexpr char kAccepted = 'k';
// Far more than a desktop hands over at once; beyond them, not a request.
constexpr quint32 kMaxFiles = 10000;
constexpr quint32 kMaxPathBytes = 64 * 1024;
// A client that connects and says nothing is let go after this.
constexpr int kIdleClientMs = 5000;

QString userName()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    return name;
}
} // namespace file_handover
} // namespace

FileHandover::FileHandover(const QString &serverName, QObject *parent)
    : QObject(parent)
    , m_serverName(serverName)
{
}

FileHandover::~FileHandover() = default;

QString FileHandover::serverNameFor(const QString &dataFolder)
{
    const QByteArray key =
        (file_handover::userName() + u'\n' + QDir::cleanPath(dataFolder)).toUtf8();
    const QString name =
        u"tunevault-"_s
        + QString::fromLatin1(
            QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(16));
#ifdef Q_OS_UNIX
    // The runtime folder belongs to the user alone (Qt checks it is 0700), so
    // nobody else can put a socket of that name in the way.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty())
        return QDir(runtime).filePath(name + u".socket"_s);
#endif
    return name;
}

bool FileHandover::listen()
{
    if (m_server)
        return m_server->isListening();
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // The data folder's lock is ours, so a socket of this name is left over
    // from a program that ended without closing it.
    QLocalServer::removeServer(m_serverName);
    if (!m_server->listen(m_serverName)) {
        qCWarning(lcLaunch).noquote()
            << "files from later starts cannot be received:" << m_server->errorString();
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection())
            serve(socket);
    });
    return true;
}

void FileHandover::serve(QLocalSocket *socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(file_handover::kIdleClientMs, socket, [socket] {
        qCWarning(lcLaunch) << "a hand-over said nothing; closed";
        socket->abort();
    });
    auto buffer = std::make_shared<QByteArray>();
    connect(socket, &QLocalSocket::readyRead, this, [this, socket, buffer] {
        buffer->append(socket->readAll());
        QStringList files;
        switch (decodeRequest(*buffer, files)) {
        case Request::Incomplete:
            return;
        case Request::Invalid:
            qCWarning(lcLaunch) << "not a hand-over; closed";
            socket->abort();
            return;
        case Request::Complete:
            break;
        }
        socket->write(QByteArray(1, file_handover::kAccepted));
        socket->flush();
        socket->disconnectFromServer();
        Q_EMIT filesHandedOver(acceptedFiles(files));
    });
}

// The mark, the number of paths, then each path as its UTF-8 length and
// bytes; numbers big-endian. Read by hand with every count bounded: a
// count read from the socket never sizes an allocation.
QByteArray FileHandover::encodeRequest(const QStringList &files)
{
    QByteArray bytes;
    const auto append32 = [&bytes](quint32 value) {
        const quint32 big = qToBigEndian(value);
        bytes.append(reinterpret_cast<const char *>(&big), sizeof big);
    };
    append32(file_handover::kMagic);
    append32(quint32(files.size()));
    for (const QString &file : files) {
        const QByteArray utf8 = file.toUtf8();
        append32(quint32(utf8.size()));
        bytes.append(utf8);
    }
    return bytes;
}

FileHandover::Request FileHandover::decodeRequest(const QByteArray &bytes, QStringList &files)
{
    qsizetype at = 0;
    quint32 value = 0;
    const auto read32 = [&bytes, &at, &value] {
        if (bytes.size() - at < qsizetype(sizeof value))
            return false;
        value = qFromBigEndian<quint32>(bytes.constData() + at);
        at += qsizetype(sizeof value);
        return true;
    };
    files.clear();
    if (!read32())
        return Request::Incomplete;
    if (value != file_handover::kMagic)
        return Request::Invalid;
    if (!read32())
        return Request::Incomplete;
    const quint32 count = value;
    if (count > file_handover::kMaxFiles)
        return Request::Invalid;
    for (quint32 i = 0; i < count; ++i) {
        if (!read32())
            return Request::Incomplete;
        if (value > file_handover::kMaxPathBytes)
            return Request::Invalid;
        if (bytes.size() - at < qsizetype(value))
            return Request::Incomplete;
        files.append(QString::fromUtf8(bytes.constData() + at, qsizetype(value)));
        at += qsizetype(value);
    }
    // A request is all the client sends.
    return at == bytes.size() ? Request::Complete : Request::Invalid;
}

bool FileHandover::handOver(const QString &serverName, const QStringList &files, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(encodeRequest(files));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // The answer says the window took them; a server that died meanwhile
    // closes without one, and the caller starts on its own.
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    return socket.read(1).at(0) == file_handover::kAccepted;
}

QStringList FileHandover::acceptedFiles(const QStringList &paths)
{
    QStringList accepted;
    for (const QString &path : paths) {
        const QFileInfo info(path);
        if (path.isEmpty() || !QDir::isAbsolutePath(path))
            qCWarning(lcLaunch).noquote() << "ignored, not an absolute path:" << path;
        else if (!info.exists())
            qCWarning(lcLaunch).noquote() << "ignored, no such file:" << path;
        else if (!info.isFile())
            qCWarning(lcLaunch).noquote() << "ignored, not a regular file:" << path;
        else if (!accepted.contains(path))
            accepted.append(path);
    }
    return accepted;
}
