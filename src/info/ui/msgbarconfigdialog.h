// The check list of the information items that the status line (framed window) or the picture
// title (full screen) shows, with the buttons that reset it to the standard set or, for the
// title, to the status line's items.
#pragma once

#include <QDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <cstdint>
#include <vector>

class cServices;

class cMsgBarConfigDialog : public QDialog {
  Q_OBJECT

 public:
  enum : int {
    IDD = 4400,
    IDC_STANDARD = 4401,
    IDC_LIST = 4402,
    IDC_HELP = 4403,
    IDC_LIKE_STATUS = 4404,
    IDC_GROUP = 4406,
  };

  // kind ITEMSET_KIND_STATUS or ITEMSET_KIND_TITLE; statusItems is the status line's set, which
  // "Wie Statuszeile" takes over. services shows the help (may be null).
  cMsgBarConfigDialog(int kind, uint32_t items, uint32_t statusItems, cServices* services,
                      QWidget* parent = nullptr);
  QWidget* Control(int id) const;
  // The set the dialog holds: after OK the set to store.
  uint32_t Items() const { return items_; }

  void accept() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void CheckRows();
  uint32_t CheckedItems() const;
  void Help();

  int kind_;
  uint32_t items_;
  uint32_t likeStatus_;
  cServices* services_;
  std::vector<int> rows_;  // the catalogue bit of each row
  QGroupBox* group_;
  QListWidget* list_;
  QPushButton* standard_;
  QPushButton* likeStatusButton_;
  QPushButton* help_;
};

// "Inhalt Statuszeile..." (kind ITEMSET_KIND_STATUS) and "Inhalt Bildtitel..." (kind
// ITEMSET_KIND_TITLE, with the status line's set): runs the dialog and, on OK, stores the chosen
// set in items. True when it was closed with OK.
bool EditItemSet(QWidget* parent, uint32_t& items, int kind, uint32_t statusItems,
                 cServices* services);
