#pragma once

#include <QString>

#include <string>

#include "pgn/storabletext.h"

class QWidget;

namespace tarvolen {

// A text of a game while a dialog shows it: decoded for the control, and
// taken back as its original bytes unless the user changed it, so that
// Windows-1252 text and bytes of no encoding survive an OK untouched.
class CKeptText {
 public:
  CKeptText() = default;
  explicit CKeptText(std::string bytes);
  // A value shown in another form than it is kept (a date shown as its
  // year); the original bytes come back while the control shows that form.
  CKeptText(std::string bytes, const std::string& shownBytes);

  const QString& Shown() const { return m_shown; }
  const std::string& Original() const { return m_bytes; }
  // The bytes for the control's text now: the original when unchanged,
  // else the new text as UTF-8.
  std::string Bytes(const QString& now) const;

  // The bytes of a changed text normalised for a game (an unchanged one as
  // it was). False, after telling the user why and focusing the control,
  // when they cannot be kept.
  bool Take(const QString& now, CStorableText::EKind kind, QWidget* control, std::string* out) const;

 private:
  std::string m_bytes;
  QString m_shown;
};

}  // namespace tarvolen
