/*
 * Turns the caller's filter list into Qt's filter string and runs a modal QFileDialog under the
 * owner widget, either for an existing file to open or for any path to save. Both ask functions
 * return the first selected path, or an empty string when the dialog is cancelled.
 */
#include "shell/ui/qtfiledialogs.h"
#include "shell/ui/qtext.h"

#include <QFileDialog>
#include <QFileInfo>

QString cQtFileDialogService::FilterText(const cFileDialogRequest& request) {
  QStringList filters;
  for (const cFileDialogFilter& filter : request.filters) {
    // Qt reads the patterns from the last parentheses of a filter: the label keeps the words
    // the user knows, the parentheses carry what this system matches.
    const QString pattern =
        filter.pattern == u"*.*" ? QStringLiteral("*") : lm::ToQString(filter.pattern);
    QString label = lm::ToQString(filter.label);
    // A label that already ends in parentheses loses them. For example, label "Bilder
    // (*.jpg;*.png)" with pattern "*.jpg *.png" becomes "Bilder (*.jpg *.png)", and a label not
    // ending in ')' is kept whole.
    const qsizetype open = label.lastIndexOf(u'(');
    if (open >= 0 && label.endsWith(u')')) label = label.left(open).trimmed();
    filters << QStringLiteral("%1 (%2)").arg(label, pattern);
  }
  // Qt expects the filters separated by ";;".
  return filters.join(QStringLiteral(";;"));
}

std::u16string cQtFileDialogService::AskOpenPath(const cFileDialogRequest& request) {
  QFileDialog dialog(owner_, lm::ToQString(request.title), lm::ToQString(request.start),
                     FilterText(request));
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  // An empty string stands for cancel, so callers cannot tell a cancel from an accepted dialog
  // with no selection.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return lm::FromQString(dialog.selectedFiles().first());
}

std::u16string cQtFileDialogService::AskSavePath(const cFileDialogRequest& request) {
  QFileDialog dialog(owner_, lm::ToQString(request.title), lm::ToQString(request.start),
                     FilterText(request));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setDefaultSuffix(lm::ToQString(request.defaultExtension));
  // Qt confirms overwriting unless DontConfirmOverwrite is set, so the option takes the negation
  // of the request's flag.
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return lm::FromQString(dialog.selectedFiles().first());
}
