#pragma once

#include <QString>
#include <QWidget>

namespace tarvolen {

// Both players' clocks at the current move, for games whose comments give
// them: White's in a light box on the left, Black's in a dark box on the
// right, the side to move's framed.
class CClockStrip : public QWidget {
  Q_OBJECT

 public:
  static const QColor kMoverFrame;

  explicit CClockStrip(QWidget* parent = nullptr);

  // Seconds on each clock, -1 for none.
  void ShowClocks(long white, long black, bool whiteToMove);
  const QString& WhiteText() const { return m_white; }
  const QString& BlackText() const { return m_black; }
  bool WhiteToMove() const { return m_whiteToMove; }
  int StripHeight() const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  QFont ClockFont() const;

  QString m_white;
  QString m_black;
  bool m_whiteToMove = true;
};

}  // namespace tarvolen
