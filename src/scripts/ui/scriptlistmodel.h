// The script window's list: one row per line of the script's selected range, with the icon of
// its kind. The model answers the rows asked for; a script of many thousand lines costs nothing
// until its rows are shown.
#pragma once

#include <QAbstractListModel>

#include <QIcon>

#include "scripts/scripttree.h"

class cScriptArray;
class cIconService;

// The icon of a line kind or a tree item from the icon service's list of the script window.
const QIcon& ScriptIconOf(const cIconService& icons, eScriptIcon icon);

class cScriptListModel : public QAbstractListModel {
  Q_OBJECT

 public:
  cScriptListModel(const cScriptArray& script, const cIconService& icons,
                   QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // Shows the selected range of the script, or nothing.
  void Fill(bool filled);
  // The line of row changed (its deleted mark).
  void RowChanged(int row);

 private:
  const cScriptArray& script_;
  const cIconService& icons_;
  int rows_ = 0;
};
