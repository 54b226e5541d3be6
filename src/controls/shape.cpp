#include "controls/shape.h"

#include <QDesktopServices>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "common/halfwidth.h"
#include "common/numberparse.h"

namespace zorvane {

namespace {

std::function<void(QLineEdit*)>& HintHandler() {
  static std::function<void(QLineEdit*)> handler;
  return handler;
}

// Moves a window with the pointer while the button is held; used when the window
// manager cannot move it for us (no _NET_WM_MOVERESIZE, e.g. under a bare X server).
class ManualDrag : public QObject {
 public:
  ManualDrag(QWidget* window, QPoint grab) : QObject(window), m_window(window), m_grab(grab) {
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) {
      auto* me = static_cast<QMouseEvent*>(event);
      if (m_window) m_window->move(me->globalPosition().toPoint() - m_grab);
    } else if (event->type() == QEvent::MouseButtonRelease) {
      qApp->removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  QPointer<QWidget> m_window;
  QPoint m_grab;
};

// Runs the main window's hint handler when the pointer enters a field, and selects the
// whole text of an auto-select field when it gets the focus.
class FieldHintFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* obj, QEvent* event) override {
    auto* edit = static_cast<QLineEdit*>(obj);
    if (event->type() == QEvent::Enter && HintHandler()) HintHandler()(edit);
    if (event->type() == QEvent::FocusIn && edit->property("autoSelect").toBool())
      QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
    return false;
  }
};

void InstallFieldHint(QLineEdit* edit) {
  edit->installEventFilter(new FieldHintFilter(edit));
  // A Chinese input method in full-width mode types ０-９ and －: every field takes them as
  // the plain digits the program reads (one character each, so the cursor stays put).
  QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& typed) {
    std::string text = typed.toStdString();
    if (!HalfWidthDigits(text)) return;
    const int cursor = edit->cursorPosition();
    edit->setText(QString::fromStdString(text));
    edit->setCursorPosition(cursor);
  });
}

}  // namespace

QString SkinnedEditStyle(const QColor& text) {
  return QStringLiteral(
             "QLineEdit{background:rgb(84,82,67);color:%1;border:none;padding:0;"
             "selection-background-color:rgb(58,76,118);}"
             "QLineEdit:disabled{color:rgb(160,158,140);}")
      .arg(text.name());
}

QRegion RegionFromBitmap(const QImage& bitmap, QRgb colourKey) {
  const QImage img = bitmap.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = colourKey & 0xFFFFFF;
  QRegion region;
  const int w = img.width();
  const int h = img.height();
  for (int x = 0; x < w; ++x) {
    int y = 0;
    while (y < h) {
      while (y < h && (img.pixel(x, y) & 0xFFFFFF) == key) ++y;
      if (y >= h) break;
      const int y0 = y;
      while (y < h && (img.pixel(x, y) & 0xFFFFFF) != key) ++y;
      region += QRect(x, y0, 1, y - y0);
    }
  }
  return region;
}

TImageBackground::TImageBackground(QWidget* form, const QString& resName, bool drags)
    : QWidget(form), m_resName(resName), m_drags(drags) {
  const QPixmap& pm = Skin::instance().pixmap(resName);
  setGeometry(0, 0, pm.width(), pm.height());
  setCursor(Skin::instance().handCursor());
  lower();
}

void TImageBackground::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawPixmap(0, 0, Skin::instance().pixmap(m_resName));
}

void TImageBackground::mousePressEvent(QMouseEvent* event) {
  if (m_drags && event->button() == Qt::LeftButton) {
    StartWindowDrag(this);
    event->accept();
    return;
  }
  event->ignore();
}

TImageBackground* ShapeWindow(QWidget* form, const QString& backgroundImage, QRgb colourKey,
                              bool dragByFace) {
  const QImage& img = Skin::instance().image(backgroundImage);
  form->setWindowFlag(Qt::FramelessWindowHint, true);
  form->setFixedSize(img.size());
  form->setMask(RegionFromBitmap(img, colourKey));
  form->setCursor(Skin::instance().handCursor());
  return new TImageBackground(form, backgroundImage, dragByFace);
}

void ApplyTopmost(QWidget* form, bool notTopmost) {
  const Qt::WindowFlags wanted =
      notTopmost ? Qt::Window | Qt::FramelessWindowHint
                 : Qt::Window | Qt::FramelessWindowHint | Qt::Tool | Qt::WindowStaysOnTopHint;
  if (form->windowFlags() == wanted) return;
  // Changing the flags re-creates the native window, which hides it.
  const bool visible = form->isVisible();
  const QPoint pos = form->pos();
  form->setWindowFlags(wanted);
  form->move(pos);
  if (visible) form->show();
}

void StartWindowDrag(QWidget* widget) {
  QWidget* win = widget ? widget->window() : nullptr;
  if (!win) return;
  // The cluster's windows may overlap; the one taken by its face comes to the front (also
  // without a window manager). A window that must stay under the others says so.
  if (!win->property(kStaysBehind).toBool()) win->raise();
  if (QWindow* handle = win->windowHandle(); handle && handle->startSystemMove()) return;
  new ManualDrag(win, QCursor::pos() - win->pos());
}

QPoint CursorPosIn(const QWidget* control) {
  return control ? control->mapFromGlobal(QCursor::pos()) : QCursor::pos();
}

bool OpenWithShell(const QString& target) {
  if (target.isEmpty()) return false;
  const QUrl url = QUrl::fromUserInput(target);
  return url.isValid() && QDesktopServices::openUrl(url);
}

QLabel* MakeImage(int x, int y, int width, QWidget* owner, bool transparent, const QString& resName,
                  int height) {
  auto* label = new QLabel(owner);
  const QPixmap& pm = Skin::instance().pixmap(resName);
  label->setPixmap(pm);
  label->setGeometry(x, y, width != 1 ? width : pm.width(), height != 1 ? height : pm.height());
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setAttribute(Qt::WA_TranslucentBackground, transparent);
  label->setAutoFillBackground(!transparent);
  return label;
}

namespace {
/// The frame pictures of a skinned field are shown and hidden with the field.
class FrameFollower : public QObject {
 public:
  FrameFollower(QLineEdit* edit, std::initializer_list<QWidget*> frames) : QObject(edit), m_frames(frames) {
    edit->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
      for (QWidget* f : m_frames) f->setVisible(event->type() == QEvent::ShowToParent);
    return false;
  }

 private:
  QList<QWidget*> m_frames;
};
}  // namespace

QLineEdit* MakeSkinnedEdit(int x, int y, int width, bool autoSelect, QWidget* parent, const QString& text) {
  QLabel* left = MakeImage(x, y, width - 5, parent, true, QStringLiteral("tedit1l"), 16);
  QLabel* right = MakeImage(x + width - 6, y, 6, parent, true, QStringLiteral("tedit1r"), 16);
  auto* edit = new QLineEdit(parent);
  new FrameFollower(edit, {left, right});
  edit->setGeometry(x + 2, y + 1, width - 5, 13);
  edit->setFrame(false);
  edit->setFont(SkinFont(QStringLiteral("宋体"), 9));
  edit->setAlignment(Qt::AlignCenter);
  // Noto CJK's line height is taller than the 13-pixel field: lift the text to centre it.
  edit->setTextMargins(0, -2, 0, 0);
  edit->setStyleSheet(SkinnedEditStyle(QColor(Qt::white)));
  edit->setText(text);
  edit->setProperty("autoSelect", autoSelect);
  edit->raise();
  InstallFieldHint(edit);
  return edit;
}

QLineEdit* MakePlainEdit(int x, int y, int width, bool autoSelect, QWidget* parent, const QString& text) {
  auto* edit = new QLineEdit(parent);
  edit->setGeometry(x, y, width, 12);
  edit->setFrame(false);
  edit->setFont(SkinFont(QStringLiteral("新宋体"), 9));
  edit->setAlignment(Qt::AlignCenter);
  edit->setTextMargins(0, -2, 0, 0);
  edit->setStyleSheet(QStringLiteral(
      // A shade lighter than the panel, so that the player sees where to type.
      "QLineEdit{background:rgb(246,240,224);color:rgb(84,82,67);border:none;padding:0;}"));
  edit->setText(text);
  edit->setProperty("autoSelect", autoSelect);
  edit->raise();
  InstallFieldHint(edit);
  return edit;
}

void SetInputFieldHintHandler(std::function<void(QLineEdit*)> handler) { HintHandler() = std::move(handler); }

}  // namespace zorvane
