// The tools window's page 5, other functions: the feeding planner, the my-pet
// library, the ability search, the titles page and the sale-price finder.
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QMovie>
#include <QPainter>
#include <QPixmap>
#include <cmath>

#include "app/desktopsession.h"
#include "app/petdataform.h"
#include "app/simform.h"
#include "common/mainform.h"
#include "common/sessionoptions.h"
#include "common/toolsform.h"
#include "common/toolspages.h"
#include "controls/shape.h"
#include "simulation/abilitysearch.h"
#include "simulation/feeding.h"
#include "simulation/saleprice.h"
#include "store/settingsstore.h"
#include "titles/titles.h"
#include "windows/petdata/petdatawindow.h"
#include "windows/tools/toolswidgets.h"
#include "windows/tools/toolswindow.h"

namespace zorvane {

using namespace toolsui;

namespace {
// An empty text leaves the clipboard as it was, so the spirit planner, which yields no text, never
// clears what the user copied earlier. The clipboard pointer is checked because it can be null.
void PutOnClipboard(const std::string& text) {
  if (text.empty()) return;
  if (QClipboard* c = QGuiApplication::clipboard()) c->setText(Q(text));
}

// Every page-5 sub-page shares one rectangle just right of the function buttons (x 6 plus width 61
// ends at 67, and panels start at 68). Each starts hidden; showPage5Fields shows at most the one
// matching m_subPanel.
QWidget* SubPanel(QWidget* page) {
  auto* w = new QWidget(page);
  w->setGeometry(68, 22, 164, 105);
  w->hide();
  return w;
}
}  // namespace

// Page 5 is m_pages[4]. The function buttons carry tags 1..5, and a press passes i + 1 to showSub,
// so button 0 is function 1.
void ToolsWindow::buildPage5() {
  QWidget* p = m_pages[4];
  TImageLabel::Create(p, 60, 3, QStringLiteral("—其他功能——"));
  const char* captions[5] = {"定速飼養序", "我的寵物庫", "能力搜索", "稱號進度", "售價運算"};
  for (int i = 0; i < 5; ++i)
    // Inside the page's frame (its border runs at x 4 of the page), the sub-pages to their right.
    FunctionButtons[i] =
        TImageControl::Create(TImageType::Button, p, 6, 24 + 20 * i, 61, QString::fromUtf8(captions[i]),
                              [this, i](TImageControl*) { showSub(i + 1); })
            ->Font(QStringLiteral("宋体"), 8)
            ->Center()
            ->Tag(i + 1);
  // the feedback link opens the feedback page; its press also puts the address on the clipboard
  m_feedback = TImageLabel::Create(p, 168, 4, QString::fromUtf8(kFeedbackCaption))
                   ->Font(QStringLiteral("宋体"), 8)
                   ->Browse(QString::fromUtf8(kFeedbackAddress));
  // This routes the link's events through this window's eventFilter as well.
  m_feedback->installEventFilter(this);
  // All four panels must exist before the builders below run, because each builder reads its panel
  // member as the parent for its widgets.
  FeedingPanel = SubPanel(p);
  AbilitySearchPanel = SubPanel(p);
  TitlesPanel = SubPanel(p);
  SalePricePanel = SubPanel(p);
  buildFeeding();
  buildSearch();
  buildTitles();
  buildPrice();
}

// Three radio buttons in group 11, tagged 1..3, choose a channel through channel(). The three
// channel panels overlap in one rectangle below the radio row, and showPage5Fields shows only the
// selected one.
void ToolsWindow::buildFeeding() {
  QWidget* d = FeedingPanel;
  const char* names[3] = {"寵", "自選", "精神"};
  for (int i = 0; i < 3; ++i)
    ChannelButtons[i] =
        TImageControl::Create(TImageType::Radio, d, 2 + 36 * i, 0, 36, QString::fromUtf8(names[i]))
            ->Group(11)
            ->Tag(i + 1)
            ->OnClick([this, i](TImageControl*) { channel(i + 1); });
  Small(TImageLabel::Create(d, 112, 3, QStringLiteral("敏捷曲線")));
  // Each channel panel starts at y 18 under the radio row and fills the rest of the 105-pixel
  // sub-page (18 + 87).
  for (auto& c : Channels) {
    c = new QWidget(d);
    c->setGeometry(0, 18, 164, 87);
    c->hide();
  }
  // Each channel's "計算" passes its own channel number to planFeeding, which picks the planner from
  // it.
  auto cal = [this](QWidget* parent, int x, int y, int which) {
    TImageControl::Create(TImageType::Button, parent, x, y, 28, QStringLiteral("計算"),
                          [this, which](TImageControl*) { planFeeding(which); })
        ->Center();
  };
  // The result label runs from y down to the channel's bottom edge at 87, so the label at y 34 is
  // 53 pixels tall.
  auto result = [](QWidget* parent, int y, const char* text) {
    return TImageLabel::Create(parent, 2, y, 160, 87 - y, QString::fromUtf8(text))
        ->Font(QStringLiteral("宋体"), 8);
  };
  // channel 1: a reference pet
  QWidget* c1 = Channels[0];
  QStringList pets;
  // The selector lists kReferencePets in order, so a combo index is also an index into that table.
  for (const ReferencePet& r : kReferencePets) pets << QString::fromUtf8(r.name);
  Small(TImageLabel::Create(c1, 2, 2, QStringLiteral("選寵物")));
  RefPetCombo = MakeSelector(c1, 38, 0, 36, 56, pets, &RefPetLabel, pets[0]);
  Small(RefPetLabel);
  // The index is clamped to 0..4, the same range showPage5Fields uses when it reads the name back
  // from kReferencePets.
  RefPetCombo->DoSelect([this](int i) { Pages().RefPet = std::clamp(i, 0, 4); });
  Small(TImageLabel::Create(c1, 86, 2, QStringLiteral("目標等級")));
  Feed1TargetField = MakeSkinnedEdit(130, 0, 26, true, c1, QStringLiteral("100"));
  Small(TImageLabel::Create(c1, 2, 20, QStringLiteral("加點順序")));
  Feed1OrderField = MakeSkinnedEdit(46, 18, 40, true, c1, QStringLiteral("2 3 1"));
  Small(TImageLabel::Create(c1, 90, 20, QStringLiteral("敏差")));
  Feed1ToleranceField = MakeSkinnedEdit(112, 18, 18, true, c1, QStringLiteral("5"));
  cal(c1, 128, 18, 1);
  FeedResultLabels[0] = result(c1, 34, kFeedHint1);
  // channel 2: a typed standard pet
  QWidget* c2 = Channels[1];
  Small(TImageLabel::Create(c2, 2, 2, QStringLiteral("標準寵物")));
  Feed2StandardField = MakeSkinnedEdit(46, 0, 108, true, c2, QStringLiteral("16 44 22 27 11"));
  Small(TImageLabel::Create(c2, 82, 20, QStringLiteral("加點")));
  Feed2AllocField = MakeSkinnedEdit(104, 18, 16, true, c2, QStringLiteral("2"));
  Small(TImageLabel::Create(c2, 2, 20, QStringLiteral("目標等級")));
  Feed2TargetField = MakeSkinnedEdit(46, 18, 30, true, c2, QStringLiteral("100"));
  cal(c2, 128, 18, 2);
  Small(TImageLabel::Create(c2, 2, 38, QStringLiteral("加點順序")));
  Feed2OrderField = MakeSkinnedEdit(46, 36, 40, true, c2, QStringLiteral("2 3 1"));
  Small(TImageLabel::Create(c2, 90, 38, QStringLiteral("敏差")));
  Feed2ToleranceField = MakeSkinnedEdit(112, 36, 18, true, c2, QStringLiteral("5"));
  FeedResultLabels[1] = result(c2, 54, kFeedHint2);
  // channel 3: the spirit planner
  QWidget* c3 = Channels[2];
  Small(TImageLabel::Create(c3, 2, 2, QStringLiteral("精神")));
  Feed3SpiritField = MakeSkinnedEdit(26, 0, 30, true, c3, QStringLiteral("302"));
  Small(TImageLabel::Create(c3, 62, 2, QStringLiteral("目標等級")));
  Feed3TargetField = MakeSkinnedEdit(106, 0, 30, true, c3, QStringLiteral("100"));
  Small(TImageLabel::Create(c3, 2, 20, QStringLiteral("混魔加點")));
  Feed3MixField = MakeSkinnedEdit(46, 18, 18, true, c3, QStringLiteral("1"));
  Small(TImageLabel::Create(c3, 70, 20, QStringLiteral("壓制")));
  Feed3SuppressField = MakeSkinnedEdit(92, 18, 18, true, c3, QStringLiteral("0"));
  cal(c3, 128, 18, 3);
  FeedResultLabels[2] = result(c3, 36, kFeedHint3);
}

// Search fields are laid out in three columns at x 2, 56 and 106. Each field's label sits 2 pixels
// lower than its edit.
void ToolsWindow::buildSearch() {
  QWidget* s = AbilitySearchPanel;
  Small(TImageLabel::Create(s, 2, 1, QStringLiteral("搜索不低於輸入能力的寵物\r")));
  // The edit starts labelWidth pixels after its label. For example, "等級" at x 2 with width 24 puts
  // its edit at x 26, 26 pixels wide.
  auto field = [s](int x, int y, int labelWidth, int w, const char* label) {
    Small(TImageLabel::Create(s, x, y + 2, QString::fromUtf8(label)));
    return MakeSkinnedEdit(x + labelWidth, y, w, true, s, QString());
  };
  SearchLevelField = field(2, 16, 24, 26, "等級");
  SearchSpiritField = field(56, 16, 24, 26, "精神");
  SearchRecoveryField = field(106, 16, 24, 26, "回復");
  SearchHpField = field(2, 34, 14, 36, "血");
  SearchMpField = field(56, 34, 14, 36, "魔");
  SearchAtkField = field(106, 34, 14, 36, "攻");
  SearchDefField = field(2, 52, 14, 36, "防");
  SearchAgiField = field(56, 52, 14, 36, "敏");
  SearchSkillsField = field(106, 52, 24, 26, "技能");
  Small(TImageLabel::Create(s, 2, 72, QStringLiteral("屬")));
  const char* elements[5] = {"無", "地", "水", "火", "風"};
  // Element radios form group 12 with tags 0..4, and a press writes the index straight into
  // Pages().SearchElement. storePage5Fields therefore has nothing to copy for them.
  for (int i = 0; i < 5; ++i)
    ElementButtons[i] =
        TImageControl::Create(TImageType::Radio, s, 16 + 27 * i, 70, 27, QString::fromUtf8(elements[i]))
            ->Group(12)
            ->Tag(i)
            ->OnClick([i](TImageControl*) { Pages().SearchElement = i; });
  // MouseDown is used rather than a click handler because the press needs to know which mouse
  // button is down. The right button steps the kind backward; any other button steps it forward.
  // storeFields runs first so typed search values survive the showFields that follows.
  SearchKindButton = TImageControl::Create(TImageType::Button, s, 60, 88, 28, QStringLiteral("普"))
                         ->Center()
                         ->MouseDown([this](TImageControl*) {
                           storeFields();
                           const bool back = QGuiApplication::mouseButtons() & Qt::RightButton;
                           CycleSearchKind(Pages(), m_hidden.titlesActive, !back);
                           showFields();
                         });
  SearchButton = TImageControl::Create(TImageType::Button, s, 94, 88, 50, QStringLiteral("搜索"),
                                       [this](TImageControl*) { searchAbilities(); })
                     ->Center();
}

// The 21 badge cells form 3 rows of 7, each 20 pixels wide on a 21-pixel pitch. For example, badge
// 9 sits in column 2, row 1, at (45, 56).
void ToolsWindow::buildTitles() {
  QWidget* t = TitlesPanel;
  TitlesPicture = new QLabel(t);
  TitlesPicture->setGeometry(3, 1, 20, 20);
  TitlesHintLabel = TImageLabel::Create(t, 24, 5, 132, 14, QString::fromUtf8(kTitlesInitialHint));
  TitlesHeadingLabel = Small(TImageLabel::Create(t, 1, 22, 160, 12, QString()));
  for (int i = 0; i < 21; ++i) {
    BadgeLabels[i] = new QLabel(t);
    BadgeLabels[i]->setGeometry(3 + 21 * (i % 7), 35 + 21 * (i / 7), 20, 20);
    BadgeLabels[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
}

// Card radios form group 13 with tags 0..2 and write Pages().Card directly, the same way the
// element radios do.
void ToolsWindow::buildPrice() {
  QWidget* r = SalePricePanel;
  const char* cards[3] = {"普", "銀", "金"};
  for (int i = 0; i < 3; ++i)
    CardButtons[i] =
        TImageControl::Create(TImageType::Radio, r, 2 + 34 * i, 0, 34, QString::fromUtf8(cards[i]))
            ->Group(13)
            ->Tag(i)
            ->OnClick([i](TImageControl*) { Pages().Card = i; });
  TImageLabel::Create(r, 2, 24, QStringLiteral("當前等級"));
  PriceLevelField = MakeSkinnedEdit(56, 22, 40, true, r, QString());
  TImageLabel::Create(r, 2, 44, QStringLiteral("售店價格"));
  PriceField = MakeSkinnedEdit(56, 42, 60, true, r, QString());
  TImageControl::Create(TImageType::Button, r, 118, 42, 38, QStringLiteral("計算"), [this](TImageControl*) {
    findSaleObtainedLevel();
  })->Center();
  PriceMessageLabel = TImageLabel::Create(r, 2, 64, 154, 40, QString::fromUtf8(kPriceDefaultMessage));
}

// ---- handlers -----------------------------------------------------------------------------

void ToolsWindow::showSub(int which) {
  // Typed text is copied into ToolsPages first, so the showFields call below does not overwrite
  // unsaved edits with stale values.
  storeFields();
  // Function 2 opens the library window through the owner's handler. It leaves the sub-panel and
  // the fields untouched.
  if (which == 2) {
    if (m_library) m_library();
    return;
  }
  // Function 1 maps to feeding, 3 to search and 4 to titles. Any other value, in practice 5, maps
  // to the sale-price page.
  m_subPanel = which == 1 ? kSubFeeding : which == 3 ? kSubSearch : which == 4 ? kSubTitles : kSubPrice;
  showFields();
}

void ToolsWindow::channel(int tag) {
  storeFields();
  // Channels 2 and 3 are only allowed when FeedingExtrasOffered holds; otherwise any tag is
  // clamped to 1. For example, tag 3 without extras stores channel 1.
  const int top = FeedingExtrasOffered(m_hidden, Pages()) ? 3 : 1;
  Pages().FeedChannel = std::clamp(tag, 1, top);
  showFields();
}

void ToolsWindow::planFeeding(int which) {
  storeFields();
  SimForm& sim = SimWindow();
  const ClusterWindows w = m_cluster ? m_cluster() : ClusterWindows{};
  // The planners only work on the simulated pet when the simulation window exists, is visible, and
  // its form shows the save or info area.
  const bool petReady = w.simulation && w.simulation->isVisible() && (sim.SaveVisible || sim.InfoVisible);
  std::string clip;
  // Channels 1 and 2 return clipboard text. Channel 3 returns nothing here, so clip stays empty
  // and the clipboard is left alone.
  if (which == 1)
    clip = PlanPetSpeed(Pages(), petReady, sim.State, sim.Ctx);
  else if (which == 2)
    clip = PlanStandardSpeed(Pages(), Main(), petReady, sim.State, sim.Ctx);
  else
    PlanSpirit(Pages(), petReady, sim.State, sim.Ctx);
  PutOnClipboard(clip);
  // A planner that used the simulated pet switches the simulation form to view state 3. Both the
  // core form and its window are then redrawn so they show the result.
  if (petReady) {
    sim.ViewState = 3;
    RedrawSimForm(sim, Options());
    if (m_simRedraw) m_simRedraw();
  }
  showFields();
}

void ToolsWindow::searchAbilities() {
  storeFields();
  AbilitySearchInput in;
  // Invalid input, or no way to reach the pet data window, ends the search silently.
  if (!ReadAbilitySearch(Pages(), m_hidden.titlesActive, in) || !m_petData) return;
  // The provider may create the window, so its window and form are checked after the call rather
  // than before it.
  const PetDataAccess access = m_petData();
  if (!access.window || !access.form) return;
  const ClusterWindows w = m_cluster ? m_cluster() : ClusterWindows{};
  const WindowPoint mainAt = mainPoint();
  // The pet data window's place depends on the main window's corner, whether the single-analysis
  // window is visible, and the simulation window's x (0 when it does not exist).
  const WindowPoint at = PetDataPlaceForSearch(mainAt, w.singleAnalysis && w.singleAnalysis->isVisible(),
                                               w.simulation != nullptr, w.simulation ? w.simulation->x() : 0);
  access.window->move(at.x, at.y);
  // The match list is filled into the form before the window redraws and shows, so it never
  // appears with stale rows.
  zorvane::ListAbilitySearchMatches(Pages(), m_hidden.titlesActive, *access.form);
  access.window->redraw();
  access.window->show();
  access.window->raise();
  // A search may award a new title. If one is awarded, the titles page is rebuilt from the store
  // and the main window is redrawn to show the change.
  if (m_store && AwardNewField(*m_store, Main().TitleLabel)) {
    rebuildTitlesPage();
    if (m_mainRefresh) m_mainRefresh();
  }
}

void ToolsWindow::findSaleObtainedLevel() {
  storeFields();
  // The finder reads and writes the core page state and also takes the tools and main forms, so it
  // can use values from the main window.
  zorvane::FindSaleObtainedLevel(Pages(), Tools(), Main());
  showFields();
}

// ---- drawing of page 5 ----------------------------------------------------------------------

void ToolsWindow::showBadge(QLabel* label, const BadgePlace& place) {
  QPixmap pix;
  // The picture is loaded either from a file path or from a skin resource name, as the place says.
  if (place.pictureIsFile) {
    pix.load(Q(place.picture));
  } else {
    pix = Skin::instance().pixmap(Q(place.picture));
  }
  // A null picture is set unchanged, which leaves the label empty.
  if (!pix.isNull()) {
    // smaller pictures sit centred in the place, larger ones are cut to it
    QPixmap cell(20, 20);
    cell.fill(Qt::transparent);
    QPainter painter(&cell);
    // Padding is half the free space, rounded. A 15-pixel picture gets lround(5.01 / 2) = 3, and a
    // 16-pixel one gets 2. Pictures 20 pixels or wider start at 0.
    const int dx = pix.width() < 20 ? static_cast<int>(std::lround((20 - pix.width() + 0.01) / 2)) : 0;
    const int dy = pix.height() < 20 ? static_cast<int>(std::lround((20 - pix.height() + 0.01) / 2)) : 0;
    painter.drawPixmap(dx, dy, pix);
    painter.end();
    pix = cell;
  }
  label->setPixmap(pix);
  // A place with its hint turned off gets an empty tooltip, which clears any tooltip left from
  // before.
  label->setToolTip(place.hintOn ? Q(place.hint) : QString());
}

void ToolsWindow::showPage5Fields() {
  const ToolsPages& g = Pages();
  // Every function button is drawn unselected, so none of them marks the sub-page that is showing.
  for (int i = 0; i < 5; ++i) FunctionButtons[i]->setSelected(false);
  FunctionButtons[0]->setCaption(Q(FeedingCaption(m_hidden, g)));
  FeedingPanel->setVisible(m_subPanel == kSubFeeding);
  AbilitySearchPanel->setVisible(m_subPanel == kSubSearch);
  TitlesPanel->setVisible(m_subPanel == kSubTitles);
  SalePricePanel->setVisible(m_subPanel == kSubPrice);
  // feeding
  const bool extras = FeedingExtrasOffered(m_hidden, g);
  // Without extras, channel 1 is shown whatever FeedChannel holds, matching the clamp in
  // channel().
  const int shown = extras ? g.FeedChannel : 1;
  ChannelButtons[1]->setVisible(extras);
  ChannelButtons[2]->setVisible(extras);
  for (int i = 0; i < 3; ++i) {
    ChannelButtons[i]->setSelected(shown == i + 1);
    Channels[i]->setVisible(shown == i + 1);
    // All three result labels are refreshed, including those on hidden channels, so switching
    // channels shows their last results.
    SetCaption(FeedResultLabels[i], g.FeedResults[i]);
  }
  RefPetCombo->setSelected(g.RefPet);
  // The clamp keeps the name lookup inside kReferencePets even if RefPet holds an out-of-range
  // value.
  SetCaption(RefPetLabel, kReferencePets[static_cast<size_t>(std::clamp(g.RefPet, 0, 4))].name);
  SetIfDifferent(Feed1TargetField, g.Feed1Target);
  SetIfDifferent(Feed1OrderField, g.Feed1Order);
  SetIfDifferent(Feed1ToleranceField, g.Feed1Tolerance);
  SetIfDifferent(Feed2StandardField, g.Feed2Standard);
  SetIfDifferent(Feed2AllocField, g.Feed2Alloc);
  SetIfDifferent(Feed2TargetField, g.Feed2Target);
  SetIfDifferent(Feed2OrderField, g.Feed2Order);
  SetIfDifferent(Feed2ToleranceField, g.Feed2Tolerance);
  SetIfDifferent(Feed3SpiritField, g.Feed3Spirit);
  SetIfDifferent(Feed3TargetField, g.Feed3Target);
  SetIfDifferent(Feed3MixField, g.Feed3MixMagic);
  SetIfDifferent(Feed3SuppressField, g.Feed3Suppress);
  // ability search
  SetIfDifferent(SearchLevelField, g.SearchLevel);
  SetIfDifferent(SearchSpiritField, g.SearchSpirit);
  SetIfDifferent(SearchRecoveryField, g.SearchRecovery);
  SetIfDifferent(SearchHpField, g.SearchHp);
  SetIfDifferent(SearchMpField, g.SearchMp);
  SetIfDifferent(SearchAtkField, g.SearchAtk);
  SetIfDifferent(SearchDefField, g.SearchDef);
  SetIfDifferent(SearchAgiField, g.SearchAgi);
  SetIfDifferent(SearchSkillsField, g.SearchSkills);
  for (int i = 0; i < 5; ++i) ElementButtons[i]->setSelected(g.SearchElement == i);
  SearchKindButton->setCaption(Q(g.SearchKind));
  // sale price
  for (int i = 0; i < 3; ++i) CardButtons[i]->setSelected(g.Card == i);
  SetIfDifferent(PriceLevelField, g.PriceLevelField);
  SetIfDifferent(PriceField, g.PriceField);
  SetCaption(PriceMessageLabel, g.PriceMessage);
  // titles
  TitlesPicture->setPixmap(Skin::instance().pixmap(Q(g.TitlesPicture)));
  SetCaption(TitlesHintLabel, g.TitlesHint);
  SetCaption(TitlesHeadingLabel, g.TitlesHeading);
  // All 21 badges are redrawn on every show, from g.Badges in the same order as BadgeLabels.
  for (int i = 0; i < 21; ++i) showBadge(BadgeLabels[i], g.Badges[static_cast<size_t>(i)]);
}

// Only the edit fields are copied back here. Radio and combo choices write their values into
// Pages() as soon as they are pressed.
void ToolsWindow::storePage5Fields() {
  ToolsPages& g = Pages();
  g.Feed1Target = S(Feed1TargetField);
  g.Feed1Order = S(Feed1OrderField);
  g.Feed1Tolerance = S(Feed1ToleranceField);
  g.Feed2Standard = S(Feed2StandardField);
  g.Feed2Alloc = S(Feed2AllocField);
  g.Feed2Target = S(Feed2TargetField);
  g.Feed2Order = S(Feed2OrderField);
  g.Feed2Tolerance = S(Feed2ToleranceField);
  g.Feed3Spirit = S(Feed3SpiritField);
  g.Feed3Target = S(Feed3TargetField);
  g.Feed3MixMagic = S(Feed3MixField);
  g.Feed3Suppress = S(Feed3SuppressField);
  g.SearchLevel = S(SearchLevelField);
  g.SearchSpirit = S(SearchSpiritField);
  g.SearchRecovery = S(SearchRecoveryField);
  g.SearchHp = S(SearchHpField);
  g.SearchMp = S(SearchMpField);
  g.SearchAtk = S(SearchAtkField);
  g.SearchDef = S(SearchDefField);
  g.SearchAgi = S(SearchAgiField);
  g.SearchSkills = S(SearchSkillsField);
  g.PriceLevelField = S(PriceLevelField);
  g.PriceField = S(PriceField);
}

}  // namespace zorvane
