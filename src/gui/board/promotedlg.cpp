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
  int kind;
};

// In the order the dialog lists them.
constexpr Choice kPromotionChoices[] = {
    {'Q', "Queen", kQueen}, {'N', "Knight", kKnight}, {'R', "Rook", kRook}, {'B', "Bishop", kBishop}};

// The 50-pixel pieces read well beside a radio button.
constexpr int kPictureSize = 4;

}  // namespace

CPromoteDlg::CPromoteDlg(QWidget* parent, int colour, int pieceSet)
    : QDialog(parent), m_colour(colour == kBlack ? kBlack : kWhite) {
  setWindowTitle(QStringLiteral("Promote Pawn"));
  auto* grid = new QGridLayout;
  for (int k = 0; k < kChoices; ++k) {
    m_pictures[k] = new QLabel(this);
    m_pictures[k]->setPixmap(CPieceSheet::Piece(pieceSet, kPictureSize, m_colour | kPromotionChoices[k].kind, devicePixelRatioF()));
    m_pictures[k]->installEventFilter(this);
    m_buttons[k] = new QRadioButton(QString::fromLatin1(kPromotionChoices[k].text), this);
    grid->addWidget(m_pictures[k], k, 0);
    grid->addWidget(m_buttons[k], k, 1);
  }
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

int CPromoteDlg::PieceCode() const {
  const char letter = Letter();
  for (const Choice& choice : kPromotionChoices) {
    if (choice.letter == letter) return m_colour | choice.kind;
  }
  return m_colour | kQueen;
}

int CPromoteDlg::Choose(QWidget* parent, int colour, int pieceSet) {
  CPromoteDlg dialog(parent, colour, pieceSet);
  dialog.exec();
  return dialog.PieceCode();
}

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
