#pragma once

#include <QColor>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class QPlainTextEdit;

namespace tarvolen {

class CEngine;
struct CAnalysisUpdate;

// The pane under the board that shows an engine's analysis: a 20-pixel
// header with a pause button, a copy button and the engine's name with the
// latest depth, time and nodes, above a read-only text area. It tells its
// game window (the parent) about pausing with "Tarvolen ENGINE PAUSE" and
// about a chosen engine with "Tarvolen SWITCH ENGINE".
class CAnalysisPane : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kHeaderHeight = 20;
  static constexpr int kDefaultHeight = 200;
  static constexpr int kMinHeight = 60;
  static constexpr int kHeightStep = 10;
  // Lines are shown at most this often, so a flood of output costs the
  // window a bounded share of its time.
  static constexpr int kFlushIntervalMs = 40;

  explicit CAnalysisPane(QWidget* gameWindow);
  ~CAnalysisPane() override;

  // The engine whose start text, lines, end and write failure the pane
  // shows from now on; null forgets it.
  void SetEngine(CEngine* engine);
  CEngine* Engine() const;
  void SetEngineName(const QString& name);
  QString EngineName() const { return m_engineName; }
  // The name chosen in the Switch Engines dialog.
  QString SwitchName() const { return m_switchName; }
  void SetSwitchName(const QString& name) { m_switchName = name; }

  // Replaces the text and scrolls to its end.
  void SetText(const QString& text);
  void AppendLine(const QString& line);
  void ApplyUpdate(const CAnalysisUpdate& update);
  void SetStatistics(const QString& depth, const QString& time, const QString& nodes);
  // Replaces the text and the statistics with why nothing is analysed.
  void ShowNoAnalysis(const QString& reason);
  QString StatisticsLine() const { return m_statistics; }
  QString HeaderText() const;
  // The text as shown once pending lines are in.
  QString Text();

  void SetPaused(bool paused);
  bool Paused() const { return m_paused; }
  // Forgets the engine and empties the text and the name.
  void Clear();
  // The selection, or the whole text, to the clipboard.
  void Copy();
  void SetBackground(const QColor& colour);
  void SetTextFont(const QFont& font);
  QPlainTextEdit* TextArea() const { return m_text; }

  // Heights: the stored height, or half a client area lower than it; the
  // steps of the increase and decrease commands.
  static int InitialHeight(int stored, int clientHeight);
  static int IncreasedHeight(int height, int clientHeight);
  static int DecreasedHeight(int height);

  QRect PauseButtonRect() const { return QRect(2, 2, 16, 16); }
  QRect CopyButtonRect() const { return QRect(21, 2, 16, 16); }

  // Runs the Switch Engines dialog and, on a choice, tells the game window.
  void ChooseEngine();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  enum class EButton { None, Pause, Copy };
  EButton ButtonAt(const QPoint& point) const;
  void Flush();
  // Shows the start of the lines at the last one.
  void ScrollToEnd();
  void DrawButton(QPainter& painter, const QRect& rect, EButton button, bool sunken, bool raised);

  QPlainTextEdit* m_text = nullptr;
  QPointer<CEngine> m_engine;
  QString m_engineName;
  QString m_statistics;
  QString m_switchName;
  bool m_paused = false;
  EButton m_hover = EButton::None;
  bool m_copyPressed = false;
  QStringList m_pending;
  bool m_pendingReset = false;
  QTimer m_flushTimer;
};

}  // namespace tarvolen
