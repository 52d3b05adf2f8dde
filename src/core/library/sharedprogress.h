#pragma once

#include <atomic>

#include "library/progressbar.h"

namespace tarvolen {

// A progress position that a worker thread sets and another thread reads,
// as a dialog's timer does to move its bar.
class CSharedProgress : public CProgressBar {
 public:
  void SetPosition(int position) override { m_position.store(position, std::memory_order_relaxed); }
  int Position() const { return m_position.load(std::memory_order_relaxed); }

 private:
  std::atomic<int> m_position{0};
};

}  // namespace tarvolen
