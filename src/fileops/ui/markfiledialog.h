// The mark file dialog: which file the marked pictures go to, opening and closing it, and how
// the lines are written. It works on copies; OK stores them and carries out the requests.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <string>

#include "fileops/fileopscontext.h"
#include "fileops/markfile.h"

class cMarkFileDialog : public QDialog {
  Q_OBJECT

 public:
  enum : int {
    IDD = 4200,
    IDC_FILE_NAME = 4201,
    IDC_FOLDER = 4202,
    IDC_APPEND = 4203,
    IDC_SPACE = 4204,
    IDC_REMARK = 4205,
    IDC_OPEN = 4206,
    IDC_CLOSE = 4207,
    IDC_RELATIVE = 4208,
  };

  // folderWindowFolder: where "Datei öffnen" starts when no mark file was used yet.
  cMarkFileDialog(cFileOpsContext& context, std::u16string folderWindowFolder,
                  QWidget* parent = nullptr);
  QWidget* Control(int id) const;
  // What the dialog holds now (the flags of the ticked boxes).
  cMarkFileChoices Choices() const;

  // Stores the choices and carries out the requests.
  void accept() override;

 private:
  void OpenFile();
  void CloseFile();
  void UpdateControls();

  cFileOpsContext& context_;
  std::u16string folderWindowFolder_;
  cMarkFileChoices choices_;
  QLabel* fileName_;
  QLabel* folder_;
  QPushButton* open_;
  QPushButton* close_;
  QCheckBox* append_;
  QCheckBox* space_;
  QCheckBox* remark_;
  QCheckBox* relative_;
};

// Command 1067: shows the dialog; true when it was closed with OK.
bool ShowMarkFileDialog(cFileOpsContext& context, QWidget* owner,
                        std::u16string_view folderWindowFolder);
