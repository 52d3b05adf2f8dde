#pragma once

#include <string>

namespace tarvolen {

// One tag of a game that has no field of its own in CGameHeader.
class CTagPair {
 public:
  CTagPair() = default;
  CTagPair(std::string name, std::string value) : m_name(std::move(name)), m_value(std::move(value)) {}

  const std::string& Name() const { return m_name; }
  const std::string& Value() const { return m_value; }
  void SetName(std::string name) { m_name = std::move(name); }
  void SetValue(std::string value) { m_value = std::move(value); }

  bool operator==(const CTagPair& other) const = default;

 private:
  std::string m_name;
  std::string m_value;
};

}  // namespace tarvolen
