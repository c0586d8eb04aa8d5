/*
 * Finds the help pages and connects them to the shell's services. cInstalledHelp builds a
 * cQtHelpViewer on the contents page and a cHelpState over it, and routes the services' help
 * handler to that state until it is destroyed.
 */
#include "shell/ui/help.h"

#include <QCoreApplication>
#include <utility>

#include "shell/helptopics.h"
#include "shell/shellcontext.h"
#include "shell/ui/helpwindow.h"
#include "shell/ui/qtext.h"
#include "support/paths.h"

std::u16string LocateHelpFolder() {
  return FindHelpFolder(HelpFolderCandidates(
      lm::FromQString(QCoreApplication::applicationDirPath()), u"" LUMORA_SOURCE_HELP_DIR));
}

cQtHelpViewer::cQtHelpViewer(QWidget* owner, std::u16string contentsPage)
    : owner_(owner), contentsPage_(std::move(contentsPage)) {}

cQtHelpViewer::~cQtHelpViewer() {
  Close();
  // window_ is null once Qt has deleted the window with its owner, so only a living window is
  // deleted here.
  delete window_.data();
}

void cQtHelpViewer::ShowPage(const std::u16string& pagePath) {
  if (!window_) window_ = new cHelpWindow(owner_, lm::ToQString(contentsPage_));
  window_->ShowPage(lm::ToQString(pagePath));
}

void cQtHelpViewer::Close() {
  if (window_) window_->close();
}

namespace {

std::u16string ContentsPage(const std::u16string& helpFolder) {
  std::u16string page;
  // Empty when no help folder was found.
  if (!helpFolder.empty()) lm::CombinePath(page, helpFolder, kHelpContentsPage);
  return page;
}

}  // namespace

cInstalledHelp::cInstalledHelp(cShellContext& context, QWidget* owner, std::u16string helpFolder)
    : context_(context),
      viewer_(owner, ContentsPage(helpFolder)),
      state_(std::move(helpFolder), context.services, viewer_) {
  context_.services.SetHelpHandler([this](int topic) { state_.ShowHelpTopic(topic); });
}

cInstalledHelp::~cInstalledHelp() {
  // The handler is cleared first, so no topic reaches state_ while it closes and goes away.
  context_.services.SetHelpHandler({});
  state_.CloseHelp();
}

std::unique_ptr<cInstalledHelp> InstallHelp(cShellContext& context, QWidget* owner) {
  return std::make_unique<cInstalledHelp>(context, owner, LocateHelpFolder());
}
