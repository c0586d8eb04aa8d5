// The settings dialogs offscreen: what each page shows of the settings and stores back, the
// checks that keep a page open with their messages, OK against "Abbrechen", the help topics of
// the pages, the colour and item-set buttons, and the commands' entry functions.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "helpers/changedoptions.h"
#include "info/itemsets.h"
#include "shell/messageservice.h"
#include "shell/settingspages.h"
#include "shell/shellcontext.h"
#include "shell/ui/aboutdialog.h"
#include "shell/ui/colorbox.h"
#include "shell/ui/qtext.h"
#include "shell/ui/settingsdialogs.h"
#include "shell/ui/slideshowdialog.h"
#include "shell/ui/undocproppages.h"
#include "shell/ui/updownedit.h"

namespace {

using lmtest::ChangedOptions;

// What a control shows, as text: "1"/"0" for a check box or radio, the text of a field or the
// chosen entry, the colour of a colour box.
QString Shown(QWidget* control) {
  // Kinds are tried in this order: colour box, checkable button, line edit, up-down field, combo
  // box; a colour reads as QColor::name, a lowercase "#rrggbb" such as "#ff0000".
  if (auto* box = qobject_cast<cColorBox*>(control)) return ToQColor(box->Color()).name();
  if (auto* button = qobject_cast<QAbstractButton*>(control))
    return button->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* upDown = qobject_cast<cUpDownEdit*>(control)) return upDown->Text();
  if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->currentText();
  // "?" marks a control of no handled kind, so a comparison with it fails and the streamed id
  // names the control.
  return QStringLiteral("?");
}

// Sets the text directly, without key events, so no check runs until the page is left or OK is
// clicked; controls of other kinds are left as they are.
void Type(QWidget* control, const QString& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setText(text);
  if (auto* upDown = qobject_cast<cUpDownEdit*>(control)) upDown->SetText(text);
}

// Routes every message of the sheets to a scripted service that records it instead of showing a
// box, and collects each requested help topic, so tests can read both without modal windows.
class SettingsDialogs : public ::testing::Test {
 protected:
  SettingsDialogs() {
    context_.services.SetMessages(&messages_);
    context_.services.SetHelpHandler([this](int topic) { helpTopics_.push_back(topic); });
  }
  // Unhooks both so the context keeps no pointer to messages_ and no handler capturing this after
  // the fixture is gone.
  ~SettingsDialogs() override {
    context_.services.SetMessages(nullptr);
    context_.services.SetHelpHandler({});
  }

  // Calls act with the modal dialog of type Dialog once it is shown.
  template <typename Dialog>
  void OnDialog(std::function<void(Dialog&)> act) {
    // A zero-delay single shot runs once control is back in an event loop, which for the Run
    // functions is the dialog's own modal loop; it acts on the first visible top-level dialog of
    // type Dialog, or records a failure when none is shown.
    QTimer::singleShot(0, [act] {
      for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<Dialog*>(widget);
        if (dialog && dialog->isVisible()) return act(*dialog);
      }
      ADD_FAILURE() << "no dialog shown";
    });
  }

  cShellContext context_;
  cScriptedMessageService messages_;
  // Help topics in the order they were requested.
  std::vector<int> helpTopics_;
};

// Each of the seven pages is selected, then asked for help once by its button and once by F1; both
// must give that page's topic, and no message may appear.
TEST_F(SettingsDialogs, SheetHasTheSevenPagesWithTheirHelpTopics) {
  cOptionPropSheet sheet(context_, {});
  sheet.show();
  // The sheet is made the active window before F1 is sent to it.
  QApplication::setActiveWindow(&sheet);
  EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Einstellungen"));
  const char* titles[] = {"Zoom",     "Bildansicht", "Ordneransicht", "Vorschau",
                          "Joystick", "Leistung",    "Script"};
  const int topics[] = {74, 75, 76, 111, 77, 108, 110};
  ASSERT_EQ(sheet.PageCount(), 7);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(sheet.Tabs()->tabText(i), QString::fromUtf8(titles[i]));
    sheet.Tabs()->setCurrentIndex(i);
    sheet.HelpButton()->click();
    QTest::keyClick(&sheet, Qt::Key_F1);
  }
  std::vector<int> expected;
  // Two requests per page, so the list reads 74, 74, 75, 75 and so on.
  for (int topic : topics) expected.insert(expected.end(), {topic, topic});
  EXPECT_EQ(helpTopics_, expected);
  EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(SettingsDialogs, PagesShowTheSettingsInTheirControls) {
  context_.settings.globalOptions = ChangedOptions();
  cOptionPropSheet sheet(context_, {});
  struct cCase {
    int page;
    int control;
    const char* shown;
  };
  // Each case names a page index, a control id and the text Shown must give for the values of
  // ChangedOptions; numbers use a decimal comma, as in "2,25".
  const cCase cases[] = {
      {0, 3004, "0"},       {0, 3007, "1"},
      {0, 3017, "250"},     {0, 3019, "1"},
      {0, 3020, "140"},     {0, 3024, "0"},
      {0, 3013, "0"},       {0, 3027, "1"},
      {0, 3030, "fein"},    {1, 3101, "1"},
      {1, 3110, "1"},       {1, 3119, "0"},
      {1, 3120, "0"},       {1, 3118, "2,25"},
      {1, 3115, "#ff0000"}, {1, 3116, "#00ff00"},
      {1, 3108, "oben"},    {1, 3107, "1"},
      {2, 3501, "1"},       {2, 3502, "0"},
      {2, 3503, "0"},       {3, 5002, "160 x 160 pixel"},
      {4, 3701, "1"},       {4, 3702, "1"},
      {4, 3703, "0"},       {4, 3704, "1"},
      {5, 4602, "0"},       {5, 4603, "0"},
      {5, 4604, "1"},       {6, 4903, "0"},
      {6, 4901, "bilder"},  {6, 4904, "UNICODE"},
  };
  for (const cCase& c : cases) {
    QWidget* control = sheet.Page(c.page)->Control(c.control);
    // A missing control ends the case here instead of passing null to Shown.
    ASSERT_NE(control, nullptr) << c.control;
    EXPECT_EQ(Shown(control), QString::fromUtf8(c.shown)) << c.control;
  }
}

TEST_F(SettingsDialogs, OkStoresEveryPageFromItsControls) {
  // The sheet is filled from the changed settings; the record is set back to the defaults
  // before OK, so that only what the controls hold can bring the changes back.
  context_.settings.globalOptions = ChangedOptions();
  // 777 in the picture record checks that OK on this sheet writes the global record only.
  context_.settings.pictureOptions.zoomFactorPercent = 777;
  cOptionPropSheet sheet(context_, {});
  sheet.show();
  context_.settings.globalOptions = cOptions();
  sheet.OkButton()->click();
  EXPECT_EQ(sheet.result(), QDialog::Accepted);
  EXPECT_TRUE(context_.settings.globalOptions == ChangedOptions());
  EXPECT_EQ(context_.settings.pictureOptions.zoomFactorPercent, 777);
  EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(SettingsDialogs, CancelChangesNothing) {
  context_.settings.globalOptions = ChangedOptions();
  cOptionPropSheet sheet(context_, {});
  sheet.show();
  // In-range edits on pages 0, 2 and 6 make sure Cancel discards valid changes too, not only bad
  // ones.
  Type(sheet.Page(0)->Control(3017), QStringLiteral("400"));
  qobject_cast<QCheckBox*>(sheet.Page(2)->Control(3501))->setChecked(false);
  Type(sheet.Page(6)->Control(4901), QStringLiteral("neu"));
  sheet.CancelButton()->click();
  EXPECT_EQ(sheet.result(), QDialog::Rejected);
  EXPECT_TRUE(context_.settings.globalOptions == ChangedOptions());
}

// A value typed into a field that cannot be stored keeps its page open, names the field's range
// or rule, and leaves the settings alone.
TEST_F(SettingsDialogs, BadValuesKeepTheirPageOpenWithTheirMessage) {
  struct cCase {
    int page;
    int control;
    const char* typed;
    const char* message;
  };
  const cCase cases[] = {
      {0, 3017, "0", "Ungültige Eingabe!\n\nGeben Sie eine Zahl von 1 bis 10000 ein."},
      {0, 3020, "501", "Ungültige Eingabe!\n\nGeben Sie eine Zahl von 20 bis 500 ein."},
      {1, 3118, "abc", "Ungültige Eingabe!\n\nGeben Sie eine Zahl von 0,0 bis 3600,0 ein."},
      {6, 4901, "lm.script",
       "Ungültige Angabe für die Scriptdateiendung.\n\nDie Endung muss 1 bis 15 Zeichen lang "
       "sein\nund darf keines der folgenden Zeichen enthalten:\n    . \\ / : * ? \" < > | "
       "sowie Leerzeichen."},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.typed);
    // Each bad value is tried twice, by switching to another tab and by clicking OK; both must
    // raise exactly one error message and keep the sheet on the bad page.
    for (bool byOk : {false, true}) {
      messages_.messages.clear();
      context_.settings.globalOptions = ChangedOptions();
      cOptionPropSheet sheet(context_, {});
      sheet.show();
      QApplication::setActiveWindow(&sheet);
      sheet.Tabs()->setCurrentIndex(c.page);
      QWidget* field = sheet.Page(c.page)->Control(c.control);
      Type(field, QString::fromUtf8(c.typed));
      if (byOk)
        sheet.OkButton()->click();
      else
        sheet.Tabs()->setCurrentIndex(c.page == 0 ? 1 : 0);
      ASSERT_EQ(messages_.messages.size(), 1u);
      EXPECT_EQ(lm::ToQString(messages_.messages[0].text), QString::fromUtf8(c.message));
      EXPECT_EQ(messages_.messages[0].icon, MSG_ICON_ERROR);
      EXPECT_EQ(sheet.Tabs()->currentIndex(), c.page);
      EXPECT_EQ(sheet.CurrentPage(), sheet.Page(c.page));
      // Focus returns to the offending field and result stays 0, since the dialog has not
      // finished.
      EXPECT_TRUE(field->hasFocus());
      EXPECT_EQ(sheet.result(), 0);
      EXPECT_TRUE(context_.settings.globalOptions == ChangedOptions());
      // Once the value is right, the page can be left.
      Type(field, QString::fromUtf8(c.page == 6 ? "bilder" : "200"));
      sheet.Tabs()->setCurrentIndex(3);
      EXPECT_EQ(sheet.CurrentPage(), sheet.Page(3));
      // The count stays at one, so the corrected value raises no further message.
      EXPECT_EQ(messages_.messages.size(), 1u);
    }
  }
}

TEST_F(SettingsDialogs, UpDownStepsWithinTheRange) {
  cOptionPropSheet sheet(context_, {});
  // Stepping clamps to the range: 9999 up by five stops at 10000, and 20 down by one stays 20.
  // Text outside the range is pulled in before the step, so 600 down by one gives 499, one below
  // the top; one step up from "x" gives 2.
  auto* factor = qobject_cast<cUpDownEdit*>(sheet.Page(0)->Control(3018));
  auto* distort = qobject_cast<cUpDownEdit*>(sheet.Page(0)->Control(3021));
  ASSERT_TRUE(factor && distort);
  factor->SetText(QStringLiteral("9999"));
  factor->stepBy(5);
  EXPECT_EQ(factor->Text(), QStringLiteral("10000"));
  factor->SetText(QStringLiteral("x"));
  factor->stepBy(1);
  EXPECT_EQ(factor->Text(), QStringLiteral("2"));
  distort->SetText(QStringLiteral("20"));
  distort->stepBy(-1);
  EXPECT_EQ(distort->Text(), QStringLiteral("20"));
  distort->SetText(QStringLiteral("600"));
  distort->stepBy(-1);
  EXPECT_EQ(distort->Text(), QStringLiteral("499"));
}

TEST_F(SettingsDialogs, ColourButtonsChooseFromTheShownColour) {
  context_.settings.globalOptions = ChangedOptions();
  std::vector<int32_t> offered;
  cPicViewDialogs dialogs;
  // The stub records each colour it is offered; the third call returns nullopt as a cancelled
  // choice, and the others return 0x123456 when offered 0x0000FF and 0x00FFFF otherwise.
  dialogs.chooseColor = [&](QWidget*, int32_t current) -> std::optional<int32_t> {
    offered.push_back(current);
    if (offered.size() == 3) return std::nullopt;  // the third choice is cancelled
    return current == 0x0000FF ? 0x123456 : 0x00FFFF;
  };
  cOptionPropSheet sheet(context_, dialogs);
  cOptionPage* page = sheet.Page(1);
  qobject_cast<QPushButton*>(page->Control(3113))->click();
  qobject_cast<QPushButton*>(page->Control(3114))->click();
  qobject_cast<QPushButton*>(page->Control(3113))->click();
  // The second press on 3113 is offered 0x123456, the colour its box now shows rather than the
  // stored setting, and its cancel leaves that colour in place.
  EXPECT_EQ(offered, (std::vector<int32_t>{0x0000FF, 0x00FF00, 0x123456}));
  // Colour values keep red in the low byte, so 0x123456 shows as "#563412" and 0x00FFFF as
  // "#ffff00".
  EXPECT_EQ(Shown(page->Control(3115)), QStringLiteral("#563412"));
  EXPECT_EQ(Shown(page->Control(3116)), QStringLiteral("#ffff00"));
  sheet.OkButton()->click();
  EXPECT_EQ(context_.settings.globalOptions.windowBackColor, 0x123456);
  EXPECT_EQ(context_.settings.globalOptions.fullScreenBackColor, 0x00FFFF);
}

TEST_F(SettingsDialogs, ColourValuesKeepRedInTheLowByte) {
  EXPECT_EQ(ToQColor(0x0000FF), QColor(255, 0, 0));
  EXPECT_EQ(ToQColor(0x00FF00), QColor(0, 255, 0));
  // 0x563412 splits into blue 0x56, green 0x34 and red 0x12, and ToColorValue packs that colour
  // back into 0x563412.
  EXPECT_EQ(ToQColor(0x563412), QColor(0x12, 0x34, 0x56));
  EXPECT_EQ(ToColorValue(QColor(0x12, 0x34, 0x56)), 0x563412);
}

TEST_F(SettingsDialogs, ItemSetButtonsEditTheStatusLineAndTheTitle) {
  context_.settings.globalOptions = ChangedOptions();
  struct cCall {
    int32_t items;
    int kind;
    int32_t statusItems;
  };
  std::vector<cCall> calls;
  cPicViewDialogs dialogs;
  // The stub records the set it is given, its kind and the status set, then hands back 0x10000007
  // for the status line and 0x10000070 for the title.
  dialogs.editItemSet = [&](QWidget*, int32_t& items, int kind, int32_t statusItems) {
    calls.push_back({items, kind, statusItems});
    items = kind == ITEMSET_KIND_STATUS ? 0x10000007 : 0x10000070;
    return true;
  };
  cOptionPropSheet sheet(context_, dialogs);
  cOptionPage* page = sheet.Page(1);
  qobject_cast<QPushButton*>(page->Control(3111))->click();
  qobject_cast<QPushButton*>(page->Control(3117))->click();
  ASSERT_EQ(calls.size(), 2u);
  // The first sets passed in are the ones the sheet took from ChangedOptions.
  EXPECT_EQ(calls[0].items, 0x10000003);
  EXPECT_EQ(calls[0].kind, ITEMSET_KIND_STATUS);
  EXPECT_EQ(calls[1].items, 0x10000101);
  EXPECT_EQ(calls[1].kind, ITEMSET_KIND_TITLE);
  EXPECT_EQ(calls[1].statusItems, 0x10000007);  // the status line's set as edited
  sheet.OkButton()->click();
  EXPECT_EQ(context_.settings.globalOptions.statusLineItems, 0x10000007);
  EXPECT_EQ(context_.settings.globalOptions.titleItems, 0x10000070);

  // Without the dialog the buttons cannot be used.
  cOptionPropSheet plain(context_, {});
  EXPECT_FALSE(plain.Page(1)->Control(3111)->isEnabled());
  EXPECT_FALSE(plain.Page(1)->Control(3117)->isEnabled());
}

// RunSettingsSheet shows the sheet modally and returns true only on OK, so OnDialog is armed first
// because the call blocks until the dialog ends. OK stores the typed 400 in the global record and
// leaves the picture record at its defaults, while Cancel returns false and keeps 400.
TEST_F(SettingsDialogs, RunSettingsSheetStoresWithOkOnly) {
  context_.settings.globalOptions = ChangedOptions();
  context_.settings.pictureOptions = cOptions();
  OnDialog<cOptionPropSheet>([](cOptionPropSheet& sheet) {
    Type(sheet.Page(0)->Control(3017), QStringLiteral("400"));
    sheet.OkButton()->click();
  });
  EXPECT_TRUE(RunSettingsSheet(context_, nullptr));
  EXPECT_EQ(context_.settings.globalOptions.zoomFactorPercent, 400);
  EXPECT_TRUE(context_.settings.pictureOptions == cOptions());

  OnDialog<cOptionPropSheet>([](cOptionPropSheet& sheet) {
    Type(sheet.Page(0)->Control(3017), QStringLiteral("500"));
    sheet.CancelButton()->click();
  });
  EXPECT_FALSE(RunSettingsSheet(context_, nullptr));
  EXPECT_EQ(context_.settings.globalOptions.zoomFactorPercent, 400);
}

// The zoom sheet has one page that shows and stores pictureOptions: it starts from the 250 of
// ChangedOptions, stores 333, sets smoothingMethod through control 3028, keeps thumbSize at 160
// and leaves the global record at its defaults; Cancel keeps 333.
TEST_F(SettingsDialogs, ZoomSheetEditsThePictureSettingsOnly) {
  context_.settings.globalOptions = cOptions();
  context_.settings.pictureOptions = ChangedOptions();
  OnDialog<cZoomPropSheet>([](cZoomPropSheet& sheet) {
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Zoom aktuelles Bild"));
    ASSERT_EQ(sheet.PageCount(), 1);
    EXPECT_EQ(sheet.Tabs()->tabText(0), QStringLiteral("Zoom"));
    EXPECT_EQ(Shown(sheet.Page(0)->Control(3017)), QStringLiteral("250"));
    Type(sheet.Page(0)->Control(3017), QStringLiteral("333"));
    qobject_cast<QAbstractButton*>(sheet.Page(0)->Control(3028))->setChecked(true);
    sheet.OkButton()->click();
  });
  EXPECT_TRUE(RunPictureZoomSheet(context_, nullptr));
  EXPECT_EQ(context_.settings.pictureOptions.zoomFactorPercent, 333);
  EXPECT_EQ(context_.settings.pictureOptions.smoothingMethod, -6);
  EXPECT_EQ(context_.settings.pictureOptions.thumbSize, 160);
  EXPECT_TRUE(context_.settings.globalOptions == cOptions());

  OnDialog<cZoomPropSheet>([](cZoomPropSheet& sheet) {
    Type(sheet.Page(0)->Control(3017), QStringLiteral("50"));
    sheet.CancelButton()->click();
  });
  EXPECT_FALSE(RunPictureZoomSheet(context_, nullptr));
  EXPECT_EQ(context_.settings.pictureOptions.zoomFactorPercent, 333);
}

// With testLevel 1 in the edited record, 50000 is shown and 99999 is stored without a message,
// past the 10000 bound that holds in the bad-value test.
TEST_F(SettingsDialogs, ZoomFactorRangeFollowsTheTestLevelOfTheEditedRecord) {
  context_.settings.pictureOptions.testLevel = 1;
  context_.settings.pictureOptions.zoomFactorPercent = 50000;
  cZoomPropSheet sheet(context_);
  EXPECT_EQ(Shown(sheet.Page(0)->Control(3017)), QStringLiteral("50000"));
  Type(sheet.Page(0)->Control(3017), QStringLiteral("99999"));
  sheet.OkButton()->click();
  EXPECT_EQ(context_.settings.pictureOptions.zoomFactorPercent, 99999);
  EXPECT_TRUE(messages_.messages.empty());
}

TEST_F(SettingsDialogs, UndocumentedSheetHasTheTestPageOnlyWhileTesting) {
  // These two values must appear on the page; before testLevel is raised, the sheet has a single
  // page and its help button is disabled.
  context_.settings.globalOptions.joystickButtonDelayMs = 300;
  context_.settings.globalOptions.asyncFileRead = 1;
  {
    cUndocOptionsPropSheet sheet(context_);
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Undokum. Einstellungen"));
    ASSERT_EQ(sheet.PageCount(), 1);
    EXPECT_EQ(sheet.Tabs()->tabText(0), QStringLiteral("Undokum."));
    EXPECT_EQ(Shown(sheet.Page(0)->Control(4302)), QStringLiteral("300"));
    EXPECT_EQ(Shown(sheet.Page(0)->Control(4303)), QStringLiteral("1"));
    EXPECT_FALSE(sheet.HelpButton()->isEnabled());
    // 10001 is over the page's 0 to 10000 range and keeps the sheet open; 5000 passes the check,
    // and the record then reads 2000.
    Type(sheet.Page(0)->Control(4302), QStringLiteral("10001"));
    sheet.OkButton()->click();
    ASSERT_EQ(messages_.messages.size(), 1u);
    EXPECT_EQ(lm::ToQString(messages_.messages[0].text),
              QStringLiteral("Ungültige Eingabe!\n\nGeben Sie eine Zahl von 0 bis 10000 ein."));
    Type(sheet.Page(0)->Control(4302), QStringLiteral("5000"));
    sheet.OkButton()->click();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(context_.settings.globalOptions.joystickButtonDelayMs, 2000);
  }
  // testLevel 2 in the global record adds a "Test" page whose IDC_UNUSED check box is disabled.
  context_.settings.globalOptions.testLevel = 2;
  cUndocOptionsPropSheet sheet(context_);
  ASSERT_EQ(sheet.PageCount(), 2);
  EXPECT_EQ(sheet.Tabs()->tabText(1), QStringLiteral("Test"));
  QWidget* unused = sheet.Page(1)->Control(cTestOptionPropPage::IDC_UNUSED);
  ASSERT_NE(unused, nullptr);
  EXPECT_FALSE(unused->isEnabled());
  EXPECT_EQ(qobject_cast<QCheckBox*>(unused)->text(), QStringLiteral("nicht benutzt"));
}

TEST_F(SettingsDialogs, SlideShowOptionsStoreBothRecords) {
  context_.settings.globalOptions.slideShowFlags = 3;
  context_.settings.pictureOptions.zoomFactorPercent = 250;
  // The dialog asks for help topic 107, rejects 3601 with the 0,0 to 3600,0 range while staying
  // open, then accepts "2,2567" seconds.
  OnDialog<cDiashowOptionDialog>([this](cDiashowOptionDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Diashow Optionen"));
    EXPECT_EQ(Shown(dialog.Control(4501)), QStringLiteral("6,0"));
    EXPECT_EQ(Shown(dialog.Control(4502)), QStringLiteral("1"));
    dialog.HelpButton()->click();
    EXPECT_EQ(helpTopics_, std::vector<int>{107});
    Type(dialog.Control(4501), QStringLiteral("3601"));
    dialog.OkButton()->click();
    ASSERT_EQ(messages_.messages.size(), 1u);
    EXPECT_EQ(lm::ToQString(messages_.messages[0].text),
              QStringLiteral("Ungültige Eingabe!\n\nGeben Sie eine Zahl von 0,0 bis 3600,0 ein."));
    EXPECT_TRUE(dialog.isVisible());
    Type(dialog.Control(4501), QStringLiteral("2,2567"));
    dialog.OkButton()->click();
  });
  EXPECT_TRUE(RunSlideShowOptions(context_, nullptr));
  // 2,2567 seconds is stored as 2256 ms in both records, the part below a millisecond dropped; the
  // flags read 1, and the zoom of the picture record is untouched.
  EXPECT_EQ(context_.settings.globalOptions.slideShowFlags, 1);
  EXPECT_EQ(context_.settings.globalOptions.slideShowIntervalMs, 2256);
  EXPECT_EQ(context_.settings.pictureOptions.slideShowIntervalMs, 2256);
  EXPECT_EQ(context_.settings.pictureOptions.zoomFactorPercent, 250);

  OnDialog<cDiashowOptionDialog>([](cDiashowOptionDialog& dialog) {
    qobject_cast<QCheckBox*>(dialog.Control(4502))->setChecked(false);
    Type(dialog.Control(4501), QStringLiteral("9"));
    // Rejecting stores nothing, so flags and interval keep their earlier values.
    dialog.reject();
  });
  EXPECT_FALSE(RunSlideShowOptions(context_, nullptr));
  EXPECT_EQ(context_.settings.globalOptions.slideShowFlags, 1);
  EXPECT_EQ(context_.settings.globalOptions.slideShowIntervalMs, 2256);
}

// The about box must show a picture, name the program and its version on the first line, leave the
// second empty, start the third with "Build " and end on a non-empty line.
TEST_F(SettingsDialogs, AboutBoxNamesTheProgramAndItsBuild) {
  cAboutDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Info über LUMORA"));
  EXPECT_FALSE(dialog.Picture()->pixmap().isNull());
  const QStringList lines = dialog.Text()->text().split(QLatin1Char('\n'));
  ASSERT_GE(lines.size(), 6);
  EXPECT_EQ(lines[0], QStringLiteral("LUMORA 3.0"));
  EXPECT_EQ(lines[1], QString());
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Build "))) << lines[2].toStdString();
  EXPECT_FALSE(lines.back().isEmpty());
}

}  // namespace
