#include "browse/ui/mountwatcher.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>

cMountWatcher::cMountWatcher(const QString& path, QObject* parent) : QObject(parent) {
  fd_ = ::open(path.toLocal8Bit().constData(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return;
  // poll() reports a change of the table as POLLERR | POLLPRI: the exception notifier.
  notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Exception, this);
  connect(notifier_, &QSocketNotifier::activated, this, &cMountWatcher::OnActivated);
}

cMountWatcher::~cMountWatcher() {
  delete notifier_;
  if (fd_ >= 0) ::close(fd_);
}

void cMountWatcher::OnActivated() {
  // The change is acknowledged by reading the table from its start.
  char buffer[4096];
  ::lseek(fd_, 0, SEEK_SET);
  while (::read(fd_, buffer, sizeof buffer) > 0) {
  }
  emit Changed();
}
