#include "app/guiprompter.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QStringList>

#include "app/displaytext.h"
#include "app/messagebox.h"
#include "chess/chessdefs.h"

namespace tarvolen {

int CGuiPrompter::ChoosePromotion(int colour) {
  const QStringList pieces{QStringLiteral("Queen"), QStringLiteral("Knight"), QStringLiteral("Rook"), QStringLiteral("Bishop")};
  const int codes[] = {kQueen, kKnight, kRook, kBishop};
  bool ok = false;
  const QString chosen = QInputDialog::getItem(m_parent, QStringLiteral("Promote Pawn"), QString(), pieces, 0, false, &ok);
  const int index = ok ? static_cast<int>(pieces.indexOf(chosen)) : 0;
  return codes[index < 0 ? 0 : index] + (colour == kBlack ? kBlack : 0);
}

void CGuiPrompter::ShowInformation(const std::string& text) { CMessageBox::Information(m_parent, DisplayText(text)); }

bool CGuiPrompter::ConfirmOkCancel(const std::string& text) { return CMessageBox::OkCancel(m_parent, DisplayText(text)); }

std::string CGuiPrompter::AskSavePath(const std::string& suggestedPath) {
  const QString path = QFileDialog::getSaveFileName(m_parent, QStringLiteral("Save As"), PathText(suggestedPath),
                                                    QStringLiteral("PGN Files (*.pgn);;All files (*)"));
  if (path.isEmpty()) return std::string();
  QString withExtension = path;
  if (!withExtension.contains(QLatin1Char('.'))) withExtension += QStringLiteral(".pgn");
  return PathBytes(withExtension);
}

}  // namespace tarvolen
