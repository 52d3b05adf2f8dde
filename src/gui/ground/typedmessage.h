#pragma once

#include <QString>

#include <type_traits>

#include "ground/namedmessage.h"

class QObject;

namespace tarvolen {

// What a message without a second (or any) value carries.
struct CNoValue {};

// How a value travels in one of a named message's two integers. Integers,
// flags and enumerations travel as themselves; a type of several values
// declares its own pair beside it, found by argument lookup.
inline qintptr ToMessageParam(CNoValue) { return 0; }
inline CNoValue FromMessageParam(qintptr, CNoValue*) { return {}; }

template <class T, std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>, int> = 0>
qintptr ToMessageParam(T value) {
  return static_cast<qintptr>(value);
}

template <class T, std::enable_if_t<std::is_integral_v<T> || std::is_enum_v<T>, int> = 0>
T FromMessageParam(qintptr param, T*) {
  if constexpr (std::is_same_v<T, bool>) {
    return param != 0;
  } else {
    return static_cast<T>(param);
  }
}

// A named message with typed values, declared once beside its name:
//   using CScrollToNdxMessage = CTypedMessage<kMsgScrollToNdx, int>;
// Senders post or send the values; the handler reads them back with First
// and Second, so no side packs or casts the integers by hand.
template <const char* Name, class FirstValue = CNoValue, class SecondValue = CNoValue>
class CTypedMessage {
 public:
  static constexpr const char* kName = Name;

  static void Post(QObject* target, FirstValue first = {}, SecondValue second = {}, const QString& text = {}) {
    PostNamedMessage(target, Name, ToMessageParam(first), ToMessageParam(second), text);
  }
  static qintptr Send(QObject* target, FirstValue first = {}, SecondValue second = {}, const QString& text = {}) {
    return SendNamedMessage(target, Name, ToMessageParam(first), ToMessageParam(second), text);
  }
  static FirstValue First(const CNamedMessageEvent& message) {
    return FromMessageParam(message.wParam(), static_cast<FirstValue*>(nullptr));
  }
  static SecondValue Second(const CNamedMessageEvent& message) {
    return FromMessageParam(message.lParam(), static_cast<SecondValue*>(nullptr));
  }
};

}  // namespace tarvolen
