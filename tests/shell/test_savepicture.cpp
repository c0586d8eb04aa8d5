// "Bild speichern unter...": the dialog it asks, the picture that comes back from the file, the
// messages of a picture that cannot be saved, and a failed save that leaves the old file as it was.
#include "shell/savepicture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "helpers/filesizelimit.h"
#include "helpers/tempdir.h"
#include "image/framework/loadpicture.h"
#include "shell/shellcontext.h"

namespace {

namespace fs = std::filesystem;
using lmtest::U16;

// A 24-bit picture: red in the upper half, green in the lower one.
lm::cSharedDib RedOverGreen(int width, int height) {
  // A 24-bit picture whose DisplayRow(y) counts rows from the top, three bytes per pixel in blue,
  // green, red order.
  auto dib = std::make_shared<lm::cDib>(width, height, 24);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = dib->DisplayRow(y);
    for (int x = 0; x < width; ++x) {
      // Integer division puts the middle row of an odd height in the green half. With height 5,
      // rows 0 and 1 are red and rows 2 to 4 green.
      const bool top = y < height / 2;
      row[3 * x] = 0;                                 // blue
      row[3 * x + 1] = top ? 0 : 200;                 // green
      row[3 * x + 2] = top ? 220 : 0;                 // red
    }
  }
  return dib;
}

// Blue, green and red of a stored 24-bit pixel, counted from the top.
std::vector<int> PixelAt(const lm::cDib& dib, int x, int y) {
  // Three bytes per pixel, so pixel x starts at byte 3 × x of its row.
  const uint8_t* p = dib.DisplayRow(y) + 3 * x;
  return {p[0], p[1], p[2]};
}

// Installs the scripted message and file dialog services in the context for each test. TearDown
// takes them out again before the members are destroyed, so the context holds no pointer to them
// afterwards.
class SavePicture : public ::testing::Test {
 protected:
  void SetUp() override {
    context_.services.SetMessages(&messages_);
    context_.services.SetFileDialogs(&dialogs_);
  }
  void TearDown() override {
    context_.services.SetFileDialogs(nullptr);
    context_.services.SetMessages(nullptr);
  }
  // Keeps only the texts of the recorded messages, dropping their icons.
  std::vector<std::u16string> MessageTexts() const {
    std::vector<std::u16string> texts;
    for (const auto& m : messages_.messages) texts.push_back(m.text);
    return texts;
  }

  cShellContext context_;
  cScriptedMessageService messages_;
  cScriptedFileDialogService dialogs_;
  lmtest::cTempDir dir_;
};

TEST_F(SavePicture, WritesTheShownPictureAsABmpThatReadsBackTheSame) {
  fs::create_directories(dir_.Path() / "bilder");
  const std::u16string picturePath = U16(dir_.Path() / "bilder" / "urlaub.foto.jpg");
  const fs::path target = dir_.File("kopie.bmp");
  // The scripted dialog answers with this path, so the picture is saved to the top of the
  // temporary folder, not into "bilder".
  dialogs_.answers = {U16(target)};
  const lm::cSharedDib picture = RedOverGreen(5, 4);
  EXPECT_EQ(SavePictureAs(context_, picture, picturePath), eSavePicture::kSaved);
  EXPECT_TRUE(messages_.messages.empty());

  ASSERT_EQ(dialogs_.asked.size(), 1u);
  const cFileDialogRequest& request = dialogs_.asked[0].request;
  EXPECT_TRUE(dialogs_.asked[0].save);
  EXPECT_EQ(request.title, u"Bild speichern unter...");
  ASSERT_EQ(request.filters.size(), 1u);
  EXPECT_EQ(request.filters[0].label, u"BMP - Windows Bitmap");
  EXPECT_EQ(request.filters[0].pattern, u"*.bmp");
  EXPECT_EQ(request.defaultExtension, u"bmp");
  EXPECT_TRUE(request.confirmOverwrite);
  // The picture's folder, its name without the last extension.
  EXPECT_EQ(request.start, U16(dir_.Path() / "bilder" / "urlaub.foto"));

  // Reads the file back through the program's own loader, so the test checks what was written, not
  // only that a file exists.
  const cLoadResult loaded = LoadPicture(U16(target));
  ASSERT_EQ(loaded.status.code, 0);
  ASSERT_TRUE(loaded.dib);
  EXPECT_EQ(loaded.storedFormat.bits, 24);
  ASSERT_EQ(loaded.dib->Width(), 5);
  ASSERT_EQ(loaded.dib->Height(), 4);
  EXPECT_EQ(PixelAt(*loaded.dib, 0, 0), (std::vector<int>{0, 0, 220}));
  EXPECT_EQ(PixelAt(*loaded.dib, 4, 3), (std::vector<int>{0, 200, 0}));
  // 14 bytes of file header plus 40 of info header plus 4 rows. Each row holds 5 × 3 = 15 bytes
  // padded to 16, giving 118 bytes in all.
  EXPECT_EQ(lmtest::ReadFile(target).size(), 14u + 40 + 16 * 4);

  // The next save starts in the folder saved to last, with the next picture's name.
  dialogs_.answers = {};
  // No answers left means the dialog is cancelled. The request it got is still recorded and
  // checked below.
  EXPECT_EQ(SavePictureAs(context_, picture, u"/anderswo/strand.png"), eSavePicture::kCancelled);
  ASSERT_EQ(dialogs_.asked.size(), 2u);
  // The start folder comes from the last saved file, the temporary folder, not from "/anderswo".
  // Only the name and its dropped extension come from the new picture.
  EXPECT_EQ(dialogs_.asked[1].request.start, U16(dir_.Path() / "strand"));
}

// A cancelled dialog must not set the remembered name either, so the next save would still start
// from the picture's own folder.
TEST_F(SavePicture, CancelWritesNothingAndSaysNothing) {
  EXPECT_EQ(SavePictureAs(context_, RedOverGreen(2, 2), U16(dir_.File("a.png"))),
            eSavePicture::kCancelled);
  EXPECT_TRUE(messages_.messages.empty());
  EXPECT_TRUE(context_.lastSavedPicture.empty());
  EXPECT_TRUE(lmtest::SortedNames(dir_.Path()).empty());
}

// A missing or unread picture is refused before any dialog is shown. The other cases first ask for
// a name, then fail on the picture format or on creating the file.
TEST_F(SavePicture, PicturesThatCannotBeSavedGiveTheirMessages) {
  auto bitFields = RedOverGreen(2, 2);
  // Changing only the header's compression to bit fields leaves the pixels valid, so the refusal
  // comes from the format alone.
  bitFields->header()->biCompression = lm::BI_BITFIELDS;
  struct cCase {
    const char* name;
    lm::cSharedDib picture;
    std::u16string target;
    eSavePicture outcome;
    std::u16string message;
    bool asksForName;
  } const cases[] = {
      {"no picture", nullptr, U16(dir_.File("x.bmp")), eSavePicture::kNoPicture,
       u"Kein Bild zum Speichern vorhanden!", false},
      {"picture not read", std::make_shared<lm::cDib>(-1, 1, 24), U16(dir_.File("x.bmp")),
       eSavePicture::kNoPicture, u"Kein Bild zum Speichern vorhanden!", false},
      {"bit fields", bitFields, U16(dir_.File("x.bmp")), eSavePicture::kUnsupported,
       u"Das Bildformat wird vom Dateiformat nicht unterstützt!", true},
      {"missing folder", RedOverGreen(2, 2), U16(dir_.Path() / "fehlt" / "x.bmp"),
       eSavePicture::kNotCreated, u"Die Datei kann nicht angelegt werden!", true},
      {"a folder of that name", RedOverGreen(2, 2), U16(dir_.Path()), eSavePicture::kNotCreated,
       u"Die Datei kann nicht angelegt werden!", true},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared on every pass so that the counts checked below belong to this case only.
    messages_.messages.clear();
    dialogs_.asked.clear();
    dialogs_.answers = {c.target};
    // The picture path is the same for every case. Only the dialog's answer and the picture
    // differ.
    EXPECT_EQ(SavePictureAs(context_, c.picture, u"/bilder/a.jpg"), c.outcome);
    ASSERT_EQ(messages_.messages.size(), 1u);
    EXPECT_EQ(messages_.messages[0].text, c.message);
    EXPECT_EQ(messages_.messages[0].icon, MSG_ICON_ERROR);
    EXPECT_EQ(dialogs_.asked.size(), c.asksForName ? 1u : 0u);
  }
  // No case may leave a file, not even a partial one, in the temporary folder.
  EXPECT_TRUE(lmtest::SortedNames(dir_.Path()).empty());
}

// The picture file is 14 + 40 + 100 rows × 300 bytes = 30054 bytes. Rows of 300 bytes need no
// padding, and the limit stops writing after 4096 of them.
TEST_F(SavePicture, AFailedWriteLeavesTheOldFileAsItWas) {
  const std::vector<uint8_t> old = {'B', 'M', 'a', 'l', 't'};
  const std::u16string target = dir_.Write("alt.bmp", old);
  dialogs_.answers = {target};
  eSavePicture outcome;
  {
    // The disk takes 4 KB of the 30 KB file.
    lmtest::cFileSizeLimit limit(4096);
    // Asserted so the test fails loudly instead of passing when the limit cannot be set. The block
    // ends the limit before the file is read back.
    ASSERT_TRUE(limit.Active());
    outcome = SavePictureAs(context_, RedOverGreen(100, 100), u"/bilder/a.jpg");
  }
  EXPECT_EQ(outcome, eSavePicture::kWriteFailed);
  EXPECT_EQ(MessageTexts(), std::vector<std::u16string>{u"Fehler beim Schreiben der Datei!"});
  EXPECT_EQ(lmtest::ReadFile(dir_.File("alt.bmp")), old);
  // Only the old file remains, so whatever the failed save wrote is gone too.
  EXPECT_EQ(lmtest::SortedNames(dir_.Path()), std::vector<std::string>{"alt.bmp"});
  // The name is kept for the next save all the same.
  EXPECT_EQ(context_.lastSavedPicture, target);
}

}  // namespace
