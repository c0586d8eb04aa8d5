// Tells when volumes are mounted or unmounted: the kernel marks the mount table readable with
// an error condition whenever it changes, which a socket notifier on it sees without polling.
#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

class cMountWatcher : public QObject {
  Q_OBJECT

 public:
  // Watches the mount table at path (the process's own by default); quietly nothing when it
  // cannot be opened.
  explicit cMountWatcher(const QString& path = QStringLiteral("/proc/self/mounts"),
                         QObject* parent = nullptr);
  ~cMountWatcher() override;
  bool IsWatching() const { return fd_ >= 0; }

 signals:
  // A volume came or went.
  void Changed();

 private:
  void OnActivated();

  int fd_ = -1;
  QSocketNotifier* notifier_ = nullptr;
};
