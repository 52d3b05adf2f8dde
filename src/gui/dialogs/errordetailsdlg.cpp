/*
 * Shows the reading errors of a game one by one. ShowError fills the labels, board and source for
 * one error and sets the index from which Step and the two buttons work. It ends by posting a
 * message to the dialog itself; the message comes back through event to OnAfterInitDialog, which
 * selects the failing text in the source, scrolls to it and reports a truncated source. The
 * constructor and Step both go through ShowError, so the first error and later ones are handled
 * alike.
 */
#include "dialogs/errordetailsdlg.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

#include "dialogs/setup.h"
#include "ground/displaytext.h"
#include "ground/messagebox.h"
#include "ground/messagenames.h"
#include "pgn/pgnerror.h"

namespace tarvolen {
namespace {

const QString kTruncated = QStringLiteral("The PGN source exceeded the available space and was truncated.");

// Values are labels whose text can be selected with the mouse, so that it can be copied but not
// changed.
QLabel* NewValue(const char* name, QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFrameShape(QFrame::StyledPanel);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

// The list is copied but the errors are not: the dialog keeps pointers to them, so they must live
// as long as it does.
CErrorDetailsDlg::CErrorDetailsDlg(const std::vector<CPgnError*>& errors, const CPgnError& start, QWidget* parent)
    : QDialog(parent),
      m_errors(errors),
      m_error(&start),
      m_player(NewValue("1205", this)),
      m_moveNumber(NewValue("1207", this)),
      m_text(NewValue("1206", this)),
      m_reason(NewValue("1158", this)),
      m_board(new CSetup(this)),
      m_source(new QPlainTextEdit(this)),
      m_previous(new QPushButton(QStringLiteral("&Previous"), this)),
      m_next(new QPushButton(QStringLiteral("&Next"), this)) {
  setWindowTitle(QStringLiteral("Error Details"));
  m_source->setObjectName(QStringLiteral("1001"));
  m_source->setReadOnly(true);
  m_source->setLineWrapMode(QPlainTextEdit::NoWrap);
  m_source->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  m_previous->setObjectName(QStringLiteral("1351"));
  m_next->setObjectName(QStringLiteral("1354"));
  auto* close = new QPushButton(QStringLiteral("&Close"), this);
  close->setObjectName(QStringLiteral("8"));

  auto* facts = new QGridLayout;
  facts->addWidget(new QLabel(QStringLiteral("Player to Move"), this), 0, 0);
  facts->addWidget(m_player, 1, 0);
  facts->addWidget(new QLabel(QStringLiteral("Inferred Move Number"), this), 2, 0);
  facts->addWidget(m_moveNumber, 3, 0);
  facts->addWidget(new QLabel(QStringLiteral("Text in Error"), this), 4, 0);
  facts->addWidget(m_text, 5, 0);
  facts->setRowStretch(6, 1);
  auto* top = new QHBoxLayout;
  top->addWidget(m_board);
  top->addLayout(facts, 1);
  auto* reason = new QHBoxLayout;
  reason->addWidget(new QLabel(QStringLiteral("Reason"), this));
  reason->addWidget(m_reason, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_previous);
  buttons->addWidget(m_next);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(reason);
  layout->addWidget(new QLabel(QStringLiteral("PGN Source"), this));
  layout->addWidget(m_source, 1);
  layout->addLayout(buttons);
  resize(620, 560);

  connect(m_previous, &QPushButton::clicked, this, [this] { Step(-1); });
  connect(m_next, &QPushButton::clicked, this, [this] { Step(1); });
  connect(close, &QPushButton::clicked, this, &CErrorDetailsDlg::reject);
  // Comes last because it writes to the widgets made above.
  ShowError(start);
}

void CErrorDetailsDlg::ShowError(const CPgnError& error) {
  m_error = &error;
  m_player->setText(DisplayText(error.m_playerToMove));
  m_moveNumber->setText(DisplayText(error.m_moveNumber));
  m_text->setText(DisplayText(error.m_textInError));
  m_reason->setText(DisplayText(error.m_reason));
  // The error is found by its node key and not by its address, so the start error may be a
  // separate object. If keys repeat, the last match counts. Without a match the index stays -1 and
  // both buttons are disabled.
  m_index = -1;
  for (size_t i = 0; i < m_errors.size(); ++i) {
    if (m_errors[i]->m_nodeKey == error.m_nodeKey) m_index = static_cast<int>(i);
  }
  m_previous->setEnabled(m_index > 0);
  m_next->setEnabled(m_index >= 0 && m_index + 1 < static_cast<int>(m_errors.size()));
  m_board->ShowBoard(error.m_board);
  m_loaded = CErrorSource::Load(error);
  m_source->setPlainText(DisplayText(m_loaded.m_text));
  // The selection is left to the handler, which needs m_loaded and the source text already in
  // place.
  PostNamedMessage(this, kMsgAfterInitDialog);
}

void CErrorDetailsDlg::Step(int delta) {
  const int target = m_index + delta;
  // The test of m_index matters for an error outside the list: from -1, a step of 1 would
  // otherwise open error 0. With three errors, a step of 1 from index 2 gives 3 and is refused.
  if (m_index < 0 || target < 0 || target >= static_cast<int>(m_errors.size())) return;
  ShowError(*m_errors[static_cast<size_t>(target)]);
}

bool CErrorDetailsDlg::event(QEvent* e) {
  // Built once and shared by all instances; events it does not handle go on to QDialog.
  static const CMessageTable<CErrorDetailsDlg> table{{kMsgAfterInitDialog, &CErrorDetailsDlg::OnAfterInitDialog}};
  if (table.Dispatch(this, e)) return true;
  return QDialog::event(e);
}

qintptr CErrorDetailsDlg::OnAfterInitDialog(const CNamedMessageEvent&) {
  // The control keeps one character per line end where the text has CR LF;
  // positions are counted in the control's characters.
  const QString before = DisplayText(m_loaded.m_text.substr(0, m_loaded.m_selectionStart));
  // substr throws when its start lies beyond the text, so the start is capped at the size. An end
  // before the start gives length 0, an empty selection, instead of wrapping round to a huge
  // count.
  const QString token = DisplayText(m_loaded.m_text.substr(
      std::min(m_loaded.m_selectionStart, m_loaded.m_text.size()),
      m_loaded.m_selectionEnd - std::min(m_loaded.m_selectionStart, m_loaded.m_selectionEnd)));
  // For "1. e4", CR LF, "2. Qh9" with the error at offset 10, one CR LF lies before it, so the
  // control's position is 9, the "Q".
  const int start = static_cast<int>(before.size() - before.count(QStringLiteral("\r\n")));
  QTextCursor cursor = m_source->textCursor();
  // characterCount includes the final paragraph separator, so the last valid cursor position is
  // one less.
  const int length = m_source->document()->characterCount() - 1;
  cursor.setPosition(std::min(start, length));
  // KeepAnchor leaves the anchor at the start set above, which makes the range between them the
  // selection.
  cursor.setPosition(std::min(start + static_cast<int>(token.size()), length), QTextCursor::KeepAnchor);
  m_source->setTextCursor(cursor);
  const int line = cursor.block().blockNumber();
  m_source->verticalScrollBar()->setValue(std::max(0, line - 1));
  m_source->setFocus();
  // The notice appears once per dialog, however many truncated sources are stepped through.
  if (m_loaded.m_truncated && !m_truncationShown) {
    m_truncationShown = true;
    CMessageBox::Information(this, kTruncated);
  }
  return 0;
}

}  // namespace tarvolen
