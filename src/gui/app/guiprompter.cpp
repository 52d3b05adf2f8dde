/*
 * Answers a document's questions with dialogs over one parent widget, converting between the
 * document's byte strings and Qt's text on the way.
 */
#include "app/guiprompter.h"

#include <QFileDialog>
#include <QStringList>

#include "app/displaytext.h"
#include "app/messagebox.h"
#include "board/promotedlg.h"
#include "chess/chessdefs.h"

namespace tarvolen {

EPiece CGuiPrompter::ChoosePromotion(EColour colour) {
  // Any colour other than black is passed on as white, so the dialog sees just these two values.
  return CPromoteDlg::Choose(m_parent, colour == EColour::kBlack ? EColour::kBlack : EColour::kWhite);
}

void CGuiPrompter::ShowInformation(const std::string& text) { CMessageBox::Information(m_parent, DisplayText(text)); }

bool CGuiPrompter::ConfirmOkCancel(const std::string& text) { return CMessageBox::OkCancel(m_parent, DisplayText(text)); }

std::string CGuiPrompter::AskSavePath(const std::string& suggestedPath) {
  const QString path = QFileDialog::getSaveFileName(m_parent, QStringLiteral("Save As"), PathText(suggestedPath),
                                                    QStringLiteral("PGN Files (*.pgn);;All files (*)"));
  // An empty string tells the caller that the user cancelled.
  if (path.isEmpty()) return std::string();
  QString withExtension = path;
  if (!withExtension.contains(QLatin1Char('.'))) withExtension += QStringLiteral(".pgn");
  return PathBytes(withExtension);
}

}  // namespace tarvolen
