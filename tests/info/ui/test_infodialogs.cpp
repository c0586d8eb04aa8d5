// The item-set dialog and "Bildinformation", offscreen: what they list and show, what OK stores,
// the pages of a picture with metadata, and the one modeless dialog across pictures.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <functional>
#include <vector>

#include "helpers/infotextsource.h"
#include "info/itemsets.h"
#include "info/ui/msgbarconfigdialog.h"
#include "info/ui/picinfodialogs.h"
#include "shell/shellcontext.h"
#include "shell/ui/qtext.h"

namespace {

using lmtest::cScriptedInfoSource;

// Stored texts are plain ASCII codes and digits, so copying each char16_t into a char is enough to
// compare them.
std::string Text(uint32_t items) {
  std::u16string text;
  ItemSetText(items, text);
  return std::string(text.begin(), text.end());
}

// Runs act on the item-set dialog once it is shown modally.
void OnItemSetDialog(std::function<void(cMsgBarConfigDialog&)> act) {
  // A zero-delay single shot fires only once the event loop runs, which here is inside the modal
  // loop of the dialog opened next; if no matching dialog is visible, act never runs, which is why
  // the tests check a shown flag.
  QTimer::singleShot(0, [act] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<cMsgBarConfigDialog*>(widget);
      if (dialog && dialog->isVisible()) act(*dialog);
    }
  });
}

// Control returns the widget for a dialog id, cast here to the type the test knows it has.
QListWidget* List(cMsgBarConfigDialog& dialog) {
  return static_cast<QListWidget*>(dialog.Control(cMsgBarConfigDialog::IDC_LIST));
}

QPushButton* Button(cMsgBarConfigDialog& dialog, int id) {
  return static_cast<QPushButton*>(dialog.Control(id));
}

TEST(ItemSetDialog, StatusLineListsItsItemsAndStandardStaysMarked) {
  cServices services;
  std::vector<int> topics;
  // The handler records each help topic requested; the Help button is expected to report topic
  // 105.
  services.SetHelpHandler([&topics](int topic) { topics.push_back(topic); });
  uint32_t items = StandardItemSet(ITEMSET_KIND_STATUS);
  bool shown = false;
  OnItemSetDialog([&](cMsgBarConfigDialog& dialog) {
    shown = true;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Konfiguration Statuszeile (Fenster)"));
    EXPECT_EQ(static_cast<QGroupBox*>(dialog.Control(cMsgBarConfigDialog::IDC_GROUP))->title(),
              QStringLiteral("Anzuzeigende Werte in Statuszeile"));
    // The like-status button exists only for titles; for the status kind it stays hidden.
    EXPECT_FALSE(Button(dialog, cMsgBarConfigDialog::IDC_LIKE_STATUS)->isVisible());
    QListWidget* list = List(dialog);
    ASSERT_EQ(list->count(), 23);
    // Rows show the catalogue labels after one blank. Row 4 is the file name because the status
    // list skips the folder.
    EXPECT_EQ(list->item(0)->text(), QStringLiteral(" Bilddimensionen  (b x h x bits)"));
    EXPECT_EQ(list->item(4)->text(), QStringLiteral(" Dateiname"));  // no folder row
    std::vector<int> checked;
    for (int i = 0; i < list->count(); ++i) {
      if (list->item(i)->checkState() == Qt::Checked) checked.push_back(i);
    }
    // The standard status items 0x2F are bits 0, 1, 2, 3 and 5, which land on rows 0–4 once the
    // folder row is missing.
    EXPECT_EQ(checked, (std::vector<int>{0, 1, 2, 3, 4}));
    // Changed, reset to the standard, then OK: the set stays the marked standard set.
    list->item(0)->setCheckState(Qt::Unchecked);
    // "Standard" checks the standard items again, so at OK the checked items match the set and the
    // marker survives as "1".
    Button(dialog, cMsgBarConfigDialog::IDC_STANDARD)->click();
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    Button(dialog, cMsgBarConfigDialog::IDC_HELP)->click();
    dialog.accept();
  });
  // The set is passed by reference and rewritten only on OK, in which case EditItemSet returns
  // true; the second items argument stands for the status items.
  EXPECT_TRUE(EditItemSet(nullptr, items, ITEMSET_KIND_STATUS, items, &services));
  EXPECT_TRUE(shown);
  EXPECT_EQ(Text(items), "1");
  EXPECT_EQ(topics, std::vector<int>{105});

  // One more item: stored plain, with its codes.
  OnItemSetDialog([](cMsgBarConfigDialog& dialog) {
    List(dialog)->item(8)->setCheckState(Qt::Checked);  // pn (bit 9, the folder row is missing)
    dialog.accept();
  });
  EXPECT_TRUE(EditItemSet(nullptr, items, ITEMSET_KIND_STATUS, items, &services));
  // The new item changes the set, so the standard marker is lost and the codes are written out.
  EXPECT_EQ(Text(items), "9,pd,pv,zp,lt,fn,pn");
}

TEST(ItemSetDialog, TitleFollowsTheStatusLineAndCancelStoresNothing) {
  cServices services;
  const uint32_t status = CodesToItems(u"zp,fn");
  // The set remembers pd, but the like-status marker makes the dialog start from the status items
  // zp and fn.
  uint32_t items = CodesToItems(u"pd") | ITEMSET_LIKE_STATUS;
  OnItemSetDialog([](cMsgBarConfigDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Konfiguration Bildtitel (Vollbild)"));
    QListWidget* list = List(dialog);
    ASSERT_EQ(list->count(), 24);
    EXPECT_TRUE(Button(dialog, cMsgBarConfigDialog::IDC_LIKE_STATUS)->isVisible());
    // Today's status items are checked, not the ones remembered in the set.
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(5)->checkState(), Qt::Checked);
    list->item(4)->setCheckState(Qt::Checked);
    dialog.reject();
  });
  const uint32_t before = items;
  // After Cancel, EditItemSet returns false and the set is untouched even though row 4 was
  // checked.
  EXPECT_FALSE(EditItemSet(nullptr, items, ITEMSET_KIND_TITLE, status, &services));
  EXPECT_EQ(items, before);

  // "Standard", then "Wie Statuszeile", then OK: the title follows the status line again.
  items = CodesToItems(u"fd");
  OnItemSetDialog([](cMsgBarConfigDialog& dialog) {
    // The standard title set is fd,fn, so row 4 (fd) becomes checked and row 2 (zp) unchecked.
    Button(dialog, cMsgBarConfigDialog::IDC_STANDARD)->click();
    EXPECT_EQ(List(dialog)->item(4)->checkState(), Qt::Checked);  // fd
    EXPECT_EQ(List(dialog)->item(2)->checkState(), Qt::Unchecked);
    Button(dialog, cMsgBarConfigDialog::IDC_LIKE_STATUS)->click();
    dialog.accept();
  });
  EXPECT_TRUE(EditItemSet(nullptr, items, ITEMSET_KIND_TITLE, status, &services));
  // "Wie Statuszeile" replaces the checks with the status items and the marker, so the set is
  // stored as "2".
  EXPECT_EQ(Text(items), "2");
  EXPECT_EQ(items & ITEMSET_ITEMS, status);
}

class PicInfoDialogs : public ::testing::Test {
 protected:
  // context_ is declared before dialogs_, so it is already constructed when dialogs_ is built from
  // it.
  PicInfoDialogs() : dialogs_(context_) {
    // The empty row with 0 in front becomes a blank line on the general page.
    withExif_.lines = {{1, u"Datei", u"strand.jpg"}, {0, u"", u""}, {1, u"Zoom", u"50 %"}};
    withExif_.SetExif(lmtest::CameraExif());
    plain_.lines = {{1, u"Datei", u"plan.bmp"}};
  }
  static QTabBar* Tabs(cPicInfoDialog& dialog) {
    return static_cast<QTabBar*>(dialog.Control(cPicInfoDialog::IDC_TABS));
  }
  // The text box shows lines with plain "\n", so expected texts here contain no "\r".
  static QString Shown(cPicInfoDialog& dialog) {
    return static_cast<QPlainTextEdit*>(dialog.Control(cPicInfoDialog::IDC_TEXT))->toPlainText();
  }
  static QCheckBox* ShowAll(cPicInfoDialog& dialog) {
    return static_cast<QCheckBox*>(dialog.Control(cPicInfoDialog::IDC_SHOW_ALL));
  }

  cShellContext context_;
  cPicInfoDialogs dialogs_;
  cScriptedInfoSource withExif_;
  cScriptedInfoSource plain_;
};

TEST_F(PicInfoDialogs, PagesOfAPictureWithMetadata) {
  // With false as the second argument the dialog opens modeless and can be reached through
  // Modeless().
  dialogs_.OpenInfoDialog(nullptr, false, withExif_);
  cPicInfoDialog* dialog = dialogs_.Modeless();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Bildinformation"));
  QTabBar* tabs = Tabs(*dialog);
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), QStringLiteral("Allgemein"));
  EXPECT_EQ(tabs->tabText(1), QStringLiteral("Metadaten"));
  EXPECT_EQ(Shown(*dialog), QStringLiteral("  Datei\tstrand.jpg\n\n  Zoom\t50 %\n"));
  // "Alle Werte anzeigen" only applies to metadata, so it is hidden on the general page.
  EXPECT_TRUE(ShowAll(*dialog)->isHidden());

  // The metadata page: the selection first, every entry with "Alle Werte anzeigen".
  tabs->setCurrentIndex(1);
  EXPECT_FALSE(ShowAll(*dialog)->isHidden());
  // The metadata page starts with the selection, which is the stored selectedMeta without its "\r"
  // characters.
  EXPECT_EQ(Shown(*dialog), lm::ToQString(dialogs_.Texts().selectedMeta).remove(QLatin1Char('\r')));
  EXPECT_EQ(Shown(*dialog).count(QStringLiteral("2021")), 1);
  ShowAll(*dialog)->click();
  EXPECT_EQ(Shown(*dialog).count(QStringLiteral("2021")), 2);
  EXPECT_TRUE(Shown(*dialog).contains(QStringLiteral("Kamera 1")));

  // A picture without metadata: the page goes, the general page shows the new picture.
  dialogs_.RefreshInfoDialog(true, plain_);
  // Without metadata the second tab is removed and the general page becomes current.
  EXPECT_EQ(tabs->count(), 1);
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(Shown(*dialog), QStringLiteral("  Datei\tplan.bmp\n"));
  // Back to a picture with metadata: the page chosen last comes back, with every entry.
  dialogs_.RefreshInfoDialog(true, withExif_);
  // The page chosen last and the show-all state are remembered across pictures, so the full list
  // with both dates comes back.
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_EQ(Shown(*dialog).count(QStringLiteral("2021")), 2);

  // F2 again while it is open: the same dialog, shown afresh.
  dialogs_.OpenInfoDialog(nullptr, false, plain_);
  // Opening again reuses the open dialog instead of creating a second one, and refills it from the
  // new source.
  EXPECT_EQ(dialogs_.Modeless(), dialog);
  EXPECT_EQ(tabs->count(), 1);
  dialogs_.CloseInfoDialog();
  EXPECT_EQ(dialogs_.Modeless(), nullptr);
  // Closed: refreshing does nothing.
  dialogs_.RefreshInfoDialog(true, withExif_);
  // Once the dialog is closed, a refresh builds no new texts, so the earlier plain picture's
  // general text stays.
  EXPECT_EQ(dialogs_.Texts().general.find(u"strand"), std::u16string::npos);
}

TEST_F(PicInfoDialogs, PartialRefreshKeepsTheChosenMetadataPage) {
  dialogs_.OpenInfoDialog(nullptr, false, withExif_);
  cPicInfoDialog* dialog = dialogs_.Modeless();
  ASSERT_NE(dialog, nullptr);
  Tabs(*dialog)->setCurrentIndex(1);
  const QString meta = Shown(*dialog);
  withExif_.lines = {{1, u"Zoom", u"200 %"}};
  // A partial refresh leaves the metadata page and its text as they were; only the general page
  // picks up the new zoom.
  dialogs_.RefreshInfoDialog(false, withExif_);
  EXPECT_EQ(Tabs(*dialog)->currentIndex(), 1);
  EXPECT_EQ(Shown(*dialog), meta);
  Tabs(*dialog)->setCurrentIndex(0);
  EXPECT_EQ(Shown(*dialog), QStringLiteral("  Zoom\t200 %\n"));
  // "Schließen" ends the modeless dialog for good.
  QPushButton* close = nullptr;
  // The close button has no id here, so it is found by its text.
  for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
    if (button->text() == QStringLiteral("Schließen")) close = button;
  }
  ASSERT_NE(close, nullptr);
  close->click();
  // Posted DeferredDelete events are processed so that a dialog scheduled for deletion on close is
  // gone before Modeless() is checked.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(dialogs_.Modeless(), nullptr);
}

TEST_F(PicInfoDialogs, FullScreenOpensItModalInPlaceOfTheModelessOne) {
  dialogs_.OpenInfoDialog(nullptr, false, plain_);
  ASSERT_NE(dialogs_.Modeless(), nullptr);
  bool shown = false;
  // This fires inside the modal loop of the full-screen dialog and checks that the visible one is
  // modal and has the metadata page.
  QTimer::singleShot(0, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<cPicInfoDialog*>(widget);
      if (!dialog || !dialog->isVisible()) continue;
      shown = true;
      EXPECT_TRUE(dialog->isModal());
      EXPECT_TRUE(dialog->HasMetaPage());
      dialog->reject();
    }
  });
  // Opening with true while the modeless dialog exists shows a modal one instead, and afterwards
  // no modeless dialog is left.
  dialogs_.OpenInfoDialog(nullptr, true, withExif_);
  EXPECT_TRUE(shown);
  EXPECT_EQ(dialogs_.Modeless(), nullptr);
}

}  // namespace
