#pragma once

#include <QObject>
#include <QPointer>

#include "chess/position.h"
#include "engine/analysispane.h"
#include "engine/engine.h"

class QWidget;

namespace tarvolen {

class CAppServices;
class CSettings;

// Analysis as a game window runs it: turning it on and off, the analysis
// pane and its height, pausing, switching engines and sending the current
// position. The game window forwards its analysis commands and messages
// here and places the pane where Height() asks.
class CEngineLink : public QObject {
  Q_OBJECT

 public:
  CEngineLink(QWidget* gameWindow, CAppServices& services);
  ~CEngineLink() override;

  bool IsOn() const { return m_on; }
  bool Paused() const { return m_paused; }
  CAnalysisPane* Pane() const { return m_pane; }
  CEngine* Engine() const { return m_engine; }

  // "Analyze Position": on with the default engine (the position is sent at
  // once), or off. Failures show their message and leave analysis off.
  // Returns whether analysis is on afterwards.
  bool Toggle(const CPosition& position, int nodeNumber, int boardSize, int clientHeight);
  void TurnOff(int boardSize);

  // The current position changed: sent at once unless paused or off.
  void PositionChanged(const CPosition& position, int nodeNumber);
  // Pause from the command or the pane's button; resuming sends the current
  // position again when it changed meanwhile.
  void SetPaused(bool paused);
  // Switches to the named engine (exact name); nothing when it is the one
  // running or is not configured.
  void SwitchTo(const QString& name);
  // The name chosen in the pane's Switch Engines dialog.
  void SwitchToPaneChoice();

  // The analysis font and background from the application's preferences
  // ("Tarvolen UPDATE FONT", "Tarvolen UPDATE PREFERENCES").
  void ApplyPreferences();

  int Height() const { return m_height; }
  void Increase(int clientHeight);
  void Decrease();

 signals:
  // The pane appeared, disappeared or changed height.
  void layoutChanged();

 private:
  bool StartEngine(const QString& name);
  void Send();
  void DestroyEngine();

  QWidget* m_window;
  CAppServices& m_services;
  CSettings& m_settings;
  bool m_on = false;
  bool m_paused = false;
  QPointer<CAnalysisPane> m_pane;
  QPointer<CEngine> m_engine;
  int m_height = -1;
  CPosition m_current;
  int m_currentNode = -1;
  int m_lastSentNode = -1;
  bool m_haveCurrent = false;
};

}  // namespace tarvolen
