// Draws every skin bitmap of Zorvane into a directory (resources/skin/ in the repository).
// Re-run: cmake -S tools/skin -B build-skin -G Ninja && cmake --build build-skin && build-skin/skingen
// resources/skin The output is deterministic for a given Qt version and font set (fonts-noto-cjk).
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <cstdio>
#include <functional>

namespace {

// One palette for the whole skin.
const QColor kKey(255, 0, 0);             // cut out of window faces
// Fill colour of raised areas.
const QColor kPanel(222, 207, 173);       // panels
// Default fill inside groove().
const QColor kPanelLight(236, 226, 200);  // raised areas on panels
// Outermost ring of every window face, and the rim of most buttons, scroll parts, the book picture
// and the cursor-free controls drawn with kBorder pens.
const QColor kBorder(105, 85, 29);        // outer borders
// One-pixel ring just inside kBorder on faces; also the light top layer of two-layer text and the
// line under a title band.
const QColor kLight(253, 247, 231);       // inner light borders
const QColor kEdit(84, 82, 67);           // edit fields
const QColor kInk(33, 48, 82);            // label text
const QColor kBrown(142, 112, 58);        // button face
const QColor kBrownHot(171, 137, 74);
const QColor kBrownDown(96, 74, 36);
// Bottom colour of the body gradient when FaceStyle::dark is set.
const QColor kDark(62, 52, 38);       // dark faces (simulation window)
// Pen colour of the outer outline drawn by groove().
const QColor kGroove(190, 170, 125);  // engraved lines on panels

// Output directory. main assigns it before any drawing function runs, and every save() builds its
// path from it, so nothing may call save() earlier.
QString g_out;

// Sizes are set in pixels rather than points, so glyph size in the bitmaps does not depend on the
// screen's DPI; every text in the skin goes through this one family.
QFont sans(int px, bool bold = false) {
  QFont f(QStringLiteral("Noto Sans CJK TC"));
  f.setPixelSize(px);
  f.setBold(bold);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

// ARGB32 keeps an alpha channel, so the default transparent fill leaves unpainted pixels
// see-through; window faces pass kKey instead to get an opaque red background.
QImage blank(int w, int h, const QColor& fill = Qt::transparent) {
  QImage img(w, h, QImage::Format_ARGB32);
  img.fill(fill);
  return img;
}

// Writes <g_out>/<name>.png. On a failed write it prints the path and exits with status 1, so the
// run stops at the first unwritable bitmap and main's success line is never printed.
void save(const QImage& img, const QString& name) {
  const QString path = g_out + QLatin1Char('/') + name + QStringLiteral(".png");
  if (!img.save(path, "PNG")) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    std::exit(1);
  }
}

// Both radii are equal and, with Qt's default size mode, are absolute pixels.
QPainterPath rounded(const QRectF& r, qreal radius) {
  QPainterPath p;
  p.addRoundedRect(r, radius, radius);
  return p;
}

// Both endpoints have x = 0, so colour varies only with y: colour a at y0 and colour b at y1, with
// the end colours padded beyond that range.
QLinearGradient vgrad(qreal y0, qreal y1, const QColor& a, const QColor& b) {
  QLinearGradient g(0, y0, 0, y1);
  g.setColorAt(0, a);
  g.setColorAt(1, b);
  return g;
}

// A window face: everything outside the rounded outline is key red. The outline is
// drawn without antialiasing so no blended pink pixels survive the cut.
struct FaceStyle {
  // Corner radius of the outer outline; the light ring and the body use radius - 1 and radius - 2
  // so the three corners stay concentric.
  int radius = 9;
  // The band is the body shape cut to rows 0..band, so it also takes the body's rounded top
  // corners.
  int band = 0;       // height of the dark title band, 0 = none
  bool dark = false;  // dark body (white text windows)
  QString title;      // text drawn in the title band
};

// Layers three rounded shapes: the kBorder outline over the whole image, the kLight ring inset by
// 1, then the gradient body inset by 2. For example, with w = 261 and radius 10 they are 261 wide
// at r 10, 259 at r 9, and 257 at r 8. Only after these is antialiasing turned on, so the band,
// title and extra drawing are smooth, while any blended edges fall on body colours instead of on
// the key.
QImage face(int w, int h, const FaceStyle& st, const std::function<void(QPainter&)>& extra = {}) {
  QImage img = blank(w, h, kKey);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(Qt::NoPen);
  p.setBrush(kBorder);
  // Only the corners outside this path keep kKey.
  p.drawPath(rounded(QRectF(0, 0, w, h), st.radius));
  p.setBrush(kLight);
  p.drawPath(rounded(QRectF(1, 1, w - 2, h - 2), st.radius - 1));
  // The body gradient runs from top to bottom between the inner ring's rows 2 and h - 2.
  const QColor top = st.dark ? QColor(78, 66, 48) : QColor(231, 219, 189);
  const QColor bottom = st.dark ? kDark : QColor(212, 195, 157);
  p.setBrush(vgrad(2, h - 2, top, bottom));
  p.drawPath(rounded(QRectF(2, 2, w - 4, h - 4), st.radius - 2));
  p.setRenderHint(QPainter::Antialiasing, true);
  if (st.band > 0) {
    // Intersects the body path with a full-width rectangle of height band: the top edge follows
    // the body's rounded corners and the bottom edge is straight.
    QPainterPath band = rounded(QRectF(2, 2, w - 4, h - 4), st.radius - 2).intersected([&] {
      QPainterPath r;
      r.addRect(0, 0, w, st.band);
      return r;
    }());
    p.setBrush(vgrad(2, st.band, QColor(132, 102, 50), QColor(92, 70, 32)));
    p.drawPath(band);
    p.setPen(QPen(kLight, 1));
    // A 1-pixel pen centred at band + 0.5 fills exactly row band with light; the dark line at band
    // - 0.5 fills row band - 1 just above it, forming an engraved edge.
    p.drawLine(QPointF(4, st.band + 0.5), QPointF(w - 4, st.band + 0.5));
    p.setPen(QPen(QColor(70, 52, 22), 1));
    p.drawLine(QPointF(4, st.band - 0.5), QPointF(w - 4, st.band - 0.5));
    if (!st.title.isEmpty()) {
      // The title is drawn twice: a dark copy offset by (1, 1) as a shadow, then the light copy on
      // top. The box is half the face width and starts 12 pixels in.
      p.setFont(sans(12, true));
      p.setPen(QColor(40, 28, 10));
      p.drawText(QRectF(13, 1, w / 2.0, st.band), Qt::AlignVCenter | Qt::AlignLeft, st.title);
      p.setPen(kLight);
      p.drawText(QRectF(12, 0, w / 2.0, st.band), Qt::AlignVCenter | Qt::AlignLeft, st.title);
    }
  }
  // extra runs last, so its drawing lies over the band and body. It gets the painter with
  // antialiasing on and whatever pen and brush were set last.
  if (extra) extra(p);
  return img;
}

// An engraved frame on a light face (areas that group controls).
void groove(QPainter& p, const QRectF& r, const QColor& fill = kPanelLight, qreal radius = 5) {
  // The half-pixel inset puts the 1-pixel outline on whole pixel rows. The second, unfilled ring
  // sits one pixel further in, in kLight, with its radius reduced by 1, which gives the engraved
  // look.
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(kGroove, 1));
  p.setBrush(fill);
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  p.setPen(QPen(kLight, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRoundedRect(r.adjusted(1.5, 1.5, -1.5, -1.5), radius - 1, radius - 1);
}

// Uses the same half-pixel inset as groove(), but with a fixed corner radius of 4 and no inner
// ring.
void darkBox(QPainter& p, const QRectF& r, const QColor& fill = QColor(28, 22, 14)) {
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(QColor(150, 125, 80), 1));
  p.setBrush(fill);
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

// ---- window faces ----------------------------------------------------------

void windowFaces() {
  // Main calculator window: title band, input area, status strip.
  // The face leaves its left 20 pixels cut out, so the tools window's tab buttons, which
  // sit at the main window's left edge behind it, stay visible and clickable.
  {
    // The 261-wide face is later copied to x = 20 of a 281-wide canvas. Its style is radius 10, a
    // 28-high band, a light body and a title.
    const QImage body = face(261, 173, {10, 28, false, QStringLiteral("Zorvane")}, [](QPainter& p) {
      // The input area covers rows 31..135, below the 28-high band.
      groove(p, QRectF(2, 31, 244, 104));
      // separators between the input rows
      p.setPen(QPen(QColor(214, 200, 166), 1));
      // Four separators 20 pixels apart (53, 73, 93, 113) split the grooved area into rows; each
      // is drawn at y + 0.5 so it covers exactly one pixel row.
      for (int y : {53, 73, 93, 113}) p.drawLine(QPointF(6, y + 0.5), QPointF(238, y + 0.5));
      // The status strip groove has a paler fill and rounder corners (radius 8) than the input
      // area.
      groove(p, QRectF(2, 140, 240, 19), QColor(244, 236, 214), 8);
    });
    // The canvas is filled with the key and not left transparent, so columns 0..19, which the body
    // does not cover, are cut out like the face's corners.
    QImage img = blank(281, 173, kKey);
    QPainter p(&img);
    p.drawImage(20, 0, body);
    // Ends the painter before saving, so the image is no longer being painted on when it is
    // written.
    p.end();
    save(img, QStringLiteral("mform"));
  }
  // Tools panel: a tab column on the left, a page area on the right.
  save(face(260, 141, {9, 0, {}, {}},
            [](QPainter& p) {
              p.setPen(Qt::NoPen);
              // The tab column is a darker brown strip 20 wide down the left side; the page groove
              // starts at x = 25, leaving a gap of light body between them.
              p.setBrush(vgrad(2, 139, QColor(150, 120, 66), QColor(110, 86, 44)));
              p.drawRoundedRect(QRectF(2, 2, 20, 137), 7, 7);
              groove(p, QRectF(25, 4, 231, 133));
            }),
       QStringLiteral("cform"));
  // Pet data window.
  save(face(214, 202, {9, 24, {}, {}},
            [](QPainter& p) {
              // Two stacked grooves on the left, at rows 26..156 and 157..197, leave the right
              // part of the face plain.
              groove(p, QRectF(9, 26, 83, 130));
              groove(p, QRectF(9, 157, 83, 40));
            }),
       QStringLiteral("small"));
  // Single-pet analysis window.
  save(face(245, 146, {9, 32, {}, {}}, [](QPainter& p) { groove(p, QRectF(3, 36, 239, 106)); }),
       QStringLiteral("sre"));
  // Library analysis window.
  // 146 high: opened 162 below a main window that keeps 308 pixels above the work area's
  // bottom, the whole face stays on the screen.
  save(face(556, 146, {10, 27, {}, {}}, [](QPainter& p) { groove(p, QRectF(3, 28, 550, 116)); }),
       QStringLiteral("bre"));
  // Simulation window: dark face, white text.
  // The bitmap is 268 wide but the face ends at 250: the window opens 252 pixels left of the
  // main window, so the cut-out strip keeps it off the main window and the tools tabs.
  {
    // dark = true selects the dark body gradient. The 250-wide face is copied to x = 0 of a
    // 268-wide key-filled canvas, so the right 18 columns are cut out.
    const QImage body = face(250, 306, {11, 28, true, QStringLiteral("Zorvane·模擬")}, [](QPainter& p) {
      // Four boxes stacked at rows 30..78, 79..188, 190..270 and 272..300. The second box is the
      // darkest.
      darkBox(p, QRectF(10, 30, 234, 48), QColor(40, 33, 22));
      darkBox(p, QRectF(10, 79, 234, 109), QColor(24, 19, 12));
      darkBox(p, QRectF(10, 190, 234, 80), QColor(40, 33, 22));
      darkBox(p, QRectF(10, 272, 234, 28), QColor(40, 33, 22));
      // Row captions, so that every number on this face says what it is.
      p.setFont(sans(11));
      p.setPen(QColor(196, 168, 112));
      // Every caption is a 13-high, left-aligned, vertically centred box. It captures the painter
      // by reference, so it uses the 11-pixel font and tan pen set just above.
      auto caption = [&p](qreal x, qreal y, qreal w, const QString& text) {
        p.drawText(QRectF(x, y, w, 13), Qt::AlignVCenter | Qt::AlignLeft, text);
      };
      caption(18, 49, 34, QStringLiteral("等級"));
      caption(18, 65, 34, QStringLiteral("生命"));
      caption(125, 65, 34, QStringLiteral("魔力"));
      caption(18, 98, 68, QStringLiteral("剩餘點數"));
      const char* const bp[] = {"體力", "力量", "強度", "速度", "魔法"};
      // Five captions at x = 15, starting at y = 113 and 15 apart; the last sits at 173..186,
      // inside the second box, which ends at 188.
      for (int i = 0; i < 5; ++i) caption(15, 113 + 15 * i, 24, QString::fromUtf8(bp[i]));
      const char* const stats[] = {"攻擊", "防禦", "敏捷", "精神", "回復", "技能"};
      // Six captions in a second column at x = 137, from y = 98 to y = 173, again 15 apart.
      for (int i = 0; i < 6; ++i) caption(137, 98 + 15 * i, 30, QString::fromUtf8(stats[i]));
    });
    QImage img = blank(268, 306, kKey);
    QPainter p(&img);
    p.drawImage(0, 0, body);
    p.end();
    save(img, QStringLiteral("sform"));
  }
  // Notes panel backing of the simulation window.
  {
    // Unlike the faces, this is a plain opaque rectangle with no key colour. The outline at 0.5
    // with width 222 puts the 1-pixel pen on the outermost row and column.
    QImage img = blank(223, 108, QColor(120, 92, 71));
    QPainter p(&img);
    p.setPen(QPen(QColor(160, 130, 100), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(0.5, 0.5, 222, 107));
    p.setPen(QPen(QColor(132, 103, 80), 1));
    // Ruled lines at y = 16, 31, 46, 61, 76 and 91: six lines, 15 apart, stopping before y = 106.
    for (int y = 16; y < 106; y += 15) p.drawLine(6, y, 216, y);
    p.end();
    save(img, QStringLiteral("fbz"));
  }
}

// ---- sliced controls -------------------------------------------------------

// Nine slices: for each state s the slices 3s, 3s + 1 and 3s + 2 are left end, middle, right end.
QImage nineSlice(int slice, int h, const std::function<void(QPainter&, const QRectF&, int)>& drawState) {
  // The image is 9 * slice wide and each state gets 3 * slice of it. With slice = 6, state s spans
  // x = 18s..18s + 17: the left end is 18s..18s + 5, the middle 18s + 6..18s + 11, and the right
  // end 18s + 12..18s + 17. Each state is drawn as one whole control that is only cut into slices
  // afterwards.
  QImage img = blank(9 * slice, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  for (int s = 0; s < 3; ++s) drawState(p, QRectF(3 * slice * s, 0, 3 * slice, h), s);
  return img;
}

void bevel(QPainter& p, const QRectF& r, const QColor& face, const QColor& rim, qreal radius) {
  p.setPen(QPen(rim, 1));
  p.setBrush(vgrad(r.top(), r.bottom(), face.lighter(118), face.darker(112)));
  p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
  p.setPen(QPen(QColor(255, 255, 255, 70), 1));
  p.drawLine(QPointF(r.left() + radius, r.top() + 1.5), QPointF(r.right() - radius, r.top() + 1.5));
}

void slicedControls() {
  // Indexed by state: 0, 1 and 2 take kBrown, kBrownHot and kBrownDown.
  const QColor faces[3] = {kBrown, kBrownHot, kBrownDown};
  save(nineSlice(6, 16, [&](QPainter& p, const QRectF& r, int s) { bevel(p, r, faces[s], kBorder, 4); }),
       QStringLiteral("button"));
  save(nineSlice(6, 16, [&](QPainter& p, const QRectF& r, int s) { bevel(p, r, faces[s], kBorder, 4); }),
       QStringLiteral("check"));
  // The third state's face is blue rather than brown.
  const QColor radio[3] = {QColor(150, 128, 88), QColor(180, 152, 100), QColor(58, 76, 118)};
  save(nineSlice(6, 16, [&](QPainter& p, const QRectF& r, int s) { bevel(p, r, radio[s], kBorder, 5); }),
       QStringLiteral("radio"));
  // The corner radius of 2 makes this the squarest of the sliced controls.
  const QColor list[3] = {QColor(120, 104, 70), QColor(146, 126, 84), QColor(84, 70, 42)};
  save(nineSlice(6, 16, [&](QPainter& p, const QRectF& r, int s) { bevel(p, r, list[s], kBorder, 2); }),
       QStringLiteral("list"));
  save(nineSlice(6, 16,
                 [&](QPainter& p, const QRectF& r, int s) {
                   // Only state 1 gets the kBrownHot rim; states 0 and 2 come out identical.
                   p.setPen(QPen(s == 1 ? kBrownHot : QColor(50, 48, 38), 1));
                   p.setBrush(kEdit);
                   p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
                 }),
       QStringLiteral("edit"));
}

// Three frames side by side: normal, hot, pressed.
QImage threeFrame(int fw, int fh, const std::function<void(QPainter&, const QRectF&, int)>& drawState) {
  // Frame s spans x = fw * s..fw * (s + 1); for example, fw = 12 gives a 36 × 12 image.
  QImage img = blank(3 * fw, fh);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  for (int s = 0; s < 3; ++s) drawState(p, QRectF(fw * s, 0, fw, fh), s);
  return img;
}

// The face colour comes from the state. round picks an ellipse over a 3-pixel-radius rectangle.
// The glyph callback receives the pen and brush already set (white, or off-white when s == 2) and
// the frame rectangle, which is shifted by (0.5, 0.5) in state 2 so the symbol looks pushed in.
void glyphButton(QPainter& p, const QRectF& r, int s,
                 const std::function<void(QPainter&, const QRectF&)>& glyph, bool round = false) {
  const QColor face = s == 0 ? kBrown : s == 1 ? kBrownHot : kBrownDown;
  p.setPen(QPen(kBorder, 1));
  p.setBrush(vgrad(r.top(), r.bottom(), face.lighter(120), face.darker(110)));
  const QRectF in = r.adjusted(0.5, 0.5, -0.5, -0.5);
  if (round)
    p.drawEllipse(in);
  else
    p.drawRoundedRect(in, 3, 3);
  p.setPen(QPen(s == 2 ? QColor(220, 210, 190) : Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(s == 2 ? QColor(220, 210, 190) : Qt::white);
  glyph(p, r.translated(s == 2 ? 0.5 : 0, s == 2 ? 0.5 : 0));
}

// The triangle scales with the width through a = 0.22 * width. For width 18, a = 3.96: the
// left-pointing triangle has its base at c.x + 2.38, spanning ±3.96 in y, and its tip at c.x -
// 3.17.
QPolygonF triangle(const QRectF& r, int dir) {  // dir: 0 up, 1 down, 2 left, 3 right
  const QPointF c = r.center();
  const qreal a = r.width() * 0.22;
  switch (dir) {
    case 0:
      return QPolygonF({c + QPointF(-a, a * 0.6), c + QPointF(a, a * 0.6), c + QPointF(0, -a * 0.8)});
    case 1:
      return QPolygonF({c + QPointF(-a, -a * 0.6), c + QPointF(a, -a * 0.6), c + QPointF(0, a * 0.8)});
    case 2:
      return QPolygonF({c + QPointF(a * 0.6, -a), c + QPointF(a * 0.6, a), c + QPointF(-a * 0.8, 0)});
    default:
      return QPolygonF({c + QPointF(-a * 0.6, -a), c + QPointF(-a * 0.6, a), c + QPointF(a * 0.8, 0)});
  }
}

void imageButtons() {
  save(threeFrame(14, 14,
                  [](QPainter& p, const QRectF& r, int s) {
                    // Reddish faces for the three states. The gradient goes from lighter(125) at
                    // the top to the plain face at the bottom.
                    const QColor face = s == 0   ? QColor(150, 62, 40)
                                        : s == 1 ? QColor(196, 84, 52)
                                                 : QColor(110, 40, 26);
                    p.setPen(QPen(kBorder, 1));
                    p.setBrush(vgrad(r.top(), r.bottom(), face.lighter(125), face));
                    p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
                    p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
                    // A 4.5-pixel inset on a 14-pixel frame leaves a 5 × 5 box, whose diagonals
                    // form the cross.
                    const QRectF g = r.adjusted(4.5, 4.5, -4.5, -4.5);
                    p.drawLine(g.topLeft(), g.bottomRight());
                    p.drawLine(g.topRight(), g.bottomLeft());
                  }),
       QStringLiteral("Bclose"));
  // Arms reach 3 pixels each side of the centre. The pen comes from glyphButton.
  auto plus = [](QPainter& p, const QRectF& r) {
    const QPointF c = r.center();
    p.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
    p.drawLine(c + QPointF(0, -3), c + QPointF(0, 3));
  };
  auto minus = [](QPainter& p, const QRectF& r) {
    const QPointF c = r.center();
    p.drawLine(c + QPointF(-3, 0), c + QPointF(3, 0));
  };
  save(threeFrame(12, 12, [&](QPainter& p, const QRectF& r, int s) { glyphButton(p, r, s, plus); }),
       QStringLiteral("add"));
  save(threeFrame(12, 12, [&](QPainter& p, const QRectF& r, int s) { glyphButton(p, r, s, minus); }),
       QStringLiteral("cut"));
  // Returns a glyph callback that holds dir by value. With no pen, the triangle is only filled
  // with the brush glyphButton set.
  auto tri = [](int dir) {
    return [dir](QPainter& p, const QRectF& r) {
      p.setPen(Qt::NoPen);
      p.drawPolygon(triangle(r, dir));
    };
  };
  save(threeFrame(18, 16, [&](QPainter& p, const QRectF& r, int s) { glyphButton(p, r, s, tri(2)); }),
       QStringLiteral("left"));
  save(threeFrame(18, 16, [&](QPainter& p, const QRectF& r, int s) { glyphButton(p, r, s, tri(3)); }),
       QStringLiteral("right"));
  save(threeFrame(11, 11, [&](QPainter& p, const QRectF& r, int s) { glyphButton(p, r, s, tri(0)); }),
       QStringLiteral("scrup"));
  save(threeFrame(11, 11, [&](QPainter& p, const QRectF& r, int s) { glyphButton(p, r, s, tri(1)); }),
       QStringLiteral("scrdown"));

  // Tool-panel tabs: vertical captions.
  const QString tabs[3] = {QStringLiteral("計算"), QStringLiteral("限定"), QStringLiteral("模擬")};
  // Each tab caption has two characters, drawn one per row with mid(i, 1). Cells are 14 high,
  // starting 8 pixels down, so they cover rows 8..36 of the 45-high frame.
  for (int t = 0; t < 3; ++t) {
    save(threeFrame(21, 45,
                    [&](QPainter& p, const QRectF& r, int s) {
                      // The third state uses a blue face with pale yellow text instead of brown
                      // with white.
                      const QColor face = s == 0 ? kBrown : s == 1 ? kBrownHot : QColor(58, 76, 118);
                      p.setPen(QPen(kBorder, 1));
                      p.setBrush(vgrad(r.top(), r.bottom(), face.lighter(115), face.darker(108)));
                      // The left edge is inset by 1.5 but the right edge only by 0.5, leaving one
                      // extra clear column on the left of each frame.
                      p.drawRoundedRect(r.adjusted(1.5, 1.5, -0.5, -1.5), 4, 4);
                      p.setFont(sans(11, true));
                      for (int i = 0; i < 2; ++i) {
                        const QRectF cell(r.left() + 1, r.top() + 8 + 14 * i, r.width() - 1, 14);
                        p.setPen(QColor(30, 22, 10));
                        // A dark copy offset by (1, 1) lies under each character as a shadow.
                        p.drawText(cell.translated(1, 1), Qt::AlignCenter, tabs[t].mid(i, 1));
                        p.setPen(s == 2 ? QColor(255, 236, 170) : Qt::white);
                        p.drawText(cell, Qt::AlignCenter, tabs[t].mid(i, 1));
                      }
                    }),
         QStringLiteral("sbutton%1").arg(t + 1));
  }
  // Simulation window view selectors.
  const QString views[3] = {QStringLiteral("能力"), QStringLiteral("圖片"), QStringLiteral("備註")};
  for (int t = 0; t < 3; ++t) {
    save(threeFrame(39, 20,
                    [&](QPainter& p, const QRectF& r, int s) {
                      // The same blue third state as the tabs, with a lighter tan rim so the
                      // selectors stand out on the dark face.
                      const QColor face = s == 0   ? QColor(96, 80, 56)
                                          : s == 1 ? QColor(128, 106, 70)
                                                   : QColor(58, 76, 118);
                      p.setPen(QPen(QColor(170, 145, 95), 1));
                      p.setBrush(vgrad(r.top(), r.bottom(), face.lighter(120), face.darker(110)));
                      p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
                      p.setFont(sans(12));
                      p.setPen(s == 2 ? QColor(255, 236, 170) : Qt::white);
                      p.drawText(r, Qt::AlignCenter, views[t]);
                    }),
         QStringLiteral("bb%1").arg(t + 1));
  }
}

void scrollParts() {
  {
    // An 11 × 24 thumb with a vertical gradient and three translucent grip lines at rows 9, 12 and
    // 15.
    QImage img = blank(11, 24);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kBorder, 1));
    p.setBrush(vgrad(0, 24, kBrownHot, kBrown));
    p.drawRoundedRect(QRectF(0.5, 0.5, 10, 23), 3, 3);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    for (int y : {9, 12, 15}) p.drawLine(QPointF(3, y + 0.5), QPointF(8, y + 0.5));
    p.end();
    save(img, QStringLiteral("scrbox"));
  }
  {
    // top square, middle, bottom square; each 11 high
    QImage img = blank(11, 33);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 184, 146));
    // One rounded rectangle spans rows 1..32, and a one-pixel centre line runs at x = 5 from row 8
    // to 25. Cutting the image at every 11 rows gives the two rounded ends and a straight middle.
    p.drawRoundedRect(QRectF(1, 1, 9, 31), 4, 4);
    p.setBrush(QColor(186, 168, 128));
    p.drawRect(QRectF(5, 8, 1, 17));
    p.end();
    save(img, QStringLiteral("scroll"));
  }
}

void editFrames() {
  {
    // A 400-wide left piece.
    QImage img = blank(400, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(150, 130, 90), 1));
    p.setBrush(kEdit);
    p.drawRoundedRect(QRectF(0.5, 0.5, 420, 15), 4, 4);  // right end lies outside: tedit1r closes it
    p.setPen(QPen(QColor(52, 50, 40), 1));
    // A dark line along row 1 serves as an inner shadow. It starts at x = 4, past the left
    // corner's curve.
    p.drawLine(QPointF(4, 1.5), QPointF(400, 1.5));
    p.end();
    save(img, QStringLiteral("tedit1l"));
  }
  {
    // The rectangle spans x = -10.5..5.5, so only its right six columns, with the rounded right
    // corners, land in the 6-wide image. The shadow line runs on to x = 1.5, before the corner
    // bends.
    QImage img = blank(6, 16);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(150, 130, 90), 1));
    p.setBrush(kEdit);
    p.drawRoundedRect(QRectF(-10.5, 0.5, 16, 15), 4, 4);
    p.setPen(QPen(QColor(52, 50, 40), 1));
    p.drawLine(QPointF(0, 1.5), QPointF(1.5, 1.5));
    p.end();
    save(img, QStringLiteral("tedit1r"));
  }
}

void smallPictures() {
  {  // pet data button: a small book
    // A 13 × 21 blue cover with three light text lines and a small yellow triangle near the
    // bottom.
    QImage img = blank(13, 21);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(kBorder, 1));
    p.setBrush(vgrad(0, 21, QColor(84, 112, 160), QColor(46, 64, 104)));
    p.drawRoundedRect(QRectF(0.5, 0.5, 12, 20), 2, 2);
    p.setPen(QPen(kLight, 1));
    p.drawLine(QPointF(3, 5.5), QPointF(10, 5.5));
    p.drawLine(QPointF(3, 8.5), QPointF(10, 8.5));
    p.drawLine(QPointF(3, 11.5), QPointF(8, 11.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 196, 96));
    p.drawPolygon(QPolygonF({QPointF(4, 15), QPointF(9, 15), QPointF(6.5, 18.5)}));
    p.end();
    save(img, QStringLiteral("spet"));
  }
  {  // help button
    QImage img = blank(14, 14);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    // A 14 × 14 yellow disc with a dark rim. The ellipse spans 0.5..13.5, so the 1-pixel pen stays
    // inside the image.
    p.setPen(QPen(QColor(40, 28, 10), 1));
    p.setBrush(vgrad(0, 14, QColor(250, 214, 110), QColor(214, 160, 40)));
    p.drawEllipse(QRectF(0.5, 0.5, 13, 13));
    p.setFont(sans(11, true));
    p.setPen(QColor(60, 40, 10));
    p.drawText(QRectF(0, 0, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
    p.end();
    save(img, QStringLiteral("buttonq"));
  }
  {  // badge place holder: a green gem
    QImage img = blank(14, 14);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(QColor(20, 70, 30), 1));
    p.setBrush(vgrad(0, 14, QColor(150, 230, 120), QColor(40, 140, 60)));
    // A diamond with its points at the middle of each edge, one pixel in from each side, plus a
    // short translucent white highlight on the upper left.
    p.drawPolygon(QPolygonF({QPointF(7, 1), QPointF(13, 7), QPointF(7, 13), QPointF(1, 7)}));
    p.setPen(QPen(QColor(255, 255, 255, 160), 1));
    p.drawLine(QPointF(4.5, 6), QPointF(7, 3.5));
    p.end();
    save(img, QStringLiteral("green"));
  }
  {  // title of the pet data window
    // The text is drawn twice, with a dark shadow at (1, 1) under the light copy, and centred in
    // the whole 72 × 18 image.
    QImage img = blank(72, 18);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setFont(sans(13, true));
    p.setPen(QColor(40, 28, 10));
    p.drawText(QRectF(1, 1, 72, 18), Qt::AlignCenter, QStringLiteral("寵物資料"));
    p.setPen(kLight);
    p.drawText(QRectF(0, 0, 72, 18), Qt::AlignCenter, QStringLiteral("寵物資料"));
    p.end();
    save(img, QStringLiteral("tpdata"));
  }
}

void elementBars() {
  // File names for the bar and cap images, and the colour they share.
  struct Bar {
    const char* bar;
    const char* cap;
    QColor colour;
  };
  // 地 水 火 風; fire is kept off pure red, which is the window key colour
  const Bar bars[4] = {{"eel", "eer", QColor(0x39, 0xA6, 0x39)},
                       {"ewal", "ewar", QColor(0x00, 0xAA, 0xFF)},
                       {"efl", "efr", QColor(0xE8, 0x20, 0x20)},
                       {"ewil", "ewir", QColor(0xFF, 0xC7, 0x00)}};
  // Each entry produces a 60 × 5 bar and a 6 × 5 cap, written under the two names.
  for (const Bar& b : bars) {
    QImage bar = blank(60, 5);
    {
      QPainter p(&bar);
      // fillRect paints the gradient without antialiasing. The top row is then overwritten with a
      // lighter(160) highlight.
      p.fillRect(QRect(0, 0, 60, 5), vgrad(0, 5, b.colour.lighter(135), b.colour.darker(115)));
      p.fillRect(QRect(0, 0, 60, 1), b.colour.lighter(160));
    }
    save(bar, QString::fromLatin1(b.bar));
    QImage cap = blank(6, 5);
    {
      QPainter p(&cap);
      p.setRenderHint(QPainter::Antialiasing, true);
      p.setPen(Qt::NoPen);
      p.setBrush(vgrad(0, 5, b.colour.lighter(135), b.colour.darker(115)));
      // The rectangle spans x = -3..6 with radius 2.5, so only its right half lands in the image:
      // a rounded end that closes the bar.
      p.drawRoundedRect(QRectF(-3, 0, 9, 5), 2.5, 2.5);
    }
    save(cap, QString::fromLatin1(b.cap));
  }
}

// Badge: a round medal with one character of the title.
void badge(const QString& name, const QString& glyph, const QColor& colour, int size = 18) {
  // A square image with side size. The outer disc has a darker rim, and a translucent white ring
  // sits 2.5 pixels inside it. The font is size - 8 pixels: 10 at the default 18, and 12 at 20.
  // The glyph gets a translucent black shadow at (1, 1) under the white copy.
  QImage img = blank(size, size);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  p.setPen(QPen(colour.darker(170), 1));
  p.setBrush(vgrad(0, size, colour.lighter(140), colour.darker(105)));
  p.drawEllipse(QRectF(0.5, 0.5, size - 1, size - 1));
  p.setPen(QPen(QColor(255, 255, 255, 110), 1));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(2.5, 2.5, size - 5, size - 5));
  p.setFont(sans(size - 8, true));
  p.setPen(QColor(0, 0, 0, 140));
  p.drawText(QRectF(1, 1, size, size), Qt::AlignCenter, glyph);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, 0, size, size), Qt::AlignCenter, glyph);
  p.end();
  save(img, name);
}

void badges() {
  struct B {
    const char* name;
    const char* glyph;
    QColor colour;
  };
  // Each entry gives an output name, one glyph and a medal colour, and is drawn at the default
  // size of 18.
  const B list[] = {
      {"chxbf", "蝠", QColor(120, 70, 150)},  {"chtl", "螳", QColor(70, 150, 70)},
      {"chbsjw", "死", QColor(90, 90, 110)},  {"chxrz", "仙", QColor(60, 140, 90)},
      {"chasxh", "鼠", QColor(150, 110, 70)}, {"chslm", "萊", QColor(60, 150, 170)},
      {"chjsd", "金", QColor(180, 150, 50)},  {"chsk", "閃", QColor(200, 120, 40)},
      {"chxd", "香", QColor(210, 110, 150)},  {"chzx", "學", QColor(60, 110, 190)},
      {"chcwk", "庫", QColor(130, 100, 60)},  {"chlyh", "謝", QColor(170, 60, 60)},
      {"chxly", "新", QColor(60, 160, 140)},  {"chxd1", "哥", QColor(110, 130, 60)},
      {"chqs", "槍", QColor(120, 140, 50)},   {"chdg", "大", QColor(150, 150, 40)},
      {"chxylz", "龍", QColor(170, 80, 40)},  {"chdqsy", "玉", QColor(70, 160, 120)},
      {"chsydq", "睛", QColor(60, 130, 170)}, {"chbyc", "白", QColor(160, 160, 175)},
      {"chhyt", "紅", QColor(200, 50, 40)},   {"chyzzc", "蒼", QColor(60, 90, 170)},
      {"chqh", "黑", QColor(50, 45, 45)},     {"chcy", "持", QColor(150, 120, 90)},
      {"chzy", "自", QColor(200, 170, 60)},
  };
  for (const B& b : list) badge(QString::fromLatin1(b.name), QString::fromUtf8(b.glyph), b.colour);
  // These two are drawn at 20 pixels, with the same glyph and different colours.
  badge(QStringLiteral("chwz"), QStringLiteral("稱"), QColor(140, 130, 110), 20);
  badge(QStringLiteral("chch"), QStringLiteral("稱"), QColor(220, 170, 40), 20);
}

void cursor() {
  // A small pointing hand; the hot spot is the finger tip at (6, 1).
  QImage img = blank(32, 32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  // The outline runs from the fingertip at the top left (around x = 5..8, y = 0.5), down the
  // finger, over knuckles at x = 11, 14 and 17, round the palm's bottom at y = 22, out along the
  // thumb near x = 1, and back to (5, 14). The hand fills about 18 × 22 of the 32 × 32 canvas; the
  // rest stays transparent.
  QPainterPath hand;
  hand.moveTo(5, 2);
  hand.cubicTo(5, 0.5, 8, 0.5, 8, 2);
  hand.lineTo(8, 9);
  hand.cubicTo(8.5, 7.5, 11, 7.5, 11, 9.5);
  hand.cubicTo(11.5, 8.5, 14, 8.5, 14, 10.5);
  hand.cubicTo(14.5, 9.5, 17, 9.5, 17, 11.5);
  hand.lineTo(17, 17);
  hand.cubicTo(17, 20, 15, 22, 13, 22);
  hand.lineTo(8, 22);
  hand.cubicTo(6, 22, 5, 20, 3.5, 18);
  hand.lineTo(1, 13.5);
  hand.cubicTo(0.3, 12, 2, 11, 3.2, 12.2);
  hand.lineTo(5, 14);
  hand.closeSubpath();
  p.setPen(QPen(QColor(40, 28, 10), 1.2));
  p.setBrush(QColor(250, 240, 215));
  p.drawPath(hand);
  p.setPen(QPen(QColor(150, 120, 80), 0.8));
  // Thin lines between the knuckles at x = 11 and x = 14.
  p.drawLine(QPointF(11, 10), QPointF(11, 14));
  p.drawLine(QPointF(14, 11), QPointF(14, 15));
  p.end();
  save(img, QStringLiteral("mouse"));
}

}  // namespace

int main(int argc, char** argv) {
  // The offscreen platform is set before QGuiApplication is constructed, so the program runs
  // without a display. The application object itself must exist before any QFont or text drawing.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // The first argument, if present, is the output directory; otherwise a relative default is used,
  // resolved against the current directory.
  g_out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("resources/skin");
  // Creates any missing parent directories too. Its result is not checked, so an unusable
  // directory shows up as the first failing save().
  QDir().mkpath(g_out);
  // Every drawing pass saves through g_out, which must already be set here.
  windowFaces();
  slicedControls();
  imageButtons();
  scrollParts();
  editFrames();
  smallPictures();
  elementBars();
  badges();
  cursor();
  // Reached only if every save() succeeded, since save() exits on the first failure.
  std::printf("skin written to %s\n", qPrintable(g_out));
  return 0;
}
