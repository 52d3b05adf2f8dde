#include "score/eightbittext.h"

#include "ground/displaytext.h"

namespace tarvolen {

// One decoder for every window, so a byte shows the same in a title, a list
// and the score sheet.
QString DecodeEightBit(std::string_view bytes) { return DisplayText(bytes); }

std::string EncodeEightBit(const QString& text) { return text.toStdString(); }

}  // namespace tarvolen
