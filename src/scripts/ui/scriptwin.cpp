/*
 * Shows the loaded script as a tree of its structure beside a list of its lines, side by side in a
 * splitter, and turns selections and commands into actions on the script held in the app context.
 * Loading only marks the views as due to be built. BuildViews runs at the next activation, or at
 * once while the window is active, and refills the list model and the tree. Tree and list
 * selection follow each other, and fillingTree_ stops each from echoing back while the other is
 * set from code. Opening a row positions the window's name server, makes it the active one and
 * asks the hooks for the picture window. OnCommand, OnUpdateCommand and HasCommand share one set
 * of ids and pass all other ids to cSelectWin.
 */
#include "scripts/ui/scriptwin.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QResizeEvent>
#include <QSplitter>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>

#include "browse/ui/iconservice.h"
#include "context/appcontext.h"
#include "fileops/ui/quickactiondialog.h"
#include "scripts/scriptfile.h"
#include "scripts/ui/createscript.h"
#include "scripts/ui/scriptlistmodel.h"
#include "support/filesystem.h"
#include "support/utf.h"

namespace {

// Command ids this window takes. HasCommand must list the same ids as the cases in OnCommand,
// because the router enables an item that nobody updates only when some target's HasCommand
// accepts it.
enum : int32_t {
  CMD_TEST_MESSAGE = 1004,
  CMD_OPEN = 1008,
  CMD_REFRESH = 1010,
  CMD_SLIDE_SHOW = 1025,
  CMD_OPEN_SCRIPT = 1053,
  CMD_CLOSE = 1054,
  CMD_SAVE_AS = 1057,
  CMD_OPEN_WITH = 1066,
  CMD_SHOW_FOLDER = 1069,
  CMD_SHOW_SCRIPT = 1070,
  CMD_OPEN_FOLDER = 1071,
  CMD_NEW_WINDOW = 1074,
  CMD_DELETE_LINE = 1085,
  CMD_RESTORE_LINE = 1086,
  CMD_OPEN_ROW = 1095,
  CMD_DELETE_MISSING = 1098,
};

// Values of focusPane_. eventFilter sets it on FocusIn, and OnUpdateCommand enables CMD_OPEN only
// while it is PANE_LIST.
enum : int32_t {
  PANE_LIST = 1,
  PANE_TREE = 2,
};

// What a tree item carries beside its text.
constexpr int kDataRole = Qt::UserRole;
// The list rows an item covers. The first row is included and the end row is not, as
// ListRowChanged reads them: an item with 10 and 20 keeps rows 10 to 19.
constexpr int kFirstRowRole = Qt::UserRole + 1;
constexpr int kEndRowRole = Qt::UserRole + 2;

// kNoFolderText is used when a row yields no folder (open folder, new window), and kNoTargetText
// when it yields neither folder nor file (open with).
constexpr char16_t kNoFolderText[] =
    u"Im Script konnte kein gültiger Ordnername\nzum Öffnen ermittelt werden.";
constexpr char16_t kNoTargetText[] =
    u"Im Script konnte kein gültiger Ordner- oder Dateiname zum Öffnen ermittelt werden.";

}  // namespace

// The tree and list are created without a parent and become children of the splitter through
// addWidget. The model is owned by this window.
cScriptWin::cScriptWin(cAppContext& context, const cIconService& icons, cScriptWinHooks hooks,
                       QWidget* parent)
    : QWidget(parent),
      cSelectWin(context),
      appContext_(context),
      icons_(icons),
      hooks_(std::move(hooks)),
      server_(context.script, context.settings),
      splitter_(new QSplitter(Qt::Horizontal, this)),
      tree_(new QTreeWidget),
      list_(new QListView),
      model_(new cScriptListModel(context.script, icons, this)) {
  // Neither pane can be dragged down to zero width.
  splitter_->setChildrenCollapsible(false);
  tree_->setHeaderHidden(true);
  tree_->setSelectionMode(QAbstractItemView::SingleSelection);
  tree_->setIconSize(QSize(icons.IconSize(), icons.IconSize()));
  list_->setModel(model_);
  list_->setViewMode(QListView::ListMode);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list_->setUniformItemSizes(true);
  list_->setIconSize(QSize(icons.IconSize(), icons.IconSize()));
  splitter_->addWidget(tree_);
  splitter_->addWidget(list_);
  // Extra width from a resize goes to the list, so the tree keeps the width LayOutSplitter gave
  // it.
  splitter_->setStretchFactor(1, 1);
  // Both views report to eventFilter, which records the pane that has focus and handles keys in
  // the list.
  tree_->installEventFilter(this);
  list_->installEventFilter(this);
  setFocusPolicy(Qt::StrongFocus);
  // Focus given to the window goes to the list.
  setFocusProxy(list_);

  // Moving the current tree item only selects its row, while activating it, by double click or
  // Enter, also opens the picture.
  connect(tree_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { TreeItemChosen(item, false); });
  connect(tree_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { TreeItemChosen(item, true); });
  // Each change of the list's current row may move the tree to the item that holds that row.
  connect(list_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& current) { ListRowChanged(current.row()); });
  connect(list_, &QListView::activated, this, [this] { OpenSelected(); });
}

// Drops the global active name server when it points at this window's member, so no pointer to the
// destroyed server is left behind.
cScriptWin::~cScriptWin() {
  if (ActiveNameServer() == &server_) SetActiveNameServer(nullptr);
}

// True also for a script that is loaded but not yet built, and for a script with lines while the
// state says none.
bool cScriptWin::HasScript() const {
  return appContext_.script.Size() > 0 || state_ != SCRIPTWIN_NO_SCRIPT;
}

std::u16string cScriptWin::FolderWindowFolder() const {
  return hooks_.folderWindowFolder ? hooks_.folderWindowFolder() : std::u16string();
}

// ---- building the views ----

void cScriptWin::ScriptLoaded(int32_t origin, const cScriptCreateOptions* created) {
  // A load from a file passes no options, so the options of the last creation stay stored. Reload
  // uses them only when origin_ is SCRIPT_ORIGIN_CREATED.
  origin_ = origin;
  if (created) createOptions_ = *created;
  state_ = SCRIPTWIN_TO_BUILD;
  if (isActive_) BuildViews();
}

void cScriptWin::BuildViews() {
  cSettings& settings = appContext_.settings;
  cScriptArray& script = appContext_.script;
  // The settings of before the script, kept again while its option lines may change them.
  PopOptions(settings);
  // Settings are pushed only for a script that has option lines, after the pop that comes before.
  if (script.OptionLineCount() > 0) PushOptions(settings);
  SetTitle(ScriptWindowTitle(script));
  // The list is filled at once only when the script has no sections. Otherwise UpdateStatusText
  // reports the section count until a section is chosen in the tree.
  FillList(script.Sections().empty());
  FillTree();
  UpdateStatusText();
  state_ = SCRIPTWIN_SHOWN;
  // Mode 2 makes LayOutSplitter use the stored layout width, and mode 1 a narrow width computed
  // from the window.
  treeMode_ = ScriptTreeIsWide(treeRoot_) ? 2 : 1;
  LayOutSplitter();
  // Only a sectionless list has rows here. SelectRow ignores row 0 of an empty list.
  if (script.Sections().empty()) SelectRow(0);
}

void cScriptWin::FillTree() {
  // clear and setCurrentItem both emit currentItemChanged. With this flag set, TreeItemChosen
  // ignores them, so a rebuild never changes the section or the row.
  fillingTree_ = true;
  tree_->clear();
  // treeRoot_ keeps the node tree that ItemOfRow searches later, so it must be rebuilt together
  // with the items.
  treeRoot_ = BuildScriptTree(appContext_.script);
  auto* root = new QTreeWidgetItem(tree_);
  AddTreeItems(root, treeRoot_);
  tree_->expandAll();
  // The selected section stays selected in the new tree.
  QTreeWidgetItem* current = root;
  // Section items are the direct children of the root, with data SCRIPT_TREE_SECTION plus their
  // index. For section 3, that is SCRIPT_TREE_SECTION + 3. When no child matches, the root stays
  // current.
  const int section = appContext_.script.SelectedSection();
  for (int i = 0; i < root->childCount(); ++i)
    if (root->child(i)->data(0, kDataRole).toInt() == SCRIPT_TREE_SECTION + section)
      current = root->child(i);
  tree_->setCurrentItem(current);
  fillingTree_ = false;
}

// Copies the node and all its children recursively. The stored data and row range are what
// TreeItemChosen, ListRowChanged and ItemOfRow read back.
void cScriptWin::AddTreeItems(QTreeWidgetItem* item, const cScriptTreeNode& node) {
  item->setText(0, QString::fromStdU16String(node.text));
  item->setIcon(0, ScriptIconOf(icons_, node.icon));
  item->setData(0, kDataRole, node.data);
  item->setData(0, kFirstRowRole, node.firstRow);
  item->setData(0, kEndRowRole, node.endRow);
  for (const cScriptTreeNode& child : node.children) AddTreeItems(new QTreeWidgetItem(item), child);
}

void cScriptWin::FillList(bool filled) {
  model_->Fill(filled);
}

void cScriptWin::UpdateStatusText() {
  const cScriptArray& script = appContext_.script;
  // An empty list in a script with sections means no section is chosen yet, so the status shows
  // the section count rather than "0 lines".
  if (model_->rowCount() == 0 && !script.Sections().empty())
    SetStatusText(ScriptSectionsStatus(static_cast<int32_t>(script.Sections().size())));
  else
    SetStatusText(
        ScriptLinesStatus(model_->rowCount(), static_cast<int32_t>(script.RangePictureCount())));
  // Emits CaptionChanged, so the frame picks up the new status text.
  TextsChanged();
}

void cScriptWin::LayOutSplitter() {
  // Before the splitter has geometry, its width is 0, so the window's width is used. When both are
  // 0, the layout waits for the next activation.
  const int width = splitter_->width() > 0 ? splitter_->width() : this->width();
  if (width <= 0) return;
  const int tree = treeMode_ == 2 ? Layout().TreeWidth(width) : cPaneLayout::NarrowTreeWidth(width);
  // The list gets the rest, but at least 1 pixel. A tree of 200 in a width of 800 gives sizes
  // {200, 600}.
  splitter_->setSizes({tree, std::max(1, width - tree)});
}

void cScriptWin::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The splitter is not in a layout, so it is sized by hand to fill the window.
  splitter_->setGeometry(rect());
}

void cScriptWin::SaveLayout() {
  // The live splitter width is read only while the wide tree is on screen. Otherwise the width
  // stored at the last deactivation is used.
  if (treeMode_ == 2 && shownOnce_ && isActive_) StoreTreeWidth();
  // Only a width this window took from its splitter: the saved one it started from must not
  // undo what the folder window saved.
  if (widthStored_) Layout().SaveTreeWidth(appContext_.settings.windowState);
}

void cScriptWin::StoreTreeWidth() {
  // value(0) yields 0 when the splitter has no panes. widthStored_ lets SaveLayout write this
  // width.
  Layout().StoreTreeWidth(splitter_->sizes().value(0));
  widthStored_ = true;
}

// ---- selection ----

int32_t cScriptWin::SelectedRow() const {
  const QModelIndex current = list_->currentIndex();
  // The row is -1 when the list has no current index, for example after it was emptied.
  return current.isValid() ? current.row() : -1;
}

void cScriptWin::SelectRow(int32_t row) {
  // Rows out of range are ignored, so callers may pass -1 or a row of an empty list.
  if (row < 0 || row >= model_->rowCount()) return;
  const QModelIndex index = model_->index(row);
  list_->setCurrentIndex(index);
  list_->scrollTo(index);
}

QTreeWidgetItem* cScriptWin::ItemOfRow(int32_t row) const {
  // The node for the row is found first. Then every tree item is scanned for the one with the same
  // data and first row, and the top root item is skipped by the parent test. When no node matches,
  // the result is null.
  const cScriptTreeNode* node = ScriptNodeOfRow(treeRoot_, row);
  if (!node) return nullptr;
  for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
    QTreeWidgetItem* item = *it;
    if (item->data(0, kDataRole).toInt() == node->data &&
        item->data(0, kFirstRowRole).toInt() == node->firstRow && item->parent() != nullptr)
      return item;
  }
  return nullptr;
}

void cScriptWin::TreeItemChosen(QTreeWidgetItem* item, bool open) {
  // Signals raised while the tree is rebuilt or set from code are ignored.
  if (!item || fillingTree_) return;
  const int32_t data = item->data(0, kDataRole).toInt();
  cScriptArray& script = appContext_.script;
  if (data == SCRIPT_TREE_ROOT) {
    SelectRow(0);
    return;
  }
  // Data at or above SCRIPT_TREE_SECTION marks a section item. Smaller data, below
  // SCRIPT_TREE_ROOT, is the list row the item starts at.
  if (data >= SCRIPT_TREE_SECTION) {
    const int section = data - SCRIPT_TREE_SECTION;
    // Choosing another section refills the list and rebuilds the tree. FillTree's own signals are
    // blocked by fillingTree_, so this does not recurse. Choosing the current section again only
    // selects row 0.
    if (section != script.SelectedSection()) {
      script.SelectSection(section);
      FillList(true);
      FillTree();
      UpdateStatusText();
    }
    SelectRow(0);
    return;
  }
  SelectRow(data);
  // Only activation opens. A plain change of the current item just selects the row.
  if (open) OpenSelected();
}

void cScriptWin::ListRowChanged(int32_t row) {
  // A row of -1 comes from an emptied list, and needs no tree change.
  if (row < 0 || fillingTree_) return;
  // The tree follows when the row lies outside the item selected there.
  if (QTreeWidgetItem* current = tree_->currentItem()) {
    const int32_t data = current->data(0, kDataRole).toInt();
    // A row inside the range of the current row item leaves the tree alone, so a path item stays
    // selected while the user moves through its lines. With rows 10 to 20, row 15 stays and row 20
    // moves the tree.
    if (data < SCRIPT_TREE_ROOT && row >= current->data(0, kFirstRowRole).toInt() &&
        row < current->data(0, kEndRowRole).toInt())
      return;
  }
  if (QTreeWidgetItem* item = ItemOfRow(row)) {
    // Without the flag, the tree's signal would reach TreeItemChosen, which would select the
    // item's first row and undo the user's move.
    fillingTree_ = true;
    tree_->setCurrentItem(item);
    fillingTree_ = false;
  }
}

bool cScriptWin::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusIn) {
    // Focus in either view decides which pane menu commands act on.
    focusPane_ = watched == tree_ ? PANE_TREE : PANE_LIST;
  } else if (event->type() == QEvent::KeyPress && watched == list_) {
    auto* key = static_cast<QKeyEvent*>(event);
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
      // Shift+Tab can arrive as Tab with Shift held, so both count as backwards.
      const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
      // The search starts from the current row, -1 when none. A result out of range leaves the
      // selection as it is, because SelectRow ignores it.
      const int32_t row = NextStructureRow(appContext_.script, SelectedRow(), back ? -1 : 1);
      SelectRow(row);
      // Consumed, so Tab moves between structure rows rather than moving the focus.
      return true;
    }
    if (key->key() == Qt::Key_Backspace && ctrl) {
      OnCommand(CMD_CLOSE);
      return true;
    }
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !ctrl) {
      OpenSelected();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// ---- activation ----

void cScriptWin::OnSubWinActivated(int32_t previousMode) {
  cSettings& settings = appContext_.settings;
  // Picture options restart from the global ones each time the script window comes back.
  settings.pictureOptions = settings.globalOptions;
  isActive_ = true;
  if (state_ == SCRIPTWIN_TO_BUILD)
    BuildViews();
  else
    UpdateStatusText();
  // Coming back from a picture mode, the list shows the row the name server has reached while
  // walking the script.
  if (IsPictureMode(previousMode)) SelectRow(server_.CurrentIndex());
  // The layout runs after a possible build, because BuildViews may have changed treeMode_.
  LayOutSplitter();
  list_->setFocus();
  // Only after the first activation does the splitter hold a width worth storing.
  shownOnce_ = true;
}

void cScriptWin::OnSubWinDeactivate(int32_t) {
  // Keeps the wide tree's width before the window leaves the screen, so SaveLayout can save it
  // later.
  if (treeMode_ == 2 && shownOnce_) StoreTreeWidth();
  isActive_ = false;
}

bool cScriptWin::GetCurrentPath(std::u16string& text) {
  // With no selection, -1 is passed on. An empty result makes the call return false.
  text = ScriptRowFolder(appContext_.script, SelectedRow());
  return !text.empty();
}

void cScriptWin::ShowSubWin() {
  if (showHook_)
    showHook_();
  else
    show();
}

void cScriptWin::RunQuickActionDialog() {
  QuickActionDialog(appContext_, this);
}

// ---- opening pictures ----

void cScriptWin::OpenSelected() {
  // An empty list opens nothing. With no selection, row 0 is used.
  if (model_->rowCount() == 0) return;
  const int32_t row = std::max(SelectedRow(), 0);
  // When the name server cannot take the position, nothing changes and no window switch is asked
  // for.
  if (!server_.SetPosition(row)) return;
  cSettings& settings = appContext_.settings;
  settings.pictureOptions = settings.globalOptions;
  SetActiveNameServer(&server_);
  server_.Prepare();
  // The picture window is reached only through the hook. Without one, the server is prepared but
  // nothing is shown.
  if (hooks_.switchSubWin) hooks_.switchSubWin(SUBWIN_PICTURE_REQUEST);
}

void cScriptWin::StartSlideShow() {
  // A slide show needs rows and at least one picture in the range.
  if (model_->rowCount() == 0 || appContext_.script.RangePictureCount() == 0) return;
  cSettings& settings = appContext_.settings;
  // OpenSelected copies globalOptions into pictureOptions, so the flag in globalOptions is the one
  // that reaches the picture window.
  settings.globalOptions.slideShowRunning = 1;
  settings.pictureOptions.slideShowRunning = 1;
  OpenSelected();
}

// ---- changing lines ----

void cScriptWin::MarkSelected(bool deleted) {
  const int32_t row = SelectedRow();
  if (row < 0) return;
  cScriptArray& script = appContext_.script;
  if (script.MarkDeleted(script.RangeStart() + static_cast<size_t>(row), deleted) == 0) return;
  model_->RowChanged(row);
  UpdateStatusText();
}

// Called from the picture window, so it uses the name server's position rather than the list
// selection. It returns false when that position is outside the range or when the mark did not
// change.
bool cScriptWin::MarkCurrentLine(bool deleted) {
  cScriptArray& script = appContext_.script;
  const int32_t row = server_.CurrentIndex();
  if (row < 0 || static_cast<size_t>(row) >= script.RangeLineCount()) return false;
  if (script.MarkDeleted(script.RangeStart() + static_cast<size_t>(row), deleted) == 0)
    return false;
  model_->RowChanged(row);
  UpdateStatusText();
  return true;
}

void cScriptWin::MarkMissing() {
  cScriptArray& script = appContext_.script;
  const int marked = script.MarkMissingFiles();
  // Every row is redrawn, because any line may have been marked.
  for (int row = 0; row < model_->rowCount(); ++row) model_->RowChanged(row);
  if (marked > 0) UpdateStatusText();
  // The message is shown even when no line was marked.
  appContext_.services.ShowMessage(
      lm::FromUtf8(std::to_string(marked)) + u" Zeilen als gelöscht markiert!",
      MSG_ICON_INFORMATION);
}

// ---- the script as a whole ----

bool cScriptWin::ConfirmDiscard() {
  return ConfirmScriptChanges(appContext_, appContext_.script, FolderWindowFolder());
}

// Asks nothing, so callers run ConfirmDiscard first. The views are emptied before the script
// itself is closed.
void cScriptWin::CloseScript() {
  FillList(false);
  fillingTree_ = true;
  tree_->clear();
  fillingTree_ = false;
  // An empty tree root makes ItemOfRow find nothing until the next build.
  treeRoot_ = cScriptTreeNode{};
  ::CloseScript(appContext_.settings, appContext_.script);
  if (ActiveNameServer() == &server_) SetActiveNameServer(nullptr);
  state_ = SCRIPTWIN_NO_SCRIPT;
  // The wide tree mode ends with the script, and the next build chooses the mode again.
  if (treeMode_ == 2) treeMode_ = 1;
  SetTitle(u"LUMORA");
  SetStatusText(u"");
}

void cScriptWin::Reload() {
  if (!ConfirmDiscard()) return;
  cScriptArray& script = appContext_.script;
  // The target of the selected row is kept before reloading, because rows may shift. After the
  // reload it is looked up again.
  const std::u16string remembered = ScriptRowTarget(script, SelectedRow());
  if (origin_ == SCRIPT_ORIGIN_FILE) {
    // Copied before the call, so the path given to OpenScriptPath is not a member of the script
    // being reloaded.
    const std::u16string path = script.scriptPath;
    const int result = OpenScriptPath(appContext_, script, path);
    // A load stopped by the line limit still counts as loaded. Any other failure, or a cancelled
    // creation, leaves the old views untouched.
    if (result != SCRIPT_LOAD_OK && result != SCRIPT_LOAD_LINE_LIMIT) return;
  } else if (!RunScriptCreation(appContext_, this, script, createOptions_)) {
    return;
  }
  BuildViews();
  const int32_t row = ScriptRowOfPath(script, remembered);
  // When the remembered path is no longer in the script, no row is selected.
  if (row >= 0) SelectRow(row);
}

// ---- folders and files of a row ----

void cScriptWin::ShowNoFolderMessage(const char16_t* text) {
  appContext_.services.ShowMessage(text, MSG_ICON_ERROR, MSG_BUTTONS_OK, u"LUMORA");
}

// The folder must exist before it is passed to the hook. A missing folder gets its own message.
void cScriptWin::OpenFolderOfRow() {
  const std::u16string folder = ScriptRowFolder(appContext_.script, SelectedRow());
  if (folder.empty()) {
    ShowNoFolderMessage(kNoFolderText);
    return;
  }
  if (!lm::FolderExists(folder)) {
    appContext_.services.ShowMessage(u"Der Ordner \"" + folder + u"\" ist nicht verfügbar.\n",
                                     MSG_ICON_ERROR);
    return;
  }
  if (hooks_.openFolder) hooks_.openFolder(folder);
}

void cScriptWin::OpenWithRow() {
  const std::u16string target = ScriptRowTarget(appContext_.script, SelectedRow());
  if (target.empty()) {
    ShowNoFolderMessage(kNoTargetText);
    return;
  }
  if (hooks_.openWith) hooks_.openWith(target);
}

void cScriptWin::NewWindowOfRow() {
  std::u16string folder = ScriptRowFolder(appContext_.script, SelectedRow());
  if (folder.empty()) {
    ShowNoFolderMessage(kNoFolderText);
    return;
  }
  if (folder.back() != u'/') folder += u'/';
  if (hooks_.newWindow) hooks_.newWindow(folder + u"*.*");
}

// ---- commands ----

bool cScriptWin::OnCommand(int32_t id) {
  cScriptArray& script = appContext_.script;
  // Every id taken here returns true even when the action stops early, for instance after a
  // refused ConfirmDiscard, so the router does not offer the command to the next stage.
  switch (id) {
    case CMD_OPEN:
    case CMD_OPEN_ROW:
      OpenSelected();
      return true;
    case CMD_SLIDE_SHOW:
      StartSlideShow();
      return true;
    case CMD_SHOW_FOLDER:
      if (hooks_.switchSubWin) hooks_.switchSubWin(SUBWIN_FOLDER);
      return true;
    case CMD_SHOW_SCRIPT:
      // The script window is already shown, so there is nothing to do. The id is taken only so its
      // radio mark belongs to this window.
      return true;
    case CMD_OPEN_SCRIPT:
      if (!ConfirmDiscard()) return true;
      if (OpenScriptWithDialog(appContext_, script, FolderWindowFolder()))
        ScriptLoaded(SCRIPT_ORIGIN_FILE);
      return true;
    case CMD_SAVE_AS:
      // The title is updated only when the file was really saved, since the script's name may have
      // changed.
      if (SaveScriptWithDialog(appContext_, script, FolderWindowFolder()) == eScriptSave::kSaved) {
        SetTitle(ScriptWindowTitle(script));
        TextsChanged();
      }
      return true;
    case CMD_CLOSE:
      if (!ConfirmDiscard()) return true;
      CloseScript();
      if (hooks_.switchSubWin) hooks_.switchSubWin(SUBWIN_FOLDER);
      return true;
    case CMD_REFRESH:
      Reload();
      return true;
    case CMD_OPEN_FOLDER:
      OpenFolderOfRow();
      return true;
    case CMD_NEW_WINDOW:
      NewWindowOfRow();
      return true;
    case CMD_OPEN_WITH:
      OpenWithRow();
      return true;
    case CMD_DELETE_LINE:
    case CMD_RESTORE_LINE:
      MarkSelected(id == CMD_DELETE_LINE);
      return true;
    case CMD_DELETE_MISSING:
      MarkMissing();
      return true;
    case CMD_TEST_MESSAGE:
      appContext_.services.Messages().ShowMessage(u"Test", u"CmdTest cScriptWin", MSG_ICON_NONE,
                                                  MSG_BUTTONS_OK);
      return true;
    default:
      return cSelectWin::OnCommand(id);
  }
}

bool cScriptWin::OnUpdateCommand(int32_t id, cCommandState& state) {
  // Ids this window does not take return false, so the router asks the next stage. All others
  // start enabled.
  if (!HasCommand(id)) return false;
  state.enabled = true;
  switch (id) {
    case CMD_OPEN:
      state.enabled = focusPane_ == PANE_LIST;
      return true;
    case CMD_SLIDE_SHOW:
      state.enabled = model_->rowCount() > 0 && appContext_.script.RangePictureCount() > 0;
      state.text = u"Start &Diashow\tF3";
      return true;
    case CMD_SHOW_FOLDER:
      // The folder and script pair show as radio items, and the script item is the one checked.
      state.radio = true;
      state.checked = false;
      return true;
    case CMD_SHOW_SCRIPT:
      state.radio = true;
      state.checked = true;
      return true;
    case CMD_DELETE_LINE:
    case CMD_RESTORE_LINE:
      // Deleting and restoring need a selected row.
      state.enabled = SelectedRow() >= 0;
      return true;
    default:
      return cSelectWin::OnUpdateCommand(id, state);
  }
}

// Must name exactly the ids that OnCommand handles itself.
bool cScriptWin::HasCommand(int32_t id) const {
  switch (id) {
    case CMD_TEST_MESSAGE:
    case CMD_OPEN:
    case CMD_REFRESH:
    case CMD_SLIDE_SHOW:
    case CMD_OPEN_SCRIPT:
    case CMD_CLOSE:
    case CMD_SAVE_AS:
    case CMD_OPEN_WITH:
    case CMD_SHOW_FOLDER:
    case CMD_SHOW_SCRIPT:
    case CMD_OPEN_FOLDER:
    case CMD_NEW_WINDOW:
    case CMD_DELETE_LINE:
    case CMD_RESTORE_LINE:
    case CMD_OPEN_ROW:
    case CMD_DELETE_MISSING:
      return true;
    default:
      return cSelectWin::HasCommand(id);
  }
}
