// "Bildinformation": the general information of the shown picture and, when it has any, its
// metadata, on two pages over one read-only text field. The metadata page shows a selection of
// the entries, or all of them with "Alle Werte anzeigen".
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

#include "info/infotexts.h"

class cServices;

// What the dialog remembers between openings in a run.
struct cPicInfoDialogState {
  bool metaChosen = false;  // the metadata page was the last one chosen
  bool showAll = false;     // "Alle Werte anzeigen"
};

class cPicInfoDialog : public QDialog {
  Q_OBJECT

 public:
  enum : int {
    IDD = 3400,
    IDC_TABS = 3405,
    IDC_TEXT = 3406,
    IDC_SHOW_ALL = 3407,
  };
  enum : int { kGeneralPage = 0, kMetaPage = 1 };

  // texts and state outlive the dialog; services shows the help (may be null).
  cPicInfoDialog(const cPicInfoTexts& texts, cPicInfoDialogState& state, cServices* services,
                 QWidget* parent = nullptr);
  QWidget* Control(int id) const;

  // After the texts were refreshed: full for a new picture (the metadata page comes or goes).
  void Update(bool full);
  bool HasMetaPage() const { return tabs_->count() > 1; }
  int SelectedPage() const { return tabs_->currentIndex(); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void SelectPage(int page);
  void ShowPage(int page);
  void TabChosen(int page);
  void ShowAllClicked(bool checked);

  const cPicInfoTexts& texts_;
  cPicInfoDialogState& state_;
  cServices* services_;
  QTabBar* tabs_;
  QPlainTextEdit* text_;
  QCheckBox* showAll_;
  QPushButton* close_;
};
