/*
 * Pins down the bounded path helpers: joining and appending with one separator, copying, splitting
 * a path into folder, name and extension, and classifying paths and names. Each bounded helper
 * works against kMaxPath, which these cases fix at 259 characters. A helper either refuses and
 * leaves its output alone, or cuts the result to exactly the limit. PathOfLength builds paths of
 * an exact length below /d, so the cases can sit right at the limit and just past it.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/paths.h"
#include "support/utf.h"

namespace {

using lm::kMaxPath;

// This gives a UTF-8 rendering, used only in failure messages.
std::string Show(std::u16string_view text) {
  return lm::ToUtf8(text);
}

// A path of exactly length characters below "/d".
std::u16string PathOfLength(size_t length) {
  // resize pads with x up to the length; a length below 3 would cut into the /d/ prefix itself.
  std::u16string path = u"/d/";
  path.resize(length, u'x');
  return path;
}

TEST(PathsJoin, AddsOneSeparatorAndFailsBeyondTheLimit) {
  struct Case {
    const char16_t* dir;
    const char16_t* name;
    const char16_t* joined;
  };
  // A folder already ending in a separator gets no second one, an empty folder gives the bare
  // name, and an empty name still leaves a trailing separator. JoinPath and AppendPath must agree
  // on every case.
  const Case cases[] = {{u"/Bilder", u"x.jpg", u"/Bilder/x.jpg"},
                        {u"/Bilder/", u"x.jpg", u"/Bilder/x.jpg"},
                        {u"/", u"x.jpg", u"/x.jpg"},
                        {u"", u"x.jpg", u"x.jpg"},
                        {u"rel", u"x.jpg", u"rel/x.jpg"},
                        {u"/a", u"", u"/a/"}};
  for (const Case& c : cases) {
    std::u16string dst = u"old";
    EXPECT_TRUE(lm::JoinPath(dst, c.dir, c.name));
    EXPECT_EQ(dst, c.joined) << Show(c.dir);
    std::u16string path = c.dir;
    EXPECT_TRUE(lm::AppendPath(path, c.name));
    EXPECT_EQ(path, c.joined) << Show(c.dir);
  }
  // 254 + "/" + 4 = 259 fits; one more does not, and nothing is written.
  const std::u16string dir = PathOfLength(254);
  std::u16string dst = u"old";
  EXPECT_TRUE(lm::JoinPath(dst, dir, u"abcd"));
  EXPECT_EQ(dst.size(), kMaxPath);
  // The output is preset again, so a refused join must leave it exactly as it was.
  dst = u"old";
  EXPECT_FALSE(lm::JoinPath(dst, dir, u"abcde"));
  EXPECT_EQ(dst, u"old");
  std::u16string path = dir;
  EXPECT_FALSE(lm::AppendPath(path, u"abcde"));
  EXPECT_EQ(path, dir);
  // A folder already past the limit fails even with an empty name.
  EXPECT_FALSE(lm::JoinPath(dst, PathOfLength(260), u""));
}

TEST(PathsJoin, TruncatingAppendFillsUpToTheLimit) {
  struct Case {
    size_t length;
    const char16_t* name;
    size_t resultLength;
    bool whole;
  };
  // The result is always cut to 259 characters, and the flag tells whether the whole name went in;
  // with 257 characters only the separator and a fit.
  const Case cases[] = {
      {250, u"abcdefgh", 259, true},    // 250 + 1 + 8
      {250, u"abcdefghi", 259, false},  // separator and 8 characters
      {257, u"abc", 259, false},        // separator and one character
      {258, u"abc", 259, false},        // the separator only
      {259, u"abc", 259, false},        // nothing
  };
  for (const Case& c : cases) {
    std::u16string path = PathOfLength(c.length);
    EXPECT_EQ(lm::AppendPathTruncating(path, c.name), c.whole) << c.length;
    ASSERT_EQ(path.size(), c.resultLength) << c.length;
    const std::u16string expected =
        (PathOfLength(c.length) + u"/" + c.name).substr(0, c.resultLength);
    EXPECT_EQ(path, expected) << c.length;
  }
  std::u16string out;
  // CombinePath cuts without reporting it: a 300 character folder yields just its first 259
  // characters, and the name is lost.
  lm::CombinePath(out, PathOfLength(300), u"x");
  EXPECT_EQ(out, PathOfLength(kMaxPath));
  // The earlier contents of out are replaced, not appended to.
  lm::CombinePath(out, u"/a/", u"b");
  EXPECT_EQ(out, u"/a/b");
}

TEST(PathsJoin, AppendBackslashAddsTheSeparatorWhileThereIsRoom) {
  struct Case {
    std::u16string path;
    std::u16string result;
  };
  // An empty path becomes the root; at 259 characters no room remains, so the separator is left
  // off without any error.
  const Case cases[] = {{u"", u"/"},
                        {u"/", u"/"},
                        {u"/a", u"/a/"},
                        {u"/a/", u"/a/"},
                        {u"rel", u"rel/"},
                        {PathOfLength(258), PathOfLength(258) + u"/"},
                        {PathOfLength(259), PathOfLength(259)}};
  for (const Case& c : cases) {
    std::u16string path = c.path;
    lm::AppendBackslash(path);
    EXPECT_EQ(path, c.result) << c.path.size();
  }
}

TEST(PathsCopy, CopiesBoundedOrOnlyWhenItFits) {
  std::u16string dst;
  // CopyPath cuts the text to the limit, whereas CopyPathIfFits empties the destination when the
  // source is too long.
  lm::CopyPath(dst, PathOfLength(400));
  EXPECT_EQ(dst, PathOfLength(kMaxPath));
  dst = u"old";
  EXPECT_TRUE(lm::CopyPathIfFits(dst, PathOfLength(259)));
  EXPECT_EQ(dst, PathOfLength(259));
  EXPECT_FALSE(lm::CopyPathIfFits(dst, PathOfLength(260)));
  EXPECT_EQ(dst, u"");
  EXPECT_TRUE(lm::PathFits(PathOfLength(259)));
  EXPECT_FALSE(lm::PathFits(PathOfLength(260)));
}

TEST(PathsParts, NameExtensionAndFolder) {
  struct Case {
    const char16_t* path;
    const char16_t* name;
    const char16_t* extension;
    const char16_t* directory;
  };
  // The extension is whatever follows the last dot of the name alone: a dot in a folder does not
  // count, .hidden has the extension hidden, and a final dot gives an empty one. The folder drops
  // its trailing separator, except at the root.
  const Case cases[] = {
      {u"/Bilder/x.jpg", u"x.jpg", u"jpg", u"/Bilder"},
      {u"/Bilder", u"Bilder", u"", u"/"},
      {u"/", u"", u"", u"/"},
      {u"", u"", u"", u""},
      {u"x.tar.gz", u"x.tar.gz", u"gz", u""},
      {u"/a.b/c", u"c", u"", u"/a.b"},  // a dot in the folder is no extension
      {u"/a/.hidden", u".hidden", u"hidden", u"/a"},
      {u"/a/x.", u"x.", u"", u"/a"},
      {u"/a/b/", u"", u"", u"/a/b"},
      {u"rel/x", u"x", u"", u"rel"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lm::FileNamePart(c.path), c.name) << Show(c.path);
    EXPECT_EQ(lm::ExtensionPart(c.path), c.extension) << Show(c.path);
    EXPECT_EQ(lm::DirectoryPart(c.path), c.directory) << Show(c.path);
  }
  // The empty extension is the end of the text, so callers can append to it.
  const std::u16string_view path = u"/a/b";
  EXPECT_EQ(lm::ExtensionPart(path).data(), path.data() + path.size());
}

TEST(PathsParts, RemoveLastComponentStopsAtTheRoot) {
  struct Case {
    const char16_t* path;
    bool removed;
    const char16_t* result;
  };
  // A trailing separator is dropped together with the last component, so /a/b/ gives /a/b; a
  // single relative name leaves empty text. Only the root and the empty text report that nothing
  // was removed.
  const Case cases[] = {{u"/Bilder", true, u"/"},  {u"/", false, u"/"}, {u"/a/b/c", true, u"/a/b"},
                        {u"/a/b/", true, u"/a/b"}, {u"a", true, u""},   {u"a/b", true, u"a"},
                        {u"", false, u""}};
  for (const Case& c : cases) {
    std::u16string path = c.path;
    EXPECT_EQ(lm::RemoveLastComponent(path), c.removed) << Show(c.path);
    EXPECT_EQ(path, c.result) << Show(c.path);
  }
}

TEST(PathsParts, SplitPathKeepsTheRootWithTheFolder) {
  struct Case {
    const char16_t* path;
    const char16_t* dir;
    const char16_t* name;
  };
  const Case cases[] = {{u"/a/b.jpg", u"/a", u"b.jpg"}, {u"/b.jpg", u"/", u"b.jpg"},
                        {u"b.jpg", u"", u"b.jpg"},      {u"/", u"/", u""},
                        {u"/a/b/", u"/a/b", u""},       {u"", u"", u""}};
  for (const Case& c : cases) {
    std::u16string dir = u"old";
    std::u16string name = u"old";
    lm::SplitPath(c.path, dir, name);
    EXPECT_EQ(dir, c.dir) << Show(c.path);
    EXPECT_EQ(name, c.name) << Show(c.path);
  }
  std::u16string dir;
  std::u16string name;
  // Only the folder part is cut to kMaxPath; the name is kept whole.
  lm::SplitPath(PathOfLength(300) + u"/n", dir, name);
  EXPECT_EQ(dir, PathOfLength(kMaxPath));
  EXPECT_EQ(name, u"n");
}

TEST(PathsKinds, AbsoluteRootMasks) {
  EXPECT_TRUE(lm::IsAbsolutePath(u"/a"));
  EXPECT_TRUE(lm::IsAbsolutePath(u"/"));
  EXPECT_FALSE(lm::IsAbsolutePath(u"a/b"));
  EXPECT_FALSE(lm::IsAbsolutePath(u""));
  EXPECT_TRUE(lm::IsRelativePath(u"./a"));
  EXPECT_TRUE(lm::IsRoot(u"/"));
  // Only a single separator counts as the root; // does not.
  EXPECT_FALSE(lm::IsRoot(u"//"));
  EXPECT_FALSE(lm::IsRoot(u"/a"));
  EXPECT_FALSE(lm::IsRoot(u""));
  // RootLength counts the leading separator of an absolute path and gives 0 for a relative one.
  EXPECT_EQ(lm::RootLength(u"/a"), 1u);
  EXPECT_EQ(lm::RootLength(u"a"), 0u);
  EXPECT_TRUE(lm::HasMaskChars(u"/a/*.jpg"));
  EXPECT_TRUE(lm::HasMaskChars(u"bild?.png"));
  EXPECT_FALSE(lm::HasMaskChars(u"/a*b/c.jpg"));  // only the name counts
  EXPECT_FALSE(lm::HasMaskChars(u"/a/b.jpg"));
}

TEST(PathsKinds, ValidNamesAndExtensions) {
  for (const char16_t* name : {u"Bild.jpg", u"a b", u".x", u"ä"}) {
    EXPECT_TRUE(lm::IsValidFileName(name)) << Show(name);
  }
  // Separators of either kind, wildcards, angle brackets, the pipe and the colon make a name
  // invalid, as does an embedded zero.
  for (const char16_t* name : {u"", u"a/b", u"a\\b", u"a<b", u"a>b", u"a|b", u"a*", u"a?", u"c:"}) {
    EXPECT_FALSE(lm::IsValidFileName(name)) << Show(name);
  }
  EXPECT_FALSE(lm::IsValidFileName(std::u16string(u"a\0b", 3)));
  // An extension holds 1 to 15 characters, with no space, dot, quote, colon, separator, wildcard,
  // angle bracket or pipe.
  for (const char16_t* ext : {u"lmscript", u"x", u"123456789012345"}) {
    EXPECT_TRUE(lm::IsValidExtension(ext)) << Show(ext);
  }
  for (const char16_t* ext : {u"", u"1234567890123456", u"a b", u"a.b", u"a\"", u"a:", u"a/",
                              u"a\\", u"a*", u"a?", u"a<", u"a>", u"a|"}) {
    EXPECT_FALSE(lm::IsValidExtension(ext)) << Show(ext);
  }
}

}  // namespace
