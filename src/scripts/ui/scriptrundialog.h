// The progress dialog of the script creation ("Scripterstellung (Ablauf)"): starts the worker,
// shows its counters, sorts when it is done, and lets the user end or cancel the scan.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>

#include "scripts/scriptcreate.h"

class cScriptRunDialog : public QDialog {
  Q_OBJECT

 public:
  enum : int {
    IDC_START_FOLDER = 3901,
    IDC_STATUS = 3902,
    IDC_FOLDER = 3903,
    IDC_FOLDERS_SEARCHED = 3904,
    IDC_FILES_CHECKED = 3905,
    IDC_IMAGES_FOUND = 3906,
    IDC_LOCATION = 3908,
    IDC_END = 3912,
  };

  // The run must outlive the dialog; the worker starts when the dialog is shown.
  explicit cScriptRunDialog(cScriptRunState& run, QWidget* parent = nullptr);

  void reject() override;  // "Abbrechen", Escape and closing the window cancel the run

  QLabel* Field(int id) const;
  QPushButton* OkButton() const { return ok_; }
  QPushButton* EndButton() const { return end_; }
  QPushButton* CancelButton() const { return cancel_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowCounters();
  void OnFinished();
  void OnOk();
  void OnEnd();

  cScriptRunState& run_;
  bool started_ = false;
  QLabel* startFolder_;
  QLabel* status_;
  QLabel* folder_;
  QLabel* location_;
  QLabel* foldersSearched_;
  QLabel* filesChecked_;
  QLabel* imagesFound_;
  QPushButton* ok_;
  QPushButton* end_;
  QPushButton* cancel_;
};
