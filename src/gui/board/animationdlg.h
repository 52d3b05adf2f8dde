#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QSlider;

namespace tarvolen {

class CAnimationSettings;
class CSettings;

// "Adjust Animation ": tunes the animation speed of one board size while the
// game replays. Modeless, one per game window. The sliders change the
// shared speeds at once, so a running animation follows them; OK writes
// them to the settings file, Cancel reads the file back. "&Next Size" and
// "&Restart" ask the game window ("Tarvolen NEXT_BOARD_SIZE", "Tarvolen
// REPLAY RESTART"); closing posts "Tarvolen REPLAYDLG DONE" to it, after
// which the game window deletes the dialog.
class CAnimationDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr const char* kBaseCaption = "Adjust Animation ";

  CAnimationDlg(QWidget* gameWindow, CAnimationSettings& speeds, CSettings& settings, int sizeIndex, int pieceSet);

  // Shows the values of another board size (the game window calls it when
  // its board size changes).
  void SetSize(int sizeIndex);
  int SizeIndex() const { return m_sizeIndex; }
  int PieceSet() const { return m_pieceSet; }

  QSlider* DelaySlider() const { return m_delay; }
  QSlider* StepSlider() const { return m_step; }
  QLabel* DelayText() const { return m_delayText; }
  QLabel* StepText() const { return m_stepText; }
  QPushButton* NextSizeButton() const { return m_nextSize; }
  QPushButton* RestartButton() const { return m_restart; }
  QPushButton* DefaultsButton() const { return m_defaults; }

 public slots:
  void accept() override;
  void reject() override;

 private:
  void OnSliderMoved();
  void OnDefaults();
  void Finish();

  QWidget* m_gameWindow;
  CAnimationSettings& m_speeds;
  CSettings& m_settings;
  int m_sizeIndex = 0;
  int m_pieceSet = 0;
  QSlider* m_delay = nullptr;
  QSlider* m_step = nullptr;
  QLabel* m_delayText = nullptr;
  QLabel* m_stepText = nullptr;
  QPushButton* m_nextSize = nullptr;
  QPushButton* m_restart = nullptr;
  QPushButton* m_defaults = nullptr;
};

}  // namespace tarvolen
