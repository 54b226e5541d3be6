// The analysis windows' view buttons: which panel and list is shown.
#include "engine/analysisfilter.h"

namespace zorvane {

namespace {
// Resetting openView to 0 means the next press of any top button opens its panel instead of
// toggling.
void ShowResultList(AnalysisForm& f) {
  f.analysisPanelVisible = false;
  f.filterPanelVisible = false;
  f.resultListVisible = true;
  f.openView = 0;
}

bool FilteredEmpty(const FilterContext& fc) {
  return fc.levelled ? fc.answers.filteredCandidates.empty() : fc.answers.filteredWild.empty();
}

void ShowProbableList(AnalysisForm& f) {
  f.wildPanelVisible = false;
  f.probabilityPanelVisible = false;
  f.probableListVisible = true;
  f.openSubView = 0;
}
}  // namespace

void PressTopButton(AnalysisForm& form, FilterContext& fc, int tag, int obtainedLevel) {
  // Pressing the button of the view already open returns to the result list; leaving the filter
  // view this way also applies SkipFilter.
  if (tag == form.openView) {
    ShowResultList(form);
    if (tag == 1) SkipFilter(form, fc);
    return;
  }
  form.resultListVisible = false;
  int view = tag;
  if (tag == 1) {
    form.analysisPanelVisible = false;
    form.filterPanelVisible = true;
  } else if (tag == 2) {
    // An empty filtered result leaves the filter skipped, and openView is set to 0, so a second
    // press of tag 2 opens the panel again rather than toggling back.
    if (FilteredEmpty(fc) && form.filterPanelVisible) {
      SkipFilter(form, fc);
      view = 0;
      form.resultListVisible = false;
    }
    form.filterPanelVisible = false;
    form.analysisPanelVisible = true;
    form.wildConvButtonVisible = obtainedLevel > 1;
    // The sub view opens on the probable list when its button is shown; otherwise it opens on the
    // wild panel as sub view 1.
    if (form.probableButtonVisible) {
      ShowProbableList(form);
    } else {
      form.probableListVisible = false;
      form.probabilityPanelVisible = false;
      form.wildPanelVisible = true;
      form.openSubView = 1;
    }
  }
  form.openView = view;
}

void PressDetailsButton(AnalysisForm& form, FilterContext& fc) {
  if (FilteredEmpty(fc) && form.filterPanelVisible) SkipFilter(form, fc);
  ShowResultList(form);
  if (form.resultSelection < 1) form.resultSelection = 1;
}

void PressSubButton(AnalysisForm& form, int tag, const std::array<int, 5>& sureDrops) {
  if (tag == 0) {
    ShowProbableList(form);
    // Index 2 is taken only when there is more than one line; otherwise the selection is 0.
    form.probableSelection = form.probableLines.size() > 1 ? 2 : 0;  // the first line under the title
    return;
  }
  if (tag == form.openSubView) {
    // Re-pressing the open sub button changes nothing unless the probable list exists.
    if (form.probableButtonVisible) ShowProbableList(form);
    return;
  }
  form.probableListVisible = false;
  if (tag == 1) {
    form.probabilityPanelVisible = false;
    form.wildPanelVisible = true;
    // The add-point attribute and its caption are reset each time the wild panel opens.
    form.addPointAttribute = 0;
    form.addPointCaption = "加點";
  } else {
    form.wildPanelVisible = false;
    form.probabilityPanelVisible = true;
    PrefillProbabilityPanel(form, sureDrops);
  }
  form.openSubView = tag;
}

}  // namespace zorvane
