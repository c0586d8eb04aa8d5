// The picture information dialog of the picture windows: one store of its texts for the run, at
// most one modeless dialog (framed window), or a modal one (full screen) in its place. The
// windows refresh it after a new picture and after a change of zoom, window or painting.
#pragma once

#include <QPointer>

#include "info/infotexts.h"
#include "info/ui/picinfodialog.h"

struct cShellContext;
class QWidget;

class cPicInfoDialogs {
 public:
  // The context (its test level and help) outlives this.
  explicit cPicInfoDialogs(cShellContext& context) : context_(context) {}
  ~cPicInfoDialogs();
  cPicInfoDialogs(const cPicInfoDialogs&) = delete;
  cPicInfoDialogs& operator=(const cPicInfoDialogs&) = delete;

  // "Bildinformation" (F2): modeless from the framed window, modal in full screen (a modeless
  // one is closed first). A modeless one that is open already shows the picture afresh.
  void OpenInfoDialog(QWidget* parent, bool modal, const cInfoTextSource& source);
  // After a new picture (full) or a change of zoom, window or painting; only while the modeless
  // dialog is open.
  void RefreshInfoDialog(bool full, const cInfoTextSource& source);
  // Closes the modeless dialog (when the framed window closes).
  void CloseInfoDialog();

  // The open modeless dialog, or null.
  cPicInfoDialog* Modeless() const { return modeless_.data(); }
  const cPicInfoTexts& Texts() const { return texts_; }
  const cPicInfoDialogState& State() const { return state_; }

 private:
  void Refresh(bool full, const cInfoTextSource& source);

  cShellContext& context_;
  cPicInfoTexts texts_;
  cPicInfoDialogState state_;
  QPointer<cPicInfoDialog> modeless_;
};
