/*
 * Gives message names their Qt event types and delivers the messages, queued or at once. Both
 * paths get the type from the registry, which registers a name on first use, so sender and handler
 * need to share only the name.
 */
#include "ground/namedmessage.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace tarvolen {

namespace {

// The two maps mirror each other and change together under the mutex.
struct Registry {
  QMutex mutex;
  QHash<QByteArray, int> typeOfName;
  QHash<int, QString> nameOfType;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

QEvent::Type NamedMessageType(const char* name) {
  Registry& registry = TheRegistry();
  // Workers post messages too, so the first registration of a name may
  // happen on any thread.
  QMutexLocker lock(&registry.mutex);
  const QByteArray key(name);
  auto found = registry.typeOfName.constFind(key);
  if (found != registry.typeOfName.constEnd()) return static_cast<QEvent::Type>(found.value());
  const int type = QEvent::registerEventType();
  registry.typeOfName.insert(key, type);
  // Reached once for each name, so a type has one name.
  registry.nameOfType.insert(type, QString::fromLatin1(key));
  return static_cast<QEvent::Type>(type);
}

QString NamedMessageName(QEvent::Type type) {
  Registry& registry = TheRegistry();
  QMutexLocker lock(&registry.mutex);
  return registry.nameOfType.value(type);
}

CNamedMessageEvent::CNamedMessageEvent(Type type, qintptr wParam, qintptr lParam, QString text)
    : QEvent(type), m_wParam(wParam), m_lParam(lParam), m_text(std::move(text)) {}

void PostNamedMessage(QObject* target, const char* name, qintptr wParam, qintptr lParam,
                      const QString& text) {
  if (target == nullptr) return;
  // The event queue takes ownership and deletes the event after delivery, so it must come from
  // new.
  QCoreApplication::postEvent(target, new CNamedMessageEvent(NamedMessageType(name), wParam, lParam, text));
}

qintptr SendNamedMessage(QObject* target, const char* name, qintptr wParam, qintptr lParam,
                         const QString& text) {
  if (target == nullptr) return 0;
  // sendEvent returns after handling and takes no ownership, so the event can live on the stack
  // and its result be read afterwards.
  CNamedMessageEvent message(NamedMessageType(name), wParam, lParam, text);
  QCoreApplication::sendEvent(target, &message);
  return message.result();
}

}  // namespace tarvolen
