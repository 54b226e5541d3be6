// The pet data window: search and publication, categories, custom species, screenshot.
#include <QtTest>
#include <cstdlib>

#include "app/desktopsession.h"
#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "common/toolsform.h"
#include "windows/main/appdata.h"
#include "windows/petdata/petdatawindow.h"

using namespace zorvane;

// Every slot builds its own window over the one m_app.petData, so filters and pressed categories
// left by one slot carry into the next declared slot.
class PetDataTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void searchPublishesTheGrades();
  void categoryButtonListsItsMembers();
  void reopeningShowsTheListOfTheEmptyBox();
  void savingACustomSpeciesAddsIt();
  void sharedKeysComeFirstAndTopmostFollowsTheFlag();
  void screenshot();

 private:
  // Holds the data directory for the whole run; QTemporaryDir deletes it when the test object is
  // destroyed.
  QTemporaryDir m_dir;
  AppData m_app;
};

void PetDataTest::initTestCase() {
  QVERIFY(m_dir.isValid());
  // The variable has to be set before m_app.open(), which is expected to pick it up. The check
  // that follows confirms the data directory ended up inside the temporary one.
  qputenv("ZORVANE_DATA_DIR", m_dir.path().toUtf8());
  m_app.open();
  QVERIFY(QString::fromStdString(m_app.directory).startsWith(m_dir.path()));
  // The catalogue is loaded once here; later slots count and search it without reloading.
  m_app.loadCatalogue();
}

void PetDataTest::searchPublishesTheGrades() {
  PetDataWindow form(m_app.petData);
  int published = 0;
  form.setPublishedHandler([&] { ++published; });
  form.toggle();
  QVERIFY(form.isVisible());
  QTest::keyClicks(form.SearchBox, QStringLiteral("hr"));
  bool listed = false;
  for (int i = 0; i < form.List->count(); ++i) listed |= form.List->item(i) == QStringLiteral("虎人");
  QVERIFY(listed);
  QVERIFY(form.List->isVisible());
  // GradesField is cleared first, so the startsWith check proves that ShowSpecies wrote it.
  Main().GradesField.clear();
  // Enter on the result publishes the selected species; double click on its row too.
  const auto& list = m_app.petData.list;
  const int r = m_app.catalogue.FindByName("虎人");
  const auto it = std::find(list.begin(), list.end(), r);
  QVERIFY(it != list.end());
  // selected is a position in petData.list, the currently listed species, not a catalogue index.
  // So the catalogue index r is looked up in the list and its offset is stored.
  m_app.petData.selected = static_cast<int>(it - list.begin());
  // ShowSpecies publishes the selected species' grades and ratio into the main form's shared
  // fields and calls the published handler.
  form.ShowSpecies();
  QVERIFY(QString::fromStdString(Main().GradesField).startsWith(QStringLiteral("22 26 17 19 16")));
  QCOMPARE(QString::fromStdString(Main().RatioField), QStringLiteral("20"));
  QVERIFY(published > 0);
  // Double click clears the box.
  QTest::mouseDClick(form.SearchBox, Qt::LeftButton);
  QVERIFY(form.SearchBox->text().isEmpty());
  // Esc hides the window.
  QTest::keyClick(&form, Qt::Key_Escape);
  QVERIFY(!form.isVisible());
}

void PetDataTest::reopeningShowsTheListOfTheEmptyBox() {
  // Search, close and open again: the box is empty and so is the filter.
  ShowWholeCatalogue(m_app.petData);
  PetDataWindow form(m_app.petData);
  form.toggle();
  const int whole = form.List->count();
  form.SearchBox->setText(QStringLiteral("鬼靈"));
  QVERIFY(form.List->count() < whole);
  form.toggle();
  // Closing and reopening clears both the search box and the filter it applied.
  form.toggle();
  QVERIFY(form.isVisible());
  QCOMPARE(form.SearchBox->text(), QString());
  QCOMPARE(form.List->count(), whole);
  // With a category pressed the empty box shows the category's members.
  form.CategoryButtons[8]->Click();
  const int dragons = form.List->count();
  // Letters that match nothing are typed here. Reopening must still clear them and show the
  // category's members again.
  QTest::keyClicks(form.SearchBox, QStringLiteral("zzzz"));
  form.toggle();
  form.toggle();
  QCOMPARE(form.SearchBox->text(), QString());
  QCOMPARE(form.List->count(), dragons);
  // A second press releases the category, so later slots start from the whole catalogue.
  form.CategoryButtons[8]->Click();
}

void PetDataTest::categoryButtonListsItsMembers() {
  PetDataWindow form(m_app.petData);
  form.toggle();
  TImageControl* dragon = nullptr;
  for (auto* b : form.CategoryButtons)
    if (b && b->caption() == QStringLiteral("龍系")) dragon = b;
  QVERIFY(dragon);
  // The button is found by its caption and its position is checked, so a change to the category
  // grid must update this point.
  QCOMPARE(dragon->pos(), QPoint(54, 65));
  dragon->Click();
  // The expected count comes from the catalogue's own category list for the button's tag, not from
  // a fixed number.
  const int members = static_cast<int>(m_app.catalogue.Category(dragon->tag()).size());
  QVERIFY(members > 0);
  QCOMPARE(form.List->count(), members);
  dragon->Click();  // twice: the whole catalogue again
  QCOMPARE(form.List->count(), m_app.catalogue.Count());
  // The grouping button switches to the other set of categories. Button 13 must then be the
  // selected one, and pressing again switches back.
  form.GroupingButton->Click();
  QCOMPARE(form.GroupingButton->caption(), QStringLiteral("按任務"));
  // The visibility check is waived if the window itself is not shown.
  QVERIFY(form.CategoryButtons[13]->isVisible() || !form.isVisible());
  QVERIFY(form.CategoryButtons[13]->selected());
  form.GroupingButton->Click();
  QCOMPARE(form.GroupingButton->caption(), QStringLiteral("按性質"));
}

void PetDataTest::savingACustomSpeciesAddsIt() {
  PetDataWindow form(m_app.petData);
  form.toggle();
  const int before = m_app.catalogue.Count();
  // Category button 11 stays hidden until the catalogue holds a custom species; saving one below
  // makes it appear.
  QVERIFY(!form.CategoryButtons[11]->isVisibleTo(&form));
  form.AddButton->Click();
  QVERIFY(form.EditorPanel->isVisibleTo(&form));
  form.EditorName->setText(QStringLiteral("測試獸"));
  // Twelve values, one for each editor field, are set through the same indexes as EditorFields.
  const char* values[12] = {"30", "30", "30", "30", "30", "20", "10", "0", "0", "0", "0", "5"};
  for (int i = 0; i < 12; ++i)
    form.EditorFields[static_cast<size_t>(i)]->setText(QString::fromUtf8(values[i]));
  form.SaveButton->Click();
  QCOMPARE(m_app.catalogue.Count(), before + 1);
  QVERIFY(m_app.catalogue.FindByName("測試獸") > 0);
  // Saving closes the editor panel as well as adding the species.
  QVERIFY(!form.EditorPanel->isVisibleTo(&form));
  QVERIFY(form.CategoryButtons[11]->isVisibleTo(&form));
}

void PetDataTest::sharedKeysComeFirstAndTopmostFollowsTheFlag() {
  PetDataWindow form(m_app.petData);
  int closed = 0;
  form.setClosedHandler([&] { ++closed; });
  QList<int> seen;
  bool take = true;
  form.setKeyForwarder([&](QKeyEvent* e) {
    seen << e->key();
    // Returning true tells the window the key was consumed. Only Escape is consumed, and only
    // while take is set.
    return take && e->key() == Qt::Key_Escape;
  });
  form.toggle();
  form.activateWindow();
  // Keys typed into the search box reach the shared table once, before the box.
  QTest::keyClick(form.SearchBox, Qt::Key_H);
  // The forwarder sees H exactly once, and the box still receives it afterwards.
  QCOMPARE(seen, QList<int>{Qt::Key_H});
  QCOMPARE(form.SearchBox->text(), QStringLiteral("h"));
  // A key the table takes does not run the window's own: Esc leaves it open.
  QTest::keyClick(form.SearchBox, Qt::Key_Escape);
  QVERIFY(form.isVisible());
  take = false;
  seen.clear();
  // With take cleared, the forwarder sees Escape but passes it on. The window's own handling then
  // hides it and calls the close handler once.
  QTest::keyClick(form.SearchBox, Qt::Key_Escape);
  QCOMPARE(seen, QList<int>{Qt::Key_Escape});
  QVERIFY(!form.isVisible());
  QCOMPARE(closed, 1);

  Options().NotTopmost = 1;
  form.applyTopmost();
  QVERIFY(!(form.windowFlags() & Qt::WindowStaysOnTopHint));
  Options().NotTopmost = 0;
  // Escape hid the window, so it is toggled back before the flag is set again. Changing window
  // flags in Qt hides a shown window, so the last check requires applyTopmost to leave it visible.
  form.toggle();
  form.applyTopmost();
  QVERIFY(form.windowFlags() & Qt::WindowStaysOnTopHint);
  QVERIFY(form.isVisible());
}

void PetDataTest::screenshot() {
  ShowWholeCatalogue(m_app.petData);  // the grouping test left a category pressed
  // Every category is released and the current category reset, so the list and screenshots start
  // from the whole catalogue.
  m_app.petData.categoryPressed.fill(false);
  m_app.petData.currentCategory = 0;
  PetDataWindow form(m_app.petData);
  form.toggle();
  QTest::keyClicks(form.SearchBox, QStringLiteral("hr"));
  // Images are saved only when ZORVANE_SCREENSHOTS names a directory. The list-count check runs
  // either way.
  const QString out = qEnvironmentVariable("ZORVANE_SCREENSHOTS");
  if (!out.isEmpty()) QVERIFY(form.grab().save(out + QStringLiteral("/petdata.png")));
  if (!out.isEmpty()) QVERIFY(form.List->grab().save(out + QStringLiteral("/petdata-list.png")));
  QVERIFY(form.List->count() > 0);
  // Opening the editor provides a third image with the custom-species panel shown.
  form.AddButton->Click();
  if (!out.isEmpty()) QVERIFY(form.grab().save(out + QStringLiteral("/petdata-editor.png")));
}

QTEST_MAIN(PetDataTest)
#include "petdata_test.moc"
