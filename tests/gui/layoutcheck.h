#pragma once
// Looks at a window the way a player does: every shown control lies whole inside the window's
// face and its panel, and every caption is drawn whole. Returns one line per fault.
#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include "controls/imagecombo.h"
#include "controls/imagecontrol.h"
#include "controls/imagelabel.h"
#include "controls/imagelist.h"
#include "controls/shape.h"

namespace zorvane {

inline QString Describe(const QWidget* w) {
  QString name = QString::fromLatin1(w->metaObject()->className());
  if (auto* c = qobject_cast<const TImageControl*>(w))
    name += QStringLiteral(" \"") + c->caption() + QLatin1Char('"');
  if (auto* l = qobject_cast<const TImageLabel*>(w))
    name += QStringLiteral(" \"") + l->caption() + QLatin1Char('"');
  if (auto* e = qobject_cast<const QLineEdit*>(w))
    name += QStringLiteral(" [") + e->text() + QLatin1Char(']');
  const QRect r(w->mapTo(w->window(), QPoint(0, 0)), w->size());
  return name + QStringLiteral(" at %1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

inline QStringList LayoutFaults(QWidget* window) {
  QStringList faults;
  const QRegion face = window->mask().isEmpty() ? QRegion(window->rect()) : window->mask();
  std::function<void(QWidget*, QRect)> walk = [&](QWidget* parent, QRect visible) {
    for (QObject* o : parent->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || w->isWindow() || w->isHidden() || qobject_cast<TImageBackground*>(w)) continue;
      const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
      auto* label = qobject_cast<TImageLabel*>(w);
      const bool empty = label && label->caption().trimmed().isEmpty();
      if (!empty) {
        if (!visible.contains(r))
          faults << QStringLiteral("cut by its panel: ") + Describe(w);
        else if (!(QRegion(r) - face).isEmpty())
          faults << QStringLiteral("outside the face: ") + Describe(w);
      }
      if (auto* c = qobject_cast<TImageControl*>(w); c && !c->captionFits())
        faults << QStringLiteral("caption cut: ") + Describe(w);
      if (label && !label->textFits()) faults << QStringLiteral("text cut: ") + Describe(w);
      // Composite controls draw their own insides.
      if (qobject_cast<QAbstractScrollArea*>(w) || qobject_cast<TImageList*>(w) ||
          qobject_cast<TImageCombo*>(w) || qobject_cast<QLineEdit*>(w))
        continue;
      walk(w, visible & r);
    }
  };
  walk(window, window->rect());
  return faults;
}

}  // namespace zorvane
