/*
 * Tests the extension table, signature sniffing, picture opening and the status record.
 * TypeOfExtension and TypeOfPath map a case-insensitive extension to an FT_ type. MapExtension
 * lays user entries over the built-in ones until ClearExtensionMapping runs. OpenPictureFile takes
 * the type from the path, gets a reader from CreateReader, and retries once with the type
 * SniffType reads from the file's signature when that reader refuses the file. The mapping is
 * process-wide state, so every test that changes it clears it again, and the fixture also clears
 * it in TearDown.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "image/framework/readerfactory.h"

namespace fs = std::filesystem;

namespace {

// A folder of its own per test, removed afterwards.
class ReaderFramework : public ::testing::Test {
 protected:
  // The folder name joins the process id and the test name, so two runs of the binary, or two
  // tests, never write into the same folder.
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("lumora-framework-" + std::to_string(getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(folder_);
  }
  void TearDown() override {
    // The mapping outlives any one test, so it is cleared here too. A fixture test that returns
    // early through a failed ASSERT then leaves no entry behind for later tests.
    ClearExtensionMapping();
    fs::remove_all(folder_);
  }
  // Writes the bytes in binary mode and returns the path as UTF-16, the form the opening functions
  // take. The temporary stream is closed at the end of its full expression, so the file is
  // complete before the path is returned.
  std::u16string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const fs::path path = folder_ / name;
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return path.u16string();
  }
  fs::path folder_;
};

// Stores v little-endian: byte i takes bits 8i to 8i+7. For example, 54 becomes 36 00 00 00.
void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// A 2 x 1 picture of 24 bits: red, green.
std::vector<uint8_t> TinyBmp() {
  // 54 bytes are the 14-byte file header plus the 40-byte info header. The 8 pixel bytes are one
  // row of 2 x 3 = 6 bytes, padded to a multiple of 4.
  std::vector<uint8_t> b(54 + 8, 0);
  b[0] = 'B', b[1] = 'M';
  // Total size 62 at offset 2, pixel offset 54 at 10, info header size 40 at 14, width 2 at 18 and
  // height 1 at 22. Compression and the remaining fields stay zero.
  Put32(b, 2, static_cast<uint32_t>(b.size()));
  Put32(b, 10, 54);
  Put32(b, 14, 40);
  Put32(b, 18, 2);
  Put32(b, 22, 1);
  b[26] = 1, b[28] = 24;
  // Each pixel is stored blue, green, red, so 0,0,255 is red and 0,255,0 is green.
  const uint8_t pixels[] = {0, 0, 255, 0, 255, 0};
  std::copy(std::begin(pixels), std::end(pixels), b.begin() + 54);
  return b;
}

const std::u16string kNotSupported = u"Bildanzeige nicht möglich\r\nDateityp nicht unterstützt";

// Built-in names match in any case. A starred name matches only in its starred spelling, so plain
// "bmq" gives FT_NONE. Empty and unknown extensions also give FT_NONE.
TEST(ExtensionTable, BuiltInTypesIgnoreCase) {
  const struct {
    const char16_t* extension;
    int type;
  } cases[] = {{u"gif", FT_GIF},   {u"BMP", FT_BMP},       {u"pcx", FT_PCX},
               {u"JPG", FT_JPEG},  {u"jpeg", FT_JPEG},     {u"jpe", FT_JPEG},
               {u"pic", FT_JPEG},  {u"pcd", FT_PCD},       {u"Tif", FT_TIFF},
               {u"tiff", FT_TIFF}, {u"png", FT_PNG},       {u"lumora_test", FT_TEST},
               {u"*bmq*", FT_BMQ}, {u"*rdi*", FT_RIFFDIB}, {u"bmq", FT_NONE},
               {u"", FT_NONE},     {u"txt", FT_NONE}};
  for (const auto& c : cases) EXPECT_EQ(TypeOfExtension(c.extension), c.type);
}

TEST(ExtensionTable, TypeOfPathTakesWhatFollowsTheLastDot) {
  EXPECT_EQ(TypeOfPath(u"/bilder/photo.JPG"), FT_JPEG);
  EXPECT_EQ(TypeOfPath(u"/bilder/archiv.bmp.gif"), FT_GIF);
  EXPECT_EQ(TypeOfPath(u"/bilder/ohnepunkt"), FT_NONE);
  EXPECT_EQ(TypeOfPath(u"/bilder.bmp/ohnepunkt"), FT_NONE);  // the whole path counts
  // A trailing dot leaves an empty extension, which maps to nothing.
  EXPECT_EQ(TypeOfPath(u"/bilder/endet."), FT_NONE);
}

// Only 27 characters take part in a match. A 29-character name therefore finds the entry made for
// its first 27, while a 26-character prefix finds nothing.
TEST(ExtensionTable, OnlyTheFirst27CharactersCount) {
  const std::u16string longName(27, u'x');
  MapExtension(longName, u"bmp");
  EXPECT_EQ(TypeOfExtension(longName + u"yz"), FT_BMP);
  EXPECT_EQ(TypeOfExtension(longName.substr(0, 26)), FT_NONE);
  ClearExtensionMapping();
}

TEST(ExtensionTable, MappingSwitchesOffMapsAndRestores) {
  // Mapping a built-in extension to an empty model switches it off, so "pic" no longer gives JPEG.
  MapExtension(u"pic", u"");
  EXPECT_EQ(TypeOfExtension(u"pic"), FT_NONE);
  MapExtension(u"PIC", u"");  // the same mapping again removes the user's entry
  EXPECT_EQ(TypeOfExtension(u"pic"), FT_JPEG);

  MapExtension(u"xyz", u"jpg");
  EXPECT_EQ(TypeOfExtension(u"XYZ"), FT_JPEG);
  MapExtension(u"xyz", u"tif");  // a known entry changes its type
  EXPECT_EQ(TypeOfExtension(u"xyz"), FT_TIFF);
  // The model may also be a starred name, which reaches the types that have no plain extension.
  MapExtension(u"bmx", u"*bmq*");
  EXPECT_EQ(TypeOfExtension(u"bmx"), FT_BMQ);

  MapExtension(u"abc", u"unbekannt");  // an unknown model changes nothing
  EXPECT_EQ(TypeOfExtension(u"abc"), FT_NONE);
  MapExtension(u"gif", u"unbekannt");
  EXPECT_EQ(TypeOfExtension(u"gif"), FT_GIF);
  ClearExtensionMapping();
  // Clearing drops every user entry, so "xyz" is unknown again.
  EXPECT_EQ(TypeOfExtension(u"xyz"), FT_NONE);
}

TEST(ExtensionTable, FactoryHasReadersOnlyForBuiltTypes) {
  // The three types checked here each get a reader when given an empty second argument.
  for (int type : {FT_BMP, FT_BMQ, FT_RIFFDIB}) EXPECT_NE(CreateReader(type, {}), nullptr) << type;
  // Types outside the table never get a reader.
  for (int type : {0, 11, -1}) EXPECT_EQ(CreateReader(type, {}), nullptr) << type;
}

// The first byte is read before sniffing. BMP is still found, so SniffType reads from the start of
// the stream, not from the current position: from position 1 it would see only 'M',0. It must also
// restore the position it found. "GIF" alone and a single 'B' are too short to match.
TEST_F(ReaderFramework, SniffTypeReadsTheSignatureAndKeepsThePosition) {
  const struct {
    std::vector<uint8_t> head;
    int type;
  } cases[] = {{{'B', 'M', 0}, FT_BMP},
               {{'G', 'I', 'F', '8', '9', 'a'}, FT_GIF},
               {{'I', 'I', 42, 0}, FT_TIFF},
               {{'M', 'M', 0, 42}, FT_TIFF},
               {{0x89, 'P', 'N', 'G', 13, 10}, FT_PNG},
               {{0xFF, 0xD8, 0xFF}, FT_JPEG},
               {{'G', 'I', 'F'}, FT_NONE},
               {{'B'}, FT_NONE},
               {{}, FT_NONE}};
  int n = 0;
  for (const auto& c : cases) {
    const std::u16string path = Write("sniff" + std::to_string(n++), c.head);
    FILE* stream = std::fopen(fs::path(path).c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    // The empty file has no byte to read, so its position stays 0.
    if (!c.head.empty()) std::fgetc(stream);
    const long before = std::ftell(stream);
    EXPECT_EQ(SniffType(stream), c.type);
    EXPECT_EQ(std::ftell(stream), before);
    std::fclose(stream);
  }
  // A null stream is answered with FT_NONE rather than read.
  EXPECT_EQ(SniffType(nullptr), FT_NONE);
}

TEST_F(ReaderFramework, OpensByExtension) {
  // The upper-case extension still selects the BMP reader.
  const cOpenedPicture opened = OpenPictureFile(Write("bild.BMP", TinyBmp()), nullptr, nullptr);
  ASSERT_NE(opened.reader, nullptr);
  EXPECT_EQ(opened.type, FT_BMP);
  EXPECT_EQ(opened.status.code, 0);
  // The reader hands out blue-green-red lines and flags their order as reversed, matching the
  // bottom-up row order of a BMP with positive height.
  EXPECT_EQ(opened.outputFormat, (cPicFormat{2, 1, 24, PF_BGR | PF_REVERSE_LINES}));
  EXPECT_EQ(opened.storedFormat.width, 2);
}

// An empty path gives code -1 with the "not available" text. Even valid BMP bytes are not
// supported when the path names no known type: no sniffing takes place without a first type.
TEST_F(ReaderFramework, HostMessagesForEmptyPathAndUnknownType) {
  const cOpenedPicture empty = OpenPictureFile(u"", nullptr, nullptr);
  EXPECT_EQ(empty.reader, nullptr);
  EXPECT_EQ(empty.status.code, -1);
  EXPECT_EQ(empty.status.message, u"Bildanzeige nicht möglich\r\nDatei nicht verfügbar");

  for (const char* name : {"bild.txt", "ohnepunkt", "bild.xyz"}) {
    const cOpenedPicture opened = OpenPictureFile(Write(name, TinyBmp()), nullptr, nullptr);
    EXPECT_EQ(opened.reader, nullptr) << name;
    EXPECT_EQ(opened.status.code, -1) << name;
    EXPECT_EQ(opened.status.message, kNotSupported) << name;
  }
}

TEST_F(ReaderFramework, MissingFileCannotBeOpened) {
  const cOpenedPicture opened =
      OpenPictureFile((folder_ / "fehlt.bmp").u16string(), nullptr, nullptr);
  EXPECT_EQ(opened.reader, nullptr);
  // A missing file gets its own status code and text, distinct from the -1 of an unsupported type.
  EXPECT_EQ(opened.status.code, cPicStatus::kOpenFailed);
  EXPECT_EQ(opened.status.message, u"Datei kann nicht geöffnet werden");
}

TEST_F(ReaderFramework, RetriesOnceWithTheSniffedType) {
  // The RIFF reader refuses a plain BMP; its signature names BMP, whose reader reads it.
  MapExtension(u"rdi", u"*rdi*");
  const cOpenedPicture opened = OpenPictureFile(Write("bild.rdi", TinyBmp()), nullptr, nullptr);
  ASSERT_NE(opened.reader, nullptr);
  // The opened result reports the sniffed type, not the type from the path.
  EXPECT_EQ(opened.type, FT_BMP);
  EXPECT_EQ(opened.status.code, 0);
}

TEST_F(ReaderFramework, NoRetryWhenTheSignatureAgrees) {
  std::vector<uint8_t> bad = TinyBmp();
  // The signature still reads BM, so the sniffed type equals the path's type and no second attempt
  // is made. The reader's own code and message come back.
  Put32(bad, 14, 48);  // a header size no version has, with all its bytes present
  // 120 bytes cover the 14-byte file header and the full 48-byte header. The refusal is therefore
  // due to the header size, not to a short file.
  bad.resize(120);
  const cOpenedPicture opened = OpenPictureFile(Write("kaputt.bmp", bad), nullptr, nullptr);
  EXPECT_EQ(opened.reader, nullptr);
  EXPECT_EQ(opened.status.code, 1);
  EXPECT_EQ(opened.status.message, u"Kein gültiges BMP-Format");
}

TEST_F(ReaderFramework, TracesTheOpening) {
  struct cTracer : lm::cPicReaderCallback {
    void Trace(std::u16string_view label, std::u16string_view text) override {
      traces.emplace_back(std::u16string(label) + u"|" + std::u16string(text));
    }
    std::vector<std::u16string> traces;
  } tracer;
  const std::u16string path = Write("bild.bmp", TinyBmp());
  OpenPictureFile(path, &tracer, nullptr);
  // One opening leaves exactly one trace, labelled "Open File" and carrying the path.
  ASSERT_EQ(tracer.traces.size(), 1u);
  EXPECT_EQ(tracer.traces[0], u"Open File|" + path);
}

TEST(StatusRecord, CutsAtTheLimitsAndEmptiesTheMessageForSuccess) {
  cPicStatus status;
  // Set cuts the message to 255 characters. A code of 0 then empties it, and SetDescription cuts
  // at 79.
  status.Set(5, std::u16string(300, u'ä'));
  EXPECT_EQ(status.message.size(), 255u);
  status.Set(0, u"Ok");
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(status.message.empty());
  status.SetDescription(std::u16string(100, u'x'));
  EXPECT_EQ(status.description.size(), 79u);
}

}  // namespace
