/*
 * Runs the command-line program as a child process and checks its exit code, its printed text and
 * the files it writes. Written pictures are read back with LoadPicture and compared with the
 * sample. Each test works in its own temporary folder, which is removed afterwards. As asserted
 * here, 0 means success, 1 means a picture was read only in part but still written, and 2 means
 * bad arguments or a failure that writes nothing.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "helpers/command.h"
#include "image/framework/loadpicture.h"

namespace fs = std::filesystem;

namespace {

// A 320 by 240 BMP with an 8-bit palette and RLE8 compression, as the info test prints.
const std::string kSample = LUMORA_SOURCE_DIR "/data/sample.bmp";

using cRun = lmtest::cCommandResult;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class Cli : public ::testing::Test {
 protected:
  // The process id and test name make the folder unique across parallel runs and tests.
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("lumora-cli-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  cRun Run(const std::vector<std::string>& arguments) {
    return lmtest::RunProgram(LUMORA_CLI_PATH, arguments);
  }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }

  fs::path folder_;
};

TEST_F(Cli, HelpListsTheCommandsAndBadArgumentsGiveTwo) {
  const cRun help = Run({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("info DATEI"), std::string::npos);
  EXPECT_NE(help.out.find("convert DATEI ZIEL.bmp"), std::string::npos);

  // Each argument list must be rejected with exit code 2. These cover no command, an unknown one,
  // a missing file or target, --max without a value, a zero width, and a value without an x. None
  // of them may write a.bmp.
  for (const auto& args :
       std::vector<std::vector<std::string>>{{},
                                             {"zeige"},
                                             {"info"},
                                             {"convert", kSample},
                                             {"convert", kSample, Path("a.bmp"), "--max"},
                                             {"convert", kSample, Path("a.bmp"), "--max", "0x10"},
                                             {"convert", kSample, Path("a.bmp"), "--max", "12"}}) {
    EXPECT_EQ(Run(args).exitCode, 2);
  }
  EXPECT_FALSE(fs::exists(folder_ / "a.bmp"));
}

TEST_F(Cli, InfoPrintsFormatsAndStatus) {
  const cRun run = Run({"info", kSample});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(run.out.find("Beschreibung: BMP 3.0 - 8 Bit Palettefarben, RLE8 kompr."),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Dateiformat: 320 x 240, 8 Bit, 8 Farbbits"), std::string::npos);
  EXPECT_NE(run.out.find("Ausgabeformat: 320 x 240, 8 Bit, Flags 0x04 (PF_REVERSE_LINES)"),
            std::string::npos);
  EXPECT_NE(run.out.find("Status: 0"), std::string::npos);
}

// A missing file reports 9998 and a file of unknown type reports -1; both exit with 2.
TEST_F(Cli, InfoOnAMissingOrForeignFile) {
  const cRun missing = Run({"info", Path("fehlt.bmp")});
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.out.find("Status: 9998 Datei kann nicht geöffnet werden"), std::string::npos);

  std::ofstream(Path("text.txt")) << "kein Bild";
  const cRun foreign = Run({"info", Path("text.txt")});
  EXPECT_EQ(foreign.exitCode, 2);
  EXPECT_NE(foreign.out.find("Status: -1 Bildanzeige nicht möglich / Dateityp nicht unterstützt"),
            std::string::npos)
      << foreign.out;
}

TEST_F(Cli, ConvertWritesTheSamePicture) {
  const cRun run = Run({"convert", kSample, Path("kopie.bmp")});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const cLoadResult original = LoadPicture(fs::path(kSample).u16string());
  const cLoadResult copy = LoadPicture(fs::path(Path("kopie.bmp")).u16string());
  ASSERT_TRUE(original.dib && copy.dib);
  EXPECT_EQ(copy.sourceFormat.bits, 24);
  ASSERT_EQ(copy.dib->Width(), 320);
  ASSERT_EQ(copy.dib->Height(), 240);
  // Both pictures decode to buffers compared over the original's image size. The 8-bit palette
  // source and its 24-bit copy must therefore give identical pixels.
  EXPECT_EQ(
      0, std::memcmp(copy.dib->bits(), original.dib->bits(), original.dib->header()->biSizeImage));
}

TEST_F(Cli, ConvertWithMaxReducesKeepingTheProportions) {
  const struct {
    const char* max;
    int width, height;
  } cases[] = {{"160x160", 160, 120}, {"100x30", 40, 30}, {"1000x1000", 320, 240}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.max);
    ASSERT_EQ(Run({"convert", kSample, Path("klein.bmp"), "--max", c.max}).exitCode, 0);
    const cLoadResult small = LoadPicture(fs::path(Path("klein.bmp")).u16string());
    ASSERT_TRUE(small.dib);
    EXPECT_EQ(small.dib->Width(), c.width);
    EXPECT_EQ(small.dib->Height(), c.height);
  }
}

TEST_F(Cli, ConvertOfATruncatedFileWritesWhatWasReadAndSaysSo) {
  std::string bytes = Slurp(kSample);
  // Half the file is cut off, so the read ends early. The output is still written, with exit code
  // 1 and the end-of-file message.
  bytes.resize(bytes.size() / 2);
  std::ofstream(Path("halb.bmp"), std::ios::binary) << bytes;
  const cRun run = Run({"convert", Path("halb.bmp"), Path("aus.bmp")});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("Unerwartetes Dateiende"), std::string::npos) << run.err;
  const cLoadResult written = LoadPicture(fs::path(Path("aus.bmp")).u16string());
  ASSERT_TRUE(written.dib);
  EXPECT_EQ(written.dib->Width(), 320);
  // The bottom rows came first and were read; the top rows were completed in grey.
  const uint8_t* top = written.dib->DisplayRow(0);
  // Each of the first three bytes of display row 0 holds the grey value 128.
  EXPECT_EQ(top[0], 128);
  EXPECT_EQ(top[1], 128);
  EXPECT_EQ(top[2], 128);
}

TEST_F(Cli, ConvertOfSomethingUnreadableWritesNothing) {
  // Only two bytes of header: nothing is written and the exit code is 2. A target in a folder that
  // does not exist fails the same way, with its own message.
  std::ofstream(Path("leer.bmp")) << "BM";
  const cRun run = Run({"convert", Path("leer.bmp"), Path("aus.bmp")});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_FALSE(run.err.empty());
  EXPECT_FALSE(fs::exists(folder_ / "aus.bmp"));

  const cRun target = Run({"convert", kSample, Path("kein/ordner/aus.bmp")});
  EXPECT_EQ(target.exitCode, 2);
  EXPECT_NE(target.err.find("Die Datei kann nicht angelegt werden!"), std::string::npos);
}

// A FIFO (or a folder) where a picture, a script or the settings file is expected ends every
// command with its "cannot be opened" message at once; none of them waits for a writer.
TEST_F(Cli, SpecialFilesEndEveryCommandAtOnce) {
  // Each special path is a FIFO, opened by nobody else, so a program that opens one to read would
  // block.
  for (const char* name : {"pipe.bmp", "pipe.gif", "pipe.lmscript", "cfg/LUMORA.CFG"}) {
    fs::create_directories((folder_ / name).parent_path());
    ASSERT_EQ(::mkfifo(Path(name).c_str(), 0600), 0) << name;
  }
  fs::create_directory(folder_ / "ordner.bmp");
  const std::vector<std::vector<std::string>> commands = {
      {"info", Path("pipe.bmp")},
      {"exif", Path("pipe.bmp")},
      {"convert", Path("pipe.bmp"), Path("aus.bmp")},
      {"zoom", Path("pipe.bmp"), Path("aus.bmp"), "--size", "10x10"},
      {"frames", Path("pipe.gif"), Path("bilder")},
      {"script", "check", Path("pipe.lmscript")},
      {"fileop", "copy", Path("pipe.bmp"), Path("kopie.bmp")},
      {"options", "--config-dir", Path("cfg")},
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(command[0]);
    // Wraps each command in timeout, which exits with 124 when it has to stop the program after 10
    // seconds.
    const cRun run = lmtest::RunProgram("timeout", [&] {
      std::vector<std::string> all = {"10", LUMORA_CLI_PATH};
      all.insert(all.end(), command.begin(), command.end());
      return all;
    }());
    EXPECT_NE(run.exitCode, 124) << "waited for a writer";
    // options may succeed with a FIFO for the settings file; it must only not wait.
    if (command[0] != "options") {
      EXPECT_NE(run.exitCode, 0);
    }
  }
  EXPECT_FALSE(fs::exists(folder_ / "aus.bmp"));
  EXPECT_FALSE(fs::exists(folder_ / "kopie.bmp"));
  // A folder is named as one, not as a damaged picture.
  const cRun folder = Run({"info", Path("ordner.bmp")});
  EXPECT_NE(folder.exitCode, 0);
  EXPECT_NE(folder.out.find("Ordner"), std::string::npos) << folder.out << folder.err;
  EXPECT_EQ(folder.out.find("defekt"), std::string::npos) << folder.out;
}

// The target is written beside itself and takes its place only when complete: a write that fails
// (here the file size limit, as on a full disk) leaves the old file whole, also when the target
// is the source itself.
TEST_F(Cli, FailedWriteKeepsTheFileThatWasThere) {
  const std::string original = Slurp(kSample);
  std::ofstream(Path("bild.bmp"), std::ios::binary) << original;
  std::ofstream(Path("alt.bmp"), std::ios::binary) << "altes Bild";
  const std::vector<std::vector<std::string>> commands = {
      {"convert", Path("bild.bmp"), Path("bild.bmp")},
      {"convert", Path("bild.bmp"), Path("alt.bmp")},
      {"zoom", Path("bild.bmp"), Path("alt.bmp"), "--size", "300x200"},
  };
  for (const auto& command : commands) {
    SCOPED_TRACE(command[0] + " " + command[2]);
    // With the signal ignored, a write past the limit fails with an error instead of a kill.
    const cRun run =
        lmtest::RunCommand("trap '' XFSZ; " + lmtest::CommandLine("prlimit", {"--fsize=4000"}) +
                           " " + lmtest::CommandLine(LUMORA_CLI_PATH, command) + " 2>&1");
    // Each write hits the 4000-byte limit and fails with exit code 2 and the write message. Both
    // existing files keep their bytes, including when source and target are the same file.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.out.find("Fehler beim Schreiben der Datei!"), std::string::npos) << run.out;
    EXPECT_EQ(Slurp(Path("bild.bmp")), original);
    EXPECT_EQ(Slurp(Path("alt.bmp")), "altes Bild");
  }
  // Only bild.bmp and alt.bmp remain, so no partly written file is left beside a target.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 2);
}

}  // namespace
