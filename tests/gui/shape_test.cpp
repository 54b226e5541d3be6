// Window shapes cut from the key colour, and the picture factory.
#include "controls/shape.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QtTest>

#include "controls/skin.h"

using namespace zorvane;

// Qt Test runs each private slot below as one test case, in declaration order, under one
// application object made by QTEST_MAIN.
class ShapeTest : public QObject {
  Q_OBJECT
 private slots:
  void regionFromKeyColour();
  void shapeWindowTakesTheFaceOfMform();
  void makeImageKeepsOrCutsTheSize();
  void everyNamedPictureExists();
  void fieldsTakeFullWidthDigits();
};

namespace {
// What a Chinese input method does: it commits the composed text to the field.
void Commit(QLineEdit* e, const QString& text) {
  // The event carries only a commit string and no preedit text, and sendEvent delivers it
  // synchronously, so the field's text has changed by the time Commit returns.
  QInputMethodEvent ev;
  ev.setCommitString(text);
  QApplication::sendEvent(e, &ev);
}
}  // namespace

// Both edit kinds get the same input, so any conversion of full-width characters has to happen in
// each of them, whichever factory made it.
void ShapeTest::fieldsTakeFullWidthDigits() {
  QWidget w;
  QLineEdit* skinned = MakeSkinnedEdit(0, 0, 120, false, &w, QString());
  QLineEdit* plain = MakePlainEdit(0, 20, 120, false, &w, QString());
  for (QLineEdit* e : {skinned, plain}) {
    // The input has 10 characters; each full-width digit and the full-width minus becomes one
    // ASCII character while 血 and 精 pass unchanged, so the text stays 10 long and the cursor ends
    // at 10.
    Commit(e, QStringLiteral("９０血１３２７精－５"));
    QCOMPARE(e->text(), QStringLiteral("90血1327精-5"));
    QCOMPARE(e->cursorPosition(), 10);
    // typed in the middle, the cursor stays after the new character
    e->setCursorPosition(2);
    Commit(e, QStringLiteral("１"));
    QCOMPARE(e->text(), QStringLiteral("901血1327精-5"));
    // Placed at 2, after "90", the one converted digit moves the cursor by exactly one, to 3; a
    // conversion that rewrote the whole text would push the cursor to the end instead.
    QCOMPARE(e->cursorPosition(), 3);
  }
}

// The test cuts pixels set to qRgb(255, 0, 0), so it relies on skin::kColourKey matching that
// colour exactly; the expected result is the region of every other pixel.
void ShapeTest::regionFromKeyColour() {
  QImage img(4, 5, QImage::Format_RGB32);
  img.fill(QColor(10, 20, 30));
  img.setPixel(0, 0, qRgb(255, 0, 0));                              // column 0: rows 1..4 (bottom row opaque)
  img.setPixel(2, 2, qRgb(255, 0, 0));                              // column 2: two runs
  for (int y = 0; y < 5; ++y) img.setPixel(3, y, qRgb(255, 0, 0));  // column 3: all cut
  const QRegion r = RegionFromBitmap(img, skin::kColourKey);
  QVERIFY(!r.contains(QPoint(0, 0)));
  QVERIFY(r.contains(QPoint(0, 4)));
  QVERIFY(r.contains(QPoint(1, 0)) && r.contains(QPoint(1, 4)));  // no key pixel: full height
  QVERIFY(!r.contains(QPoint(2, 2)));
  QVERIFY(r.contains(QPoint(2, 1)) && r.contains(QPoint(2, 3)));
  QVERIFY(!r.contains(QPoint(3, 2)));
  // Column 3 is cut on all five rows, so the region is only 3 wide; column 1 has no key pixel, so
  // the region is the full 5 high.
  QCOMPARE(r.boundingRect(), QRect(0, 0, 3, 5));
  // a near-red pixel is not the key
  img.setPixel(3, 0, qRgb(254, 0, 0));
  // A red channel of 254 instead of 255 keeps the pixel, so the comparison is exact, with no
  // tolerance.
  QVERIFY(RegionFromBitmap(img, skin::kColourKey).contains(QPoint(3, 0)));
}

// ShapeWindow gives the form the mform picture's 281x173 size, a background child covering all of
// it, a mask cut from the key colour and no window frame.
void ShapeTest::shapeWindowTakesTheFaceOfMform() {
  QWidget form;
  auto* bg = ShapeWindow(&form, QStringLiteral("mform"));
  QCOMPARE(form.size(), QSize(281, 173));
  QCOMPARE(bg->geometry(), QRect(0, 0, 281, 173));
  const QRegion mask = form.mask();
  QVERIFY(!mask.contains(QPoint(0, 0)));  // rounded corner cut away
  QVERIFY(!mask.contains(QPoint(280, 172)));
  QVERIFY(mask.contains(QPoint(140, 86)));
  // The middle of the top edge stays inside the mask, so only the corners are cut there, not the
  // whole top row.
  QVERIFY(mask.contains(QPoint(140, 0)));
  QVERIFY(form.windowFlags() & Qt::FramelessWindowHint);
}

void ShapeTest::makeImageKeepsOrCutsTheSize() {
  QWidget form;
  // With width 1 the label takes spet's own 13x21 size at the given position.
  QLabel* own = MakeImage(75, 34, 1, &form, true, QStringLiteral("spet"), 1);
  QCOMPARE(own->geometry(), QRect(75, 34, 13, 21));
  // With width 50 and height 16 the label takes those numbers instead of tedit1l's own size.
  QLabel* cut = MakeImage(0, 0, 50, &form, true, QStringLiteral("tedit1l"), 16);
  QCOMPARE(cut->size(), QSize(50, 16));
  QLineEdit* e = MakeSkinnedEdit(80, 97, 167, true, &form, QStringLiteral("x"));
  // The edit asked for at (80, 97) with width 167 ends at (82, 98) with size 162x13: 2 pixels in
  // on the left, 1 down, and 5 narrower in total.
  QCOMPARE(e->geometry(), QRect(82, 98, 162, 13));
}

void ShapeTest::everyNamedPictureExists() {
  const char* names[] = {"mform",  "cform",   "small",    "sre",      "bre",      "sform", "fbz",
                         "button", "list",    "Bclose",   "add",      "cut",      "left",  "right",
                         "scrup",  "scrdown", "sbutton1", "sbutton2", "sbutton3", "bb1",   "bb2",
                         "bb3",    "scrbox",  "scroll",   "tedit1l",  "tedit1r",  "spet",  "buttonq",
                         "green",  "tpdata",  "eel",      "eer",      "chwz",     "chzy",  "mouse"};
  // QVERIFY2 passes the name as its message, so a failure reports which picture is absent.
  for (const char* n : names) QVERIFY2(Skin::instance().has(QString::fromLatin1(n)), n);
  // sizes[i] belongs to faces[i]; 268x306 is also the size the simulation test expects of its
  // window.
  const QSize sizes[] = {{281, 173}, {260, 141}, {245, 146}, {268, 306}};
  const char* faces[] = {"mform", "cform", "sre", "sform"};
  for (int i = 0; i < 4; ++i)
    QCOMPARE(Skin::instance().image(QString::fromLatin1(faces[i])).size(), sizes[i]);
  QCOMPARE(Skin::instance().image(QStringLiteral("tedit1r")).size(), QSize(6, 16));
  // Only divisibility is checked, so any button picture whose width is a multiple of 9 passes.
  QCOMPARE(Skin::instance().image(QStringLiteral("button")).width() % 9, 0);
  QCOMPARE(Skin::instance().image(QStringLiteral("Bclose")).width(), 42);
}

QTEST_MAIN(ShapeTest)
#include "shape_test.moc"
