// The game window's opening tree pane: where it sits, what it searches and
// how a move picked in it is played.

#include <QFileDialog>

#include <algorithm>

#include "app/libdoc.h"
#include "chess/notation.h"
#include "game/gamerecord.h"
#include "gamewindow/libview.h"
#include "ground/appservices.h"
#include "ground/commandids.h"
#include "ground/displaytext.h"
#include "ground/messagenames.h"
#include "ground/namedmessage.h"
#include "library/openingtreepane.h"

namespace tarvolen {

namespace {

// CreateTree reads both keys in this section. ToggleOpeningTree writes the first, and
// ChooseTreeLibrary writes the second.
constexpr char kTreeSection[] = "OpeningTree";
constexpr char kTreeShownKey[] = "Show";
constexpr char kTreeLibraryKey[] = "Library";
constexpr int kTreeGap = 6;
constexpr int kTreeMinWidth = 200;
constexpr int kTreeMaxWidth = 320;

}  // namespace

// Leaves m_tree null when the setting says the pane is hidden, so a caller that wants the pane
// must write the setting first.
void CLibView::CreateTree() {
  if (!m_settings.GetBool(kTreeSection, kTreeShownKey, false)) return;
  m_tree = new COpeningTreePane(this);
  m_tree->SetNotation(m_services.Notation());
  // The library the game came from, else the one chosen last.
  const std::string library = m_document.IsLibraryGame() ? m_document.SourcePath()
                                                         : m_settings.GetText(kTreeSection, kTreeLibraryKey, "");
  m_tree->SetLibrary(library);
  connect(m_tree, &COpeningTreePane::movePicked, this, [this](int from, int to, int promotion) {
    // The signal carries the promotion piece as a plain int, so it is cast back to EPiece for the
    // message.
    CMakeMoveMessage::Post(this, from, {to, static_cast<EPiece>(promotion)});
  });
  connect(m_tree, &COpeningTreePane::libraryWanted, this, [this] { ChooseTreeLibrary(); });
  m_tree->show();
}

// Takes two fifths of the room, held between a floor and 320. A room of 600 gives 240 and one of
// 1000 gives 320. In a room of 300 the floor drops from 200 to 150, so the pane gets 150 and not
// more than half.
int CLibView::TreeWidth(int room) const {
  if (m_tree == nullptr || m_boardOnly) return 0;
  return std::clamp(room * 2 / 5, std::min(kTreeMinWidth, room / 2), kTreeMaxWidth);
}

void CLibView::PlaceTree(const QRect& area) {
  if (m_tree == nullptr) return;
  m_tree->setGeometry(area);
  m_tree->setVisible(!m_boardOnly && area.width() > 0 && area.height() > 0);
}

void CLibView::ToggleOpeningTree() {
  const bool shown = m_tree == nullptr;
  // Must come before CreateTree, which reads this key back and would return without a pane if it
  // still said false.
  m_settings.WriteBool(kTreeSection, kTreeShownKey, shown);
  if (shown) {
    CreateTree();
    UpdateTree();
  } else {
    delete m_tree;
    // A null pointer is how the other tree methods know there is no pane, so it must not outlive
    // the deleted object.
    m_tree = nullptr;
  }
  // Runs last because the width depends on whether m_tree is null.
  LayOut();
}

void CLibView::ChooseTreeLibrary() {
  if (m_tree == nullptr) return;
  const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Opening Tree Library"),
                                                    PathText(m_tree->Library()),
                                                    QStringLiteral("pgn (*.pgn);;All Files (*)"));
  // A cancelled dialog gives an empty path; the stored library and the pane then stay as they are.
  if (path.isEmpty()) return;
  m_settings.WriteText(kTreeSection, kTreeLibraryKey, PathBytes(path));
  m_tree->SetLibrary(PathBytes(path));
}

void CLibView::UpdateTree() {
  if (m_tree == nullptr) return;
  // With no current position the pane is left with what it last showed.
  if (const CPosition* position = m_document.Game().CurrentPosition()) m_tree->ShowPosition(*position);
}

void CLibView::UpdateTreeNotation() {
  if (m_tree != nullptr) m_tree->SetNotation(m_services.Notation());
}

}  // namespace tarvolen
