/*
 * Supplies the built-in text templates for the window caption and for the heading above the score
 * sheet. Both are built on the first call, kept for the rest of the program and handed out by
 * const reference, so callers share one copy.
 */
#include "settings/templatedefaults.h"

#include "resources/stringtable.h"
#include "score/scorestrings.h"

namespace tarvolen {

const std::string& DefaultCaptionTemplate() {
  static const std::string caption =
      "{{<WhiteTitle> }<White>  {(<WhiteRating> <WhiteRatingSystem>)  }-  }"
      "{{<BlackTitle> }<Black>  {(<BlackRating> <BlackRatingSystem>)}"
      "{  -  <Event>{ <Date>}}{  -  <Site>}{  -  Rd: <Round>}{  -  <Result>}}";
  return caption;
}

const std::vector<std::string>& DefaultHeadingLines() {
  // Each label ("Round: " and so on) is followed by one more space.
  const auto label = [](int id) { return StringText(id) + " "; };
  // StringText runs only during the first call. Later calls return the same lines, even if the
  // string table would by then answer differently.
  static const std::vector<std::string> lines = {
      "{<Event>}",
      "{<Site>}",
      "{<Date>}",
      "{" + label(IDS_HEADING_ROUND) + "<Round>    }{" + label(IDS_HEADING_BOARD) + "<Board>}",
      "{" + label(IDS_HEADING_STAGE) + "<Stage>    }{" + label(IDS_HEADING_SECTION) + "<Section>}",
      "{White: {<WhiteTitle> }<White>  {(<WhiteRating> <WhiteRatingSystem>)}}",
      "{Black: {<BlackTitle> }<Black>  {(<BlackRating> <BlackRatingSystem>)}}",
      "{<ECO> }{<Opening>}",
      "{Annotated by: <Annotator>}",
  };
  return lines;
}

}  // namespace tarvolen
