#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/textkey.h"
#include "library/textpool.h"

namespace tarvolen {
namespace {

// The scan reads a value's head whole from its buffer and masks it; every
// other caller builds the key byte by byte. Both must agree, or the same
// text would be pooled twice.
TEST(LibraryTextPool, KeysFromABufferAgreeWithKeysFromTheText) {
  std::string buffer(200, '#');
  for (size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<char>('A' + i % 50 + (i % 7 == 0 ? 128 : 0));
  const auto* bytes = reinterpret_cast<const unsigned char*>(buffer.data());
  for (size_t length = 0; length <= 40; ++length) {
    SCOPED_TRACE(length);
    const std::string_view text(buffer.data() + 3, length);
    const CTextKey plain(text);
    const CTextKey read(text, bytes + buffer.size());
    const CTextKey nearEnd(text, bytes + 3 + length);  // too near the end to read ahead
    EXPECT_EQ(plain.Hash(), CTextKey::HashOf(text));
    for (const CTextKey* key : {&read, &nearEnd}) {
      EXPECT_EQ(key->Hash(), plain.Hash());
      for (size_t w = 0; w < CTextKey::kWords; ++w) EXPECT_EQ(key->Head(w), plain.Head(w));
    }
  }
}

TEST(LibraryTextPool, TextsAreFoundWhateverTheirLength) {
  struct Case {
    const char* name;
    std::string text, other;  // other differs from text in one byte
  };
  const std::string longest(70000, 'x');
  const std::vector<Case> cases = {
      {"short", "Smith", "Smitz"},
      {"the head's full length", std::string(16, 'a'), std::string(15, 'a') + "b"},
      {"longer than the head, differing after it", std::string(30, 'a'), std::string(29, 'a') + "b"},
      {"longer than a slot records", longest, longest.substr(1) + "y"},
      {"8-bit bytes", "M\xFCller", "M\xFDller"},
  };
  CTextPool pool;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const uint32_t index = pool.Intern(c.text);
    EXPECT_EQ(pool.Text(index), c.text);
    const uint32_t other = pool.Intern(c.other);
    EXPECT_NE(other, index);
    EXPECT_EQ(pool.Intern(std::string(c.text)), index);
    EXPECT_EQ(pool.Intern(c.other), other);
  }
  // Through the lookup's growth every text keeps its index.
  std::vector<uint32_t> indexes;
  for (int i = 0; i < 5000; ++i) indexes.push_back(pool.Intern("Player " + std::to_string(i)));
  for (int i = 0; i < 5000; ++i) EXPECT_EQ(pool.Intern("Player " + std::to_string(i)), indexes[i]);
  // Dropping texts forgets them and keeps the others.
  pool.Truncate(indexes[2500]);
  EXPECT_EQ(pool.Intern("Player 10"), indexes[10]);
  EXPECT_EQ(pool.Intern("Player 4000"), indexes[2500]);
}

}  // namespace
}  // namespace tarvolen
