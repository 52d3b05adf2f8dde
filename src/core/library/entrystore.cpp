#include "library/entrystore.h"

#include <utility>

namespace tarvolen {

size_t CEntryStore::Add() {
  if (m_tail.empty() && m_tail.capacity() == 0) {
    m_head.emplace_back();
  } else {
    m_tail.emplace_back();
  }
  return size() - 1;
}

void CEntryStore::Reserve(size_t count) {
  if (m_tail.capacity() == 0) {
    m_head.reserve(count);
  } else if (count > m_head.size()) {
    m_tail.reserve(count - m_head.size());
  }
}

void CEntryStore::Truncate(size_t count) {
  if (count >= size()) return;
  if (count >= m_head.size()) {
    m_tail.resize(count - m_head.size());
    return;
  }
  m_tail = CEntryVector();
  m_head.resize(count);
}

void CEntryStore::Clear() {
  m_head = CEntryVector();
  m_tail = CEntryVector();
}

void CEntryStore::Append(CEntryVector&& block) {
  if (block.empty()) return;
  if (size() == 0) {
    m_head = std::move(block);
    m_tail = CEntryVector();
  } else if (m_tail.capacity() == 0) {
    m_tail = std::move(block);
  } else {
    m_tail.insert(m_tail.end(), block.begin(), block.end());
  }
}

CEntryVector CEntryStore::TakeAll() {
  if (!m_tail.empty()) m_head.insert(m_head.end(), m_tail.begin(), m_tail.end());
  CEntryVector all = std::move(m_head);
  Clear();
  return all;
}

}  // namespace tarvolen
