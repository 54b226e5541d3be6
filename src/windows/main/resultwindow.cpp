/*
 * Builds a frameless, always-on-top tool window shaped by the "sre" skin, with a close control, a
 * white title label and a list of lines. showLines then replaces the title and every list line in
 * one pass, clearing the list first so no earlier lines remain.
 */
#include "windows/main/resultwindow.h"

#include "controls/imagecontrol.h"
#include "controls/shape.h"

namespace zorvane {

ResultWindow::ResultWindow(QWidget* parent) : QWidget(parent) {
  setWindowTitle(QStringLiteral("Zorvane"));
  setWindowFlags(Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint);
  ShapeWindow(this, QStringLiteral("sre"), skin::kColourKey);
  TImageControl::Create(this, 222, 9, QStringLiteral("Bclose"))->Close();
  m_title = TImageLabel::Create(this, 12, 10, 200, 16, QString())->White();
  m_list = TImageList::Create(this, 5, 38, 235, 102)->Font(QStringLiteral("新宋体"), 9)->Blank(2);
}

// The new lines are added in the order given, and an empty list leaves only the title.
void ResultWindow::showLines(const QString& title, const QStringList& lines) {
  m_title->setCaption(title);
  m_list->BeginUpdate();
  m_list->Clear();
  for (const QString& l : lines) m_list->Add(l);
  m_list->EndUpdate();
}

}  // namespace zorvane
