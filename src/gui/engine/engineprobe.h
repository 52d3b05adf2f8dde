#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include "engine/enginesettings.h"

namespace tarvolen {

// Asks a program which protocol it speaks: "uci" answered by "uciok" is a
// UCI engine; anything else (an xboard "feature" or "pong" line, a complaint
// about "uci", or silence) is taken as xboard. Waits at most waitMs, and
// no more than 3 s after the program's last line, while the window's events
// go on; the program is ended afterwards. answered is false when the
// program could not be started or said nothing at all. Engines answer in
// milliseconds; the long limit is for a machine busy with other work, where
// a wrong guess would otherwise be stored.
EEngineProtocol DetectEngineProtocol(const QString& program, const QStringList& arguments, bool* answered,
                                     int waitMs = 10000);

// The "option ..." lines a UCI engine writes after "uci", up to "uciok";
// empty when it cannot be started or does not answer within waitMs. The
// window's events go on meanwhile; the program is ended afterwards.
// The lines keep the engine's bytes.
std::vector<std::string> UciOptionLines(const QString& program, const QStringList& arguments,
                                        const QString& workingDirectory, int waitMs = 10000);

}  // namespace tarvolen
