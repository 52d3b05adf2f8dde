/*
 * Asks the X server for the keyboard's lock indicators by name. Builds without X11 support and
 * runs without an X display give no value, which differs from all locks being off.
 */
#include "shell/lockkeys.h"

#include <QGuiApplication>

#if defined(TARVOLEN_HAVE_X11) && QT_CONFIG(xcb)
#define TARVOLEN_READ_X11_LOCKS
#include <X11/XKBlib.h>
#endif

namespace tarvolen {

#ifdef TARVOLEN_READ_X11_LOCKS
namespace {

// Indicators are named by the keyboard map; these names are the standard ones.
bool IndicatorOn(Display* display, const char* name) {
  Bool on = False;
  // With True, the name is only looked up, never created; None means that no indicator can bear
  // it.
  const Atom atom = XInternAtom(display, name, True);
  if (atom == None) return false;
  return XkbGetNamedIndicator(display, atom, nullptr, &on, nullptr, nullptr) && on;
}

}  // namespace
#endif

std::optional<CLockKeys> CLockKeys::Read() {
#ifdef TARVOLEN_READ_X11_LOCKS
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  Display* display = x11 ? x11->display() : nullptr;
  if (!display) return std::nullopt;
  CLockKeys keys;
  keys.caps = IndicatorOn(display, "Caps Lock");
  keys.num = IndicatorOn(display, "Num Lock");
  keys.scroll = IndicatorOn(display, "Scroll Lock");
  return keys;
#else
  return std::nullopt;
#endif
}

}  // namespace tarvolen
