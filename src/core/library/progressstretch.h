#pragma once

#include "library/progressbar.h"

namespace tarvolen {

// Shows one part of a longer job as its stretch of the bar: the part's
// 0..100 become from..to.
class CProgressStretch : public CProgressBar {
 public:
  CProgressStretch(CProgressBar* bar, int from, int to) : m_bar(bar), m_from(from), m_to(to) {}
  void SetPosition(int position) override {
    // A part's closing reset to 0 must not send the whole bar back.
    if (m_bar && position > 0) m_bar->SetPosition(m_from + position * (m_to - m_from) / 100);
  }

 private:
  CProgressBar* m_bar;
  int m_from;
  int m_to;
};

}  // namespace tarvolen
