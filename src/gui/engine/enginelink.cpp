/*
 * Connects a game window to analysis by owning the running engine and creating the pane that shows
 * its output. Toggle and SwitchTo both go through StartEngine, which looks the engine up, attaches
 * it to the pane, starts it and sends the current position. Later moves arrive through
 * PositionChanged and reach the engine through Send, which idles it when the game is over. Node
 * numbers record what was sent last, so that resuming from a pause sends only what changed.
 * Changes to the pane's presence or height are announced by layoutChanged.
 */
#include "engine/enginelink.h"

#include <QWidget>

#include "chess/chessdefs.h"
#include "engine/analysispane.h"
#include "engine/engine.h"
#include "engine/enginelist.h"
#include "engine/finalposition.h"
#include "ground/appservices.h"
#include "ground/displaycolour.h"
#include "ground/displaytext.h"
#include "ground/messagebox.h"
#include "settings/engineliststore.h"
#include "settings/fontsettings.h"
#include "settings/settings.h"

namespace tarvolen {
namespace {

constexpr int kStrUnableToStart = 743;
constexpr int kStrNoEngine = 744;
constexpr int kStrNoPane = 747;
constexpr int kStrNoAnalysisCheckmate = 2116;
constexpr int kStrNoAnalysisStalemate = 2117;

}  // namespace

CEngineLink::CEngineLink(QWidget* gameWindow, CAppServices& services)
    : QObject(gameWindow), m_window(gameWindow), m_services(services), m_settings(services.Settings()) {}

// Only the engine is ended here; the pane is a child of the game window and goes with it.
CEngineLink::~CEngineLink() { DestroyEngine(); }

bool CEngineLink::Toggle(const CPosition& position, int nodeNumber, int boardSize, int clientHeight) {
  // Recorded before anything else, because StartEngine ends in Send, which does nothing without a
  // current position.
  m_current = position;
  m_currentNode = nodeNumber;
  m_haveCurrent = true;
  if (m_on) {
    TurnOff(boardSize);
    return false;
  }
  m_paused = false;
  CEngineList list;
  CEngineListStore::Load(m_settings, list);
  // The entry points into the local list, which must therefore live until the name has been read
  // below.
  const CEngineSettings* entry = list.DefaultEngine();
  if (entry == nullptr) {
    CMessageBox::Information(m_window, TableText(kStrNoEngine));
    return false;
  }
  m_pane = new CAnalysisPane(m_window);
  if (m_pane == nullptr) {
    CMessageBox::Information(m_window, TableText(kStrNoPane));
    return false;
  }
  ApplyPreferences();
  m_height = CAnalysisPane::InitialHeight(m_settings.ReadViewHeight(boardSize), clientHeight);
  // Set before the start is tried, so that TurnOff after a failure sees analysis as on and emits
  // layoutChanged; the pane is then gone before the message appears.
  m_on = true;
  m_pane->show();
  if (!StartEngine(DisplayText(entry->m_name))) {
    TurnOff(boardSize);
    CMessageBox::Information(m_window, TableText(kStrUnableToStart));
    return false;
  }
  emit layoutChanged();
  return true;
}

// On failure the engine is deleted but the pane is left, and the caller has to remove it.
bool CEngineLink::StartEngine(const QString& name) {
  CEngineList list;
  CEngineListStore::Load(m_settings, list);
  const int index = list.Find(name.toStdString(), true);
  if (index < 0 || !m_pane) return false;
  const CEngineSettings& entry = list.Engines()[static_cast<std::size_t>(index)];
  m_engine = new CEngine(this);
  m_engine->SetWhiteScores(m_settings.GetBool("Analysis", "ScoresFromWhite", false));
  m_pane->SetEngineName(DisplayText(entry.m_name));
  // The pane gets the engine before Start, because Start itself emits startText and a listener
  // attached later would miss it.
  m_pane->SetEngine(m_engine);
  if (m_engine->Start(entry) != 0) {
    delete m_engine;
    return false;
  }
  m_pane->SetPaused(false);
  m_paused = false;
  Send();
  return true;
}

void CEngineLink::TurnOff(int boardSize) {
  DestroyEngine();
  if (m_pane) {
    // Increase and Decrease change the height only in memory; it is stored here, per board size.
    // The initial -1 is not written.
    if (m_height > 0) m_settings.WriteViewHeight(boardSize, m_height);
    delete m_pane;
  }
  // The state is reset before the signal, so a slot that asks IsOn() or Pane() already finds
  // analysis off.
  const bool wasOn = m_on;
  m_on = false;
  m_paused = false;
  if (wasOn) emit layoutChanged();
}

void CEngineLink::DestroyEngine() {
  if (m_engine) {
    m_engine->Stop();
    // Deleting the object also clears the QPointer, so later checks of m_engine see null.
    delete m_engine;
  }
}

void CEngineLink::PositionChanged(const CPosition& position, int nodeNumber) {
  m_current = position;
  m_currentNode = nodeNumber;
  m_haveCurrent = true;
  if (m_on && !m_paused) Send();
}

void CEngineLink::Send() {
  if (!m_engine || !m_haveCurrent) return;
  // Recorded for finished games too, so resuming at the same node does not repeat the message.
  m_lastSentNode = m_currentNode;
  const int status = FinalPositionStatus(m_current);
  if (status == kStatusNone) {
    m_engine->Analyze(m_current);
    return;
  }
  // Lines about the previous position would stand beside a finished game.
  m_engine->Idle();
  if (m_pane) {
    m_pane->ShowNoAnalysis(TableText(status == kStatusCheckmate ? kStrNoAnalysisCheckmate : kStrNoAnalysisStalemate));
  }
}

void CEngineLink::SetPaused(bool paused) {
  if (!m_on) return;
  m_paused = paused;
  // The pane is told only when it differs, so a pause that began at its own button is not sent
  // back to it.
  if (m_pane && m_pane->Paused() != paused) m_pane->SetPaused(paused);
  // If node 5 was sent and the user moves to 7 while paused, resuming sends 7; after moving back
  // to 5 nothing is sent and the earlier search stands.
  if (!paused && m_currentNode != m_lastSentNode) Send();
}

void CEngineLink::SwitchTo(const QString& name) {
  if (!m_on || !m_pane || name.isEmpty() || name == m_pane->EngineName()) return;
  CEngineList list;
  CEngineListStore::Load(m_settings, list);
  // Checked before the running engine is ended, so an unknown name leaves it working.
  if (list.Find(name.toStdString(), true) < 0) return;
  m_pane->Clear();
  DestroyEngine();
  if (!StartEngine(name)) {
    delete m_pane;
    m_on = false;
    m_paused = false;
    emit layoutChanged();
    CMessageBox::Information(m_window, TableText(kStrUnableToStart));
  }
}

void CEngineLink::SwitchToPaneChoice() {
  if (m_pane) SwitchTo(m_pane->SwitchName());
}

void CEngineLink::ApplyPreferences() {
  if (m_engine) m_engine->SetWhiteScores(m_settings.GetBool("Analysis", "ScoresFromWhite", false));
  if (!m_pane) return;
  const int colour = m_services.Preferences().m_analysis;
  m_pane->SetBackground(DisplayColour(static_cast<std::uint32_t>(colour)));
  m_pane->SetTextFont(m_services.Font(kAnalysisFont));
}

void CEngineLink::Increase(int clientHeight) {
  const int height = CAnalysisPane::IncreasedHeight(m_height, clientHeight);
  // At a limit the height comes back unchanged, and no new layout is requested.
  if (height == m_height) return;
  m_height = height;
  emit layoutChanged();
}

void CEngineLink::Decrease() {
  const int height = CAnalysisPane::DecreasedHeight(m_height);
  if (height == m_height) return;
  m_height = height;
  emit layoutChanged();
}

}  // namespace tarvolen
