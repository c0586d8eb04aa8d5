// The hexadecimal view in its text box and the mark file dialog, offscreen: what they show, the
// state of the controls, and what OK and "Abbrechen" leave behind.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "context/appcontext.h"
#include "fileops/ui/hexviewdialog.h"
#include "fileops/ui/markfiledialog.h"
#include "helpers/tempdir.h"
#include "shell/filedialogs.h"
#include "shell/messageservice.h"
#include "shell/ui/qtext.h"
#include "shell/ui/textbox.h"

namespace {

namespace fs = std::filesystem;
using lmtest::U16;

// Calls act with the text box shown modally, then closes it.
void OnTextBox(std::function<void(cTextBox&)> act, bool* shown) {
  // The timer is armed before the blocking call and fires inside its modal loop; act is captured
  // by value because OnTextBox returns before the timer runs. The Close click then lets the
  // blocking call return.
  QTimer::singleShot(0, [act, shown] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<cTextBox*>(widget);
      if (!box || !box->isVisible()) continue;
      *shown = true;
      act(*box);
      box->CloseButton()->click();
    }
  });
}

TEST(HexViewDialog, ShowsTheDumpInAFixedFontTextBox) {
  lmtest::cTempDir dir;
  // Byte i holds i modulo 256, so each dump line is predictable, and 5000 bytes exceed the 4096
  // the view shows.
  std::vector<uint8_t> bytes(5000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i);
  const std::u16string path = dir.Write("gross.bin", bytes);
  cServices services;
  bool shown = false;
  OnTextBox(
      [](cTextBox& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Headezimalansicht"));
        EXPECT_EQ(box.Label()->text(),
                  QStringLiteral("Anzeige Datei \"gross.bin\"\n(die ersten 4096 Bytes)"));
        EXPECT_TRUE(box.Text()->isReadOnly());
        // Either a font that reports fixed pitch or the system's fixed font passes.
        EXPECT_TRUE(box.Text()->font().fixedPitch() ||
                    box.Text()->font() == QFontDatabase::systemFont(QFontDatabase::FixedFont));
        // 256 dump lines, an empty one, the two sizes: the "\r\n" ends are single line breaks.
        const QStringList lines = box.Text()->toPlainText().split(QLatin1Char('\n'));
        ASSERT_EQ(lines.size(), 260);
        // Offset 0 and the bytes 00 to 07, because byte i holds i.
        EXPECT_EQ(lines[0].left(35), QStringLiteral("00000000:  00 01 02 03 04 05 06 07 "));
        // The 256th line starts at 255 × 16 = 4080 = 0xFF0, and byte 4080 modulo 256 is 0xF0: the
        // last full line within 4096 bytes.
        EXPECT_TRUE(lines[255].startsWith(QStringLiteral("00000FF0:  F0 F1")));
        // The shown count stays at 4096, while the size line gives the real 5000.
        EXPECT_EQ(lines[257], QStringLiteral("Angezeigt : 4096 Bytes"));
        EXPECT_EQ(lines[258], QStringLiteral("Dateigröße: 5000 Bytes"));
        EXPECT_FALSE(box.Text()->toPlainText().contains(QLatin1Char('\r')));
        EXPECT_EQ(box.CloseButton()->text(), QStringLiteral("Schließen"));
      },
      &shown);
  // Blocks until the timer's Close click ends the text box.
  ShowHexView(services, nullptr, path);
  EXPECT_TRUE(shown);
}

TEST(HexViewDialog, TextBoxShowsItsLabelAsPlainText) {
  // The label holds tags, and the textFormat check shows they are not rendered; the "\r\n" becomes
  // one line break.
  cTextBox box(nullptr, QStringLiteral("Titel"), QStringLiteral("<b>fett</b>"),
               QStringLiteral("a\r\nb\nc"), false);
  EXPECT_EQ(box.Label()->textFormat(), Qt::PlainText);
  EXPECT_EQ(box.Text()->toPlainText(), QStringLiteral("a\nb\nc"));
  // Unlike the hex view, this text keeps the application's default font for its widget.
  EXPECT_EQ(box.Text()->font(), QApplication::font(box.Text()));
}

// Scripted message and file-choice services: the file choice returns queued answers and records
// each request in asked.
class MarkFileDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    context.services.SetMessages(&messages);
    context.services.SetFileDialogs(&dialogs);
    // The extension appears in the filter label of the file choice, "(*.lmscript)".
    globalOptions.scriptExtension = u"lmscript";
  }
  // Control returns a plain widget pointer; each helper casts to the widget type of the ids it is
  // called with.
  QLabel* Text(const cMarkFileDialog& dialog, int id) const {
    return static_cast<QLabel*>(dialog.Control(id));
  }
  QPushButton* Button(const cMarkFileDialog& dialog, int id) const {
    return static_cast<QPushButton*>(dialog.Control(id));
  }
  QCheckBox* Box(const cMarkFileDialog& dialog, int id) const {
    return static_cast<QCheckBox*>(dialog.Control(id));
  }
  // The whole content of a file in the temporary folder, for a byte-by-byte comparison.
  std::vector<uint8_t> Content(const char* name) const { return lmtest::ReadFile(dir.File(name)); }

  lmtest::cTempDir dir;
  cScriptedMessageService messages;
  cScriptedFileDialogService dialogs;
  cAppContext context;
  cOptions& globalOptions = context.settings.globalOptions;
};

TEST_F(MarkFileDialog, ControlsFollowThePathAndTheFlags) {
  globalOptions.markFile.flags = MARKFILE_APPEND | MARKFILE_RELATIVE;
  {
    // No mark file path is set, so both labels are empty, only "open" is enabled, and each
    // checkbox mirrors one flag.
    cMarkFileDialog dialog(context, U16(dir.Path()));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Markierungsdatei"));
    EXPECT_EQ(Text(dialog, cMarkFileDialog::IDC_FILE_NAME)->text(), QString());
    EXPECT_EQ(Text(dialog, cMarkFileDialog::IDC_FOLDER)->text(), QString());
    EXPECT_TRUE(Button(dialog, cMarkFileDialog::IDC_OPEN)->isEnabled());
    EXPECT_FALSE(Button(dialog, cMarkFileDialog::IDC_CLOSE)->isEnabled());
    EXPECT_TRUE(Box(dialog, cMarkFileDialog::IDC_APPEND)->isChecked());
    EXPECT_FALSE(Box(dialog, cMarkFileDialog::IDC_SPACE)->isChecked());
    EXPECT_FALSE(Box(dialog, cMarkFileDialog::IDC_REMARK)->isChecked());
    EXPECT_TRUE(Box(dialog, cMarkFileDialog::IDC_RELATIVE)->isChecked());
    EXPECT_EQ(Box(dialog, cMarkFileDialog::IDC_APPEND)->text(),
              QStringLiteral("Neue Daten an bestehende Datei anhängen"));
    EXPECT_EQ(Button(dialog, cMarkFileDialog::IDC_OPEN)->text(), QStringLiteral("Datei öffnen"));
  }
  // A set path is split into file name and folder, and with a file present only "close" is
  // enabled.
  globalOptions.markFile.path = u"/daten/Bilder/liste.lmscript";
  globalOptions.markFile.flags = MARKFILE_SPACE_WRITES | MARKFILE_ASK_REMARK;
  cMarkFileDialog dialog(context, U16(dir.Path()));
  EXPECT_EQ(Text(dialog, cMarkFileDialog::IDC_FILE_NAME)->text(), QStringLiteral("liste.lmscript"));
  EXPECT_EQ(Text(dialog, cMarkFileDialog::IDC_FOLDER)->text(), QStringLiteral("/daten/Bilder"));
  EXPECT_FALSE(Button(dialog, cMarkFileDialog::IDC_OPEN)->isEnabled());
  EXPECT_TRUE(Button(dialog, cMarkFileDialog::IDC_CLOSE)->isEnabled());
  EXPECT_FALSE(Box(dialog, cMarkFileDialog::IDC_APPEND)->isChecked());
  EXPECT_TRUE(Box(dialog, cMarkFileDialog::IDC_SPACE)->isChecked());
  EXPECT_TRUE(Box(dialog, cMarkFileDialog::IDC_REMARK)->isChecked());
  EXPECT_FALSE(Box(dialog, cMarkFileDialog::IDC_RELATIVE)->isChecked());

  // "Datei schließen": the texts go, "Datei öffnen" comes back.
  Button(dialog, cMarkFileDialog::IDC_CLOSE)->click();
  EXPECT_EQ(Text(dialog, cMarkFileDialog::IDC_FILE_NAME)->text(), QString());
  EXPECT_TRUE(Button(dialog, cMarkFileDialog::IDC_OPEN)->isEnabled());
  EXPECT_FALSE(Button(dialog, cMarkFileDialog::IDC_CLOSE)->isEnabled());
  EXPECT_EQ(globalOptions.markFile.path, u"/daten/Bilder/liste.lmscript");  // not before OK
}

TEST_F(MarkFileDialog, CancelChangesNothing) {
  lmtest::WriteFile(dir.File("m.lmscript"), {});
  globalOptions.markFile.path = U16(dir.File("m.lmscript"));
  globalOptions.markFile.flags = MARKFILE_RELATIVE;
  // Opens the file named in the options, so the dialog starts with a mark file in use.
  ASSERT_TRUE(OpenMarkFile(context));
  // A copy of all options, compared as a whole after the cancel.
  const cOptions before = globalOptions;
  {
    cMarkFileDialog dialog(context, U16(dir.Path()));
    dialog.show();
    Button(dialog, cMarkFileDialog::IDC_CLOSE)->click();
    // The next file choice returns this path; the "open" click below consumes it.
    dialogs.answers = {U16(dir.File("anderes.lmscript"))};
    Button(dialog, cMarkFileDialog::IDC_OPEN)->click();
    Box(dialog, cMarkFileDialog::IDC_SPACE)->setChecked(true);
    dialog.reject();
  }
  // Closing, choosing another file and ticking a box are all thrown away: options, open file and
  // last path stay, and the chosen file is never created.
  EXPECT_EQ(globalOptions, before);
  EXPECT_TRUE(context.markFile.textFile.IsOpen());
  EXPECT_EQ(context.markFile.lastPath, U16(dir.File("m.lmscript")));
  EXPECT_FALSE(fs::exists(dir.File("anderes.lmscript")));
  // The old file still receives lines; with MARKFILE_RELATIVE a picture in the mark file's own
  // folder is written by its bare name, ended by CR LF.
  WriteMarkLine(context, U16(dir.File("a.jpg")));
  CloseMarkFile(context);
  EXPECT_EQ(Content("m.lmscript"), std::vector<uint8_t>({'a', '.', 'j', 'p', 'g', '\r', '\n'}));
}

TEST_F(MarkFileDialog, OkOpensTheChosenFileAndClosesTheOldOne) {
  lmtest::WriteFile(dir.File("alt.lmscript"), {});
  globalOptions.markFile.path = U16(dir.File("alt.lmscript"));
  globalOptions.markFile.flags = MARKFILE_RELATIVE | MARKFILE_APPEND;
  ASSERT_TRUE(OpenMarkFile(context));
  // One line goes to the old file before the switch, so the check below shows OK closed it with
  // its content kept.
  WriteMarkLine(context, U16(dir.File("a.jpg")));

  cMarkFileDialog dialog(context, u"/ordner/des/fensters");
  dialog.show();
  Button(dialog, cMarkFileDialog::IDC_CLOSE)->click();
  dialogs.answers = {U16(dir.File("neu.lmscript"))};
  Button(dialog, cMarkFileDialog::IDC_OPEN)->click();
  ASSERT_EQ(dialogs.asked.size(), 1u);
  // The choice is a save dialog, and it starts at the mark file in use, not at the folder window's
  // folder.
  EXPECT_TRUE(dialogs.asked[0].save);
  EXPECT_EQ(dialogs.asked[0].request.start, U16(dir.File("alt.lmscript")));  // the last one
  EXPECT_EQ(dialogs.asked[0].request.filters[0].label, u"Lumora Script (*.lmscript)");
  EXPECT_EQ(Text(dialog, cMarkFileDialog::IDC_FILE_NAME)->text(), QStringLiteral("neu.lmscript"));
  EXPECT_EQ(Text(dialog, cMarkFileDialog::IDC_FOLDER)->text(), lm::ToQString(U16(dir.Path())));
  Box(dialog, cMarkFileDialog::IDC_APPEND)->setChecked(false);
  Box(dialog, cMarkFileDialog::IDC_SPACE)->setChecked(true);
  dialog.accept();

  // The old file was closed with its line intact.
  EXPECT_EQ(Content("alt.lmscript"), std::vector<uint8_t>({'a', '.', 'j', 'p', 'g', '\r', '\n'}));
  EXPECT_EQ(globalOptions.markFile.path, U16(dir.File("neu.lmscript")));
  // APPEND was unticked and SPACE_WRITES ticked; RELATIVE stays from before.
  EXPECT_EQ(globalOptions.markFile.flags, MARKFILE_RELATIVE | MARKFILE_SPACE_WRITES);
  // The same mark file settings are copied into the picture options.
  EXPECT_EQ(context.settings.pictureOptions.markFile, globalOptions.markFile);
  EXPECT_EQ(context.markFile.lastPath, U16(dir.File("neu.lmscript")));
  EXPECT_TRUE(context.markFile.textFile.IsOpen());
  EXPECT_TRUE(fs::exists(dir.File("neu.lmscript")));
  // After OK neither an open nor a close request is left pending.
  EXPECT_FALSE(context.markFile.openRequested);
  EXPECT_FALSE(context.markFile.closeRequested);
}

TEST_F(MarkFileDialog, OkAfterCloseLeavesNoMarkFileAndTheFirstChoiceStartsInTheFolderWindow) {
  lmtest::WriteFile(dir.File("alt.lmscript"), {});
  globalOptions.markFile.path = U16(dir.File("alt.lmscript"));
  ASSERT_TRUE(OpenMarkFile(context));
  // Cleared so that the check below shows OK after "close" records the closed file as the last
  // one.
  context.markFile.lastPath.clear();
  {
    cMarkFileDialog dialog(context, u"/ordner/des/fensters");
    Button(dialog, cMarkFileDialog::IDC_CLOSE)->click();
    dialog.accept();
  }
  EXPECT_FALSE(context.markFile.textFile.IsOpen());
  EXPECT_EQ(globalOptions.markFile.path, u"");
  EXPECT_EQ(context.markFile.lastPath, U16(dir.File("alt.lmscript")));

  // Without a current or last file the dialog starts in the folder window's folder; a
  // cancelled choice requests nothing.
  context.markFile.lastPath.clear();
  bool shown = false;
  // Runs inside ShowMarkFileDialog's modal loop: clicks "open", for which no answer is queued,
  // then OK.
  QTimer::singleShot(0, [&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<cMarkFileDialog*>(widget);
      if (!dialog || !dialog->isVisible()) continue;
      shown = true;
      Button(*dialog, cMarkFileDialog::IDC_OPEN)->click();
      dialog->accept();
    }
  });
  // True, because the dialog was ended with OK.
  EXPECT_TRUE(ShowMarkFileDialog(context, nullptr, u"/ordner/des/fensters"));
  EXPECT_TRUE(shown);
  ASSERT_EQ(dialogs.asked.size(), 1u);
  EXPECT_EQ(dialogs.asked[0].request.start, u"/ordner/des/fensters");
  EXPECT_EQ(globalOptions.markFile.path, u"");
  EXPECT_FALSE(context.markFile.textFile.IsOpen());
  EXPECT_TRUE(messages.messages.empty());
}

}  // namespace
