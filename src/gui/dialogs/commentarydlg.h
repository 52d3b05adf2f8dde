#pragma once

#include <QDialog>

#include <string>

#include "dialogs/kepttext.h"

class QPlainTextEdit;

namespace tarvolen {

// "Commentary": the comment of one position without a move of its own
// (the game's start, a variation's end).
class CCommentaryDlg : public QDialog {
  Q_OBJECT

 public:
  explicit CCommentaryDlg(QWidget* parent = nullptr);

  void SetComment(const std::string& comment);
  // After OK: the comment as the game keeps it.
  const std::string& Comment() const { return m_comment; }
  QPlainTextEdit* Editor() const { return m_editor; }

  void accept() override;

 private:
  QPlainTextEdit* m_editor;
  CKeptText m_kept;
  std::string m_comment;
};

}  // namespace tarvolen
