/*
 * Numbers entries through m_head and then m_tail. The first block appended to an empty store
 * becomes the head, the next the tail, and later ones are copied into the tail. Once there is a
 * tail, Add must leave the head alone, since its size is where the tail's numbers start.
 */
#include "library/entrystore.h"

#include <utility>

namespace tarvolen {

size_t CEntryStore::Add() {
  if (HasTail()) {
    m_tail.Add();
  } else {
    m_head.Add();
  }
  return size() - 1;
}

void CEntryStore::Reserve(size_t count) {
  if (!HasTail()) {
    m_head.Reserve(count);
  } else if (count > m_head.size()) {
    m_tail.Reserve(count - m_head.size());
  }
}

void CEntryStore::Truncate(size_t count) {
  if (count >= size()) return;
  if (count >= m_head.size()) {
    // With 5 head and 3 tail entries, a count of 6 keeps one in the tail.
    m_tail.Truncate(count - m_head.size());
    return;
  }
  m_tail = CEntryBlock();
  m_tailTaken = false;
  m_head.Truncate(count);
}

void CEntryStore::Clear() {
  m_head = CEntryBlock();
  m_tail = CEntryBlock();
  m_tailTaken = false;
}

void CEntryStore::Append(CEntryBlock&& block) {
  if (block.empty()) return;
  if (size() == 0) {
    m_head = std::move(block);
    m_tail = CEntryBlock();
    m_tailTaken = false;
  } else if (!HasTail()) {
    m_tail = std::move(block);
    m_tailTaken = true;
  } else {
    m_tail.AppendCopies(block);
  }
}

CEntryBlock CEntryStore::TakeAll() {
  if (!m_tail.empty()) m_head.AppendCopies(m_tail);
  CEntryBlock all = std::move(m_head);
  // Drops the tail entries just copied and resets m_tailTaken.
  Clear();
  return all;
}

}  // namespace tarvolen
