/*
 * Offers the promotion pieces as radio buttons, each with a picture beside it. Index k links a row
 * of kPromotionChoices with its button and its label, so the table needs kChoices entries. The
 * checked button is the sole record of the choice: clicks on pictures check it, and Letter and
 * Piece read it back.
 */
#include "board/promotedlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QVBoxLayout>

#include "board/piecesheet.h"
#include "chess/chessdefs.h"

namespace tarvolen {

namespace {

struct Choice {
  char letter;
  const char* text;
  EPieceKind kind;
};

// In the order the dialog lists them.
constexpr Choice kPromotionChoices[] = {{'Q', "Queen", EPieceKind::kQueen},
                                        {'N', "Knight", EPieceKind::kKnight},
                                        {'R', "Rook", EPieceKind::kRook},
                                        {'B', "Bishop", EPieceKind::kBishop}};

// The 50-pixel pieces read well beside a radio button.
constexpr int kPictureSize = 4;

}  // namespace

// Any colour value other than black is stored as white.
CPromoteDlg::CPromoteDlg(QWidget* parent, EColour colour, int pieceSet)
    : QDialog(parent), m_colour(colour == EColour::kBlack ? EColour::kBlack : EColour::kWhite) {
  setWindowTitle(QStringLiteral("Promote Pawn"));
  auto* grid = new QGridLayout;
  for (int k = 0; k < kChoices; ++k) {
    m_pictures[k] = new QLabel(this);
    const int code = PieceCode(PieceOf(kPromotionChoices[k].kind, m_colour));
    m_pictures[k]->setPixmap(CPieceSheet::Piece(pieceSet, kPictureSize, code, devicePixelRatioF()));
    // A QLabel has no clicked signal, so the dialog watches its mouse events itself.
    m_pictures[k]->installEventFilter(this);
    m_buttons[k] = new QRadioButton(QString::fromLatin1(kPromotionChoices[k].text), this);
    grid->addWidget(m_pictures[k], k, 0);
    grid->addWidget(m_buttons[k], k, 1);
  }
  // The buttons share a parent and are therefore exclusive; checking one here means there is a
  // choice from the start.
  m_buttons[0]->setChecked(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addWidget(buttons);
}

bool CPromoteDlg::eventFilter(QObject* watched, QEvent* event) {
  for (int k = 0; k < kChoices; ++k) {
    if (watched != m_pictures[k]) continue;
    if (event->type() == QEvent::MouseButtonPress) {
      m_buttons[k]->setChecked(true);
      return true;
    }
    // Qt delivers the second press of a double click as this event instead of another
    // MouseButtonPress, so the two cases do not overlap.
    if (event->type() == QEvent::MouseButtonDblClick) {
      m_buttons[k]->setChecked(true);
      accept();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

char CPromoteDlg::Letter() const {
  for (int k = 0; k < kChoices; ++k) {
    if (m_buttons[k]->isChecked()) return kPromotionChoices[k].letter;
  }
  return 'Q';
}

EPiece CPromoteDlg::Piece() const {
  const char letter = Letter();
  for (const Choice& choice : kPromotionChoices) {
    if (choice.letter == letter) return PieceOf(choice.kind, m_colour);
  }
  return PieceOf(EPieceKind::kQueen, m_colour);
}

EPiece CPromoteDlg::Choose(QWidget* parent, EColour colour, int pieceSet) {
  CPromoteDlg dialog(parent, colour, pieceSet);
  // Blocks until the dialog closes. The result code is dropped, so Escape also yields the checked
  // piece.
  dialog.exec();
  return dialog.Piece();
}

// Letters match exactly; 'q' or any other letter gives null, as in Picture.
QRadioButton* CPromoteDlg::Button(char letter) const {
  for (int k = 0; k < kChoices; ++k) {
    if (kPromotionChoices[k].letter == letter) return m_buttons[k];
  }
  return nullptr;
}

QLabel* CPromoteDlg::Picture(char letter) const {
  for (int k = 0; k < kChoices; ++k) {
    if (kPromotionChoices[k].letter == letter) return m_pictures[k];
  }
  return nullptr;
}

}  // namespace tarvolen
