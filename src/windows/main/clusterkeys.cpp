// The shared command table of the cluster: the core decides, this file acts.
#include <QKeyEvent>

#include "app/analysisstate.h"
#include "app/desktopsession.h"
#include "app/sharedkeys.h"
#include "common/sessionoptions.h"
#include "engine/search.h"
#include "windows/main/cluster.h"
#include "windows/main/mainwindow.h"
#include "windows/petdata/petdatawindow.h"
#include "windows/tools/toolswindow.h"

namespace zorvane {

CommonKeyState Cluster::keyState() const {
  CommonKeyState s;
  s.recording = Options().Recording != 0;
  s.highestUnlock = Options().TitlesUnlock >= 2;
  s.busy = Engine().busy;
  s.toolsSliding = m_tools.sliding();
  return s;
}

bool Cluster::sharedKey(QKeyEvent* event) {
  int key = event->key();
  if (key == Qt::Key_F4)
    key = kKeyF4;
  else if (key < Qt::Key_A || key > Qt::Key_Z)
    return false;  // letters are their upper-case codes
  const Qt::KeyboardModifiers m = event->modifiers();
  unsigned mods = 0;
  if (m & Qt::ShiftModifier) mods |= kModShift;
  if (m & Qt::ControlModifier) mods |= kModCtrl;
  if (m & Qt::AltModifier) mods |= kModAlt;
  using A = CommonKeyAction;
  const A action = CommonKey(key, mods, keyState());
  switch (action) {
    case A::None:
      return false;
    case A::CopySavedResults:
      copySavedResults();
      break;
    case A::ToggleCustomName:
      toggleCustomName();
      break;
    case A::ToggleStatusLine:
      toggleStatusLine();
      break;
    case A::StopCalculation:
      DesktopSession().mayContinue.store(false);
      break;
    case A::OpenLibrary:
      openLibrary(LibraryRead::Key);
      break;
    // A plain tab press: Ctrl or Alt would choose the tab's other pages.
    case A::ToolsPage1:
      m_tools.pressTab(1, Qt::NoModifier);
      break;
    case A::ToolsPage2:
      m_tools.pressTab(2, Qt::NoModifier);
      break;
    case A::ToolsPage3:
      m_tools.pressTab(3, Qt::NoModifier);
      break;
    case A::ToolsPage2Alt:
      m_tools.pressTab(2, Qt::AltModifier);
      break;
    case A::ToolsPage3Alt:
      m_tools.pressTab(3, Qt::AltModifier);
      break;
    case A::ToggleTopmost:
      toggleTopmost();
      break;
    case A::PressResultView:
      toggleResultView();
      break;
    case A::HideAll:
      hideAll();
      break;
    case A::TogglePetData:
      togglePetData();
      // The keyboard follows: a name typed next goes into the search box, not over the stats;
      // when the window closes, back to the stats field.
      if (m_petData && m_petData->isVisible()) {
        m_petData->activateWindow();
        m_petData->SearchBox->setFocus(Qt::ShortcutFocusReason);
      } else if (m_petState == 0) {
        m_main.activateWindow();
        m_main.StatsField->setFocus(Qt::ShortcutFocusReason);
      }
      // Outside the guided tour the stats field's hint goes.
      Main().StatsHint.clear();
      m_main.showFields();
      break;
    case A::OpenSimulation:
      prepareSimulation();
      break;
    case A::Exit:
      // A running search stops first, so that the program can end.
      DesktopSession().mayContinue.store(false);
      m_main.shutdown();
      break;
    case A::PressSave:
      m_main.SaveButton->Click();
      break;
  }
  return true;
}

}  // namespace zorvane
