#pragma once

#include <functional>
#include <string>

namespace tarvolen {

// Column ids of the game list, also the order of their titles.
enum EListColumn {
  kColumnNr = 0,
  kColumnEvent = 1,
  kColumnSite = 2,
  kColumnDate = 3,
  kColumnRound = 4,
  kColumnWhite = 5,
  kColumnBlack = 6,
  kColumnResult = 7,
  kColumnEco = 8,
  kColumnPlyCount = 9,
  kColumnFile = 10,
  kColumnOpening = 11,
  kColumnIdCount = 12
};

// Which columns the game list shows, in which order and how wide.
class CGameListColumns {
 public:
  static constexpr int kMaxColumns = 12;

  CGameListColumns();

  void SetDefaults();
  void Clear() { m_count = 0; }
  // Ignored when the configuration is full.
  void AddPair(int id, int width);

  int Count() const { return m_count; }
  int Id(int i) const { return m_id[i]; }
  int Width(int i) const { return m_width[i]; }
  int TotalWidth() const;

  // Stored as ColId0, ColWidth0, ColId1, ... The reader returns -1 for an
  // absent key; the writer's section is emptied first.
  using IntegerReader = std::function<int(const std::string& key)>;
  using IntegerWriter = std::function<void(const std::string& key, int value)>;
  // Reads pairs up to the first negative id; the defaults when none is read.
  void Load(const IntegerReader& read);
  void Save(const std::function<void()>& clearSection, const IntegerWriter& write) const;

  static std::string Title(int id);
  static int DefaultWidth(int id);

 private:
  int m_id[kMaxColumns];
  int m_width[kMaxColumns];
  int m_count = 0;
};

}  // namespace tarvolen
