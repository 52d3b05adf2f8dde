#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>

#include <functional>
#include <vector>

#include "ground/commandtarget.h"

class QAction;

namespace tarvolen {

// One QAction per command number, shared by the menus, the tool bars and the
// accelerators. A triggered action is handed to the first target of the
// route that handles it; the actions' enabled and checked states are asked of
// the same route.
class CCommandRegistry : public QObject {
  Q_OBJECT

 public:
  using Route = std::function<std::vector<CCommandTarget*>()>;

  explicit CCommandRegistry(QObject* parent = nullptr);

  // The action of the command, made on first use with its menu text and
  // accelerators.
  QAction* Action(int id);

  // The targets to ask, in order, for each command.
  void SetRoute(Route route) { m_route = std::move(route); }

  // Runs the command on the first target that handles it; false when none
  // does or the command is disabled.
  bool Execute(int id);

  // The command's state as the route reports it; a command nobody handles
  // is disabled.
  CCommandState State(int id) const;

  // Brings every action's enabled and checked state up to date.
  void UpdateAll();

  // Menu text without its accelerator part, and the accelerators written
  // after the tab ("Ctrl+Left Arrow" becomes Ctrl+Left).
  static QString MenuLabel(const char* menuText);
  static QList<QKeySequence> Accelerators(const char* menuText, const char* extraKeys);

 signals:
  void commandExecuted(int id);

 private:
  void UpdateAction(int id, QAction* action) const;

  QHash<int, QAction*> m_actions;
  Route m_route;
};

}  // namespace tarvolen
