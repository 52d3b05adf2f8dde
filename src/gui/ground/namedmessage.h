#pragma once

#include <QEvent>
#include <QString>

#include <initializer_list>
#include <unordered_map>
#include <utility>

class QObject;

namespace tarvolen {

// The event type registered for a message name; the same name gives the same
// type for the whole run.
QEvent::Type NamedMessageType(const char* name);

// The name a registered type was made for, or an empty text.
QString NamedMessageName(QEvent::Type type);

// One named message with its two integer parameters. A few messages carry a
// text in place of a pointer parameter (a status pane's text); it travels
// with the event, so it stays valid however late the event is handled.
class CNamedMessageEvent : public QEvent {
 public:
  CNamedMessageEvent(Type type, qintptr wParam, qintptr lParam, QString text = {});

  qintptr wParam() const { return m_wParam; }
  qintptr lParam() const { return m_lParam; }
  const QString& text() const { return m_text; }

  // What the handler answers; SendNamedMessage returns it.
  qintptr result() const { return m_result; }
  void setResult(qintptr result) { m_result = result; }

 private:
  qintptr m_wParam;
  qintptr m_lParam;
  QString m_text;
  qintptr m_result = 0;
};

// Queues the message for the target; it is handled on the target's thread.
// Safe to call from a worker thread. A null target drops the message.
void PostNamedMessage(QObject* target, const char* name, qintptr wParam = 0, qintptr lParam = 0,
                      const QString& text = {});

// Handles the message at once on the calling thread (which must be the
// target's) and returns the handler's answer, 0 when nobody handled it.
qintptr SendNamedMessage(QObject* target, const char* name, qintptr wParam = 0, qintptr lParam = 0,
                         const QString& text = {});

// One window class's handlers, keyed by message. A class keeps one static
// table and calls Dispatch from its event():
//   static const CMessageTable<CBoardWnd> table{{kMsgDrawPosition, &CBoardWnd::OnDrawPosition}};
//   if (table.Dispatch(this, e)) return true;
template <class T>
class CMessageTable {
 public:
  using Handler = qintptr (T::*)(const CNamedMessageEvent&);

  CMessageTable(std::initializer_list<std::pair<const char*, Handler>> entries) {
    for (const auto& [name, handler] : entries) m_handlers.emplace(NamedMessageType(name), handler);
  }

  // True when the event is a message of this table; its handler has run.
  bool Dispatch(T* self, QEvent* event) const {
    const auto found = m_handlers.find(event->type());
    if (found == m_handlers.end()) return false;
    auto* message = static_cast<CNamedMessageEvent*>(event);
    message->setResult((self->*(found->second))(*message));
    message->accept();
    return true;
  }

  bool Handles(QEvent::Type type) const { return m_handlers.count(type) != 0; }

 private:
  std::unordered_map<int, Handler> m_handlers;
};

}  // namespace tarvolen
