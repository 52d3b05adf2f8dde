#pragma once

namespace tarvolen {

// Messages of saving games into a library. Each is followed by "\n" and the
// library's path, except kMsgSaveFailed, which is followed by the path, ": "
// and the system's reason.
inline constexpr const char kMsgLibraryChanged[] =
    "The library has changed since its games were listed, so the game was not saved into it. "
    "Open the library again, then save the game.";
inline constexpr const char kMsgGameMissing[] =
    "The game is no longer where it was in the library, so it was not saved. Open it from the library again.";
inline constexpr const char kMsgLibraryReadOnly[] = "The library is read-only, so the game was not saved into it.";
inline constexpr const char kMsgNotALibrary[] = "This is not a PGN library, so the game was not saved into it.";
inline constexpr const char kMsgSaveFailed[] = "Cannot save the game into the library; it is as it was. ";

}  // namespace tarvolen
