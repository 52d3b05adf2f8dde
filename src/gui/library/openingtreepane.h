#pragma once

#include <QString>
#include <QWidget>

#include <string>
#include <vector>

#include "chess/notation.h"
#include "positions/openingtree.h"
#include "chess/position.h"
#include "positions/positionkey.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tarvolen {

class COpeningTreeWorker;

// The opening tree beside the score sheet: for the position on the board,
// the moves played in a library with their games, the mover's score and a
// bar of the results. The trees are built by a worker; a tree that comes
// for an older position is never shown. Double-clicking a move (or Return
// on it) asks for it to be played. With the focus in the tree, Up and Down
// choose a move while Left and Right still step the game.
class COpeningTreePane : public QWidget {
  Q_OBJECT

 public:
  enum EColumn { kColumnMove, kColumnGames, kColumnScore, kColumnBar, kColumnCount };

  explicit COpeningTreePane(QWidget* parent = nullptr);
  ~COpeningTreePane() override;

  // The library searched; empty shows a hint to choose one.
  void SetLibrary(const std::string& path);
  const std::string& Library() const { return m_library; }
  // The letters the moves are written with; the tree is written again.
  void SetNotation(const CNotation& notation);
  // Shows the tree of a position (nothing happens for the one shown).
  void ShowPosition(const CPosition& position);

  QTreeWidget* Moves() const { return m_moves; }
  QString StatusText() const;
  // True while a tree is asked for and not yet shown.
  bool Busy() const { return m_waitingFor != 0; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 signals:
  // The user picked a move of the tree.
  void movePicked(int from, int to, int promotion);
  // The user asked to search another library.
  void libraryWanted();

 private:
  void Ask();
  void ShowTree(int request, const std::vector<CTreeMove>& moves, int games);
  void ShowFailure(int request, const QString& reason);
  void ShowProgress(int request, int percent);
  void Pick(QTreeWidgetItem* item);

  COpeningTreeWorker* m_worker;
  QLabel* m_title;
  QPushButton* m_choose;
  QTreeWidget* m_moves;
  QLabel* m_status;
  std::string m_library;
  CNotation m_notation;
  CPosition m_position;
  CPositionKey m_shownKey;
  bool m_hasPosition = false;
  std::vector<CTreeMove> m_tree;
  int m_waitingFor = 0;
};

}  // namespace tarvolen
