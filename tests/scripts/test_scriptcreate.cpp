// Creating scripts from folder trees: the line layouts of the options, masks, the maximum,
// stopping and cancelling from another thread, and the finished script.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "helpers/tempdir.h"
#include "scripts/scriptcreate.h"
#include "scripts/scriptfile.h"
#include "shell/filedialogs.h"
#include "shell/messageservice.h"
#include "shell/options.h"
#include "support/utf.h"

namespace {

namespace fs = std::filesystem;
using lmtest::cTempDir;
using lmtest::U16;

// The parent folders are created first, so a single path such as "2016-2/tief/w.jpg" builds the
// whole tree. One zero byte is enough, since these tests check only names and counts.
void Touch(const fs::path& path) {
  fs::create_directories(path.parent_path());
  lmtest::WriteFile(path, {0});
}

class ScriptCreate : public ::testing::Test {
 protected:
  // The tree holds 13 files: 11 pictures, plus notiz.txt and .versteckt.jpg, which the scan does
  // not count as pictures. The tree has 7 folders: Bilder, A, B, 2016-1, 2016-2, 2016-2/tief and
  // anders.
  void SetUp() override {
    // Messages go to the scripted service, so a test can read what would have been shown and queue
    // the answers.
    context.services.SetMessages(&messages);
    // The expected order in folder A, "2.jpg" before "10.jpg" and then "x.jpg", relies on this
    // numeric name sort.
    context.settings.globalOptions.numericNameSort = 1;
    start = dir.Path() / "Bilder";
    for (const char* name : {"b.png", "a.jpg", "notiz.txt", ".versteckt.jpg", "A/x.jpg", "A/10.jpg",
                             "A/2.jpg", "B/y.gif", "2016-1/s.jpg", "2016-2/t.jpg", "2016-2/u.png",
                             "2016-2/tief/w.jpg", "anders/v.jpg"})
      Touch(start / name);
  }

  // Only the text of each line is kept, in script order, so a whole layout can be compared as one
  // vector.
  std::vector<std::u16string> Texts(const cScriptRunState& run) {
    std::vector<std::u16string> texts;
    for (const auto& line : run.Lines()) texts.push_back(line.text);
    return texts;
  }

  cTempDir dir;
  fs::path start;
  cScriptedMessageService messages;
  cShellContext context;
};

// The counts trace back to SetUp: 11 pictures, 7 folders and 12 files checked, with the hidden
// file not among them. Folders come in case-insensitive order (A, anders, B), and a nested folder
// follows its parent directly, as "2016-2/tief" does.
TEST_F(ScriptCreate, WithSubfoldersGroupsByFolder) {
  cScriptRunState run(context, ScriptCreateOptionsWithSubfolders(U16(start)));
  // The scan runs on the calling thread. Each test then calls SortAndFinish before it reads lines,
  // counts or the status text.
  run.RunHere();
  run.SortAndFinish();
  EXPECT_EQ(run.StopReason(), SCRIPT_STOP_NONE);
  EXPECT_EQ(run.ImagesFound(), 11);
  EXPECT_EQ(run.FilesChecked(), 12);
  EXPECT_EQ(run.FoldersSearched(), 7);
  const std::u16string s = U16(start);
  EXPECT_EQ(Texts(run), (std::vector<std::u16string>{
                            u">path \"" + s + u"\"", u"a.jpg", u"b.png", u">subpath 2016-1",
                            u"s.jpg", u">subpath 2016-2", u"t.jpg", u"u.png",
                            u">subpath 2016-2/tief", u"w.jpg", u">subpath A", u"2.jpg", u"10.jpg",
                            u"x.jpg", u">subpath anders", u"v.jpg", u">subpath B", u"y.gif"}));
  EXPECT_EQ(run.FinalStatusText(), u"Scripterstellung beendet.");
}

// Only the first lines of each layout are compared. "top" writes one >path and then names relative
// to it, even inside subfolders. "relative" alone writes bare relative names. With no flags, each
// line is a quoted absolute path. "all" writes a >subpath line before each subfolder's pictures.
TEST_F(ScriptCreate, OptionsChooseTheLayoutOfTheLines) {
  const std::u16string s = U16(start);
  struct cCase {
    const char* name;
    bool top, all, relative;
    std::vector<std::u16string> first;
  } cases[] = {
      {"path for the top folder",
       true,
       false,
       false,
       {u">path \"" + s + u"\"", u"a.jpg", u"b.png", u"2016-1/s.jpg"}},
      {"all relative", false, false, true, {u"a.jpg", u"b.png", u"2016-1/s.jpg"}},
      {"full paths",
       false,
       false,
       false,
       {u"\"" + s + u"/a.jpg\"", u"\"" + s + u"/b.png\"", u"\"" + s + u"/2016-1/s.jpg\""}},
      {"all folders, relative", false, true, true, {u"a.jpg", u"b.png", u">subpath 2016-1"}},
  };
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    cScriptCreateOptions options;
    options.maxImages = 10000;
    options.includeSubfolders = true;
    options.pathForTopFolder = c.top;
    options.pathForAllFolders = c.all;
    options.allRelative = c.relative;
    options.startFolder = s + u"/";  // a separator at the end changes nothing
    cScriptRunState run(context, options);
    run.RunHere();
    run.SortAndFinish();
    const std::vector<std::u16string> texts = Texts(run);
    // This guard keeps the iterator arithmetic on the next line inside the vector when a layout
    // comes out shorter than expected.
    ASSERT_GE(texts.size(), c.first.size());
    EXPECT_EQ(std::vector<std::u16string>(texts.begin(), texts.begin() + c.first.size()), c.first);
  }
}

// The blanks around the mask are ignored, and its folder part "2016*" selects 2016-1 and 2016-2.
// The .jpg part drops u.png.
TEST_F(ScriptCreate, MaskWithAFolderPatternPicksFoldersAndFiles) {
  cScriptCreateOptions options;
  options.maxImages = 10000;
  options.allRelative = true;
  options.startFolder = U16(start);
  options.useMask = true;
  options.mask = u"  2016*/*.jpg ";
  // Even without subfolders, the mask reaches the matching folders one level down. With
  // subfolders, w.jpg in 2016-2/tief is added as well.
  for (bool subfolders : {false, true}) {
    SCOPED_TRACE(subfolders);
    options.includeSubfolders = subfolders;
    cScriptRunState run(context, options);
    run.RunHere();
    run.SortAndFinish();
    std::vector<std::u16string> expected = {u"2016-1/s.jpg", u"2016-2/t.jpg"};
    if (subfolders) expected.push_back(u"2016-2/tief/w.jpg");
    EXPECT_EQ(Texts(run), expected);
  }
}

// There is one file more than the maximum. The scan stops with SCRIPT_STOP_MAXIMUM at exactly
// 5000, and the status text writes that number with a dot as thousands separator.
TEST_F(ScriptCreate, MaximumStopsTheScanAndIsNamedWithThousands) {
  for (int i = 0; i < 5001; ++i) Touch(dir.Path() / "viele" / ("b" + std::to_string(i) + ".jpg"));
  cScriptCreateOptions options;
  options.maxImages = 5000;
  options.startFolder = U16(dir.Path() / "viele");
  cScriptRunState run(context, options);
  run.RunHere();
  run.SortAndFinish();
  EXPECT_EQ(run.StopReason(), SCRIPT_STOP_MAXIMUM);
  EXPECT_EQ(run.ImagesFound(), 5000);
  EXPECT_EQ(run.FinalStatusText(),
            u"Scripterstellung beendet.\n\nDie zugelassene Maximalzahl von 5.000 Bildern wurde "
            u"erreicht.");
}

TEST_F(ScriptCreate, CompletedScriptResolvesToEveryPicture) {
  // Names that must be quoted to be read back: blanks at the ends and before a separator.
  Touch(start / "Ordner mit Blank " / " vorn.jpg");
  // The folder name "a /b" puts a blank directly before a separator.
  Touch(start / "C" / "a /b" / "c.jpg");
  // Both layouts are checked: full quoted paths, and grouping under >subpath lines.
  for (bool grouped : {false, true}) {
    SCOPED_TRACE(grouped);
    cScriptCreateOptions options = ScriptCreateOptionsWithSubfolders(U16(start));
    options.pathForAllFolders = grouped;
    cScriptRunState run(context, options);
    run.RunHere();
    run.SortAndFinish();
    cScriptArray script;
    ASSERT_TRUE(run.Complete(script, true));
    // A completed script gets a "- neu - " name built from the start folder rather than a file
    // path, and it starts unmodified.
    EXPECT_EQ(script.scriptPath, u"- neu - " + U16(start));
    EXPECT_FALSE(script.IsModified());
    // Saving it asks for a name in the folder window's folder: the path names no file yet.
    cScriptedFileDialogService dialogs;
    // SetFileDialogs returns the previous service. It is restored right after use so the context
    // never points at this loop-local object once it is destroyed.
    cFileDialogService* before = context.services.SetFileDialogs(&dialogs);
    // No answer is queued, so the test expects the save to end as cancelled after exactly one
    // dialog.
    EXPECT_EQ(SaveScriptWithDialog(context, script, u"/ordnerfenster"), eScriptSave::kCancelled);
    context.services.SetFileDialogs(before);
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0].request.start, u"/ordnerfenster");
    std::set<std::u16string> resolved;
    // NextPictureLine(-1) gives the first picture line and a negative value after the last one, so
    // the loop visits each picture line once.
    for (int i = script.NextPictureLine(-1); i >= 0; i = script.NextPictureLine(i))
      resolved.insert(script.ResolveLine(static_cast<size_t>(i)));
    std::set<std::u16string> pictures;
    // The expected set is taken from disk: regular files that are neither hidden nor .txt,
    // matching what the scan counts.
    for (const auto& entry : fs::recursive_directory_iterator(start)) {
      const std::string name = entry.path().filename().string();
      if (entry.is_regular_file() && name[0] != '.' && name.find(".txt") == std::string::npos)
        pictures.insert(U16(entry.path()));
    }
    // Set equality shows that every picture is reached and that no line resolves to a path outside
    // the tree.
    EXPECT_EQ(resolved, pictures);
  }
}

// Names the script format cannot carry back: each would become a line that names another file
// (or none). They are left out and counted; every line written names the picture it was made for.
class ScriptCreateOddNames : public ::testing::Test {
 protected:
  // There are 11 pictures in total: three decoys, three names the script cannot carry, and five
  // that need quoting or carry odd characters.
  void SetUp() override {
    context.services.SetMessages(&messages);
    start = dir.Path() / "Bilder";
    // The real files that a broken line would name instead.
    for (const char* name : {"b.jpg", "a/b.jpg", "y.jpg"}) Touch(start / name);
    for (const char* name : {"a\nb.jpg", "a\\b.jpg", "x\x1Ay.jpg"}) Touch(start / name);
    // Names that need quoting or odd characters, and can be carried.
    for (const char* name :
         {" vorn.jpg", ">path x.jpg", "\"q\".jpg", "d\r.jpg", "\xE6\x97\xA5\xE6\x9C\xAC.bmp"})
      Touch(start / name);
  }

  // Every picture file below start, as the program names it.
  std::set<std::u16string> Pictures() {
    // Unlike the other fixture, no file here is filtered out, because every file in this tree is a
    // picture.
    std::set<std::u16string> pictures;
    for (const auto& entry : fs::recursive_directory_iterator(start))
      if (entry.is_regular_file()) pictures.insert(U16(entry.path()));
    return pictures;
  }

  cTempDir dir;
  fs::path start;
  cScriptedMessageService messages;
  cShellContext context;
};

TEST_F(ScriptCreateOddNames, LinesNameTheirPictureOrAreLeftOut) {
  // These are the three names with a newline, a backslash and a control character. They are the
  // ones left out of every layout.
  const std::set<std::u16string> unnamable = {U16(start / "a\nb.jpg"), U16(start / "a\\b.jpg"),
                                              U16(start / "x\x1Ay.jpg")};
  struct cCase {
    const char* name;
    bool top, all, relative;
  } cases[] = {{"grouped", false, true, false},
               {"grouped, relative", false, true, true},
               {"path for the top folder", true, false, false},
               {"all relative", false, false, true},
               {"full paths", false, false, false}};
  // Every layout must drop the same three names, whether lines are grouped, relative or full
  // paths.
  for (const cCase& c : cases) {
    SCOPED_TRACE(c.name);
    context.settings.globalOptions.scriptEncoding = 2;  // UTF-8 holds every name here
    cScriptCreateOptions options;
    options.maxImages = 10000;
    options.includeSubfolders = true;
    options.pathForTopFolder = c.top;
    options.pathForAllFolders = c.all;
    options.allRelative = c.relative;
    options.startFolder = U16(start);
    cScriptRunState run(context, options);
    run.RunHere();
    run.SortAndFinish();
    // All 11 pictures are still found, and the 3 left out appear only as a count in the status
    // text.
    EXPECT_EQ(run.ImagesFound(), 11);
    EXPECT_EQ(run.FinalStatusText(),
              u"Scripterstellung beendet.\n\n3 Dateinamen konnten im Script nicht dargestellt "
              u"werden und wurden ausgelassen.");
    cScriptArray created;
    ASSERT_TRUE(run.Complete(created, true));

    // Written and read back by the program, each picture line names its own file once.
    const fs::path file = dir.Path() / "s.lmscript";
    // A positive result means the file was written. The reload below then reads it as the program
    // itself would.
    ASSERT_GT(created.SaveScript(U16(file), 2), 0);
    cScriptArray script;
    ASSERT_EQ(script.LoadScript(U16(file)), SCRIPT_LOAD_OK);
    script.SetScriptFolder(created.ScriptFolder());  // relative names are read against start
    // A multiset is used so that two lines resolving to the same file would show up as a
    // duplicate, not merge.
    std::multiset<std::u16string> resolved;
    for (int i = script.NextPictureLine(-1); i >= 0; i = script.NextPictureLine(i))
      resolved.insert(script.ResolveLine(static_cast<size_t>(i)));
    std::multiset<std::u16string> expected;
    for (const std::u16string& picture : Pictures())
      if (!unnamable.count(picture)) expected.insert(picture);
    EXPECT_EQ(resolved, expected);
    EXPECT_EQ(script.Size(), created.Size());  // no line was split in two

    // The bytes: no line of the file is a piece of the broken names.
    const std::vector<uint8_t> bytes = lmtest::ReadFile(file);
    const std::string text(bytes.begin(), bytes.end());
    // The control character and the backslash name must not appear anywhere in the bytes.
    EXPECT_EQ(text.find("\x1A"), std::string::npos);
    EXPECT_EQ(text.find("a\\b.jpg"), std::string::npos);
    EXPECT_EQ(text.find("\r\na\r\n"), std::string::npos);  // "a\nb.jpg" split, bare
    EXPECT_EQ(text.find("/a\r\n"), std::string::npos);     // and in a full path
  }
}

TEST_F(ScriptCreateOddNames, NamesTheEncodingCannotHoldAreCounted) {
  // Here the status text gets a second paragraph counting the name ANSI cannot hold, on top of the
  // 3 names left out.
  context.settings.globalOptions.scriptEncoding = 1;  // ANSI has no "日本"
  cScriptRunState run(context, ScriptCreateOptionsWithSubfolders(U16(start)));
  run.RunHere();
  run.SortAndFinish();
  EXPECT_EQ(run.FinalStatusText(),
            u"Scripterstellung beendet.\n\n3 Dateinamen konnten im Script nicht dargestellt "
            u"werden und wurden ausgelassen.\n\n1 Dateinamen können in der Kodierung ANSI nicht "
            u"gespeichert werden.");
  // In memory the script holds the name; only a file in ANSI could not.
  cScriptArray script;
  ASSERT_TRUE(run.Complete(script, true));
  std::set<std::u16string> resolved;
  for (int i = script.NextPictureLine(-1); i >= 0; i = script.NextPictureLine(i))
    resolved.insert(script.ResolveLine(static_cast<size_t>(i)));
  // The non-ASCII .bmp still resolves once, because the encoding limit only matters when the
  // script is saved.
  EXPECT_EQ(resolved.count(U16(start / "\xE6\x97\xA5\xE6\x9C\xAC.bmp")), 1u);
}

TEST_F(ScriptCreateOddNames, OnlyUnnamablePicturesGiveNoScript) {
  const fs::path only = dir.Path() / "nur";
  // This folder holds one picture, and its name contains a newline, so it is unnamable.
  Touch(only / "z\n.jpg");
  cScriptRunState run(context, ScriptCreateOptionsWithSubfolders(U16(only)));
  run.RunHere();
  run.SortAndFinish();
  // The picture is found and counted, but with no line to write, Complete fails, the script stays
  // empty and exactly one message explains why.
  EXPECT_EQ(run.ImagesFound(), 1);
  cScriptArray script;
  EXPECT_FALSE(run.Complete(script, true));
  EXPECT_EQ(script.Size(), 0u);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].text,
            u"Die Dateinamen der gefundenen Bilder können im Script nicht dargestellt werden.\n"
            u"Die Script-Erstellung wurde deshalb abgebrochen.");
}

TEST_F(ScriptCreate, FolderWithoutPicturesGivesNoScript) {
  // The only file is a text file, so the scan finds no pictures.
  Touch(dir.Path() / "leer" / "notiz.txt");
  cScriptRunState run(context, ScriptCreateOptionsWithSubfolders(U16(dir.Path() / "leer")));
  run.RunHere();
  run.SortAndFinish();
  cScriptArray script;
  // Complete returns false and leaves the script empty. The single message carries the "Keine
  // Bilddateien" caption.
  EXPECT_FALSE(run.Complete(script, true));
  EXPECT_EQ(script.Size(), 0u);
  ASSERT_EQ(messages.messages.size(), 1u);
  EXPECT_EQ(messages.messages[0].caption, u"Keine Bilddateien");
  EXPECT_EQ(messages.messages[0].text,
            u"Die durchsuchten Ordner enhalten keine Bilddateien.\nDie Script-Erstellung wurde "
            u"deshalb abgebrochen.");
}

// The worker is held at its first folder until the test has stopped it from this thread.
class cHeldRun {
 public:
  // Start calls the callback on the worker thread. The constructor waits on reached_, so it
  // returns only once the worker sits inside its first notice.
  explicit cHeldRun(cScriptRunState& run) : run_(run) {
    run_.Start([this](cScriptRunState::eNotice notice) {
      // kFinished is only recorded, so Finished() can show whether End or Cancel waited for the
      // worker.
      if (notice == cScriptRunState::eNotice::kFinished) {
        finished_ = true;
        return;
      }
      // exchange lets just the first notice hold the worker. Later notices pass straight through
      // after the stop.
      if (first_.exchange(false)) {
        reached_.set_value();
        // The ten-second bound keeps the worker from spinning forever if no stop ever arrives.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (run_.StopReason() == SCRIPT_STOP_NONE && std::chrono::steady_clock::now() < until)
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
    reached_.get_future().wait();
  }
  bool Finished() const { return finished_; }

 private:
  cScriptRunState& run_;
  // These are atomic because the worker thread writes them and the test thread reads them.
  std::atomic<bool> first_{true};
  std::atomic<bool> finished_{false};
  std::promise<void> reached_;
};

// Finished() is already true right after End and after Cancel, so both return only after the
// worker has finished.
TEST_F(ScriptCreate, EndKeepsTheLinesFoundAndCancelDropsThem) {
  {
    cScriptRunState run(context, ScriptCreateOptionsWithSubfolders(U16(start)));
    cHeldRun held(run);
    run.End();
    EXPECT_TRUE(held.Finished());
    run.SortAndFinish();
    EXPECT_EQ(run.StopReason(), SCRIPT_STOP_BY_USER);
    EXPECT_EQ(run.FinalStatusText(), u"Scripterstellung beendet durch Benutzer.");
    // Only the start folder was searched before the hold, so only its two pictures are in the
    // script.
    EXPECT_EQ(run.FoldersSearched(), 1);
    cScriptArray script;
    ASSERT_TRUE(run.Complete(script, true));
    EXPECT_EQ(script.RangePictureCount(), 2u);  // a.jpg and b.png of the first folder
  }
  {
    cScriptRunState run(context, ScriptCreateOptionsWithSubfolders(U16(start)));
    cHeldRun held(run);
    run.Cancel();
    EXPECT_TRUE(held.Finished());
    EXPECT_TRUE(run.IsCancelled());
    cScriptArray script;
    // After Cancel, the found lines are dropped: Complete fails without showing any message.
    EXPECT_FALSE(run.Complete(script, false));
    EXPECT_TRUE(messages.messages.empty());
  }
}

TEST(ScriptCreateMask, TypedMasksAreChecked) {
  // The same text is expected for each rejected form, whether a drive, a leading or trailing
  // separator, or a doubled separator.
  const std::u16string invalid =
      u"Die angegebene Maske ist ungültig.\n\nFolgende Eingaben sind für die Maske nicht "
      u"erlaubt:\n  - \"\\\" am Anfang oder Ende\n  - Zwei aufeinanderfolgende \"\\\"\n  - "
      u"Laufwerksangabe \"x:\" am Anfang";
  // An empty error string means the mask is accepted.
  const struct {
    std::u16string mask;
    std::u16string error;
  } cases[] = {
      {u"*.jpg", u""},
      {u" 2016*/*.jpg ", u""},
      {u"a:", u""},
      {u"   ", u"Das Eingabefeld für die Maske wurde nicht ausgefüllt."},
      {std::u16string(260, u'a'), u"Die Eingabe für die Maske ist zu lang."},
      {u"c:*.jpg", invalid},
      {u"/*.jpg", invalid},
      {u"2016/", invalid},
      {u"2016//*.jpg", invalid},
      {u"2016\\\\*.jpg", invalid},
  };
  // SCOPED_TRACE takes narrow text, so the mask is converted to UTF-8 to name the failing case.
  for (const auto& c : cases) {
    SCOPED_TRACE(lm::ToUtf8(c.mask));
    EXPECT_EQ(CheckScriptMask(c.mask), c.error);
  }
}

}  // namespace
