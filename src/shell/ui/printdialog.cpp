/*
 * Runs the print dialog: orientation, centring, fitted or given size, margins in centimetres,
 * header and footer contents and the printer, beside a live preview. The settings and printer
 * choice are copied in, and control edits only call MarkOutdated. A timer then refreshes: it reads
 * the controls into a copy, lays out page_, and shows either the page or a message in
 * cPrintPreviewBox. exchanging_ is set while the code writes controls itself, so those writes
 * neither mark the preview outdated nor change the choice. accept reads with messages, checks the
 * layout, and closes only when both pass.
 */
#include "shell/ui/printdialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QToolTip>
#include <QVBoxLayout>
#include <optional>
#include <utility>

#include "shell/messageservice.h"
#include "shell/printfields.h"
#include "shell/ui/printrender.h"
#include "shell/ui/qtext.h"

namespace {

// The range of a centimetre field.
int32_t FieldMax(int id) {
  // Width and height take the size limit; the four margins take the margin limit.
  return id == cPrintDialog::IDC_WIDTH || id == cPrintDialog::IDC_HEIGHT ? kPrintSizeMax
                                                                         : kPrintMarginMax;
}

int FieldOf(ePrintField field) {
  switch (field) {
    case ePrintField::kLeft:
      return cPrintDialog::IDC_LEFT;
    case ePrintField::kRight:
      return cPrintDialog::IDC_RIGHT;
    case ePrintField::kTop:
      return cPrintDialog::IDC_TOP;
    case ePrintField::kBottom:
      return cPrintDialog::IDC_BOTTOM;
    case ePrintField::kWidth:
      return cPrintDialog::IDC_WIDTH;
    case ePrintField::kHeight:
      return cPrintDialog::IDC_HEIGHT;
    // kNone names no field and falls through to 0.
    case ePrintField::kNone:
      break;
  }
  return 0;
}

}  // namespace

// ---- preview ----

cPrintPreviewMessage::cPrintPreviewMessage(QWidget* parent) : QWidget(parent) {}

void cPrintPreviewMessage::SetText(const QString& text) {
  text_ = text;
  update();
}

// The message is drawn in tooltip colours, so it stands out from the dialog.
void cPrintPreviewMessage::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette tip = QToolTip::palette();
  painter.fillRect(rect(), tip.color(QPalette::ToolTipBase));
  painter.setPen(tip.color(QPalette::ToolTipText));
  // The text starts a third of the way down, 4 pixels in from each side. For a panel of 220 by 300
  // the box is at x 4, y 100, 212 wide and 200 high.
  const QRect box(4, height() / 3, width() - 8, height() - height() / 3);
  painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text_);
}

// Two pages are stacked, the preview over the dialog's printer and the message panel; one is in
// front at a time.
cPrintPreviewBox::cPrintPreviewBox(QPrinter* printer, QWidget* parent)
    : QStackedWidget(parent),
      preview_(new QPrintPreviewWidget(printer, this)),
      message_(new cPrintPreviewMessage(this)) {
  preview_->setZoomMode(QPrintPreviewWidget::FitInView);
  addWidget(preview_);
  addWidget(message_);
}

// The preview is brought to the front and updated, which makes the widget emit paintRequested for
// a fresh drawing.
void cPrintPreviewBox::ShowPage() {
  setCurrentWidget(preview_);
  preview_->updatePreview();
}

void cPrintPreviewBox::ShowMessage(const QString& text) {
  message_->SetText(text);
  setCurrentWidget(message_);
}

// Empty while the preview is in front, so a caller can tell which side is showing.
QString cPrintPreviewBox::Message() const {
  return currentWidget() == message_ ? message_->Text() : QString();
}

// ---- dialog ----

cPrintDialog::cPrintDialog(const cPrintSettings& settings, const cPrinterChoice& choice,
                           const QImage& picture, std::u16string path, cServices& services,
                           QWidget* parent)
    : QDialog(parent),
      settings_(settings),
      choice_(choice),
      picture_(picture),
      path_(std::move(path)),
      services_(services),
      date_(TodayPrintDate()),
      printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)),
      chooser_(ChoosePrinterWithSystemDialog) {
  setWindowTitle(QStringLiteral("Drucken"));
  // The printer is set up from the choice before the preview box that paints on it is built.
  ApplyChoice(choice_, *printer_);

  auto* orientation = new QGroupBox(QStringLiteral("Ausrichtung"), this);
  portrait_ = new QRadioButton(QStringLiteral("Hochformat"), orientation);
  landscape_ = new QRadioButton(QStringLiteral("Querformat"), orientation);
  auto* orientationLayout = new QVBoxLayout(orientation);
  orientationLayout->addWidget(portrait_);
  orientationLayout->addWidget(landscape_);

  auto* position = new QGroupBox(QStringLiteral("Position"), this);
  centerH_ = new QCheckBox(QStringLiteral("Horizontal zentrieren"), position);
  centerV_ = new QCheckBox(QStringLiteral("Vertikal zentrieren"), position);
  auto* positionLayout = new QVBoxLayout(position);
  positionLayout->addWidget(centerH_);
  positionLayout->addWidget(centerV_);

  auto* size = new QGroupBox(QStringLiteral("Größe"), this);
  fit_ = new QRadioButton(QStringLiteral("An Seite anpassen"), size);
  special_ = new QRadioButton(QStringLiteral("Speziell:"), size);
  keepAspect_ = new QCheckBox(QStringLiteral("Seitenverhältnis beibehalten"), size);
  width_ = MakeField(size, IDC_WIDTH);
  height_ = MakeField(size, IDC_HEIGHT);
  auto* sizeFields = new QFormLayout;
  sizeFields->addRow(QStringLiteral("Breite:"), width_);
  sizeFields->addRow(QStringLiteral("Höhe:"), height_);
  auto* sizeLayout = new QVBoxLayout(size);
  sizeLayout->addWidget(fit_);
  sizeLayout->addWidget(special_);
  sizeLayout->addLayout(sizeFields);
  sizeLayout->addWidget(keepAspect_);

  auto* margins = new QGroupBox(QStringLiteral("Ränder (cm)"), this);
  left_ = MakeField(margins, IDC_LEFT);
  right_ = MakeField(margins, IDC_RIGHT);
  top_ = MakeField(margins, IDC_TOP);
  bottom_ = MakeField(margins, IDC_BOTTOM);
  auto* marginsLayout = new QFormLayout(margins);
  marginsLayout->addRow(QStringLiteral("Links:"), left_);
  marginsLayout->addRow(QStringLiteral("Rechts:"), right_);
  marginsLayout->addRow(QStringLiteral("Oben:"), top_);
  marginsLayout->addRow(QStringLiteral("Unten:"), bottom_);

  auto* lines = new QGroupBox(QStringLiteral("Kopf- und Fußzeile"), this);
  header_ = new QCheckBox(QStringLiteral("Kopfzeile"), lines);
  footer_ = new QCheckBox(QStringLiteral("Fußzeile"), lines);
  fileName_ = new QCheckBox(QStringLiteral("Dateiname"), lines);
  folderName_ = new QCheckBox(QStringLiteral("Ordnername"), lines);
  dateBox_ = new QCheckBox(QStringLiteral("Tagesdatum"), lines);
  auto* linesLayout = new QGridLayout(lines);
  linesLayout->addWidget(header_, 0, 0);
  linesLayout->addWidget(footer_, 1, 0);
  linesLayout->addWidget(fileName_, 0, 1);
  linesLayout->addWidget(folderName_, 1, 1);
  linesLayout->addWidget(dateBox_, 2, 1);

  auto* printerGroup = new QGroupBox(QStringLiteral("Drucker"), this);
  printerName_ = new QLabel(printerGroup);
  printerName_->setTextFormat(Qt::PlainText);
  changePrinter_ = new QPushButton(QStringLiteral("Drucker\nändern..."), printerGroup);
  auto* printerLayout = new QHBoxLayout(printerGroup);
  printerLayout->addWidget(printerName_, 1);
  printerLayout->addWidget(changePrinter_);

  previewBox_ = new cPrintPreviewBox(printer_.get(), this);
  previewBox_->setMinimumSize(220, 280);

  ok_ = new QPushButton(QStringLiteral("Drucken"), this);
  cancel_ = new QPushButton(QStringLiteral("Abbrechen"), this);
  help_ = new QPushButton(QStringLiteral("Hilfe"), this);
  ok_->setDefault(true);
  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(ok_, QDialogButtonBox::AcceptRole);
  buttons->addButton(cancel_, QDialogButtonBox::RejectRole);
  buttons->addButton(help_, QDialogButtonBox::HelpRole);

  auto* left = new QVBoxLayout;
  left->addWidget(orientation);
  left->addWidget(position);
  left->addWidget(size);
  auto* middle = new QVBoxLayout;
  middle->addWidget(margins);
  middle->addWidget(lines);
  middle->addWidget(printerGroup);
  auto* columns = new QHBoxLayout;
  columns->addLayout(left);
  columns->addLayout(middle);
  columns->addWidget(previewBox_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  layout->addWidget(buttons);

  // The controls are filled before any signal is connected, so these first values trigger no
  // handler.
  LoadControls();

  connect(ok_, &QPushButton::clicked, this, &cPrintDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  connect(help_, &QPushButton::clicked, this, [this] { services_.ShowHelpTopic(kHelpTopic); });
  connect(changePrinter_, &QPushButton::clicked, this, &cPrintDialog::ChangePrinter);
  // Each switch toggles both radios. Only the one turned on calls OnOrientation, so it runs once
  // per switch.
  for (QRadioButton* radio : {portrait_, landscape_})
    connect(radio, &QRadioButton::toggled, this, [this](bool on) {
      if (on) OnOrientation();
    });
  // Any of these changes can make the size fields editable or not, so enabling is redone before
  // the refresh is marked.
  for (QAbstractButton* box : std::initializer_list<QAbstractButton*>{
           centerH_, centerV_, fit_, special_, header_, footer_, fileName_, folderName_, dateBox_})
    connect(box, &QAbstractButton::toggled, this, [this] {
      UpdateEnabled();
      MarkOutdated();
    });
  connect(keepAspect_, &QCheckBox::toggled, this, &cPrintDialog::OnKeepAspect);
  // textEdited comes only from typing, not from setText, so the code's own writes are not edits.
  // The margin typed into is remembered for focusing a layout error.
  for (int id : {IDC_LEFT, IDC_RIGHT, IDC_TOP, IDC_BOTTOM})
    connect(static_cast<QLineEdit*>(Control(id)), &QLineEdit::textEdited, this, [this, id] {
      lastEdited_ = id;
      MarkOutdated();
    });
  for (int id : {IDC_WIDTH, IDC_HEIGHT})
    connect(static_cast<QLineEdit*>(Control(id)), &QLineEdit::textEdited, this,
            [this, id] { OnSizeEdited(id); });
  connect(previewBox_->Preview(), &QPrintPreviewWidget::paintRequested, this,
          &cPrintDialog::PaintPreview);
  // Edits only mark the preview; the timer turns a run of edits into one refresh per interval.
  timer_.setInterval(kPreviewTimerMs);
  connect(&timer_, &QTimer::timeout, this, &cPrintDialog::OnTimer);
  timer_.start();
  // The first layout and preview are made at once, without waiting for a tick.
  RefreshNow();
}

// printer_ is a member and is destroyed right after this body, while child widgets go only later
// in the QWidget destructor. The explicit delete keeps the preview from outliving the printer.
cPrintDialog::~cPrintDialog() {
  timer_.stop();
  // The preview paints on the printer: it goes first.
  delete previewBox_;
}

QLineEdit* cPrintDialog::MakeField(QWidget* parent, int id) {
  auto* field = new QLineEdit(parent);
  field->setObjectName(QString::number(id));
  field->setMaxLength(8);
  field->setAlignment(Qt::AlignRight);
  return field;
}

// Maps the dialog's numbers to its widgets. Any other number gives nullptr, which accept checks
// before focusing.
QWidget* cPrintDialog::Control(int id) const {
  switch (id) {
    case IDC_PRINTER:
      return printerName_;
    case IDC_LEFT:
      return left_;
    case IDC_RIGHT:
      return right_;
    case IDC_TOP:
      return top_;
    case IDC_BOTTOM:
      return bottom_;
    case IDC_CENTER_H:
      return centerH_;
    case IDC_CENTER_V:
      return centerV_;
    case IDC_PORTRAIT:
      return portrait_;
    case IDC_LANDSCAPE:
      return landscape_;
    case IDC_WIDTH:
      return width_;
    case IDC_HEIGHT:
      return height_;
    case IDC_KEEP_ASPECT:
      return keepAspect_;
    case IDC_HEADER:
      return header_;
    case IDC_FOOTER:
      return footer_;
    case IDC_FILE_NAME:
      return fileName_;
    case IDC_FOLDER_NAME:
      return folderName_;
    case IDC_DATE:
      return dateBox_;
    case IDC_FIT:
      return fit_;
    case IDC_SPECIAL:
      return special_;
    case IDC_CHANGE_PRINTER:
      return changePrinter_;
    case IDC_HELP:
      return help_;
    case IDC_PREVIEW:
      return previewBox_;
    case IDC_OK:
      return ok_;
    case IDC_CANCEL:
      return cancel_;
    default:
      return nullptr;
  }
}

// Replaces the date handed to the page layout; the next tick refreshes the preview.
void cPrintDialog::SetDate(const cPrintDate& date) {
  date_ = date;
  MarkOutdated();
}

// The value is given in hundredths, and FormatCentimetres makes the field text from it.
void cPrintDialog::SetField(QLineEdit* field, int32_t hundredths) {
  field->setText(lm::ToQString(FormatCentimetres(hundredths)));
}

void cPrintDialog::LoadControls() {
  // Marks the writes below as the code's own, so MarkOutdated and OnOrientation ignore anything
  // they cause.
  exchanging_ = true;
  const bool landscape = choice_.IsLandscape();
  portrait_->setChecked(!landscape);
  landscape_->setChecked(landscape);
  centerH_->setChecked(settings_.Has(PRINT_CENTER_HORIZONTAL));
  centerV_->setChecked(settings_.Has(PRINT_CENTER_VERTICAL));
  // One flag sets both radios, so "An Seite anpassen" and "Speziell:" always start in opposite
  // states.
  fit_->setChecked(settings_.Has(PRINT_FIT_TO_PAGE));
  special_->setChecked(!settings_.Has(PRINT_FIT_TO_PAGE));
  keepAspect_->setChecked(settings_.Has(PRINT_KEEP_ASPECT));
  header_->setChecked(settings_.Has(PRINT_HEADER));
  footer_->setChecked(settings_.Has(PRINT_FOOTER));
  fileName_->setChecked(settings_.Has(PRINT_FILE_NAME));
  folderName_->setChecked(settings_.Has(PRINT_FOLDER_NAME));
  dateBox_->setChecked(settings_.Has(PRINT_DATE));
  SetField(left_, settings_.leftMargin);
  SetField(right_, settings_.rightMargin);
  SetField(top_, settings_.topMargin);
  SetField(bottom_, settings_.bottomMargin);
  SetField(width_, settings_.width);
  SetField(height_, settings_.height);
  printerName_->setText(ChoiceDisplayName(choice_));
  exchanging_ = false;
  // Once the radios hold their values, the size fields are enabled to match the size mode.
  UpdateEnabled();
}

void cPrintDialog::UpdateEnabled() {
  // The size fields are editable only with "Speziell:". ReadControls then skips them, and settings
  // keep the size they had.
  const bool special = special_->isChecked();
  width_->setEnabled(special);
  height_->setEnabled(special);
}

// Writes the check-box flags first, then each enabled centimetre field in table order. At the
// first field that does not parse within 0 to its maximum, it returns false with settings partly
// written, so both callers pass a copy. Only with withMessages does a failure show a warning and
// select the field.
bool cPrintDialog::ReadControls(cPrintSettings& settings, bool withMessages) {
  struct cField {
    int id;
    int32_t cPrintSettings::*value;
  };
  // Pairs each field number with the member it fills, so one loop reads all six.
  const cField fields[] = {
      {IDC_LEFT, &cPrintSettings::leftMargin}, {IDC_RIGHT, &cPrintSettings::rightMargin},
      {IDC_TOP, &cPrintSettings::topMargin},   {IDC_BOTTOM, &cPrintSettings::bottomMargin},
      {IDC_WIDTH, &cPrintSettings::width},     {IDC_HEIGHT, &cPrintSettings::height},
  };
  settings.Set(PRINT_CENTER_HORIZONTAL, centerH_->isChecked());
  settings.Set(PRINT_CENTER_VERTICAL, centerV_->isChecked());
  settings.Set(PRINT_FIT_TO_PAGE, fit_->isChecked());
  settings.Set(PRINT_KEEP_ASPECT, keepAspect_->isChecked());
  settings.Set(PRINT_HEADER, header_->isChecked());
  settings.Set(PRINT_FOOTER, footer_->isChecked());
  settings.Set(PRINT_FILE_NAME, fileName_->isChecked());
  settings.Set(PRINT_FOLDER_NAME, folderName_->isChecked());
  settings.Set(PRINT_DATE, dateBox_->isChecked());
  for (const cField& field : fields) {
    auto* edit = static_cast<QLineEdit*>(Control(field.id));
    // With the picture fitted to the page its size fields only show what the layout made.
    if (!edit->isEnabled()) continue;
    const std::optional<int32_t> value =
        ParseCentimetres(lm::FromQString(edit->text()), 0, FieldMax(field.id));
    if (!value) {
      if (withMessages) {
        services_.ShowMessage(CentimetreRangeMessage(0, FieldMax(field.id)), MSG_ICON_WARNING);
        edit->setFocus();
        edit->selectAll();
      }
      return false;
    }
    settings.*field.value = *value;
  }
  return true;
}

// Lays out page_ from the printer, settings_, picture, path and date. After bad input, settings_
// still holds the last valid values.
void cPrintDialog::Relayout() {
  LayOutPrintPage(page_, *printer_, choice_.IsChosen(), settings_, picture_, path_, date_);
  // This happens only in fit mode and only after a good layout. Otherwise the size fields keep
  // what the user typed.
  if (settings_.Has(PRINT_FIT_TO_PAGE) && page_.Check() == ePrintCheck::kOk) {
    // The size fields show the size the picture gets on the page.
    const cRect& r = page_.PictureRect();
    exchanging_ = true;
    // The width uses the horizontal resolution and the height the vertical one, since the two may
    // differ.
    SetField(width_, DeviceToCentimetres(r.Width(), page_.Device().dpiX));
    SetField(height_, DeviceToCentimetres(r.Height(), page_.Device().dpiY));
    exchanging_ = false;
  }
}

void cPrintDialog::ShowPreview() {
  // The first match wins: no printer, then unreadable fields, then a layout problem, and only then
  // the page.
  if (!choice_.IsChosen())
    previewBox_->ShowMessage(QStringLiteral("Kein Drucker ausgewählt"));
  else if (!inputValid_)
    previewBox_->ShowMessage(lm::ToQString(PrintCheckText(ePrintCheck::kInvalidInput)));
  else if (page_.Check() != ePrintCheck::kOk)
    previewBox_->ShowMessage(lm::ToQString(PrintCheckText(page_.Check())));
  else
    previewBox_->ShowPage();
}

void cPrintDialog::MarkOutdated() {
  if (!exchanging_) outdated_ = true;
}

void cPrintDialog::OnTimer() {
  // A tick is skipped while the code is writing controls; outdated_ stays set for the next one.
  if (outdated_ && !exchanging_) RefreshNow();
}

void cPrintDialog::RefreshNow() {
  outdated_ = false;
  // Reads into a copy without messages. On bad input settings_ keeps its last valid values, and
  // the preview says the input is invalid.
  cPrintSettings read = settings_;
  inputValid_ = ReadControls(read, false);
  if (inputValid_) settings_ = read;
  Relayout();
  ShowPreview();
}

void cPrintDialog::OnSizeEdited(int id) {
  // Remembered so that accept can focus this field on a layout error and OnKeepAspect knows which
  // size to follow.
  lastEdited_ = id;
  // One size follows the other only when the aspect is kept and the fields are editable, using the
  // picture's pixel width and height.
  if (keepAspect_->isChecked() && special_->isChecked()) {
    const bool fromWidth = id == IDC_WIDTH;
    const auto* edited = fromWidth ? width_ : height_;
    const std::optional<int32_t> value =
        ParseCentimetres(lm::FromQString(edited->text()), 0, kPrintSizeMax);
    // An unreadable value leaves the other field as it is; the refresh then reports the bad input.
    if (value) {
      exchanging_ = true;
      if (fromWidth)
        SetField(height_, AspectHeight(*value, picture_.width(), picture_.height()));
      else
        SetField(width_, AspectWidth(*value, picture_.width(), picture_.height()));
      exchanging_ = false;
    }
  }
  MarkOutdated();
}

void cPrintDialog::OnKeepAspect() {
  // Turning keep-aspect on recomputes from the size typed last. That is the height if the height
  // was typed last, and otherwise the width, also when a margin or nothing was typed last.
  if (keepAspect_->isChecked() && special_->isChecked())
    OnSizeEdited(lastEdited_ == IDC_HEIGHT ? IDC_HEIGHT : IDC_WIDTH);
  MarkOutdated();
}

void cPrintDialog::OnOrientation() {
  // A toggle made by the code, as in ChangePrinter, must not overwrite the choice just set.
  if (exchanging_) return;
  choice_.orientation = landscape_->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
  // The printer follows at once, since the layout and the preview read it.
  printer_->setPageOrientation(choice_.orientation);
  MarkOutdated();
}

void cPrintDialog::ChangePrinter() {
  cPrinterChoice chosen = choice_;
  // The chooser works on a copy. With no chooser or a cancel, nothing changes.
  if (!chooser_ || !chooser_(chosen, this)) return;
  choice_ = chosen;
  ApplyChoice(choice_, *printer_);
  // The radios and the name are written as the code's own change, so OnOrientation ignores the
  // toggles.
  exchanging_ = true;
  portrait_->setChecked(!choice_.IsLandscape());
  landscape_->setChecked(choice_.IsLandscape());
  printerName_->setText(ChoiceDisplayName(choice_));
  exchanging_ = false;
  // Set directly; the next timer tick redoes the layout and preview for the new printer.
  outdated_ = true;
}

void cPrintDialog::PaintPreview(QPrinter* printer) {
  // With a bad layout or bad input nothing is drawn; ShowPreview has the message in front in those
  // cases.
  if (page_.Check() != ePrintCheck::kOk || !inputValid_) return;
  QPainter painter(printer);
  DrawPrintPage(painter, page_, picture_, PrintFont(settings_));
}

void cPrintDialog::accept() {
  // Reads into a copy with messages, so a bad field keeps the dialog open with that field
  // selected.
  cPrintSettings read = settings_;
  if (!ReadControls(read, true)) return;
  settings_ = read;
  inputValid_ = true;
  Relayout();
  if (page_.Check() != ePrintCheck::kOk) {
    services_.ShowMessage(PrintCheckText(page_.Check()), MSG_ICON_ERROR);
    // The focus goes to the field typed into last, otherwise to the field the layout check names.
    const int focus = lastEdited_ ? lastEdited_ : FieldOf(page_.CheckField());
    if (QWidget* field = Control(focus)) field->setFocus();
    // The preview shows the same problem as the message.
    ShowPreview();
    return;
  }
  // The orientation is stored in the settings only once everything has passed.
  settings_.Set(PRINT_LANDSCAPE, choice_.IsLandscape());
  // Stopped so that no refresh runs after the dialog is accepted.
  timer_.stop();
  QDialog::accept();
}

// Opens the system print dialog on a temporary printer set from choice. On cancel it returns false
// with choice untouched; otherwise it replaces choice with what the user picked.
bool ChoosePrinterWithSystemDialog(cPrinterChoice& choice, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  ApplyChoice(choice, printer);
  QPrintDialog dialog(&printer, parent);
  // The dialog offers no page range, selection or current-page choice; only the printer and its
  // setup are picked.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
  if (dialog.exec() != QDialog::Accepted) return false;
  choice = CaptureChoice(printer);
  return true;
}
