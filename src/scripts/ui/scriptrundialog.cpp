/*
 * Shows a running script creation. The worker starts on the first show and reports through a
 * callback that posts each notice to the GUI thread. Progress notices refresh the counters, and
 * the finish notice sorts and completes the run on the GUI thread. The buttons start disabled; End
 * and Cancel turn on once the worker runs, and OK turns on after the finish unless the dialog
 * closes on its own.
 */
#include "scripts/ui/scriptrundialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QPointer>
#include <QVBoxLayout>

#include "shell/ui/qtext.h"
#include "support/numbers.h"

namespace {

// Formats a counter with its digits grouped.
QString Count(int value) {
  return lm::ToQString(lm::FormatGroupedInt(value));
}

}  // namespace

cScriptRunDialog::cScriptRunDialog(cScriptRunState& run, QWidget* parent)
    : QDialog(parent), run_(run) {
  setWindowTitle(QStringLiteral("Scripterstellung (Ablauf)"));
  startFolder_ = new QLabel(lm::ToQString(run.Options().startFolder), this);
  status_ = new QLabel(QStringLiteral("Scripterstellung läuft..."), this);
  folder_ = new QLabel(QStringLiteral("-"), this);
  location_ = new QLabel(QStringLiteral("-"), this);
  foldersSearched_ = new QLabel(this);
  filesChecked_ = new QLabel(this);
  imagesFound_ = new QLabel(this);

  auto* form = new QFormLayout;
  form->addRow(startFolder_);
  form->addRow(status_);
  form->addRow(QStringLiteral("Ordner:"), folder_);
  form->addRow(QStringLiteral("Ort:"), location_);
  form->addRow(QStringLiteral("Ordner durchsucht:"), foldersSearched_);
  form->addRow(QStringLiteral("Dateien geprüft:"), filesChecked_);
  form->addRow(QStringLiteral("Bilder gefunden:"), imagesFound_);

  ok_ = new QPushButton(QStringLiteral("OK"), this);
  end_ = new QPushButton(QStringLiteral("Beenden"), this);
  cancel_ = new QPushButton(QStringLiteral("Abbrechen"), this);
  // With auto-default off, Enter presses none of the buttons while the scan runs; OK only becomes
  // the default after the finish.
  for (QPushButton* button : {ok_, end_, cancel_}) {
    button->setEnabled(false);
    button->setAutoDefault(false);
  }
  connect(ok_, &QPushButton::clicked, this, &cScriptRunDialog::OnOk);
  connect(end_, &QPushButton::clicked, this, &cScriptRunDialog::OnEnd);
  connect(cancel_, &QPushButton::clicked, this, &cScriptRunDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(end_);
  buttons->addWidget(cancel_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  // Fills the labels from the run before the worker has started.
  ShowCounters();
}

// Numbers without a label here, IDC_END among them, give nullptr.
QLabel* cScriptRunDialog::Field(int id) const {
  switch (id) {
    case IDC_START_FOLDER:
      return startFolder_;
    case IDC_STATUS:
      return status_;
    case IDC_FOLDER:
      return folder_;
    case IDC_FOLDERS_SEARCHED:
      return foldersSearched_;
    case IDC_FILES_CHECKED:
      return filesChecked_;
    case IDC_IMAGES_FOUND:
      return imagesFound_;
    case IDC_LOCATION:
      return location_;
    default:
      return nullptr;
  }
}

void cScriptRunDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Showing the dialog again, for example after restoring it from minimized, must not start a
  // second worker.
  if (started_) return;
  started_ = true;
  // The worker's notices come in on its own thread and are handed to this one; once the
  // dialog is gone they are dropped.
  QPointer<cScriptRunDialog> self(this);
  // The callback runs on the worker thread. The first check skips posting when the dialog is gone,
  // and the second check inside the queued call covers a dialog destroyed after the post.
  run_.Start([self](cScriptRunState::eNotice notice) {
    if (!self) return;
    QMetaObject::invokeMethod(
        self.data(),
        [self, notice] {
          if (!self) return;
          if (notice == cScriptRunState::eNotice::kFinished)
            self->OnFinished();
          else
            self->ShowCounters();
        },
        Qt::QueuedConnection);
  });
  // End and Cancel only make sense once there is a worker to stop.
  end_->setEnabled(true);
  cancel_->setEnabled(true);
}

void cScriptRunDialog::ShowCounters() {
  folder_->setText(lm::ToQString(run_.FolderText()));
  location_->setText(lm::ToQString(run_.LocationText()));
  foldersSearched_->setText(Count(run_.FoldersSearched()));
  filesChecked_->setText(Count(run_.FilesChecked()));
  imagesFound_->setText(Count(run_.ImagesFound()));
}

void cScriptRunDialog::OnFinished() {
  // A notice that arrives after the run was finished does nothing more.
  if (run_.IsFinished()) return;
  if (run_.IsCancelled()) {
    // The base reject is called directly because the run is already cancelled and the override
    // would cancel it again.
    QDialog::reject();
    return;
  }
  status_->setText(QStringLiteral("Sortierung läuft..."));
  // The repaint draws the label at once, because SortAndFinish blocks the event loop until it
  // returns.
  status_->repaint();
  run_.SortAndFinish();
  status_->setText(lm::ToQString(run_.FinalStatusText()));
  ShowCounters();
  // Names left out or not savable are said in the status; the dialog stays open to show it.
  const bool namesToTell = run_.NamesLeftOut() > 0 || run_.NamesNotInEncoding() > 0;
  // Closes without waiting for OK only when auto-close is on, the scan did not stop at the
  // maximum, and no left-out or unsavable names have to be shown. Otherwise OK is enabled and End
  // disabled, while Cancel stays enabled.
  if (run_.Options().autoClose && run_.StopReason() != SCRIPT_STOP_MAXIMUM && !namesToTell) {
    QDialog::accept();
    return;
  }
  ok_->setEnabled(true);
  ok_->setDefault(true);
  end_->setEnabled(false);
}

void cScriptRunDialog::OnOk() {
  // Waits for the worker and accepts only a finished run; otherwise the dialog stays open.
  run_.Wait();
  if (run_.IsFinished()) QDialog::accept();
}

void cScriptRunDialog::OnEnd() {
  // Only tells the run to end the scan; the dialog stays open.
  run_.End();
}

void cScriptRunDialog::reject() {
  // The run is cancelled before the dialog closes, so the worker is told to stop whether the
  // window was closed by the button, by Escape or by its close box.
  run_.Cancel();
  QDialog::reject();
}
