#include "shell/ui/qtfiledialogs.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

QString Q(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

std::u16string U(const QString& text) {
  return std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                        static_cast<size_t>(text.size()));
}

}  // namespace

QString cQtFileDialogService::FilterText(const cFileDialogRequest& request) {
  QStringList filters;
  for (const cFileDialogFilter& filter : request.filters) {
    // Qt reads the patterns from the last parentheses of a filter: the label keeps the words
    // the user knows, the parentheses carry what this system matches.
    const QString pattern = filter.pattern == u"*.*" ? QStringLiteral("*") : Q(filter.pattern);
    QString label = Q(filter.label);
    const qsizetype open = label.lastIndexOf(u'(');
    if (open >= 0 && label.endsWith(u')')) label = label.left(open).trimmed();
    filters << QStringLiteral("%1 (%2)").arg(label, pattern);
  }
  return filters.join(QStringLiteral(";;"));
}

std::u16string cQtFileDialogService::AskOpenPath(const cFileDialogRequest& request) {
  QFileDialog dialog(owner_, Q(request.title), Q(request.start), FilterText(request));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return U(dialog.selectedFiles().first());
}

std::u16string cQtFileDialogService::AskSavePath(const cFileDialogRequest& request) {
  QFileDialog dialog(owner_, Q(request.title), Q(request.start), FilterText(request));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(Q(request.defaultExtension));
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return U(dialog.selectedFiles().first());
}
