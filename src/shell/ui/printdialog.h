// The print dialog: orientation, centring, the picture's size (fitted to the page or in
// centimetres, with or without its aspect ratio), the margins, header and footer with their
// content, the printer, and a preview of the page that follows every change within 300 ms. It
// works on copies of the settings and the printer choice; the caller takes them over after OK.
#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>

#include "shell/printpage.h"
#include "shell/printsettings.h"
#include "shell/services.h"
#include "shell/ui/printerchoice.h"

class QPrintPreviewWidget;

// A message in the tooltip colours, centred and wrapped from a third of the height down.
class cPrintPreviewMessage : public QWidget {
 public:
  explicit cPrintPreviewMessage(QWidget* parent = nullptr);
  void SetText(const QString& text);
  const QString& Text() const { return text_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString text_;
};

// The preview: the page as it will be printed, or the reason why it cannot be.
class cPrintPreviewBox : public QStackedWidget {
 public:
  cPrintPreviewBox(QPrinter* printer, QWidget* parent = nullptr);
  QPrintPreviewWidget* Preview() const { return preview_; }
  // Shows the page drawn afresh.
  void ShowPage();
  void ShowMessage(const QString& text);
  // The message shown, or an empty text while the page is shown.
  QString Message() const;

 private:
  QPrintPreviewWidget* preview_;
  cPrintPreviewMessage* message_;
};

class cPrintDialog : public QDialog {
  Q_OBJECT

 public:
  enum : int {
    IDD = 4700,
    IDC_PRINTER = 4701,
    IDC_LEFT = 4703,
    IDC_RIGHT = 4704,
    IDC_TOP = 4705,
    IDC_BOTTOM = 4706,
    IDC_CENTER_H = 4707,
    IDC_CENTER_V = 4708,
    IDC_PORTRAIT = 4709,
    IDC_LANDSCAPE = 4710,
    IDC_WIDTH = 4711,
    IDC_HEIGHT = 4712,
    IDC_KEEP_ASPECT = 4714,
    IDC_HEADER = 4715,
    IDC_FOOTER = 4717,
    IDC_FILE_NAME = 4718,
    IDC_FOLDER_NAME = 4719,
    IDC_DATE = 4720,
    IDC_FIT = 4721,
    IDC_SPECIAL = 4722,
    IDC_CHANGE_PRINTER = 4723,
    IDC_HELP = 4724,
    IDC_PREVIEW = 4725,
    IDC_OK = 1,
    IDC_CANCEL = 2,
  };
  enum : int { kHelpTopic = 109, kPreviewTimerMs = 300 };

  // Lets the user choose another printer; true with OK, the choice changed in place.
  using cPrinterChooser = std::function<bool(cPrinterChoice& choice, QWidget* parent)>;

  // picture: the picture to print; path: its file (for the header and footer line).
  cPrintDialog(const cPrintSettings& settings, const cPrinterChoice& choice, const QImage& picture,
               std::u16string path, cServices& services, QWidget* parent = nullptr);
  ~cPrintDialog() override;

  QWidget* Control(int id) const;
  // The settings and the printer as they stand after OK.
  const cPrintSettings& Settings() const { return settings_; }
  const cPrinterChoice& Choice() const { return choice_; }
  // The page as the preview shows it.
  const cPrintPage& Page() const { return page_; }
  cPrintPreviewBox* PreviewBox() const { return previewBox_; }
  // The date of the header and footer line (today unless a test sets another).
  void SetDate(const cPrintDate& date);
  // Replaces the system's print dialog behind "Drucker ändern...".
  void SetPrinterChooser(cPrinterChooser chooser) { chooser_ = std::move(chooser); }
  // The preview timer's work, at once: rebuilds the preview when a change waits.
  void RefreshNow();

  void accept() override;

 private:
  QLineEdit* MakeField(QWidget* parent, int id);
  void LoadControls();
  void UpdateEnabled();
  // Reads the controls into settings; false (and, with messages, the message and the focus on
  // the field) when a field does not read.
  bool ReadControls(cPrintSettings& settings, bool withMessages);
  void Relayout();
  void ShowPreview();
  void MarkOutdated();
  void OnTimer();
  void OnSizeEdited(int id);
  void OnKeepAspect();
  void OnOrientation();
  void ChangePrinter();
  void PaintPreview(QPrinter* printer);
  void SetField(QLineEdit* field, int32_t hundredths);

  cPrintSettings settings_;
  cPrinterChoice choice_;
  QImage picture_;
  std::u16string path_;
  cServices& services_;
  cPrintDate date_;
  std::unique_ptr<QPrinter> printer_;
  cPrintPage page_;
  bool inputValid_ = true;
  bool outdated_ = true;
  bool exchanging_ = false;
  int lastEdited_ = 0;
  cPrinterChooser chooser_;
  QTimer timer_;

  QRadioButton* portrait_;
  QRadioButton* landscape_;
  QCheckBox* centerH_;
  QCheckBox* centerV_;
  QRadioButton* fit_;
  QRadioButton* special_;
  QCheckBox* keepAspect_;
  QLineEdit* width_;
  QLineEdit* height_;
  QLineEdit* left_;
  QLineEdit* right_;
  QLineEdit* top_;
  QLineEdit* bottom_;
  QCheckBox* header_;
  QCheckBox* footer_;
  QCheckBox* fileName_;
  QCheckBox* folderName_;
  QCheckBox* dateBox_;
  QLabel* printerName_;
  QPushButton* changePrinter_;
  QPushButton* ok_;
  QPushButton* cancel_;
  QPushButton* help_;
  cPrintPreviewBox* previewBox_;
};

// The system's print dialog on the choice (no page range, no selection); true with OK.
bool ChoosePrinterWithSystemDialog(cPrinterChoice& choice, QWidget* parent);
