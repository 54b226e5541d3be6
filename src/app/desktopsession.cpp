/*
 * Keeps the desktop program's one engine session, built on first use.
 */
#include "app/desktopsession.h"

namespace zorvane {

EngineSession& DesktopSession() {
  static EngineSession session;
  return session;
}

}  // namespace zorvane
