// The file dialogs of the window program: Qt's open and save dialogs with German titles and the
// filters the caller gives.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "shell/filedialogs.h"

class cQtFileDialogService : public cFileDialogService {
 public:
  explicit cQtFileDialogService(QWidget* owner = nullptr) : owner_(owner) {}
  void SetOwner(QWidget* owner) { owner_ = owner; }

  std::u16string AskOpenPath(const cFileDialogRequest& request) override;
  std::u16string AskSavePath(const cFileDialogRequest& request) override;

  // The filter text Qt takes: each filter's label with its pattern, ";;" between them. "*.*"
  // stands for every file, also one without a dot.
  static QString FilterText(const cFileDialogRequest& request);

 private:
  QPointer<QWidget> owner_;
};
