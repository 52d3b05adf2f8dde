/*
 * Fills a request with values that a new game does not have, then checks that Reset puts each of
 * them back.
 */
#include <gtest/gtest.h>

#include "app/openrequest.h"

using tarvolen::COpenRequest;
using tarvolen::EHeaderField;

TEST(DocumentOpenRequest, ResetGivesANewEmptyGame) {
  COpenRequest request;
  request.m_libraryFlag = 1;
  request.m_kind = COpenRequest::kFromList;
  request.m_path = "/games/lib.pgn";
  request.m_header->SetField(EHeaderField::Result, "1-0");
  request.m_header->SetStartOffset(1234);
  request.m_openAs = COpenRequest::kOpenAsSideToMove;
  request.m_solitaire = 1;

  request.Reset();
  EXPECT_EQ(request.m_libraryFlag, 0);
  EXPECT_EQ(request.m_kind, COpenRequest::kNewGame);
  EXPECT_TRUE(request.m_path.empty());
  // This one is an ASSERT because the next lines dereference the header; a null pointer has to end
  // the test here.
  ASSERT_NE(request.m_header, nullptr);
  EXPECT_EQ(request.m_header->Field(EHeaderField::Result), "*");
  EXPECT_EQ(request.m_header->StartOffset(), 0u);
  EXPECT_EQ(request.m_openAs, COpenRequest::kOpenAsWhite);
  EXPECT_EQ(request.m_solitaire, 0);
}
