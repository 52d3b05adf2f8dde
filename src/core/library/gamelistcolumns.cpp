/*
 * Keeps the shown columns as parallel arrays of ids and widths, filled through AddPair from the
 * defaults, a stored configuration or a caller. Titles and default widths come from a fixed table
 * indexed by column id. Load and Save reach the storage only through the functions they are given.
 */
#include "library/gamelistcolumns.h"

#include "library/librarystrings.h"
#include "resources/stringtable.h"

namespace tarvolen {
namespace {

struct ColumnInfo {
  int titleString;
  int defaultWidth;
};

// Indexed by EListColumn, so the rows must stay in the order of that enum.
constexpr ColumnInfo kColumns[kColumnIdCount] = {
    {kStrColumnNr, 30},     {kStrColumnEvent, 60},  {kStrColumnSite, 60},     {kStrColumnDate, 50},
    {kStrColumnRound, 40},  {kStrColumnWhite, 80},  {kStrColumnBlack, 80},    {kStrColumnResult, 50},
    {kStrColumnEco, 50},    {kStrColumnPlyCount, 60}, {kStrColumnFile, 250},  {kStrColumnOpening, 180},
};

// Display order, which differs from id order: Opening stands before PlyCount and File.
constexpr int kDefaultOrder[CGameListColumns::kMaxColumns] = {
    kColumnNr,    kColumnEvent, kColumnSite, kColumnDate,    kColumnRound,     kColumnWhite,
    kColumnBlack, kColumnResult, kColumnEco, kColumnOpening, kColumnPlyCount, kColumnFile};

}  // namespace

CGameListColumns::CGameListColumns() { SetDefaults(); }

void CGameListColumns::SetDefaults() {
  m_count = 0;
  for (int id : kDefaultOrder) AddPair(id, DefaultWidth(id));
}

void CGameListColumns::AddPair(int id, int width) {
  if (m_count >= kMaxColumns) return;
  m_id[m_count] = id;
  m_width[m_count] = width;
  ++m_count;
}

int CGameListColumns::TotalWidth() const {
  int total = 0;
  for (int i = 0; i < m_count; ++i) total += m_width[i];
  return total;
}

void CGameListColumns::Load(const IntegerReader& read) {
  m_count = 0;
  for (int i = 0; i < kMaxColumns; ++i) {
    const int id = read("ColId" + std::to_string(i));
    // The first absent id ends the list, so pairs stored after a gap are not read.
    if (id < 0) break;
    AddPair(id, read("ColWidth" + std::to_string(i)));
  }
  if (m_count == 0) SetDefaults();
}

void CGameListColumns::Save(const std::function<void()>& clearSection, const IntegerWriter& write) const {
  // Without this, saving 3 columns over 12 would leave the old ColId3 in place, and Load would
  // read on into it.
  clearSection();
  for (int i = 0; i < m_count; ++i) {
    write("ColId" + std::to_string(i), m_id[i]);
    write("ColWidth" + std::to_string(i), m_width[i]);
  }
}

std::string CGameListColumns::Title(int id) {
  // Load accepts any id that is not negative, so an unknown one such as 40 can arrive here and
  // gets an empty title.
  if (id < 0 || id >= kColumnIdCount) return std::string();
  return StringText(kColumns[id].titleString);
}

int CGameListColumns::DefaultWidth(int id) {
  if (id < 0 || id >= kColumnIdCount) return 0;
  return kColumns[id].defaultWidth;
}

}  // namespace tarvolen
