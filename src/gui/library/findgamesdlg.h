#pragma once

#include <QDialog>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "library/findprogress.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTimer;

namespace tarvolen {

class CEcoTable;
class CFindCriteria;
class CFindStats;
class CFolderWalker;
class CGameList;
class CGameSearcher;
class CNamedMessageEvent;
class CSettings;

// "Find Games": tag criteria, a start folder and a file mask; the search
// walks the folders on a worker thread with live counters and can be
// cancelled. It ends with OK when games were found (they are in the result
// list).
class CFindGamesDlg : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kProgressPollMs = 50;

  CFindGamesDlg(CGameList& result, CFindCriteria& criteria, CFindStats& stats, CSettings& settings,
                const CEcoTable& ecoTable, QWidget* parent = nullptr);
  ~CFindGamesDlg() override;

  bool Searching() const { return m_running; }
  QLineEdit* Field(const QString& objectName) const;
  QPushButton* Button(const QString& objectName) const;
  QString StatusText() const;
  QString CounterText(const QString& objectName) const;

 public slots:
  void accept() override;  // "&OK": starts a search
  void reject() override;  // "&Close" / "&Cancel"

 protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The live figures, written by the search thread and shown by a timer.
  class CSharedProgress : public CFindProgress {
   public:
    void SetPosition(int position) override { m_position.store(position, std::memory_order_relaxed); }
    void SetStatus(const std::string& text) override;
    void SetCaption(const std::string& text) override;
    void SetPgnFilesFound(int count) override { m_files.store(count, std::memory_order_relaxed); }
    void SetCounters(long long gamesSearched, int gamesFound) override;
    void Reset();

    std::atomic<int> m_position{0};
    std::atomic<int> m_files{0};
    std::atomic<long long> m_searched{0};
    std::atomic<int> m_found{0};
    std::mutex m_textLock;
    std::string m_status;
    std::string m_caption;
  };

  qintptr OnThreadDone(const CNamedMessageEvent& message);
  void LoadFields();
  void StoreFields();
  void ClearFields();
  void ChooseFolder();
  void ChooseEco();
  void ShowProgress();
  void JoinWorker();

  CGameList& m_result;
  CFindCriteria& m_criteria;
  CFindStats& m_stats;
  CSettings& m_settings;
  const CEcoTable& m_ecoTable;
  std::unique_ptr<CGameSearcher> m_searcher;
  std::unique_ptr<CFolderWalker> m_walker;
  CSharedProgress m_progress;
  std::thread m_worker;
  bool m_running = false;
  // The start folder the dialog opened with: a relative one typed is taken from it.
  std::string m_shownFolder;
  std::string m_fileMaskUsed;

  QLineEdit* m_player1;
  QLineEdit* m_player2;
  QLineEdit* m_eco;
  QLineEdit* m_event;
  QLineEdit* m_site;
  QLineEdit* m_date;
  QLineEdit* m_round;
  QLineEdit* m_plyCount;
  QLineEdit* m_folder;
  QLineEdit* m_mask;
  QButtonGroup* m_colour;
  QButtonGroup* m_resultRule;
  QButtonGroup* m_plyRule;
  QButtonGroup* m_textRule;
  QCheckBox* m_matchCase;
  QCheckBox* m_subfolders;
  QPushButton* m_ok;
  QPushButton* m_close;
  QPushButton* m_folderButton;
  QLabel* m_status;
  QLabel* m_filesFound;
  QLabel* m_gamesSearched;
  QLabel* m_gamesFound;
  QLabel* m_elapsedLabel;
  QLabel* m_elapsed;
  QLabel* m_caption;
  QProgressBar* m_bar;
  QTimer* m_poll;
};

}  // namespace tarvolen
