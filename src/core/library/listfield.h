#pragma once

namespace tarvolen {

// The texts an entry refers to, in the order of the index file's records.
enum EListField {
  kFieldFile = 0,
  kFieldEvent,
  kFieldSite,
  kFieldDate,
  kFieldRound,
  kFieldWhite,
  kFieldBlack,
  kFieldResult,
  kFieldEco,
  kFieldPlyCount,
  kFieldOpening,
  kFieldCount
};

}  // namespace tarvolen
