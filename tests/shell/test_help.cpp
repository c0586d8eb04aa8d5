// The help: which page each topic shows, the pages of docs/help (each topic's page is there and
// every link of every page leads somewhere), where the pages are looked for, and what the help
// does with and without them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QUrl>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "helpers/tempdir.h"
#include "shell/helpstate.h"
#include "shell/helptopics.h"
#include "shell/services.h"

namespace {

namespace fs = std::filesystem;
using lmtest::U16;

const QString kHelpDir = QStringLiteral(LUMORA_SOURCE_DIR "/docs/help");

QString Q(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

TEST(HelpTopics, EveryTopicTheProgramAsksForHasItsPage) {
  const std::map<int, std::u16string_view> expected = {
      {72, u"quickaction.html"},
      {74, u"einstellungen-zoom.html"},
      {75, u"einstellungen-bildansicht.html"},
      {76, u"einstellungen-ordneransicht.html"},
      {77, u"einstellungen-joystick.html"},
      {78, u"script-erstellen.html"},
      {83, u"tastatur.html"},
      {103, u"oeffnen-mit.html"},
      {104, u"bildinformation.html"},
      {107, u"diashow.html"},
      {108, u"einstellungen-leistung.html"},
      {109, u"drucken.html"},
      {110, u"einstellungen-script.html"},
      {111, u"einstellungen-vorschau.html"},
  };
  for (const auto& [topic, page] : expected) {
    SCOPED_TRACE(topic);
    EXPECT_EQ(HelpPageOfTopic(topic), page);
  }
  EXPECT_EQ(HelpTopicPages().size(), expected.size());
  // The contents stand for 0, for less, and for a number without a page.
  for (int topic : {0, -1, 73, 9999}) EXPECT_EQ(HelpPageOfTopic(topic), u"index.html") << topic;
}

// The links of a page: href and src values, without those that leave the help (web, mail).
QStringList LinksOf(const QString& html) {
  static const QRegularExpression link(QStringLiteral(R"re((?:href|src)\s*=\s*"([^"]*)")re"),
                                       QRegularExpression::CaseInsensitiveOption);
  QStringList links;
  for (auto it = link.globalMatch(html); it.hasNext();) {
    const QString target = it.next().captured(1);
    const QString scheme = QUrl(target).scheme();
    if (scheme == QStringLiteral("http") || scheme == QStringLiteral("https") ||
        scheme == QStringLiteral("mailto"))
      continue;
    links << target;
  }
  return links;
}

QSet<QString> AnchorsOf(const QString& html) {
  static const QRegularExpression anchor(QStringLiteral(R"re((?:id|name)\s*=\s*"([^"]*)")re"),
                                         QRegularExpression::CaseInsensitiveOption);
  QSet<QString> anchors;
  for (auto it = anchor.globalMatch(html); it.hasNext();) anchors.insert(it.next().captured(1));
  return anchors;
}

QString ReadPage(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

class HelpPages : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const QString& name : QDir(kHelpDir).entryList({QStringLiteral("*.html")}, QDir::Files))
      pages_[name] = ReadPage(kHelpDir + u'/' + name);
    ASSERT_FALSE(pages_.empty()) << "no pages in " << kHelpDir.toStdString();
  }
  std::map<QString, QString> pages_;
};

TEST_F(HelpPages, TheContentsAndEveryTopicPageAreThere) {
  EXPECT_TRUE(pages_.count(Q(kHelpContentsPage)));
  for (const cHelpTopicPage& entry : HelpTopicPages())
    EXPECT_TRUE(pages_.count(Q(entry.page))) << Q(entry.page).toStdString();
}

TEST_F(HelpPages, EveryLinkOfEveryPageResolves) {
  for (const auto& [name, html] : pages_) {
    for (const QString& link : LinksOf(html)) {
      SCOPED_TRACE(name.toStdString() + " -> " + link.toStdString());
      const qsizetype hash = link.indexOf(u'#');
      const QString file = hash < 0 ? link : link.left(hash);
      const QString fragment = hash < 0 ? QString() : link.mid(hash + 1);
      EXPECT_FALSE(file.contains(u'/')) << "the pages link within their folder";
      const QString target = file.isEmpty() ? name : file;
      if (!QFileInfo(kHelpDir + u'/' + target).isFile()) {
        ADD_FAILURE() << "no such page";
        continue;
      }
      if (!fragment.isEmpty()) {
        const QString targetHtml = pages_.count(target) ? pages_.at(target) : QString();
        EXPECT_TRUE(AnchorsOf(targetHtml).contains(fragment));
      }
    }
  }
}

TEST_F(HelpPages, EveryPageHasATitleAndIsReachableFromTheContents) {
  QSet<QString> reached{Q(kHelpContentsPage)};
  QStringList queue{Q(kHelpContentsPage)};
  while (!queue.isEmpty()) {
    const QString page = queue.takeFirst();
    if (!pages_.count(page)) continue;
    for (const QString& link : LinksOf(pages_.at(page))) {
      const QString file = link.section(u'#', 0, 0);
      if (!file.isEmpty() && !reached.contains(file)) {
        reached.insert(file);
        queue << file;
      }
    }
  }
  static const QRegularExpression title(QStringLiteral("<title>[^<]+</title>"));
  for (const auto& [name, html] : pages_) {
    EXPECT_TRUE(reached.contains(name)) << name.toStdString() << " is not linked";
    EXPECT_TRUE(title.match(html).hasMatch()) << name.toStdString();
    EXPECT_TRUE(html.contains(QStringLiteral("<html lang=\"de\">"))) << name.toStdString();
  }
}

// Makes the folders of a help search: index.html as a file or, to be passed over, as a folder.
void MakeHelpFolder(const fs::path& folder, bool indexIsFolder = false) {
  fs::create_directories(folder);
  if (indexIsFolder)
    fs::create_directories(folder / "index.html");
  else
    ASSERT_TRUE(lmtest::WriteFile(folder / "index.html", {'<', 'p', '>'}));
}

TEST(HelpFolder, IsLookedForBesideTheProgramThenInTheDataFolderThenInTheSources) {
  EXPECT_EQ(HelpFolderCandidates(u"/opt/lumora/bin", u"/src/docs/help"),
            (std::vector<std::u16string>{u"/opt/lumora/bin/help", u"/opt/lumora/share/lumora/help",
                                         u"/src/docs/help"}));
  EXPECT_EQ(HelpFolderCandidates(u"/usr/bin", u""),
            (std::vector<std::u16string>{u"/usr/bin/help", u"/usr/share/lumora/help"}));

  lmtest::cTempDir dir;
  const fs::path bin = dir.Path() / "bin", data = dir.Path() / "share/lumora/help",
                 source = dir.Path() / "source/docs/help";
  fs::create_directories(bin);
  const auto candidates = HelpFolderCandidates(U16(bin), U16(source));
  EXPECT_EQ(FindHelpFolder(candidates), u"") << "no pages anywhere";
  MakeHelpFolder(source);
  EXPECT_EQ(FindHelpFolder(candidates), U16(source));
  MakeHelpFolder(data);
  EXPECT_EQ(FindHelpFolder(candidates), U16(data));
  // A "help" folder beside the program whose index.html is no file does not count.
  MakeHelpFolder(bin / "help", true);
  EXPECT_EQ(FindHelpFolder(candidates), U16(data));
  fs::remove_all(bin / "help");
  MakeHelpFolder(bin / "help");
  EXPECT_EQ(FindHelpFolder(candidates), U16(bin / "help"));
}

// Records the pages it is asked to show.
class cRecordingViewer : public cHelpViewer {
 public:
  void ShowPage(const std::u16string& pagePath) override { pages.push_back(pagePath); }
  void Close() override { ++closed; }
  std::vector<std::u16string> pages;
  int closed = 0;
};

class HelpState : public ::testing::Test {
 protected:
  void SetUp() override { services_.SetMessages(&messages_); }
  void TearDown() override { services_.SetMessages(nullptr); }
  cServices services_;
  cScriptedMessageService messages_;
  cRecordingViewer viewer_;
};

TEST_F(HelpState, ShowsTheTopicsPagesFromTheHelpFolder) {
  cHelpState help(u"/opt/lumora/bin/help", services_, viewer_);
  EXPECT_TRUE(help.HelpFileFound());
  help.ShowHelpContents();
  help.ShowHelpTopic(74);
  help.ShowHelpTopic(-3);
  help.ShowKeyboardHelp();
  help.ShowHelpTopic(111);
  EXPECT_EQ(viewer_.pages, (std::vector<std::u16string>{
                               u"/opt/lumora/bin/help/index.html",
                               u"/opt/lumora/bin/help/einstellungen-zoom.html",
                               u"/opt/lumora/bin/help/index.html",
                               u"/opt/lumora/bin/help/tastatur.html",
                               u"/opt/lumora/bin/help/einstellungen-vorschau.html",
                           }));
  EXPECT_TRUE(messages_.messages.empty());
  help.CloseHelp();
  EXPECT_EQ(viewer_.closed, 1);
}

TEST_F(HelpState, WithoutPagesSaysSoOnceAndThenShowsTheKeyboardSummary) {
  cHelpState help(u"", services_, viewer_);
  EXPECT_FALSE(help.HelpFileFound());
  help.ShowHelpContents();
  ASSERT_EQ(messages_.messages.size(), 2u);
  const auto& missing = messages_.messages[0];
  EXPECT_EQ(missing.caption, u"Hilfedateien fehlen");
  EXPECT_EQ(missing.icon, MSG_ICON_ERROR);
  EXPECT_EQ(missing.text.rfind(u"LUMORA-Hilfedateien fehlen!\n\nDamit die Hilfe funktioniert, "
                               u"muss die Hilfedatei\n      help/index.html\n",
                               0),
            0u);
  EXPECT_NE(missing.text.find(u"nur beim ersten Aufruf der Hilfe"), std::u16string::npos);
  const auto& summary = messages_.messages[1];
  EXPECT_EQ(summary.caption, u"Kurzhilfe Tastaturbelegung");
  EXPECT_EQ(summary.buttons, MSG_BUTTONS_OK);
  EXPECT_EQ(summary.text, KeyboardSummaryText());
  EXPECT_TRUE(help.MissingMessageShown());

  // Later calls, by topic or from the keyboard command, show the summary alone.
  help.ShowKeyboardHelp();
  help.ShowHelpTopic(109);
  ASSERT_EQ(messages_.messages.size(), 4u);
  EXPECT_EQ(messages_.messages[2].caption, u"Kurzhilfe Tastaturbelegung");
  EXPECT_EQ(messages_.messages[3].caption, u"Kurzhilfe Tastaturbelegung");
  EXPECT_TRUE(viewer_.pages.empty());
}

TEST(KeyboardSummary, ListsTheKeysInTheirColumnsWithGapsAfterTheGroups) {
  EXPECT_EQ(KeyboardSummaryText(),
            u"Tastenbelegung im Bildfenster (Auszug):\n\n"
            u"    Esc     \tzurück zur Ordneransicht\n\n"
            u"    Eingabetaste\tnächstes Bild\n"
            u"    Rücktaste\tvoriges Bild\n"
            u"    Bild auf/ab\tvoriges/nächstes Bild\n"
            u"    Pfeiltasten\tvoriges/nächstesBild\n\n"
            u"    F1      \tHilfe (dieser Text)\n"
            u"    F2      \tBildinfo\n"
            u"    F3      \tStart / Stop Diashow\n"
            u"    F4      \tUmschalten Fenster/Vollbild\n"
            u"    F5      \tAktualisieren (neu einlesen)\n"
            u"    F8      \tZoom für aktuelles Bild\n"
            u"    F9      \tEinstellungen\n\n"
            u"    Alt-F4  \tProgramm beenden\n\n"
            u"    Num +   \tBildanzeige vergrößern\n"
            u"    Num -   \tBildanzeige verkleinern\n"
            u"    Num 0   \tBildanzeige in Autozoom-Größe\n"
            u"    Num 1   \tBildanzeige in Originalgröße\n");
}

}  // namespace
