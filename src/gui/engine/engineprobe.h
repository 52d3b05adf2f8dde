#pragma once

#include <QString>
#include <QStringList>

#include "engine/enginesettings.h"

namespace tarvolen {

// Asks a program which protocol it speaks: "uci" answered by "uciok" is a
// UCI engine; anything else (an xboard "feature" or "pong" line, a complaint
// about "uci", or silence) is taken as xboard. Waits at most waitMs while the
// window's events go on; the program is ended afterwards. answered is false
// when the program could not be started or said nothing at all.
EEngineProtocol DetectEngineProtocol(const QString& program, const QStringList& arguments, bool* answered,
                                     int waitMs = 3000);

}  // namespace tarvolen
