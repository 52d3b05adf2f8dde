/*
 * Edits the adornments of a position through a board, a palette and typed commands. The work
 * happens in m_edit, which the board and the dialog's buttons share, while m_result stays a plain
 * copy of the given position until OK writes the edits into it.
 */
#include "dialogs/adorndlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/adornset.h"
#include "dialogs/setup.h"
#include "edit/editstrings.h"
#include "ground/displaytext.h"
#include "ground/messagenames.h"

namespace tarvolen {

CAdornDlg::CAdornDlg(const CPosition& position, QWidget* parent)
    : QDialog(parent),
      m_result(position),
      m_board(new CSetup(this)),
      m_palette(new CAdornSet(this, this)),
      m_command(new QLineEdit(this)),
      m_set(new QPushButton(QStringLiteral("&Set"), this)),
      m_clear(new QPushButton(QStringLiteral("C&lear"), this)),
      m_reset(new QPushButton(QStringLiteral("&Reset"), this)) {
  setWindowTitle(QStringLiteral("Adorn Position"));
  m_edit.Load(position);
  // The board receives the address of the member, so both work on the same edit state and no
  // copying back is needed.
  m_board->EditAdornments(&m_edit);
  m_command->setObjectName(QStringLiteral("1328"));
  m_set->setObjectName(QStringLiteral("1209"));
  m_clear->setObjectName(QStringLiteral("1353"));
  m_reset->setObjectName(QStringLiteral("1355"));
  auto* hint = new QLabel(TableText(kStrAdornHint), this);
  hint->setObjectName(QStringLiteral("1093"));
  hint->setWordWrap(true);

  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  box->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
  // Buttons in a QDialog are auto-default, so one with the focus would take Return; without this,
  // OK or Cancel could close the dialog in place of Set.
  box->button(QDialogButtonBox::Ok)->setAutoDefault(false);
  box->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancel"));
  box->button(QDialogButtonBox::Cancel)->setAutoDefault(false);
  m_set->setDefault(true);

  auto* keyboard = new QHBoxLayout;
  keyboard->addWidget(m_command);
  keyboard->addWidget(m_set);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_clear);
  buttons->addWidget(m_reset);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_board);
  layout->addWidget(m_palette);
  layout->addWidget(hint);
  layout->addLayout(keyboard);
  layout->addLayout(buttons);
  layout->addWidget(box);

  connect(m_set, &QPushButton::clicked, this, &CAdornDlg::OnSet);
  connect(m_command, &QLineEdit::returnPressed, this, &CAdornDlg::OnSet);
  connect(m_clear, &QPushButton::clicked, this, [this] {
    m_edit.Clear();
    // The edit object was changed directly, so the board has to be told to repaint; Reset and
    // OnSet do the same.
    m_board->update();
  });
  connect(m_reset, &QPushButton::clicked, this, [this] {
    m_edit.Reset();
    m_board->update();
  });
  connect(box, &QDialogButtonBox::accepted, this, &CAdornDlg::accept);
  connect(box, &QDialogButtonBox::rejected, this, &CAdornDlg::reject);
}

bool CAdornDlg::event(QEvent* e) {
  // Built once and shared by all instances; events the table does not handle go on to QDialog.
  static const CMessageTable<CAdornDlg> table{{kMsgSetupSetAdorn, &CAdornDlg::OnSetAdorn}};
  if (table.Dispatch(this, e)) return true;
  return QDialog::event(e);
}

qintptr CAdornDlg::OnSetAdorn(const CNamedMessageEvent& m) {
  // Passes the message's first value on to the board and hands the board's answer back to the
  // sender.
  return CSetupSetAdornMessage::Send(m_board, CSetupSetAdornMessage::First(m));
}

void CAdornDlg::OnSet() {
  if (m_edit.Command(m_command->text().toStdString())) {
    m_command->clear();
    m_board->update();
  }
  // A refused command stays in the field, selected, so that typing replaces it. After an accepted
  // one the field is empty and just the focus matters.
  m_command->selectAll();
  m_command->setFocus();
}

void CAdornDlg::accept() {
  // Must precede QDialog::accept, which emits the signals that tell listeners the result is ready.
  // Cancel goes through reject and skips this step.
  m_edit.ApplyTo(m_result);
  QDialog::accept();
}

}  // namespace tarvolen
