#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvolen {

// A whole regular file mapped into memory for reading: a search of a large
// file then touches only the pages it reads, straight from the system's
// cache, with no copy. The mapping outlives a rename or removal of the file
// (the system keeps the old contents for it); files are never rewritten in
// place here.
class CReadOnlyMapping {
 public:
  CReadOnlyMapping() = default;
  ~CReadOnlyMapping();
  CReadOnlyMapping(CReadOnlyMapping&& other) noexcept;
  CReadOnlyMapping& operator=(CReadOnlyMapping&& other) noexcept;
  CReadOnlyMapping(const CReadOnlyMapping&) = delete;
  CReadOnlyMapping& operator=(const CReadOnlyMapping&) = delete;

  // 0 or the system error number; an empty file maps to no bytes.
  int Map(const std::string& path);
  void Unmap();

  const uint8_t* Data() const { return m_data; }
  size_t Size() const { return m_size; }

 private:
  const uint8_t* m_data = nullptr;
  size_t m_size = 0;
};

}  // namespace tarvolen
