// The main frame: the viewer's one top-level window, with the main view inside it, the title
// naming the shown file and the status line telling about it.
#pragma once

#include <QMainWindow>
#include <QString>

#include "shell/frameport.h"

struct cAppContext;
class cMainView;

class cMainFrame : public QMainWindow, public cFramePort {
  Q_OBJECT

 public:
  explicit cMainFrame(cAppContext& context, QWidget* parent = nullptr);
  ~cMainFrame() override;

  // Opens a picture (its folder is walked from it on) or a folder.
  bool Open(const QString& path);

  cMainView* View() const { return view_; }
  // The status line as shown.
  QString StatusText() const;

  // cFramePort
  cRect MainWindowRect() const override;
  void MoveMainWindow(const cRect& rect) override;
  void ShowMainFrame() override;
  std::vector<cMonitor> Monitors() const override;
  void RefreshDisplayInfo() override {}
  void FocusSubWin(cSubWin& subWin) override;

 private:
  void UpdateTexts();

  cAppContext& context_;
  cMainView* view_;
};
