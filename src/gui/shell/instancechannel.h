#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;
class QLocalSocket;

namespace tarvolen {

// One running program per user and settings file. A program started while
// another runs hands its files over a local socket in the user's runtime
// folder ($XDG_RUNTIME_DIR) and ends; the running one opens them. The
// socket's name follows the settings file, so programs started with their
// own settings (tests, TARVOLEN_INI) stay apart.
class CInstanceChannel : public QObject {
  Q_OBJECT

 public:
  explicit CInstanceChannel(QString socketPath, QObject* parent = nullptr);
  ~CInstanceChannel() override;

  // The socket for a settings file: in $XDG_RUNTIME_DIR, else in the
  // temporary folder with the user's id in its name.
  static QString SocketPath(const QString& settingsPath);
  const QString& Path() const { return m_path; }

  // Gives the files (made absolute here, against this program's current
  // folder) to a running program. True when one took them; false at once
  // when none listens. Blocks for at most the timeout; needs no event loop.
  bool HandOver(const QStringList& files, int timeoutMs = 3000) const;

  // Starts taking the files of later starts; a socket left by a program
  // that ended is replaced. False when another program listens on it or
  // the socket cannot be made.
  bool Listen();

 signals:
  // The files another start was given (possibly none: it wants the window).
  void FilesReceived(const QStringList& files);

 private:
  void OnConnection();
  void Read(QLocalSocket* socket);

  QString m_path;
  QLocalServer* m_server = nullptr;
};

}  // namespace tarvolen
