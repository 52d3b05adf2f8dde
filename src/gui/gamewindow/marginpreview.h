#pragma once

#include <QSizeF>
#include <QWidget>

#include <array>

namespace tarvolen {

// The page of the margin dialog in small: the paper, its margins and the
// two columns of text between them.
class CMarginPreview : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kChildId = 32983;

  explicit CMarginPreview(QWidget* parent = nullptr);

  // The paper's printable size in inches.
  void SetPage(const QSizeF& inches);
  // Top, Bottom, Left, Right and Gutter in inches.
  void SetMargins(const std::array<double, 5>& inches);

  // Where the page and each column are drawn, in widget pixels (for tests
  // and for painting).
  QRectF PageRect() const;
  QRectF LeftColumnRect() const;
  QRectF RightColumnRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double Scale() const;

  QSizeF m_page{8.5, 11.0};
  std::array<double, 5> m_margins{1, 1, 1, 1, 0.5};
};

}  // namespace tarvolen
