#include "library/entryline.h"

#include "library/gamelist.h"

namespace tarvolen {

std::string EntryLine(const CGameList& list, int number) {
  std::string line = CGameList::NumberText(number);
  line += '\t';
  line += std::to_string(list.Entry(number).Offset());
  for (int field = kFieldEvent; field < kFieldCount; ++field) {
    line += '\t';
    line += list.EntryText(number, field);
  }
  line += '\t';
  line += list.EntryFile(number);
  return line;
}

}  // namespace tarvolen
