#pragma once
// Looks at a window the way a player does: every shown control lies whole inside the window's
// face and its panel, and every caption is drawn whole. Returns one line per fault.
#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>
#include <functional>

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

/// The part of a control a player sees, in window coordinates: a label's drawn text, a
/// button with a caption whole, any other control whole (empty for a label without text).
inline QRect DrawnRect(const QWidget* w) {
  const QPoint at = w->mapTo(w->window(), QPoint(0, 0));
  if (auto* l = qobject_cast<const TImageLabel*>(w)) return l->textRect().translated(at);
  return QRect(at, w->size());
}

/// Shown controls below root (itself excluded), not looking into composite controls.
inline QList<QWidget*> ShownControls(QWidget* root) {
  QList<QWidget*> out;
  std::function<void(QWidget*)> walk = [&](QWidget* parent) {
    for (QObject* o : parent->children()) {
      auto* w = qobject_cast<QWidget*>(o);
      if (!w || w->isWindow() || !w->isVisibleTo(root->window()) || qobject_cast<TImageBackground*>(w))
        continue;
      if (qobject_cast<TImageControl*>(w) || qobject_cast<TImageLabel*>(w) || qobject_cast<QLineEdit*>(w) ||
          qobject_cast<TImageList*>(w) || qobject_cast<TImageCombo*>(w) ||
          qobject_cast<QAbstractScrollArea*>(w))
        out << w;
      else
        walk(w);
    }
  };
  walk(root);
  return out;
}

/// Every shown control below root is drawn inside frame (window coordinates): nothing sits
/// on a panel's painted border.
inline QStringList FrameFaults(QWidget* root, const QRect& frame) {
  QStringList faults;
  for (QWidget* w : ShownControls(root)) {
    const QRect r = DrawnRect(w);
    if (!r.isEmpty() && !frame.contains(r))
      faults << QStringLiteral("on or beyond the frame: ") + Describe(w);
  }
  return faults;
}

/// No two of the controls cover each other (labels by their drawn text), and none covers
/// one of the painted areas (window coordinates: captions painted on the face).
inline QStringList OverlapFaults(const QList<QWidget*>& controls, const QList<QRect>& painted = {}) {
  QStringList faults;
  for (int i = 0; i < controls.size(); ++i) {
    const QRect a = DrawnRect(controls[i]);
    if (a.isEmpty() || !controls[i]->isVisible()) continue;
    for (int j = i + 1; j < controls.size(); ++j) {
      const QRect b = DrawnRect(controls[j]);
      if (!b.isEmpty() && controls[j]->isVisible() && a.intersects(b))
        faults << QStringLiteral("overlap: ") + Describe(controls[i]) + QStringLiteral(" / ") +
                      Describe(controls[j]);
    }
    for (const QRect& p : painted)
      if (a.intersects(p))
        faults << QStringLiteral("covers the face's caption at %1,%2: ").arg(p.x()).arg(p.y()) +
                      Describe(controls[i]);
  }
  return faults;
}

/// Button captions keep margin pixels from the button's edges.
inline QStringList CaptionMarginFaults(const QList<QWidget*>& controls, int margin) {
  QStringList faults;
  for (QWidget* w : controls) {
    auto* c = qobject_cast<TImageControl*>(w);
    if (!c) continue;
    const QRect r = c->captionRect();
    if (!r.isEmpty() && (r.left() < margin || r.right() > c->width() - 1 - margin))
      faults << QStringLiteral("caption touches its edges: ") + Describe(w);
  }
  return faults;
}

}  // namespace zorvane
