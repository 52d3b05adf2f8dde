#pragma once

// Helpers of the widget tests: libraries written on the fly, answers for
// modal dialogs and message boxes.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>

#include "ground/messagebox.h"

namespace tarvolen::test {

// The settings file of this test program (CTest sets TARVOLEN_INI).
inline QString SettingsFilePath() { return QString::fromLocal8Bit(qgetenv("TARVOLEN_INI")); }

// Every setting back to its default: the settings file is removed.
inline void ResetSettings() { QFile::remove(SettingsFilePath()); }

// A PGN library of count games with varied tags; each game a few moves.
inline QByteArray LibraryText(int count, int firstRound = 1) {
  static const char* const kWhite[] = {"Kasparov, Garry", "Karpov, Anatoly", "smith, John", "Anand, Viswanathan", "Tal, Mikhail"};
  static const char* const kBlack[] = {"Topalov, Veselin", "Kramnik, Vladimir", "Goldsmith, Ann", "carlsen, Magnus", "Petrosian, Tigran"};
  static const char* const kResult[] = {"1-0", "0-1", "1/2-1/2", "*"};
  QByteArray text;
  for (int i = 0; i < count; ++i) {
    text += "[Event \"Test Open " + QByteArray::number(i % 7) + "\"]\n";
    text += "[Site \"Town\"]\n[Date \"2001.01." + QByteArray::number(i % 28 + 1).rightJustified(2, '0') + "\"]\n";
    text += "[Round \"" + QByteArray::number(firstRound + i) + "\"]\n";
    text += "[White \"" + QByteArray(kWhite[i % 5]) + "\"]\n[Black \"" + QByteArray(kBlack[(i / 5) % 5]) + "\"]\n";
    text += "[Result \"" + QByteArray(kResult[i % 4]) + "\"]\n[ECO \"C" + QByteArray::number(20 + i % 80) + "\"]\n";
    text += "[PlyCount \"" + QByteArray::number(4 + i % 60) + "\"]\n\n";
    text += "1. e4 e5 2. Nf3 Nc6 " + QByteArray(kResult[i % 4]) + "\n\n";
  }
  return text;
}

inline QString WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(bytes);
  return path;
}

inline QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the action on the first modal dialog of type T that appears (polled,
// so that the action runs inside the dialog's own event loop).
template <class T>
void WhenModal(std::function<void(T*)> action, int timeoutMs = 20000) {
  auto* timer = new QTimer;
  auto elapsed = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, action, elapsed, timeoutMs] {
    *elapsed += 5;
    if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      action(dialog);
    } else if (*elapsed > timeoutMs) {
      timer->stop();
      timer->deleteLater();
    }
  });
  timer->start(5);
}

// Records the texts of the message boxes and answers each with a button.
class CBoxRecorder {
 public:
  explicit CBoxRecorder(int answer = CMessageBox::kOk) : m_answer(answer) {
    CMessageBox::SetAnswerer([this](const QString& text) {
      texts.append(text);
      return m_answer;
    });
  }
  ~CBoxRecorder() { CMessageBox::SetAnswerer(nullptr); }
  void SetAnswer(int answer) { m_answer = answer; }
  QStringList texts;

 private:
  int m_answer;
};

}  // namespace tarvolen::test
