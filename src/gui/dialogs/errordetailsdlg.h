#pragma once

#include <QDialog>

#include <vector>

#include "ground/namedmessage.h"
#include "pgn/errorsource.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tarvolen {

class CPgnError;
class CSetup;

// "Error Details": the reading errors of a game one at a time, with the
// board at the error and the game's source with the failing text selected.
class CErrorDetailsDlg : public QDialog {
  Q_OBJECT

 public:
  CErrorDetailsDlg(const std::vector<CPgnError*>& errors, const CPgnError& start, QWidget* parent = nullptr);

  // The error shown; -1 when it is not in the list.
  int Index() const { return m_index; }
  const CPgnError& Shown() const { return *m_error; }

  QLabel* PlayerToMove() const { return m_player; }
  QLabel* MoveNumber() const { return m_moveNumber; }
  QLabel* TextInError() const { return m_text; }
  QLabel* Reason() const { return m_reason; }
  QPlainTextEdit* Source() const { return m_source; }
  CSetup* Board() const { return m_board; }
  QPushButton* PreviousButton() const { return m_previous; }
  QPushButton* NextButton() const { return m_next; }

 protected:
  bool event(QEvent* e) override;

 private:
  void ShowError(const CPgnError& error);
  void Step(int delta);
  qintptr OnAfterInitDialog(const CNamedMessageEvent& m);

  std::vector<CPgnError*> m_errors;
  const CPgnError* m_error;
  int m_index = -1;
  CErrorSource m_loaded;
  bool m_truncationShown = false;
  QLabel* m_player;
  QLabel* m_moveNumber;
  QLabel* m_text;
  QLabel* m_reason;
  CSetup* m_board;
  QPlainTextEdit* m_source;
  QPushButton* m_previous;
  QPushButton* m_next;
};

}  // namespace tarvolen
