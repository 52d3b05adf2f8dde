#include "shell/instancechannel.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

#include <memory>

namespace tarvolen {

namespace {

// The reply that tells the new start its files were taken.
constexpr char kTaken = 'T';

}  // namespace

CInstanceChannel::CInstanceChannel(QString socketPath, QObject* parent) : QObject(parent), m_path(std::move(socketPath)) {}

CInstanceChannel::~CInstanceChannel() = default;

QString CInstanceChannel::SocketPath(const QString& settingsPath) {
  const QByteArray key = QCryptographicHash::hash(QFile::encodeName(QFileInfo(settingsPath).absoluteFilePath()),
                                                  QCryptographicHash::Sha1)
                             .toHex()
                             .left(12);
  const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
  if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
    return QDir(runtime).filePath(QStringLiteral("tarvolen-%1.socket").arg(QString::fromLatin1(key)));
  }
  return QDir(QDir::tempPath())
      .filePath(QStringLiteral("tarvolen-%1-%2.socket").arg(::getuid()).arg(QString::fromLatin1(key)));
}

bool CInstanceChannel::HandOver(const QStringList& files, int timeoutMs) const {
  QLocalSocket socket;
  socket.connectToServer(m_path);
  if (!socket.waitForConnected(timeoutMs)) return false;
  QByteArray message;
  QDataStream out(&message, QIODevice::WriteOnly);
  QList<QByteArray> paths;
  for (const QString& file : files) paths.append(QFile::encodeName(QFileInfo(file).absoluteFilePath()));
  out << paths;
  socket.write(message);
  if (!socket.waitForBytesWritten(timeoutMs)) return false;
  // The files count as taken only once the running program says so.
  while (socket.bytesAvailable() == 0) {
    if (!socket.waitForReadyRead(timeoutMs)) return false;
  }
  char reply = 0;
  return socket.getChar(&reply) && reply == kTaken;
}

bool CInstanceChannel::Listen() {
  if (m_server) return true;
  // Listening replaces the socket file, so a program that listens on it
  // already is asked first; a file nobody answers on was left by a program
  // that ended.
  QLocalSocket probe;
  probe.connectToServer(m_path);
  if (probe.waitForConnected(1000)) return false;
  QLocalServer::removeServer(m_path);
  auto server = std::make_unique<QLocalServer>(this);
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(m_path)) return false;
  m_server = server.release();
  connect(m_server, &QLocalServer::newConnection, this, &CInstanceChannel::OnConnection);
  return true;
}

void CInstanceChannel::OnConnection() {
  while (QLocalSocket* socket = m_server->nextPendingConnection()) {
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
    if (socket->bytesAvailable() > 0) Read(socket);
  }
}

void CInstanceChannel::Read(QLocalSocket* socket) {
  QDataStream in(socket);
  in.startTransaction();
  QList<QByteArray> paths;
  in >> paths;
  if (!in.commitTransaction()) return;  // the rest is still on its way
  socket->putChar(kTaken);
  socket->flush();
  socket->disconnectFromServer();
  QStringList files;
  for (const QByteArray& path : paths) files.append(QFile::decodeName(path));
  emit FilesReceived(files);
}

}  // namespace tarvolen
