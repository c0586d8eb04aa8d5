// The options dialog of the script creation ("Script erstellen"): the start folder, the
// subfolder and path choices, the maximum number of pictures and the mask.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "context/appcontext.h"
#include "scripts/scriptcreate.h"

class cScriptCreateDialog : public QDialog {
  Q_OBJECT

 public:
  // Control numbers of the dialog.
  enum : int {
    IDC_FOLDER = 3801,
    IDC_SUBFOLDERS = 3802,
    IDC_MAX_IMAGES = 3803,
    IDC_PATH_TOP = 3804,
    IDC_PATH_ALL = 3805,
    IDC_ALL_RELATIVE = 3807,
    IDC_USE_MASK = 3808,
    IDC_MASK = 3809,
  };
  static constexpr int kHelpTopic = 78;

  // Shows the remembered options (startFolder is the folder to be scanned). The test level of
  // the context's picture settings decides whether the unlimited maximum is offered.
  cScriptCreateDialog(cAppContext& context, const cScriptCreateOptions& options,
                      QWidget* parent = nullptr);

  // The options as chosen; valid after the dialog was accepted.
  const cScriptCreateOptions& Options() const { return options_; }
  // The control with the number, for tests.
  QWidget* Control(int id) const;

  void accept() override;

 private:
  cAppContext& context_;
  cScriptCreateOptions options_;
  QLabel* folder_;
  QCheckBox* subfolders_;
  QComboBox* maxImages_;
  QCheckBox* pathTop_;
  QCheckBox* pathAll_;
  QCheckBox* allRelative_;
  QCheckBox* useMask_;
  QLineEdit* mask_;
};
