/*
 * Maps a system error number to a fixed message, with a numeric fallback for numbers that have no
 * entry.
 */
#include "library/saveerrortext.h"

namespace tarvolen {

// The texts are chosen by literal number and not through the system's own error strings, so a
// given number reads the same whatever the locale. The number must be taken from the failed call
// before anything else can change it.
std::string SaveErrorText(int errorNumber) {
  switch (errorNumber) {
    case 2:
      return "No such file or directory. The specified file or directory does not exist or cannot be found.";
    case 7:
      return "Argument list too long.";
    case 8:
      return "Exec format error. An attempt was made to execute a file that is not executable or that has an "
             "invalid executable-file format.";
    case 9:
      return "Bad file number. There are two possible causes: 1) The specified file handle is not a valid "
             "file-handle value or does not refer to an open file. 2) An attempt was made to write to a file or "
             "device opened for read-only access.";
    case 10:
      return "No spawned processes";
    case 11:
      return "No more processes. An attempt to create a new process failed because there are no more process "
             "slots, or there is not enough memory, or the maximum nesting level has been reached.";
    case 12:
      return "Not enough memory is available.";
    case 13:
      return "Permission denied. The file's permission setting does not allow the specified access.";
    case 17:
      return "Files exist. An attempt has been made to create a file that already exists.";
    case 18:
      return "Cross-device link. An attempt was made to move a file to a different device (using the rename "
             "function).";
    // These four numbers give a single space, so the result is blank to the reader but not an
    // empty string; a test with empty() does not catch them.
    case 19:
    case 20:
    case 21:
    case 23:
      return " ";
    case 22:
      return "Invalid argument. An invalid value was given for one of the arguments to a function.";
    case 24:
      return "Too many open files. No more file handles are available, so no more files can be opened.";
    case 28:
      return "No space left on device. No more space for writing is available on the device (for example, when "
             "the disk is full).";
    case 33:
      return "Math argument.";
    case 34:
      return "Result too large. An argument to a math function is too large, resulting in partial or total loss "
             "of significance in the result.";
    // The number itself is shown, so an unlisted error can still be told apart: 5 gives "errno=5".
    // Zero also lands here and gives "errno=0", so callers have to rule out success before asking
    // for a text.
    default:
      return "errno=" + std::to_string(errorNumber);
  }
}

}  // namespace tarvolen
