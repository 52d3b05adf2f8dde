/*
 * Answers a document's questions with modal boxes and file dialogs on the parent widget. The two
 * path questions share one replaceable hook that stands in for the file dialog, and both return an
 * empty string on Cancel.
 */
#include "shell/guiprompter.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QStringList>

#include "board/promotedlg.h"
#include "chess/chessdefs.h"
#include "ground/displaytext.h"
#include "ground/messagebox.h"

namespace tarvolen {

EPiece CGuiPrompter::ChoosePromotion(EColour colour) {
  // Any value other than black is passed on as white.
  return CPromoteDlg::Choose(m_parent, colour == EColour::kBlack ? EColour::kBlack : EColour::kWhite);
}

void CGuiPrompter::ShowInformation(const std::string& text) { CMessageBox::Information(m_parent, DisplayText(text)); }

bool CGuiPrompter::ConfirmOkCancel(const std::string& text) { return CMessageBox::OkCancel(m_parent, DisplayText(text)); }

namespace {
// One hook serves all prompters; while it is empty the real dialogs are shown. The local static is
// built on first use.
CGuiPrompter::SavePathAnswerer& SavePathHook() {
  static CGuiPrompter::SavePathAnswerer hook;
  return hook;
}
}  // namespace

CGuiPrompter::SavePathAnswerer CGuiPrompter::SetSavePathAnswerer(SavePathAnswerer answerer) {
  // Moving out leaves the hook in an unspecified state, so the assignment below must follow at
  // once. A caller can restore the returned answerer later.
  SavePathAnswerer previous = std::move(SavePathHook());
  SavePathHook() = std::move(answerer);
  return previous;
}

std::string CGuiPrompter::AskLibraryPath(const std::string& suggestedPath) {
  const QString suggested = PathText(suggestedPath);
  // Picking an existing library is normal here, so the dialog's overwrite question is turned off.
  const QString path = SavePathHook() ? SavePathHook()(suggested)
                                      : QFileDialog::getSaveFileName(m_parent, QStringLiteral("Save Into Library"), suggested,
                                                                     QStringLiteral("PGN Files (*.pgn);;All files (*)"),
                                                                     nullptr, QFileDialog::DontConfirmOverwrite);
  if (path.isEmpty()) return std::string();
  QString withExtension = path;
  // Only the file name is looked at: "/a.b/games" has no suffix and becomes "/a.b/games.pgn",
  // while "/a.b/games.txt" stays as it is.
  if (QFileInfo(path).suffix().isEmpty()) withExtension += QStringLiteral(".pgn");
  return PathBytes(withExtension);
}

std::string CGuiPrompter::AskSavePath(const std::string& suggestedPath) {
  const QString suggested = PathText(suggestedPath);
  // Unlike AskLibraryPath, this leaves the dialog's own overwrite question on.
  const QString path = SavePathHook() ? SavePathHook()(suggested)
                                      : QFileDialog::getSaveFileName(m_parent, QStringLiteral("Save As"), suggested,
                                                                     QStringLiteral("PGN Files (*.pgn);;All files (*)"));
  if (path.isEmpty()) return std::string();
  // A name without an extension gets ".pgn"; a "." in a folder name does not count.
  QString withExtension = path;
  if (QFileInfo(path).suffix().isEmpty()) withExtension += QStringLiteral(".pgn");
  return PathBytes(withExtension);
}

}  // namespace tarvolen
