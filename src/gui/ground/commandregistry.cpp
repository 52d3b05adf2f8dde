/*
 * Makes the shared QAction of a command number and sends a triggered one along the route of
 * targets. Execute and State walk the route in the same order, and a target takes part by
 * returning true from OnUpdateCommand. An action made before SetRoute starts disabled and stays so
 * until UpdateAll runs with a route.
 */
#include "ground/commandregistry.h"

#include <QAction>

#include <algorithm>
#include <array>

#include "ground/commandids.h"
#include "ground/commandtable.h"

namespace tarvolen {

namespace {

// Commands whose menu item carries a check mark.
constexpr std::array kCheckable = {
    cmd::kBoardSize1,   cmd::kBoardSize2,       cmd::kBoardSize3,        cmd::kBoardSize4,
    cmd::kBoardSize5,   cmd::kBoardSize6,       cmd::kFitToWindow,       cmd::kPieceSetLinares,   cmd::kPieceSetHastings,
    cmd::kPieceSetZurich, cmd::kAdornments,     cmd::kBoardOnly,         cmd::kLabels,
    cmd::kLegalMoves,   cmd::kPawnsOnly,        cmd::kAutoPlay,          cmd::kAnimation,
    cmd::kSolitaire,    cmd::kAnalyzePosition,  cmd::kPauseAnalysis,     cmd::kViewMainBar,
    cmd::kViewReplayBar, cmd::kViewStatusBar, cmd::kViewOpeningTree, cmd::kViewEvalGraph,
};

QString KeyText(QString keys) {
  // QKeySequence knows the key as Left, not as Left Arrow.
  keys.replace(QStringLiteral(" Arrow"), QString());
  return keys.trimmed();
}

}  // namespace

CCommandRegistry::CCommandRegistry(QObject* parent) : QObject(parent) {}

QString CCommandRegistry::MenuLabel(const char* menuText) {
  const QString text = QString::fromLatin1(menuText);
  const auto tab = text.indexOf(QLatin1Char('\t'));
  return tab < 0 ? text : text.left(tab);
}

QList<QKeySequence> CCommandRegistry::Accelerators(const char* menuText, const char* extraKeys) {
  QList<QKeySequence> keys;
  const QString text = QString::fromLatin1(menuText);
  const auto tab = text.indexOf(QLatin1Char('\t'));
  // The key from the menu text goes in first, which makes it the primary shortcut, the one Qt
  // shows in menus. PortableText keeps the parsing independent of the user's language.
  if (tab >= 0) keys.append(QKeySequence(KeyText(text.mid(tab + 1)), QKeySequence::PortableText));
  if (extraKeys != nullptr) keys.append(QKeySequence(KeyText(QString::fromLatin1(extraKeys)), QKeySequence::PortableText));
  return keys;
}

QAction* CCommandRegistry::Action(int id) {
  if (QAction* existing = m_actions.value(id)) return existing;
  auto* action = new QAction(this);
  action->setData(id);
  if (const CCommandInfo* info = CommandInfo(id)) {
    action->setText(MenuLabel(info->menuText));
    action->setShortcuts(Accelerators(info->menuText, info->extraKeys));
  }
  action->setCheckable(std::find(kCheckable.begin(), kCheckable.end(), id) != kCheckable.end());
  connect(action, &QAction::triggered, this, [this, id] { Execute(id); });
  m_actions.insert(id, action);
  // A new QAction is enabled by default, so its real state is asked at once.
  UpdateAction(id, action);
  return action;
}

bool CCommandRegistry::Execute(int id) {
  if (!m_route) return false;
  for (CCommandTarget* target : m_route()) {
    CCommandState state;
    if (!target->OnUpdateCommand(id, state)) continue;
    // A target that claims the command but reports it disabled ends the search; later targets are
    // not asked. One whose OnCommand returns false lets it go on.
    if (!state.enabled) break;
    if (target->OnCommand(id)) {
      emit commandExecuted(id);
      UpdateAll();
      return true;
    }
  }
  // Needed after a failure too: Qt has already flipped the mark of a clicked checkable action, and
  // this sets it back.
  UpdateAll();
  return false;
}

CCommandState CCommandRegistry::State(int id) const {
  if (m_route) {
    for (CCommandTarget* target : m_route()) {
      CCommandState state;
      if (target->OnUpdateCommand(id, state)) return state;
    }
  }
  return CCommandState{false, false};
}

void CCommandRegistry::UpdateAction(int id, QAction* action) const {
  const CCommandState state = State(id);
  action->setEnabled(state.enabled);
  // setChecked does not emit triggered, so this cannot start Execute again.
  if (action->isCheckable()) action->setChecked(state.checked);
}

void CCommandRegistry::UpdateAll() {
  for (auto it = m_actions.cbegin(); it != m_actions.cend(); ++it) UpdateAction(it.key(), it.value());
}

}  // namespace tarvolen
