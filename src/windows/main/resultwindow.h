#pragma once

#include <QStringList>
#include <QWidget>

#include "controls/imagelabel.h"
#include "controls/imagelist.h"

namespace zorvane {

/// A plain answer list shown above the calculator until the analysis windows take over:
/// the "sre" face with a title and a scrolling list of the chosen window's lines.
class ResultWindow : public QWidget {
  Q_OBJECT
 public:
  explicit ResultWindow(QWidget* parent = nullptr);
  void showLines(const QString& title, const QStringList& lines);
  TImageList* list() const { return m_list; }

 private:
  TImageLabel* m_title;
  TImageList* m_list;
};

}  // namespace zorvane
