#include "platform/volumes.h"

#include <QFileInfo>
#include <QStorageInfo>

namespace {

// Mount points of the system's own file systems, which hold no pictures.
bool IsSystemFolder(const QString& root) {
  for (const char* prefix : {"/proc", "/sys", "/dev", "/run"}) {
    const QString p = QString::fromLatin1(prefix);
    if (root == p || root.startsWith(p + QLatin1Char('/'))) return true;
  }
  return false;
}

}  // namespace

std::vector<cVolume> cSystemVolumes::MountedVolumes() {
  std::vector<cVolume> volumes;
  for (const QStorageInfo& storage : QStorageInfo::mountedVolumes()) {
    if (!storage.isValid() || IsSystemFolder(storage.rootPath())) continue;
    cVolume volume;
    volume.root = storage.rootPath().toStdU16String();
    const QString name = storage.displayName();
    volume.displayName = (name.isEmpty() ? storage.rootPath() : name).toStdU16String();
    const QString device = QString::fromLocal8Bit(storage.device());
    volume.device = device.toStdU16String();
    // A removable medium pulled out without unmounting leaves its mount behind: the device node
    // is gone (or the volume no longer answers).
    const bool deviceGone = device.startsWith(QLatin1String("/dev/")) && !QFileInfo::exists(device);
    volume.ready = storage.isReady() && !deviceGone;
    volumes.push_back(std::move(volume));
  }
  return volumes;
}

const cVolume* VolumeOfPath(const std::vector<cVolume>& volumes, std::u16string_view path) {
  const cVolume* best = nullptr;
  for (const cVolume& volume : volumes) {
    const std::u16string& root = volume.root;
    if (root.empty() || path.substr(0, root.size()) != root) continue;
    const bool boundary =
        path.size() == root.size() || root.back() == u'/' || path[root.size()] == u'/';
    if (boundary && (best == nullptr || root.size() > best->root.size())) best = &volume;
  }
  return best;
}
