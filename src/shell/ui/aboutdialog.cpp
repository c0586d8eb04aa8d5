#include "shell/ui/aboutdialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "buildinfo.h"

// The picture lives in the static library lumora_shell_ui; without a reference the linker would
// leave it out of the program. Outside any namespace, as the macro's declaration must name the
// global function rcc writes.
static void LoadAboutResources() {
  static const bool loaded = [] {
    Q_INIT_RESOURCE(about);
    return true;
  }();
  (void)loaded;
}

QString AboutText() {
  return QStringLiteral("LUMORA 3.0\n\nBuild %1 (Nr. %2)\n\n\n%3\n%4")
      .arg(QStringLiteral(LUMORA_BUILD_DATE), QStringLiteral(LUMORA_BUILD_NUMBER),
           QStringLiteral("Ein schneller Bildbetrachter für Linux, gebaut mit Qt %1.")
               .arg(QStringLiteral(QT_VERSION_STR)),
           QStringLiteral("Entwickelt vom Lumora-Projekt."));
}

cAboutDialog::cAboutDialog(QWidget* parent) : QDialog(parent) {
  LoadAboutResources();
  setWindowTitle(QStringLiteral("Info über LUMORA"));
  picture_ = new QLabel(this);
  picture_->setPixmap(QPixmap(QStringLiteral(":/about/9901-lumora.png")));
  picture_->setAlignment(Qt::AlignTop);
  text_ = new QLabel(AboutText(), this);
  text_->setTextFormat(Qt::PlainText);
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* row = new QHBoxLayout;
  row->addWidget(picture_);
  row->addSpacing(12);
  row->addWidget(text_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(buttons);
}
