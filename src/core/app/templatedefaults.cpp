/*
 * Supplies the built-in caption template and heading lines, with fields in angle brackets and
 * nested groups in braces; nothing here expands them. Each is built on the first call and handed
 * out by reference, without a copy.
 */
#include "app/templatedefaults.h"

namespace tarvolen {

const std::string& DefaultCaptionTemplate() {
  // The brace opened before the Black title closes only at the very end, so event, date, site,
  // round and result all sit inside Black's group.
  static const std::string caption =
      "{{<WhiteTitle> }<White>  {(<WhiteRating> <WhiteRatingSystem>)  }-  }"
      "{{<BlackTitle> }<Black>  {(<BlackRating> <BlackRatingSystem>)}"
      "{  -  <Event>{ <Date>}}{  -  <Site>}{  -  Rd: <Round>}{  -  <Result>}}";
  return caption;
}

const std::vector<std::string>& DefaultHeadingLines() {
  // The labels ("Round: " and so on) are followed by one more space.
  static const std::vector<std::string> lines = {
      "{<Event>}",
      "{<Site>}",
      "{<Date>}",
      "{Round:  <Round>    }{Board:  <Board>}",
      "{Stage:  <Stage>    }{Section:  <Section>}",
      "{White: {<WhiteTitle> }<White>  {(<WhiteRating> <WhiteRatingSystem>)}}",
      "{Black: {<BlackTitle> }<Black>  {(<BlackRating> <BlackRatingSystem>)}}",
      "{<ECO> }{<Opening>}",
      "{Annotated by: <Annotator>}",
  };
  return lines;
}

}  // namespace tarvolen
