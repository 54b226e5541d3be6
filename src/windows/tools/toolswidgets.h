#pragma once
// Small helpers the tools window's page files share.
#include <QLineEdit>
#include <QString>
#include <string>

#include "controls/imagecombo.h"
#include "controls/imagecontrol.h"
#include "controls/imagelabel.h"
#include "controls/skin.h"

namespace zorvane::toolsui {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }
inline std::string S(const QLineEdit* e) { return e->text().toStdString(); }

inline void SetIfDifferent(QLineEdit* edit, const std::string& text) {
  const QString t = Q(text);
  if (edit->text() != t) edit->setText(t);
}

inline void SetCaption(TImageLabel* label, const std::string& text) {
  const QString t = Q(text);
  if (label->rawCaption() != t) label->setCaption(t);
}

/// A small label (宋体 8) for the crowded rows.
inline TImageLabel* Small(TImageLabel* label) { return label->Font(QStringLiteral("宋体"), 8); }

/// A drop-down selector: its caption label, then the arrow that opens the list. The
/// list opens below the arrow, or is lifted so that it stays inside the window.
inline TImageCombo* MakeSelector(QWidget* parent, int x, int y, int labelWidth, int listWidth,
                                 const QStringList& items, TImageLabel** label, const QString& caption) {
  *label = TImageLabel::Create(parent, x, y + 1, labelWidth, 13, caption);
  TImageCombo* combo =
      TImageCombo::Create(parent, x + labelWidth, y + 1, listWidth, QStringLiteral("scrdown"));
  combo->Font(QStringLiteral("宋体"), 9);
  combo->BeginUpdate();
  for (const QString& t : items) combo->Add(t);
  combo->EndUpdate();
  combo->SetLabel(*label);
  QWidget* w = combo->parentWidget();
  if (w && combo->y() + combo->height() > w->height() - 2)
    combo->move(combo->x(), std::max(0, w->height() - 2 - combo->height()));
  if (combo->x() < 0) combo->move(0, combo->y());
  return combo;
}

}  // namespace zorvane::toolsui
