// The desktop trash: a file goes whole into files/ of the right trash folder with a note beside
// it in info/, or, when no trash folder can take it, stays where it is and nothing is made.
#include "platform/trash.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "helpers/environment.h"
#include "helpers/tempdir.h"

namespace {

namespace fs = std::filesystem;

// Builds `size` bytes that all equal `fill` (1000 by default). The tests tell two files apart only
// by their fill byte and compare whole contents.
std::vector<uint8_t> Content(char fill, size_t size = 1000) {
  return std::vector<uint8_t>(size, static_cast<uint8_t>(fill));
}

// The last path component, converted from fs::path to std::string on return. A trailing slash
// would give an empty name.
std::string Base(const std::string& path) {
  return fs::path(path).filename();
}

// The permission bits, including the setuid, setgid and sticky bits kept by the 07777 mask, of the
// entry itself. lstat does not follow a symlink. The result is 0 when lstat fails, for example
// when the path is missing, and no expected mode equals 0.
mode_t Mode(const fs::path& path) {
  struct stat info;
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The lines of a note, split at their first "=" (the heading under "").
struct cNote {
  // Every line as read, in order, heading included, so tests can check the count and position of
  // each line.
  std::vector<std::string> lines;
  // Key to value for each line with an "="; a later line with the same key overwrites an earlier
  // one.
  std::map<std::string, std::string> values;
};

// getline drops the '\n' but would keep a '\r' as part of the line, so a note with CR LF ends
// would fail the exact comparisons. A file that cannot be opened yields an empty note. The split
// is at the first '=', so "Path=a=b" gives key "Path" and value "a=b".
cNote ReadNote(const std::string& path) {
  cNote note;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    note.lines.push_back(line);
    const size_t equals = line.find('=');
    if (equals != std::string::npos) note.values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return note;
}

// A deletion date in local time within two minutes of now.
bool DateIsNow(const std::string& text) {
  // Zero-initialised so that fields strptime does not fill stay zero before mktime reads them.
  std::tm parsed{};
  // strptime returns a pointer just past the last character it consumed, or null when the text
  // does not match.
  const char* end = ::strptime(text.c_str(), "%Y-%m-%dT%H:%M:%S", &parsed);
  // The whole text must be consumed and exactly 19 bytes long, the length of
  // "YYYY-MM-DDTHH:MM:SS". This also rejects forms strptime accepts with fewer digits, such as a
  // one-digit month.
  if (!end || *end != '\0' || text.size() != 19) return false;
  // -1 lets mktime decide daylight saving itself, so a date written in summer time is not read an
  // hour off.
  parsed.tm_isdst = -1;
  // Seconds from the parsed local time to now. Negative means the date lies in the future.
  const double apart = std::difftime(std::time(nullptr), std::mktime(&parsed));
  // Open interval: a difference of exactly 120 seconds already fails.
  return apart > -120 && apart < 120;
}

// Requires exactly three lines: the heading, then Path, then any third line. DeletionDate is
// looked up by key, and at() throws when it is absent, which GoogleTest reports as a failure of
// the test.
void ExpectNote(const std::string& infoFile, const std::string& path) {
  const cNote note = ReadNote(infoFile);
  ASSERT_EQ(note.lines.size(), 3u) << infoFile;
  EXPECT_EQ(note.lines[0], "[Trash Info]");
  EXPECT_EQ(note.lines[1], "Path=" + path);
  EXPECT_TRUE(DateIsNow(note.values.at("DeletionDate"))) << note.lines[2];
}

// Letters, digits, "-_.!~*'()" and '/' pass unchanged. Every other byte becomes '%' and two
// upper-case hex digits, one byte at a time, so Latin-1 and UTF-8 names are encoded without
// interpreting the charset. The NUL case is built with an explicit length of 5 so the '\0' does
// not end the string.
TEST(PercentEncodePath, EscapesEveryByteButTheUnreservedOnesAndSlashes) {
  const struct {
    std::string path, encoded;
  } cases[] = {
      {"/home/anna/Bild_01.jpg", "/home/anna/Bild_01.jpg"},
      {"/a b/100%.jpg", "/a%20b/100%25.jpg"},
      {"-_.!~*'()", "-_.!~*'()"},
      {"#?&=+:;@,$[]\"<>\\^`{|}",
       "%23%3F%26%3D%2B%3A%3B%40%2C%24%5B%5D%22%3C%3E%5C%5E%60%7B%7C%7D"},
      {"\xe4rger", "%E4rger"},         // Latin-1, not UTF-8
      {"\xc3\xa4rger", "%C3%A4rger"},  // the same word in UTF-8
      {std::string("\x01\x7f\xff\0x", 5), "%01%7F%FF%00x"},
      {"bilder/rel", "bilder/rel"},
  };
  // The raw path is streamed on failure to show which case broke.
  for (const auto& c : cases) EXPECT_EQ(lm::PercentEncodePath(c.path), c.encoded) << c.path;
}

// Number 1 keeps the name. A higher number goes in as ".n" before the last extension, or at the
// end when there is none; a leading dot, as in ".bashrc", is no extension. Only the stem is cut to
// fit max. For "abcdefgh.jpg" with number 2 and max 10, ".2.jpg" takes 6 bytes and leaves 4 for
// "abcd". With number 12, ".12.jpg" takes 7 and leaves "abc".
TEST(TrashEntryName, NumbersBeforeTheExtensionAndShortensTheName) {
  const struct {
    std::string name;
    unsigned number;
    size_t max;
    std::string entry;
  } cases[] = {
      {"bild.jpg", 1, 245, "bild.jpg"},
      {"bild.jpg", 2, 245, "bild.2.jpg"},
      {"bild.jpg", 13, 245, "bild.13.jpg"},
      {"archiv.tar.gz", 2, 245, "archiv.tar.2.gz"},
      {".bashrc", 2, 245, ".bashrc.2"},
      {"ohne", 3, 245, "ohne.3"},
      {"abcdefgh.jpg", 1, 10, "abcdef.jpg"},
      {"abcdefgh.jpg", 2, 10, "abcd.2.jpg"},
      {"abcdefgh.jpg", 12, 10, "abc.12.jpg"},
      // Not the first byte of an "ä" without its second.
      {"\xc3\xa4\xc3\xa4\xc3\xa4.jpg", 1, 9, "\xc3\xa4\xc3\xa4.jpg"},
      // Bytes that are no UTF-8 are cut where the room ends.
      {"\x80\x80\x80\x80\x80\x80.jpg", 1, 9, "\x80\x80\x80\x80\x80.jpg"},
      // A tail too long for an extension is part of the name.
      {"a." + std::string(40, 'x'), 2, 245, "a." + std::string(40, 'x') + ".2"},
  };
  // Each case prints its name, number and limit on failure.
  for (const auto& c : cases) {
    EXPECT_EQ(lm::TrashEntryName(c.name, c.number, c.max), c.entry)
        << c.name << " #" << c.number << " max " << c.max;
  }
}

// A 255-byte name with limit 245. Every number up to 1200 must keep ".jpg", fit the limit and give
// a distinct entry. At 1200, ".1200.jpg" takes 9 bytes and leaves 236 for the stem, so shortening
// must never swallow the number.
TEST(TrashEntryName, ALongestNameGetsDistinctNamesWithinTheLimit) {
  const std::string name = std::string(251, 'x') + ".jpg";
  std::set<std::string> entries;
  for (unsigned number = 1; number <= 1200; ++number) {
    const std::string entry = lm::TrashEntryName(name, number, 245);
    EXPECT_LE(entry.size(), 245u);
    EXPECT_EQ(entry.substr(entry.size() - 4), ".jpg");
    entries.insert(entry);
  }
  EXPECT_EQ(entries.size(), 1200u);
}

// XDG_DATA_HOME counts only when set, non-empty and absolute, and a trailing slash is not doubled.
// The unset, empty and relative cases all fall back to HOME plus "/.local/share/Trash".
TEST(HomeTrashPath, FollowsTheDataFolderElseTheHome) {
  const struct {
    std::optional<std::string> data, home;
    std::string trash;
  } cases[] = {
      {"/daten/x", "/heim/anna", "/daten/x/Trash"},
      {"/daten/x/", "/heim/anna", "/daten/x/Trash"},
      {std::nullopt, "/heim/anna", "/heim/anna/.local/share/Trash"},
      {"", "/heim/anna", "/heim/anna/.local/share/Trash"},
      {"relativ/daten", "/heim/anna", "/heim/anna/.local/share/Trash"},
  };
  // Declared once before the loop; each case sets both variables again, so no value carries over
  // from the previous case.
  lmtest::cScopedEnvironment environment;
  for (const auto& c : cases) {
    environment.Set("XDG_DATA_HOME", c.data);
    environment.Set("HOME", c.home);
    // value_or labels the unset case in the failure output.
    EXPECT_EQ(lm::HomeTrashPath(), c.trash) << c.data.value_or("(none)");
  }
}

// MountTop must return a prefix of the resolved file path that lies on the file's device. Its
// parent must lie on another device, so it is the highest such folder. error starts at -1 so the
// test sees it was actually set to 0.
TEST(MountTop, IsTheHighestFolderOnTheFilesSystem) {
  lmtest::cTempDir dir;
  lmtest::WriteFile(dir.File("bild.jpg"), Content('a'));
  int error = -1;
  const std::string top = lm::MountTop(dir.File("bild.jpg"), error);
  ASSERT_EQ(error, 0);
  // Resolved so that a temporary folder reached through a symlink still compares against the same
  // spelling as top.
  const std::string file = fs::canonical(dir.File("bild.jpg"));
  ASSERT_FALSE(top.empty());
  // compare returning 0 means the file path starts with top.
  EXPECT_EQ(file.compare(0, top.size(), top), 0) << top << " above " << file;
  struct stat fileInfo, topInfo, aboveInfo;
  ASSERT_EQ(::stat(file.c_str(), &fileInfo), 0);
  ASSERT_EQ(::stat(top.c_str(), &topInfo), 0);
  EXPECT_EQ(topInfo.st_dev, fileInfo.st_dev);
  // "/" has no parent on another device, so the check above the top is skipped there.
  if (top != "/") {
    ASSERT_EQ(::stat(fs::path(top).parent_path().c_str(), &aboveInfo), 0);
    EXPECT_NE(aboveInfo.st_dev, fileInfo.st_dev);
  }
}

// A picture folder and a home trash, both in the test's own folder (so on one file system).
class HomeTrash : public ::testing::Test {
 protected:
  // HOME and XDG_DATA_HOME point into the test folder, so MoveToTrash uses Trash(). "daten" is
  // left uncreated, so tests see which folders the trash code makes and with which modes.
  void SetUp() override {
    environment.Set("HOME", (dir.Path() / "heim").string());
    environment.Set("XDG_DATA_HOME", (dir.Path() / "daten").string());
    fs::create_directories(Pictures());
  }
  fs::path Pictures() const { return dir.Path() / "bilder"; }
  fs::path Trash() const { return dir.Path() / "daten" / "Trash"; }
  // Writes a 1000-byte file of `fill` under the picture folder and returns its path.
  std::string Picture(const std::string& name, char fill) const {
    lmtest::WriteFile(Pictures() / name, Content(fill));
    return (Pictures() / name).string();
  }
  // Resolves only the parent folder and keeps the last component as given. This names a symlink,
  // or an entry already moved away, in the form notes are expected to record.
  std::string Canonical(const std::string& path) const {
    return (fs::canonical(fs::path(path).parent_path()) / fs::path(path).filename()).string();
  }

  lmtest::cScopedEnvironment environment;
  lmtest::cTempDir dir;
};

// Each parameter pairs a raw file name with the Path tail its note must contain.
class HomeTrashNames : public HomeTrash,
                       public ::testing::WithParamInterface<std::pair<std::string, std::string>> {};

TEST_P(HomeTrashNames, TheFileGoesIntoTheHomeTrashWithItsNote) {
  const auto& [name, encoded] = GetParam();
  const std::string picture = Picture(name, 'r');
  // Resolved before the move, while the folder's spelling can still be checked against the note's
  // Path.
  const std::string folder = fs::canonical(Pictures());

  const lm::cTrashResult trashed = lm::MoveToTrash(picture);

  ASSERT_EQ(trashed.error, 0) << std::strerror(trashed.error);
  // symlink_status, so even a dangling link left behind would count as still present.
  EXPECT_FALSE(fs::exists(fs::symlink_status(picture)));
  EXPECT_TRUE(lmtest::SortedNames(Pictures()).empty());
  const std::string trash = fs::canonical(Trash());
  // The result reports paths inside the resolved trash folder.
  EXPECT_EQ(trashed.trashedAs, trash + "/files/" + name);
  EXPECT_EQ(trashed.infoFile, trash + "/info/" + name + ".trashinfo");
  EXPECT_EQ(lmtest::ReadFile(trashed.trashedAs), Content('r'));
  ExpectNote(trashed.infoFile, folder + "/" + encoded);
  // The data folder did not exist: everything was made, for the user alone.
  for (const char* made : {"", "files", "info"}) {
    // Trash() / "" is the trash folder itself, so the mode 0700 is checked on the trash folder,
    // files/ and info/.
    EXPECT_EQ(Mode(Trash() / made), 0700u) << made;
  }
}

// A plain name, one with spaces and '%', one with Latin-1 bytes, and one with bytes that are no
// text at all. On Linux, file names may hold any byte except '/' and NUL.
INSTANTIATE_TEST_SUITE_P(
    Names, HomeTrashNames,
    ::testing::Values(std::pair<std::string, std::string>{"bild.jpg", "bild.jpg"},
                      std::pair<std::string, std::string>{"mit Leerzeichen 100%.jpg",
                                                          "mit%20Leerzeichen%20100%25.jpg"},
                      std::pair<std::string, std::string>{"\xe4rger \xfc.png", "%E4rger%20%FC.png"},
                      std::pair<std::string, std::string>{"\xff\xfe#?.bmp", "%FF%FE%23%3F.bmp"}));

// The second call finds "bild.jpg" taken and moves on to number 2. Both notes record the same
// original path.
TEST_F(HomeTrash, TwoFilesOfOneNameAreBothKept) {
  const lm::cTrashResult first = lm::MoveToTrash(Picture("bild.jpg", 'a'));
  const lm::cTrashResult second = lm::MoveToTrash(Picture("bild.jpg", 'b'));
  ASSERT_EQ(first.error, 0);
  ASSERT_EQ(second.error, 0);
  EXPECT_EQ(Base(first.trashedAs), "bild.jpg");
  EXPECT_EQ(Base(second.trashedAs), "bild.2.jpg");
  EXPECT_EQ(lmtest::ReadFile(first.trashedAs), Content('a'));
  EXPECT_EQ(lmtest::ReadFile(second.trashedAs), Content('b'));
  // Each note is named after its entry plus ".trashinfo".
  for (const auto* trashed : {&first, &second}) {
    EXPECT_EQ(Base(trashed->infoFile), Base(trashed->trashedAs) + ".trashinfo");
    ExpectNote(trashed->infoFile, Canonical((Pictures() / "bild.jpg").string()));
  }
  EXPECT_EQ(lmtest::SortedNames(Trash() / "files"),
            (std::vector<std::string>{"bild.2.jpg", "bild.jpg"}));
  EXPECT_EQ(lmtest::SortedNames(Trash() / "info"),
            (std::vector<std::string>{"bild.2.jpg.trashinfo", "bild.jpg.trashinfo"}));
}

// The stray file keeps its content 'x', so the second file neither overwrote nor replaced it.
TEST_F(HomeTrash, AFileWithoutItsNoteIsNotReplaced) {
  // Left in files/ by someone, with no note: its name is not free.
  fs::create_directories(Trash() / "files");
  lmtest::WriteFile(Trash() / "files" / "bild.jpg", Content('x'));

  const lm::cTrashResult trashed = lm::MoveToTrash(Picture("bild.jpg", 'a'));

  ASSERT_EQ(trashed.error, 0);
  EXPECT_EQ(Base(trashed.trashedAs), "bild.2.jpg");
  EXPECT_EQ(lmtest::ReadFile(Trash() / "files" / "bild.jpg"), Content('x'));
  EXPECT_EQ(lmtest::ReadFile(trashed.trashedAs), Content('a'));
  // The note that claimed the taken name was taken back.
  EXPECT_EQ(lmtest::SortedNames(Trash() / "info"),
            std::vector<std::string>{"bild.2.jpg.trashinfo"});
}

// A name of 255 bytes, the usual file-name limit. The note adds ".trashinfo", 10 bytes, so the
// entry must shrink to 245 bytes for its note to fit. The note's Path still holds all 255 bytes.
TEST_F(HomeTrash, NamesOfTheLongestLengthStayWithinTheLimit) {
  const std::string name = std::string(251, 'x') + ".jpg";
  ASSERT_EQ(name.size(), 255u);
  std::set<std::string> entries;
  for (const char fill : {'a', 'b'}) {
    const std::string picture = Picture(name, fill);
    const lm::cTrashResult trashed = lm::MoveToTrash(picture);
    ASSERT_EQ(trashed.error, 0) << std::strerror(trashed.error);
    EXPECT_FALSE(fs::exists(picture));
    EXPECT_LE(Base(trashed.infoFile).size(), 255u);
    EXPECT_EQ(Base(trashed.infoFile), Base(trashed.trashedAs) + ".trashinfo");
    EXPECT_EQ(lmtest::ReadFile(trashed.trashedAs), Content(fill));
    // The note keeps the whole name.
    ExpectNote(trashed.infoFile, Canonical(picture));
    entries.insert(trashed.trashedAs);
  }
  EXPECT_EQ(entries.size(), 2u);
}

// The trailing slash is accepted. The whole tree moves, and the note records the folder without
// the slash.
TEST_F(HomeTrash, AFolderGoesWhole) {
  fs::create_directories(Pictures() / "album" / "innen");
  lmtest::WriteFile(Pictures() / "album" / "innen" / "bild.jpg", Content('g'));
  const lm::cTrashResult trashed = lm::MoveToTrash((Pictures() / "album").string() + "/");
  ASSERT_EQ(trashed.error, 0);
  EXPECT_FALSE(fs::exists(Pictures() / "album"));
  EXPECT_EQ(lmtest::ReadFile(fs::path(trashed.trashedAs) / "innen" / "bild.jpg"), Content('g'));
  ExpectNote(trashed.infoFile, Canonical((Pictures() / "album").string()));
}

// A relative link and a dangling one. Both move as links, and their targets neither move nor get
// checked. The moved link's text stays "bild.jpg" and is not rewritten.
TEST_F(HomeTrash, ALinkIsTrashedAsTheLink) {
  const std::string picture = Picture("bild.jpg", 'g');
  fs::create_symlink("bild.jpg", Pictures() / "verweis.jpg");
  fs::create_symlink("fehlt.jpg", Pictures() / "ins-leere.jpg");

  for (const std::string link : {"verweis.jpg", "ins-leere.jpg"}) {
    const lm::cTrashResult trashed = lm::MoveToTrash((Pictures() / link).string());
    ASSERT_EQ(trashed.error, 0) << link;
    EXPECT_TRUE(fs::is_symlink(trashed.trashedAs)) << link;
    EXPECT_EQ(Base(trashed.trashedAs), link);
  }
  EXPECT_EQ(fs::read_symlink(Trash() / "files" / "verweis.jpg"), "bild.jpg");
  EXPECT_EQ(lmtest::SortedNames(Pictures()), std::vector<std::string>{"bild.jpg"});
  EXPECT_EQ(lmtest::ReadFile(picture), Content('g'));
}

// A missing file gives ENOENT. A relative path, "/" and a path ending in ".." give EINVAL. "daten"
// must not exist afterwards, so these checks come before any folder is made.
TEST_F(HomeTrash, WhatIsNotThereOrNoAbsolutePathIsRefusedAndNothingIsMade) {
  const struct {
    std::string path;
    int error;
  } cases[] = {
      {(Pictures() / "fehlt.jpg").string(), ENOENT},
      {"bild.jpg", EINVAL},
      {"/", EINVAL},
      {(Pictures() / "..").string(), EINVAL},
  };
  for (const auto& c : cases) EXPECT_EQ(lm::MoveToTrash(c.path).error, c.error) << c.path;
  EXPECT_FALSE(fs::exists(dir.Path() / "daten"));
}

// Ways for a home trash to be unusable; each is refused and the picture stays.
struct cSpoiler {
  const char* what;
  std::function<void(const fs::path& trash, const fs::path& elsewhere)> spoil;
  bool needsRoot = false;
  bool needsNoRoot = false;
};

// Lets GoogleTest print a case by its name instead of the struct's bytes.
void PrintTo(const cSpoiler& spoiler, std::ostream* out) {
  *out << spoiler.what;
}

class HomeTrashRefused : public HomeTrash, public ::testing::WithParamInterface<cSpoiler> {};

// Besides the error, the test checks that no entry appeared beside the picture or in the test
// folder. Nothing may appear in `elsewhere` either, so no link was followed. Only a real info/
// folder is checked for notes.
TEST_P(HomeTrashRefused, ThePictureStaysAndNothingIsMadeBesideIt) {
  if (GetParam().needsRoot && ::geteuid() != 0) {
    GTEST_SKIP() << "only root can give a folder to another user";
  }
  if (GetParam().needsNoRoot && ::geteuid() == 0) {
    GTEST_SKIP() << "root may write into any folder";
  }
  const fs::path elsewhere = dir.Path() / "anderswo";
  fs::create_directories(elsewhere);
  // Makes "daten" so each spoiler can place its entry at Trash().
  fs::create_directories(Trash().parent_path());
  GetParam().spoil(Trash(), elsewhere);
  const std::string picture = Picture("bild.jpg", 'r');

  const lm::cTrashResult trashed = lm::MoveToTrash(picture);

  EXPECT_NE(trashed.error, 0);
  EXPECT_TRUE(trashed.trashedAs.empty());
  EXPECT_EQ(lmtest::ReadFile(picture), Content('r'));
  EXPECT_EQ(lmtest::SortedNames(Pictures()), std::vector<std::string>{"bild.jpg"});
  EXPECT_EQ(lmtest::SortedNames(dir.Path()),
            (std::vector<std::string>{"anderswo", "bilder", "daten"}));
  EXPECT_TRUE(lmtest::SortedNames(elsewhere).empty());
  // symlink_status, so in the InfoIsALink case the link is not followed. The folder it points to
  // was already checked as `elsewhere`.
  if (fs::is_directory(fs::symlink_status(Trash() / "info"))) {
    EXPECT_TRUE(lmtest::SortedNames(Trash() / "info").empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HomeTrashRefused,
    ::testing::Values(
        cSpoiler{"TrashIsAFile", [](const fs::path& trash,
                                    const fs::path&) { lmtest::WriteFile(trash, Content('t')); }},
        cSpoiler{"TrashIsALink",
                 [](const fs::path& trash, const fs::path& elsewhere) {
                   // The link points at a usable folder, so refusal shows that a linked trash is
                   // not used.
                   fs::create_directory_symlink(elsewhere, trash);
                 }},
        cSpoiler{"FilesIsAFile",
                 [](const fs::path& trash, const fs::path&) {
                   fs::create_directories(trash);
                   lmtest::WriteFile(trash / "files", Content('t'));
                 }},
        cSpoiler{"InfoIsALink",
                 [](const fs::path& trash, const fs::path& elsewhere) {
                   fs::create_directories(trash / "files");
                   fs::create_directory_symlink(elsewhere, trash / "info");
                 }},
        cSpoiler{"TrashOfAnotherUser",
                 [](const fs::path& trash, const fs::path&) {
                   fs::create_directories(trash);
                   // Gives the folder to an id other than the caller's. Only root may do that,
                   // hence needsRoot.
                   ASSERT_EQ(::chown(trash.c_str(), ::geteuid() + 4711, ::getegid()), 0);
                 },
                 true},
        cSpoiler{"InfoOfAnotherUser",
                 [](const fs::path& trash, const fs::path&) {
                   fs::create_directories(trash / "files");
                   fs::create_directories(trash / "info");
                   ASSERT_EQ(::chown((trash / "info").c_str(), ::geteuid() + 4711, ::getegid()), 0);
                 },
                 true},
        cSpoiler{"TrashNotWritable",
                 [](const fs::path& trash, const fs::path&) {
                   fs::create_directories(trash);
                   // Owner may read and search but not write, so files/ and info/ cannot be made
                   // inside. Root ignores these bits, hence needsNoRoot.
                   fs::permissions(trash, fs::perms::owner_read | fs::perms::owner_exec);
                 },
                 false, true}),
    [](const auto& info) { return std::string(info.param.what); });

// rename fails with EINVAL when a folder would move into its own subtree. Here that happens only
// after files/ and info/ exist inside the album, so the empty info/ shows the note was removed
// again.
TEST_F(HomeTrash, AFailedRenameTakesItsNoteBack) {
  // A folder cannot go into a trash inside itself: the rename fails after the note is written.
  fs::create_directories(Pictures() / "album");
  const fs::path inner = Pictures() / "album" / "Trash";
  const lm::cTrashResult trashed =
      lm::MoveIntoTrashFolder((Pictures() / "album").string(), inner.string(), "/album");
  EXPECT_EQ(trashed.error, EINVAL);
  EXPECT_TRUE(fs::is_directory(Pictures() / "album"));
  EXPECT_TRUE(lmtest::SortedNames(inner / "info").empty());
  EXPECT_TRUE(lmtest::SortedNames(inner / "files").empty());
}

// rename across file systems fails with EXDEV. The test expects that error to be returned rather
// than a copy being made. It is skipped when /dev/shm is missing or on the same device as the test
// folder. mkdtemp replaces the Xs in place.
TEST_F(HomeTrash, NothingIsCopiedIntoATrashOnAnotherFileSystem) {
  std::string pattern = "/dev/shm/lumora-trash-XXXXXX";
  if (!fs::is_directory("/dev/shm") || !::mkdtemp(pattern.data())) {
    GTEST_SKIP() << "no second file system at /dev/shm";
  }
  const fs::path other = pattern;
  struct stat here, there;
  ASSERT_EQ(::stat(other.c_str(), &there), 0);
  ASSERT_EQ(::stat(Pictures().c_str(), &here), 0);
  if (here.st_dev == there.st_dev) {
    fs::remove_all(other);
    GTEST_SKIP() << "/dev/shm is on the same file system as the temporary folder";
  }
  const std::string picture = Picture("bild.jpg", 'r');
  const lm::cTrashResult trashed =
      lm::MoveIntoTrashFolder(picture, (other / "Trash").string(), picture);
  EXPECT_EQ(trashed.error, EXDEV);
  EXPECT_EQ(lmtest::ReadFile(picture), Content('r'));
  EXPECT_TRUE(lmtest::SortedNames(other / "Trash" / "files").empty());
  EXPECT_TRUE(lmtest::SortedNames(other / "Trash" / "info").empty());
  fs::remove_all(other);
}

// The test's folder stands for the top of a file system; the picture lies below it.
class TopdirTrash : public ::testing::Test {
 protected:
  // Resolved so that expected result paths match the trash code's resolved paths. The picture name
  // has a space, which shows as "%20" in the note.
  void SetUp() override {
    top = fs::canonical(dir.Path());
    fs::create_directories(top / "bilder");
    lmtest::WriteFile(Picture(), Content('r'));
  }
  fs::path Picture() const { return top / "bilder" / "mein bild.jpg"; }
  static std::string Uid() { return std::to_string(::geteuid()); }
  // The per-user folder inside the shared ".Trash".
  static std::string SharedUser() { return ".Trash/" + Uid(); }
  // The per-user fallback folder at the top.
  static std::string Own() { return ".Trash-" + Uid(); }

  lmtest::cTempDir dir;
  fs::path top;
};

// `arrange` shapes the top before the move. `shared` picks the expected folder. `needsRoot` skips
// cases that chown.
struct cTopdirCase {
  const char* what;
  std::function<void(const fs::path& top)> arrange;
  bool shared = false;  // the sticky .Trash takes the file, else .Trash-<uid>
  bool needsRoot = false;
};

void PrintTo(const cTopdirCase& topdirCase, std::ostream* out) {
  *out << topdirCase.what;
}

class TopdirTrashChoice : public TopdirTrash, public ::testing::WithParamInterface<cTopdirCase> {};

// The shared .Trash/<uid> is expected only when .Trash is a real, sticky folder and the user
// folder in it is a real folder of the caller. Every other case falls back to .Trash-<uid>.
TEST_P(TopdirTrashChoice, TakesTheFirstTrashThatPassesItsChecks) {
  if (GetParam().needsRoot && ::geteuid() != 0) {
    GTEST_SKIP() << "only root can give a folder to another user";
  }
  fs::create_directories(top / "anderswo");
  GetParam().arrange(top);
  const std::string used = GetParam().shared ? SharedUser() : Own();

  const lm::cTrashResult trashed = lm::MoveToTopdirTrash(Picture(), top, ::geteuid());

  ASSERT_EQ(trashed.error, 0) << std::strerror(trashed.error);
  EXPECT_FALSE(fs::exists(Picture()));
  EXPECT_EQ(trashed.trashedAs, (top / used / "files" / "mein bild.jpg").string());
  EXPECT_EQ(trashed.infoFile, (top / used / "info" / "mein bild.jpg.trashinfo").string());
  EXPECT_EQ(lmtest::ReadFile(trashed.trashedAs), Content('r'));
  // Below the top, so that the note holds wherever the file system is mounted.
  ExpectNote(trashed.infoFile, "bilder/mein%20bild.jpg");
  // The chosen user folder must be private, whether it was made or found.
  EXPECT_EQ(Mode(top / used), 0700u);
  if (GetParam().shared) {
    // A used shared trash leaves no fallback folder behind.
    EXPECT_FALSE(fs::exists(top / Own()));
  }
  EXPECT_TRUE(lmtest::SortedNames(top / "anderswo").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TopdirTrashChoice,
    ::testing::Values(
        cTopdirCase{"NoSharedTrash", [](const fs::path&) {}},
        cTopdirCase{"StickySharedTrash",
                    [](const fs::path& top) {
                      fs::create_directory(top / ".Trash");
                      // 01777 is the sticky bit plus read, write and search for everyone.
                      fs::permissions(top / ".Trash", static_cast<fs::perms>(01777));
                    },
                    true},
        cTopdirCase{"SharedTrashNotSticky",
                    [](const fs::path& top) {
                      fs::create_directory(top / ".Trash");
                      // Writable by all but not sticky, so the shared trash is passed over.
                      fs::permissions(top / ".Trash", static_cast<fs::perms>(0777));
                    }},
        cTopdirCase{"SharedTrashIsALinkToAStickyFolder",
                    [](const fs::path& top) {
                      fs::permissions(top / "anderswo", static_cast<fs::perms>(01777));
                      // A link to a sticky folder is not taken as the shared trash, even though
                      // the target itself would qualify.
                      fs::create_directory_symlink(top / "anderswo", top / ".Trash");
                    }},
        cTopdirCase{"SharedTrashIsAFile",
                    [](const fs::path& top) { lmtest::WriteFile(top / ".Trash", Content('t')); }},
        cTopdirCase{"UserFolderInSharedTrashIsALink",
                    [](const fs::path& top) {
                      fs::create_directory(top / ".Trash");
                      fs::permissions(top / ".Trash", static_cast<fs::perms>(01777));
                      fs::create_directory_symlink(top / "anderswo",
                                                   top / ".Trash" / std::to_string(::geteuid()));
                    }},
        cTopdirCase{"UserFolderInSharedTrashOfAnotherUser",
                    [](const fs::path& top) {
                      const fs::path mine = top / ".Trash" / std::to_string(::geteuid());
                      fs::create_directories(mine);
                      fs::permissions(top / ".Trash", static_cast<fs::perms>(01777));
                      // The caller's folder in the shared trash belongs to someone else, so the
                      // fallback is used.
                      ASSERT_EQ(::chown(mine.c_str(), ::geteuid() + 4711, ::getegid()), 0);
                    },
                    false, true},
        cTopdirCase{"OwnTrashThere",
                    [](const fs::path& top) {
                      fs::create_directories(top / (".Trash-" + std::to_string(::geteuid())) /
                                             "files");
                      // An existing private fallback with files/ is reused as it stands.
                      fs::permissions(top / (".Trash-" + std::to_string(::geteuid())),
                                      static_cast<fs::perms>(0700));
                    }}),
    [](const auto& info) { return std::string(info.param.what); });

// When no trash passes, the move fails and the listing of the top is unchanged, so no folder was
// made.
class TopdirTrashRefused : public TopdirTrash, public ::testing::WithParamInterface<cTopdirCase> {};

TEST_P(TopdirTrashRefused, ThePictureStaysWhenNoTrashPasses) {
  if (GetParam().needsRoot && ::geteuid() != 0) {
    GTEST_SKIP() << "only root can give a folder to another user";
  }
  fs::create_directories(top / "anderswo");
  GetParam().arrange(top);
  // Taken after arranging, so the arranged entries are part of the expected listing.
  const std::vector<std::string> before = lmtest::SortedNames(top);

  const lm::cTrashResult trashed = lm::MoveToTopdirTrash(Picture(), top, ::geteuid());

  EXPECT_NE(trashed.error, 0);
  EXPECT_EQ(lmtest::ReadFile(Picture()), Content('r'));
  EXPECT_EQ(lmtest::SortedNames(top / "bilder"), std::vector<std::string>{"mein bild.jpg"});
  EXPECT_EQ(lmtest::SortedNames(top), before);
  EXPECT_TRUE(lmtest::SortedNames(top / "anderswo").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TopdirTrashRefused,
    ::testing::Values(
        cTopdirCase{"OwnTrashIsALink",
                    [](const fs::path& top) {
                      fs::create_directory_symlink(top / "anderswo",
                                                   top / (".Trash-" + std::to_string(::geteuid())));
                    }},
        cTopdirCase{"OwnTrashIsAFile",
                    [](const fs::path& top) {
                      lmtest::WriteFile(top / (".Trash-" + std::to_string(::geteuid())),
                                        Content('t'));
                    }},
        cTopdirCase{"NonStickySharedTrashAndOwnTrashIsAFile",
                    [](const fs::path& top) {
                      // Made with default permissions, so not sticky; the fallback name is taken
                      // by a file.
                      fs::create_directory(top / ".Trash");
                      lmtest::WriteFile(top / (".Trash-" + std::to_string(::geteuid())),
                                        Content('t'));
                    }},
        cTopdirCase{"OwnTrashOfAnotherUser",
                    [](const fs::path& top) {
                      const fs::path own = top / (".Trash-" + std::to_string(::geteuid()));
                      fs::create_directory(own);
                      // Only root can give the folder away, hence needsRoot.
                      ASSERT_EQ(::chown(own.c_str(), ::geteuid() + 4711, ::getegid()), 0);
                    },
                    false, true}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
