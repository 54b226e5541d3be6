/*
 * Drives a scripted tour and idle tips as plain TourStep and IdleTip values that the main window
 * carries out, and TourState::step is the only state they share. TourBeforeCalculation starts step
 * 1 when the input holds the trigger word. TourAfterCalculation advances the tour on finished
 * calculations (1→2, 2→3, 5→6), and TourTimerTick advances it on the timer (3→4, 4→5, 6→7, 7→0).
 * The tour therefore runs in this order: Enter, Enter, tick, tick, Enter, tick, tick. A call at a
 * step it does not handle returns an empty step.
 */
#include "app/tour.h"

#include "app/shelltexts.h"
#include "common/text.h"
#include "engine/driver.h"

namespace zorvane {

namespace {

// While the tour runs, every calculation ends with the pointer on the input.
void PointAtInput(const TourState& tour, TourStep& s) {
  // Once the final tick sets step 0, later calculations no longer move the pointer.
  if (!tour.running()) return;
  s.pointer = TourPointer::StatsField;
  s.pointerDx = 20;
  s.pointerDy = 12;
}

}  // namespace

TourStep TourBeforeCalculation(TourState& tour, const std::string& statsText) {
  TourStep s;
  // The trigger is checked only while the tour is off, so typing it mid-tour does not restart the
  // tour.
  if (!tour.running() && Contains(statsText, kTourTrigger)) {
    tour.step = 1;
    s.skipCalculation = true;
    s.statsText = kTourFirstInput;
    s.statsHint = kTourHintStart;
    s.hintDelayMs = 0;
    s.hintDurationMs = 5000;
    s.gradesAndRatioEnabled = false;
    // The step is set first so that PointAtInput sees the tour as running.
    PointAtInput(tour, s);
  } else if (tour.step == 5 && statsText == kTourFoxInput) {
    s.forceSimpleView = true;
  }
  return s;
}

TourStep TourAfterCalculation(TourState& tour) {
  TourStep s;
  switch (tour.step) {
    case 1:
      tour.step = 2;
      s.statsText = kTourForumInput;
      s.caretAtEnd = true;
      s.statsHint = kTourHintAuto;
      break;
    case 2:
      tour.step = 3;
      s.pressAnalysis = true;
      s.statsHint = kTourHintForum;
      s.timer = TourTimer::Start;
      break;
    case 5:
      tour.step = 6;
      s.statsHint = kTourHintMeaning;
      s.timer = TourTimer::Start;
      break;
    default:
      break;
  }
  // This runs on every path, including steps that have no transition.
  PointAtInput(tour, s);
  return s;
}

TourStep TourTimerTick(TourState& tour, int tipCount) {
  TourStep s;
  switch (tour.step) {
    case 3:
      tour.step = 4;
      s.helpHint = kTourHelpHintFox;
      s.pointer = TourPointer::HelpButton;
      s.pointerDx = s.pointerDy = 2;
      s.statsHint = "";
      s.statsText = kTourFoxInput;
      s.hideSimulation = true;
      s.timerInterval = 3000;
      break;
    case 4:
      tour.step = 5;
      s.statsHint = kTourHintNewResult;
      s.statsHintRaise = 20;
      s.restoreHelpHint = true;
      s.forceSimpleView = true;
      s.focusInput = true;
      s.timerInterval = 3000;
      break;
    case 6:
      tour.step = 7;
      s.listHint = kTourListHint;
      s.pointer = TourPointer::SingleAnalysisList;
      s.pointerDx = 160;
      s.pointerDy = 5;
      s.timerInterval = 8000;
      s.hintDelayMs = 0;
      s.hintDurationMs = 8000;
      break;
    case 7:
      tour.step = 0;
      s.statsHint = kTourHintFinal;
      s.statsHintRaise = 30;
      s.restoreHelpHint = true;
      s.listHint = "";
      s.hintDelayMs = 1000;
      s.hintDurationMs = 3000;
      s.focusInput = true;
      s.gradesAndRatioEnabled = true;
      // The idle tips go on at their usual pace unless they have already begun.
      s.timerInterval = 5000;
      if (tipCount > 0) s.timer = TourTimer::Stop;
      break;
    default:
      break;
  }
  return s;
}

// Count 0 shows the help-pointer status, count 1 shows a random tip and count 4 ends the sequence.
// Counts 2 and 3 return an empty IdleTip, so the status line is left unchanged.
IdleTip IdleTipTick(int count, const std::function<int(int)>& random) {
  IdleTip t;
  if (count == 0) {
    t.status = kStatusHelpPointer;
  } else if (count == 1) {
    const auto& tips = Tips();
    if (!tips.empty()) {
      const int n = static_cast<int>(tips.size());
      // When there is no random function, or its draw falls outside 0..n-1, the first tip is used.
      int i = random ? random(n) : 0;
      if (i < 0 || i >= n) i = 0;
      t.status = tips[static_cast<size_t>(i)];
    }
  } else if (count == 4) {
    t.stopTimer = true;
    t.clearSmartHint = true;
    t.enableFields = true;
  }
  return t;
}

}  // namespace zorvane
