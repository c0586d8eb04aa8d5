// A property sheet over a settings record: pages on tabs, each filled from the record when the
// sheet opens and written back only when it closes with OK. A page with a value that cannot be
// stored cannot be left: its message is shown and the focus returns to the field. OK checks and
// stores every page into a copy first, so that the record changes wholly or not at all.
#pragma once

#include <QDialog>
#include <QHash>
#include <QString>
#include <vector>

#include "shell/options.h"
#include "shell/settingsfields.h"

class cServices;
class QPushButton;
class QTabWidget;

class cOptionPage : public QWidget {
  Q_OBJECT

 public:
  // helpTopic 0: the page has no help.
  cOptionPage(const QString& title, int helpTopic, QWidget* parent = nullptr);

  const QString& Title() const { return title_; }
  int HelpTopic() const { return helpTopic_; }
  // The control with the number, or nullptr.
  QWidget* Control(int id) const { return controls_.value(id); }

  // Shows the fields of the record.
  virtual void Load(const cOptions& options) = 0;
  // Writes the shown values into the record, or leaves it alone and tells what is wrong.
  virtual tFieldCheck Store(cOptions& options) const = 0;

 protected:
  template <typename Widget>
  Widget* Register(int id, Widget* control) {
    controls_.insert(id, control);
    return control;
  }

 private:
  QString title_;
  int helpTopic_;
  QHash<int, QWidget*> controls_;
};

// A page whose controls show a state record of the logic (Load and Store of State).
template <typename State>
class cStatePage : public cOptionPage {
 public:
  using cOptionPage::cOptionPage;

  void Load(const cOptions& options) override { Show(State::Load(options)); }
  tFieldCheck Store(cOptions& options) const override { return Read().Store(options); }

  virtual void Show(const State& state) = 0;
  virtual State Read() const = 0;
};

class cOptionSheet : public QDialog {
  Q_OBJECT

 public:
  // record: the settings the sheet edits; it changes only with OK.
  cOptionSheet(cServices& services, cOptions& record, const QString& title,
               QWidget* parent = nullptr);

  // Adds a page (taken over) and fills it from the record.
  void AddPage(cOptionPage* page);
  int PageCount() const { return static_cast<int>(pages_.size()); }
  cOptionPage* Page(int index) const { return pages_[static_cast<size_t>(index)]; }
  cOptionPage* CurrentPage() const;
  QTabWidget* Tabs() const { return tabs_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  QPushButton* HelpButton() const { return help_; }

  void accept() override;

 private:
  void PageChanged(int index);
  // Shows the page with the error, the message, and puts the focus into the field.
  void ShowError(int index, const cFieldError& error);
  void ShowHelp();
  void UpdateHelp();

  cServices& services_;
  cOptions& record_;
  QTabWidget* tabs_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* help_;
  std::vector<cOptionPage*> pages_;
  int current_ = 0;
};

// Puts the focus into a field and selects its text.
void FocusField(QWidget* control);
