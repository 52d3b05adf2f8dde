/*
 * Ties the board, the piece palette and the input fields to one shared state, m_edit.
 * ReadControls() copies the fields into it and Refresh() copies it back, so code that changes
 * m_edit and then refreshes must read first or lose what was typed. The board works on m_edit
 * directly through a pointer, while the palette reaches the board by a message that this dialog
 * passes on. accept() builds a position from m_edit and closes only if that succeeds.
 */
#include "dialogs/setupdlg.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "chess/chessdefs.h"
#include "dialogs/pieceset.h"
#include "dialogs/setup.h"
#include "edit/editstrings.h"
#include "ground/displaytext.h"
#include "ground/messagebox.h"
#include "ground/messagenames.h"

namespace tarvolen {

CSetupDlg::CSetupDlg(const CPosition& start, bool clearOnSetup, const CNotation& notation, QWidget* parent)
    : QDialog(parent),
      m_notation(notation),
      m_result(start),
      m_board(new CSetup(this)),
      m_palette(new CPieceSet(this, this)),
      m_white(new QRadioButton(QStringLiteral("White to move"), this)),
      m_black(new QRadioButton(QStringLiteral("Black to move"), this)),
      m_enPassant(new QLineEdit(this)),
      m_fullMove(new QLineEdit(this)),
      m_halfMove(new QLineEdit(this)),
      m_command(new QLineEdit(this)),
      m_set(new QPushButton(QStringLiteral("&Set"), this)),
      m_clear(new QPushButton(QStringLiteral("C&lear"), this)),
      m_reset(new QPushButton(QStringLiteral("&Reset"), this)),
      m_standard(new QPushButton(QStringLiteral("S&tandard"), this)) {
  setWindowTitle(QStringLiteral("Setup Position"));
  // Has to come before the Refresh() at the end of the constructor, which fills the controls from
  // m_edit.
  m_edit.Load(start, clearOnSetup);
  m_board->EditSetup(&m_edit);

  // The order is relied on elsewhere: ReadControls() and Refresh() use fixed indexes, and
  // OnClearCastle() takes White's pair to start at 0 and Black's at 2.
  const std::pair<const char*, const char*> castling[] = {
      {"White 0-0", "1096"}, {"White 0-0-0", "1098"}, {"Black 0-0", "1097"}, {"Black 0-0-0", "1099"}};
  for (int i = 0; i < 4; ++i) {
    m_castling[i] = new QCheckBox(QString::fromLatin1(castling[i].first), this);
    m_castling[i]->setObjectName(QString::fromLatin1(castling[i].second));
  }
  m_white->setObjectName(QStringLiteral("1094"));
  m_black->setObjectName(QStringLiteral("1095"));
  m_enPassant->setObjectName(QStringLiteral("1101"));
  m_enPassant->setMaxLength(2);
  m_fullMove->setObjectName(QStringLiteral("1100"));
  m_halfMove->setObjectName(QStringLiteral("1169"));
  m_command->setObjectName(QStringLiteral("1328"));
  m_set->setObjectName(QStringLiteral("1209"));
  m_clear->setObjectName(QStringLiteral("1092"));
  m_reset->setObjectName(QStringLiteral("1090"));
  m_standard->setObjectName(QStringLiteral("1091"));

  auto* side = new QGroupBox(this);
  auto* sideLayout = new QVBoxLayout(side);
  sideLayout->addWidget(m_white);
  sideLayout->addWidget(m_black);
  auto* castle = new QGroupBox(QStringLiteral("Castling"), this);
  auto* castleLayout = new QGridLayout(castle);
  // Gives White the upper row and Black the lower: box 3 goes to row 1, column 1.
  for (int i = 0; i < 4; ++i) castleLayout->addWidget(m_castling[i], i / 2, i % 2);
  auto* fields = new QFormLayout;
  fields->addRow(QStringLiteral("Enpassant at"), m_enPassant);
  fields->addRow(QStringLiteral("Full move number"), m_fullMove);
  fields->addRow(QStringLiteral("Half-move clock"), m_halfMove);
  auto* keyboard = new QGroupBox(QStringLiteral("Keyboard Interface"), this);
  auto* keyboardLayout = new QHBoxLayout(keyboard);
  keyboardLayout->addWidget(m_command);
  keyboardLayout->addWidget(m_set);
  auto* hint = new QLabel(TableText(kStrSetupHint), this);
  hint->setWordWrap(true);

  auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  box->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&OK"));
  box->button(QDialogButtonBox::Ok)->setAutoDefault(false);
  box->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Cancel"));
  box->button(QDialogButtonBox::Cancel)->setAutoDefault(false);
  // With Set as the default and OK no longer auto-default, Enter in one of the fields acts on Set
  // instead of closing the dialog.
  m_set->setDefault(true);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(m_clear);
  buttons->addWidget(m_reset);
  buttons->addWidget(m_standard);

  auto* left = new QVBoxLayout;
  left->addWidget(m_board);
  left->addWidget(m_palette);
  left->addWidget(hint);
  auto* right = new QVBoxLayout;
  right->addWidget(side);
  right->addWidget(castle);
  right->addLayout(fields);
  right->addWidget(keyboard);
  right->addLayout(buttons);
  right->addStretch();
  right->addWidget(box);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(right);

  connect(m_set, &QPushButton::clicked, this, &CSetupDlg::OnSet);
  connect(m_command, &QLineEdit::returnPressed, this, &CSetupDlg::OnSet);
  connect(m_clear, &QPushButton::clicked, this, [this] {
    // Refresh() will overwrite the controls, so their contents go into m_edit first; whatever
    // Clear() leaves alone is then still on screen afterwards.
    ReadControls();
    m_edit.Clear();
    Refresh();
  });
  // Unlike Clear and Standard, this does not read the controls first, so entries not yet taken
  // over are not handed to m_edit before the reset.
  connect(m_reset, &QPushButton::clicked, this, [this] {
    m_edit.Reset();
    Refresh();
  });
  connect(m_standard, &QPushButton::clicked, this, [this] {
    ReadControls();
    m_edit.Standard();
    Refresh();
  });
  // An action on the board may change the model piece, so the palette's frame is set from m_edit
  // again. Select() sends no message, so this does not come back to the board.
  connect(m_board, &CSetup::Changed, this, [this] { m_palette->Select(PieceCode(m_edit.Model())); });
  connect(box, &QDialogButtonBox::accepted, this, &CSetupDlg::accept);
  connect(box, &QDialogButtonBox::rejected, this, &CSetupDlg::reject);
  Refresh();
}

bool CSetupDlg::event(QEvent* e) {
  static const CMessageTable<CSetupDlg> table{{kMsgSetupSetPiece, &CSetupDlg::OnSetPiece},
                                              {kMsgSetupClearCastle, &CSetupDlg::OnClearCastle}};
  if (table.Dispatch(this, e)) return true;
  return QDialog::event(e);
}

qintptr CSetupDlg::OnSetPiece(const CNamedMessageEvent& m) {
  // The palette has this dialog as its target. The code is passed on unchanged, including kNone
  // for no model, and the board then sets the model in m_edit.
  return CSetupSetPieceMessage::Send(m_board, CSetupSetPieceMessage::First(m));
}

qintptr CSetupDlg::OnClearCastle(const CNamedMessageEvent& m) {
  // The code names the piece whose castling goes: a black king clears boxes 2 and 3, and any other
  // piece clears White's 0 and 1.
  const int first = PieceFromCode(CSetupClearCastleMessage::First(m)) == EPiece::kBlackKing ? 2 : 0;
  m_castling[first]->setChecked(false);
  m_castling[first + 1]->setChecked(false);
  // Brings the cleared boxes into m_edit at once, so that a later Refresh() does not tick them
  // again.
  ReadControls();
  return 0;
}

// The three texts are stored just as typed, with no check here; a refusal can come from Build()
// when the dialog is accepted.
void CSetupDlg::ReadControls() {
  m_edit.m_side = m_black->isChecked() ? EColour::kBlack : EColour::kWhite;
  m_edit.m_whiteKingSide = m_castling[0]->isChecked();
  m_edit.m_whiteQueenSide = m_castling[1]->isChecked();
  m_edit.m_blackKingSide = m_castling[2]->isChecked();
  m_edit.m_blackQueenSide = m_castling[3]->isChecked();
  m_edit.m_enPassantText = m_enPassant->text().toStdString();
  m_edit.m_fullMoveText = m_fullMove->text().toStdString();
  m_edit.m_halfMoveText = m_halfMove->text().toStdString();
}

// Checking one radio button unchecks the other, as both share a group box, so one call sets the
// side. The board needs no copying, only a repaint, because it draws straight from m_edit.
void CSetupDlg::Refresh() {
  (m_edit.m_side == EColour::kBlack ? m_black : m_white)->setChecked(true);
  m_castling[0]->setChecked(m_edit.m_whiteKingSide);
  m_castling[1]->setChecked(m_edit.m_whiteQueenSide);
  m_castling[2]->setChecked(m_edit.m_blackKingSide);
  m_castling[3]->setChecked(m_edit.m_blackQueenSide);
  m_enPassant->setText(QString::fromStdString(m_edit.m_enPassantText));
  m_fullMove->setText(QString::fromStdString(m_edit.m_fullMoveText));
  m_halfMove->setText(QString::fromStdString(m_edit.m_halfMoveText));
  m_board->update();
}

void CSetupDlg::OnSet() {
  // A successful command ends in Refresh(), which would otherwise replace unsaved entries in the
  // other controls with older values.
  ReadControls();
  if (m_edit.Command(m_command->text().toStdString(), m_notation)) {
    m_command->clear();
    Refresh();
  }
  // After a failed command the text is still there and selected, so typing replaces it; after a
  // successful one the field is empty and ready for the next.
  m_command->selectAll();
  m_command->setFocus();
}

void CSetupDlg::accept() {
  ReadControls();
  std::string message;
  // Building on a copy leaves m_result as it was when Build() fails, and the dialog stays open for
  // another try. Starting from m_result also carries over anything in the position that Build()
  // does not set.
  CPosition built = m_result;
  if (!m_edit.Build(built, &message)) {
    CMessageBox::Information(this, QString::fromStdString(message));
    return;
  }
  m_result = built;
  QDialog::accept();
}

}  // namespace tarvolen
