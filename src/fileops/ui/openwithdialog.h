// The dialog "Öffnen mit...": the actions a path allows, each a button with its picture beside
// it, the file's actions in one group and the folder's in the other. A button ends the dialog
// with its action; "Abbrechen" (the default button) and Escape with none.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <map>
#include <string_view>

#include "fileops/fileopscontext.h"
#include "fileops/openwith.h"

class cOpenWithDialog : public QDialog {
  Q_OBJECT

 public:
  enum : int {
    IDD_OPEN_WITH = 4000,
    IDC_PROMPT = 4001,
    IDC_FILE_GROUP = 4002,
    IDC_FOLDER_GROUP = 4003,
  };
  static constexpr int kHelpTopic = 103;

  // Shows what path allows; F1 asks the context's help for the dialog's topic.
  cOpenWithDialog(cShellContext& context, std::u16string_view path, QWidget* parent = nullptr);

  // The action chosen (OPEN_WITH_*), OPEN_WITH_NONE until a button ends the dialog.
  int ChosenAction() const { return chosen_; }
  // The button of an action (OPEN_WITH_*), or nullptr.
  QPushButton* ActionButton(int action) const;
  QPushButton* CancelButton() const { return cancel_; }
  QLabel* Prompt() const { return prompt_; }
  QGroupBox* FileGroup() const { return fileGroup_; }
  QGroupBox* FolderGroup() const { return folderGroup_; }

 private:
  void Choose(int action);

  cShellContext& context_;
  int allowed_ = 0;
  int chosen_ = OPEN_WITH_NONE;
  QLabel* prompt_;
  QGroupBox* fileGroup_;
  QGroupBox* folderGroup_;
  QPushButton* cancel_;
  std::map<int, QPushButton*> buttons_;
};

// Command 1066 "Öffnen mit...": shows the dialog for path and carries out the chosen action
// through the context's launcher; hexView shows the hex view of a file. Returns 1 when the user
// chose to open the path as a script (the caller does that), else 0.
int OpenWith(QWidget* owner, cFileOpsContext& context, std::u16string_view path,
             const cHexViewHook& hexView);
