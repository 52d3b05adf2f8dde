/*
 * Decodes the bytes of a game's text once for display, then compares the control's text with that
 * decoding to decide whether the kept bytes or newly encoded ones go back.
 */
#include "dialogs/kepttext.h"

#include <QWidget>

#include "ground/displaytext.h"
#include "ground/messagebox.h"

namespace tarvolen {

// m_shown is decoded from the member, since the parameter has been moved from; m_bytes must
// therefore stay declared before m_shown.
CKeptText::CKeptText(std::string bytes) : m_bytes(std::move(bytes)), m_shown(DisplayText(m_bytes)) {}

CKeptText::CKeptText(std::string bytes, const std::string& shownBytes)
    : m_bytes(std::move(bytes)), m_shown(DisplayText(shownBytes)) {}

std::string CKeptText::Bytes(const QString& now) const {
  return now == m_shown ? m_bytes : EncodeEightBit(now);
}

bool CKeptText::Take(const QString& now, CStorableText::EKind kind, QWidget* control, std::string* out) const {
  // An untouched text is the game's own: the dialog neither changes nor refuses it.
  if (now == m_shown) {
    *out = m_bytes;
    return true;
  }
  // The unchanged case has returned above, so Bytes() encodes the new text here.
  const std::string normalized = CStorableText::Normalize(Bytes(now), kind);
  const int code = CStorableText::Check(normalized, kind);
  if (code != 0) {
    CMessageBox::Information(control, QString::fromStdString(CStorableText::Message(code, kind)));
    if (control) control->setFocus();
    return false;
  }
  *out = normalized;
  return true;
}

}  // namespace tarvolen
